/*
 * Lets the user choose type, directory, file name and bitmaps for a generated document, working on
 * a record held by reference. The constructor creates the controls, fills them from the record,
 * fits the file name to the type and then lays out the window, in that order, because each step
 * uses the result of the one before. A change of type runs UpdateFileName, which alters controls
 * but not the record. TransferDataFromWindow reads the controls back and cleans the directory and
 * file name on the way.
 */
#include "dialogs/AX_GenerateDocumentDialog.h"

#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/ModalRun.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/layout.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// These texts are both the entries shown in the choice and the values stored in the record, so a
// selection can be copied over without translation.
const wxString kHtml = "HTML";
const wxString kRtf = "RTF";
const wxString kText = "TEXT";

// The room between the labels and the dialog's left edge.
constexpr int kLabelLeft = 11;
// The least room between the check box and the line above the buttons.
constexpr int kBottomGap = 10;

// A control is given at least the size it needs to show its text, which
// the toolkit's fonts may make larger than the size asked for.
wxSize AtLeastBest(wxWindow* window, const wxSize& wanted)
{
    // A wanted size of -1 loses to the best size: (76, -1) gives a width of at least 76 and the
    // best height.
    const wxSize best = window->GetBestSize();
    return {std::max(wanted.x, best.x), std::max(wanted.y, best.y)};
}

bool IsSet(const wxIndividualLayoutConstraint& edge)
{
    return edge.GetRelationship() != wxUnconstrained;
}

// Sets the constraints of a window; a size that neither it nor its two
// edges fix keeps the window's own size. A window held at both edges (the
// text fields) stretches between them, so it shows as much as the dialog's
// width allows instead of the few characters of its initial size.
template <typename Configure>
void Place(wxWindow* window, Configure&& configure)
{
    // The window takes ownership of the constraints in SetConstraints, so they are not deleted
    // here.
    auto* c = new wxLayoutConstraints;
    configure(*c);
    // The directory field has both left and right set and stretches, while the OK button has only
    // its right edge set and keeps its width. Without this an edge would stay undetermined and the
    // layout could not be solved.
    if (!IsSet(c->width) && !(IsSet(c->left) && IsSet(c->right)))
        c->width.AsIs();
    if (!IsSet(c->height) && !(IsSet(c->top) && IsSet(c->bottom)))
        c->height.AsIs();
    window->SetConstraints(c);
}

} // namespace

wxIMPLEMENT_CLASS(AX_GenerateDocumentDialog, AX_Dialog);

