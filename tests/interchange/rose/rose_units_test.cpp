/*
 * Runs whole imports of small Rose models through AX_RoseImport and checks the result, the log
 * text and the element tree left in the model. Most tests write a model and its unit files as text
 * into the test's folder, script the answers to the dialogs, import, and compare the complete log.
 * The answers have to be scripted before Import is called, because the dialogs come up while it
 * runs. Line numbers in the expected logs follow from the text the two builder functions write, so
 * a line added to or removed from either one shifts them. Parameterised tests cover how a unit's
 * written path becomes a relative one and where a unit is searched for.
 */
#include "RoseImportFixture.h"

#include <wx/filename.h>

namespace {

// Exactly one line, and it starts the models as well as the units; the line numbers in the
// expected logs count it in both.
const std::string kHeader = "(object Petal version 50 charSet 0)\n";

// A model whose Logical View holds one class and packages that name units.
std::string ModelNaming(const std::vector<std::string>& units)
{
    std::string packages;
    int n = 0;
    for (const std::string& unit : units) {
        // Counted up before use, so numbering starts at 1: the first package is "Unit1" with quid
        // "PU1". Unit() builds the same name and quid from its n, which is what ties a unit file
        // to the package naming it.
        ++n;
        packages += " (object Class_Category \"Unit" + std::to_string(n) + "\" quid \"PU" + std::to_string(n) +
                    "\" file_name \"" + unit + "\")\n";
    }
    // An empty list of units is fine: the closing brackets then follow Home directly and the model
    // holds no packages that name files.
    return kHeader + "(object Design \"Logical View\" quid \"D0\"\n"
                     " root_category (object Class_Category \"Logical View\" quid \"P0\"\n"
                     "  logical_models (list unit_reference_list\n"
                     " (object Class \"Home\" quid \"CH\")\n" +
           packages + ")))\n";
}

// A unit file whose package has the quid of the n-th package naming it.
std::string Unit(int n, const std::string& className)
{
    // Six lines of text. The importer's line counter goes on through a unit, and since the sixth
    // line is the last one, each unit read this way moves the later lines of the model by 5. The
    // class gets the quid "C" plus its name, so "Order" shows up in a log as "COrder".
    return kHeader + "(object Class_Category \"Unit" + std::to_string(n) + "\" is_unit TRUE quid \"PU" +
           std::to_string(n) + "\"\n documentation \"from the unit\"\n"
                               " logical_models (list unit_reference_list\n"
                               "  (object Class \"" +
           className + "\" quid \"C" + className + "\"))\n logical_presentations (list unit_reference_list))\n";
}

// The question about units, scripted with wxYES or wxNO as the answer. One expectation is enough
// for an import, however many units the model names.
const char* const kUnitQuestion = "Do you wish to import .CAT files?\n";
const char* const kUnitTitle = "Import CAT files";

// Adds to the shared fixture what several tests here need: a target package below the root and a
// count of the profile packages an import leaves behind.
class RoseImportDriver : public RoseImportTest
{
protected:
    // Gives an import a target other than the root. The new package has no "load_quid" tag; a test
    // that wants one sets it itself.
    MPackage* SubPackage(const wxString& name)
    {
        auto* package = new MPackage(name);
        EXPECT_TRUE(Root()->AddOwned(package, true));
        return package;
    }
    // Looks only at direct members of the root, not at nested packages, and goes by the name
    // alone.
    int CountProfileViews()
    {
        return static_cast<int>(std::count_if(Root()->m_members.begin(), Root()->m_members.end(),
                                              [](const MElement* e) { return e->m_name == "ProfileView"; }));
    }
};

// Calls Import on the importer directly, because the point is the null model. The file exists and
// the target is valid, so the refusal can come from nothing else, and it leaves no log entry.
TEST_F(RoseImportDriver, WithoutAModelNothingHappens)
{
    AX_RoseImport importer;
    EXPECT_FALSE(importer.Import(nullptr, Root(), Write("a.mdl", kHeader)));
    EXPECT_EQ(U8(importer.Log()), "");
}

// No warnings box is scripted, in contrast to the other failing imports below. Nothing has been
// read when the error is logged, so the line is 1 and the last uuid is blank.
TEST_F(RoseImportDriver, UnreadableFileIsLoggedButNotShown)
{
    AX_RoseImport importer;
    const wxString path = m_dir.File("missing.mdl");
    EXPECT_FALSE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8("(E) Line: 1 -- Cannot read file " + path + ", last uuid: "));
}

