/*
 * Edits two groups of class settings, copying them from the class and shape into controls and back
 * again on SaveValues. The code page keeps no state beside its controls: LoadValues sets the boxes
 * and fields, and UpdateControls derives the rest from them, again after each change of a box or
 * the language. SaveValues then reads the same controls, storing zero or an empty path where a box
 * is unticked. The file-local helpers supply extensions and the model's language, with fallbacks
 * for when there is no model manager.
 */
#include "dialogs/AX_ClassCodePanels.h"

#include "codegen/SourceLanguages.h"
#include "codegen/SourcePaths.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DialogOptions.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/PathUtil.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/ShapeServices.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(AX_ClassExtraCompPanel, AX_Panel);
wxIMPLEMENT_CLASS(AX_ClassCodePanel, AX_Panel);

wxBEGIN_EVENT_TABLE(AX_ClassCodePanel, AX_Panel)
    EVT_CHECKBOX(AX_ClassCodePanel::kCustomLanguageId, AX_ClassCodePanel::OnCodeOptionChanged)
    EVT_CHOICE(AX_ClassCodePanel::kLanguageId, AX_ClassCodePanel::OnCodeOptionChanged)
    EVT_CHECKBOX(AX_ClassCodePanel::kCustomSourceId, AX_ClassCodePanel::OnCodeOptionChanged)
    EVT_CHECKBOX(AX_ClassCodePanel::kCustomImplementationId, AX_ClassCodePanel::OnCodeOptionChanged)
wxEND_EVENT_TABLE()

namespace {

// The order matters: UpdateControls takes the row number plus one as the language number and
// clamps rows to 0..4. A new or moved name needs matching changes there.
const wxString kLanguageNames[] = {"C++", "Java", "C#", "C", "VB.Net"};

// The extensions a typed source file loses for the chosen language's.
const char* const kSourceExtensions[] = {"c", "cc", "pc", "cpp", "java", "cs", "vb"};

// Without a manager, a default-constructed one stands in, so the extension then follows its
// initial settings.
wxString SourceExtension(int language, bool implementation)
{
    if (const AX_ModelManager* manager = ShapeModelManager())
        return GetSourceExtension(*manager, language, implementation);
    const AX_ModelManager none;
    return GetSourceExtension(none, language, implementation);
}

// Brought into the form CorrectExtension compares with, lower case and without a leading dot:
// ".CPP" becomes "cpp". Without a manager the result is empty.
wxString ImplementationExtension()
{
    const AX_ModelManager* manager = ShapeModelManager();
    wxString extension = manager ? manager->GetImplementationExtension() : wxString();
    if (extension.StartsWith("."))
        extension.Remove(0, 1);
    return extension.Lower();
}

// The fallback of 1 selects the first row of the choice, "C++".
int ModelLanguage()
{
    const AX_ModelManager* manager = ShapeModelManager();
    return manager ? manager->GetCodeLanguage() : 1;
}

// The path with the extension of the language's source file in place of a
// source or implementation extension; other paths stay as they are.
wxString CorrectExtension(const wxString& path, int language)
{
    wxString directory;
    wxString name;
    wxString extension;
    // A path stored in Windows form is split at its backslashes too.
    wxFileName::SplitPath(NormalizePath(path, false), &directory, &name, &extension, wxPATH_UNIX);
    const wxString lower = extension.Lower();
    // The test for an empty extension is needed because ImplementationExtension may be empty too;
    // otherwise a path without an extension would count as a match.
    bool replace = !lower.empty() && lower == ImplementationExtension();
    for (const char* known : kSourceExtensions)
        replace = replace || lower == known;
    // The path goes back exactly as typed, not in its normalized form.
    if (!replace)
        return path;
    StripTrailingSeparator(directory);
    // A bare file name stays relative: no separator is put before it.
    const wxString head = directory.empty() ? wxString() : directory + "/";
    // "src/Foo.cpp" splits into "src" and "Foo", giving "src/Foo" plus the new extension. Nothing
    // is put between name and extension, so SourceExtension has to supply the dot.
    return head + name + SourceExtension(language, false);
}

} // namespace

// --- ExtraData ---