wxBEGIN_EVENT_TABLE(AX_GenerateDocumentDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_Dialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
    EVT_BUTTON(AX_GenerateDocumentDialog::kBrowseId, AX_GenerateDocumentDialog::OnBrowse)
    EVT_CHOICE(AX_GenerateDocumentDialog::kTypeId, AX_GenerateDocumentDialog::OnTypeChanged)
wxEND_EVENT_TABLE()

AX_GenerateDocumentDialog::AX_GenerateDocumentDialog(wxWindow* parent, const MElement* element,
                                                     AX_GenerateDocumentRec& record)
    : AX_Dialog(parent, wxID_ANY, "Generate Document", wxPoint(0, 0), wxSize(482, 254),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox"),
      m_record(record)
{
    // No character hook is bound: Escape keeps the toolkit's meaning, Cancel.
    SetEscapeAccepts(false);
    // The record may hold no type or name yet; the transfer supplies them, and UpdateFileName
    // needs the type already selected.
    CreateControls(element);
    TransferDataToWindow();
    UpdateFileName();
    SetAutoLayout(true);
    Layout();
    // Where the toolkit's controls are taller than the dialog has room for,
    // the dialog grows so the check box stays clear of the buttons.
    const int needed = m_bitmaps->GetRect().GetBottom() + kBottomGap - m_bottomLine->GetRect().y;
    // With the check box ending at 190 and the line at 195, needed is 190 + 10 - 195 = 5. The line
    // hangs from the bottom edge and the check box from the top, so growing the dialog by 5 opens
    // the gap by 5.
    if (needed > 0) {
        SetSize(GetSize().x, GetSize().y + needed);
        Layout();
    }
    // Placement waits until the size is final.
    PlaceDialogOverFrame(this);
    m_fileName->SetFocus();
}

void AX_GenerateDocumentDialog::CreateControls(const MElement* element)
{
    MModel* model = MModel::Current();
    const MPackage* root = model ? model->GetRoot() : nullptr;
    // No element means the whole model. Otherwise the ids are compared, not the pointers, and
    // without a current model a given element counts as an ordinary root. The null case is settled
    // here, so the text below can use the element.
    const bool isRoot = !element || (root && element->GetUuid() == root->GetUuid());
    const wxString rootText = isRoot ? wxString("Document root is the MODEL ROOT")
                                     : "Document root is  '" + element->GetScopedName() + "'";
    m_rootText = new wxStaticText(this, wxID_ANY, rootText);
    auto* topLine = new wxStaticLine(this, wxID_ANY);

    auto* typeLabel = new wxStaticText(this, wxID_ANY, "Document type");
    const wxString types[] = {kRtf, kHtml, kText};
    m_type = new wxChoice(this, kTypeId, wxDefaultPosition, wxDefaultSize, 3, types, 0,
                          wxDefaultValidator, "WFIRST");
    // The size is set by hand because Place keeps a window's current size wherever its edges do
    // not fix one.
    m_type->SetSize(AtLeastBest(m_type, wxSize(76, -1)));

    auto* directoryLabel = new wxStaticText(this, wxID_ANY, "Target directory");
    m_directory = new AX_TextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "text");
    m_browse = new wxButton(this, kBrowseId, "browse");
    m_browse->SetSize(AtLeastBest(m_browse, wxSize(56, 20)));

    auto* fileLabel = new wxStaticText(this, wxID_ANY, "Document file name");
    m_fileName = new AX_TextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 0, wxDefaultValidator, "text");

    m_bitmaps = new wxCheckBox(this, kBitmapsId, "Generate diagram bitmaps", wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, "WLAST");

    m_bottomLine = new wxStaticLine(this, wxID_ANY);
    m_ok = new wxButton(this, kDialogOK, "OK");
    m_ok->SetSize(AtLeastBest(m_ok, wxSize(70, 22)));
    m_cancel = new wxButton(this, kDialogCancel, "Cancel");
    m_cancel->SetSize(AtLeastBest(m_cancel, wxSize(70, 22)));
    m_ok->SetDefault();

    // Place runs each lambda at once, so capturing by reference is fine.
    Place(m_rootText, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, kLabelLeft);
        c.top.SameAs(this, wxTop, 10);
    });
    Place(topLine, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, 5);
        c.right.SameAs(this, wxRight, 5);
        c.top.Below(m_rootText, 10);
    });
    // The constraints refer to windows placed further down, which works because they are solved
    // together in repeated passes. Horizontally the file label fixes the file name field, whose
    // left edge the type and directory follow; vertically the order is type, directory, file name,
    // bitmaps. New constraints must not close a circle on either axis.
    Place(m_type, [&](wxLayoutConstraints& c) {
        c.left.SameAs(m_fileName, wxLeft);
        c.top.Below(topLine, 20);
    });
    Place(typeLabel, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, kLabelLeft);
        c.centreY.SameAs(m_type, wxCentreY);
    });
    Place(m_browse, [&](wxLayoutConstraints& c) {
        c.right.SameAs(this, wxRight, 10);
        c.centreY.SameAs(m_directory, wxCentreY);
    });
    Place(m_directory, [&](wxLayoutConstraints& c) {
        c.left.SameAs(m_fileName, wxLeft);
        c.right.LeftOf(m_browse, 4);
        c.top.Below(m_type, 10);
    });
    Place(directoryLabel, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, kLabelLeft);
        c.centreY.SameAs(m_directory, wxCentreY);
    });
    Place(m_fileName, [&](wxLayoutConstraints& c) {
        c.left.RightOf(fileLabel, 10);
        // The field ends level with the directory field instead of running on under the browse
        // button.
        c.right.SameAs(m_directory, wxRight);
        c.top.Below(m_directory, 10);
    });
    Place(fileLabel, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, kLabelLeft);
        c.centreY.SameAs(m_fileName, wxCentreY);
    });
    Place(m_bitmaps, [&](wxLayoutConstraints& c) {
        c.left.SameAs(m_fileName, wxLeft);
        c.top.Below(m_fileName, 10);
    });
    // This group is built upwards from the bottom edge: Cancel, then OK beside it, then the line
    // above OK.
    Place(m_cancel, [&](wxLayoutConstraints& c) {
        c.right.SameAs(this, wxRight, 5);
        c.bottom.SameAs(this, wxBottom, 5);
    });
    Place(m_ok, [&](wxLayoutConstraints& c) {
        c.right.LeftOf(m_cancel, 5);
        c.bottom.SameAs(this, wxBottom, 5);
    });
    Place(m_bottomLine, [&](wxLayoutConstraints& c) {
        c.left.SameAs(this, wxLeft, 5);
        c.right.SameAs(this, wxRight, 5);
        c.bottom.Above(m_ok, 8);
    });
}