// Imports the same file into two packages in turn. The second import meets quids the first one has
// already brought in, and still has to succeed without a log entry.
TEST_F(RoseImportDriver, EveryImportAddsAProfileViewAndSubPackagesKeepTheirUuid)
{
    MPackage* first = SubPackage("First");
    MPackage* second = SubPackage("Second");
    const wxString firstUuid = first->GetUuid();
    const int before = CountProfileViews();
    const wxString path = Write("model.mdl", ModelNaming({}));
    for (MPackage* target : {first, second}) {
        // As the shell leaves it: the tag written back, empty.
        target->SetTag("load_quid", "");
        // Only the first import brings up the uuid question, although each round makes a new
        // importer.
        if (target == first)
            ExpectUuidQuestion();
        AX_RoseImport importer;
        EXPECT_TRUE(Import(importer, path, target));
        EXPECT_EQ(U8(importer.Log()), "");
        EXPECT_FALSE(target->FindTaggedValue("load_quid"));
    }
    // Compared with the count taken beforehand, since this test does not clear the root: one
    // profile package for each of the two imports.
    EXPECT_EQ(CountProfileViews(), before + 2);
    // The file's first package went into the target: its class is there.
    EXPECT_EQ(first->GetUuid(), firstUuid);
    // The uuid must still lead to the same object, not just be equal: the import refills the
    // package in place, and lookups by uuid have to keep finding it under its new name.
    EXPECT_EQ(Model().FindElement(firstUuid), first);
    EXPECT_EQ(U8(first->m_name), "DesignView");
    ASSERT_NE(Find("Home", first), nullptr);
    EXPECT_EQ(Find("Home", first)->GetOwnerUuid(), firstUuid);
}

// Here the tag is absent, whereas the test above sets it to an empty value. Only the absence
// brings up this message, and it does not stop the import.
TEST_F(RoseImportDriver, MissingLoadQuidWarnsAndImportsAnyway)
{
    MPackage* target = SubPackage("Target");
    const wxString path = Write("model.mdl", ModelNaming({}));
    kvtest::ThePrompt().ExpectMessage("Missing old quid for package!\n", "WARNING");
    ExpectUuidQuestion();
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path, target));
    EXPECT_NE(Find("Home", target), nullptr);
    EXPECT_EQ(Model().FindElement(target->GetUuid()), target);
}

