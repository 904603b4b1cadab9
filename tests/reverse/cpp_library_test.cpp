// Installed C++ headers of other projects (pugixml and a fixed list of
// wxWidgets headers), read as the C++ front end reads them: preprocessed with
// a macro settings text. Their class, struct, union and enum records are
// counted against universal-ctags run with the same macros; every file that
// differs, or that the parser cannot read, is listed with its reason in the
// test data.

#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"

#include "ParseTestHelpers.h"
#include "RealCodeHelpers.h"

#include <gtest/gtest.h>

using namespace revtest;

namespace {

struct ListedFile
{
    wxString path;
    bool fails = false;
    int moreForCtags = 0;
};

std::vector<ListedFile> ListedFiles()
{
    std::vector<ListedFile> files;
    for (const wxString& line : wxSplit(ReadText(kvtest::DataFile("reverse/cpp_library_files.txt")), '\n', 0)) {
        if (line.empty() || line.StartsWith("#"))
            continue;
        const wxArrayString fields = wxSplit(line, '\t', 0);
        ListedFile file;
        file.path = fields[0];
        if (fields.size() > 1) {
            file.fails = fields[1] == "fails";
            long more = 0;
            if (!file.fails && fields[1].ToLong(&more))
                file.moreForCtags = static_cast<int>(more);
        }
        files.push_back(file);
    }
    return files;
}

TEST(CppLibraryHeaders, ParseAndTheirTypesMatchCtags)
{
    const std::vector<ListedFile> files = ListedFiles();
    ASSERT_GT(files.size(), 60u);
    const wxString macros = ReadText(kvtest::DataFile("reverse/cpp_library_macros.txt"));
    // Unsorted, so two definitions with the same line text both count, as in
    // "ctags -x".
    std::vector<wxString> options = {"--sort=no", "--language-force=C++", "--kinds-C++=csgu"};
    for (const wxString& option : CtagsMacroOptions(macros))
        options.push_back(option);

    for (const ListedFile& file : files) {
        SCOPED_TRACE(Utf8(file.path));
        AX_CppScan scan;
        scan.macros = macros;
        ASSERT_TRUE(scan.LoadFile(file.path, true, 1))
            << Utf8(scan.errorText) << " (pugixml and wxWidgets development headers are needed)";
        scan.Reset();
        AX_CppParse parser(scan, wxEmptyString);
        const bool ok = parser.Parse();
        if (file.fails) {
            // Listed as beyond the parser: it must still fail cleanly.
            EXPECT_FALSE(ok) << "parses now: take it off the list of failing files";
            EXPECT_NE(1, scan.internalCode);
            EXPECT_GE(scan.ErrorLine(), 1);
            EXPECT_LE(scan.ErrorLine(), scan.LineAt(scan.length));
            continue;
        }
        ASSERT_TRUE(ok) << "code " << scan.internalCode << " line " << scan.ErrorLine() << " token "
                        << Utf8(scan.token);
        int records = 0;
        for (const auto& record : parser.classes)
            if (record->keyword == "class" || record->keyword == "struct" || record->keyword == "union" ||
                record->keyword == "enum")
                ++records;
        const std::map<char, int> kinds = CtagsKinds(options, file.path);
        int tagged = 0;
        for (const auto& [kind, count] : kinds)
            tagged += count;
        EXPECT_EQ(records + file.moreForCtags, tagged);
    }
}

} // namespace
