// How the reports write their files: whole or not at all (also when the
// program is killed in the middle), with the replaced file's permission bits,
// only the pages whose bytes changed, and with the system's reason when a
// file cannot be written.

#include "DocgenFixture.h"

#include "docgen/AX_HtmlDocGenerator.h"
#include "docgen/AX_RTFDocGenerator.h"
#include "docgen/AX_TxtDocGenerator.h"
#include "platform/FileIo.h"
#include "platform/FileWriterPool.h"
#include "support/FailingFileOperations.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>

#include <sys/stat.h>

using doctest::DocModelTest;

namespace {

using Call = kvtest::FailingFileOperations::Call;

// One report type: its generator and the file it writes by default.
struct ReportCase
{
    // It becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* type;
    // A factory, because a parameter is copied by GoogleTest while a unique_ptr cannot be.
    std::function<std::unique_ptr<AX_DocGenerator>()> make;
    const char* fileName;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure prints the struct's raw bytes.
void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << c.type;
}

const ReportCase kReports[] = {
    {"HTML", [] { return std::make_unique<AX_HtmlDocGenerator>(); }, "kvindex.html"},
    {"RTF", [] { return std::make_unique<AX_RTFDocGenerator>(); }, "document.rtf"},
    {"TEXT", [] { return std::make_unique<AX_TxtDocGenerator>(); }, "document.txt"},
};

class ReportFiles : public DocModelTest, public ::testing::WithParamInterface<ReportCase>
{
protected:
    void SetUp() override
    {
        // The override hides the base's set-up, which has to run before the model is filled.
        DocModelTest::SetUp();
        AddClass(AddPackage(Root(), "shop"), "Order")->SetDocumentation("An order.");
    }
    // Each call replaces m_generator, which outlives the call so that a test can ask it for the
    // error text.
    bool Run(const wxString& directory)
    {
        m_generator = GetParam().make();
        return m_generator->Generate(Root(), directory, GetParam().fileName);
    }

    kvtest::TempDir m_dir;
    std::unique_ptr<AX_DocGenerator> m_generator;
};

TEST_P(ReportFiles, FailureNamesTheFileAndTheSystemsReason)
{
    // A file stands where the directory should be.
    const wxString blocked = m_dir.File("blocked");
    // Opening for writing creates the empty file. A path below a regular file then fails with
    // ENOTDIR.
    ASSERT_TRUE(wxFFile(blocked, "w").Close());
    EXPECT_FALSE(Run(blocked));
    const wxString text = m_generator->GetErrorText();
    EXPECT_TRUE(text.StartsWith("File: " + blocked + "/")) << text;
    EXPECT_TRUE(text.EndsWith("\nError code: " + FileIo::ErrorText(ENOTDIR))) << text;
    // A later run that succeeds has nothing to tell.
    EXPECT_TRUE(m_generator->Generate(Root(), m_dir.Path(), GetParam().fileName));
    // The run above reuses the generator that failed; Run() would have made a new one and proved
    // nothing about clearing the old text.
    EXPECT_EQ(m_generator->GetErrorText(), "");
}

TEST_P(ReportFiles, ReplacedFileKeepsItsPermissionBits)
{
    const wxString target = m_dir.File(GetParam().fileName);
    ASSERT_TRUE(TextFile::WriteBytes(target, "older"));
    // 0600 differs from 0644, which a file created with 0666 gets under the umask 022 set below,
    // so bits that were not carried over show up.
    ASSERT_EQ(::chmod(target.utf8_str(), 0600), 0);
    // The umask belongs to the whole process. It is put back before the ASSERT on the result,
    // which would leave the function early.
    const mode_t umaskBefore = ::umask(022);
    const bool written = Run(m_dir.Path());
    ::umask(umaskBefore);
    ASSERT_TRUE(written);
    struct stat status {};
    ASSERT_EQ(::stat(target.utf8_str(), &status), 0);
    // st_mode also holds the file type, which the mask 0777 removes.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Without this check a run that left the old file alone would pass too.
    EXPECT_NE(doctest::ReadBytes(target), "older");
}

INSTANTIATE_TEST_SUITE_P(Types, ReportFiles, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.type); });