// Goes through both halves of a postponed import: answering no leaves an empty package that
// remembers its quid in "load_quid", and importing the unit file into that package later completes
// it.
TEST_F(RoseImportDriver, UnitsNotImportedLeavePlaceholdersThatALaterImportFills)
{
    // Starts from an empty root, so paths such as "DesignView/Unit1" can only lead to what this
    // import made.
    Root()->Clear();
    const wxString path = Write("model.mdl", ModelNaming({"$CURDIR\\Unit1.cat"}));
    Write("Unit1.cat", Unit(1, "Order"));
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxNO);
    const wxString log = "(W) Line: 6 -- .CAT files were not imported., last uuid: PU1\n"
                         "(W) Line: 7 -- Not imported: 1 unit file, last uuid: PU1";
    ExpectWarningsBox(log);
    {
        AX_RoseImport importer;
        EXPECT_TRUE(Import(importer, path));
        EXPECT_EQ(U8(importer.Log()), U8(log));
    }
    auto* placeholder = dynamic_cast<MPackage*>(Find("DesignView/Unit1"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(U8(placeholder->m_documentation), "*** .CAT file not imported ***");
    EXPECT_EQ(U8(Tag(*placeholder, "load_quid")), "PU1");
    EXPECT_TRUE(placeholder->m_members.empty());
    const wxString uuid = placeholder->GetUuid();

    // The shell empties the package and keeps the tag; the unit fills it.
    AX_RoseImport later;
    // The unit file is now the file imported, with the placeholder as its target. Its package has
    // the quid PU1, the same as the tag kept above. No question and no warnings box is scripted
    // for this second run, and the log stays empty.
    EXPECT_TRUE(Import(later, m_dir.File("Unit1.cat"), placeholder));
    EXPECT_EQ(U8(later.Log()), "");
    // Other elements may refer to the placeholder by its uuid, so filling it must keep the uuid
    // and the object. The tag has served its purpose and is gone, and the placeholder text gives
    // way to the unit's documentation.
    EXPECT_EQ(placeholder->GetUuid(), uuid);
    EXPECT_EQ(Model().FindElement(uuid), placeholder);
    EXPECT_FALSE(placeholder->FindTaggedValue("load_quid"));
    EXPECT_EQ(U8(placeholder->m_documentation), "from the unit");
    EXPECT_NE(Find("Order", placeholder), nullptr);
}

// Both ways of naming a file beside the model, with a path variable and without, count as found
// where named: the log is empty and no warnings box is scripted.
TEST_F(RoseImportDriver, UnitContentLandsInThePackageThatNamedIt)
{
    Root()->Clear();
    const wxString path = Write("model.mdl", ModelNaming({"$CURDIR\\Unit1.cat", "Unit2.cat"}));
    Write("Unit1.cat", Unit(1, "Order"));
    Write("Unit2.cat", Unit(2, "Invoice"));
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxYES);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), "");
    EXPECT_EQ(U8(Dump(Find("DesignView"))), "Package 'DesignView'\n"
                                            "  Class 'Home'\n"
                                            "  Package 'Unit1' doc=from the unit\n"
                                            "    Class 'Order'\n"
                                            "  Package 'Unit2' doc=from the unit\n"
                                            "    Class 'Invoice'\n");
    // The name is kept as the model writes it, with variable and backslash, not as the path the
    // unit was read from.
    EXPECT_EQ(U8(Tag(*Find("DesignView/Unit1"), "old_filename")), "$CURDIR\\Unit1.cat");
    for (const char* name : {"DesignView/Unit1", "DesignView/Unit1/Order", "DesignView/Unit2/Invoice"}) {
        MElement* element = Find(name);
        ASSERT_NE(element, nullptr) << name;
        EXPECT_EQ(Model().FindElement(element->GetUuid()), element) << name;
    }
}

// A quid counts as defined twice only within one file: a unit's own
// definitions are forgotten when it ends, those of the file that named it
// hold on (among them the quid of the package the unit fills).
TEST_F(RoseImportDriver, DefinitionsCountTwiceOnlyWithinTheirOwnFile)
{
    Root()->Clear();
    const std::string model = kHeader + "(object Design \"Logical View\" quid \"D0\"\n"
                                        " root_category (object Class_Category \"Logical View\" quid \"P0\"\n"
                                        "  logical_models (list unit_reference_list\n"
                                        " (object Class \"Home\" quid \"CH\")\n"
                                        " (object Class_Category \"Unit1\" quid \"PU1\" file_name \"Unit1.cat\")\n"
                                        " (object Class \"Again\" quid \"CH\")\n"
                                        " (object Class \"Other\" quid \"PU1\"))))\n";
    const wxString path = Write("model.mdl", model);
    Write("Unit1.cat", kHeader + "(object Class_Category \"Unit1\" is_unit TRUE quid \"PU1\"\n"
                                 " logical_models (list unit_reference_list\n"
                                 "  (object Class \"Twin1\" quid \"CT\")\n"
                                 "  (object Class \"Twin2\" quid \"CT\")))\n");
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxYES);
    const wxString log = "(W) Line: 10 -- Quid CT defined twice; the second element gets a new uuid, last uuid: CT\n"
                         "(W) Line: 11 -- Quid CH defined twice; the second element gets a new uuid, last uuid: CH\n"
                         "(W) Line: 12 -- Quid PU1 defined twice; the second element gets a new uuid, last uuid: PU1";
    ExpectWarningsBox(log);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(log));
    // Elements that shared a quid must each be found under a uuid of their own; if two had the
    // same one, the lookup could return only one of them.
    for (const char* name : {"DesignView/Home", "DesignView/Again", "DesignView/Other", "DesignView/Unit1",
                             "DesignView/Unit1/Twin1", "DesignView/Unit1/Twin2"}) {
        MElement* element = Find(name);
        ASSERT_NE(element, nullptr) << name;
        EXPECT_EQ(Model().FindElement(element->GetUuid()), element) << name;
    }
}

