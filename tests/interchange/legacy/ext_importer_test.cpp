/*
 * Runs AX_ExtImporter over small project trees and follows an import through its stages: the
 * project file is accepted or refused, its stored directory is matched to one that exists here,
 * and the files and subdirectories in it become diagrams, elements and packages. Messages are
 * announced to ThePrompt() before the import that shows them; return values and Find() tell what
 * reached the model. Several tests rest on the order of the walk: subdirectories come before the
 * files beside them, and an error ends the walk but keeps what was made earlier.
 */
#include "LegacyImportFixture.h"

#include "model/MDiagramKind.h"

#include <unistd.h>

namespace {

using kvtest::ThePrompt;

const char* const kClassDiagram = "Class Diagram";

// The text in more follows the name directly, so it must start with its own comma. Ids count
// within one file only, which is why many files here can use 1.
std::string ClassShape(int id, const std::string& name, const std::string& more = "")
{
    return "shape(id = " + std::to_string(id) + ", type = \"AX_ClassShape\", name = \"" + name + "\"" + more + ").\n";
}

class LegacyProject : public LegacyImportTest
{
protected:
    void ExpectCannotProcess() { ThePrompt().ExpectMessage("Cannot process project file!", "Project import"); }
};

// --- the project file ---

struct TitleCase
{
    const char* what;
    // DIR marks the place of the model folder. The test fills it in, because the temporary path is
    // not known when the table is built.
    std::string text;
    bool accepted;
};

void PrintTo(const TitleCase& c, std::ostream* out)
{
    *out << c.what;
}

// The parameter comes from WithParamInterface because LegacyImportTest already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class LegacyProjectFile : public LegacyImportTest, public ::testing::WithParamInterface<TitleCase>
{
};

TEST_P(LegacyProjectFile, OnlyAProjectOfTheTwoTitlesIsRead)
{
    const TitleCase& c = GetParam();
    MakeDir("model");
    std::string text = c.text;
    // The search minds letter case, so it does not hit the "Dir" in projectDir. The case with an
    // empty directory has no mark and is used as it stands.
    const std::string::size_type at = text.find("DIR");
    if (at != std::string::npos)
        text.replace(at, 3, U8(m_dir.File("model")));
    const wxString path = Write("p.kpf", text);
    // A name different from Demo makes the last check meaningful: after a refusal the root must
    // still be called Before.
    Root()->SetName("Before", true);
    if (!c.accepted)
        ThePrompt().ExpectMessage("Cannot process project file!", "Project import");
    EXPECT_EQ(ImportInto(Root(), path), c.accepted) << c.what;
    EXPECT_EQ(U8(Root()->m_name), c.accepted ? "Demo" : "Before") << c.what;
}

// A title counts whether written as a string or as a quoted word, but its letter case must match.
// In the case with two project clauses the second has a wrong title and a directory /nowhere, so
// it would fail if the last clause won.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyProjectFile,
    ::testing::Values(
        TitleCase{"current title", "project(title = \"Korvanta Project File\", name = Demo, projectDir = \"DIR\").", true},
        TitleCase{"1.0 title", "project(title = \"Korvanta 1.0 Project File\", name = Demo, projectDir = \"DIR\").",
                  true},
        TitleCase{"title as a word", "project(title = 'Korvanta Project File', name = Demo, projectDir = \"DIR\").",
                  true},
        TitleCase{"title in other letter case",
                  "project(title = \"korvanta project file\", name = Demo, projectDir = \"DIR\").", false},
        TitleCase{"no title", "project(name = Demo, projectDir = \"DIR\").", false},
        TitleCase{"empty project directory", "project(title = \"Korvanta Project File\", name = Demo, projectDir = \"\").",
                  false},
        TitleCase{"no project clause", "settings(title = \"Korvanta Project File\", name = Demo, projectDir = \"DIR\").",
                  false},
        TitleCase{"syntax error", "project(title = \"Korvanta Project File\",, name = Demo, projectDir = \"DIR\").",
                  false},
        TitleCase{"second project clause ignored",
                  "project(title = \"Korvanta Project File\", name = Demo, projectDir = \"DIR\").\n"
                  "project(title = \"Other\", name = Other, projectDir = \"/nowhere\").",
                  true},
        TitleCase{"other attributes ignored",
                  "project(title = \"Korvanta Project File\", name = Demo, u_projectDir = \"/x\", projectDir = \"DIR\").",
                  true}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::to_string(info.index); });