class HtmlPages : public DocModelTest
{
protected:
    void SetUp() override
    {
        DocModelTest::SetUp();
        MPackage* shop = AddPackage(Root(), "shop");
        // The tests pick classes by position: 0 is Order, 1 Item, 2 Customer, 3 Invoice.
        for (const char* name : {"Order", "Item", "Customer", "Invoice"})
            m_classes.push_back(AddClass(shop, name));
    }
    // A new generator for each run, so only the files in m_dir carry over from one run to the
    // next.
    bool Run()
    {
        AX_HtmlDocGenerator generator;
        return generator.Generate(Root(), m_dir.Path(), "kvindex.html");
    }
    // wxDIR_HIDDEN is needed because the temporary files' names start with a dot. Without
    // wxDIR_DIRS the search stays out of subfolders.
    std::vector<wxString> Files(const wxString& pattern) const
    {
        wxArrayString found;
        wxDir::GetAllFiles(m_dir.Path(), &found, pattern, wxDIR_FILES | wxDIR_HIDDEN);
        return std::vector<wxString>(found.begin(), found.end());
    }

    kvtest::TempDir m_dir;
    std::vector<MClass*> m_classes;
};

TEST_F(HtmlPages, KilledReportLeavesEveryPageWholeAndATemporaryPerWritingThread)
{
    ASSERT_TRUE(Run());
    // Every page changes: the model's name stands in each page's header.
    Root()->SetName("Renamed", true);
    // Later rounds start from what the killed ones left in the folder, temporary files included.
    for (const int write : {1, 3, 5}) {
        SCOPED_TRACE(write);
        ASSERT_TRUE(kvtest::DiesInChild([&] {
            kvtest::FailingFileOperations files;
            files.KillAt(Call::Write, write);
            Run();
        }));
        for (const wxString& page : Files("ELEM-*.html")) {
            const std::string bytes = doctest::ReadBytes(page);
            ASSERT_GT(bytes.size(), 0u) << page;
            // The old and the new page both end this way, so either passes; a page cut short does
            // not.
            EXPECT_NE(bytes.rfind("</html>\n"), std::string::npos) << page;
        }
        // Each writing thread holds one temporary file at most.
        EXPECT_LE(Files(".*.kvtmp").size(), FileIo::FileWriterPool::DefaultThreads());
    }
    // This run goes to its end over the leftovers of the three killed ones, and no dot file may
    // remain after it.
    ASSERT_TRUE(Run());
    EXPECT_TRUE(Files(".*").empty());
}

TEST_F(HtmlPages, OfSeveralPagesThatCannotBeWrittenTheFirstIsTold)
{
    // Folders stand where the pages of Item and Order go; the pages are
    // written in the order Customer, Invoice, Item, Order.
    const auto pagePath = [&](int index) {
        return m_dir.File("ELEM-" + AX_HtmlDocGenerator::SafeFileNamePart(m_classes[index]->GetUuid()) +
                          ".html");
    };
    ASSERT_TRUE(wxFileName::Mkdir(pagePath(1)));
    ASSERT_TRUE(wxFileName::Mkdir(pagePath(0)));
    // The pages are written by several threads, so which failure comes up first can vary;
    // repeating the run shows that the told one does not.
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        AX_HtmlDocGenerator generator;
        EXPECT_FALSE(generator.Generate(Root(), m_dir.Path(), "kvindex.html"));
        // Item (1) comes before Order (0) in the writing order, though it was added to the model
        // later.
        EXPECT_EQ(generator.GetErrorText(),
                  "File: " + pagePath(1) + "\nError code: " + FileIo::ErrorText(EISDIR));
        EXPECT_NE(doctest::ReadBytes(pagePath(2)).find("Customer"), std::string::npos);
        EXPECT_TRUE(Files(".*.kvtmp").empty());
    }
}

TEST_F(HtmlPages, RerunWritesOnlyThePagesWhoseBytesChanged)
{
    ASSERT_TRUE(Run());
    // Set up after the first run, so that the renames of that run are not counted.
    kvtest::FailingFileOperations files;
    ASSERT_TRUE(Run());
    EXPECT_EQ(files.Calls(Call::Rename), 0);
    m_classes[2]->SetDocumentation("Who pays.");
    ASSERT_TRUE(Run());
    // The count runs on from the second report, which added 0, so this 1 belongs to the third
    // alone.
    EXPECT_EQ(files.Calls(Call::Rename), 1);
    EXPECT_NE(doctest::ReadBytes(m_dir.File("ELEM-" +
                                            AX_HtmlDocGenerator::SafeFileNamePart(
                                                m_classes[2]->GetUuid()) +
                                            ".html"))
                  .find("Who pays."),
              std::string::npos);
}

} // namespace
