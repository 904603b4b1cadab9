// The pickers: the element and plain list dialogs (order, first entry,
// double click, Escape, the bound records), what the element, attribute and
// diagram-kind pickers offer and answer, the stereotype choice helper, and the
// diagram and element browse dialogs (entry texts, special entries, presets,
// filter).

#include "OpenerFixture.h"

#include "dialogs/AX_BrowseDiagDialog.h"
#include "dialogs/AX_BrowseListDialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ListSelectDialog.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "model/MActor.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDiagramKind.h"
#include "model/MGeneralization.h"
#include "model/MObject.h"
#include "model/MState.h"
#include "shapes/AX_ActorShape.h"
#include "shapes_framework/wxLineShape.h"

#include <wx/choice.h>
#include <wx/listbox.h>

namespace {

using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;
using openertest::OpenerFixture;

// Selecting an entry in code sends no event, so the double click is built by hand and handed to
// the list. ProcessWindowEvent runs the handlers before it returns, so the caller can read the
// dialog's result on the next line. The selection is set first because a handler may ask the list
// for it instead of reading the number in the event.
void DoubleClick(wxListBox& list, int entry)
{
    list.SetSelection(entry);
    wxCommandEvent click(wxEVT_LISTBOX_DCLICK, list.GetId());
    click.SetEventObject(&list);
    click.SetInt(entry);
    list.ProcessWindowEvent(click);
}

std::vector<wxString> Entries(const wxListBox& list)
{
    std::vector<wxString> texts;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetString(i));
    return texts;
}

// --- the two list dialogs ---

class ModelSelect : public ::testing::Test
{
protected:
    std::vector<wxString> texts{"zeta", "alpha", "mu"};
    // Record and text belong together by position: index 2 is "mu" in both. The dialogs get the
    // address of this vector and the tests compare pointers into it, so it must not be resized
    // while a dialog uses it.
    std::vector<AX_MetaListBoxRec> records{{"kv:z", "zeta", 0}, {"kv:a", "alpha", 1},
                                           {"kv:m", "mu", 2}};
};

// The texts are out of alphabetical order, so a list that sorted itself would put "alpha" first
// and fail both the order check and the index check.
TEST_F(ModelSelect, ShowsTheEntriesInTheGivenOrderWithTheFirstChosen)
{
    AX_ModelSelectDialog dialog(nullptr, "Select element", "Select element from model", texts,
                                &records);
    // Show returns at once, unlike a modal run, so the test can press the buttons itself and read
    // the outcome from the dialog object.
    dialog.Show();
    EXPECT_EQ(Entries(*dialog.GetList()), texts);
    // The test selects nothing before this, so OK can only confirm the entry the dialog chose by
    // itself, index 0.
    PressButton(dialog, kDialogOK);
    EXPECT_EQ(dialog.GetReturnCode(), kDialogOK);
    EXPECT_EQ(dialog.GetSelectedIndex(), 0);
    EXPECT_EQ(dialog.GetSelectedText(), "zeta");
    ASSERT_NE(dialog.GetSelectedRecord(), nullptr);
    EXPECT_EQ(dialog.GetSelectedRecord()->uuid, "kv:z");
}

TEST_F(ModelSelect, DoubleClickConfirmsTheEntryAndEscapeCancels)
{
    {
        AX_ModelSelectDialog dialog(nullptr, "m", "t", texts, &records);
        dialog.Show();
        DoubleClick(*dialog.GetList(), 2);
        EXPECT_EQ(dialog.GetReturnCode(), kDialogOK);
        EXPECT_EQ(dialog.GetSelectedIndex(), 2);
        EXPECT_EQ(dialog.GetSelectedText(), "mu");
        // The client data is the address of the caller's own record, not of a copy, which is why
        // the comparison is between pointers.
        EXPECT_EQ(dialog.GetClientData(), &records[2]);
    }
    {
        AX_ModelSelectDialog dialog(nullptr, "m", "t", texts, &records);
        dialog.Show();
        // Entry 1 is selected before Escape so that the checks below show a real selection being
        // dropped. After the cancel the index reads 0, the same value as a confirmed first entry,
        // so only the return code tells the two apart.
        dialog.GetList()->SetSelection(1);
        kvtest::SendCharHook(*dialog.GetList(), WXK_ESCAPE);
        EXPECT_EQ(dialog.GetReturnCode(), kDialogCancel);
        EXPECT_EQ(dialog.GetSelectedIndex(), 0);
        EXPECT_EQ(dialog.GetSelectedText(), "");
        EXPECT_EQ(dialog.GetClientData(), nullptr);
    }
    {
        // Without records the client data stays null.
        AX_ModelSelectDialog dialog(nullptr, "m", "t", texts, nullptr);
        dialog.Show();
        PressButton(dialog, kDialogOK);
        EXPECT_EQ(dialog.GetClientData(), nullptr);
    }
}

