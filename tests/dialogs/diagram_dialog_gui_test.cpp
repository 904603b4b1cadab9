// The diagram properties dialog over a diagram's settings record, as the
// diagram view opens it (the Diagram Properties command and a double click on
// empty canvas): what each page shows and stores (size and layout fallbacks,
// print zoom, the custom export file), the remembered page, and what reaches
// the diagram and its model record on OK, on OK without a change, for a
// read-only diagram and on Cancel.

#include "OpenerFixture.h"

#include "diagrams/DiagramWindows.h"
#include "dialogs/AX_DiagramDialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MActor.h"
#include "persistence/AX_XmiFileStore.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_ActorShape.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/app.h>
#include <wx/notebook.h>

#include <functional>

namespace {

using kvtest::ChooseEntry;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

// The cast to a reference throws std::bad_cast when another class of dialog has come up, so the
// test fails at this point instead of driving controls that are not there.
AX_DiagramDialog& AsDiagramDialog(wxDialog& dialog)
{
    return dynamic_cast<AX_DiagramDialog&>(dialog);
}

// A click on a check box: its new state and its event.
void Click(wxCheckBox& box)
{
    // SetValue changes a check box without sending an event, which is why the event is built by
    // hand. The new state has to be set first, since both the handler and the SetInt below read
    // it.
    box.SetValue(!box.GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    event.SetInt(box.GetValue() ? 1 : 0);
    // The handlers run inside this call, so fields that a box enables, disables or refills have
    // already changed when Click returns, and tests read them on the next line.
    box.ProcessWindowEvent(event);
}

// The diagram windows as the application installs them: the dialogs
// library's diagram properties.
class DialogWindows : public IDiagramWindows
{
public:
    bool EditDiagramProperties(AX_Diagram& diagram, AX_DiagramRec& settings) override
    {
        return AX_DialogHelper().EditDiagramProperties(&diagram, settings);
    }
};

using Driver = std::function<void(AX_DiagramDialog&)>;

// Offers two ways in. Run hands the helper a record that the test owns, which shows the dialog's
// own work; EditThroughView starts at the view, so its result has to be looked up in Document()
// and in the model's record, for which StoredSettings is the reader.
class DiagramDialog : public OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        // The document shows the model's diagram "Main" as an opened one does.
        ASSERT_TRUE(Document().LoadFromModel());
        // The remembered page is static and outlives the dialog: a test that pressed OK on the
        // Details page would make the next one open there.
        AX_DiagramDialog::SetRememberedPage(0);
        // These are the limits shown for a diagram that has none of its own. They differ from the
        // numbers the tests put into records or type, so a field with 1800 or 45 must have been
        // filled from here.
        m_settings.layMaxWid = 1800;
        m_settings.laySpacing = 45;
    }
    void TearDown() override
    {
        AX_DiagramDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }

    // Runs the dialog over the record with the driver; true unless cancelled.
    bool Run(AX_DiagramRec& settings, const Driver& driver)
    {
        // The script must be in place before the call below, because that call returns only once
        // the dialog has ended, and it is the driver that ends it. A driver therefore has to press
        // a button as its last step.
        ScriptedDialogs dialogs;
        dialogs.Expect(DiagramKindName(1),
                       [&](wxDialog& shown) { driver(AsDiagramDialog(shown)); });
        return AX_DialogHelper().EditDiagramProperties(&Document(), settings);
    }

    // The record as the model's diagram record holds it, read back the way
    // a diagram being opened reads it.
    AX_DiagramRec StoredSettings()
    {
        // A throwaway diagram does the reading, so the result comes from the model's record alone
        // and not from values the open document still holds in memory.
        AX_Diagram reader(nullptr, 1);
        reader.ReadSettings(*record);
        AX_DiagramRec settings;
        reader.GetSettings(settings);
        return settings;
    }

