// The generate-document dialog driven through the modal-run seam: the file
// name and the check box as the type changes, what OK stores in the caller's
// record, Cancel and Escape, the directory chooser and the layout.

#include "dialogs/AX_GenerateDocumentDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "dialogs/ModalRun.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/Prompt.h"
#include "platform/ScopedService.h"
#include "support/FakePrompt.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <memory>
#include <ostream>

namespace {

using kvtest::ChooseEntry;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;

// Tests one dialog from outside: each test fills a record, hands it with a driver lambda to the
// fixture's Run, and checks the record once the modal run has returned. The driver gets the shown
// window as a plain wxDialog, casts it here, works its controls and must end the dialog itself, by
// a button or a key. The reference cast throws on a dialog of another type, so a wrong window
// cannot pass silently. Parameter tables cover the name rules, and the last test checks the
// modal-run function with a runner that shows nothing.
AX_GenerateDocumentDialog& AsGenerate(wxDialog& dialog)
{
    return dynamic_cast<AX_GenerateDocumentDialog&>(dialog);
}

// A current model whose root holds package Shop with package Orders.
class GenerateDocument : public ::testing::Test
{
protected:
    // The order counts: the uuid source is set and the model made current before any element is
    // named, registered or added. A failed ASSERT here is fatal, so the test body does not run on
    // a half-built tree.
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        m_model = std::make_unique<MModel>();
        // SetCurrent returns the model that was current before, which TearDown puts back.
        m_old = MModel::SetCurrent(m_model.get());
        MPackage* root = m_model->GetRoot();
        root->NewUuid();
        root->SetName("Bank", true);
        m_model->RegisterElement(root);
        m_shop = new MPackage("Shop");
        ASSERT_TRUE(root->AddOwned(m_shop, true));
        m_orders = new MPackage("Orders");
        ASSERT_TRUE(m_shop->AddOwned(m_orders, true));
    }
    // The model is destroyed while it is still the current one, and the earlier model is restored
    // after that. The package pointers must not be used past this point.
    void TearDown() override
    {
        m_model.reset();
        MModel::SetCurrent(m_old);
    }
    MPackage* Root() { return m_model->GetRoot(); }

