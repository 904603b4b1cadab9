// A hand-written VB.Net corpus (tests/data/reverse/vbnet) with every construct
// the parser reads. Debian has no VB.Net code base and ctags no VB.Net parser,
// so its type declarations are counted against a line pattern of their own.

#include "ParseTestHelpers.h"
#include "RealCodeHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace revtest;

namespace {

// Class, Structure, Interface, Module and Enum statements, by kind text: a
// line of optional attribute section and modifier words, then the keyword and
// a name ("End Class" and "Inherits" lines do not match).
std::map<wxString, int> DeclarationLines(const wxString& text)
{
    static const std::vector<wxString> kModifiers = {"public", "private", "protected", "friend",
                                                     "shadows", "mustinherit", "notinheritable"};
    static const std::vector<wxString> kKinds = {"class", "structure", "interface", "module", "enum"};
    std::map<wxString, int> counts;
    // The escape character is turned off with 0, so a backslash in the text is not swallowed when
    // the lines are split.
    for (wxString line : wxSplit(text, '\n', 0)) {
        line = line.Lower().Trim(false);
        // Drops an attribute section such as <Serializable()> up to its first >, and then a
        // leading underscore, so that the modifiers come first.
        if (line.StartsWith("<"))
            line = line.AfterFirst('>').Trim(false);
        if (line.StartsWith("_"))
            line = line.Mid(1).Trim(false);
        wxArrayString words = wxSplit(line, ' ', 0);
        size_t i = 0;
        while (i < words.size() && std::find(kModifiers.begin(), kModifiers.end(), words[i]) != kModifiers.end())
            ++i;
        // After the modifiers a kind word and a name must follow: "public class shape" counts as
        // class, while "end class" stops at end, which is no kind. Structure is counted as struct,
        // the keyword the records use.
        if (i + 1 < words.size() && std::find(kKinds.begin(), kKinds.end(), words[i]) != kKinds.end() &&
            !words[i + 1].empty() && !words[i + 1].StartsWith("'"))
            counts[words[i] == "structure" ? wxString("struct") : words[i]] += 1;
    }
    return counts;
}

std::vector<std::unique_ptr<AN_Class>> ParseCorpusFile(const wxString& path)
{
    AX_VBScan scan;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has a
    // result.
    EXPECT_TRUE(scan.LoadFile(path, false, 5));
    AX_VBParse parser(&scan, path);
    EXPECT_TRUE(parser.Parse()) << Utf8(ParseFailureText("VB.Net", scan, path));
    // Ownership moves to the caller, so the records outlive the scan and the parser.
    return parser.TakeClasses();
}

TEST(VBCorpus, EveryFileParsesAndItsTypesMatchTheLineCount)
{
    const std::vector<wxString> files = FilesIn(kvtest::DataFile("reverse/vbnet"), "*.vb");
    // Without a fixed number of files an empty folder would pass, since the loop would never run.
    ASSERT_EQ(files.size(), 2u);
    for (const wxString& file : files) {
        SCOPED_TRACE(Utf8(file));
        const auto records = ParseCorpusFile(file);
        std::map<wxString, int> ours;
        for (const auto& record : records)
            ++ours[record->keyword];
        // A kind that does not occur is in neither map, so the comparison also finds a kind that
        // only one side has.
        EXPECT_EQ(ours, DeclarationLines(ReadText(file)));
    }
}

// Gives the first record of that name, still owned by records, which must live as long as the
// reference is used. An unknown name fails the test but still returns the first record, so the
// list must not be empty.
const AN_Class& Named(const std::vector<std::unique_ptr<AN_Class>>& records, const wxString& name)
{
    for (const auto& record : records)
        if (record->name == name)
            return *record;
    ADD_FAILURE() << "no record " << Utf8(name);
    return *records.front();
}

TEST(VBCorpus, ShapesRecords)
{
    const auto records = ParseCorpusFile(kvtest::DataFile("reverse/vbnet/Shapes.vb"));
    const AN_Class& shape = Named(records, "Shape");
    EXPECT_EQ(shape.namespaceText, "Drawing::Shapes");
    EXPECT_EQ(shape.usings, "System::*;System::Collections::Generic::*;System::Runtime::InteropServices::*");
    EXPECT_EQ(shape.realizations, std::vector<wxString>{"IDrawable"});
    std::vector<wxString> operations;
    for (const auto& operation : shape.operations)
        operations.push_back(operation->name);
    EXPECT_EQ(Utf8(Joined(operations)), "Drawn,Compare,New,Finalize,Draw,Bounds,Name,Points,Find,OnTick,AddAll");
    std::vector<wxString> fields;
    for (const auto& field : shape.attributes)
        fields.push_back(field->name + "=" + field->value);
    EXPECT_EQ(Utf8(Joined(fields, ";")), "m_name=\"shape\";s_count=0;s_limit=100;m_points=;m_timer=;MaxSides=64;"
                                         "m_visible=m_count < MaxSides;m_tags=New List(Of String)()");
    EXPECT_EQ(Utf8(Named(records, "Point").annotations), "Serializable()");
    EXPECT_EQ(Named(records, "Flags").baseClasses.at(0).name, "Byte");
}

TEST(VBCorpus, NativeRecords)
{
    const auto records = ParseCorpusFile(kvtest::DataFile("reverse/vbnet/Native.vb"));
    const AN_Class& native = Named(records, "NativeMethods");
    EXPECT_EQ(native.keyword, "module");
    // Guards the indexes 2 and 3 used below.
    ASSERT_EQ(native.operations.size(), 4u);
    // Character set word, library and alias, in that order, the last two with their quotes.
    EXPECT_EQ(native.operations[2]->externalLibrary, "Unicode \"user32\" \"GetNameW\"");
    EXPECT_TRUE(native.operations[3]->body.Contains("REM a remark line"));
    const AN_Class& registry = Named(records, "Registry");
    EXPECT_EQ(registry.baseClasses.at(0).name, "System::Collections::Generic::Dictionary<K,V>");
    EXPECT_EQ(registry.realizations, (std::vector<wxString>{"IDisposable", "ICloneable"}));
    // Compares addresses: outer must be the very record in this list, not a copy of it.
    EXPECT_EQ(Named(records, "Slot").outer, &Named(records, "Entry"));
}

} // namespace
