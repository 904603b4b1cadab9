// The class dialog as the model tree and a class shape open it: operation
// edits, renames and deletions reach the sequence messages that call the
// operations only when the class dialog is confirmed, and Cancel after
// edits on every page and presses of every button leaves the saved model
// file as it was.

#include "ClassDialogTest.h"

#include "dialogs/AX_ClassCodePanels.h"
#include "dialogs/AX_ClassDetailsPanel.h"
#include "dialogs/AX_ClassMemberPanels.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/AX_ElementGeneralPanel.h"
#include "dialogs/AX_MemberPanels.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MCollaboration.h"
#include "model/MMessage.h"
#include "shapes/AX_ClassShape.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

namespace {

using classtest::As;
using classtest::ClassFixture;
using classtest::PressOnRow;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;

// The fixture ties a sequence message to the operation "buy" of the class "Shop". A test changes
// the operation through the class dialog and then looks at the message, whose name and link show
// whether the change got through.
class ClassOpeners : public ClassFixture
{
protected:
    void SetUp() override
    {
        ClassFixture::SetUp();
        shop = File(new MClass(MKind::Class, "Shop"));
        buy = new MOperation("buy");
        buy->NewUuid();
        shop->AddOperation(buy, true);
        auto* count = new MAttribute("count");
        count->NewUuid();
        count->m_typeText = "int";
        shop->AddAttribute(count, true);
        auto* collaboration = File(new MCollaboration("c"));
        message = new MMessage(MKind::Message, "buy()");
        message->NewUuid();
        // The message refers to the operation by uuid, not by name or pointer, so the operation
        // needs its uuid before this line. That is also why the link can outlive a rename.
        message->m_typeUuid = buy->GetUuid();
        ASSERT_TRUE(collaboration->AddOwned(message, true));
        operationUuid = buy->GetUuid();
        // This comes last, so that building the fixture does not count as a change of the model.
        manager.SetModified(false);
    }