    // Runs the view's diagram properties with the driver in the dialog.
    void EditThroughView(const Driver& driver)
    {
        // Works like Run, but the view decides what happens to the edited settings, so there is no
        // answer to return. The title expected is that of a writable diagram; a read-only one
        // needs its own script.
        ScriptedDialogs dialogs;
        dialogs.Expect(DiagramKindName(1),
                       [&](wxDialog& shown) { driver(AsDiagramDialog(shown)); });
        view->EditDiagramSettings();
    }

private:
    // The order of these two members matters: the second is given the address of the first, and as
    // members are destroyed in reverse order, it goes while m_windows still exists.
    DialogWindows m_windows;
    ScopedDiagramWindows m_installedWindows{&m_windows};
};

// Types the texts into the width and height fields and presses OK.
Driver TypeSize(const wxString& width, const wxString& height)
{
    // The texts are captured by copy because the driver runs after TypeSize has returned;
    // references to its parameters could be dangling by then.
    return [width, height](AX_DiagramDialog& dialog) {
        dialog.GetGeneralPage()->width->SetValue(width);
        dialog.GetGeneralPage()->height->SetValue(height);
        PressButton(dialog, kDialogOK);
    };
}

// --- the General page ---

struct SizeCase
{
    const char* width;
    const char* height;
    int storedWidth;
    int storedHeight;
};

class SizeFields : public DiagramDialog, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(SizeFields, FallBackWhereNoPositiveNumberWasTyped)
{
    // The record starts with 950 by 1300, which is neither a fallback nor a typed number. A result
    // of 800 or 1100 thus shows that unusable text gives the fixed fallback and does not keep the
    // old size.
    const SizeCase& c = GetParam();
    AX_DiagramRec settings;
    settings.width = 950;
    settings.height = 1300;
    EXPECT_TRUE(Run(settings, TypeSize(c.width, c.height)));
    EXPECT_EQ(settings.width, c.storedWidth) << c.width;
    EXPECT_EQ(settings.height, c.storedHeight) << c.height;
}

// Each field is judged by itself: "-5" with "1400" stores 800 by 1400. A number at the start is
// enough, so "1200px" gives 1200 and " 900" gives 900, while "wide" and an empty text hold no
// number, and "0" and "-40" are not above zero.
INSTANTIATE_TEST_SUITE_P(Cases, SizeFields,
                         ::testing::Values(SizeCase{"wide", "", 800, 1100},
                                           SizeCase{"0", "-40", 800, 1100},
                                           SizeCase{"-5", "1400", 800, 1400},
                                           SizeCase{"1200px", " 900", 1200, 900},
                                           SizeCase{"1360", "2000", 1360, 2000}));

TEST_F(DiagramDialog, SizesNotAboveZeroShowTheFallbacks)
{
    AX_DiagramRec settings;
    settings.width = 0;
    settings.height = -3;
    wxString shownWidth;
    wxString shownHeight;
    Run(settings, [&](AX_DiagramDialog& dialog) {
        shownWidth = dialog.GetGeneralPage()->width->GetValue();
        shownHeight = dialog.GetGeneralPage()->height->GetValue();
        PressButton(dialog, kDialogCancel);
    });
    EXPECT_EQ(shownWidth, "800");
    EXPECT_EQ(shownHeight, "1100");
    // The fallback was put into the field, not into the record: after Cancel the width is still
    // the 0 it came with.
    EXPECT_EQ(settings.width, 0);
}

struct ZoomCase
{
    int printZoom;
    const char* shown;
};

class PrintZoomShown : public DiagramDialog, public ::testing::WithParamInterface<ZoomCase>
{
};

// The cases take both sides of two limits: 49 shows 25% and 50 shows 75%, then 89 shows 75% and 90
// shows 100%. The entry shown can be above the stored number, as 10 shows 25% and 60 shows 75%.
TEST_P(PrintZoomShown, RoundsDownToTheNextOffer)
{
    AX_DiagramRec settings;
    settings.printZoom = GetParam().printZoom;
    wxString shown;
    Run(settings, [&](AX_DiagramDialog& dialog) {
        shown = dialog.GetGeneralPage()->printZoom->GetStringSelection();
        PressButton(dialog, kDialogCancel);
    });
    EXPECT_EQ(shown, GetParam().shown) << GetParam().printZoom;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintZoomShown,
                         ::testing::Values(ZoomCase{49, "25%"}, ZoomCase{10, "25%"},
                                           ZoomCase{50, "75%"}, ZoomCase{60, "75%"},
                                           ZoomCase{89, "75%"}, ZoomCase{90, "100%"},
                                           ZoomCase{100, "100%"}));

