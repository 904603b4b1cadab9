// A Rose model as the other tool writes it, with a unit in a subfolder, a
// sequence diagram and simplified Chinese names, imported, exported and
// imported again: the second import holds the same elements, names,
// diagrams and shape positions as the first.

#include "RoseImportFixture.h"

#include "support/DiagramRecordChecks.h"
#include "support/ModelFields.h"
#include "support/ModelKindCounts.h"
#include "support/RepeatedXmiIds.h"
#include "interchange/rose/AX_RoseExport.h"
#include "persistence/AX_XmiManager.h"

#include <algorithm>

namespace {

class RoseRoundTrip : public RoseImportTest
{
protected:
    // The model's design view as the dump shows it, with ids counted afresh.
    wxString DesignView()
    {
        m_ids.clear();
        m_records.clear();
        MElement* design = Find("DesignView");
        return design ? Dump(design) : wxString("no design view");
    }
};

TEST_F(RoseRoundTrip, ExportedModelImportsBackTheSame)
{
    Root()->Clear();
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage("Do you wish to import .CAT files?\n", "Import CAT files", wxYES);
    AX_RoseImport first;
    ASSERT_TRUE(Import(first, kvtest::DataFile("petal/roundtrip/shop.mdl")));
    EXPECT_EQ(U8(first.Log()), "");
    const wxString before = DesignView();
    // What the fixture holds reached the model (names in GB2312 included).
    for (const char* path : {"DesignView/订单/客户", "DesignView/订单/Main", "DesignView/订单/下单/下单",
                             "DesignView/Billing/发票", "DesignView/Billing/发票"}) {
        EXPECT_NE(Find(wxString::FromUTF8(path)), nullptr) << path;
    }

    const wxString path = m_dir.File("again.mdl");
    {
        AX_RoseExport exporter;
        ASSERT_TRUE(exporter.Export(Root(), path));
        EXPECT_EQ(U8(exporter.Warnings()), "");
    }
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    EXPECT_NE(bytes.find("charSet    \t134)"), std::string::npos);
    EXPECT_EQ(bytes.find('?'), std::string::npos) << "no name lost to the code page";

    auto again = std::make_unique<MModel>();
    MModel::SetCurrent(again.get());
    again->InitNewModel();
    std::swap(m_model, again);
    Root()->Clear();
    AX_RoseImport second;
    ASSERT_TRUE(Import(second, path));
    EXPECT_EQ(U8(second.Log()), "");
    EXPECT_EQ(U8(DesignView()), U8(before));
    // The first model goes while it is the current one.
    MModel::SetCurrent(again.get());
    again.reset();
    MModel::SetCurrent(m_model.get());
}

} // namespace