bool AX_GenerateDocumentDialog::TransferDataToWindow()
{
    if (m_record.documentType != kHtml && m_record.documentType != kRtf &&
        m_record.documentType != kText)
        m_record.documentType = kRtf;
    // The type has been settled by now, so the default name matches it: an empty record becomes
    // "RTF" with "document.rtf".
    if (m_record.fileName.empty())
        m_record.fileName = DefaultFileName(m_record.documentType);
    m_type->SetStringSelection(m_record.documentType);
    m_directory->ChangeValue(m_record.targetDirectory);
    m_fileName->ChangeValue(m_record.fileName);
    m_bitmaps->SetValue(m_record.generateBitmaps);
    return true;
}

bool AX_GenerateDocumentDialog::TransferDataFromWindow()
{
    // The type is read first because the default file name below depends on it.
    m_record.documentType = m_type->GetStringSelection();
    wxString directory = m_directory->GetValue();
    StripTrailingSeparator(directory);
    m_record.targetDirectory = directory;
    // A typed "../out/report.rtf" is stored as "report.rtf", and "out/" leaves nothing and so gets
    // the default name.
    wxString fileName = LastNamePart(m_fileName->GetValue());
    if (fileName.empty())
        fileName = DefaultFileName(m_record.documentType);
    // UpdateFileName makes the same swap when the type changes; this one catches the name typed
    // afterwards.
    if (m_record.documentType == kHtml && fileName == "ppindex.html")
        fileName = "kvindex.html";
    m_record.fileName = fileName;
    m_record.generateBitmaps = m_bitmaps->GetValue();
    return true;
}

void AX_GenerateDocumentDialog::UpdateFileName()
{
    // The bitmaps box is created after the file name field, so once it exists the field does too.
    if (!m_type || !m_bitmaps)
        return;
    wxString name = LastNamePart(m_fileName->GetValue());
    if (name.empty())
        name = "document.txt";
    wxString base = name;
    wxString extension;
    // The split is at the last point: "report.v2.txt" gives "report.v2" and "txt", and becomes
    // "report.v2.rtf" for RTF. A name without a point is all base.
    if (const size_t point = name.rfind('.'); point != wxString::npos) {
        base = name.Left(point);
        extension = name.Mid(point + 1);
    }
    const wxString type = m_type->GetStringSelection();
    if (type == kText) {
        // Text output takes no bitmaps, so the box is cleared and locked. The other types unlock
        // it but do not tick it again.
        m_bitmaps->SetValue(false);
        m_bitmaps->Enable(false);
        // The name "kvindex" is kept for HTML: "kvindex.html" turns into "document.txt" here, and
        // going back to HTML then gives "document.html".
        if (base == "kvindex")
            base = "document";
        extension = "txt";
    } else if (type == kHtml) {
        m_bitmaps->Enable(true);
        if (base == "ppindex")
            base = "kvindex";
        // Both usual endings are accepted, so "guide.htm" stays as it is while "guide.txt" becomes
        // "guide.html".
        if (extension != "htm")
            extension = "html";
    } else if (type == kRtf) {
        m_bitmaps->Enable(true);
        if (base == "kvindex")
            base = "document";
        extension = "rtf";
    }
    m_fileName->ChangeValue(base + "." + extension);
}

wxString AX_GenerateDocumentDialog::DefaultFileName(const wxString& type)
{
    if (type == kHtml)
        return "kvindex.html";
    if (type == kRtf)
        return "document.rtf";
    if (type == kText)
        return "document.txt";
    // Reached for a type outside the three, including an empty one; TransferDataToWindow replaces
    // such a type before asking for a name.
    return "nofile.txt";
}

wxString AX_GenerateDocumentDialog::LastNamePart(const wxString& typed)
{
    // AfterLast returns the whole text when there is no "/", so a plain name passes through
    // unchanged.
    const wxString last = typed.AfterLast('/');
    if (last == "." || last == "..")
        return wxString();
    return last;
}

void AX_GenerateDocumentDialog::OnBrowse(wxCommandEvent& /*event*/)
{
    // The chooser is given the text field, not the record, so a chosen directory is stored with
    // the rest in TransferDataFromWindow.
    ChooseDirectoryForText(this, m_directory, "Select target directory");
}

void AX_GenerateDocumentDialog::OnTypeChanged(wxCommandEvent& /*event*/)
{
    UpdateFileName();
}

bool RunGenerateDocumentDialog(wxWindow* parent, const MElement* element,
                               AX_GenerateDocumentRec& record)
{
    AX_GenerateDocumentDialog dialog(parent, element, record);
    // Any result but Cancel counts as confirmation. The dialog refers to the caller's record
    // throughout, so the record must outlive this call.
    return RunModal(dialog) != kDialogCancel;
}