TEST_F(DiagramDialog, PrintZoomStoresTheChosenPercent)
{
    // The record starts at 60, which is not among the entries, so the stored number has to come
    // from the entry. The 75% case counts too: that entry is already the one shown for 60, yet OK
    // must store 75.
    for (const auto& [entry, stored] :
         std::vector<std::pair<wxString, int>>{{"75%", 75}, {"25%", 25}, {"100%", 100}}) {
        AX_DiagramRec settings;
        settings.printZoom = 60;
        // A structured binding cannot be captured directly before C++20, hence the copy under the
        // same name.
        Run(settings, [entry = entry](AX_DiagramDialog& dialog) {
            ChooseEntry(*dialog.GetGeneralPage()->printZoom, entry);
            PressButton(dialog, kDialogOK);
        });
        EXPECT_EQ(settings.printZoom, stored) << entry;
    }
}

// Every field of the General page goes into the record, the zooms pass
// through untouched.
TEST_F(DiagramDialog, GeneralPageStoresEveryField)
{
    AX_DiagramRec settings;
    settings.name = "Main";
    settings.inZoom = 120;
    settings.outZoom = 30;
    settings.currentZoom = 30;
    EXPECT_TRUE(Run(settings, [](AX_DiagramDialog& dialog) {
        AX_DiagramGeneralPanel& page = *dialog.GetGeneralPage();
        EXPECT_EQ(page.name->GetValue(), "Main");
        // The blanks around the name are there on purpose: the name is stored as typed, without
        // trimming.
        page.name->SetValue("  Orders ");
        // Click flips a box, so the results below depend on the defaults of a new record:
        // dynamicSize and showRectangle start true and end false, the other three start false and
        // end true. The pageBorders box is the one that stores showRectangle.
        Click(*page.hideDetails);
        Click(*page.dynamicSize);
        Click(*page.fitToPage);
        Click(*page.pageBorders);
        Click(*page.lockInners);
        page.documentation->SetValue("How orders flow.");
        PressButton(dialog, kDialogOK);
    }));
    EXPECT_EQ(settings.name, "  Orders ");
    EXPECT_TRUE(settings.hideDetails);
    EXPECT_FALSE(settings.dynamicSize);
    EXPECT_TRUE(settings.fitToPage);
    EXPECT_FALSE(settings.showRectangle);
    EXPECT_TRUE(settings.lockInners);
    EXPECT_EQ(settings.documentation, "How orders flow.");
    EXPECT_EQ(settings.inZoom, 120);
    EXPECT_EQ(settings.outZoom, 30);
    EXPECT_EQ(settings.currentZoom, 30);
}

// --- the Details page ---

struct LayoutCase
{
    const char* maxWidth;
    const char* spacing;
    int storedWidth;
    int storedSpacing;
};

class LayoutLimits : public DiagramDialog, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(LayoutLimits, StoreOnlyAUsableWidthWithAUsableSpacing)
{
    const LayoutCase& c = GetParam();
    AX_DiagramRec settings;
    Run(settings, [&c](AX_DiagramDialog& dialog) {
        AX_DiagramDetailsPanel& page = *dialog.GetDetailsPage();
        // A new record has no limits of its own, so this click ticks the box. It comes before the
        // texts because the two fields are disabled while the box is clear.
        Click(*page.layoutLimits);
        page.layoutWidth->SetValue(c.maxWidth);
        page.layoutSpacing->SetValue(c.spacing);
        PressButton(dialog, kDialogOK);
    });
    EXPECT_EQ(settings.layoutMaxWidth, c.storedWidth) << c.maxWidth << " " << c.spacing;
    EXPECT_EQ(settings.layoutSpacing, c.storedSpacing) << c.maxWidth << " " << c.spacing;
}

