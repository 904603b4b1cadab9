// The type combo boxes (filled with their elements, showing and applying an
// element's type text), the "create" beside them, which makes its class only
// when the owning dialog is confirmed, and the colour chooser.

#include "DialogTestModel.h"
#include "PagesTestDialog.h"
#include "dialogs/TextFieldChoosers.h"
#include "model/MAttribute.h"
#include "model/MDatatype.h"
#include "model/MGuard.h"
#include "model/IDiagramStore.h"
#include "platform/Prompt.h"
#include "support/FakePrompt.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <ostream>

namespace {

using dialogtest::CurrentModel;
using dialogtest::PagesTestDialog;
using kvtest::PressButton;
using kvtest::ThePrompt;

// Notes the model-tree calls.
class TreeLog : public IDiagramStore
{
public:
    // SetDiagramStore returns the store it replaces, which the destructor puts back. A log must
    // therefore be destroyed before anything that replaced the store earlier does the same.
    TreeLog() : m_old(SetDiagramStore(this)) {}
    ~TreeLog() override { SetDiagramStore(m_old); }
    void AddTreeElementItem(MElement* element) override { calls.push_back("add " + element->GetName()); }
    void SelectTreeItem(const wxString& uuid, bool scroll) override
    {
        // Uuids would make poor expected values, so the name is looked up in the current model; an
        // unknown uuid is logged as it is. A scrolling selection of Order reads "select Order
        // scrolled".
        const MElement* element = MModel::Current()->FindElement(uuid);
        calls.push_back(wxString("select ") + (element ? element->GetName() : uuid) +
                        (scroll ? " scrolled" : ""));
    }
    std::vector<wxString> calls;

private:
    IDiagramStore* m_old;
};

std::vector<wxString> Entries(wxComboBox* combo)
{
    std::vector<wxString> entries;
    for (const wxString& entry : combo->GetStrings())
        entries.push_back(entry);
    return entries;
}

// The fixture offers one class and one datatype as types for an attribute of that class. The model
// is complete before the dialog is built, and the dialog is built only on first use, so a test can
// still change the attribute before the pages load it.
class TypeChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_package = m_model.Add(m_model.Root(), new MPackage("Shop"));
        m_class = m_model.Add(m_package, new MClass(MKind::Class, "Order"));
        m_attribute = new MAttribute("total");
        m_class->AddAttribute(m_attribute, true);
        m_money = m_model.Root()->NewDatatype("money", wxString(), true);
    }
    void TearDown() override
    {
        if (m_dialog) {
            // Destroying a top-level window is put off until events are handled. The yield gives
            // it the chance to go while the model members it was built on still exist.
            m_dialog->Destroy();
            wxYield();
        }
    }
    PagesTestDialog& Dialog()
    {
        if (!m_dialog) {
            m_dialog = new PagesTestDialog(m_attribute, nullptr);
            m_dialog->TransferDataToWindow();
            // The code starts at 0, so a later kDialogCancel can only come from the button that
            // was pressed.
            m_dialog->SetReturnCode(0);
            m_dialog->Show();
        }
        return *m_dialog;
    }
    wxComboBox* Combo() { return Dialog().types->combo; }
    void Create(const wxString& typed)
    {
        Combo()->SetValue(typed);
        PressButton(*Dialog().types->create, Dialog().types->create->GetId());
    }

    CurrentModel m_model;
    MPackage* m_package = nullptr;
    MClass* m_class = nullptr;
    MAttribute* m_attribute = nullptr;
    MDatatype* m_money = nullptr;
    PagesTestDialog* m_dialog = nullptr;
};