// Texts and pointers are matched by position: a double click on entry 1, "two", has to give the
// address of the second variable.
TEST(ListSelectPointers, ConfirmedEntryHandsBackItsPointer)
{
    int first = 1;
    int second = 2;
    AX_ListSelectDialog dialog(nullptr, "Pick", "Pick", {"one", "two"}, {&first, &second});
    dialog.Show();
    DoubleClick(*dialog.GetList(), 1);
    EXPECT_EQ(dialog.GetClientData(), &second);
}

// --- pickers over a model ---

class Pickers : public OpenerFixture
{
protected:
    MClass* AddClass(const wxString& name, MElement* owner = nullptr)
    {
        return File(new MClass(MKind::Class, name), owner);
    }
    // Picks the entry with the text in the next element list; records what
    // it offered.
    void PickIn(ScriptedDialogs& dialogs, const wxString& title, const wxString& entry)
    {
        // The driver runs later, when the picker opens, so it holds its own copy of the entry
        // text. It also keeps the fixture pointer in order to fill the offered list.
        dialogs.Expect(title, [this, entry](wxDialog& shown) {
            // A cast to a reference throws when another type of dialog appears under this title,
            // so a wrong dialog cannot pass unnoticed.
            auto& dialog = dynamic_cast<AX_ModelSelectDialog&>(shown);
            // The list is recorded before any button is pressed, so a test can inspect it even
            // when the wanted entry is missing.
            offered = Entries(*dialog.GetList());
            // The second argument makes the search case-sensitive; by default FindString ignores
            // case.
            const int found = dialog.GetList()->FindString(entry, true);
            // A missing entry cancels the picker instead of leaving it open. A test that only
            // wants to see the list can therefore ask for a text that is not there.
            if (found == wxNOT_FOUND) {
                PressButton(dialog, kDialogCancel);
                return;
            }
            DoubleClick(*dialog.GetList(), found);
        });
    }
    // Each picker run replaces the contents, so this holds the entries of the latest list only.
    std::vector<wxString> offered;
};

// Two classes share the name "Item" and get their package in front, while the single "Order" stays
// bare. "Order" stands last although its text would sort before "Sales::Item", so the rows are not
// in the order of the displayed texts.
TEST_F(Pickers, RepeatedNamesAreQualifiedByTheirPackages)
{
    auto* sales = File(new MPackage("Sales"));
    auto* stock = File(new MPackage("Stock"));
    MClass* salesItem = AddClass("Item", sales);
    AddClass("Item", stock);
    AddClass("Order", sales);
    ScriptedDialogs dialogs;
    PickIn(dialogs, "Select element from model", "Sales::Item");
    const wxString root = Root()->GetName();
    EXPECT_EQ(AX_DialogHelper().SelectElementFromModel(nullptr, salesItem, nullptr, true),
              salesItem->GetUuid());
    // With true as the last argument the list opens with "<EMPTY>", so three classes make four
    // entries. The assertion stops the test here if there are fewer, as the lines below index into
    // the list.
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[0], "<EMPTY>");
    EXPECT_EQ(offered[1], salesItem->GetQualifiedName());
    EXPECT_NE(offered[1], "Item");
    EXPECT_EQ(offered[3], "Order");
}

