// Code of other projects imported through the code manager into an empty
// model: the JDK's java.util, pugixml, the zlib, bzip2 and sqlite headers with
// zlib's examples, the gtk-sharp examples and the VB.Net corpus. Every record
// the parsers give becomes a class, base classes are resolved or made, and
// the same files read twice in one import ask the duplicate question once.

#include "codegen/CodegenFixture.h"
#include "engineering/TemplateModel.h"
#include "engineering/AX_AnalysisFrontEnds.h"
#include "engineering/AX_CodeManager.h"
#include "model/MDirectedRelationship.h"
#include "platform/ProcessLauncher.h"
#include "reverse/AX_AnalModuleBase.h"
#include "reverse/AX_RelationsRec.h"
#include "reverse/AnalysisOptions.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <functional>
#include <set>

namespace {

using kvtest::ThePrompt;

wxString ReadAll(const wxString& path)
{
    wxFFile in(path, "rb");
    wxString text;
    if (in.IsOpened())
        in.ReadAll(&text);
    return text;
}

std::vector<wxString> Sorted(wxArrayString files)
{
    files.Sort();
    return std::vector<wxString>(files.begin(), files.end());
}

// The files of a corpus; a missing file fails the test.
struct Corpus
{
    const char* name;
    int modelLanguage;
    // The answer to the question whether ".h" files are C++; 0 when the
    // corpus has none.
    int headerAnswer;
    const char* macros;  // data file with the preprocessor's macros, or ""
    std::function<std::vector<wxString>(const wxString& scratch)> files;
    size_t leastRecords;
};

void PrintTo(const Corpus& c, std::ostream* os) { *os << c.name; }

std::vector<wxString> JavaUtil(const wxString& scratch)
{
    const wxString zip = "/usr/lib/jvm/java-17-openjdk-amd64/lib/src.zip";
    EXPECT_TRUE(wxFileExists(zip)) << "openjdk-17-source is needed (tools/setup.sh installs it)";
    int exitCode = -1;
    EXPECT_TRUE(ProcessLauncher::Run({"unzip", "-q", "-o", zip, "java.base/java/util/*", "-d", scratch}, true,
                                     &exitCode) &&
                exitCode == 0);
    wxArrayString files;
    // The package java.util itself; its subpackages are left to the benchmark,
    // as reading them all takes minutes with the sanitizers.
    AX_CodeManager::CollectSourceFiles(scratch + "/java.base/java/util", "*.java", false, files);
    return std::vector<wxString>(files.begin(), files.end());
}

std::vector<wxString> Listed(const std::vector<wxString>& files)
{
    for (const wxString& file : files)
        EXPECT_TRUE(wxFileExists(file)) << file << " is missing (tools/setup.sh installs it)";
    return files;
}

std::vector<wxString> CHeadersAndExamples(const wxString&)
{
    const wxString examples = "/usr/share/doc/zlib1g-dev/examples/";
    std::vector<wxString> files = {"/usr/include/zlib.h", "/usr/include/bzlib.h", "/usr/include/sqlite3.h"};
    for (const char* stem : {"gzlog", "zran"}) {
        files.push_back(examples + stem + ".h");
    }
    for (const char* stem : {"enough", "example", "fitblk", "gun", "gzappend", "gzjoin", "gznorm", "infcover",
                             "minigzip", "zpipe"})
        files.push_back(examples + stem + ".c");
    return Listed(files);
}

std::vector<wxString> GtkSharpExamples(const wxString&)
{
    wxArrayString files;
    if (wxDir::Exists("/usr/share/gtk-sharp3-examples"))
        wxDir::GetAllFiles("/usr/share/gtk-sharp3-examples", &files, "*.cs");
    EXPECT_EQ(files.size(), 54u) << "gtk-sharp3-examples is needed (tools/setup.sh installs it)";
    return Sorted(files);
}

std::vector<wxString> VBCorpus(const wxString&)
{
    wxArrayString files;
    const wxString folder = kvtest::DataFile("reverse/vbnet");
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &files, "*.vb");
    EXPECT_GE(files.size(), 2u) << folder;
    return Sorted(files);
}