    MClass* shop = nullptr;
    MOperation* buy = nullptr;
    MMessage* message = nullptr;
    // A copy of the uuid, for comparing after OK, when buy may no longer be the object the class
    // holds.
    wxString operationUuid;
};

// Renames the operation of the first row in its dialog.
ScriptedDialogs::Driver RenameOperation(const wxString& name)
{
    return [name](wxDialog& shown) {
        auto& dialog = As<AX_MemberDialog>(shown);
        dialog.GetGeneralPage()->name->SetValue(name);
        // This confirms the member dialog only. Whether the new name gets to the class and its
        // messages depends on how the class dialog ends.
        PressButton(dialog, kDialogOK);
    };
}

// What the class dialog does with the operation before it ends, and what the
// calling message shows afterwards.
struct MessageCase
{
    // Printed when a check fails, to tell which case it was.
    const char* what;
    int renames;        // renames in the member dialog, each with its own name
    bool typedRename;   // a rename typed into the row
    bool deleted;       // the row deleted at the end
    int button;         // how the class dialog ends
    const char* messageName;
    bool linked;        // the message still calls the operation
};

class OperationChanges : public ClassOpeners, public ::testing::WithParamInterface<MessageCase>
{
};

TEST_P(OperationChanges, ReachTheCallingMessagesOnlyAfterOk)
{
    const MessageCase& c = GetParam();
    ScriptedDialogs dialogs;
    // The driver may hold c by reference, since it runs inside EditElementProperties below, while
    // the parameter is still alive. The presses in it open the member dialogs on top of the class
    // dialog.
    dialogs.Expect("Class", [&c](wxDialog& shown) {
        auto& dialog = As<AX_ClassDialog>(shown);
        AX_ClassOperationsPanel& page = *dialog.GetOperationsPage();
        // The steps run in a fixed order, renames, typed name, deletion, so a deletion meets the
        // row with its last name.
        for (int i = 0; i < c.renames; ++i)
            PressOnRow(page, 0, kListEdit);
        if (c.typedRename)
            classtest::EditInPlace(page.GetList(), 0, "+ typed()");
        if (c.deleted)
            PressOnRow(page, 0, kListDelete);
        PressButton(dialog, c.button);
    });
    // The answers for the nested dialogs are queued after the one for the class dialog, in the
    // order they come up. The second rename uses another name, so that the first and the last
    // state can be told apart.
    for (int i = 0; i < c.renames; ++i)
        dialogs.Expect("Operation", RenameOperation(i == 0 ? "purchase" : "order"));
    // The question quotes the name the row has at that moment. For "rename then delete" this is
    // "purchase", although the class itself still has "buy" until OK.
    if (c.deleted)
        ThePrompt().ExpectMessage(c.renames || c.typedRename
                                      ? wxString("Are you sure you want to delete  ") +
                                            (c.typedRename ? "typed" : c.renames > 1 ? "order"
                                                                                      : "purchase") +
                                            "\nDelete it?"
                                      : wxString("Are you sure you want to delete  buy\nDelete it?"),
                                  "Delete Operation", wxYES);
    // Up to here things were only queued; this call opens the class dialog and returns when the
    // script has ended it.
    AX_DialogHelper().EditElementProperties(shop);
    // A confirmed rename changes the text and keeps the link. A confirmed deletion does the
    // reverse: the text stays "buy()" and the link is cut, even when the row was renamed to
    // "purchase" before.
    EXPECT_EQ(message->GetName(), c.messageName) << c.what;
    EXPECT_EQ(message->m_typeUuid == operationUuid, c.linked) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OperationChanges,
    ::testing::Values(
        MessageCase{"rename, OK", 1, false, false, kDialogOK, "purchase()", true},
        MessageCase{"rename, Cancel", 1, false, false, kDialogCancel, "buy()", true},
        // The list holds the last state, not the first edit.
        MessageCase{"two renames, OK", 2, false, false, kDialogOK, "order()", true},
        MessageCase{"typed rename, OK", 0, true, false, kDialogOK, "typed()", true},
        MessageCase{"typed rename, Cancel", 0, true, false, kDialogCancel, "buy()", true},
        // An edited operation that is then deleted unlinks its messages.
        MessageCase{"rename then delete, OK", 1, false, true, kDialogOK, "buy()", false},
        MessageCase{"delete, OK", 0, false, true, kDialogOK, "buy()", false},
        MessageCase{"delete, Cancel", 0, false, true, kDialogCancel, "buy()", true}));

TEST_F(ClassOpeners, RenameFromAClassShapeReachesTheMessageWithTheEditStep)
{
    auto* shape = Place<AX_ClassShape>(shop, 120, 120);
    ScriptedDialogs dialogs;
    dialogs.Expect("Class", [](wxDialog& shown) {
        auto& dialog = As<AX_ClassDialog>(shown);
        PressOnRow(*dialog.GetOperationsPage(), 0, kListEdit);
        PressButton(dialog, kDialogOK);
    });
    dialogs.Expect("Operation", RenameOperation("purchase"));
    // The double click lands on the point where the shape was placed.
    shape->GetEventHandler()->OnLeftDoubleClick(120, 120, 0, 0);
    // The whole edit is one command, so the OK of the member dialog must not add a step of its
    // own.
    ASSERT_EQ(Processor().GetCommands().size(), 1u);
    EXPECT_EQ(message->GetName(), "purchase()");
    ASSERT_EQ(shop->m_operations.size(), 1u);
    EXPECT_EQ(shop->OperationAt(0)->GetName(), "purchase");
    EXPECT_EQ(shop->OperationAt(0)->GetUuid(), operationUuid);
    // The model's lookup by uuid has to give the very object the class now holds, not the one it
    // replaced.
    EXPECT_EQ(Model().FindElement(operationUuid), shop->OperationAt(0));
}

// Every page edited, every button pressed, then Cancel.
void EditEverythingAndCancel(wxDialog& shown)
{
    // The presses must come in the order in which ExpectEverything queues its answers; a button
    // added here that opens a dialog needs its answer there at the same place.
    auto& dialog = As<AX_ClassDialog>(shown);
    AX_ElementGeneralPanel& general = *dialog.GetGeneralPage();
    general.name->SetValue("Store");
    general.documentation->SetValue("changed");
    general.stereotype->SetSelection(general.stereotype->GetCount() - 1);
    PressButton(general, AX_ElementGeneralPanel::kProfileId);
    // The button exists only when the dialog was opened for a shape, the same condition under
    // which the model selection is queued.
    if (general.select)
        PressButton(general, AX_ElementGeneralPanel::kSelectId);

    AX_ClassDetailsPanel& details = *dialog.GetDetailsPage();
    details.multiplicity->SetValue("0..1");
    details.abstract->SetValue(true);
    details.parameterized->SetValue(true);
    // SetValue on a wxCheckBox sends no event, so the click is sent by hand to let the page react
    // to the tick.
    wxCommandEvent tick(wxEVT_CHECKBOX, AX_ClassDetailsPanel::kParameterizedId);
    tick.SetInt(1);
    details.GetEventHandler()->ProcessEvent(tick);
    dialogtest::PressListButton(details, kListNew);
    for (int button : {kListEdit, kListShift, kListClone, kListDelete})
        PressOnRow(details, 0, button);
    // Choosing a colour needs a shape too, and the colour answer is queued only then.
    if (details.setColour->IsEnabled())
        PressButton(details, AX_ClassDetailsPanel::kSetColourId);

    // The casts give both pages one type, which the braced list needs for the loop.
    for (AX_ClassMembersPanel* page :
         {static_cast<AX_ClassMembersPanel*>(dialog.GetAttributesPage()),
          static_cast<AX_ClassMembersPanel*>(dialog.GetOperationsPage())}) {
        // The box is flipped, not set, so that it differs from its start value in either case.
        page->visible->SetValue(!page->visible->GetValue());
        dialogtest::PressListButton(*page, kListNew);
        // Each page starts with one row: New makes two, Clone three, Delete two. Row 0 therefore
        // still exists for the typed edit below.
        for (int button : {kListEdit, kListShift, kListClone, kListDelete})
            PressOnRow(*page, 0, button);
        classtest::EditInPlace(page->GetList(), 0, "+ retyped : long");
    }
    dialog.GetExtraDataPage()->extraData->SetValue("extra");
    AX_ClassCodePanel& code = *dialog.GetCodePage();
    code.customLanguage->SetValue(true);
    code.customSource->SetValue(false);
    // Called by hand, because the two SetValue calls above send no event the page could react to.
    code.UpdateControls();
    dialogtest::PressListButton(*dialog.GetTagsPage(), kListNew);
    PressButton(dialog, kDialogCancel);
}

// The dialogs and questions the run above brings, each answered.
void ExpectEverything(ScriptedDialogs& dialogs, bool withShape)
{
    auto ok = [](wxDialog& shown) { PressButton(shown, kDialogOK); };
    auto cancel = [](wxDialog& shown) { PressButton(shown, kDialogCancel); };
    dialogs.Expect("Profile / Stereotype", cancel);
    // With a shape, "select" shows another class of the model in it.
    if (withShape)
        dialogs.Expect("Select element from model", [](wxDialog& shown) {
            // The cast to a reference throws when another dialog comes up. The class "Depot" has
            // to be in the model already, which the shape test sees to.
            auto& list = *dynamic_cast<AX_ModelSelectDialog&>(shown).GetList();
            list.SetSelection(list.FindString("Depot"));
            PressButton(shown, kDialogOK);
        });
    // The template parameter: edited (new asks nothing).
    dialogs.Expect("Parameter", ok);
    if (withShape)
        ThePrompt().ExpectColour("", "10,20,30");
    for (const char* kind : {"Attribute", "Operation"}) {
        dialogs.Expect(kind, ok);  // new
        dialogs.Expect(kind, ok);  // edit
        // Only the start of the question is compared, so the name of the deleted row is left open.
        // Shift and Clone open nothing and have no answer here.
        ThePrompt().ExpectMessageContaining("Are you sure you want to delete  ",
                                            wxString("Delete ") + kind, wxYES);
    }
    dialogs.Expect("Tagged value", ok);
}

TEST_F(ClassOpeners, TreeCancelAfterEditingEverythingKeepsTheFile)
{
    const std::string before = SavedBytes();
    // Cleared after the file has been saved for comparison, so that the later check of the flag
    // speaks for the dialog alone.
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    dialogs.Expect("Class", EditEverythingAndCancel);
    ExpectEverything(dialogs, false);
    EXPECT_FALSE(AX_DialogHelper().EditElementProperties(shop));
    EXPECT_FALSE(Model().IsModified());
    EXPECT_EQ(message->GetName(), "buy()");
    // Comparing the whole file also catches a change that did not set the modified flag.
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(ClassOpeners, ShapeCancelAfterEditingEverythingKeepsTheFile)
{
    // "Depot" is added before the bytes are taken; otherwise it would show up as a difference at
    // the end.
    File(new MClass(MKind::Class, "Depot"));
    auto* shape = Place<AX_ClassShape>(shop, 120, 120);
    const std::string before = SavedBytes();
    manager.SetModified(false);
    ScriptedDialogs dialogs;
    dialogs.Expect("Class", EditEverythingAndCancel);
    ExpectEverything(dialogs, true);
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(shape->GetEventHandler())->EditProperties(""));
    EXPECT_TRUE(Processor().GetCommands().empty());
    // The script did pick "Depot" for the shape, and Cancel must leave the shape on its old
    // element.
    EXPECT_EQ(shape->GetElementUuid(), shop->GetUuid());
    EXPECT_EQ(message->GetName(), "buy()");
    EXPECT_EQ(SavedBytes(), before);
}

} // namespace