TEST_F(LegacyProject, MissingProjectFileIsReported)
{
    // A file that is not there gives the same message as one with a wrong title.
    ExpectCannotProcess();
    EXPECT_FALSE(ImportInto(Root(), m_dir.File("none.kpf")));
}

TEST_F(LegacyProject, EmptyProjectNamesTheTargetAndTheModel)
{
    MakeDir("model");
    // Emptied first, so that the checks for no members and no diagrams speak of the import and not
    // of anything a new model may start with.
    Root()->Clear();
    EXPECT_TRUE(ImportInto(Root(), WriteProject("Empty Project", "model")));
    EXPECT_EQ(U8(Root()->m_name), "Empty Project");
    EXPECT_EQ(U8(Model().GetProperties().modelName), "Empty Project");
    EXPECT_TRUE(Root()->m_members.empty());
    EXPECT_TRUE(Root()->m_diagrams.empty());
}

TEST_F(LegacyProject, ProjectNameIsKeptBesideASiblingOfThatName)
{
    MakeDir("model");
    // Kept from before the import, to compare with at the end.
    const wxString modelName = Model().GetProperties().modelName;
    auto* sibling = new MPackage("Demo");
    ASSERT_TRUE(Root()->AddOwned(sibling, true));
    auto* target = new MPackage("Target");
    ASSERT_TRUE(Root()->AddOwned(target, true));
    EXPECT_TRUE(ImportInto(target, WriteProject("Demo", "model")));
    // The target takes the project's name unchanged although its sibling Demo has it too; no
    // number is added to keep the two apart.
    EXPECT_EQ(U8(target->m_name), "Demo");
    // Only an import into the root renames the model.
    EXPECT_EQ(Model().GetProperties().modelName, modelName);
}

// --- the directory ---

// A project written on Windows names its directory with a drive and
// backslashes; copied here, the directory is found beside the project file.
TEST_F(LegacyProject, WindowsDirectoryIsFoundBesideTheProjectFile)
{
    Write("model/Main.kvc", Diagram(kClassDiagram, ClassShape(1, "A")));
    // The backslashes are halved twice: C++ turns four into two, and the clause file reads two as
    // one, which gives C:\Work\Demo\model. Of that path only the last folder, model, exists beside
    // Demo.kpf.
    const wxString project =
        Write("Demo.kpf", "project(title = \"Korvanta Project File\", name = Demo, "
                          "projectDir = \"C:\\\\Work\\\\Demo\\\\model\").\r\n");
    EXPECT_TRUE(ImportInto(Root(), project));
    EXPECT_NE(Find("Main"), nullptr);
    EXPECT_NE(Find("A"), nullptr);
}

TEST_F(LegacyProject, WithoutThatDirectoryTheProjectFilesOwnDirectoryIsRead)
{
    Write("Main.kvc", Diagram(kClassDiagram, ClassShape(1, "A")));
    // Neither Old nor Place exists in the temporary folder, so the files are taken from where
    // Demo.kpf lies, and Main.kvc is there.
    const wxString project = Write("Demo.kpf", "project(title = \"Korvanta Project File\", name = Demo, "
                                               "projectDir = \"D:\\\\Old\\\\Place\").\n");
    EXPECT_TRUE(ImportInto(Root(), project));
    EXPECT_NE(Find("Main"), nullptr);
}