AX_ClassExtraCompPanel::AX_ClassExtraCompPanel(wxWindow* parent, AX_ElementShape* shape,
                                               MClass* element, const wxSize& size)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_class(element)
{
    wxBoxSizer* column = PageColumn(this, true);
    visible = new wxCheckBox(this, wxID_ANY, "Visible", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "WFIRST");
    column->Add(visible);
    column->AddSpacer(5);
    column->Add(NewLabel(this, "ExtraData"));
    column->AddSpacer(5);
    extraData = NewField(this, 430, "WLAST", wxTE_MULTILINE, 250);
    column->Add(extraData, 1, wxEXPAND | wxBOTTOM, 30);
    // The flag belongs to the shape, so without one there is nothing to load it from or save it
    // to.
    visible->Enable(m_shape != nullptr);
}

void AX_ClassExtraCompPanel::LoadValues()
{
    if (m_class)
        extraData->ChangeValue(m_class->m_extraData);
    if (m_shape)
        visible->SetValue(m_shape->m_extraVisible);
}

// Class and shape are handled separately, since the page may have been opened with just one of
// them.
void AX_ClassExtraCompPanel::SaveValues()
{
    if (m_class)
        m_class->m_extraData = extraData->GetValue();
    if (m_shape)
        m_shape->m_extraVisible = visible->GetValue();
}

// --- Code ---

