// The four list pages and a type page over elements of a model read from its
// file: edits on every page, a stereotype and a datatype rename and a
// "create", then Cancel, after which the model saves to the same bytes; and
// the same edits confirmed, after which the element holds exactly the rows
// and the renames and the new class have reached the model.

#include "PagesTestDialog.h"
#include "dialogs/AX_DatatypeSingleDialog.h"
#include "dialogs/AX_StereotypeSingleDialog.h"
#include "dialogs/AX_TaggedSingleDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MPackage.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MStereotype.h"
#include "persistence/AX_XmiManager.h"
#include "platform/TextFile.h"
#include "support/FakePrompt.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <memory>
#include <string>

namespace {

using dialogtest::PagesTestDialog;
using dialogtest::PressListButton;
using kvtest::PressButton;
using kvtest::ScriptedDialogs;
using kvtest::ThePrompt;

const wxDateTime kNow(16, wxDateTime::Dec, 2026, 14, 7, 5);

// A failed read marks the test as failed but does not stop it, so two unreadable files cannot pass
// as equal.
std::string Bytes(const wxString& path)
{
    std::string bytes;
    EXPECT_TRUE(TextFile::ReadBytes(path, bytes)) << path;
    return bytes;
}

// The current model is global state: the fixture replaces it for each test and puts the former one
// back.
class PagesRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With a fixed clock and counted uuids, neither the time nor random uuids can make two
        // saves of an unchanged model differ.
        kvtest::UseFixedClock(kNow);
        kvtest::UseCountingUuids();
        m_old = MModel::Current();
        WriteSourceModel();
        Load();
    }
    void TearDown() override
    {
        if (m_model)
            m_model->CloseFiles();
        m_model.reset();
        // Comes after the reset so that the global does not keep pointing at the destroyed model.
        MModel::SetCurrent(m_old);
    }

    // Shop with a profile (stereotype "persistent", datatype "money") and a
    // class Order ("persistent") whose attributes total and tax are money.
    void WriteSourceModel()
    {
        MModel source;
        MModel::SetCurrent(&source);
        source.AddStandardStereotypes();
        MPackage* root = source.GetRoot();
        root->NewUuid();
        root->SetName("Shop", true);
        source.RegisterElement(root);
        source.GetProperties().modelName = "Shop";
        root->NewStereotype("persistent", MKind::Class, wxString(), true);
        MDatatype* money = root->NewDatatype("money", wxString(), true);
        auto* sales = new MPackage("Sales");
        // A failing ASSERT leaves only this helper; SetUp would still go on to Load().
        ASSERT_TRUE(root->AddOwned(sales, true));
        auto* order = new MClass(MKind::Class, "Order");
        ASSERT_TRUE(sales->AddOwned(order, true));
        order->SetStereotype("persistent");
        // Both attributes name the type by text, by name and by uuid. Two are needed because the
        // edit gives "total" another type, which leaves "tax" to show that the datatype's rename
        // arrives.
        for (const char* name : {"total", "tax"}) {
            auto* attribute = new MAttribute(name);
            order->AddAttribute(attribute, true);
            attribute->m_typeText = "money";
            attribute->m_typeName = "money";
            attribute->SetTypeUuid(money->GetUuid(), true);
        }
        // "total" is the element the pages edit, so it gets two tags and a constraint to work on.
        MElement* total = order->AttributeAt(0);
        total->SetTaggedValue("author", "Smith");
        total->SetTaggedValue("unit", "EUR");
        total->AddConstraint(new MConstraint("total >= 0"));
        AX_XmiManager manager;
        ASSERT_TRUE(manager.SaveModel(&source, root, m_dir.File("source.xkvd"), false, false))
            << manager.GetMessage();
        // The model is a local object, so the global has to let go of it before this function
        // returns.
        source.CloseFiles();
        MModel::SetCurrent(nullptr);
    }
    void Load()
    {
        m_model = std::make_unique<MModel>();
        MModel::SetCurrent(m_model.get());
        m_model->AddStandardStereotypes();
        AX_XmiManager manager;
        ASSERT_TRUE(manager.LoadModel(m_model.get(), m_model->GetRoot(), m_dir.File("source.xkvd"),
                                      false))
            << manager.GetMessage();
        // The loaded elements are new objects and have to be looked up again. Attributes are taken
        // by position, which relies on the file keeping "total" before "tax".
        m_order = m_model->FindElementByName("Order");
        ASSERT_NE(m_order, nullptr);
        m_total = static_cast<MClass*>(m_order)->AttributeAt(0);
        m_tax = static_cast<MClass*>(m_order)->AttributeAt(1);
    }
    std::string Save(const wxString& name)
    {
        AX_XmiManager manager;
        EXPECT_TRUE(manager.SaveModel(m_model.get(), m_model->GetRoot(), m_dir.File(name), false,
                                      false))
            << manager.GetMessage();
        m_model->CloseFiles();
        // Reset once the files are closed, so the root carries no handle from this save into the
        // next one.
        m_model->GetRoot()->m_lockHandle = -1;
        return Bytes(m_dir.File(name));
    }

    // Every page edited: a new tag, the first tag cloned, the constraint
    // deleted, "persistent" renamed to "stored", "money" to "amount", and a
    // class made for the typed type "Invoice". Ends with `button`.
    int EditEverything(int button)
    {
        // Created with new because wxWidgets deletes the window itself after Destroy().
        auto* dialog = new PagesTestDialog(m_total, m_model->GetRoot());
        dialog->TransferDataToWindow();
        // A start value that differs from both buttons, so the code returned at the end must come
        // from the press.
        dialog->SetReturnCode(0);
        dialog->Show();
        // The three answers stand in the order of the presses below. Cloning the tag and deleting
        // the constraint have none, as no dialog is expected for them.
        ScriptedDialogs dialogs;
        dialogs
            .Expect("Tagged value",
                    [](wxDialog& single) {
                        static_cast<AX_TaggedSingleDialog&>(single).GetValueField()->SetValue("1");
                        PressButton(single, kDialogOK);
                    })
            .Expect("Stereotype",
                    [](wxDialog& single) {
                        static_cast<AX_StereotypeSingleDialog&>(single).GetNameField()->SetValue(
                            "stored");
                        PressButton(single, kDialogOK);
                    })
            .Expect("Datatype", [](wxDialog& single) {
                static_cast<AX_DatatypeSingleDialog&>(single).GetNameField()->SetValue("amount");
                PressButton(single, kDialogOK);
            });
        // The tags start as author, unit. New adds newtag1 after unit, then Clone on row 0 puts
        // author_copy right behind author, which gives author, author_copy, unit, newtag1.
        dialog->tags->GetList()->SelectItem(1);
        PressListButton(*dialog->tags, kListNew);
        dialog->tags->GetList()->SelectItem(0);
        PressListButton(*dialog->tags, kListClone);
        dialog->constraints->GetList()->SelectItem(0);
        PressListButton(*dialog->constraints, kListDelete);

        AX_ListCtrl* stereotypes = dialog->stereotypes->GetList();
        // The row is searched by its text because the standard stereotypes are in the same list.
        for (long row = 0; row < stereotypes->GetItemCount(); ++row)
            if (stereotypes->GetItemText(row) == "persistent")
                stereotypes->SelectItem(row);
        PressListButton(*dialog->stereotypes, kListEdit);
        AX_ListCtrl* datatypes = dialog->datatypes->GetList();
        datatypes->SelectItem(datatypes->FindItem(-1, "money"));
        PressListButton(*dialog->datatypes, kListEdit);

        dialog->types->combo->SetValue("Invoice");
        PressButton(*dialog->types->create, dialog->types->create->GetId());
        // The two renames and the new class make three. They concern other parts of the model and
        // wait for OK; the tag and constraint edits are not counted.
        EXPECT_EQ(dialog->GetPendingChangeCount(), 3u);

        PressButton(*dialog, button);
        // Read before Destroy(), after which the dialog must not be used. Destruction of a
        // top-level window is deferred, and the yield gives it the chance to happen before the
        // test goes on.
        const int code = dialog->GetReturnCode();
        dialog->Destroy();
        wxYield();
        return code;
    }

    kvtest::TempDir m_dir;
    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    // These three point into m_model without owning anything; they are valid only until it is
    // reset, and Load() sets them anew.
    MElement* m_order = nullptr;
    MElement* m_total = nullptr;
    MElement* m_tax = nullptr;
};

