/*
 * Builds a tabbed dialog over a project settings record and a root element, and copies values
 * between the controls and those two objects. Each page panel keeps a bare pointer to the record,
 * fills its controls in LoadValues and writes them back in SaveValues; the dialog calls these for
 * its pages in turn from TransferDataToWindow and TransferDataFromWindow. Loading has to come
 * before saving, since saving writes whatever the controls hold. The selected page index is one
 * static shared by successive dialogs. RunModelDialog runs one dialog modally, and
 * InstallModelDialog hands that function to the dialog helper.
 */
#include "dialogs/AX_ModelDialog.h"

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DatatypePanel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_StereotypePanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/ModalRun.h"
#include "model/AX_ConfigRec.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/ModelRec.h"
#include "model/PathUtil.h"
#include "platform/Prompt.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <tuple>
#include <vector>

namespace {

// Zero-based notebook position that lasts as long as the process. It is a position and not a page
// identity: index 4 is Stereotypes for a package but Macros for any other element.
int s_rememberedPage = 0;

// Positions in this list are what LanguageToChoiceIndex and LanguageFromChoiceIndex exchange with
// the record, so reordering or inserting an entry has to be matched there.
const wxString kLanguages[] = {"C++", "Java", "C#", "C", "VB.Net"};
// The position is stored as it stands in codeMarkers: None is 0, Medium 1 and Full 2. Changing the
// order would change the meaning of saved records.
const wxString kMarkers[] = {"None", "Medium", "Full"};

const char* const kIntegralOnText =
    "*** Method code will be stored in the model ***\n\nKorvanta model will contain the method "
    "source code.\nEdit operation properties to write implementation code.\nNote that the model "
    "size will be much larger and this setting\nmay not be suitable for large models.\n\nYOU "
    "WILL LOSE ALL METHOD CODE IN THE SOURCE CODE!\n(but you can use analyze code to add it to "
    "the model)\n\n";
const char* const kIntegralOffText =
    "*** Method code is kept only in the source code ***\n\nKorvanta model will NOT contain the "
    "method source code.\nEdit method source code directly to write implementation.\nSource code "
    "inside custom blocks is preserved.\n\nYOU WILL LOSE ALL METHOD CODE IN THE MODEL!\n(but "
    "generated method code is preserved)\n\n";

// Whether the settings ask for the diagnostic listings (exact text).
bool WantsListings()
{
    // With no current settings the answer is false, so the documentation field stays an ordinary
    // editable one.
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings && settings->WantsDiagnostics();
}

// A typed text with the white space at its end removed.
wxString TrimmedEnd(const wxString& text)
{
    // Trim works in place, hence the copy. Only the right end is cut: " get_ " becomes " get_",
    // and a text of blanks becomes empty.
    wxString trimmed = text;
    trimmed.Trim(true);
    return trimmed;
}

} // namespace

// --- Model ---

wxIMPLEMENT_CLASS(AX_ModelGeneralPanel, AX_Panel);