TEST_F(Pickers, RelationshipWarningForAClassButNotForAnObject)
{
    MClass* order = AddClass("Order");
    MClass* item = AddClass("Item");
    auto* shape = Place<AX_ActorShape>(order, 100, 100);
    auto* other = Place<AX_ActorShape>(item, 300, 100);
    wxLineShape line;
    shape->GetLines().push_back(&line);
    // The message is answered with No, and the call then gives an empty uuid without a picker
    // having been scripted.
    ThePrompt().ExpectMessage("Current element has relationships. Selecting new element from "
                              "model\nwill remove them from diagram. \nOk to continue?",
                              "Select from model", wxNO);
    EXPECT_EQ(AX_DialogHelper().SelectElementFromModel(nullptr, order, shape, false), "");
    ThePrompt().VerifyAndClear();

    // The object is not filed in the model and lives on the stack. The same shape still has its
    // line, yet no message is expected now, and the picker offers an object the classes.
    MObject object("o");
    object.NewUuid();
    ScriptedDialogs dialogs;
    PickIn(dialogs, "Select element from model", "Item");
    EXPECT_EQ(AX_DialogHelper().SelectElementFromModel(nullptr, &object, shape, false),
              item->GetUuid());
    // The line is a local variable while the shape outlives this function, so its pointer has to
    // leave the shape's list before the line is destroyed.
    shape->GetLines().clear();
    (void)other;
}

TEST_F(Pickers, StateIsChosenInItsOwnPackageOnly)
{
    auto* here = File(new MPackage("Here"));
    auto* there = File(new MPackage("There"));
    auto* idle = File(new MState("Idle"), here);
    File(new MState("Busy"), here);
    File(new MState("Away"), there);
    ScriptedDialogs dialogs;
    // "none" is no entry of the list, so the driver records the offer and cancels, which gives the
    // empty answer below.
    PickIn(dialogs, "Select element from model", "none");
    EXPECT_EQ(AX_DialogHelper().SelectElementFromModel(nullptr, idle, nullptr, false), "");
    // The two states of "Here" fill the list, the edited one included; with false as the last
    // argument there is no "<EMPTY>" entry to count.
    EXPECT_EQ(offered.size(), 2u);
    for (const wxString& text : offered)
        EXPECT_EQ(text.Find("Away"), wxNOT_FOUND) << text;
}

TEST_F(Pickers, NothingToChooseIsSaid)
{
    // The actor gets a uuid but is never filed, so the model has no actor to offer, and the test
    // has to delete it itself.
    auto* actor = new MActor("Solo");
    actor->NewUuid();
    ThePrompt().ExpectMessage("No selectable elements available for Actor\n",
                              "Select from model");
    EXPECT_EQ(AX_DialogHelper().SelectElementFromModel(nullptr, actor, nullptr, false), "");
    delete actor;
}

TEST_F(Pickers, AttributeOfAClassOrNewOrNothingForAPackage)
{
    auto* package = File(new MPackage("Parts"));
    EXPECT_EQ(AX_DialogHelper().SelectAttribute(nullptr, package, false), "");
    EXPECT_TRUE(ThePrompt().Shown().empty());

    MClass* engine = AddClass("Engine");
    // The last argument allows a new attribute. With true a class without attributes gives an
    // empty answer silently; with false the user is told. The message is expected only after this
    // call, so it is tied to the second one.
    EXPECT_EQ(AX_DialogHelper().SelectAttribute(nullptr, engine, true), "");
    ThePrompt().ExpectMessage("No attributes available for Engine\n", "Select attribute");
    EXPECT_EQ(AX_DialogHelper().SelectAttribute(nullptr, engine, false), "");
    ThePrompt().VerifyAndClear();

    auto* power = new MAttribute("power");
    engine->AddAttribute(power, true);
    ScriptedDialogs dialogs;
    // "<NEW>" also answers with an empty uuid, as a class without attributes does.
    PickIn(dialogs, "Select property", "<NEW>");
    EXPECT_EQ(AX_DialogHelper().SelectAttribute(nullptr, engine, true), "");
    EXPECT_EQ(offered.size(), 2u);
    // This text comes from the previous run. The driver copies it, so it stays valid when the
    // second run overwrites the offered list.
    PickIn(dialogs, "Select property", offered[1]);
    EXPECT_EQ(AX_DialogHelper().SelectAttribute(nullptr, engine, true), power->GetUuid());
}