// Equal bytes cover everything the file stores, and the two last checks look at the model in
// memory for the class and the rename that were pending.
TEST_F(PagesRoundTrip, CancelLeavesTheSavedModelByteForByte)
{
    const std::string before = Save("before.xkvd");
    EXPECT_EQ(EditEverything(kDialogCancel), kDialogCancel);
    EXPECT_EQ(Save("after.xkvd"), before);
    EXPECT_EQ(m_model->FindElementByName("Invoice"), nullptr);
    EXPECT_EQ(m_order->m_stereotype, "persistent");
}

TEST_F(PagesRoundTrip, OkWritesTheRowsAndCarriesOutTheRenames)
{
    EXPECT_EQ(EditEverything(kDialogOK), kDialogOK);
    std::vector<wxString> tags;
    for (const auto& entry : m_total->m_taggedValues)
        tags.push_back(entry.item->GetText(false));
    EXPECT_EQ(tags, (std::vector<wxString>{"author = Smith", "author_copy = Smith", "unit = EUR",
                                           "newtag1 = 1"}));
    EXPECT_TRUE(m_total->m_constraints.empty());
    // The class was not the element being edited, so this value shows the rename reaching the
    // stereotype's users elsewhere in the model.
    EXPECT_EQ(m_order->m_stereotype, "stored");
    EXPECT_EQ(m_tax->m_typeText, "amount");
    EXPECT_EQ(m_total->m_typeText, "Invoice");
    // The type is held by its text alone here: the uuid of "money" is gone and none takes its
    // place, even though the class now exists.
    EXPECT_EQ(m_total->m_typeUuid, "");
    MElement* invoice = m_model->FindElementByName("Invoice");
    ASSERT_NE(invoice, nullptr);
    // The new class goes into the package that owns Order, the class of the edited attribute, and
    // not into the root.
    EXPECT_EQ(invoice->GetOwnerUuid(), m_order->GetOwnerUuid());

    // What was confirmed survives the file.
    Save("after.xkvd");
    m_model->CloseFiles();
    // The old model has to be gone and the global cleared before Load() builds the next one. From
    // here until then m_order, m_total and m_tax dangle.
    m_model.reset();
    MModel::SetCurrent(nullptr);
    // Load() reads a fixed file name, so the saved result is copied over the source file.
    wxCopyFile(m_dir.File("after.xkvd"), m_dir.File("source.xkvd"));
    Load();
    EXPECT_EQ(m_order->m_stereotype, "stored");
    EXPECT_EQ(m_tax->m_typeText, "amount");
    EXPECT_EQ(m_total->m_taggedValues.size(), 4u);
    EXPECT_NE(m_model->FindElementByName("Invoice"), nullptr);
    EXPECT_NE(m_model->FindElementByName("amount"), nullptr);
}

} // namespace