// Needs no model, since ResolveProjectDirectory() is static and works on paths and folders alone.
TEST(LegacyProjectDirectory, ResolvesStoredPaths)
{
    kvtest::TempDir dir;
    wxFileName::Mkdir(dir.File("model"));
    const wxString project = dir.File("p.kpf");
    // The four calls go from the best match to the last resort: a path that exists is kept, a
    // relative one is taken from the project file's folder, a Windows path is tried by its last
    // folder name even with a backslash at its end, and with no match the project file's own
    // folder is the answer.
    EXPECT_EQ(AX_ExtImporter::ResolveProjectDirectory(dir.File("model"), project), dir.File("model"));
    EXPECT_EQ(AX_ExtImporter::ResolveProjectDirectory("model", project), dir.File("model"));
    EXPECT_EQ(AX_ExtImporter::ResolveProjectDirectory("C:\\Work\\model\\", project), dir.File("model"));
    EXPECT_EQ(AX_ExtImporter::ResolveProjectDirectory("C:\\Work\\other", project), dir.Path());
}

TEST_F(LegacyProject, DirectoryThatCannotBeOpenedStopsTheImport)
{
    AX_ExtImporter importer;
    const wxString missing = m_dir.File("missing");
    // One message is announced for two calls: it belongs to the missing folder, and the empty path
    // is refused without one.
    ThePrompt().ExpectMessage("Cannot open directory " + missing, "Problem");
    EXPECT_FALSE(importer.ImportDirectory(&Model(), Root(), missing));
    EXPECT_FALSE(importer.ImportDirectory(&Model(), Root(), wxString()));
}

TEST_F(LegacyProject, OnlyTheFourLowerCaseExtensionsAreDiagramFiles)
{
    // All files get the same valid text, so the file name alone decides which are read. The
    // extension of e.KVC is in upper case, g.kvc.bak ends in another one, and kvc has none.
    const std::string body = Diagram(kClassDiagram, "");
    for (const char* name : {"a.kvc", "b.kvu", "c.kvp", "d.kvk", "e.KVC", "f.kvx", "g.kvc.bak", "kvc"})
        Write(wxString("model/") + name, body);
    EXPECT_TRUE(ImportInto(Root(), WriteProject("Demo", "model")));
    std::vector<std::string> names;
    for (const MElement* diagram : Root()->m_diagrams)
        names.push_back(U8(diagram->m_name));
    // The order is compared as well: the diagrams must stand in the root in the order of their
    // file names.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(LegacyProject, DiagramFileNamedMainGivesDiagramMain)
{
    Write("model/Main.kvc", "diagram(type = \"Use Case Diagram\", textdocum = \"Overview\").\n");
    EXPECT_TRUE(ImportInto(Root(), WriteProject("Demo", "model")));
    auto* diagram = dynamic_cast<MDiagram*>(Find("Main"));
    // Null covers two failures, no element called Main and one that is not a diagram, because
    // dynamic_cast passes a null pointer on.
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->m_diagramKind, DiagramKind::UseCase);
    EXPECT_EQ(U8(diagram->m_documentation), "Overview");
    // Being in the tree is not enough; the model must also find the diagram by its uuid.
    EXPECT_EQ(Model().FindElement(diagram->GetUuid()), diagram);
}

TEST_F(LegacyProject, FileWithoutDiagramClauseIsPassedOver)
{
    // The shape is well formed, but without a diagram clause the whole file counts for nothing.
    // That is not an error: the import goes on with b.kvc and succeeds.
    Write("model/a.kvc", "shape(id = 1, type = \"AX_ClassShape\", name = \"Lost\").\n");
    Write("model/b.kvc", Diagram(kClassDiagram, ClassShape(1, "Kept")));
    EXPECT_TRUE(ImportInto(Root(), WriteProject("Demo", "model")));
    EXPECT_EQ(Find("a"), nullptr);
    EXPECT_EQ(Find("Lost"), nullptr);
    EXPECT_NE(Find("b"), nullptr);
    EXPECT_NE(Find("Kept"), nullptr);
}

struct TypeCase
{
    const char* what;
    std::string clause;
    // The type as the message shows it. A missing type appears as NA, the same as one written as
    // NA.
    const char* shown;
};