TEST_F(Pickers, DiagramKindIsNeverTheProfileKind)
{
    // The outer function takes a name and returns a driver for it. The name is copied because the
    // driver runs only when the dialog opens.
    auto choose = [](const wxString& name) {
        return [name](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_ListSelectDialog&>(shown);
            DoubleClick(*dialog.GetList(), dialog.GetList()->FindString(name));
        };
    };
    ScriptedDialogs dialogs;
    dialogs.Expect("New UML diagram", choose("Profile Diagram"));
    ThePrompt().ExpectMessage(
        "A profile diagram can only be added under ProfileView or a profile.\n", "Hint");
    // A refused kind comes back as 0, so callers can treat 0 as no choice.
    EXPECT_EQ(AX_DialogHelper().SelectDiagramKind(nullptr), 0);
    dialogs.Expect("New UML diagram", choose("Activity Diagram"));
    EXPECT_EQ(AX_DialogHelper().SelectDiagramKind(nullptr), 7);
}

struct ChoiceCase
{
    const char* name;
    // What the choice has to contain after the call, including the blank entry the test puts
    // first.
    std::vector<wxString> entries;
    wxString selected;
};

class StereotypeChoice : public OpenerFixture, public ::testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(StereotypeChoice, AddsOnlyUsableNamesOnce)
{
    const ChoiceCase& c = GetParam();
    // The choice is a local variable although the frame is its parent. It is destroyed first and
    // then leaves the frame's list of children, so the frame does not delete it a second time.
    wxChoice choice(frame, wxID_ANY);
    choice.Append(wxString());
    choice.Append("entity");
    // The blank entry is selected, so a name that is turned down leaves the selection reading as
    // an empty text.
    choice.SetSelection(0);
    AX_DialogHelper().AddStereotypeToChoice(c.name, &choice);
    std::vector<wxString> entries;
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        entries.push_back(choice.GetString(i));
    EXPECT_EQ(entries, c.entries) << c.name;
    EXPECT_EQ(choice.GetStringSelection(), c.selected) << c.name;
}

// The empty name and "__K_hidden" change nothing. "entity" is already listed, so it is selected
// but not added again. "control" is new, so it is appended as the third entry and selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, StereotypeChoice,
    ::testing::Values(ChoiceCase{"", {"", "entity"}, ""},
                      ChoiceCase{"__K_hidden", {"", "entity"}, ""},
                      ChoiceCase{"entity", {"", "entity"}, "entity"},
                      ChoiceCase{"control", {"", "entity", "control"}, "control"}));

// --- the browse dialogs ---

TEST_F(Pickers, DiagramEntriesNameKindAndOwner)
{
    auto* sales = File(new MPackage("Sales"));
    auto* main = File(new MDiagram(1, "Main"), sales);
    // This diagram is not filed and its owner uuid matches no element, so the entry has no owner
    // part. The three blanks after the kind remain, as the expected text shows.
    auto* orphan = new MDiagram(12, "Loose");
    orphan->m_ownerUuid = "kv:nowhere";
    EXPECT_EQ(AX_BrowseDiagDialog::EntryText(*main),
              "Main    (" + DiagramKindAbbreviation(1) + ")   (" + sales->GetScopedName() + ")");
    EXPECT_EQ(AX_BrowseDiagDialog::EntryText(*orphan),
              "Loose    (" + DiagramKindAbbreviation(12) + ")   ");
    delete orphan;
}