TEST_F(TypeChoice, EntriesCarryTheirElementsAndAnUnknownTypeIsAppendedOnce)
{
    // The blank entry comes first and carries no element; the package is not offered, though it is
    // in the same model.
    EXPECT_EQ(Entries(Combo()), (std::vector<wxString>{"", "money", "Order"}));
    EXPECT_EQ(Combo()->GetClientData(0), nullptr);
    EXPECT_EQ(Combo()->GetClientData(1), m_money);
    EXPECT_EQ(Combo()->GetClientData(2), m_class);
    m_attribute->m_typeText = "vector<int>";
    // The dialog was already built by the checks above, so the new type text has to be loaded by
    // hand. The second load must find the entry that the first one appended: "vector<int>" stays
    // at index 3 and has no element behind it.
    Dialog().types->LoadValues();
    Dialog().types->LoadValues();
    EXPECT_EQ(Entries(Combo()), (std::vector<wxString>{"", "money", "Order", "vector<int>"}));
    EXPECT_EQ(Combo()->GetSelection(), 3);
    EXPECT_EQ(Combo()->GetClientData(3), nullptr);
    EXPECT_EQ(Combo()->GetValue(), "vector<int>");
}

TEST_F(TypeChoice, ApplyKeepsAMatchingReferenceAndDropsOneTheTextNoLongerNames)
{
    m_attribute->m_typeText = "money";
    m_attribute->m_typeName = "money";
    m_attribute->SetTypeUuid(m_money->GetUuid(), true);
    // "money*" still names the datatype, so its uuid is kept although the text has changed.
    // "double" names something else, so both the uuid and the type name are cleared; otherwise the
    // attribute would go on pointing at money.
    Combo()->SetValue("money*");
    Dialog().types->SaveValues();
    EXPECT_EQ(m_attribute->m_typeText, "money*");
    EXPECT_EQ(m_attribute->m_typeUuid, m_money->GetUuid());
    Combo()->SetValue("double");
    Dialog().types->SaveValues();
    EXPECT_EQ(m_attribute->m_typeText, "double");
    EXPECT_EQ(m_attribute->m_typeUuid, "");
    EXPECT_EQ(m_attribute->m_typeName, "");
}

TEST_F(TypeChoice, CreateMakesTheClassOnlyWhenTheDialogIsConfirmed)
{
    TreeLog tree;
    // The attribute starts with a reference to money, so that the end of the test can show it
    // being dropped.
    m_attribute->m_typeText = "money";
    m_attribute->m_typeName = "money";
    m_attribute->SetTypeUuid(m_money->GetUuid(), true);
    Create("Invoice*");
    // Two entries appear: the bare class name and the text as typed, which is the selected one at
    // index 4. The class itself is named without the "*".
    EXPECT_EQ(Entries(Combo()), (std::vector<wxString>{"", "money", "Order", "Invoice", "Invoice*"}));
    EXPECT_EQ(Combo()->GetSelection(), 4);
    EXPECT_EQ(m_model.Model().FindElementByName("Invoice"), nullptr);
    // Pressed again before OK: still one class to make.
    Create("Invoice*");
    EXPECT_EQ(Dialog().GetPendingChangeCount(), 1u);
    EXPECT_TRUE(tree.calls.empty());

    PressButton(Dialog(), kDialogOK);
    MElement* invoice = m_model.Model().FindElementByName("Invoice");
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(invoice->GetKind(), MKind::Class);
    // The new class goes into the package that holds the attribute's class, not into the root.
    EXPECT_EQ(invoice->GetOwnerUuid(), m_package->GetUuid());
    EXPECT_EQ(tree.calls, (std::vector<wxString>{"add Invoice", "select Invoice"}));
    EXPECT_EQ(m_attribute->m_typeText, "Invoice*");
    // Only the text names the new class. The old reference to money is gone, and no uuid of
    // Invoice takes its place.
    EXPECT_EQ(m_attribute->m_typeUuid, "");
    EXPECT_EQ(m_attribute->m_typeName, "");
    EXPECT_TRUE(m_model.Model().IsModified());
}

TEST_F(TypeChoice, CancelAfterCreateMakesNothing)
{
    TreeLog tree;
    Create("Invoice");
    PressButton(Dialog(), kDialogCancel);
    EXPECT_EQ(Dialog().GetReturnCode(), kDialogCancel);
    EXPECT_EQ(m_model.Model().FindElementByName("Invoice"), nullptr);
    EXPECT_TRUE(tree.calls.empty());
}