// The two numbers are stored together or not at all: "150" with an empty or "0" spacing leaves 0
// and 0, and so does a good spacing with no width. The least width is 100, so 99 is dropped, while
// 100 with a spacing of 1 is the smallest pair that is kept.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutLimits,
                         ::testing::Values(LayoutCase{"99", "30", 0, 0},
                                           LayoutCase{"150", "", 0, 0},
                                           LayoutCase{"150", "0", 0, 0},
                                           LayoutCase{"", "30", 0, 0},
                                           LayoutCase{"150", "30", 150, 30},
                                           LayoutCase{"100", "1", 100, 1}));

TEST_F(DiagramDialog, OwnLayoutLimitsLoadTickedAndOthersShowTheSettings)
{
    struct Seen
    {
        bool ticked = false;
        wxString width;
        wxString spacing;
        bool enabled = false;
    };
    // Opens the dialog on the given limits and cancels it. The values are copied into Seen within
    // the driver, since the page's controls must not be used after the dialog has ended.
    auto look = [this](int maxWidth, int spacing) {
        AX_DiagramRec settings;
        settings.layoutMaxWidth = maxWidth;
        settings.layoutSpacing = spacing;
        Seen seen;
        Run(settings, [&seen](AX_DiagramDialog& dialog) {
            AX_DiagramDetailsPanel& page = *dialog.GetDetailsPage();
            seen = {page.layoutLimits->GetValue(), page.layoutWidth->GetValue(),
                    page.layoutSpacing->GetValue(),
                    page.layoutWidth->IsEnabled() && page.layoutSpacing->IsEnabled()};
            PressButton(dialog, kDialogCancel);
        });
        return seen;
    };
    // The smallest pair that can be stored must also load as the diagram's own limits.
    const Seen own = look(100, 1);
    EXPECT_TRUE(own.ticked);
    EXPECT_EQ(own.width, "100");
    EXPECT_EQ(own.spacing, "1");
    EXPECT_TRUE(own.enabled);
    // Zero in both fields of the record means no limits of its own, so the page shows the 1800 and
    // 45 from SetUp, greyed out.
    const Seen none = look(0, 0);
    EXPECT_FALSE(none.ticked);
    EXPECT_EQ(none.width, "1800");
    EXPECT_EQ(none.spacing, "45");
    EXPECT_FALSE(none.enabled);
}

TEST_F(DiagramDialog, ClearingTheLayoutBoxRefillsTheSettingsAndStoresNoLimits)
{
    AX_DiagramRec settings;
    settings.layoutMaxWidth = 1500;
    settings.layoutSpacing = 20;
    Run(settings, [](AX_DiagramDialog& dialog) {
        AX_DiagramDetailsPanel& page = *dialog.GetDetailsPage();
        // This text must be lost. The record's 1500 and 20 load with the box ticked, so the click
        // below clears it, and the fields then show neither 1600 nor 1500 but the settings'
        // values.
        page.layoutWidth->SetValue("1600");
        Click(*page.layoutLimits);
        EXPECT_EQ(page.layoutWidth->GetValue(), "1800");
        EXPECT_EQ(page.layoutSpacing->GetValue(), "45");
        EXPECT_FALSE(page.layoutWidth->IsEnabled());
        EXPECT_FALSE(page.layoutSpacing->IsEnabled());
        PressButton(dialog, kDialogOK);
    });
    // The box decides what is stored, not the texts: the fields showed 1800 and 45 at OK, yet the
    // record gets zeros, so the diagram does not carry a copy of the settings.
    EXPECT_EQ(settings.layoutMaxWidth, 0);
    EXPECT_EQ(settings.layoutSpacing, 0);
}