// Every Rose fixture through each border a user's model crosses: imported as
// the shell does into a new model, exported as .mdl and imported again,
// saved and reopened. The counts of every element kind stay those of the
// first import at every step, no record points at nothing, and no written
// model file holds an id twice.
namespace roundtrip {

struct RoseFile
{
    const char* name;
    const char* path;  // below tests/data
    // The units the file names and the import reads; each one's package
    // keeps the unit's file name as a tagged value, which the export does
    // not carry: it writes the unit's contents into the one file.
    int unitsRead;
    // The log of the first import (the warnings box shows it); "%DATA%"
    // stands for the test data folder.
    const char* firstLog;
    // A unit the import cannot find: the user is asked for its folder and
    // cancels. The export names it again as a unit not loaded, so the import
    // of the export asks for it too.
    const char* missingUnit = "";
};

void PrintTo(const RoseFile& file, std::ostream* os) { *os << file.name; }

// Saves a model as the shell does.
void SaveModelFile(MModel& model, const wxString& path)
{
    MModel::SetCurrent(&model);
    AX_XmiManager manager;
    EXPECT_TRUE(manager.SaveModel(&model, model.GetRoot(), path, false, true)) << U8(manager.GetMessage());
}

// Opens a saved model file as the shell does, into a new model made current.
std::unique_ptr<MModel> ReopenModelFile(const wxString& path)
{
    auto model = std::make_unique<MModel>();
    MModel::SetCurrent(model.get());
    model->ResetRoot();
    model->AddStandardStereotypes();
    AX_XmiManager manager;
    EXPECT_TRUE(manager.LoadModel(model.get(), model->GetRoot(), path, false)) << U8(manager.GetMessage());
    return model;
}

class RoseRoundTripTable : public RoseImportTest, public ::testing::WithParamInterface<RoseFile>
{
protected:
    // A new model, made current, as the shell starts one for an import into
    // the root.
    std::unique_ptr<MModel> NewModel()
    {
        auto model = std::make_unique<MModel>();
        MModel::SetCurrent(model.get());
        model->InitNewModel();
        model->GetRoot()->Clear();
        model->AddStandardStereotypes();
        return model;
    }
    // Imports the file into a new model's root; the log goes to `log`.
    std::unique_ptr<MModel> Imported(const wxString& path, wxString& log)
    {
        auto model = NewModel();
        AX_RoseImport importer;
        EXPECT_TRUE(importer.Import(model.get(), model->GetRoot(), path)) << U8(importer.Log());
        log = importer.Log();
        return model;
    }
    void Save(MModel& model, const wxString& path) { SaveModelFile(model, path); }
    std::unique_ptr<MModel> Reopened(const wxString& path) { return ReopenModelFile(path); }
    // Checks one step's model against the first import's counts.
    void ExpectKept(MModel& model, const kvtest::KindCounts& expected, const char* step)
    {
        SCOPED_TRACE(step);
        MModel::SetCurrent(&model);
        const kvtest::KindCounts counts = kvtest::CountKinds(model.GetRoot());
        EXPECT_EQ(counts, expected) << kvtest::DescribeKindCounts(counts) << "where the first import held\n"
                                    << kvtest::DescribeKindCounts(expected);
        EXPECT_EQ(kvtest::DanglingRecords(model, *model.GetRoot()), std::vector<std::string>());
    }
    // Every model goes while it is the current one.
    void Discard(std::unique_ptr<MModel>& model)
    {
        if (!model)
            return;
        MModel::SetCurrent(model.get());
        model->CloseFiles();
        model.reset();
        MModel::SetCurrent(m_model.get());
    }
};

TEST_P(RoseRoundTripTable, CountsOfEveryKindSurviveEveryStep)
{
    const RoseFile& file = GetParam();
    ExpectUuidQuestion();
    if (file.unitsRead > 0 || *file.missingUnit)
        kvtest::ThePrompt().ExpectMessage("Do you wish to import .CAT files?\n", "Import CAT files", wxYES);
    if (*file.missingUnit)
        kvtest::ThePrompt().ExpectText(file.missingUnit, ".CAT directory", "", false);
    wxString firstLog = file.firstLog;
    firstLog.Replace("%DATA%", kvtest::DataFile(""));
    if (!firstLog.empty())
        ExpectWarningsBox(firstLog);
    wxString log;
    auto first = Imported(kvtest::DataFile(file.path), log);
    EXPECT_EQ(U8(log), U8(firstLog));
    MModel::SetCurrent(first.get());
    const kvtest::KindCounts counts = kvtest::CountKinds(first->GetRoot());
    ExpectKept(*first, counts, "first import");

    const wxString exported = m_dir.File("exported.mdl");
    {
        MModel::SetCurrent(first.get());
        AX_RoseExport exporter;
        ASSERT_TRUE(exporter.Export(first->GetRoot(), exported));
        EXPECT_EQ(U8(exporter.Warnings()), "");
    }
    MModel::SetCurrent(first.get());
    const kvtest::NodePlaces places = kvtest::CollectNodePlaces(*first, *first->GetRoot());
    if (*file.missingUnit) {
        kvtest::ThePrompt().ExpectMessage("Do you wish to import .CAT files?\n", "Import CAT files", wxYES);
        kvtest::ThePrompt().ExpectText(file.missingUnit, ".CAT directory", "", false);
        kvtest::ThePrompt().ExpectMessageContaining(" not found, their packages are left empty: ",
                                                    ".MDL Import Warnings");
    }
    auto second = Imported(exported, log);
    if (!*file.missingUnit) {
        EXPECT_EQ(U8(log), "");
    }
    kvtest::KindCounts exportedCounts = counts;
    if (file.unitsRead > 0 && (exportedCounts["tagged value"] -= file.unitsRead) == 0)
        exportedCounts.erase("tagged value");
    ExpectKept(*second, exportedCounts, "export imported again");
    // Every shape where it was, at its size, within the unit that scaling
    // to the other tool's coordinates and back may cost.
    EXPECT_EQ(kvtest::MovedNodes(places, kvtest::CollectNodePlaces(*second, *second->GetRoot())),
              std::vector<std::string>());

    std::vector<std::unique_ptr<MModel>> reopened;
    for (auto* model : {first.get(), second.get()}) {
        const wxString saved = m_dir.File(model == first.get() ? "first.xkvd" : "second.xkvd");
        Save(*model, saved);
        EXPECT_EQ(kvtest::RepeatedXmiIds(saved), std::vector<std::string>()) << U8(saved);
        MModel::SetCurrent(model);
        const auto fields = kvtest::ModelFields(model->GetRoot());
        reopened.push_back(Reopened(saved));
        ExpectKept(*reopened.back(), model == first.get() ? counts : exportedCounts,
                   model == first.get() ? "first saved and reopened" : "second saved and reopened");
        // Every field of every element as the import made it.
        EXPECT_EQ(kvtest::FieldDifferences(fields, kvtest::ModelFields(reopened.back()->GetRoot())),
                  std::vector<std::string>())
            << (model == first.get() ? "first saved and reopened" : "second saved and reopened");
    }
    for (auto& model : reopened)
        Discard(model);
    Discard(second);
    Discard(first);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RoseRoundTripTable,
    ::testing::Values(RoseFile{"ShopWithUnitAndChineseNames", "petal/roundtrip/shop.mdl", 1, ""},
                      RoseFile{"HotelUseCasesOwnTheirInteractions", "petal/roundtrip/hotel.mdl", 0,
                               "(W) Line: 795 -- Not imported: 2 activations, 1 collaboration diagram, last uuid: "
                               "3C1E4A2B0006"},
                      RoseFile{"LibraryWithNavigableEnds", "petal/roundtrip/library.mdl", 0, ""},
                      RoseFile{"ComponentDependenciesAndRealizations", "petal/roundtrip/components.mdl", 0, ""},
                      RoseFile{"EcoreHierarchyWithInheritanceTrees", "petal/roundtrip/ecore_hierarchy.mdl", 0,
                               ""},
                      RoseFile{"StoreWithUnit", "petal/store.mdl", 1,
                               "(W) Line: 410 -- Not imported: 1 activation, last uuid: 4A1000000031"},
                      RoseFile{"Diagrams", "petal/diagram.mdl", 0, ""},
                      RoseFile{"StateMachine", "petal/statemachine.mdl", 0,
                               "(W) Line: 103 -- Not imported: 1 state action, last uuid: 4B0000000020"},
                      RoseFile{"Shop", "petal/shop.mdl", 0,
                               "(W) Line: 106 -- 1 .CAT file(s) not found, their packages are left empty: "
                               "'Legacy' (D:\\project\\rose\\constr.cat), last uuid: 3A0B1C2D0004\n"
                               "(W) Line: 130 -- Not imported: 1 unit file, last uuid: 3A0B1C2D0004",
                               "Give .CAT file directory for unit 'Legacy'\n(D:\\project\\rose\\constr.cat)"},
                      RoseFile{"SimplifiedChinese", "petal/gb2312.mdl", 0, ""},
                      RoseFile{"QuidAfterTheMembers", "petal/quid_after_members.mdl", 0, ""},
                      RoseFile{"ActivityTransitions", "petal/activity_transitions.mdl", 0,
                               "(W) Line: 34 -- Transition 'finish' left out: its source state was not imported, "
                               "last uuid: 6C0000000017\n"
                               "(W) Line: 22 -- Transition 'start' left out: its target state was not imported, "
                               "last uuid: 6C0000000013\n"
                               "(W) Line: 64 -- Not imported: 2 transitions, 1 activity state, last uuid: "
                               "6C0000000020"},
                      RoseFile{"WhatIsNotRead", "petal/leftout.mdl", 0,
                               "(W) Line: 59 -- Transition '' left out: its source state was not imported, last "
                               "uuid: 3E2B1C000015\n"
                               "(W) Line: 311 -- Not imported: 2 activity states, 2 swimlanes, 2 processors, 1 "
                               "state action, 1 transition, 1 synchronization bar, 1 activity diagram, 1 note "
                               "link, 1 activation, 1 destruction mark, 1 connection, 1 device, 1 deployment "
                               "diagram, last uuid: 3E2B1C000051"},
                      RoseFile{"UnitsWhereUsersKeepThem", "petal/units/orders.mdl", 4,
                               "(W) Line: 97 -- 1 .CAT file(s) not found, their packages are left empty: 'Archive' "
                               "($ARCHIVE\\Archive.cat), last uuid: 3E1A00000050\n"
                               "(W) Line: 98 -- 2 .CAT file(s) found elsewhere than named: 'Billing' from "
                               "%DATA%petal/units/Billing/Invoices.cat, 'Common' from "
                               "%DATA%petal/units/shared/deep/Common.cat, last uuid: 3E1A00000050\n"
                               "(W) Line: 98 -- Not imported: 1 unit file, last uuid: 3E1A00000050",
                               "Give .CAT file directory for unit 'Archive'\n($ARCHIVE\\Archive.cat)"}),
    [](const ::testing::TestParamInfo<RoseFile>& info) { return std::string(info.param.name); });

// A class realizing an interface, its realize relationship carrying a
// stereotype of the user's or none, and a class inheriting with one: after
// the import, after save and reopen, and after export and import again, the
// realization is one with its stereotype, the generalization one with its
// own, and every field is as the import made it.
struct RealizeCase
{
    const char* name;
    const char* petalStereotype;  // the realize relationship's, "" for none
    const char* stereotype;       // what the model shows on it
};

void PrintTo(const RealizeCase& c, std::ostream* os) { *os << c.name; }

class RoseRealizeStereotype : public RoseImportTest, public ::testing::WithParamInterface<RealizeCase>
{
protected:
    std::string Petal() const
    {
        const std::string stereotype = GetParam().petalStereotype;
        return "(object Petal version 50 charSet 0)\n"
               "(object Design \"Logical View\" quid \"D0\"\n"
               " root_category (object Class_Category \"Logical View\" quid \"P0\"\n"
               "  logical_models (list unit_reference_list\n"
               "   (object Class \"Switchable\" quid \"C1\" stereotype \"Interface\")\n"
               "   (object Class \"Device\" quid \"C2\")\n"
               "   (object Class \"Lamp\" quid \"C3\"\n"
               "    superclasses (list inheritance_relationship_list\n"
               "     (object Inheritance_Relationship quid \"G1\" stereotype \"extends\"\n"
               "      supplier \"Logical View::Device\" quidu \"C2\"))\n"
               "    realized_interfaces (list realize_rel_list\n"
               "     (object Realize_Relationship quid \"R1\"" +
               (stereotype.empty() ? std::string() : " stereotype \"" + stereotype + "\"") +
               "\n      supplier \"Logical View::Switchable\" quidu \"C1\"))))\n"
               "  logical_presentations (list unit_reference_list)))\n";
    }
    // The relationships of the class Lamp, by kind and stereotype.
    static std::vector<std::string> RelationshipsOfLamp(MModel& model)
    {
        MModel::SetCurrent(&model);
        std::vector<std::string> found;
        if (const auto* lamp = dynamic_cast<const MContainer*>(model.FindElementByName("Lamp")))
            for (const MElement* relationship : lamp->m_relationships)
                found.push_back(U8(relationship->GetKindName() + " " + relationship->m_stereotype));
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_P(RoseRealizeStereotype, RealizationKeepsItsKindAndStereotypeThroughEveryBorder)
{
    const RealizeCase& c = GetParam();
    const std::vector<std::string> expected = {"Generalization extends", std::string("Realization ") + c.stereotype};
    Root()->Clear();
    ExpectUuidQuestion();
    AX_RoseImport importer;
    ASSERT_TRUE(Import(importer, Write("lamp.mdl", Petal()))) << U8(importer.Log());
    EXPECT_EQ(U8(importer.Log()), "");
    EXPECT_EQ(RelationshipsOfLamp(Model()), expected) << "imported";

    const auto fields = kvtest::ModelFields(Root());
    const wxString saved = m_dir.File("lamp.xkvd");
    SaveModelFile(Model(), saved);
    std::unique_ptr<MModel> reopened = ReopenModelFile(saved);
    EXPECT_EQ(RelationshipsOfLamp(*reopened), expected) << "saved and reopened";
    EXPECT_EQ(kvtest::FieldDifferences(fields, kvtest::ModelFields(reopened->GetRoot())), std::vector<std::string>());
    MModel::SetCurrent(reopened.get());
    reopened->CloseFiles();
    reopened.reset();

    MModel::SetCurrent(m_model.get());
    const wxString exported = m_dir.File("lamp-again.mdl");
    {
        AX_RoseExport exporter;
        ASSERT_TRUE(exporter.Export(Root(), exported));
    }
    Root()->Clear();
    AX_RoseImport again;
    ASSERT_TRUE(Import(again, exported)) << U8(again.Log());
    EXPECT_EQ(RelationshipsOfLamp(Model()), expected) << "exported and imported again";
}

INSTANTIATE_TEST_SUITE_P(Stereotypes, RoseRealizeStereotype,
                         ::testing::Values(RealizeCase{"None", "", "realization"},
                                           RealizeCase{"TheUsualOne", "realization", "realization"},
                                           RealizeCase{"OfTheUser", "implements", "implements"}),
                         [](const ::testing::TestParamInfo<RealizeCase>& info) {
                             return std::string(info.param.name);
                         });

// The static flag of what the Rose format marks "static": class
// attributes, operations and association roles, set, unset or not written.
// The import reads each, a save and reopen keeps it, and the export writes
// it so that the import of the export reads it again.
struct StaticCase
{
    const char* name;
    const char* petal;     // the object's "static" property, "" for none
    bool isStatic;
};

void PrintTo(const StaticCase& c, std::ostream* os) { *os << c.name; }

class RoseStaticFlags : public RoseImportTest, public ::testing::WithParamInterface<StaticCase>
{
protected:
    std::string Petal() const
    {
        const std::string flag = *GetParam().petal ? std::string(" static ") + GetParam().petal : std::string();
        return "(object Petal version 50 charSet 0)\n"
               "(object Design \"Logical View\" quid \"D0\"\n"
               " root_category (object Class_Category \"Logical View\" quid \"P0\"\n"
               "  logical_models (list unit_reference_list\n"
               "   (object Class \"Counter\" quid \"C1\"\n"
               "    operations (list Operations\n"
               "     (object Operation \"reset\" quid \"O1\"" + flag + " uid 0))\n"
               "    class_attributes (list class_attribute_list\n"
               "     (object ClassAttribute \"total\" quid \"A1\" type \"int\"" + flag + ")))\n"
               "   (object Class \"Registry\" quid \"C2\")\n"
               "   (object Association \"keeps\" quid \"S1\"\n"
               "    roles (list role_list\n"
               "     (object Role \"registry\" quid \"R1\" supplier \"Logical View::Registry\" quidu \"C2\"" +
               flag + " is_navigable TRUE)\n"
               "     (object Role \"counters\" quid \"R2\" supplier \"Logical View::Counter\" quidu \"C1\"))))\n"
               "  logical_presentations (list unit_reference_list)))\n";
    }
    // The first association below the element, wherever it is filed.
    static const MAssociation* FindAssociation(const MElement* element)
    {
        if (const auto* association = dynamic_cast<const MAssociation*>(element))
            return association;
        if (const auto* container = dynamic_cast<const MContainer*>(element))
            for (const ChildList* list : {&container->m_members, &container->m_relationships})
                for (const MElement* child : *list)
                    if (const MAssociation* found = FindAssociation(child))
                        return found;
        return nullptr;
    }
    // The scope of the attribute, the operation and both association ends.
    static std::vector<std::string> Scopes(MModel& model)
    {
        MModel::SetCurrent(&model);
        std::vector<std::string> scopes;
        if (const auto* counter = dynamic_cast<const MClass*>(model.FindElementByName("Counter"))) {
            for (const auto& attribute : counter->m_attributes)
                scopes.push_back(U8(attribute->m_name) + "=" + std::to_string(attribute->m_ownerScope));
            for (const auto& operation : counter->m_operations)
                scopes.push_back(U8(operation->m_name) + "=" + std::to_string(operation->m_ownerScope));
        }
        if (const auto* keeps = FindAssociation(model.GetRoot()))
            for (const MAssociationEnd* end : {&keeps->m_end1, &keeps->m_end2})
                scopes.push_back(U8(end->m_name) + "=" + std::to_string(end->m_ownerScope));
        std::sort(scopes.begin(), scopes.end());
        return scopes;
    }
};

TEST_P(RoseStaticFlags, AreReadKeptAndWrittenForMembersAndRoles)
{
    const std::string flag = GetParam().isStatic ? "1" : "0";
    const std::vector<std::string> expected = {"counters=0", "registry=" + flag, "reset=" + flag, "total=" + flag};
    Root()->Clear();
    ExpectUuidQuestion();
    AX_RoseImport importer;
    ASSERT_TRUE(Import(importer, Write("counter.mdl", Petal()))) << U8(importer.Log());
    EXPECT_EQ(Scopes(Model()), expected) << "imported";

    const wxString saved = m_dir.File("counter.xkvd");
    SaveModelFile(Model(), saved);
    std::unique_ptr<MModel> reopened = ReopenModelFile(saved);
    EXPECT_EQ(Scopes(*reopened), expected) << "saved and reopened";
    MModel::SetCurrent(reopened.get());
    reopened->CloseFiles();
    reopened.reset();

    MModel::SetCurrent(m_model.get());
    const wxString exported = m_dir.File("counter-again.mdl");
    {
        AX_RoseExport exporter;
        ASSERT_TRUE(exporter.Export(Root(), exported));
    }
    Root()->Clear();
    AX_RoseImport again;
    ASSERT_TRUE(Import(again, exported)) << U8(again.Log());
    EXPECT_EQ(Scopes(Model()), expected) << "exported and imported again";
}

INSTANTIATE_TEST_SUITE_P(Flags, RoseStaticFlags,
                         ::testing::Values(StaticCase{"Set", "TRUE", true}, StaticCase{"Unset", "FALSE", false},
                                           StaticCase{"NotWritten", "", false}),
                         [](const ::testing::TestParamInfo<StaticCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace roundtrip
