// The model properties dialog driven through the modal-run seam, as the
// dialog helper runs it over a record and a working copy of the root package:
// its pages, what OK stores (language, patterns, prefixes), the integral-code
// messages, the diagnostic listings, Escape, Cancel and the remembered page.

#include "DialogTestModel.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ModelDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/ModalRun.h"
#include "model/AX_ConfigRec.h"
#include "model/MTaggedValue.h"
#include "model/ModelRec.h"
#include "support/FakePrompt.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>

#include <functional>
#include <ostream>

namespace {

using dialogtest::CurrentModel;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;

// The reference form of dynamic_cast throws std::bad_cast for another dialog class, so a driver
// stops at once instead of working on the wrong window.
AX_ModelDialog& AsModel(wxDialog& dialog)
{
    return dynamic_cast<AX_ModelDialog&>(dialog);
}

// SetValue changes a wxCheckBox without sending an event, so the toggle is followed by a hand-made
// wxEVT_CHECKBOX with the new state. ProcessWindowEvent runs the handlers before it returns, so a
// test can check their effects on the next line.
void Click(wxCheckBox& box)
{
    box.SetValue(!box.GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    event.SetInt(box.GetValue() ? 1 : 0);
    box.ProcessWindowEvent(event);
}

// Titles come in tab order, so comparing the result checks the order of the pages as well as their
// presence.
std::vector<wxString> PageTitles(wxNotebook& notebook)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        titles.push_back(notebook.GetPageText(i));
    return titles;
}

class ModelDialog : public ::testing::Test
{
protected:
    // The remembered page is static state of the dialog class, so it is reset here and again in
    // TearDown; otherwise one test's last page would decide where the next one opens.
    void SetUp() override
    {
        AX_ModelDialog::SetRememberedPage(0);
        InstallModelDialog();
        m_model.Root()->SetDocumentation("The bank.");
        // Cleared after the documentation is set, so that a modified flag found later comes from
        // the test itself.
        m_model.Model().SetModified(false);
        m_record = m_model.Model().GetProperties();
        // Name and documentation are set by hand to known values; the documentation matches the
        // root's, so an untouched field gives the same text whichever of the two the dialog reads.
        m_record.modelName = "Model";
        m_record.documentation = "The bank.";
    }
    void TearDown() override
    {
        // The run is held statically by the helper and would outlive this fixture, so an empty
        // function replaces it.
        AX_DialogHelper::SetModelDialogRun({});
        AX_ModelDialog::SetRememberedPage(0);
    }

    // Runs the model properties over the record and the root with the driver.
    bool Run(const std::function<void(AX_ModelDialog&)>& driver)
    {
        // The lambda keeps the driver by reference. That holds because the dialog is shown and
        // closed inside EditModelProperties, before Run returns. The driver has to close the
        // dialog itself, by a button or a key.
        ScriptedDialogs dialogs;
        dialogs.Expect("Korvanta Model", [&](wxDialog& shown) { driver(AsModel(shown)); });
        // True after OK and false after Cancel; the tests check this next to the contents of the
        // record.
        return AX_DialogHelper().EditModelProperties(m_record, m_model.Root());
    }

    CurrentModel m_model;
    // What the dialog loads from and, on OK, stores into. It survives from one Run to the next
    // within a test, so a second run starts with what the first one stored.
    ModelRec m_record;
};

TEST_F(ModelDialog, PackageGetsEightPagesAndOtherElementsSix)
{
    Run([](AX_ModelDialog& d) {
        EXPECT_EQ(PageTitles(*d.GetNotebook()),
                  (std::vector<wxString>{"Model", "Files", "Tags", "Constraints", "Stereotypes",
                                         "Datatypes", "Macros", "Code"}));
        PressButton(d, kDialogCancel);
    });
    const std::vector<wxString> six{"Model", "Files", "Tags", "Constraints", "Macros", "Code"};
    MClass* cls = m_model.Add(m_model.Root(), new MClass(MKind::Class, "Account"));
    // The casts give both entries the type MElement*, which the braced list needs to deduce its
    // element type. A null element gets the same six pages as a class.
    for (MElement* element : {static_cast<MElement*>(cls), static_cast<MElement*>(nullptr)}) {
        // With six pages the valid indices are 0 to 5, so 6 lies just past the end: the dialog
        // opens on page 0 and sets the remembered page to 0. It is set again in each pass because
        // the first pass has already reset it.
        AX_ModelDialog::SetRememberedPage(6);
        ModelRec record;
        AX_ModelDialog dialog(nullptr, "Korvanta Model", &record, element);
        EXPECT_EQ(PageTitles(*dialog.GetNotebook()), six);
        EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 0);
        EXPECT_EQ(AX_ModelDialog::RememberedPage(), 0);
    }
}