struct RefusedCreateCase
{
    const char* name;
    const char* typed;
};

// GoogleTest finds this function through the namespace of its argument and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const RefusedCreateCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds the parameter without a second Test base, so the set-up of TypeChoice
// can be reused.
class RefusedCreate : public TypeChoice, public ::testing::WithParamInterface<RefusedCreateCase>
{
};

TEST_P(RefusedCreate, RecordsNothing)
{
    TreeLog tree;
    Create(GetParam().typed);
    EXPECT_EQ(Dialog().GetPendingChangeCount(), 0u);
    // OK is pressed as well, to show that a refused name does not turn up later when the pending
    // changes are carried out.
    PressButton(Dialog(), kDialogOK);
    EXPECT_EQ(m_model.Model().FindElementByName("Invoice"), nullptr);
    EXPECT_TRUE(tree.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedCreate,
                         ::testing::Values(RefusedCreateCase{"Scoped", "Shop::Invoice"},
                                           RefusedCreateCase{"Blank", "   "},
                                           RefusedCreateCase{"Empty", ""}));

TEST_F(TypeChoice, CreateOfAnExistingNameOnlySelectsItsTreeItem)
{
    TreeLog tree;
    Create("Order");
    // An existing class is selected in the tree at once, without waiting for OK, since there is
    // nothing to make.
    EXPECT_EQ(tree.calls, (std::vector<wxString>{"select Order"}));
    EXPECT_EQ(Dialog().GetPendingChangeCount(), 0u);
}

TEST_F(TypeChoice, CreateWaitsForNoOtherOperation)
{
    TreeLog tree;
    kvtest::UseInstantSleep();
    // The guard lives to the end of the test, so the model is still held when the button is
    // pressed. The press must then give up and leave no change recorded.
    MGuard busy(true);
    {
        // Pressed from the event loop while a save holds the model.
        PromptLoopScope fromTheLoop;
        Create("Invoice");
    }
    EXPECT_EQ(Dialog().GetPendingChangeCount(), 0u);
}

class ColourChooser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Colours");
        m_field = new wxTextCtrl(m_frame, wxID_ANY);
    }
    // The field is a child of the frame and is destroyed with it.
    void TearDown() override { m_frame->Destroy(); }
    wxFrame* m_frame = nullptr;
    wxTextCtrl* m_field = nullptr;
};

TEST_F(ColourChooser, StartsFromTheFieldStoresBlackAndKeepsTheFieldOnCancel)
{
    m_field->SetValue("10,20,30");
    // Each pair is the starting colour the chooser must be given and the answer it returns, used
    // in the order of the calls below. An empty answer stands for Cancel. Black is chosen first
    // because "0,0,0" must be stored like any other colour and not be taken for no choice.
    ThePrompt()
        .ExpectColour("10,20,30", "0,0,0")
        .ExpectColour("0,0,0", "")
        .ExpectColour("", "255,128,0")
        .ExpectColour("", "1,2,3");
    EXPECT_TRUE(ChooseColourForText(m_frame, m_field));
    EXPECT_EQ(m_field->GetValue(), "0,0,0");
    EXPECT_FALSE(ChooseColourForText(m_frame, m_field));
    EXPECT_EQ(m_field->GetValue(), "0,0,0");
    m_field->SetValue("");
    EXPECT_TRUE(ChooseColourForText(m_frame, m_field));
    EXPECT_EQ(m_field->GetValue(), "255,128,0");
    // Text that is no colour gives no starting colour.
    m_field->SetValue("red");
    EXPECT_TRUE(ChooseColourForText(m_frame, m_field));
    EXPECT_EQ(m_field->GetValue(), "1,2,3");
    // Without a field the call returns false, and no fifth answer is queued for it.
    EXPECT_FALSE(ChooseColourForText(m_frame, nullptr));
}

} // namespace
