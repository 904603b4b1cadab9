// Installed C headers of other projects (zlib, bzip2, sqlite, libxml2), read
// as the C front end reads them: preprocessed with a macro settings text that
// sets the libraries' export macros to nothing. Their struct, union, enum and
// typedef records are counted against universal-ctags run with the same macros.

#include "ParseTestHelpers.h"
#include "RealCodeHelpers.h"

#include <gtest/gtest.h>

using namespace revtest;

namespace {

struct Counts
{
    int types = 0;     // struct, union and enum definitions
    int typedefs = 0;  // names that typedef declares
};

wxString MacroSettings()
{
    return ReadText(kvtest::DataFile("reverse/c_library_macros.txt"));
}

std::vector<wxString> CtagsOptions()
{
    std::vector<wxString> options = {"--language-force=C", "--kinds-C=sugt"};
    for (const wxString& option : CtagsMacroOptions(MacroSettings()))
        options.push_back(option);
    return options;
}

struct ParsedFile
{
    bool ok = false;
    wxString message;
    Counts counts;
    std::vector<std::unique_ptr<AN_Class>> records;
};

ParsedFile ParseFile(const wxString& path)
{
    ParsedFile result;
    AX_CScan scan;
    scan.macros = MacroSettings();
    if (!scan.LoadFile(path, true, 4)) {
        result.message = scan.errorText;
        return result;
    }
    AX_CParse parser(&scan, path);
    result.ok = parser.Parse();
    result.message = ParseFailureText("C", scan, path);
    for (const auto& record : parser.classes) {
        if (record->keyword == "typedef")
            ++result.counts.typedefs;
        if (record->keyword == "struct" || record->keyword == "union" || record->keyword == "enum") {
            ++result.counts.types;
            // 'typedef struct tag { } Name;' is one record; ctags also tags Name.
            if (record->HasModifier("typedef"))
                ++result.counts.typedefs;
        }
    }
    result.records = parser.TakeClasses();
    return result;
}

std::vector<wxString> CorpusFiles()
{
    std::vector<wxString> files = {"/usr/include/zlib.h", "/usr/include/bzlib.h", "/usr/include/sqlite3.h"};
    for (const wxString& file : FilesIn("/usr/include/libxml2/libxml", "*.h"))
        files.push_back(file);
    return files;
}

// ctags reads every branch of an "#if", the parser only the branch that the
// preprocessor keeps: sqlite3.h declares sqlite_int64 in three branches,
// sqlite_uint64 in four and sqlite3_rtree_dbl in two, six typedefs more for
// ctags. No other file differs.
struct KnownDifference
{
    const char* file;
    int moreTypedefsForCtags;
};
const KnownDifference kKnownDifferences[] = {{"/usr/include/sqlite3.h", 6}};

int MoreTypedefsForCtags(const wxString& file)
{
    for (const KnownDifference& difference : kKnownDifferences)
        if (file == difference.file)
            return difference.moreTypedefsForCtags;
    return 0;
}

TEST(CRealCode, HeadersParseAndTheirTypesMatchCtags)
{
    const std::vector<wxString> files = CorpusFiles();
    ASSERT_GT(files.size(), 40u) << "zlib1g-dev, libbz2-dev, libsqlite3-dev and libxml2-dev are needed";
    const std::vector<wxString> options = CtagsOptions();
    for (const wxString& file : files) {
        SCOPED_TRACE(Utf8(file));
        const ParsedFile parsed = ParseFile(file);
        ASSERT_TRUE(parsed.ok) << Utf8(parsed.message);
        const std::map<char, int> kinds = CtagsKinds(options, file);
        auto kind = [&kinds](char k) {
            const auto it = kinds.find(k);
            return it == kinds.end() ? 0 : it->second;
        };
        EXPECT_EQ(parsed.counts.types, kind('s') + kind('u') + kind('g'));
        EXPECT_EQ(parsed.counts.typedefs + MoreTypedefsForCtags(file), kind('t'));
    }
}

const AN_Method* FindOperation(const std::vector<std::unique_ptr<AN_Class>>& records, const wxString& name)
{
    for (const auto& record : records)
        for (const auto& operation : record->operations)
            if (operation->name == name)
                return operation.get();
    return nullptr;
}

// zlib's examples: the functions that a header declares get, each, their own
// body from the implementation file.
TEST(CRealCode, ImplementationFileGivesEveryDeclaredFunctionItsBody)
{
    const wxString examples = "/usr/share/doc/zlib1g-dev/examples/";
    for (const char* stem : {"gzlog", "zran"}) {
        SCOPED_TRACE(stem);
        ParsedFile header = ParseFile(examples + stem + ".h");
        ASSERT_TRUE(header.ok) << Utf8(header.message);
        const auto& operations = header.records.at(0)->operations;
        ASSERT_FALSE(operations.empty());

        AX_CScan scan;
        scan.macros = MacroSettings();
        ASSERT_TRUE(scan.LoadFile(examples + stem + ".c", true, 4));
        AX_CParse implementation(&scan, examples + stem + ".c");
        EXPECT_TRUE(implementation.ReadOperationBodies(header.records, true));

        // The same implementation file parsed as a whole gives the reference
        // bodies: each definition's body is the one the pass must find.
        AX_CScan whole;
        whole.macros = MacroSettings();
        ASSERT_TRUE(whole.LoadFile(examples + stem + ".c", true, 4));
        AX_CParse reference(&whole, examples + stem + ".c");
        reference.Parse();
        std::vector<wxString> seen;
        for (const auto& operation : operations) {
            SCOPED_TRACE(Utf8(operation->name));
            ASSERT_FALSE(operation->body.empty());
            EXPECT_TRUE(operation->body.StartsWith("{"));
            EXPECT_TRUE(operation->body.EndsWith("}"));
            const AN_Method* defined = FindOperation(reference.classes, operation->name);
            if (defined && !defined->body.empty()) {
                EXPECT_EQ(Utf8(operation->body), Utf8(defined->body));
            }
            EXPECT_EQ(std::count(seen.begin(), seen.end(), operation->body), 0);
            seen.push_back(operation->body);
        }
    }
}

} // namespace
