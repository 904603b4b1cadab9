/*
 * Checks AX_DialogHelper without real dialogs: picking a model template from a directory, and
 * bringing edited model properties back to the root package. ThePrompt() supplies the scripted
 * answers and takes the messages, and a function set with SetModelDialogRun stands in for the
 * properties dialog. That function edits a copy of the root, which replaces the root's content on
 * OK but not on Cancel or for a read-only root. Both fixtures install their own current object in
 * SetUp and must put the old one back in TearDown.
 */
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DialogHelper.h"
#include "model/AX_ConfigRec.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"
#include "model/ModelRec.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <memory>

namespace {

using kvtest::ThePrompt;

// --- the choice of a model template ---

class TemplateChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.modelsDir = m_models.Path() + "/";
        m_old = AX_ConfigRec::SetCurrent(&m_settings);
    }
    void TearDown() override { AX_ConfigRec::SetCurrent(m_old); }
    // Creates an empty file: the choice goes by name and kind, not by content.
    void Touch(const wxString& name) { wxFFile(m_models.File(name), "w").Close(); }

    kvtest::TempDir m_models;
    AX_ConfigRec m_settings;
    const AX_ConfigRec* m_old = nullptr;
};

TEST_F(TemplateChoice, OffersOnlyTemplateFilesOfTheModelsDirectory)
{
    // Each of the other entries fails one condition: shop.xkvd has another extension, .hidden.xkvt
    // is hidden and folder.xkvt is a directory. That leaves two to offer.
    Touch("shop.xkvt");
    Touch("bank.xkvt");
    Touch("shop.xkvd");
    Touch(".hidden.xkvt");
    ASSERT_TRUE(wxMkdir(m_models.File("folder.xkvt")));
    ThePrompt().ExpectChoice("Select model template (ESC for empty model)", "New Model", 1);
    const wxString chosen = AX_DialogHelper().SelectModelTemplate();
    // Offered by name, in the directory's order; the answer is the chosen one's path.
    std::vector<wxString> offered = ThePrompt().LastChoices();
    ASSERT_EQ(offered.size(), 2u);
    // The directory's order is not fixed, so the index is worked out: for "bank", "shop" it is 1
    // and the other entry is offered[0]; for the reverse order it is 0 and the other is
    // offered[1].
    const int shop = offered[0] == "shop" ? 0 : 1;
    EXPECT_EQ(offered[1 - shop], "bank");
    ThePrompt().ExpectChoice("Select model template (ESC for empty model)", "New Model", shop);
    EXPECT_EQ(AX_DialogHelper().SelectModelTemplate(), m_models.File("shop.xkvt"));
    // The first prompt was answered with index 1, whichever name stood there.
    EXPECT_EQ(chosen, m_models.File(offered[1] + ".xkvt"));
}

TEST_F(TemplateChoice, EscapeOrNoTemplateGivesAnEmptyModel)
{
    // No choice is scripted here: with no template in the directory, the helper must answer
    // without asking.
    EXPECT_EQ(AX_DialogHelper().SelectModelTemplate(), "");
    Touch("shop.xkvt");
    ThePrompt().ExpectChoice("Select model template (ESC for empty model)", "New Model", -1);
    EXPECT_EQ(AX_DialogHelper().SelectModelTemplate(), "");
}

TEST_F(TemplateChoice, UnreadableModelsDirectoryIsReported)
{
    m_settings.modelsDir = m_models.File("gone");
    ThePrompt().ExpectMessage("Cannot open directory " + m_models.File("gone"), "Problem");
    EXPECT_EQ(AX_DialogHelper().SelectModelTemplate(), "");
}

// --- the model properties ---

class ModelProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = MModel::SetCurrent(&m_model);
        m_model.InitNewModel();
        m_stereotype = Root()->NewStereotype("ledger", 2, MElement::MakeUuid(), true);
        // The uuid is kept beside the pointer because a confirmed dialog leaves the root with
        // copies, after which m_stereotype must not be used.
        m_stereotypeUuid = m_stereotype->m_uuid;
        m_model.SetModified(false);
    }
    void TearDown() override
    {
        // The installed function captures this fixture, so it has to go before the fixture does.
        // The test without a dialog also relies on none being left over.
        AX_DialogHelper::SetModelDialogRun({});
        m_model.DeleteRoot();
        MModel::SetCurrent(m_old);
    }
    MPackage* Root() { return m_model.GetRoot(); }

    // A dialog that renames the root, adds a stereotype and ends with `command`.
    void InstallDialog(int command)
    {
        AX_DialogHelper::SetModelDialogRun([this, command](const wxString& title,
                                                           ModelRec& record, MPackage& root) {
            titles.push_back(title);
            // The dialog gets a copy with as many stereotypes as the root, so edits can be dropped
            // by leaving the root alone.
            EXPECT_NE(&root, Root());
            EXPECT_EQ(root.m_stereotypes.size(), Root()->m_stereotypes.size());
            // The root's own items are out of the lookup maps meanwhile.
            EXPECT_EQ(m_model.FindStereotype(m_stereotypeUuid), nullptr);
            root.m_name = "Shop";
            root.NewStereotype("journal", 2, "kv:journal", false);
            record.modelName = "Shop";
            return command;
        });
    }

    MModel m_model;
    MModel* m_old = nullptr;
    MStereotype* m_stereotype = nullptr;
    wxString m_stereotypeUuid;
    std::vector<wxString> titles;
};

TEST_F(ModelProperties, ConfirmedDialogGivesTheRootTheEditedCopy)
{
    InstallDialog(kDialogOK);
    ModelRec record = m_model.GetProperties();
    EXPECT_TRUE(AX_DialogHelper().EditModelProperties(record, Root()));
    EXPECT_EQ(titles, std::vector<wxString>{"Korvanta Model"});
    EXPECT_EQ(Root()->m_name, "Shop");
    EXPECT_EQ(record.modelName, "Shop");
    EXPECT_TRUE(m_model.IsModified());
    ASSERT_NE(m_model.FindStereotype("kv:journal"), nullptr);
    // The stereotype was added to the copy, yet its owner must be the real root.
    EXPECT_EQ(m_model.FindStereotype("kv:journal")->m_ownerUuid, Root()->m_uuid);
    // The root holds copies of the edited items now, registered again.
    ASSERT_NE(m_model.FindStereotype(m_stereotypeUuid), nullptr);
    EXPECT_EQ(m_model.FindStereotype(m_stereotypeUuid)->m_name, "ledger");
}

// The confirmed field is the helper's answer, not a sign that anything was applied: a read-only
// root answers true after OK and still keeps its old content.
struct UnappliedCase
{
    const char* name;
    int command;
    bool readOnly;
    bool confirmed;
    const char* title;
};

void PrintTo(const UnappliedCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnappliedProperties : public ModelProperties,
                            public ::testing::WithParamInterface<UnappliedCase>
{
};

TEST_P(UnappliedProperties, RootStaysAsItWas)
{
    const UnappliedCase c = GetParam();
    Root()->m_readOnly = c.readOnly;
    InstallDialog(c.command);
    const size_t stereotypes = Root()->m_stereotypes.size();
    ModelRec record = m_model.GetProperties();
    EXPECT_EQ(AX_DialogHelper().EditModelProperties(record, Root()), c.confirmed);
    EXPECT_EQ(titles, std::vector<wxString>{c.title});
    EXPECT_EQ(Root()->m_name, "new_model");
    EXPECT_EQ(Root()->m_stereotypes.size(), stereotypes);
    EXPECT_FALSE(m_model.IsModified());
    EXPECT_EQ(m_model.FindStereotype("kv:journal"), nullptr);
    // Comparing pointers shows that the original stereotype is registered again, not a copy of it.
    EXPECT_EQ(m_model.FindStereotype(m_stereotype->m_uuid), m_stereotype);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnappliedProperties,
    ::testing::Values(UnappliedCase{"Cancelled", kDialogCancel, false, false, "Korvanta Model"},
                      UnappliedCase{"ReadOnlyRoot", kDialogOK, true, true,
                                    "Korvanta Model  (readonly)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelProperties, WithoutTheDialogTheUserIsToldAndNothingChanges)
{
    ThePrompt().ExpectMessage("The model properties dialog is not available yet.",
                              "Korvanta Model");
    ModelRec record = m_model.GetProperties();
    EXPECT_FALSE(AX_DialogHelper().EditModelProperties(record, Root()));
    EXPECT_EQ(m_model.FindStereotype(m_stereotype->m_uuid), m_stereotype);
    // One message is scripted for two calls: without a root the helper answers false and says
    // nothing.
    EXPECT_FALSE(AX_DialogHelper().EditModelProperties(record, nullptr));
}

} // namespace