// The two names differ only in letter case and lead to one file, so the second counts as the same
// unit. This is an error, not a warning: Import returns false.
TEST_F(RoseImportDriver, AUnitNamedTwiceIsCircularAndTheLogIsShownAfterTheFailure)
{
    Root()->Clear();
    const wxString path = Write("model.mdl", ModelNaming({"Unit1.cat", "unit1.CAT"}));
    const wxString unit = Write("Unit1.cat", Unit(1, "Order"));
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxYES);
    const wxString log = "(E) Line: 12 -- Detected circular .CAT file: " + unit + ", last uuid: PU2";
    ExpectWarningsBox(log);
    AX_RoseImport importer;
    EXPECT_FALSE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(log));
    // What was read before the failure stays; no profile package is added.
    EXPECT_NE(Find("DesignView/Unit1/Order"), nullptr);
    // Zero holds only because the root was cleared at the start; a successful import would have
    // added one.
    EXPECT_EQ(CountProfileViews(), 0);
}

TEST_F(RoseImportDriver, SyntaxErrorFailsWithTheLogShown)
{
    Root()->Clear();
    const wxString path = Write("model.mdl", kHeader + "(object Class_Category \"Logical View\" quid \"P0\"\n"
                                                       " logical_models (list unit_reference_list \"oops\"))\n");
    ExpectUuidQuestion();
    const wxString log = "(E) Line: 3 -- Cannot parse list: unit_reference_list, expect '(' or ')' instead of "
                         "'oops', last uuid: P0";
    ExpectWarningsBox(log);
    AX_RoseImport importer;
    EXPECT_FALSE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(log));
    EXPECT_NE(Find("DesignView"), nullptr);
}

struct PathCase
{
    // The name as a model holds it, with separators of either kind.
    const char* fileName;
    // What is left once the root is dropped, joined with forward slashes; blank when the name
    // consists of a root alone.
    const char* relative;
};

class RoseUnitPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(RoseUnitPaths, BecomeRelativePathsOfThisPlatform)
{
    EXPECT_EQ(U8(AX_RoseImport::UnitRelativePath(GetParam().fileName)), GetParam().relative);
}

// A leading path variable, "&", drive letter or slash is dropped and the folders after it are
// kept: "$ROSE_UNITS\sub\A.cat" becomes "sub/A.cat". A name that is already relative only has its
// separators changed. For a network share the server and share names stay as ordinary folders.
INSTANTIATE_TEST_SUITE_P(Cases, RoseUnitPaths,
                         ::testing::Values(PathCase{"$CURDIR\\Domain.cat", "Domain.cat"},
                                           PathCase{"$ROSE_UNITS\\sub\\A.cat", "sub/A.cat"},
                                           PathCase{"C:\\Models\\Domain.cat", "Models/Domain.cat"},
                                           PathCase{"Units\\B.cat", "Units/B.cat"},
                                           PathCase{"/abs/C.cat", "abs/C.cat"}, PathCase{"$CURDIR", ""},
                                           PathCase{"&\\Units\\D.cat", "Units/D.cat"},
                                           PathCase{"\\\\server\\share\\E.cat", "server/share/E.cat"}));