TEST_F(DiagramDialog, CustomExportFileIsStoredAndClearingItGoesBackToTheDefault)
{
    AX_DiagramRec settings;
    // The record has a path and the default flag together. The flag wins: the box loads clear and
    // the field disabled in spite of the path.
    settings.defaultExportFile = true;
    settings.exportFile = "/exports/Main.png";
    Run(settings, [](AX_DiagramDialog& dialog) {
        AX_DiagramDetailsPanel& page = *dialog.GetDetailsPage();
        EXPECT_FALSE(page.customExport->GetValue());
        EXPECT_FALSE(page.exportFile->IsEnabled());
        Click(*page.customExport);
        EXPECT_TRUE(page.exportFile->IsEnabled());
        page.exportFile->SetValue("/pictures/orders.png");
        PressButton(dialog, kDialogOK);
    });
    EXPECT_FALSE(settings.defaultExportFile);
    EXPECT_EQ(settings.exportFile, "/pictures/orders.png");

    // Runs on the record the first dialog has just changed, so this time the box loads ticked and
    // the click below clears it.
    Run(settings, [](AX_DiagramDialog& dialog) {
        AX_DiagramDetailsPanel& page = *dialog.GetDetailsPage();
        EXPECT_TRUE(page.customExport->GetValue());
        page.exportFile->SetValue("/elsewhere/x.png");
        Click(*page.customExport);
        // The record's file comes back, and the field cannot be typed in.
        EXPECT_EQ(page.exportFile->GetValue(), "/pictures/orders.png");
        EXPECT_FALSE(page.exportFile->IsEnabled());
        PressButton(dialog, kDialogOK);
    });
    EXPECT_TRUE(settings.defaultExportFile);
    // With the default file in use the record holds "?" as its path; the path shown in the
    // disabled field at OK is not kept.
    EXPECT_EQ(settings.exportFile, "?");
}

// --- the dialog ---

TEST_F(DiagramDialog, OpensOnThePageSelectedAtTheLastOkOnly)
{
    AX_DiagramRec settings;
    int opened = -1;
    // Makes a driver that notes the page the dialog opened on, moves to Details and presses the
    // given button. The button is captured by value, as the parameter is gone when the driver
    // runs; opened outlives the runs and can be a reference.
    auto selectDetailsAnd = [&opened](int button) {
        return [&opened, button](AX_DiagramDialog& dialog) {
            opened = dialog.GetNotebook()->GetSelection();
            dialog.GetNotebook()->SetSelection(1);
            PressButton(dialog, button);
        };
    };
    // This run ends on Details with Cancel, so the second run still opens on page 0. The second
    // one's OK stores page 1, on which the third opens, and the third one's Cancel on page 0
    // leaves the stored 1 alone.
    Run(settings, selectDetailsAnd(kDialogCancel));
    EXPECT_EQ(opened, 0);
    Run(settings, selectDetailsAnd(kDialogOK));
    EXPECT_EQ(opened, 0);
    Run(settings, [&opened](AX_DiagramDialog& dialog) {
        opened = dialog.GetNotebook()->GetSelection();
        dialog.GetNotebook()->SetSelection(0);
        PressButton(dialog, kDialogCancel);
    });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(AX_DiagramDialog::RememberedPage(), 1);
    // A remembered page the dialog does not have opens the first one.
    AX_DiagramDialog::SetRememberedPage(5);
    Run(settings, [&opened](AX_DiagramDialog& dialog) {
        opened = dialog.GetNotebook()->GetSelection();
        PressButton(dialog, kDialogCancel);
    });
    EXPECT_EQ(opened, 0);
}

TEST_F(DiagramDialog, CancelLeavesEveryFieldOfTheRecord)
{
    AX_DiagramRec settings;
    settings.name = "Main";
    settings.exportFile = "/exports/Main.png";
    settings.layoutMaxWidth = 400;
    settings.layoutSpacing = 12;
    // A full copy, compared with the record as a whole at the end, so a field that no edit below
    // touches is covered as well.
    const AX_DiagramRec before = settings;
    EXPECT_FALSE(Run(settings, [](AX_DiagramDialog& dialog) {
        AX_DiagramGeneralPanel& general = *dialog.GetGeneralPage();
        general.name->SetValue("Other");
        general.width->SetValue("2000");
        Click(*general.hideDetails);
        ChooseEntry(*general.printZoom, "25%");
        general.documentation->SetValue("changed");
        AX_DiagramDetailsPanel& details = *dialog.GetDetailsPage();
        Click(*details.customExport);
        details.exportFile->SetValue("/x.png");
        // The record's 400 and 12 are usable limits, so the box was ticked and this click clears
        // it. An OK would have stored zeros here.
        Click(*details.layoutLimits);
        PressButton(dialog, kDialogCancel);
    }));
    EXPECT_TRUE(settings == before);
}