// The record is neither copied nor owned, and it may be null; loading and saving then do nothing.
AX_ModelGeneralPanel::AX_ModelGeneralPanel(wxWindow* parent, ModelRec* record)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_record(record)
{
    wxBoxSizer* column = PageColumn(this, true);
    name = NewField(this, 200, "WFIRST");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(NewLabel(this, "Model name"), 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(15);
    row->Add(name, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    column->Add(row, 0, wxEXPAND);
    column->AddSpacer(5);
    column->Add(NewLabel(this, "Documentation"));
    column->AddSpacer(5);
    documentation = NewField(this, 300, "WLAST", wxTE_MULTILINE, 250);
    // Proportion 1 gives this field the spare height when the dialog is enlarged, while the name
    // row keeps its own.
    column->Add(documentation, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 7);
    SetFocusControl(name);
}

// Also decides, through m_showsListings, what SaveValues may write. The setting is read afresh at
// each load, and the flag then holds until the next one, so a later change of the settings cannot
// make a save treat listings as documentation.
void AX_ModelGeneralPanel::LoadValues()
{
    if (!m_record)
        return;
    name->ChangeValue(m_record->modelName);
    name->SelectAll();
    m_showsListings = WantsListings();
    documentation->SetEditable(!m_showsListings);
    if (!m_showsListings) {
        documentation->ChangeValue(m_record->documentation);
        return;
    }
    // The listings are for looking only: the documentation stays as it is.
    wxString listing;
    // Without a current model the listing stays empty and the field is shown blank.
    if (MModel* model = MModel::Current()) {
        listing << model->DumpMap("class") << wxString('-', 33) << "\n"
                << model->DumpMap("line") << wxString('-', 34) << "\n"
                << model->DumpMap("element");
    }
    documentation->ChangeValue(listing);
}

void AX_ModelGeneralPanel::SaveValues()
{
    if (!m_record)
        return;
    m_record->modelName = name->GetValue();
    // When listings are shown the field holds generated text, and writing it back would replace
    // the real documentation. The model name is saved in both cases.
    if (!m_showsListings)
        m_record->documentation = documentation->GetValue();
}

// --- Files ---

wxIMPLEMENT_CLASS(AX_ModelFilesPanel, AX_Panel);

namespace {

// Paired by position with the members returned by FileTexts and with the fields array; a new entry
// needs the same place in all three and a larger kFieldCount.
const char* const kFileLabels[AX_ModelFilesPanel::kFieldCount] = {
    "Model physical file",  "Managed packages directory", "Source code directory",
    "Document generation output directory", "KorvantaScript directory",
    "Diagram export directory"};

// Returns pointers into the record, so that loading and saving share one order of members. They
// are valid only while the record lives. The list must hold kFieldCount entries, because both
// loops index it up to that count without a check.
std::vector<wxString*> FileTexts(ModelRec& record)
{
    return {&record.modelFile, &record.mpacksDir, &record.sourceDir,
            &record.documsDir, &record.scriptDir, &record.exportDir};
}

} // namespace

AX_ModelFilesPanel::AX_ModelFilesPanel(wxWindow* parent, ModelRec* record)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_record(record)
{
    wxBoxSizer* column = PageColumn(this, true);
    for (int i = 0; i < kFieldCount; ++i) {
        // No gap before the first label, 20 pixels before the second, which sets the model file
        // apart from the directories, and 10 before the others.
        if (i > 0)
            column->AddSpacer(i == 1 ? 20 : 10);
        column->Add(NewLabel(this, kFileLabels[i]));
        column->AddSpacer(5);
        // With six fields, index 0 is named WFIRST, index 5 WLAST and those between "text".
        const wxString name = i == 0 ? "WFIRST" : i == kFieldCount - 1 ? "WLAST" : "text";
        fields[i] = NewField(this, 300, name);
        column->Add(fields[i], 0, wxEXPAND | wxRIGHT, 15);
    }
}

void AX_ModelFilesPanel::LoadValues()
{
    if (!m_record)
        return;
    // Fetched at each call and not kept, so the pointers always belong to the record in use.
    const std::vector<wxString*> texts = FileTexts(*m_record);
    for (int i = 0; i < kFieldCount; ++i)
        fields[i]->ChangeValue(*texts[i]);
}

void AX_ModelFilesPanel::SaveValues()
{
    if (!m_record)
        return;
    const std::vector<wxString*> texts = FileTexts(*m_record);
    // Texts are stored exactly as typed; no path is normalised or checked for existence here.
    for (int i = 0; i < kFieldCount; ++i)
        *texts[i] = fields[i]->GetValue();
}

// --- Code ---

wxIMPLEMENT_CLASS(AX_ModelCodePanel, AX_Panel);

// Both prefix boxes share one handler because it refreshes both rows whichever box was clicked.
wxBEGIN_EVENT_TABLE(AX_ModelCodePanel, AX_Panel)
    EVT_CHECKBOX(AX_ModelCodePanel::kGetterBoxId, AX_ModelCodePanel::OnPrefixCheck)
    EVT_CHECKBOX(AX_ModelCodePanel::kSetterBoxId, AX_ModelCodePanel::OnPrefixCheck)
    EVT_CHECKBOX(AX_ModelCodePanel::kIntegralBoxId, AX_ModelCodePanel::OnIntegralCodeCheck)
wxEND_EVENT_TABLE()

AX_ModelCodePanel::AX_ModelCodePanel(wxWindow* parent, ModelRec* record)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_record(record)
{
    wxBoxSizer* column = PageColumn(this, true);
    // The literal 5 is the length of kLanguages, as the 3 below is that of kMarkers; wxChoice
    // reads that many strings from the array, so a changed list needs its count changed too.
    language = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(76, -1), 5, kLanguages, 0,
                            wxDefaultValidator, "WFIRST");
    markers = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(80, -1), 3, kMarkers);
    WidenToBestWidth(language);
    WidenToBestWidth(markers);
    auto* first = Row({{NewLabel(this, "Engineering language"), 0}, {language, 5}});
    // The stretch spacer takes the spare width, pushing the code markers to the right edge; it
    // works because the row is added with wxEXPAND.
    first->AddStretchSpacer(1);
    first->Add(NewLabel(this, "Code markers"), 0, wxALIGN_CENTER_VERTICAL);
    first->AddSpacer(5);
    first->Add(markers, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    column->Add(first, 0, wxEXPAND);

    headerExt = NewField(this, 36);
    implExt = NewField(this, 36);
    // Extensions such as ".hpp" and ".cpp" show whole.
    WidenToFit(headerExt, ".hpp");
    WidenToFit(implExt, ".cpp");
    askCImport = new wxCheckBox(this, wxID_ANY, "Ask C import");
    docInImpl = new wxCheckBox(this, wxID_ANY, "Doc in impl.");
    column->AddSpacer(20);
    column->Add(Row({{NewLabel(this, "C++ header ext"), 0}, {headerExt, 5},
                     {NewLabel(this, "C++ impl. ext"), 10}, {implExt, 5}, {askCImport, 10},
                     {docInImpl, 10}}));
    visualC = new wxCheckBox(this, wxID_ANY, "Visual C++ generated names");
    column->AddSpacer(8);
    column->Add(visualC);

    headerPattern = NewField(this, 236);
    implPattern = NewField(this, 236);
    // Two columns with gaps of 10 pixels. Children fill the grid from left to right, so each label
    // must be added directly before its field.
    auto* patterns = new wxFlexGridSizer(2, 10, 10);
    patterns->Add(NewLabel(this, "C/C++ header pattern"), 0, wxALIGN_CENTER_VERTICAL);
    patterns->Add(headerPattern);
    patterns->Add(NewLabel(this, "C/C++ impl. pattern"), 0, wxALIGN_CENTER_VERTICAL);
    patterns->Add(implPattern);
    column->AddSpacer(20);
    column->Add(patterns);

    listCpp = NewField(this, 68);
    listJava = NewField(this, 68);
    listCs = NewField(this, 68);
    listVb = NewField(this, 68);
    // The usual collections and prefixes ("std::list<*>", "get_") show whole.
    for (AX_TextCtrl* field : {listCpp, listJava, listCs, listVb})
        WidenToFit(field, "std::list<*>");
    auto* lists = new wxFlexGridSizer(2, 5, 25);
    const std::pair<const char*, AX_TextCtrl*> listRows[] = {
        {"C++ list", listCpp}, {"Java list", listJava}, {"C# list", listCs}, {"VB.Net list", listVb}};
    for (const auto& [label, field] : listRows) {
        lists->Add(NewLabel(this, label), 0, wxALIGN_CENTER_VERTICAL);
        lists->Add(field);
    }
    attributePrefix = NewField(this, 36);
    getterBox = new wxCheckBox(this, kGetterBoxId, "Getters with prefix");
    getterPrefix = NewField(this, 36);
    setterBox = new wxCheckBox(this, kSetterBoxId, "Setters with prefix");
    setterPrefix = NewField(this, 36);
    for (AX_TextCtrl* field : {attributePrefix, getterPrefix, setterPrefix})
        WidenToFit(field, "get_");
    auto* prefixes = new wxFlexGridSizer(2, 5, 10);
    prefixes->Add(NewLabel(this, "Attribute prefix"), 0, wxALIGN_CENTER_VERTICAL);
    prefixes->Add(attributePrefix);
    prefixes->Add(getterBox, 0, wxALIGN_CENTER_VERTICAL);
    prefixes->Add(getterPrefix);
    prefixes->Add(setterBox, 0, wxALIGN_CENTER_VERTICAL);
    prefixes->Add(setterPrefix);
    auto* sideBySide = new wxBoxSizer(wxHORIZONTAL);
    sideBySide->Add(lists);
    sideBySide->AddSpacer(25);
    sideBySide->Add(prefixes);
    column->AddSpacer(25);
    column->Add(sideBySide);

    // Has its own id so that a click reaches OnIntegralCodeCheck through the event table.
    integralCode = new wxCheckBox(this, kIntegralBoxId, "Integral method implementation code",
                                  wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                  "WLAST");
    column->AddSpacer(20);
    column->Add(integralCode);
    SetFocusControl(language);
}

// Fills the controls with calls that send no events, so loading neither runs OnPrefixCheck, which
// could replace a prefix, nor brings up the integral-code message.
void AX_ModelCodePanel::LoadValues()
{
    if (!m_record)
        return;
    language->SetSelection(LanguageToChoiceIndex(m_record->codeLanguage));
    askCImport->SetValue(m_record->askCImport);
    docInImpl->SetValue(m_record->docInImplementation);
    const int marker = m_record->codeMarkers;
    // A stored value outside 0 to 2, such as 7, leaves the choice blank instead of passing
    // wxChoice an invalid index. A blank choice reads back as wxNOT_FOUND, which is -1 and shows
    // as blank again.
    markers->SetSelection(marker >= 0 && marker <= 2 ? marker : wxNOT_FOUND);
    headerExt->ChangeValue(m_record->headerExtension);
    implExt->ChangeValue(m_record->implementationExtension);
    // Patterns pass through NormalizePath on loading as well as on saving, so the user sees the
    // form in which they will be stored.
    headerPattern->ChangeValue(NormalizePath(m_record->headerPattern, false));
    implPattern->ChangeValue(NormalizePath(m_record->implementationPattern, false));
    visualC->SetValue(m_record->visualCNames);
    attributePrefix->ChangeValue(m_record->attributePrefix);
    getterPrefix->ChangeValue(m_record->getterPrefix);
    setterPrefix->ChangeValue(m_record->setterPrefix);
    listCpp->ChangeValue(m_record->listCpp);
    listJava->ChangeValue(m_record->listJava);
    listCs->ChangeValue(m_record->listCs);
    listVb->ChangeValue(m_record->listVb);
    // The record has no flag for these boxes; they are derived from the prefixes. "get_" ticks the
    // box, while an empty or blank prefix leaves it clear. The fields are read here, so they must
    // already be filled.
    getterBox->SetValue(!TrimmedEnd(getterPrefix->GetValue()).empty());
    setterBox->SetValue(!TrimmedEnd(setterPrefix->GetValue()).empty());
    integralCode->SetValue(m_record->integralMethodCode);
}

void AX_ModelCodePanel::SaveValues()
{
    if (!m_record)
        return;
    // The choice gives a list position, which has to be converted to the record's own language
    // value; the code markers below are stored as the position itself.
    m_record->codeLanguage = LanguageFromChoiceIndex(language->GetSelection());
    m_record->askCImport = askCImport->GetValue();
    m_record->docInImplementation = docInImpl->GetValue();
    m_record->codeMarkers = markers->GetSelection();
    m_record->headerExtension = headerExt->GetValue();
    m_record->implementationExtension = implExt->GetValue();
    m_record->headerPattern = NormalizePath(headerPattern->GetValue(), false);
    m_record->implementationPattern = NormalizePath(implPattern->GetValue(), false);
    m_record->visualCNames = visualC->GetValue();
    m_record->attributePrefix = attributePrefix->GetValue();
    // Only the prefix text is saved, not the state of its box. Unticking still takes effect
    // because OnPrefixCheck empties the field.
    m_record->getterPrefix = getterPrefix->GetValue();
    m_record->setterPrefix = setterPrefix->GetValue();
    m_record->listCpp = listCpp->GetValue();
    m_record->listJava = listJava->GetValue();
    m_record->listCs = listCs->GetValue();
    m_record->listVb = listVb->GetValue();
    m_record->integralMethodCode = integralCode->GetValue();
}

// Works from the present state of both boxes and ignores the event, so it gives the same result
// however often it runs. Ticking the getter box over an empty field puts in "get_"; a prefix such
// as "fetch_" is kept.
void AX_ModelCodePanel::OnPrefixCheck(wxCommandEvent& /*event*/)
{
    const std::tuple<wxCheckBox*, AX_TextCtrl*, const char*> rows[] = {
        {getterBox, getterPrefix, "get_"}, {setterBox, setterPrefix, "set_"}};
    for (const auto& [box, field, preset] : rows) {
        if (box->GetValue()) {
            // A field holding only blanks counts as empty and gets the preset too.
            if (TrimmedEnd(field->GetValue()).empty())
                field->ChangeValue(preset);
            field->Enable(true);
        } else {
            // Clearing the text is what switches the prefix off in the record. The old prefix is
            // not remembered, so ticking the box again brings the preset.
            field->ChangeValue(wxString());
            field->Enable(false);
        }
    }
}

// The box has already changed when the event arrives, so GetValue gives the new state. The message
// has only an OK button and cannot undo the click; the record changes only in SaveValues.
void AX_ModelCodePanel::OnIntegralCodeCheck(wxCommandEvent& /*event*/)
{
    Prompt().MessageBox(integralCode->GetValue() ? kIntegralOnText : kIntegralOffText, "IMPORTANT",
                        wxOK | wxICON_INFORMATION);
}

// --- Macros ---

wxIMPLEMENT_CLASS(AX_ModelPreProPanel, AX_Panel);

AX_ModelPreProPanel::AX_ModelPreProPanel(wxWindow* parent, ModelRec* record)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      m_record(record)
{
    wxBoxSizer* column = PageColumn(this, true);
    usePreprocessor = new wxCheckBox(this, wxID_ANY, "Use preprocessor", wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, "WFIRST");
    column->Add(usePreprocessor);
    column->AddSpacer(15);
    column->Add(NewLabel(this, "Preprocessing macros"));
    column->AddSpacer(5);
    macros = NewField(this, 360, "WLAST", wxTE_MULTILINE, 120);
    column->Add(macros, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 5);
    // Focus goes to the macro text although the check box stands first on the page.
    SetFocusControl(macros);
}

void AX_ModelPreProPanel::LoadValues()
{
    if (!m_record)
        return;
    usePreprocessor->SetValue(m_record->usePreprocessor);
    macros->ChangeValue(m_record->preprocessorMacros);
}

// The macros are kept even when the preprocessor is switched off, so switching it on again finds
// them unchanged.
void AX_ModelPreProPanel::SaveValues()
{
    if (!m_record)
        return;
    m_record->usePreprocessor = usePreprocessor->GetValue();
    m_record->preprocessorMacros = macros->GetValue();
}

// --- the dialog ---

wxIMPLEMENT_CLASS(AX_ModelDialog, AX_Dialog);

// The character hook sees key presses before the focused control does, so the dialog can act on
// them whichever field has the focus.
wxBEGIN_EVENT_TABLE(AX_ModelDialog, AX_Dialog)
    EVT_BUTTON(kDialogOK, AX_ModelDialog::OnOK)
    EVT_BUTTON(kDialogCancel, AX_Dialog::OnCancel)
    EVT_CHAR_HOOK(AX_Dialog::OnCharHook)
wxEND_EVENT_TABLE()

AX_ModelDialog::AX_ModelDialog(wxWindow* parent, const wxString& title, ModelRec* record,
                               MElement* element)
    : AX_Dialog(parent, wxID_ANY, title, wxPoint(0, 0), wxSize(496, 462),
                wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox")
{
    // The notebook is the parent of every page and so destroys them with itself; the page members
    // are plain pointers that need no delete.
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, 0,
                                "notebook");
    m_general = new AX_ModelGeneralPanel(m_notebook, record);
    m_files = new AX_ModelFilesPanel(m_notebook, record);
    m_tags = new AX_TaggedValuePanel(m_notebook, element);
    m_constraints = new AX_ConstraintPanel(m_notebook, element);
    // Both pages are created together or not at all. For other elements, or none, the two pointers
    // stay null, which the load and save loops test for.
    if (element && element->GetKind() == MKind::Package) {
        m_stereotypes = new AX_StereotypePanel(m_notebook, element);
        m_datatypes = new AX_DatatypePanel(m_notebook, element);
    }
    m_macros = new AX_ModelPreProPanel(m_notebook, record);
    m_code = new AX_ModelCodePanel(m_notebook, record);
    m_notebook->AddPage(m_general, "Model");
    m_notebook->AddPage(m_files, "Files");
    m_notebook->AddPage(m_tags, "Tags");
    m_notebook->AddPage(m_constraints, "Constraints");
    // Testing one pointer covers both pages. For a package the order is Model 0, Files 1, Tags 2,
    // Constraints 3, Stereotypes 4, Datatypes 5, Macros 6, Code 7; otherwise Macros is 4 and Code
    // 5.
    if (m_stereotypes) {
        m_notebook->AddPage(m_stereotypes, "Stereotypes");
        m_notebook->AddPage(m_datatypes, "Datatypes");
    }
    m_notebook->AddPage(m_macros, "Macros");
    m_notebook->AddPage(m_code, "Code");
    FinishNotebookDialog(*this, *m_notebook, s_rememberedPage, m_ok, m_cancel, wxSize(496, 462));
    // The address is passed, not the value, so the static can be updated later, when the user
    // confirms.
    RememberPageOnOK(m_notebook, &s_rememberedPage);
}

bool AX_ModelDialog::TransferDataToWindow()
{
    for (AX_Panel* page : {static_cast<AX_Panel*>(m_general), static_cast<AX_Panel*>(m_files)})
        page->LoadValues();
    // The element type is spelled out because the four pointers have different classes and a plain
    // braced list could not deduce a common one.
    for (AX_ListPanel* page : std::initializer_list<AX_ListPanel*>{
             m_stereotypes, m_datatypes, m_tags, m_constraints})
        if (page)
            page->LoadValues();
    m_code->LoadValues();
    m_macros->LoadValues();
    // The remembered index may not fit this dialog: 7, the Code page of a package, is out of range
    // when there are only six pages. GetPage must not be given such an index, so focus is then
    // left alone.
    if (s_rememberedPage >= 0 && s_rememberedPage < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->GetPage(s_rememberedPage)->SetFocus();
    return true;
}

// Writes into the record and the element directly, page by page, with no way back once begun.
// Nothing is validated and the result is always true, so no input here keeps the dialog open.
bool AX_ModelDialog::TransferDataFromWindow()
{
    m_general->SaveValues();
    m_files->SaveValues();
    for (AX_ListPanel* page : std::initializer_list<AX_ListPanel*>{
             m_stereotypes, m_datatypes, m_tags, m_constraints})
        if (page)
            page->SaveValues();
    m_code->SaveValues();
    m_macros->SaveValues();
    return true;
}

int AX_ModelDialog::RememberedPage()
{
    return s_rememberedPage;
}

// Takes any value; the range is tested only in TransferDataToWindow, where the number of pages is
// known.
void AX_ModelDialog::SetRememberedPage(int index)
{
    s_rememberedPage = index;
}

// The references guarantee that record and root are present. Both are edited in place, so the
// caller looks at the returned code to learn whether the user confirmed. Without an application
// object the dialog has no parent.
int RunModelDialog(const wxString& title, ModelRec& record, MPackage& root)
{
    AX_ModelDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, title, &record, &root);
    return RunModal(dialog);
}

void InstallModelDialog()
{
    // A free function is registered, so no object has to be kept alive for the helper; each call
    // builds its own dialog.
    AX_DialogHelper::SetModelDialogRun(&RunModelDialog);
}