AX_ClassCodePanel::AX_ClassCodePanel(wxWindow* parent, AX_ElementShape* shape, MClass* element,
                                     const wxSize& size)
    : AX_Panel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL),
      m_shape(shape),
      m_class(element)
{
    wxBoxSizer* column = PageColumn(this, true);
    customLanguage = new wxCheckBox(this, kCustomLanguageId, "Custom language", wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "WFIRST");
    language = new wxChoice(this, kLanguageId, wxDefaultPosition, wxSize(76, -1),
                            std::size(kLanguageNames), kLanguageNames);
    WidenToBestWidth(language);
    customSource = new wxCheckBox(this, kCustomSourceId, "Custom source file");
    sourceFile = NewField(this, 300);
    customImplementation = new wxCheckBox(this, kCustomImplementationId, "Custom impl. file");
    implementationFile = NewField(this, 300);
    generateCode = new wxCheckBox(this, wxID_ANY, "Generate code", wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "WLAST");

    // The boxes share one width, so the choice and the fields start in line.
    int boxWidth = 0;
    for (wxCheckBox* box : {customLanguage, customSource, customImplementation})
        boxWidth = std::max(boxWidth, box->GetBestSize().x);
    // Adds one row: the box at the common width, then its control. A stretching control takes the
    // width left over, which suits the path fields; the language choice keeps its own width.
    auto addRow = [&](wxCheckBox* box, wxWindow* control, bool stretch) {
        box->SetMinSize(wxSize(boxWidth, -1));
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(box, 0, wxALIGN_CENTER_VERTICAL);
        row->AddSpacer(15);
        row->Add(control, stretch ? 1 : 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
        column->Add(row, 0, wxEXPAND);
        column->AddSpacer(15);
    };
    addRow(customLanguage, language, false);
    addRow(customSource, sourceFile, true);
    addRow(customImplementation, implementationFile, true);
    column->Add(generateCode);
}

// True just for classes and interfaces. It also covers a null class, so code behind this test may
// use m_class directly.
bool AX_ClassCodePanel::HasFiles() const
{
    return m_class &&
           (m_class->GetKind() == MKind::Class || m_class->GetKind() == MKind::Interface);
}

void AX_ClassCodePanel::LoadValues()
{
    if (!m_class)
        return;
    customLanguage->SetValue(m_class->m_codeLanguage != 0);
    // A stored language of 0 means the class follows the model; its row is then chosen by
    // UpdateControls.
    if (m_class->m_codeLanguage != 0)
        language->SetSelection(LanguageToChoiceIndex(m_class->m_codeLanguage));
    // There is no separate flag for an own file: a stored path that is not empty ticks the box.
    const wxString source = HasFiles() ? wxString(m_class->m_sourceFile) : wxString();
    const wxString implementation = HasFiles() ? wxString(m_class->m_implFile) : wxString();
    customSource->SetValue(!source.empty());
    sourceFile->ChangeValue(source);
    customImplementation->SetValue(!implementation.empty());
    implementationFile->ChangeValue(implementation);
    generateCode->SetValue(m_class->m_generate);
    // Must come last, because it reads the boxes and fields set above.
    UpdateControls();
}

void AX_ClassCodePanel::UpdateControls()
{
    if (!m_class)
        return;
    const bool ownLanguage = customLanguage->GetValue();
    bool editable = true;
    // Language numbers start at 1 and rows at 0, so 1 selects row 0. The clamp keeps a number
    // outside the list on a real row: 0 gives row 0 and 9 gives row 4.
    if (!ownLanguage)
        language->SetSelection(std::clamp(ModelLanguage() - 1, 0, 4));
    // Read after the row may have been replaced by the model's, since everything below depends on
    // it.
    const int chosen = language->GetSelection() + 1;

    const bool withImplementation = chosen == kLanguageCpp || chosen == kLanguageC;
    if (!withImplementation) {
        // Cleared as well as hidden, so SaveValues stores no implementation file for such a
        // language. Switching back to C++ or C shows the derived path, not the one typed before.
        customImplementation->SetValue(false);
        implementationFile->ChangeValue(wxString());
    }
    customImplementation->Show(withImplementation);
    implementationFile->Show(withImplementation);
    Layout();

    const wxString qualified = HasFiles() ? SourceQualifiedName(*m_class) : wxString();
    bool ownSource = customSource->GetValue();
    // While the box is unticked the derived path is written again on each call, so it follows the
    // language; unticking the box thereby discards a typed path.
    if (!ownSource)
        sourceFile->ChangeValue(HasFiles()
                                    ? MakeSourceFilePath(qualified, SourceExtension(chosen, false))
                                    : wxString(kNoPath));
    bool ownImplementation = customImplementation->GetValue();
    if (!ownImplementation && withImplementation)
        implementationFile->ChangeValue(
            HasFiles() ? MakeSourceFilePath(qualified, SourceExtension(chosen, true))
                       : wxString(kNoPath));

    // A nested class lives in the file of the class around it.
    if (HasFiles() && m_class->IsInnerClass()) {
        // This overrides what was worked out above. The local copies are reset along with the
        // boxes because the Enable calls below use the copies.
        sourceFile->ChangeValue(wxString());
        implementationFile->ChangeValue(wxString());
        customSource->SetValue(false);
        customImplementation->SetValue(false);
        ownSource = false;
        ownImplementation = false;
        editable = false;
    }

    const wxString typed = sourceFile->GetValue();
    // Derived paths pass through here as well as typed ones. An empty field and the placeholder
    // are left out, as neither is a path.
    if (!typed.empty() && typed != kNoPath) {
        const wxString corrected = CorrectExtension(typed, chosen);
        if (corrected != typed)
            sourceFile->ChangeValue(corrected);
    }

    customLanguage->Enable(editable);
    customSource->Enable(editable);
    customImplementation->Enable(editable);
    // Each control needs its own box ticked, and none of them is enabled for a nested class. The
    // generate-code box is not touched here.
    language->Enable(ownLanguage && editable);
    sourceFile->Enable(ownSource && editable);
    implementationFile->Enable(ownImplementation && editable);
}

void AX_ClassCodePanel::SaveValues()
{
    if (!m_class)
        return;
    // Storing 0 keeps the class tied to the model's language, even if that changes later; the row
    // shown in the choice is not saved.
    m_class->m_codeLanguage = customLanguage->GetValue()
                                  ? static_cast<unsigned char>(
                                        LanguageFromChoiceIndex(language->GetSelection()))
                                  : 0;
    if (HasFiles()) {
        // The derived path in an unticked field is not stored, so it is worked out anew the next
        // time the page is loaded.
        m_class->m_sourceFile = customSource->GetValue()
                                    ? NormalizePath(sourceFile->GetValue(), false)
                                    : wxString();
        m_class->m_implFile = customImplementation->GetValue()
                                  ? NormalizePath(implementationFile->GetValue(), false)
                                  : wxString();
    } else {
        // Other kinds show the placeholder in their fields; storing empty paths keeps it out of
        // the class.
        m_class->m_sourceFile = wxString();
        m_class->m_implFile = wxString();
    }
    m_class->m_generate = generateCode->GetValue();
}

// Reached from the three boxes and the choice but not from the text fields, so a typed path is
// looked at on the next such change and not at each keystroke.
void AX_ClassCodePanel::OnCodeOptionChanged(wxCommandEvent& /*event*/)
{
    UpdateControls();
}
