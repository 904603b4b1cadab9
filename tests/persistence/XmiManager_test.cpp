#include "XmiTestSupport.h"

#include "model/AX_ConfigRec.h"
#include "persistence/AX_XmlParser.h"
#include "persistence/IXmi1Interchange.h"
#include "platform/FileIo.h"
#include "platform/HeldFile.h"
#include "platform/ScopedService.h"
#include "support/FailingFileOperations.h"
#include "support/FakePrompt.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <functional>
#include <ostream>

#include <sys/stat.h>

namespace {

using namespace xmitest;

const char* const kXmi12 =
    "<?xml version=\"1.0\"?>\n<XMI xmi.version=\"1.2\" xmlns:UML=\"org.omg.xmi.namespace.UML\">\n"
    " <XMI.content>\n  <UML:Model name=\"old\"/>\n </XMI.content>\n</XMI>\n";

// A 1.x writer that writes nothing and succeeds, so the steps after it run.
class EmptyXmi1Writer : public AX_XmiGeneratorUML1x
{
public:
    bool Write(xmlNodePtr) override { return true; }
    wxString GetErrorText() const override { return wxString(); }
    wxString GetErrorTrace() const override { return wxString(); }
};

class WriterOnlyInterchange : public IXmi1Interchange
{
public:
    std::unique_ptr<AX_XmiParserUML1x> CreateParser(const wxString&, AX_PTask&) override
    {
        return nullptr;
    }
    std::unique_ptr<AX_XmiGeneratorUML1x> CreateGenerator(const wxString&, AX_PTask&) override
    {
        return std::make_unique<EmptyXmi1Writer>();
    }
};

// A manager whose XMI 1.x text can be changed after it was read, as a
// document libxml2 sees differently from the own reader.
class ManagerUnderTest : public AX_XmiManager
{
public:
    const std::string& Xmi1Text(const std::string& text) override
    {
        return replacedXmi1Text.empty() ? text : replacedXmi1Text;
    }
    std::string replacedXmi1Text;
};

using Call = kvtest::FailingFileOperations::Call;

// What a failure case works with: a folder, a saved demo model file, a model
// to open it into, the manager under test and file operations that fail where
// the case asks.
struct Env
{
    kvtest::TempDir dir;
    AX_ConfigRec settings;
    std::unique_ptr<CurrentConfigScope> config;
    TestModel model;
    ManagerUnderTest manager;
    kvtest::FailingFileOperations files;
    wxString file;