int LanguageOfFile(const wxString& path, int headerAnswer, int current)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "java")
        return 2;
    if (extension == "cs")
        return 3;
    if (extension == "hpp" || extension == "hh")
        return 1;
    if (extension == "c")
        return 4;
    if (extension == "vb")
        return 5;
    if (extension == "h")
        return headerAnswer == wxYES ? 1 : 4;
    return current;
}

// The last name of a scoped or dotted type name, without template arguments.
wxString SimpleName(wxString name)
{
    name = name.BeforeFirst('<');
    name.Trim(true).Trim(false);
    name.Replace("::", ".");
    return name.AfterLast('.');
}

// The deepest folder that holds every file.
wxString CommonFolder(const std::vector<wxString>& files)
{
    if (files.empty())
        return wxString();
    wxString folder = wxFileName(files.front()).GetPath();
    for (const wxString& file : files)
        while (!folder.empty() && !file.StartsWith(folder + "/"))
            folder = folder.BeforeLast('/');
    return folder.empty() ? wxString("/") : folder;
}

int ClassCount(MContainer& container)
{
    int count = 0;
    for (MElement* member : container.m_members) {
        if (member->m_kind == MKind::Class || member->m_kind == MKind::Interface)
            ++count;
        if (auto* inner = dynamic_cast<MContainer*>(member); inner && member->IsContainer())
            count += ClassCount(*inner);
    }
    return count;
}

class RealImport : public CodegenFixture, public ::testing::WithParamInterface<Corpus>
{
protected:
    void SetUp() override
    {
        CodegenFixture::SetUp();
        const Corpus& c = GetParam();
        Settings().codeLanguage = c.modelLanguage;
        Settings().usePreprocessor = c.macros[0] != '\0';
        if (Settings().usePreprocessor)
            Settings().preprocessorMacros = ReadAll(kvtest::DataFile(c.macros));
        const wxString scratch = m_dir.File("corpus");
        wxFileName::Mkdir(scratch, 0755, wxPATH_MKDIR_FULL);
        m_files = c.files(scratch);
        m_root = CommonFolder(m_files);
    }

    // The records every file gives by itself, read by the same front ends.
    ClassRecords ParseAll()
    {
        AX_AnalysisFrontEnds frontEnds(m_manager);
        frontEnds.BeginRun(ImportRunOptions(m_root, wxString(), true, false));
        ClassRecords records;
        AX_RelationsTable table;
        int language = GetParam().modelLanguage;
        for (const wxString& path : m_files) {
            language = LanguageOfFile(path, GetParam().headerAnswer, language);
            wxString error;
            EXPECT_TRUE(frontEnds.ImportFile(language, *DesignView(), path, records, table, error)) << error;
        }
        frontEnds.ResolveOuterClasses(records);
        return records;
    }

    void ExpectImport(const wxArrayString& files, bool duplicates, int classes, AX_CodeManager& manager)
    {
        if (GetParam().headerAnswer != 0)
            ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", GetParam().headerAnswer);
        if (duplicates)
            ThePrompt().ExpectMessageContaining("Duplicate class found: ", "WARNING", wxYES);
        ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.\nClasses: ", "Information");
        const int before = ClassCount(*DesignView());
        const int placeholdersBefore = PlaceholderCount(*DesignView());
        EXPECT_TRUE(manager.ImportCode(DesignView(), m_root, wxString(), true, true, false, files));
        ThePrompt().VerifyAndClear();
        // The box counts what the model then holds of the run, the
        // placeholders for library types among them told apart.
        const int placeholders = PlaceholderCount(*DesignView()) - placeholdersBefore;
        wxString expected = wxString::Format("Information|Code reverse engineered successfully.\nClasses: %d",
                                             classes + placeholders);
        if (placeholders > 0)
            expected += wxString::Format("\nOf them placeholders for library types: %d", placeholders);
        ASSERT_FALSE(ThePrompt().Shown().empty());
        EXPECT_EQ(ThePrompt().Shown().back(), expected);
        if (before == 0) {
            EXPECT_EQ(ClassCount(*DesignView()), classes + placeholders);
        }
    }

    static int PlaceholderCount(MContainer& container)
    {
        int count = 0;
        for (MElement* member : container.m_members) {
            if ((member->m_kind == MKind::Class || member->m_kind == MKind::Interface) &&
                member->HasConstraint("external"))
                ++count;
            if (auto* inner = dynamic_cast<MContainer*>(member); inner && member->IsContainer())
                count += PlaceholderCount(*inner);
        }
        return count;
    }