struct LookupCase
{
    const char* name;
    const char* fileName;  // the "file_name" value
    const char* onDisk;    // where the unit is, relative to the model's folder
};

// GoogleTest finds this by the argument's type, so it has to be in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes instead of by name.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

// The driver fixture already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RoseUnitLookup : public RoseImportDriver, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(RoseUnitLookup, FindsTheUnitBesideTheModelRegardlessOfCase)
{
    Root()->Clear();
    const LookupCase& c = GetParam();
    // The folders are made for every case, also for the one whose unit is directly beside the
    // model; the cases with folders need them before the unit can be written.
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("Models/Units"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString path = Write("model.mdl", ModelNaming({c.fileName}));
    Write(c.onDisk, Unit(1, "Order"));
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxYES);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    // An empty log means the unit counts as found where the model names it: neither a dropped
    // drive letter nor another letter case makes it "found elsewhere".
    EXPECT_EQ(U8(importer.Log()), "");
    EXPECT_NE(Find("DesignView/Unit1/Order"), nullptr);
}

// In "DriveAndFolders" the name is cut down to "Models/Units/UNIT1.CAT", which matches
// "Models/Units/Unit1.cat" below the model's folder. The last argument turns the case name into
// the test name, so the names must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoseUnitLookup,
    ::testing::Values(LookupCase{"PathVariable", "$CURDIR\\Unit1.cat", "Unit1.cat"},
                      LookupCase{"DriveAndFolders", "C:\\Models\\Units\\UNIT1.CAT", "Models/Units/Unit1.cat"},
                      LookupCase{"FolderInOtherCase", "models\\units\\unit1.cat", "Models/Units/Unit1.cat"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(RoseImportDriver, AnsweredUnitDirectoryIsRememberedForLaterUnits)
{
    Root()->Clear();
    // The units are neither below the model's folder nor below the two
    // folders above it: only the user's answer leads there.
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("work/shop/model"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("elsewhere"), wxS_DIR_DEFAULT, 0));
    const wxString path =
        Write("work/shop/model/model.mdl", ModelNaming({"C:\\Old\\Unit1.cat", "C:\\Old\\Unit2.cat"}));
    Write("elsewhere/Unit1.cat", Unit(1, "Order"));
    Write("elsewhere/Unit2.cat", Unit(2, "Invoice"));
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxYES);
    // One answer for two missing units: Unit2 has to be found through the directory given for
    // Unit1, or a second question would come up that is not scripted.
    kvtest::ThePrompt().ExpectText("Give .CAT file directory for unit 'Unit1'\n(C:\\Old\\Unit1.cat)", ".CAT directory",
                                   m_dir.File("elsewhere/"));
    const wxString log = "(W) Line: 18 -- 2 .CAT file(s) found elsewhere than named: 'Unit1' from " +
                         m_dir.File("elsewhere/Unit1.cat") + ", 'Unit2' from " + m_dir.File("elsewhere/Unit2.cat") +
                         ", last uuid: CInvoice";
    ExpectWarningsBox(log);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(log));
    EXPECT_EQ(U8(importer.UnitDirectory()), U8(m_dir.File("elsewhere/")));
    EXPECT_NE(Find("DesignView/Unit1/Order"), nullptr);
    EXPECT_NE(Find("DesignView/Unit2/Invoice"), nullptr);
}

// Models kept one to a folder, as plug-ins keep them, name the units of their
// neighbours through path variables: the folder above the model's and its
// subfolders are looked through before anyone is asked, whatever the letter
// case, and a unit below the model's own folder comes first.
struct NeighbourCase
{
    const char* name;
    const char* fileName;                 // the "file_name" value
    std::vector<const char*> onDisk;      // copies of the unit, relative to the plug-ins folder
    const char* expectedClass;            // the class of the copy read
    const char* readFrom;                 // that copy, relative to the plug-ins folder
    // Cases that leave this out have the model one level below the plug-ins folder; the two
    // "TwoFoldersUp" cases put it two levels below.
    const char* modelFolder = "org.example.shop/";  // the model's, relative to the plug-ins folder
};