void PrintTo(const TypeCase& c, std::ostream* out)
{
    *out << c.what;
}

class LegacyDiagramType : public LegacyImportTest, public ::testing::WithParamInterface<TypeCase>
{
};

TEST_P(LegacyDiagramType, UnknownTypeStopsTheImport)
{
    const TypeCase& c = GetParam();
    // The files are read in the order of their names, so a is finished when b fails and c has not
    // been started.
    Write("model/a.kvc", Diagram(kClassDiagram, ClassShape(1, "Before")));
    Write("model/b.kvc", c.clause);
    Write("model/c.kvc", Diagram(kClassDiagram, ClassShape(1, "After")));
    ThePrompt().ExpectMessage(wxString("Unknown or illegal diagram type: ") + c.shown, "Project import");
    EXPECT_FALSE(ImportInto(Root(), WriteProject("Demo", "model"))) << c.what;
    // What came before the failure stays; nothing after it is read.
    EXPECT_NE(Find("Before"), nullptr) << c.what;
    EXPECT_EQ(Find("b"), nullptr) << c.what;
    EXPECT_EQ(Find("After"), nullptr) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, LegacyDiagramType,
                         ::testing::Values(TypeCase{"NA", "diagram(type = \"NA\").\n", "NA"},
                                           TypeCase{"no type", "diagram(textdocum = \"x\").\n", "NA"},
                                           TypeCase{"letter case", "diagram(type = \"class diagram\").\n",
                                                    "class diagram"}),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return std::to_string(info.index); });

TEST_F(LegacyProject, DiagramFileWithSyntaxErrorStopsTheImportSilently)
{
    Write("model/a.kvc", Diagram(kClassDiagram, ClassShape(1, "Before")));
    // No message is announced here. A syntax error in a diagram file shows only in the return
    // value, unlike an unknown type or a syntax error in the project file.
    Write("model/b.kvc", Diagram(kClassDiagram, "shape(id = 1,, name = x).\n"));
    EXPECT_FALSE(ImportInto(Root(), WriteProject("Demo", "model")));
    EXPECT_NE(Find("Before"), nullptr);
}

TEST_F(LegacyProject, SubdirectoriesBecomePackagesAndComeBeforeTheFiles)
{
    // The parent's diagram shows the class that the subdirectory's diagram
    // makes: it is one class, with the members of the subdirectory's file.
    Write("model/Main.kvc", Diagram(kClassDiagram, ClassShape(1, "Order", ", attributes = \"+ ignored : int\"")));
    Write("model/Domain/Orders.kvc", Diagram(kClassDiagram, ClassShape(1, "Order", ", attributes = \"+ id : int\"")));
    EXPECT_TRUE(ImportInto(Root(), WriteProject("Demo", "model")));
    auto* order = dynamic_cast<MClass*>(Find("Domain/Order"));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(Find("Order"), nullptr);
    // A class that exists already gets no attributes from a later shape: "ignored" from Main.kvc
    // must not join id.
    ASSERT_EQ(order->m_attributes.size(), 1u);
    EXPECT_EQ(U8(order->AttributeAt(0)->m_name), "id");
    const auto* main = dynamic_cast<MDiagram*>(Find("Main"));
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->m_items.size(), 1u);
    // The parent's diagram still has its own record, which points to the class in Domain.
    EXPECT_EQ(main->m_items[0]->m_elementUuid, order->GetUuid());
}