struct LanguageCase
{
    // Number put into the record before the dialog opens.
    int stored;
    const char* shown;
    // Number expected in the record after OK with the choice left alone. A stored 9 is shown as
    // "C++" and comes back as 1, while 4 and 5 come back unchanged.
    int saved;
};

// Opened on its Macros page, the dialog has the focus in the macros field:
// typing goes there and Enter breaks the line instead of confirming.
TEST_F(ModelDialog, MacrosPageTakesTypedLines)
{
    // Index 6 is "Macros" in the eight-page layout that the root package gets.
    AX_ModelDialog::SetRememberedPage(6);
    // Both pointers are filled while the dialog is open and merely compared afterwards, never
    // dereferenced, since the windows belong to a dialog that has been closed by then.
    wxWindow* focused = nullptr;
    wxWindow* field = nullptr;
    bool openAfterEnter = false;
    EXPECT_TRUE(Run([&](AX_ModelDialog& d) {
        ASSERT_EQ(d.GetNotebook()->GetCurrentPage(), d.GetMacrosPage());
        field = d.GetMacrosPage()->macros;
        d.GetMacrosPage()->macros->ChangeValue("");
        // Focus changes can arrive through the event loop, so pending events are processed several
        // times before the focus is read.
        for (int i = 0; i < 10; ++i)
            wxYield();
        focused = wxWindow::FindFocus();
        kvtest::TypeAsUser(d, "A=1\nB=2");
        // Noted before OK is pressed: if Enter had confirmed the dialog, it would already be
        // hidden, and the press below is then skipped.
        openAfterEnter = d.IsShown();
        if (d.IsShown())
            PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(focused, field);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(m_record.preprocessorMacros, "A=1\nB=2");
}

TEST_F(ModelDialog, LanguageOutsideTheListShowsCppAndStoresOne)
{
    for (const LanguageCase c : {LanguageCase{0, "C++", 1}, LanguageCase{9, "C++", 1},
                                 LanguageCase{4, "C", 4}, LanguageCase{5, "VB.Net", 5}}) {
        // The rest of the record carries over between cases; the language is the one field each
        // pass sets anew.
        m_record.codeLanguage = c.stored;
        EXPECT_TRUE(Run([&](AX_ModelDialog& d) {
            EXPECT_EQ(d.GetCodePage()->language->GetStringSelection(), c.shown) << c.stored;
            PressButton(d, kDialogOK);
        }));
        EXPECT_EQ(m_record.codeLanguage, c.saved);
    }
}

// The extension fields show ".hpp" and ".cpp" whole, not their first three
// characters: each is as wide as the toolkit needs for the text; so are the
// usual collections and prefixes ("std::list<*>", "get_"). The language and
// code-marker choices show their longest entries ("VB.Net", "Medium") whole.
TEST_F(ModelDialog, ExtensionFieldsAndChoicesShowTheirWholeText)
{
    // A dot and three letters make four characters, one more than a field sized for three would
    // show.
    m_record.headerExtension = ".hpp";
    m_record.implementationExtension = ".cpp";
    // Cancelled: the run reports no change.
    EXPECT_FALSE(Run([](AX_ModelDialog& d) {
        // The page as the user opens it.
        wxNotebook* notebook = d.GetNotebook();
        // The page is looked up by its pointer, so the test does not depend on the position of the
        // Code tab.
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            if (notebook->GetPage(i) == d.GetCodePage())
                notebook->SetSelection(i);
        // Sizes are read further down, so the layout has to be done and pending events handled
        // first.
        d.GetCodePage()->Layout();
        wxYield();
        AX_ModelCodePanel& page = *d.GetCodePage();
        for (AX_TextCtrl* field : {page.headerExt, page.implExt, page.listCpp, page.listJava, page.listCs,
                                   page.listVb, page.attributePrefix, page.getterPrefix, page.setterPrefix}) {
            // GetTextExtent measures the value in the field's own font, and GetSizeFromTextSize
            // adds what the control needs around it. The result is the smallest width that shows
            // the text whole.
            const int needed = field->GetSizeFromTextSize(field->GetTextExtent(field->GetValue()).x).x;
            EXPECT_GE(field->GetSize().x, needed) << field->GetValue();
        }
        // The best size of a wxChoice allows for its widest entry, so being at least that wide
        // means no entry is cut off.
        for (wxChoice* choice : {page.language, page.markers})
            EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x) << choice->GetString(0);
        PressButton(d, kDialogCancel);
    }));
}

TEST_F(ModelDialog, PatternsAreShownAndStoredWithForwardSlashes)
{
    // The doubled backslashes are C++ escapes for single ones. This pattern is converted on
    // loading and stored that way without being edited.
    m_record.headerPattern = "(DIR)\\include\\(FILE).(EXT)";
    m_record.implementationPattern = "src/(FILE).(EXT)";
    EXPECT_TRUE(Run([](AX_ModelDialog& d) {
        EXPECT_EQ(d.GetCodePage()->headerPattern->GetValue(), "(DIR)/include/(FILE).(EXT)");
        // Typed after loading, so it is the storing on OK that has to turn this backslash into a
        // slash.
        d.GetCodePage()->implPattern->SetValue("gen\\(FILE).(EXT)");
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(m_record.headerPattern, "(DIR)/include/(FILE).(EXT)");
    EXPECT_EQ(m_record.implementationPattern, "gen/(FILE).(EXT)");
}

TEST_F(ModelDialog, PrefixBoxesFollowTheirFields)
{
    m_record.getterPrefix = "   ";
    m_record.setterPrefix = "";
    EXPECT_TRUE(Run([](AX_ModelDialog& d) {
        AX_ModelCodePanel* code = d.GetCodePage();
        // Blanks count as no prefix; loading enables nothing and disables nothing.
        EXPECT_FALSE(code->getterBox->GetValue());
        EXPECT_TRUE(code->getterPrefix->IsEnabled());
        EXPECT_FALSE(code->setterBox->GetValue());
        PressButton(d, kDialogOK);
    }));
    // No box was clicked, so OK stored the three blanks unchanged, even though the box showed "no
    // prefix".
    EXPECT_EQ(m_record.getterPrefix, "   ");

    EXPECT_TRUE(Run([](AX_ModelDialog& d) {
        AX_ModelCodePanel* code = d.GetCodePage();
        // The click has to send its event, because the handler is what fills in "set_" and updates
        // both rows; a bare SetValue would leave the fields as they were.
        Click(*code->setterBox);
        EXPECT_EQ(code->setterPrefix->GetValue(), "set_");
        EXPECT_TRUE(code->setterPrefix->IsEnabled());
        // Both rows are brought up to date: the getter's blanks go.
        EXPECT_EQ(code->getterPrefix->GetValue(), "");
        EXPECT_FALSE(code->getterPrefix->IsEnabled());
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(m_record.setterPrefix, "set_");
    EXPECT_EQ(m_record.getterPrefix, "");
}

TEST_F(ModelDialog, IntegralCodeBoxTellsItsNewStateOnEveryClick)
{
    // The box starts off, so three clicks turn it on, off and on. The first and third expectations
    // both belong to the "on" state and are matched by different words.
    ThePrompt().ExpectMessageContaining("*** Method code will be stored in the model ***",
                                        "IMPORTANT");
    ThePrompt().ExpectMessageContaining("*** Method code is kept only in the source code ***",
                                        "IMPORTANT");
    ThePrompt().ExpectMessageContaining("YOU WILL LOSE ALL METHOD CODE IN THE SOURCE CODE!",
                                        "IMPORTANT");
    EXPECT_TRUE(Run([](AX_ModelDialog& d) {
        Click(*d.GetCodePage()->integralCode);
        Click(*d.GetCodePage()->integralCode);
        Click(*d.GetCodePage()->integralCode);
        PressButton(d, kDialogOK);
    }));
    EXPECT_TRUE(m_record.integralMethodCode);
}

TEST_F(ModelDialog, OkStoresEveryPageAndTheRootTakesTheCopy)
{
    // The blanks around the name are deliberate: the record must hold " Shop " untrimmed.
    EXPECT_TRUE(Run([](AX_ModelDialog& d) {
        d.GetModelPage()->name->SetValue(" Shop ");
        d.GetModelPage()->documentation->SetValue("Sells.");
        d.GetFilesPage()->fields[0]->SetValue("/m/shop.xkvd");
        // Field 5 is the export directory; an emptied field must be stored as empty and not
        // skipped.
        d.GetFilesPage()->fields[5]->SetValue("");
        d.GetCodePage()->markers->SetSelection(2);
        d.GetCodePage()->visualC->SetValue(true);
        d.GetMacrosPage()->usePreprocessor->SetValue(false);
        d.GetMacrosPage()->macros->SetValue("DEBUG=1");
        // Index 7 is the "Code" page, the last of the eight, and OK remembers it.
        d.GetNotebook()->SetSelection(7);
        PressButton(d, kDialogOK);
    }));
    EXPECT_EQ(m_record.modelName, " Shop ");
    EXPECT_EQ(m_record.documentation, "Sells.");
    EXPECT_EQ(m_record.modelFile, "/m/shop.xkvd");
    EXPECT_EQ(m_record.exportDir, "");
    EXPECT_EQ(m_record.codeMarkers, 2);
    EXPECT_TRUE(m_record.visualCNames);
    EXPECT_FALSE(m_record.usePreprocessor);
    EXPECT_EQ(m_record.preprocessorMacros, "DEBUG=1");
    EXPECT_EQ(AX_ModelDialog::RememberedPage(), 7);
    // SetUp cleared this flag, so it is the accepted dialog that set it.
    EXPECT_TRUE(m_model.Model().IsModified());
}

TEST_F(ModelDialog, CancelLeavesRecordRootAndPageAsTheyWere)
{
    AX_ModelDialog::SetRememberedPage(1);
    // One tag exists before the run. The size check at the end shows that it is neither lost nor
    // doubled when the dialog is cancelled.
    m_model.Root()->AddTaggedValue(new MTaggedValue("owner", "ann"));
    const ModelRec before = m_record;
    EXPECT_FALSE(Run([](AX_ModelDialog& d) {
        EXPECT_EQ(d.GetNotebook()->GetSelection(), 1);
        d.GetModelPage()->name->SetValue("Other");
        d.GetFilesPage()->fields[1]->SetValue("/p");
        d.GetCodePage()->headerExt->SetValue(".hh");
        d.GetMacrosPage()->macros->SetValue("X");
        // Leaves the dialog on a page other than the remembered one, so a Cancel that stored the
        // page would give 4 instead of 1.
        d.GetNotebook()->SetSelection(4);
        PressButton(d, kDialogCancel);
    }));
    EXPECT_EQ(m_record.modelName, before.modelName);
    EXPECT_EQ(m_record.mpacksDir, before.mpacksDir);
    EXPECT_EQ(m_record.headerExtension, before.headerExtension);
    EXPECT_EQ(m_record.preprocessorMacros, before.preprocessorMacros);
    EXPECT_EQ(AX_ModelDialog::RememberedPage(), 1);
    EXPECT_EQ(m_model.Root()->m_taggedValues.size(), 1u);
    EXPECT_FALSE(m_model.Model().IsModified());
}

TEST_F(ModelDialog, EscapeConfirmsLikeOk)
{
    EXPECT_TRUE(Run([](AX_ModelDialog& d) {
        d.GetMacrosPage()->macros->SetValue("Y");
        // The key goes to a field on another page than the edited one. Escape usually cancels a
        // wxDialog; here "Y" must reach the record.
        kvtest::SendCharHook(*d.GetFilesPage()->fields[0], WXK_ESCAPE);
    }));
    EXPECT_EQ(m_record.preprocessorMacros, "Y");
}

// With the diagnostic user name the documentation field shows the model's
// listings, read-only, and OK keeps the documentation the model had.
TEST_F(ModelDialog, DiagnosticListingsKeepTheDocumentation)
{
    struct Case
    {
        // The two names differ only in case, and the lower-case one gives the ordinary
        // documentation, so the comparison is case-sensitive.
        const char* user;
        bool listings;
    };
    for (const Case c : {Case{"_QUBEXA_", true}, Case{"_qubexa_", false}}) {
        AX_ConfigRec settings;
        settings.userName = c.user;
        // Declared after the settings it points to, so it is destroyed before them at the end of
        // each pass.
        CurrentConfigScope scope(&settings);
        // Set again for each case, so the second one does not depend on what the first stored.
        m_record.documentation = "The bank.";
        EXPECT_TRUE(Run([&](AX_ModelDialog& d) {
            const wxString shown = d.GetModelPage()->documentation->GetValue();
            if (c.listings) {
                EXPECT_NE(shown.find(wxString('-', 33) + "\n"), wxString::npos) << shown;
                EXPECT_NE(shown.find(wxString('-', 34) + "\n"), wxString::npos) << shown;
                EXPECT_FALSE(d.GetModelPage()->documentation->IsEditable());
            } else {
                EXPECT_EQ(shown, "The bank.");
            }
            PressButton(d, kDialogOK);
        }));
        // In the first case the field held the listings when OK was pressed, so this fails if the
        // field's text were stored as it stood.
        EXPECT_EQ(m_record.documentation, "The bank.") << c.user;
    }
}

} // namespace