    Env()
    {
        settings.modelsDir = dir.Path();
        config = std::make_unique<CurrentConfigScope>(&settings);
        file = dir.File("demo.xkvd");
    }
    // Writes an XML file into the folder (the declaration added when missing).
    wxString Write(const wxString& name, const std::string& text)
    {
        const std::string declaration = "<?xml version=\"1.0\"?>\n";
        EXPECT_TRUE(TextFile::WriteBytes(
            dir.File(name), text.rfind("<?xml", 0) == 0 ? text : declaration + text));
        return dir.File(name);
    }
    bool SaveDemo() { return manager.SaveModel(&model.Model(), model.Root(), file, false, false); }
    bool Open(const wxString& path)
    {
        return manager.LoadModel(&model.Model(), model.Root(), path, false);
    }
    wxString Cache() const { return AX_XmiManager::CacheFileName(file); }
};

struct FailureCase
{
    const char* name;
    std::function<bool(Env&)> run;
    std::function<wxString(Env&)> expected;
    std::function<void(Env&)> check = {};
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class XmiFailureText : public ::testing::TestWithParam<FailureCase> {};

TEST_P(XmiFailureText, NamesTheFailure)
{
    const FailureCase& c = GetParam();
    kvtest::UseFixedClock(FixedTime());
    Env env;
    BuildDemo(env.model);
    EXPECT_FALSE(c.run(env));
    EXPECT_EQ(env.manager.GetMessage(), c.expected(env));
    if (c.check)
        c.check(env);
}

const FailureCase kFailures[] = {
    {"ModelFileCannotBeOpened",
     [](Env& env) { return env.Open(env.dir.File("missing/none.xkvd")); },
     [](Env& env) {
         return "Cannot open model/package file: " + env.dir.File("missing/none.xkvd") +
                "\nErrno: 2 (No such file or directory)\n";
     },
     [](Env& env) { EXPECT_TRUE(env.model.Root()->m_readOnly); }},
    {"ImportFileCannotBeOpened",
     [](Env& env) { return env.manager.ImportXmi(&env.model.Model(), env.model.Root(), env.dir.File("none.xmi")); },
     [](Env&) { return wxString("Cannot open XMI file!\nError code: 2 (No such file or directory)\n"); }},
    {"ReadingFails",
     [](Env& env) {
         const wxString path = env.Write("a.xkvd", "<x/>");
         env.files.FailAt(Call::ReadAt, EIO);
         return env.Open(path);
     },
     [](Env&) { return wxString("Cannot read XMI file. Errno: 5 (Input/output error)\n"); }},
    {"ImportReadingFails",
     [](Env& env) {
         const wxString path = env.Write("a.xmi", "<x/>");
         env.files.FailAt(Call::ReadAt, EIO);
         return env.manager.ImportXmi(&env.model.Model(), env.model.Root(), path);
     },
     [](Env&) { return wxString("Cannot read XMI file. Errno: 5 (Input/output error)\n"); }},
    {"OwnParserFails",
     [](Env& env) { return env.Open(env.Write("a.xkvd", "<?xml version=\"1.0\"?>\n<a>\n<b></a>\n")); },
     [](Env&) {
         AX_XmlParser parser("<?xml version=\"1.0\"?>\n<a>\n<b></a>\n");
         EXPECT_EQ(parser.Parse(), nullptr);
         return wxString::Format("Error near line %d.\n", static_cast<int>(parser.GetLine())) +
                "ERROR: " + parser.GetErrorText() + "\nParsing XML file failed. File may be corrupted.\n";
     }},
    {"Libxml2ParserFails",
     [](Env& env) {
         env.manager.replacedXmi1Text = "<XMI xmi.version=\"1.2\"><XMI.content></XMI>";
         return env.Open(env.Write("old.xkvd", kXmi12));
     },
     // The error that stopped the parse is named with its line.
     [](Env& env) {
         return "Error near line 1.\nERROR: Premature end of data in tag XMI line 1\n"
                "Parsing XML file failed. Probably syntax error in XML structures.\nSee log file: " +
                env.dir.Path() + "/xmitrans.log\n";
     }},
    // An XMI 2.x file without a version, or of a version no reader takes,
    // is named for what it is.
    {"Xmi2VersionMissing",
     [](Env& env) { return env.Open(env.Write("a.xkvd", "<xmi:XMI><uml:Model/></xmi:XMI>")); },
     [](Env&) {
         return wxString("The file is not one that Korvanta reads: it is a file without an XMI version, root "
                         "element xmi:XMI, "
                         "holding uml:Model, and holds no UML model of the form that Korvanta reads and writes.\n");
     }},
    {"VersionMissing",
     [](Env& env) { return env.Open(env.Write("a.xkvd", "<model><element/></model>")); },
     [](Env&) { return wxString("XMI version missing!\n"); }},
    {"Xmi1VersionMissing",
     [](Env& env) {
         env.manager.replacedXmi1Text = "<XMI><XMI.content/></XMI>";
         return env.Open(env.Write("old.xkvd", kXmi12));
     },
     [](Env&) { return wxString("No XMI version!\n"); }},
    // Every version the export writes opens; XMI 1.0 is another tool's.
    {"VersionNotAModelFile",
     [](Env& env) { return env.Open(env.Write("a.xkvd", "<XMI xmi.version=\"1.0\"><c/></XMI>")); },
     [](Env&) {
         return wxString("XMI 1.0 files of other tools are read by Tools > Import Model > Import XMI..., "
                         "not opened as models.\n");
     }},
    {"VersionNotKnownAtAll",
     [](Env& env) { return env.Open(env.Write("a.xkvd", "<xmi:XMI xmi:version=\"3.0\"/>")); },
     [](Env&) {
         return wxString("The file is not one that Korvanta reads: it is XMI 3.0, root element xmi:XMI, holding "
                         "no element, and holds no UML model of the form that Korvanta reads and writes.\n");
     }},
    {"VersionNotImportable",
     [](Env& env) {
         return env.manager.ImportXmi(&env.model.Model(), env.model.Root(),
                                      env.Write("a.xmi", "<xmi:XMI xmi:version=\"3.0\"/>"));
     },
     [](Env&) {
         return wxString("The file is not one that Korvanta reads: it is XMI 3.0, root element xmi:XMI, holding "
                         "no element, and holds no UML model of the form that Korvanta reads and writes.\n");
     }},
    {"UnprefixedVersionNotImportable",
     [](Env& env) {
         return env.manager.ImportXmi(&env.model.Model(), env.model.Root(),
                                      env.Write("a.xmi", "<XMI xmi.version=\"3.0\"/>"));
     },
     [](Env&) { return wxString("Unsupported XMI version: 3.0\n"); }},
    // A file the reader refuses gives the reader's message, not a version one.
    {"ImportRefusedByReader",
     [](Env& env) {
         return env.manager.ImportXmi(&env.model.Model(), env.model.Root(),
                                      env.Write("a.xmi", "<?xml version='1.0'?>\n<XMI xmi.version='1.2'>\n"
                                                         " <a x='1' x='2'/>\n</XMI>\n"));
     },
     [](Env&) {
         return wxString("Error near line 3.\nERROR: duplicate attribute at tag: a, got: x.\n"
                         "Parsing XML file failed. File may be corrupted.\n");
     }},
    {"ImportEmptyFile",
     [](Env& env) {
         EXPECT_TRUE(TextFile::WriteBytes(env.dir.File("empty.xmi"), ""));
         return env.manager.ImportXmi(&env.model.Model(), env.model.Root(), env.dir.File("empty.xmi"));
     },
     [](Env&) {
         return wxString("Error near line 1.\nERROR: the file is empty\n"
                         "Parsing XML file failed. File may be corrupted.\n");
     }},
    {"NoXmi1Reader",
     [](Env& env) { return env.Open(env.Write("old.xkvd", kXmi12)); },
     [](Env&) { return wxString("NO PARSER FOR VERSION 1.2\n"); },
     // Nothing of the document was read: the model is as it was.
     [](Env& env) { EXPECT_EQ(env.model.Root()->m_members.size(), 1u); }},
    {"ReaderFails",
     [](Env& env) {
         return env.Open(env.Write("a.xkvd", "<xmi:XMI xmi:version=\"2.1\">\n"
                                             " <uml:Model xmi:type=\"uml:Model\">\n"
                                             "  <ownedAttribute xmi:type=\"uml:Class\" xmi:id=\"a1\"/>\n"
                                             " </uml:Model>\n"
                                             "</xmi:XMI>\n"));
     },
     [](Env&) {
         return wxString("ERROR: Error parsing attribute\nTRACE: \n>ownedAttribute  uml:Class  (a1)"
                         "\n>uml:Model\n>xmi:XMI\n");
     }},
    {"ClosingHeldHandleFails",
     [](Env& env) {
         EXPECT_TRUE(env.SaveDemo());
         env.files.FailAt(Call::Close, EBADF);
         return env.Open(env.file);
     },
     [](Env&) {
         return wxString("Closing model/package file failed!\nError code: 9 (Bad file descriptor)\n");
     }},
    {"CreatingModelFileFails",
     [](Env& env) {
         // The first file made is the cache file beside it.
         env.files.FailAt(Call::Open, EACCES, 2, "demo.xkvd");
         return env.SaveDemo();
     },
     [](Env&) {
         return wxString("Cannot create model/package file!\nError code: 13 (Permission denied)\n");
     },
     [](Env& env) { EXPECT_FALSE(wxFileName::FileExists(env.Cache())); }},
    {"OpeningForWriteFails",
     [](Env& env) {
         // Without the lock the file is only held for reading (the first
         // lock taken is the cache file's).
         env.files.FailAt(Call::Lock, EAGAIN, 2);
         return env.SaveDemo();
     },
     [](Env&) {
         return wxString("Cannot open model/package file for write!\nError code: 13 (Permission denied)\n");
     }},
    {"HeldFileLockLost",
     [](Env& env) {
         // The locks taken: the cache file's, the model file's as it is
         // opened, then the check of the held one before the replacement.
         env.files.FailAt(Call::Lock, EIO, 3);
         kvtest::ThePrompt().ExpectMessage("Model file lock is no more acquired!\nFile: " + env.file +
                                               "\n\nWould you like to try to force writing?\n",
                                           "XMI Save Locking Failure", wxNO);
         return env.SaveDemo();
     },
     [](Env&) { return wxString("Cannot prepare file for writing!\nError code: 5 (Input/output error)\n"); },
     [](Env& env) {
         EXPECT_TRUE(wxFileName::FileExists(env.Cache()));
         EXPECT_EQ(Bytes(env.file), "");
     }},
    {"CacheFileCannotBeWritten",
     [](Env& env) {
         EXPECT_TRUE(env.SaveDemo());
         env.files.FailAt(Call::Open, ENOSPC, 1, ".kvsave");
         env.model.Root()->SetName("Changed", true);
         return env.SaveDemo();
     },
     [](Env& env) { return "Writing XMI file failed!\nCache file: " + env.Cache() + "\nError code: 28 (No space left on device)\n"; },
     [](Env& env) {
         // The model file keeps the last good save.
         EXPECT_NE(Bytes(env.file).find("name=\"Demo\""), std::string::npos);
     }},
    {"ReplacingModelFileFails",
     [](Env& env) {
         EXPECT_TRUE(env.SaveDemo());
         env.model.Root()->SetName("Changed", true);
         env.files.FailAt(Call::Rename, EIO);
         return env.SaveDemo();
     },
     [](Env& env) {
         return "Completing XMI file write failed!\nError code: 5 (Input/output error)\nCache file: " +
                env.Cache() + "\n";
     },
     [](Env& env) {
         // The cache file is the only complete copy; the model file is the
         // last good save.
         EXPECT_NE(Bytes(env.Cache()).find("name=\"Changed\""), std::string::npos);
         EXPECT_NE(Bytes(env.file).find("name=\"Demo\""), std::string::npos);
     }},
    {"ExportWriteFails",
     [](Env& env) {
         env.files.FailAt(Call::Write, EIO);
         return env.manager.ExportXmi(&env.model.Model(), env.model.Root(), env.dir.File("e.xmi"), "2.1");
     },
     [](Env& env) {
         return "Exporting XMI 2.1 file failed!\nFile: " + env.dir.File("e.xmi") + "\nError code: 5 (Input/output error)\n";
     }},
    {"NoXmi1Writer",
     [](Env& env) {
         return env.manager.ExportXmi(&env.model.Model(), env.model.Root(), env.dir.File("e.xmi"), "1.2");
     },
     [](Env&) { return wxString("NO GENERATOR FOR XMI VERSION 1.2\n"); }},
    {"Xmi1ExportFileCannotBeCreated",
     [](Env& env) {
         env.files.FailAt(Call::Open, EACCES, 1, "e.xmi");
         WriterOnlyInterchange writer;
         ScopedService<&SetXmi1Interchange> installed(&writer);
         return env.manager.ExportXmi(&env.model.Model(), env.model.Root(), env.dir.File("e.xmi"), "1.2");
     },
     [](Env&) { return wxString("Cannot create XMI file!\nError code: 13 (Permission denied)\n"); }},
    {"Xmi1ExportWriteFails",
     [](Env& env) {
         env.files.FailAt(Call::Write, EIO);
         WriterOnlyInterchange writer;
         ScopedService<&SetXmi1Interchange> installed(&writer);
         return env.manager.ExportXmi(&env.model.Model(), env.model.Root(), env.dir.File("e.xmi"), "1.2");
     },
     [](Env&) { return wxString("Writing XMI file to disk failed!\nError code: 5 (Input/output error)\n"); }},
};

INSTANTIATE_TEST_SUITE_P(Rows, XmiFailureText, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XmiManager, ForcedWriteAfterLostLockWritesTheFile)
{
    kvtest::UseFixedClock(FixedTime());
    Env env;
    BuildDemo(env.model);
    ASSERT_TRUE(env.SaveDemo());
    env.model.Root()->SetName("Again", true);
    kvtest::ThePrompt().ExpectMessage("Model file lock is no more acquired!\nFile: " + env.file +
                                          "\n\nWould you like to try to force writing?\n",
                                      "XMI Save Locking Failure", wxYES);
    // The second lock taken is the check of the held one (the first is the
    // cache file's).
    env.files.FailAt(Call::Lock, EIO, 2);
    ASSERT_TRUE(env.SaveDemo()) << env.manager.GetMessage();
    EXPECT_NE(Bytes(env.file).find("name=\"Again\""), std::string::npos);
    EXPECT_FALSE(wxFileName::FileExists(env.Cache()));
    EXPECT_EQ(env.model->OpenFiles().size(), 1u);
}

TEST(XmiManager, FileLockedElsewhereOpensReadOnlyAndIsNeverWritten)
{
    kvtest::UseFixedClock(FixedTime());
    Env env;
    BuildDemo(env.model);
    ASSERT_TRUE(env.SaveDemo());
    const std::string saved = Bytes(env.file);
    // The saving model still holds its lock; a second model opens the file.
    TestModel second;
    AX_XmiManager manager;
    ASSERT_TRUE(manager.LoadModel(&second.Model(), second.Root(), env.file, false)) << manager.GetMessage();
    EXPECT_TRUE(second.Root()->m_readOnly);
    EXPECT_EQ(second.Root()->m_lockHandle, -1);
    EXPECT_TRUE(second->OpenFiles().empty());
    second.Root()->SetName("Other", true);
    // Nothing is written, and the caller is told so.
    EXPECT_FALSE(manager.SaveModel(&second.Model(), second.Root(), env.file, false, false));
    EXPECT_EQ(manager.GetMessage(), "Nothing was written: the model file and all its managed subpackages "
                                    "are READ-ONLY!\nFile: " + env.file + "\n");
    EXPECT_EQ(Bytes(env.file), saved);
    // Another writer cannot take the lock the first model holds.
    HeldFile other;
    ASSERT_TRUE(other.Open(env.file));
    EXPECT_TRUE(other.IsReadOnly());
}

TEST(XmiManager, VersionAttributeWithDotWinsWhenNotEmpty)
{
    Env env;
    const wxString path = env.Write("v.xkvd", "<xmi:XMI xmi.version=\"2.1\" xmi:version=\"1.2\">"
                                              "<uml:Model xmi:type=\"uml:Model\" name=\"V\"/></xmi:XMI>");
    ASSERT_TRUE(env.Open(path)) << env.manager.GetMessage();
    EXPECT_EQ(env.model.Root()->m_name, "V");
}

TEST(XmiManager, CopyLeavesTheLockAlone)
{
    kvtest::UseFixedClock(FixedTime());
    Env env;
    BuildDemo(env.model);
    ASSERT_TRUE(env.SaveDemo());
    const int held = env.model.Root()->m_lockHandle;
    const wxString copy = env.dir.File("backup.xkvd");
    ASSERT_TRUE(env.manager.SaveModel(&env.model.Model(), env.model.Root(), copy, false, true));
    EXPECT_EQ(env.model.Root()->m_lockHandle, held);
    EXPECT_EQ(env.model->OpenFiles().size(), 1u);
    EXPECT_NE(Bytes(copy).find("name=\"Pkg\""), std::string::npos);
}

// An export over an existing file that fails at any step leaves that file as
// it was and nothing beside it.
struct ExportFailure
{
    const char* name;
    Call call;
    int error;
    const char* pathPart;
};

void PrintTo(const ExportFailure& c, std::ostream* out)
{
    *out << c.name;
}

class ExistingExportTarget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildDemo(m_env.model);
        m_target = m_env.dir.File("e.xmi");
        ASSERT_TRUE(TextFile::WriteBytes(m_target, kOld));
    }
    bool Export(const wxString& version = "2.1")
    {
        return m_env.manager.ExportXmi(&m_env.model.Model(), m_env.model.Root(), m_target, version);
    }
    // The names in the folder besides the target.
    wxArrayString Others() const
    {
        wxArrayString names;
        wxDir::GetAllFiles(m_env.dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        names.Remove(m_target);
        return names;
    }

    static constexpr const char* kOld = "<old export, kept whole/>";
    Env m_env;
    wxString m_target;
};

class ExportOverExistingFile : public ExistingExportTarget, public ::testing::WithParamInterface<ExportFailure>
{
};

TEST_P(ExportOverExistingFile, FailureLeavesTheOldFileWholeAndNoNewFile)
{
    const ExportFailure& c = GetParam();
    m_env.files.FailAt(c.call, c.error, 1, c.pathPart);
    EXPECT_FALSE(Export());
    EXPECT_EQ(m_env.manager.GetMessage(), "Exporting XMI 2.1 file failed!\nFile: " + m_target +
                                              "\nError code: " + FileIo::ErrorText(c.error) + "\n");
    EXPECT_EQ(Bytes(m_target), kOld);
    EXPECT_TRUE(Others().empty()) << Others()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ExportOverExistingFile,
    ::testing::Values(ExportFailure{"CreatingTheNewFile", Call::Open, EACCES, ".kvexport"},
                      ExportFailure{"Writing", Call::Write, ENOSPC, ""},
                      ExportFailure{"Flushing", Call::Sync, EIO, ""},
                      ExportFailure{"Closing", Call::Close, EIO, ""},
                      ExportFailure{"Renaming", Call::Rename, EXDEV, "e.xmi"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same for an XMI 1.x export, which reports its own failure texts.
struct Xmi1ExportFailure
{
    const char* name;
    Call call;
    int error;
    const char* pathPart;
    const char* message;
};

void PrintTo(const Xmi1ExportFailure& c, std::ostream* out)
{
    *out << c.name;
}

class Xmi1ExportOverExistingFile : public ExistingExportTarget
{
protected:
    // The files beside the target other than the export's translation log.
    wxArrayString NewFiles() const
    {
        wxArrayString names = Others();
        names.Remove(m_env.dir.File("xmitrans.log"));
        return names;
    }
    bool ExportXmi1()
    {
        WriterOnlyInterchange writer;
        ScopedService<&SetXmi1Interchange> installed(&writer);
        return Export("1.2");
    }
};

class Xmi1ExportFailureStep : public Xmi1ExportOverExistingFile,
                              public ::testing::WithParamInterface<Xmi1ExportFailure>
{
};

TEST_P(Xmi1ExportFailureStep, FailureLeavesTheOldFileWholeAndNoNewFile)
{
    const Xmi1ExportFailure& c = GetParam();
    m_env.files.FailAt(c.call, c.error, 1, c.pathPart);
    EXPECT_FALSE(ExportXmi1());
    EXPECT_EQ(m_env.manager.GetMessage(),
              wxString(c.message) + "\nError code: " + FileIo::ErrorText(c.error) + "\n");
    EXPECT_EQ(Bytes(m_target), kOld);
    EXPECT_TRUE(NewFiles().empty()) << NewFiles()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Xmi1ExportFailureStep,
    ::testing::Values(Xmi1ExportFailure{"CreatingTheNewFile", Call::Open, EACCES, ".kvexport", "Cannot create XMI file!"},
                      Xmi1ExportFailure{"Writing", Call::Write, ENOSPC, "", "Writing XMI file to disk failed!"},
                      Xmi1ExportFailure{"Flushing", Call::Sync, EIO, "", "Writing XMI file to disk failed!"},
                      Xmi1ExportFailure{"Closing", Call::Close, EIO, "", "Writing XMI file to disk failed!"},
                      Xmi1ExportFailure{"Renaming", Call::Rename, EXDEV, "e.xmi", "Writing XMI file to disk failed!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Xmi1ExportOverExistingFile, ReplacedFileKeepsItsPermissionBits)
{
    ASSERT_EQ(::chmod(m_target.utf8_str(), 0600), 0);
    const mode_t umaskBefore = ::umask(022);
    const bool exported = ExportXmi1();
    ::umask(umaskBefore);
    ASSERT_TRUE(exported) << m_env.manager.GetMessage();
    struct stat status {};
    ASSERT_EQ(::stat(m_target.utf8_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(Xmi1ExportOverExistingFile, SuccessReplacesTheFileAndLeavesNoNewFileBeside)
{
    ASSERT_TRUE(ExportXmi1()) << m_env.manager.GetMessage();
    EXPECT_NE(Bytes(m_target), kOld);
    EXPECT_TRUE(NewFiles().empty()) << NewFiles()[0];
    EXPECT_GE(m_env.files.Calls(Call::Sync), 1);
}

TEST_F(ExportOverExistingFile, SuccessReplacesTheFileAndLeavesNothingBeside)
{
    ASSERT_TRUE(Export()) << m_env.manager.GetMessage();
    EXPECT_NE(Bytes(m_target).find("name=\"Pkg\""), std::string::npos);
    EXPECT_TRUE(Others().empty());
    // The new contents reached the disk before they took the target's name.
    EXPECT_GE(m_env.files.Calls(Call::Sync), 1);
}

TEST(XmiManager, EmptyXmi1ModelOpensEmptyWithoutAReader)
{
    Env env;
    const wxString path = env.Write("old.xkvd", "<XMI xmi.version=\"1.2\">\n \n</XMI>\n");
    ASSERT_TRUE(env.Open(path));
    EXPECT_EQ(env.manager.GetMessage(), "Empty document\n");
    EXPECT_TRUE(env.model.Root()->m_members.empty());
}

// An XMI 1.x file, declaration first as every writer puts it, is parsed once,
// by libxml2: the file's own bytes are not well-formed past the root's start
// tag and libxml2 is given a well-formed text instead, so the open and the
// import succeed only when the XML layer never reads the file.
TEST(XmiManager, Xmi1FileIsParsedOnlyByLibxml2)
{
    const std::function<bool(Env&, const wxString&)> reads[] = {
        [](Env& env, const wxString& path) { return env.Open(path); },
        [](Env& env, const wxString& path) {
            return env.manager.ImportXmi(&env.model.Model(), env.model.Root(), path);
        }};
    for (const auto& read : reads) {
        Env env;
        env.manager.replacedXmi1Text = "<XMI xmi.version=\"1.2\">\n \n</XMI>\n";
        const wxString path = env.Write("old.xkvd", "<XMI xmi.version=\"1.2\">\n <a></b>\n</XMI>\n");
        ASSERT_TRUE(read(env, path)) << env.manager.GetMessage();
        EXPECT_EQ(env.manager.GetMessage(), "Empty document\n");
    }
}

// A save that stops at any file call (the first, second, ... call of each
// kind the save makes) leaves the model file as it was or whole with the new
// contents; where the new contents were complete but could not take the model
// file's place, the cache file beside it holds them whole and the message
// names it. Either way the model keeps its lock on the file.
TEST(XmiManager, InterruptedSaveLeavesOldOrNewContentsAndKeepsTheLock)
{
    kvtest::UseFixedClock(FixedTime());
    for (const Call call : {Call::Open, Call::Write, Call::Sync, Call::Lock, Call::Rename}) {
        int interruptions = 0;
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(::testing::Message() << "call kind " << static_cast<int>(call) << ", call " << nth);
            Env env;
            BuildDemo(env.model);
            ASSERT_TRUE(env.SaveDemo());
            const std::string before = Bytes(env.file);
            env.model.Root()->SetName("Changed", true);
            const int callsBefore = env.files.Calls(call);
            env.files.FailAt(call, EIO, nth);
            // The second lock is the check of the held one (the first is the
            // cache file's).
            if (call == Call::Lock && nth == 2)
                kvtest::ThePrompt().ExpectMessage("Model file lock is no more acquired!\nFile: " + env.file +
                                                      "\n\nWould you like to try to force writing?\n",
                                                  "XMI Save Locking Failure", wxNO);
            const bool saved = env.SaveDemo();
            const bool interrupted = env.files.Calls(call) - callsBefore >= nth;
            env.files.Disarm(call);
            const std::string after = Bytes(env.file);
            const bool cacheKept = wxFileName::FileExists(env.Cache());
            const std::string cache = cacheKept ? Bytes(env.Cache()) : std::string();
            const wxString message = env.manager.GetMessage();
            kvtest::ThePrompt().VerifyAndClear();

            // The lock is held: no one else can take it.
            EXPECT_NE(env.model.Root()->m_lockHandle, -1);
            {
                HeldFile other;
                ASSERT_TRUE(other.Open(env.file));
                EXPECT_TRUE(other.IsReadOnly());
            }
            // The new contents, from a save that is not interrupted.
            ASSERT_TRUE(env.SaveDemo()) << env.manager.GetMessage();
            const std::string wanted = Bytes(env.file);
            ASSERT_NE(wanted, before);

            if (!interrupted) {
                EXPECT_TRUE(saved) << message;
                EXPECT_EQ(after, wanted);
                break;
            }
            ++interruptions;
            if (saved) {
                // A failing flush of a file that cannot be flushed by its
                // nature is no failure; the save went through.
                EXPECT_EQ(after, wanted);
            } else {
                EXPECT_TRUE(after == before || after == wanted) << message;
                if (cacheKept) {
                    EXPECT_EQ(cache, wanted);
                }
                if (message.StartsWith("Completing") && after == before) {
                    EXPECT_NE(message.find(env.Cache()), wxString::npos) << message;
                }
            }
        }
        // Every kind of call is made by a save, so each stopped it at least once.
        EXPECT_GT(interruptions, 0) << static_cast<int>(call);
    }
}

} // namespace

namespace {

// Without settings, an XMI 1.x read writes its translation log into the
// system's temporary folder: never the file system's root or the working
// folder.
TEST(TranslationLog, WithoutSettingsGoesIntoTheTemporaryFolder)
{
    kvtest::TempDir temporary;
    kvtest::TempDir working;
    kvtest::TempDir models;
    wxString before;
    const bool had = wxGetEnv("TMPDIR", &before);
    wxSetEnv("TMPDIR", temporary.Path());
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(working.Path()));
    const bool rootHad = wxFileExists("/xmitrans.log");
    {
        CurrentConfigScope noSettings(nullptr);
        const wxString file = models.File("old.xkvd");
        ASSERT_TRUE(TextFile::WriteBytes(file, kXmi12));
        TestModel model;
        ManagerUnderTest manager;
        manager.replacedXmi1Text = "<XMI xmi.version=\"1.2\"><XMI.content></XMI>";
        EXPECT_FALSE(manager.LoadModel(&model.Model(), model.Root(), file, false));
        EXPECT_TRUE(manager.GetMessage().EndsWith("See log file: " + temporary.Path() +
                                                  "/xmitrans.log\n"))
            << manager.GetMessage();
    }
    wxSetWorkingDirectory(cwd);
    if (had)
        wxSetEnv("TMPDIR", before);
    else
        wxUnsetEnv("TMPDIR");
    EXPECT_TRUE(wxFileExists(temporary.File("xmitrans.log")));
    EXPECT_FALSE(wxFileExists(working.File("xmitrans.log")));
    EXPECT_FALSE(wxFileExists(models.File("xmitrans.log")));
    EXPECT_EQ(wxFileExists("/xmitrans.log"), rootHad);
}

} // namespace