void PrintTo(const NeighbourCase& c, std::ostream* os) { *os << c.name; }

class RoseUnitNeighbours : public RoseImportDriver, public ::testing::WithParamInterface<NeighbourCase> {};

// The copy that was read shows in two places, the path in the log and the class in the package, so
// a wrong choice among several copies cannot go unnoticed.
TEST_P(RoseUnitNeighbours, AreFoundInTheFoldersBesideTheModelsFolder)
{
    Root()->Clear();
    const NeighbourCase& c = GetParam();
    const wxString model = wxString("plugins/") + c.modelFolder;
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File(model), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString path = Write(model + "shop.mdl", ModelNaming({c.fileName}));
    for (const char* copy : c.onDisk) {
        const wxString file = m_dir.File(wxString("plugins/") + copy);
        ASSERT_TRUE(wxFileName::Mkdir(wxFileName(file).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        // Each copy holds a class named after the folder it is in.
        const wxString folder = wxFileName(file).GetDirs().Last();
        // The file is called Ecore.cat or similar, but the package in it is "Unit1" with quid
        // "PU1", as the model says. Without that match a file found by its name alone would not be
        // taken.
        ASSERT_TRUE(TextFile::WriteBytes(file, Unit(1, folder.utf8_string())));
    }
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxYES);
    // The summary names the file each unit was read from.
    const wxString log = "(W) Line: 12 -- 1 .CAT file(s) found elsewhere than named: 'Unit1' from " +
                         m_dir.File(wxString("plugins/") + c.readFrom) + ", last uuid: C" + c.expectedClass;
    ExpectWarningsBox(log);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(log));
    EXPECT_EQ(U8(Dump(Find("DesignView/Unit1"))), std::string("Package 'Unit1' doc=from the unit\n  Class '") +
                                                       c.expectedClass + "'\n");
}

// "OwnFolderFirst" has two valid copies, and the one below the model's own folder wins, yet it is
// still logged as found elsewhere because the name gives no "units" folder.
// "TwoFoldersUpAsWritten" matches with all its folders, but from the plug-ins folder and not from
// the model's, so it is logged too.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoseUnitNeighbours,
    ::testing::Values(
        NeighbourCase{"PathVariableOfANeighbour", "$ECORE_MODEL\\Ecore.cat", {"org.eclipse.emf.ecore/model/Ecore.cat"},
                      "model", "org.eclipse.emf.ecore/model/Ecore.cat"},
        NeighbourCase{"OtherLetterCase", "$ECORE_MODEL\\Ecore.cat", {"org.eclipse.emf.ecore/Model/ECORE.CAT"},
                      "Model", "org.eclipse.emf.ecore/Model/ECORE.CAT"},
        NeighbourCase{"DriveLetterOfAnotherMachine", "D:\\workspace\\ecore\\model\\Ecore.cat",
                      {"org.eclipse.emf.ecore/model/Ecore.cat"}, "model", "org.eclipse.emf.ecore/model/Ecore.cat"},
        NeighbourCase{"OwnFolderFirst", "$ECORE_MODEL\\Ecore.cat",
                      {"org.eclipse.emf.ecore/model/Ecore.cat", "org.example.shop/units/Ecore.cat"}, "units",
                      "org.example.shop/units/Ecore.cat"},
        // The model in its plug-in's "model" folder, the unit in another's.
        NeighbourCase{"TwoFoldersUp", "$ECORE_MODEL\\Ecore.cat", {"org.eclipse.emf.ecore/model/Ecore.cat"}, "model",
                      "org.eclipse.emf.ecore/model/Ecore.cat", "org.example.shop/model/"},
        NeighbourCase{"TwoFoldersUpAsWritten", "$PLUGINS\\org.eclipse.emf.ecore\\model\\ECORE.CAT",
                      {"org.eclipse.emf.ecore/Model/Ecore.cat"}, "Model", "org.eclipse.emf.ecore/Model/Ecore.cat",
                      "org.example.shop/model/"}),
    [](const ::testing::TestParamInfo<NeighbourCase>& info) { return std::string(info.param.name); });