TEST_F(Pickers, DiagramListFollowsTheKindWithTheSpecialEntriesFirst)
{
    File(new MDiagram(12, "Shop"));
    // The last argument puts the two special entries in front, whatever the kind. A use case
    // presets "Class Diagram", so the count is 2 + 1 with "Main". "Timing Diagram" leaves the 2
    // special ones, and "<All diagrams>" gives 2 + 2 with "Main" and "Shop".
    AX_BrowseDiagDialog dialog(nullptr, "Select diagram", "Link diagram", MKind::UseCase, true);
    dialog.Show();
    EXPECT_EQ(dialog.GetKindChoice()->GetStringSelection(), "Class Diagram");
    EXPECT_EQ(dialog.GetKindChoice()->GetString(6), "Profile Diagram");
    std::vector<wxString> entries = Entries(*dialog.GetList());
    ASSERT_EQ(entries.size(), 3u);  // the fixture's class diagram "Main"
    EXPECT_EQ(entries[0], "< new diagram >");
    EXPECT_EQ(entries[1], "< none >");
    kvtest::ChooseEntry(*dialog.GetKindChoice(), "Timing Diagram");
    EXPECT_EQ(dialog.GetList()->GetCount(), 2u);
    kvtest::ChooseEntry(*dialog.GetKindChoice(), "<All diagrams>");
    EXPECT_EQ(dialog.GetList()->GetCount(), 4u);

    // OK on a special entry ends with OK and no diagram.
    dialog.GetList()->SetSelection(0);
    PressButton(dialog, kDialogOK);
    EXPECT_EQ(dialog.GetReturnCode(), kDialogOK);
    EXPECT_EQ(dialog.GetResultUuid(), "");
    EXPECT_EQ(dialog.GetName(), "");
}

TEST_F(Pickers, DiagramPickerPresetFollowsTheElement)
{
    struct Preset
    {
        int kind;
        const char* shown;
    };
    for (const Preset& preset : {Preset{MKind::Package, "Class Diagram"},
                                 Preset{MKind::State, "State Machine Diagram"},
                                 Preset{MKind::InteractionUse, "Sequence Diagram"},
                                 Preset{MKind::Activity, "Activity Diagram"}}) {
        // The dialog is never shown here: the preset kind has to be in place when the constructor
        // returns.
        AX_BrowseDiagDialog dialog(nullptr, "m", "t", preset.kind, false);
        EXPECT_EQ(dialog.GetKindChoice()->GetStringSelection(), preset.shown) << preset.kind;
    }
}

TEST_F(Pickers, DoubleClickedDiagramIsTheResult)
{
    AX_BrowseDiagDialog dialog(nullptr, "Pick diagram", "Browse Diagrams", 0, false);
    dialog.Show();
    // Without the special entries the fixture's diagram is the only row, so row 0 is a real
    // diagram.
    ASSERT_EQ(dialog.GetList()->GetCount(), 1u);
    DoubleClick(*dialog.GetList(), 0);
    EXPECT_EQ(dialog.GetReturnCode(), kDialogOK);
    EXPECT_EQ(dialog.GetResultUuid(), record->GetUuid());
    EXPECT_EQ(dialog.GetName(), "Main");
}

TEST_F(Pickers, ElementBrowserListsOnlyUnderTheElementFilter)
{
    MClass* first = AddClass("b");
    MClass* second = AddClass("a");
    std::vector<MElement*> elements{first, second};
    {
        // The filter text alone decides: the list stays empty under "MClass" although both
        // elements are classes.
        AX_BrowseListDialog dialog(nullptr, "m", "t", "MClass");
        dialog.FillList(elements);
        EXPECT_EQ(dialog.GetList()->GetCount(), 0u);
    }
    AX_BrowseListDialog dialog(nullptr, "m", "t", "MElement");
    dialog.FillList(elements);
    dialog.Show();
    EXPECT_EQ(Entries(*dialog.GetList()), (std::vector<wxString>{"a", "b"}));
    // The rows are sorted by name, so row 1 is "b", which was passed in first. The result has to
    // follow the row and not the position in the vector, where index 1 is "a".
    DoubleClick(*dialog.GetList(), 1);
    EXPECT_EQ(dialog.GetResultUuid(), first->GetUuid());
    EXPECT_EQ(dialog.GetName(), "b");
}

} // namespace