TEST_F(LegacyProject, SubdirectoryNamedLikeAPackageFillsItAndLikeAClassGetsANewPackage)
{
    // This package lies in Elsewhere, outside the target, so filling it proves that the name is
    // looked up beyond the target.
    auto* existing = new MPackage("Shared");
    auto* elsewhere = new MPackage("Elsewhere");
    ASSERT_TRUE(Root()->AddOwned(elsewhere, true));
    ASSERT_TRUE(elsewhere->AddOwned(existing, true));
    // A class of the directory's name cannot take in the files, so a package Billing has to be
    // made in the target.
    auto* cls = new MClass(MKind::Class, "Billing");
    ASSERT_TRUE(Root()->AddOwned(cls, true));
    auto* target = new MPackage("Target");
    ASSERT_TRUE(Root()->AddOwned(target, true));

    Write("model/Shared/s.kvc", Diagram(kClassDiagram, ClassShape(1, "InShared")));
    Write("model/Billing/b.kvc", Diagram(kClassDiagram, ClassShape(1, "InBilling")));
    EXPECT_TRUE(ImportInto(target, WriteProject("Demo", "model")));
    EXPECT_NE(Find("InShared", existing), nullptr);
    // The package found elsewhere is used instead of a new one, so the target gets none called
    // Shared.
    EXPECT_EQ(Find("Shared", target), nullptr);
    auto* billing = Find("Billing", target);
    ASSERT_NE(billing, nullptr);
    EXPECT_EQ(billing->m_kind, MKind::Package);
    EXPECT_NE(Find("InBilling", billing), nullptr);
}

TEST_F(LegacyProject, SubdirectoriesOfTheSameNameShareTheirPackage)
{
    // A is walked before B, so Common is made inside A, and the second directory of that name
    // fills the same package.
    Write("model/A/Common/a.kvc", Diagram(kClassDiagram, ClassShape(1, "One")));
    Write("model/B/Common/b.kvc", Diagram(kClassDiagram, ClassShape(1, "Two")));
    EXPECT_TRUE(ImportInto(Root(), WriteProject("Demo", "model")));
    MElement* common = Find("A/Common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(Find("B/Common"), nullptr);
    EXPECT_NE(Find("One", common), nullptr);
    EXPECT_NE(Find("Two", common), nullptr);
}

// A symbolic link back up the tree would make the walk endless.
TEST_F(LegacyProject, LinkBackUpTheTreeIsNotFollowed)
{
    Write("model/Sub/s.kvc", Diagram(kClassDiagram, ClassShape(1, "InSub")));
    // A relative link is resolved from the folder that holds it: Up in model/Sub leads to model,
    // and Self leads to model itself. ASSERT is used because without the links the test would
    // prove nothing.
    ASSERT_EQ(symlink("..", U8(m_dir.File("model/Sub/Up")).c_str()), 0);
    ASSERT_EQ(symlink(".", U8(m_dir.File("model/Self")).c_str()), 0);
    // A link to a directory outside the tree is followed like any directory.
    Write("outside/o.kvc", Diagram(kClassDiagram, ClassShape(1, "Outside")));
    ASSERT_EQ(symlink("../outside", U8(m_dir.File("model/Linked")).c_str()), 0);
    EXPECT_TRUE(ImportInto(Root(), WriteProject("Demo", "model")));
    // The package is named after the link, Linked, and not after the folder outside that it leads
    // to.
    EXPECT_NE(Find("Linked/Outside"), nullptr);
    EXPECT_NE(Find("Sub/InSub"), nullptr);
    EXPECT_EQ(Find("Sub/Up"), nullptr);
    EXPECT_EQ(Find("Self"), nullptr);
    EXPECT_EQ(CountNamed(*Root(), "Sub"), 1);
}

TEST_F(LegacyProject, RelationshipsAreConnectedAfterTheImport)
{
    // The line names its ends by the shape ids of the same file, 1 for A and 2 for B, so both
    // shapes are needed for it to have two ends.
    Write("model/Main.kvc",
          Diagram(kClassDiagram, ClassShape(1, "A") + ClassShape(2, "B") +
                                     "line(id = 3, type = \"AX_RelationshipShape\", from = 1, to = 2, relatype = 6).\n"));
    EXPECT_TRUE(ImportInto(Root(), WriteProject("Demo", "model")));
    MElement* a = Find("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(Root()->m_relationships.size(), 1u);
    // The relationship is held by the root, while A only has a link to it. The link must be in
    // place when ImportProject() returns, with no further call by the test.
    EXPECT_NE(a->FindLink(Root()->m_relationships[0]->GetUuid()), nullptr);
}

} // namespace