TEST_F(DiagramDialog, TitleNamesTheKindAndAReadOnlyDiagram)
{
    AX_DiagramRec settings;
    ScriptedDialogs dialogs;
    auto cancel = [](wxDialog& dialog) { PressButton(dialog, kDialogCancel); };
    // Two dialogs are scripted for three calls: the last call passes no diagram, must answer false
    // and has no dialog waiting for it.
    dialogs.Expect("Class Diagram", cancel);
    dialogs.Expect("Class Diagram  (readonly)", cancel);
    EXPECT_FALSE(AX_DialogHelper().EditDiagramProperties(&Document(), settings));
    // The flag is set on the root package and not on the diagram, yet the diagram's dialog gets
    // the readonly title, with two blanks before the bracket.
    Root()->m_readOnly = true;
    // A read-only diagram's dialog still answers how it ended; the caller
    // drops the change.
    EXPECT_FALSE(AX_DialogHelper().EditDiagramProperties(&Document(), settings));
    Root()->m_readOnly = false;
    EXPECT_FALSE(AX_DialogHelper().EditDiagramProperties(nullptr, settings));
}

TEST_F(DiagramDialog, SecondOpeningUsesTheSizeTheFirstClosedWith)
{
    AX_DiagramRec settings;
    Run(settings, [](AX_DiagramDialog& dialog) {
        // The first dialog ends with Cancel, and its size is kept all the same; the remembered
        // page, in contrast, changes only on OK.
        dialog.SetSize(wxSize(610, 480));
        PressButton(dialog, kDialogCancel);
    });
    wxSize opened;
    Run(settings, [&opened](AX_DiagramDialog& dialog) {
        opened = dialog.GetSize();
        PressButton(dialog, kDialogCancel);
    });
    // The size is kept for the dialog's group, here DialogGroup::Diagram, from which the second
    // opening takes it.
    EXPECT_EQ(RememberedPlacement(DialogGroup::Diagram).size, wxSize(610, 480));
    EXPECT_EQ(opened, wxSize(610, 480));
}

// What the user sees once the dialog is on the screen: the numbers whole in
// their fields and the print zoom whole in its choice.
TEST_F(DiagramDialog, NumbersAndThePrintZoomShowWhole)
{
    AX_DiagramRec settings;
    // Five-digit numbers are the widest texts tried here; a field laid out for fewer digits would
    // cut them off and fail the measurement below.
    settings.width = 12000;
    settings.height = 1100;
    settings.layoutMaxWidth = 20000;
    settings.layoutSpacing = 600;
    Run(settings, [](AX_DiagramDialog& dialog) {
        // Sizes settle while the toolkit handles its pending events, so several rounds are run
        // before anything is measured. The argument true makes a nested Yield return quietly
        // instead of asserting.
        for (int i = 0; i < 10; ++i)
            wxTheApp->Yield(true);
        AX_DiagramGeneralPanel& general = *dialog.GetGeneralPage();
        AX_DiagramDetailsPanel& details = *dialog.GetDetailsPage();
        for (AX_TextCtrl* field :
             {general.width, general.height, details.layoutWidth, details.layoutSpacing}) {
            // The extent is that of the bare text. GetSizeFromTextSize adds the control's borders
            // and margins, which gives the width the whole field needs, so comparing with the
            // extent alone would ask too little.
            const int text = field->GetTextExtent(field->GetValue()).x;
            const wxSize needed = field->GetSizeFromTextSize(text);
            EXPECT_GE(field->GetSize().x, needed.x) << field->GetValue();
        }
        EXPECT_GE(general.printZoom->GetSize().x, general.printZoom->GetBestSize().x);
        PressButton(dialog, kDialogCancel);
    });
}

// --- from the diagram view ---

