// The C# examples of gtk-sharp3 (Debian's gtk-sharp3-examples), read as the C#
// front end reads them; their class, interface, struct and enum records are
// counted against universal-ctags.

#include "ParseTestHelpers.h"
#include "RealCodeHelpers.h"

#include <gtest/gtest.h>

using namespace revtest;

namespace {

const char* const kCorpus = "/usr/share/gtk-sharp3-examples";

TEST(CSharpRealCode, ExamplesParseAndTheirTypesMatchCtags)
{
    const std::vector<wxString> files = FilesIn(kCorpus, "*.cs", true);
    ASSERT_EQ(files.size(), 54u) << "gtk-sharp3-examples is needed (tools/setup.sh installs it)";
    for (const wxString& file : files) {
        SCOPED_TRACE(Utf8(file));
        AX_CSharpScan scan;
        ASSERT_TRUE(scan.LoadFile(file, false, 3));
        AX_CSharpParse parser(&scan, file);
        ASSERT_TRUE(parser.Parse()) << Utf8(ParseFailureText("C#", scan, file));
        std::map<wxString, int> ours;
        for (const auto& record : parser.classes)
            ++ours[record->keyword];
        const std::map<char, int> kinds = CtagsKinds({"--kinds-C#=cigs"}, file);
        auto kind = [&kinds](char k) {
            const auto it = kinds.find(k);
            return it == kinds.end() ? 0 : it->second;
        };
        EXPECT_EQ(ours["class"], kind('c'));
        EXPECT_EQ(ours["interface"], kind('i'));
        EXPECT_EQ(ours["enum"], kind('g'));
        EXPECT_EQ(ours["struct"], kind('s'));
    }
}

} // namespace