    // Packages below the container named as Java names classes, not packages.
    static void CapitalisedPackages(MContainer& container, wxString& names)
    {
        for (MElement* member : container.m_members) {
            const wxString name = member->m_name;
            if (member->m_kind == MKind::Package && !name.empty() && wxIsupper(name[0]))
                names += name + "\n";
            if (auto* inner = dynamic_cast<MContainer*>(member); inner && member->IsContainer())
                CapitalisedPackages(*inner, names);
        }
    }

    std::vector<wxString> m_files;
    wxString m_root;
};

TEST_P(RealImport, EveryRecordBecomesAClassWithItsBases)
{
    ASSERT_FALSE(m_files.empty());
    ClassRecords records = ParseAll();
    ASSERT_GE(records.size(), GetParam().leastRecords);
    std::set<wxString> names;
    int unnamed = 0;
    for (const auto& record : records) {
        if (record->name.empty())
            ++unnamed;
        else
            names.insert(record->GetQualifiedName());
    }
    const int distinct = static_cast<int>(names.size()) + unnamed;
    const bool duplicates = static_cast<size_t>(distinct) < records.size();

    AX_CodeManager manager(&m_manager);
    const wxArrayString files(m_files.size(), m_files.data());
    ExpectImport(files, duplicates, distinct, manager);

    // Every named record has its class, and every base or realized name of
    // the record is the target of one of the class's links.
    wxString missing;
    for (const auto& record : records) {
        if (record->name.empty())
            continue;
        MElement* found = Model().FindClassByQualifiedName(record->GetQualifiedName());
        auto* cls = dynamic_cast<MClass*>(found);
        if (!cls) {
            missing += "no class " + record->GetQualifiedName() + "\n";
            continue;
        }
        std::set<wxString> targets;
        for (const wxString uuid : cls->m_links)
            if (auto* link = dynamic_cast<MDirectedRelationship*>(Model().FindElement(uuid));
                link && link->m_sourceUuid == cls->m_uuid &&
                (link->m_kind == MKind::Generalization || link->m_kind == MKind::Realization))
                if (MElement* target = Model().FindElement(link->m_targetUuid))
                    targets.insert(target->m_name.BeforeFirst('<'));
        std::vector<wxString> wanted;
        // An enumeration's "base" is its underlying type ("Enum Flags As
        // Byte"), a value type of the language and no class.
        if (record->keyword != "enum")
            for (const auto& base : record->baseClasses)
                wanted.push_back(base.name);
        wanted.insert(wanted.end(), record->realizations.begin(), record->realizations.end());
        for (const wxString& base : wanted)
            if (!targets.count(SimpleName(base)))
                missing += cls->GetQualifiedName() + " lacks its base " + base + "\n";
    }
    EXPECT_EQ(missing, "");
    // A placeholder's scope that the code imports as a class
    // ("LocaleServiceProviderPool.LocalizedObjectGetter") makes no package.
    if (GetParam().modelLanguage == 2) {
        wxString capitalised;
        CapitalisedPackages(*DesignView(), capitalised);
        EXPECT_EQ(std::string(capitalised.utf8_str()), "");
    }

    // Files read again in one import, here the first twenty: one question
    // for all their classes, and no new class.
    const int before = ClassCount(*DesignView());
    wxArrayString twice = files;
    for (size_t i = 0; i < files.size() && i < 20; ++i)
        twice.Add(files[i]);
    ExpectImport(twice, true, distinct, manager);
    EXPECT_EQ(ClassCount(*DesignView()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Corpora, RealImport,
    ::testing::Values(Corpus{"JavaUtil", 2, 0, "", JavaUtil, 200},
                      Corpus{"Pugixml", 1, 0, "reverse/cpp_library_macros.txt",
                             [](const wxString&) { return Listed({"/usr/include/pugixml.hpp"}); }, 20},
                      Corpus{"CHeadersAndZlibExamples", 4, wxNO, "reverse/c_library_macros.txt",
                             CHeadersAndExamples, 3},
                      Corpus{"GtkSharpExamples", 3, 0, "", GtkSharpExamples, 54},
                      Corpus{"VBNetCorpus", 5, 0, "", VBCorpus, 5}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A new model reads an installed C header as it stands: zlib's prototypes are
// wrapped in OF((...)) and carry export words that its own configuration
// header defines, which a new model's preprocessor settings know.
class NewModelCImport : public CodegenFixture
{
protected:
    // "Class.member(parameter types): type" lines of every class below the
    // container, nested classes named after their outer ones.
    void Lines(MContainer& container, const wxString& prefix, std::set<wxString>& lines)
    {
        for (MElement* member : container.m_members) {
            if (member->m_kind != MKind::Class && member->m_kind != MKind::Interface)
                continue;
            auto* cls = static_cast<MClass*>(member);
            const wxString path = prefix + cls->m_name;
            lines.insert(path + " <" + cls->m_stereotype + ">");
            for (size_t i = 0; i < cls->m_attributes.size(); ++i)
                lines.insert(path + "." + cls->AttributeAt(i)->m_name + ": " + cls->AttributeAt(i)->m_typeText);
            for (size_t i = 0; i < cls->m_operations.size(); ++i) {
                const MOperation* operation = cls->OperationAt(i);
                wxString line = path + "." + operation->m_name + "(";
                for (size_t p = 0; p < operation->m_parameters.size(); ++p)
                    line += (p ? ", " : "") + operation->m_parameters[p]->m_typeText;
                lines.insert(line + "): " + operation->m_typeText);
            }
            Lines(*cls, path + ".", lines);
        }
    }

    // Imports zlib.h below the package and checks what it gives.
    void ImportZlib(AX_ModelManager& models, MPackage& package)
    {
        const wxString header = "/usr/include/zlib.h";
        ASSERT_TRUE(wxFileExists(header)) << "zlib1g-dev is needed (tools/setup.sh installs it)";
        AX_CodeManager manager(&models);
        if (models.GetModel()->GetProperties().askCImport)
            ThePrompt().ExpectMessage("Analyze C++? (Click 'No' for legacy C)", "Confirm", wxNO);
        ThePrompt().ExpectMessageContaining("Code reverse engineered successfully.", "Information");
        ASSERT_TRUE(manager.ImportCode(&package, "/usr/include", wxString(), true, true, false,
                                       wxArrayString(1, &header)));
        ThePrompt().VerifyAndClear();
        CheckZlib(package);
    }

    void CheckZlib(MPackage& package)
    {
        std::set<wxString> lines;
        Lines(package, wxString(), lines);
    // The module's functions, first, last and variadic ones among them, with
    // the parameters that OF((...)) holds; the structs with their members.
    for (const char* expected :
         {"zlib <>", "zlib.zlibVersion(): const char*", "zlib.deflate(z_streamp, int): int",
          "zlib.deflateInit2_(z_streamp, int, int, int, int, int, const char*, int): int",
          "zlib.gzprintf(gzFile, const char*, ...): int", "zlib.gzopen(const char*, const char*): gzFile",
          "zlib.deflateResetKeep(z_streamp): int", "zlib.z_stream <struct>", "zlib.z_stream.next_in: Bytef*",
          "zlib.z_stream.msg: char*", "zlib.z_stream.state: struct internal_state*",
          "zlib.z_stream.zalloc: alloc_func", "zlib.gz_header <struct>", "zlib.gz_header.extra_len: uInt",
          "zlib.gzFile_s <struct>", "zlib.gzFile_s.pos: z_off64_t"})
        EXPECT_TRUE(lines.count(expected)) << expected;
    }
};

TEST_F(NewModelCImport, ZlibHeaderImportsWithItsFunctionsAndStructs)
{
    ImportZlib(m_manager, *DesignView());
}

// A model made from any shipped template reads zlib.h as a new model does:
// the templates hold the same preprocessor macros.
class TemplateModelCImport : public NewModelCImport, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(TemplateModelCImport, ZlibHeaderImportsWithItsFunctionsAndStructs)
{
    AX_ModelManager models;
    ASSERT_TRUE(kvtest::NewModelFromTemplate(models, GetParam()));
    models.GetModel()->GetProperties().codeLanguage = 4;
    ImportZlib(models, *models.GetModel()->GetRoot());
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateModelCImport, ::testing::ValuesIn(kvtest::kShippedModelTemplates),
                         [](const auto& info) { return std::string(wxString(info.param).BeforeFirst('.').utf8_str()); });

} // namespace