TEST_F(DiagramDialog, ConfirmedChangesReachTheDiagramAndItsModelRecord)
{
    // Clears the mark left by building the fixture, so that Model().IsModified() below can come
    // only from the dialog.
    manager.SetModified(false);
    EditThroughView([](AX_DiagramDialog& dialog) {
        AX_DiagramGeneralPanel& page = *dialog.GetGeneralPage();
        page.name->SetValue("Orders");
        page.width->SetValue("1360");
        page.height->SetValue("1500");
        Click(*page.hideDetails);
        Click(*page.dynamicSize);
        ChooseEntry(*page.printZoom, "75%");
        page.documentation->SetValue("How orders flow.");
        AX_DiagramDetailsPanel& details = *dialog.GetDetailsPage();
        Click(*details.layoutLimits);
        details.layoutWidth->SetValue("1200");
        details.layoutSpacing->SetValue("40");
        PressButton(dialog, kDialogOK);
    });
    EXPECT_EQ(Document().GetName(), "Orders");
    EXPECT_EQ(Document().GetWidth(), 1360);
    EXPECT_TRUE(Document().GetHideDetails());
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(Model().IsModified());

    // The model's record holds it all, before anything stores the diagram.
    EXPECT_EQ(record->GetName(), "Orders");
    // Kept for two uses: its fields are checked against what was typed, and then the whole record
    // is compared with the one read after the file has been opened again.
    const AX_DiagramRec stored = StoredSettings();
    EXPECT_EQ(stored.width, 1360);
    EXPECT_EQ(stored.height, 1500);
    EXPECT_TRUE(stored.hideDetails);
    EXPECT_FALSE(stored.dynamicSize);
    EXPECT_EQ(stored.printZoom, 75);
    EXPECT_EQ(stored.layoutMaxWidth, 1200);
    EXPECT_EQ(stored.layoutSpacing, 40);
    EXPECT_EQ(stored.documentation, "How orders flow.");
    EXPECT_TRUE(stored.defaultExportFile);

    // Saved and opened again, the model's diagram has the same settings.
    const wxString uuid = record->GetUuid();
    // Called for its effect of writing the model file that OpenModel reads below; the bytes
    // themselves are not needed here.
    SavedBytes();
    manager.SetModified(false);
    AX_XmiFileStore store;
    // The store is a local object, so the previous one must be put back before the test returns.
    // That is why the result of OpenModel is held in a variable and asserted afterwards: a failing
    // ASSERT leaves the function at once and would skip the restoring.
    IModelFileStore* before = AX_ModelManager::SetFileStore(&store);
    const bool opened = manager.OpenModel(m_dir.File("model.xkvd"));
    AX_ModelManager::SetFileStore(before);
    ASSERT_TRUE(opened);
    // The cast gives null both when the uuid is not found and when it belongs to another kind of
    // element; the ASSERT stops the test before the pointer is used.
    record = dynamic_cast<MDiagram*>(Model().FindElement(uuid));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetName(), "Orders");
    EXPECT_TRUE(StoredSettings() == stored);
}