// A file of the unit's name found anywhere but where the model names it is
// the unit only when it holds the package the model names, with its quid; a
// namesake of another project makes the import ask, as for a unit not found.
struct NamesakeCase
{
    const char* name;
    const char* package;  // the package the file nearby holds
    const char* quid;     // and its quid
    // Whether the nearby file is accepted; this decides which dialogs, log and content the test
    // expects.
    bool taken;
};

void PrintTo(const NamesakeCase& c, std::ostream* os) { *os << c.name; }

class RoseUnitNamesakes : public RoseImportDriver, public ::testing::WithParamInterface<NamesakeCase> {};

// The model is in home/Downloads and the candidate in home/old-project/model, so the search
// reaches it by way of the folder above the model's. The file name always fits; only the package
// and its quid vary.
TEST_P(RoseUnitNamesakes, AreTakenOnlyWithThePackageAndQuidOfTheModel)
{
    Root()->Clear();
    const NamesakeCase& c = GetParam();
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("home/Downloads"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("home/old-project/model"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString path = Write("home/Downloads/shop.mdl", ModelNaming({"Unit1.cat"}));
    const wxString nearby = Write("home/old-project/model/Unit1.cat",
                                  kHeader + "(object Class_Category \"" + c.package + "\" is_unit TRUE quid \"" + c.quid +
                                      "\"\n logical_models (list unit_reference_list\n"
                                      "  (object Class \"Customer\" quid \"CC\"))\n"
                                      " logical_presentations (list unit_reference_list))\n");
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxYES);
    wxString log;
    if (c.taken) {
        log = "(W) Line: 11 -- 1 .CAT file(s) found elsewhere than named: 'Unit1' from " + nearby +
              ", last uuid: CC";
    } else {
        // A rejected file is treated like a missing one: the user is asked, and here cancels, as
        // the final false tells the prompt.
        kvtest::ThePrompt().ExpectText("Give .CAT file directory for unit 'Unit1'\n(Unit1.cat)", ".CAT directory", "",
                                       false);
        log = "(W) Line: 7 -- 1 .CAT file(s) of the same name not taken, they hold another package or quid: "
              "'Unit1' not taken from " +
              nearby +
              ", last uuid: PU1\n"
              "(W) Line: 6 -- 1 .CAT file(s) not found, their packages are left empty: 'Unit1' (Unit1.cat), "
              "last uuid: PU1\n"
              "(W) Line: 7 -- Not imported: 1 unit file, last uuid: PU1";
    }
    ExpectWarningsBox(log);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(log));
    // The accepted unit has no documentation, so none is shown. The rejected one leaves the
    // placeholder text and no class, which proves that nothing of the other project's content was
    // taken over.
    EXPECT_EQ(U8(Dump(Find("DesignView/Unit1"))),
              c.taken ? "Package 'Unit1'\n  Class 'Customer'\n" : "Package 'Unit1' doc=*** .CAT file not imported ***\n");
}

// The rejected cases differ from the model in the package name or in the quid, never in both, so
// each check is tested by itself. The last case matches in both and is the only one taken.
INSTANTIATE_TEST_SUITE_P(Cases, RoseUnitNamesakes,
                         ::testing::Values(NamesakeCase{"OtherPackage", "Customers", "PU1", false},
                                           NamesakeCase{"OtherQuid", "Unit1", "3E1A00000010", false},
                                           NamesakeCase{"NoQuid", "Unit1", "", false},
                                           NamesakeCase{"SamePackageAndQuid", "Unit1", "PU1", true}),
                         [](const ::testing::TestParamInfo<NamesakeCase>& info) { return std::string(info.param.name); });