    // Runs the dialog for the element over the record with the driver.
    bool Run(AX_GenerateDocumentRec& record, const ScriptedDialogs::Driver& driver,
             const MElement* element = nullptr)
    {
        // The script lives for one call, so each Run expects exactly its own dialog and a test may
        // call Run several times.
        ScriptedDialogs dialogs;
        dialogs.Expect("Generate Document", driver);
        // The result is true when the driver ended the dialog with OK and false for Cancel or
        // Escape. A null element stands for the model root.
        return RunGenerateDocumentDialog(nullptr, element ? element : Root(), record);
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    // Plain pointers into the tree under the root; the fixture does not delete them.
    MPackage* m_shop = nullptr;
    MPackage* m_orders = nullptr;
};

// --- the file name and the check box as the type changes ---

struct TypeStep
{
    const char* typed;  // typed into the file name field first; null: nothing typed
    const char* type;   // then chosen
    const char* shown;  // the field's text afterwards
    // State of the bitmaps box after the type was chosen. TEXT disables and clears it; a later RTF
    // or HTML enables it again but does not restore the tick.
    bool boxEnabled;
    bool boxChecked;
};

// One dialog run. The steps act on the same open dialog, so each starts from the text and the tick
// the step before left behind.
struct TypeCase
{
    const char* name;
    const char* startType;
    const char* startFile;
    bool startBitmaps;
    const char* opened;  // the field's text when the dialog opens
    std::vector<TypeStep> steps;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const TypeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the fixture with the parameter source, so every case gets a fresh model from SetUp.
class TypeChange : public GenerateDocument, public ::testing::WithParamInterface<TypeCase>
{
};

TEST_P(TypeChange, AdaptsFileNameAndBitmapsBox)
{
    const TypeCase& c = GetParam();
    AX_GenerateDocumentRec record{c.startType, "/docs", c.startFile, c.startBitmaps};
    EXPECT_FALSE(Run(record, [&](wxDialog& shown) {
        AX_GenerateDocumentDialog& dialog = AsGenerate(shown);
        EXPECT_EQ(dialog.GetFileNameField()->GetValue(), c.opened);
        for (const TypeStep& step : c.steps) {
            // Typing comes before the choice, because it is the choice that rewrites the field. A
            // null leaves the field as it stands, unlike an empty string, which would clear it.
            if (step.typed)
                dialog.GetFileNameField()->SetValue(step.typed);
            // Choosing the type already shown still applies the rule: with TEXT selected, choosing
            // TEXT again turns kvindex.txt into document.txt.
            ChooseEntry(*dialog.GetTypeChoice(), step.type);
            EXPECT_EQ(dialog.GetFileNameField()->GetValue(), step.shown) << step.type;
            EXPECT_EQ(dialog.GetBitmapsBox()->IsEnabled(), step.boxEnabled) << step.type;
            EXPECT_EQ(dialog.GetBitmapsBox()->GetValue(), step.boxChecked) << step.type;
        }
        PressButton(dialog, kDialogCancel);
    }));
}

// The rule traced: any directory part goes, then the text after the last point is replaced, so
// v1.2.final becomes v1.2.txt for TEXT. An index name maps to the type's own default, so
// ppindex.txt becomes kvindex.html for HTML and kvindex.html becomes document.rtf for RTF. With
// nothing usable left, as in "out/", the base is "document" even for HTML, while a dialog opened
// for HTML with an empty name shows kvindex.html. The last argument makes the test names, which
// must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeChange,
    ::testing::Values(
        TypeCase{"EmptyNameFollowsEveryType", "HTML", "", true, "kvindex.html",
                 {{nullptr, "RTF", "document.rtf", true, true},
                  {nullptr, "TEXT", "document.txt", false, false},
                  // The base name stays; the box comes back enabled, still cleared.
                  {nullptr, "HTML", "document.html", true, false}}},
        TypeCase{"HtmKeptForHtml", "RTF", "", true, "document.rtf",
                 {{"page.htm", "HTML", "page.htm", true, true},
                  {"page.php", "HTML", "page.html", true, true}}},
        TypeCase{"NameWithoutPointGetsTheExtension", "HTML", "", false, "kvindex.html",
                 {{"notes", "RTF", "notes.rtf", true, false},
                  {"notes", "TEXT", "notes.txt", false, false}}},
        TypeCase{"IndexNamesSwapWithTheType", "TEXT", "kvindex.txt", true, "kvindex.txt",
                 {{nullptr, "TEXT", "document.txt", false, false},
                  {"ppindex.txt", "HTML", "kvindex.html", true, false},
                  {nullptr, "RTF", "document.rtf", true, false}}},
        TypeCase{"DirectoryPartIsDropped", "RTF", "", true, "document.rtf",
                 {{"../../etc/report.html", "RTF", "report.rtf", true, true},
                  {"out/", "HTML", "document.html", true, true},
                  {"a/..", "TEXT", "document.txt", false, false}}},
        TypeCase{"LastPointSplits", "RTF", "", true, "document.rtf",
                 {{"v1.2.final", "TEXT", "v1.2.txt", false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what OK stores ---

struct OkCase
{
    const char* name;
    const char* type;
    const char* directory;
    const char* typed;
    // The tick the case asks for; it reaches the box only if the chosen type leaves the box
    // enabled.
    bool bitmaps;
    const char* storedDirectory;
    const char* storedFile;
};

void PrintTo(const OkCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConfirmedRecord : public GenerateDocument, public ::testing::WithParamInterface<OkCase>
{
};

TEST_P(ConfirmedRecord, HoldsWhatTheControlsShow)
{
    const OkCase& c = GetParam();
    AX_GenerateDocumentRec record{"RTF", "/start", "", true};
    EXPECT_TRUE(Run(record, [&](wxDialog& shown) {
        AX_GenerateDocumentDialog& dialog = AsGenerate(shown);
        // The type must be chosen first, since choosing rewrites the name field. Typed before it,
        // "../../etc/passwd" would become passwd.rtf and the case would no longer test what OK
        // does to a raw name.
        ChooseEntry(*dialog.GetTypeChoice(), c.type);
        dialog.GetDirectoryField()->SetValue(c.directory);
        dialog.GetFileNameField()->SetValue(c.typed);
        if (dialog.GetBitmapsBox()->IsEnabled())
            dialog.GetBitmapsBox()->SetValue(c.bitmaps);
        PressButton(dialog, kDialogOK);
    }));
    EXPECT_EQ(record.documentType, c.type);
    EXPECT_EQ(record.targetDirectory, c.storedDirectory);
    EXPECT_EQ(record.fileName, c.storedFile);
    // For TEXT the expected value is false even when the case asks for bitmaps. The wxString
    // wrapper makes this a comparison of text, not of two pointers.
    EXPECT_EQ(record.generateBitmaps, c.bitmaps && wxString(c.type) != "TEXT");
}

// OK does not force an extension: passwd is stored as it is for RTF. It takes at most one trailing
// separator off the directory, so "/tmp/out//" gives "/tmp/out/", and "/" is kept because nothing
// would be left of it. An empty name gives kvindex.html for HTML here, not the document.html a
// type change would give.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmedRecord,
    ::testing::Values(
        OkCase{"PlainName", "RTF", "/tmp/out", "model.rtf", true, "/tmp/out", "model.rtf"},
        OkCase{"BitmapsOff", "HTML", "/tmp/out", "index.html", false, "/tmp/out", "index.html"},
        OkCase{"TextHasNoBitmaps", "TEXT", "/tmp/out", "all.txt", true, "/tmp/out", "all.txt"},
        OkCase{"OneTrailingSeparatorGoes", "RTF", "/tmp/out//", "a.rtf", true, "/tmp/out/", "a.rtf"},
        OkCase{"RootDirectoryStays", "RTF", "/", "a.rtf", true, "/", "a.rtf"},
        OkCase{"PpindexBecomesKvindex", "HTML", "/d", "ppindex.html", true, "/d", "kvindex.html"},
        OkCase{"PpindexStaysForRtf", "RTF", "/d", "ppindex.html", true, "/d", "ppindex.html"},
        // A name that would leave the directory keeps only its last part.
        OkCase{"DirectoryPartDroppedOnOK", "RTF", "/d", "../../etc/passwd", true, "/d", "passwd"},
        OkCase{"AbsoluteNameDroppedOnOK", "HTML", "/d", "/tmp/evil.html", true, "/d", "evil.html"},
        // No usable name gives the type's default, never a stray "nofile.txt".
        OkCase{"EmptyNameGivesRtfDefault", "RTF", "/d", "", true, "/d", "document.rtf"},
        OkCase{"EmptyNameGivesHtmlDefault", "HTML", "/d", "", true, "/d", "kvindex.html"},
        OkCase{"EmptyNameGivesTextDefault", "TEXT", "/d", "", true, "/d", "document.txt"},
        OkCase{"DotGivesDefault", "RTF", "/d", ".", true, "/d", "document.rtf"},
        OkCase{"DotDotGivesDefault", "HTML", "/d", "..", true, "/d", "kvindex.html"},
        OkCase{"TrailingSlashGivesDefault", "TEXT", "/d", "sub/", true, "/d", "document.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- loading, Cancel and Escape ---

TEST_F(GenerateDocument, LoadingDefaultsTheRecordAndCancelKeepsOnlyThat)
{
    // "PDF" is none of the offered types, so loading falls back to RTF, and the empty file name
    // then takes the RTF default.
    AX_GenerateDocumentRec record{"PDF", "/docs/", "", false};
    EXPECT_FALSE(Run(record, [&](wxDialog& shown) {
        AX_GenerateDocumentDialog& dialog = AsGenerate(shown);
        EXPECT_EQ(dialog.GetTypeChoice()->GetStringSelection(), "RTF");
        EXPECT_EQ(dialog.GetDirectoryField()->GetValue(), "/docs/");
        EXPECT_FALSE(dialog.GetBitmapsBox()->GetValue());
        // Every control is changed before Cancel, so a value leaking into the record would show in
        // the checks below.
        ChooseEntry(*dialog.GetTypeChoice(), "HTML");
        dialog.GetDirectoryField()->SetValue("/elsewhere");
        dialog.GetFileNameField()->SetValue("x.html");
        dialog.GetBitmapsBox()->SetValue(true);
        PressButton(dialog, kDialogCancel);
    }));
    // Loading writes its defaults into the caller's record, and they outlast Cancel. The directory
    // keeps its trailing separator, because that is stripped on OK.
    EXPECT_EQ(record.documentType, "RTF");
    EXPECT_EQ(record.targetDirectory, "/docs/");
    EXPECT_EQ(record.fileName, "document.rtf");
    EXPECT_FALSE(record.generateBitmaps);
}

TEST_F(GenerateDocument, EscapeCancels)
{
    AX_GenerateDocumentRec record{"HTML", "/docs", "site.html", true};
    EXPECT_FALSE(Run(record, [&](wxDialog& shown) {
        AX_GenerateDocumentDialog& dialog = AsGenerate(shown);
        EXPECT_FALSE(dialog.GetEscapeAccepts());
        dialog.GetFileNameField()->SetValue("other.html");
        // The key goes to the file name field, where the focus starts, and has to end the run by
        // itself; no button is pressed.
        kvtest::SendCharHook(*dialog.GetFileNameField(), WXK_ESCAPE);
    }));
    EXPECT_EQ(record.fileName, "site.html");
}

TEST_F(GenerateDocument, DialogNamesTheDocumentRoot)
{
    struct RootCase
    {
        const MElement* element;
        const char* text;
    };
    // The root is recognised as the root and its name "Bank" is not shown. The two blanks before a
    // quoted package name are part of the expected label.
    for (const RootCase& c : {RootCase{Root(), "Document root is the MODEL ROOT"},
                              RootCase{m_shop, "Document root is  'Shop'"},
                              RootCase{m_orders, "Document root is  'Orders'"}}) {
        AX_GenerateDocumentRec record{"RTF", "/d", "", true};
        EXPECT_FALSE(Run(
            record,
            [&](wxDialog& shown) {
                EXPECT_EQ(AsGenerate(shown).GetRootText()->GetLabel(), c.text);
                PressButton(shown, kDialogCancel);
            },
            c.element));
    }
}

// --- the directory chooser ---

// The scripted prompt, noting where each directory selector starts.
class StartNotingPrompt : public kvtest::FakePrompt
{
public:
    // Notes the start directory, then lets the base class check the message and give the scripted
    // answer.
    wxString DirSelector(const wxString& message, const wxString& start) override
    {
        starts.push_back(start);
        return FakePrompt::DirSelector(message, start);
    }
    std::vector<wxString> starts;
};

TEST_F(GenerateDocument, BrowseStartsAtTheFieldAndTakesTheChosenDirectory)
{
    // Declared before the guard that installs it, so it is destroyed after the guard.
    StartNotingPrompt prompt;
    ScopedService<&SetPrompt> installed(&prompt);
    prompt.ExpectDir("Select target directory", "/chosen/place");
    prompt.ExpectDir("Select target directory", "");
    AX_GenerateDocumentRec record{"RTF", "/docs", "", true};
    EXPECT_TRUE(Run(record, [&](wxDialog& shown) {
        AX_GenerateDocumentDialog& dialog = AsGenerate(shown);
        PressButton(dialog, AX_GenerateDocumentDialog::kBrowseId);
        EXPECT_EQ(dialog.GetDirectoryField()->GetValue(), "/chosen/place");
        // Cancelling the selector leaves the field.
        PressButton(dialog, AX_GenerateDocumentDialog::kBrowseId);
        EXPECT_EQ(dialog.GetDirectoryField()->GetValue(), "/chosen/place");
        PressButton(dialog, kDialogOK);
    }));
    prompt.VerifyAndClear();
    // The second selector starts at the first choice, which shows that the start is read from the
    // field at each press and not from the record, still holding "/docs" at that time.
    EXPECT_EQ(prompt.starts, (std::vector<wxString>{"/docs", "/chosen/place"}));
    EXPECT_EQ(record.targetDirectory, "/chosen/place");
}

TEST(ChooseDirectoryForText, WithoutFieldAsksNothing)
{
    // No answer is scripted here: without a field the call must return false before it gets to a
    // selector.
    EXPECT_FALSE(ChooseDirectoryForText(nullptr, nullptr, "Select Directory"));
}

// --- controls and layout ---

TEST_F(GenerateDocument, ControlsCarryTheirNamesAndFocusStartsInTheFileName)
{
    AX_GenerateDocumentRec record{"RTF", "/d", "", true};
    Run(record, [&](wxDialog& shown) {
        AX_GenerateDocumentDialog& dialog = AsGenerate(shown);
        EXPECT_EQ(dialog.GetName(), "dialogBox");
        EXPECT_EQ(dialog.GetTypeChoice()->GetName(), "WFIRST");
        EXPECT_EQ(dialog.GetBitmapsBox()->GetName(), "WLAST");
        EXPECT_EQ(dialog.GetDirectoryField()->GetName(), "text");
        EXPECT_EQ(dialog.GetFileNameField()->GetName(), "text");
        const std::vector<wxString> entries = {"RTF", "HTML", "TEXT"};
        // The count passed to wxArrayString must match the entries. The comparison also fixes
        // their order.
        EXPECT_EQ(dialog.GetTypeChoice()->GetStrings(), wxArrayString(3, entries.data()));
        // IsThisEnabled asks for the button's own state and ignores whether a parent is disabled.
        EXPECT_TRUE(dialog.GetOKButton()->IsThisEnabled());
        EXPECT_EQ(dialog.GetDefaultItem(), dialog.GetOKButton());
        EXPECT_EQ(wxWindow::FindFocus(), dialog.GetFileNameField());
        PressButton(dialog, kDialogCancel);
    });
}

TEST_F(GenerateDocument, EveryControlShowsWholeInsideTheDialogWithoutOverlap)
{
    AX_GenerateDocumentRec record{"RTF", "/d", "", true};
    Run(record, [&](wxDialog& shown) {
        AX_GenerateDocumentDialog& dialog = AsGenerate(shown);
        // Child rectangles are relative to the client area, hence the origin at 0,0.
        const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
        std::vector<wxRect> rows;
        for (wxWindow* child : dialog.GetChildren()) {
            const wxRect rect = child->GetRect();
            EXPECT_TRUE(client.Contains(rect)) << child->GetClassInfo()->GetClassName();
            const wxSize best = child->GetBestSize();
            // These controls need their best size to show a label or entry uncut. Text fields are
            // left out; the next test measures them against a path.
            if (child->IsKindOf(wxCLASSINFO(wxButton)) || child->IsKindOf(wxCLASSINFO(wxChoice)) ||
                child->IsKindOf(wxCLASSINFO(wxCheckBox)) ||
                child->IsKindOf(wxCLASSINFO(wxStaticText))) {
                EXPECT_GE(rect.width, best.x) << child->GetLabel();
                EXPECT_GE(rect.height, best.y) << child->GetLabel();
            }
        }
        // The rows stand one below the other; the buttons share the last.
        const wxWindow* order[] = {dialog.GetRootText(),     dialog.GetTypeChoice(),
                                   dialog.GetDirectoryField(), dialog.GetFileNameField(),
                                   dialog.GetBitmapsBox(),    dialog.GetOKButton()};
        // GetBottom is the last pixel inside a rectangle, so rows may touch: a row at y 10 with
        // height 20 has bottom 29, and the next may start at 30.
        for (size_t i = 1; i < std::size(order); ++i)
            EXPECT_GT(order[i]->GetRect().GetTop(), order[i - 1]->GetRect().GetBottom()) << i;
        EXPECT_EQ(dialog.GetOKButton()->GetRect().y, dialog.GetCancelButton()->GetRect().y);
        EXPECT_LT(dialog.GetOKButton()->GetRect().GetRight(), dialog.GetCancelButton()->GetRect().x);
        EXPECT_LT(dialog.GetDirectoryField()->GetRect().GetRight(),
                  dialog.GetBrowseButton()->GetRect().x);
        EXPECT_EQ(dialog.GetDirectoryField()->GetRect().x, dialog.GetFileNameField()->GetRect().x);
        EXPECT_EQ(dialog.GetTypeChoice()->GetRect().x, dialog.GetFileNameField()->GetRect().x);
        // This and the two dialog sizes are lower bounds, so larger fonts may make the layout
        // grow.
        EXPECT_GE(dialog.GetTypeChoice()->GetRect().width, 76);
        EXPECT_GE(dialog.GetSize().x, 482);
        EXPECT_GE(dialog.GetSize().y, 254);
        PressButton(dialog, kDialogCancel);
    });
}

// The two text fields stretch between the labels and the browse button, so a
// usual path shows whole, and they grow with the dialog.
TEST_F(GenerateDocument, PathFieldsShowAUsualPathAndGrowWithTheDialog)
{
    const wxString path = "/home/ann/models/bank/reports";
    AX_GenerateDocumentRec record{"HTML", path, "", true};
    Run(record, [&](wxDialog& shown) {
        AX_GenerateDocumentDialog& dialog = AsGenerate(shown);
        wxWindow* directory = dialog.GetDirectoryField();
        wxWindow* fileName = dialog.GetFileNameField();
        const int browseLeft = dialog.GetBrowseButton()->GetRect().x;
        // GetRight is the field's last pixel, so adding 1 gives the first pixel after it and 4 is
        // the gap. A field at x 100 with width 200 ends at 299, and the button starts at 304.
        EXPECT_EQ(directory->GetRect().GetRight() + 1 + 4, browseLeft);
        EXPECT_EQ(fileName->GetRect().GetRight(), directory->GetRect().GetRight());
        // The client width leaves out the border, so it is the room the text really has.
        for (wxWindow* field : {directory, fileName})
            EXPECT_GE(field->GetClientSize().x, field->GetTextExtent(path).x) << field->GetName();

        const int before = directory->GetSize().x;
        dialog.SetSize(dialog.GetSize().x + 150, dialog.GetSize().y);
        // Lays out at once, so the sizes read next do not depend on a pending size event.
        dialog.Layout();
        // The field takes all of the 150 added pixels; labels and browse button keep their widths.
        EXPECT_EQ(directory->GetSize().x, before + 150);
        EXPECT_EQ(fileName->GetRect().GetRight(), directory->GetRect().GetRight());
        PressButton(dialog, kDialogCancel);
    });
}

// --- the modal-run seam ---

class CountingRunner : public IModalRunner
{
public:
    // Returns without showing the dialog or running a loop, and reads the loop depth while
    // RunModal is still on the stack.
    int Run(wxDialog& dialog) override
    {
        titles.push_back(dialog.GetTitle());
        depth = PromptLoopDepth();
        return 42;
    }
    std::vector<wxString> titles;
    // Stays at -1 until Run has been called.
    int depth = -1;
};

TEST(ModalRun, GoesThroughTheInstalledRunnerAsOneLoopRun)
{
    CountingRunner runner;
    ScopedService<&SetModalRunner> installed(&runner);
    wxDialog dialog(nullptr, wxID_ANY, "Probe");
    // Compared with the starting depth instead of zero, so the test does not depend on what ran
    // before it.
    const int before = PromptLoopDepth();
    // The runner's result must come back unchanged.
    EXPECT_EQ(RunModal(dialog), 42);
    EXPECT_EQ(runner.titles, std::vector<wxString>{"Probe"});
    // RunModal counts one more loop while the runner works and must take it back afterwards. A
    // count left raised would make later code believe a dialog is still open.
    EXPECT_EQ(runner.depth, before + 1);
    EXPECT_EQ(PromptLoopDepth(), before);
    EXPECT_FALSE(dialog.IsShown());
}

} // namespace