TEST_F(DiagramDialog, OkWithoutAChangeMarksNothingModified)
{
    const std::string before = SavedBytes();
    manager.SetModified(false);
    // The document has a modified mark of its own beside the model's, and both must be clear
    // before the dialog opens.
    Document().SetModified(false);
    EditThroughView([](AX_DiagramDialog& dialog) {
        // Looking at both pages and pressing a box twice is no change.
        dialog.GetNotebook()->SetSelection(1);
        // The first click changes the box and the second brings it back, so the settings at OK
        // equal those at the start. What counts as a change is the resulting record, not the
        // events on the way.
        Click(*dialog.GetDetailsPage()->layoutLimits);
        Click(*dialog.GetDetailsPage()->layoutLimits);
        PressButton(dialog, kDialogOK);
    });
    EXPECT_FALSE(Document().IsModified());
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(DiagramDialog, CancelAndAReadOnlyDiagramKeepTheFileAndTheLayout)
{
    // One placed shape gives the diagram a layout to lose; the bytes and m_geometry are taken
    // after it, as the state both endings must keep.
    MActor* actor = File(new MActor("Clerk"));
    Place<AX_ActorShape>(actor, 120, 140);
    const std::string before = SavedBytes();
    const wxString layout = record->m_geometry;
    manager.SetModified(false);
    // The same edits serve both endings, so the two halves of the test differ only in the button
    // and the read-only flag.
    auto editEverything = [](int button) {
        return [button](AX_DiagramDialog& dialog) {
            AX_DiagramGeneralPanel& page = *dialog.GetGeneralPage();
            page.name->SetValue("Renamed");
            page.width->SetValue("3000");
            Click(*page.lockInners);
            Click(*page.fitToPage);
            page.documentation->SetValue("changed");
            AX_DiagramDetailsPanel& details = *dialog.GetDetailsPage();
            Click(*details.customExport);
            details.exportFile->SetValue("/tmp/other.png");
            Click(*details.layoutLimits);
            details.layoutWidth->SetValue("500");
            details.layoutSpacing->SetValue("9");
            PressButton(dialog, button);
        };
    };
    EditThroughView(editEverything(kDialogCancel));
    EXPECT_EQ(Document().GetName(), "Main");
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);

    Root()->m_readOnly = true;
    {
        // EditThroughView expects the plain title, so the read-only dialog needs this script of
        // its own.
        ScriptedDialogs dialogs;
        dialogs.Expect("Class Diagram  (readonly)", [&](wxDialog& shown) {
            editEverything(kDialogOK)(AsDiagramDialog(shown));
        });
        view->EditDiagramSettings();
    }
    // The flag is taken back first, so the file is compared with the root in the same state as
    // when the earlier bytes were taken.
    Root()->m_readOnly = false;
    // The dialog itself ended with OK; it is the code behind the view that must drop the edits for
    // a read-only diagram.
    EXPECT_EQ(Document().GetName(), "Main");
    EXPECT_EQ(record->GetName(), "Main");
    EXPECT_EQ(record->m_geometry, layout);
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(DiagramDialog, DiagramMissingFromTheModelIsReported)
{
    // Only the document gets the unknown uuid, while the model's record keeps its own, so the
    // lookup by uuid on OK finds nothing and the message names the uuid it looked for.
    Document().SetUuid("kv:gone");
    ThePrompt().ExpectMessage("Cannot find diagram in the model. uuid: kv:gone", "Problem");
    EditThroughView([](AX_DiagramDialog& dialog) {
        dialog.GetGeneralPage()->name->SetValue("Orders");
        PressButton(dialog, kDialogOK);
    });
    // The new name must not reach the open diagram either, or it would differ from a model that
    // could not be updated.
    EXPECT_EQ(Document().GetName(), "Main");
    // Ties the document to its record again before the fixture is torn down.
    Document().SetUuid(record->GetUuid());
}

// The command and a double click on empty canvas both open the dialog.
TEST_F(DiagramDialog, CommandAndDoubleClickOnEmptyCanvasOpenIt)
{
    ScriptedDialogs dialogs;
    auto rename = [](const wxString& name) {
        return [name](wxDialog& shown) {
            AsDiagramDialog(shown).GetGeneralPage()->name->SetValue(name);
            PressButton(shown, kDialogOK);
        };
    };
    // Both dialogs have the same title, so the order of the openings decides which name is typed:
    // the command comes first, then the double click.
    dialogs.Expect("Class Diagram", rename("ByCommand"));
    dialogs.Expect("Class Diagram", rename("ByClick"));
    wxCommandEvent command(wxEVT_MENU, DiagramCommand::DiagramProperties);
    // ProcessEvent answers true only if a handler took the command, so a command that is not
    // connected fails here and not just at the name check.
    EXPECT_TRUE(view->ProcessEvent(command));
    EXPECT_EQ(record->GetName(), "ByCommand");
    // No shape is placed in this test, so the point 400, 500 is empty canvas. The static_cast
    // checks nothing and relies on the document's canvas being an AX_Canvas.
    static_cast<AX_Canvas*>(Document().GetCanvas())->OnLeftDoubleClick(400, 500, 0);
    EXPECT_EQ(record->GetName(), "ByClick");
}

} // namespace