// Unit2 is beside the model and sits between two missing units, so the import has to carry on
// after the cancel and still read it.
TEST_F(RoseImportDriver, CancelledUnitQuestionLeavesTheUnitsOutAndImportsTheRest)
{
    Root()->Clear();
    const wxString path =
        Write("model.mdl", ModelNaming({"C:\\Old\\Unit1.cat", "Unit2.cat", "$OLD\\Unit3.cat"}));
    Write("Unit2.cat", Unit(2, "Invoice"));
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxYES);
    // Asked once: after a cancel the other missing units are not asked for.
    kvtest::ThePrompt().ExpectText("Give .CAT file directory for unit 'Unit1'\n(C:\\Old\\Unit1.cat)", ".CAT directory",
                                   "", false);
    const wxString log = "(W) Line: 6 -- 2 .CAT file(s) not found, their packages are left empty: 'Unit1' "
                         "(C:\\Old\\Unit1.cat), 'Unit3' ($OLD\\Unit3.cat), last uuid: PU3\n"
                         "(W) Line: 14 -- Not imported: 2 unit files, last uuid: PU3";
    ExpectWarningsBox(log);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, path));
    EXPECT_EQ(U8(importer.Log()), U8(log));
    EXPECT_EQ(U8(Dump(Find("DesignView"))), "Package 'DesignView'\n"
                                            "  Class 'Home'\n"
                                            "  Package 'Unit1' doc=*** .CAT file not imported ***\n"
                                            "  Package 'Unit2' doc=from the unit\n"
                                            "    Class 'Invoice'\n"
                                            "  Package 'Unit3' doc=*** .CAT file not imported ***\n");
    // A later import of the unit into its package fills it.
    EXPECT_EQ(U8(Tag(*Find("DesignView/Unit1"), "load_quid")), "PU1");
    EXPECT_EQ(U8(Tag(*Find("DesignView/Unit3"), "load_quid")), "PU3");
}

// A model as users keep one: units named by "&", a path variable, a drive
// letter with another user's folders and another machine's share, found
// beside and below the model in folders of other letter cases; one unit is
// nowhere, and the user cancels the question for it. (The log's line counter
// goes on through the units read before it.)
TEST_F(RoseImportDriver, UnitsAreFoundWhereUsersKeepThem)
{
    Root()->Clear();
    ExpectUuidQuestion();
    kvtest::ThePrompt().ExpectMessage(kUnitQuestion, kUnitTitle, wxYES);
    kvtest::ThePrompt().ExpectText("Give .CAT file directory for unit 'Archive'\n($ARCHIVE\\Archive.cat)",
                                   ".CAT directory", "", false);
    // The units found by their names, not where the model says, are named
    // with the files they were read from.
    const wxString log = "(W) Line: 97 -- 1 .CAT file(s) not found, their packages are left empty: 'Archive' "
                         "($ARCHIVE\\Archive.cat), last uuid: 3E1A00000050\n"
                         "(W) Line: 98 -- 2 .CAT file(s) found elsewhere than named: 'Billing' from " +
                         kvtest::DataFile("petal/units/Billing/Invoices.cat") + ", 'Common' from " +
                         kvtest::DataFile("petal/units/shared/deep/Common.cat") +
                         ", last uuid: 3E1A00000050\n"
                         "(W) Line: 98 -- Not imported: 1 unit file, last uuid: 3E1A00000050";
    ExpectWarningsBox(log);
    AX_RoseImport importer;
    EXPECT_TRUE(Import(importer, kvtest::DataFile("petal/units/orders.mdl")));
    EXPECT_EQ(U8(importer.Log()), U8(log));
    // Every package keeps its place in the model's order, wherever its unit came from, and only
    // the cancelled one carries the placeholder text.
    EXPECT_EQ(U8(Dump(Find("DesignView"))), "Package 'DesignView'\n"
                                            "  Class 'Shop'\n"
                                            "  Package 'Customers'\n"
                                            "    Class 'Customer'\n"
                                            "  Package 'Orders'\n"
                                            "    Class 'Order'\n"
                                            "  Package 'Billing'\n"
                                            "    Class 'Invoice'\n"
                                            "  Package 'Common'\n"
                                            "    Class 'Money'\n"
                                            "  Package 'Archive' doc=*** .CAT file not imported ***\n");
}

} // namespace
