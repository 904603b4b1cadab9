// Generate C and VB.Net files, put arbitrary bytes into every user block,
// rename, move and delete operations and nested classes, regenerate twice:
// every kept block comes back byte for byte and the text of every block that
// lost its element stands once in the removed-methods section.

#include "CVbModel.h"

#include <tuple>

namespace kv_test_c_vb {
namespace {

// The text of the block whose begin line is `begin` up to `end`.
std::string BlockText(const std::string& file, const std::string& begin, const std::string& end)
{
    // The begin line must be followed at once by a line end, so a longer marker that starts alike
    // is not taken for it. LF is tried first, then CR LF.
    size_t at = file.find(begin + "\n");
    if (at == std::string::npos)
        at = file.find(begin + "\r\n");
    // The message takes the place of the text, so a comparison in the caller fails and shows which
    // begin line is absent.
    if (at == std::string::npos)
        return "<no block " + begin + ">";
    const size_t from = file.find('\n', at) + 1;
    // The text runs up to the end marker itself, so spaces that indent the marker count as part of
    // the text. Without an end marker it runs to the end of the file.
    return file.substr(from, file.find(end, from) - from);
}

std::string WithBlockText(std::string file, const std::string& begin, const std::string& end,
                          const std::string& text)
{
    // Unlike BlockText this looks for a bare line feed only. For a CR LF file the caller has to
    // append "\r" to the begin line.
    const size_t at = file.find(begin + "\n");
    EXPECT_NE(at, std::string::npos) << begin;
    if (at == std::string::npos)
        return file;
    const size_t from = file.find('\n', at) + 1;
    // Both marker lines stay, but the indentation in front of the end marker is replaced with the
    // old text, so a text that wants it must bring it along.
    file.replace(from, file.find(end, from) - from, text);
    return file;
}

// Bytes a user may leave in a block: other encodings, CR LF, format
// directives, comment ends and texts that look like markers of the language
// or of another one (never the block's own end marker).
std::string UserBytes(const std::string& tag)
{
    // The look-alike end markers differ from the real ones by a space or by their comment sign, so
    // a search for the block's end passes over them. The tag in the last line makes each text
    // unique and lets the tests count it.
    return "   /* " + tag + " \xE4\xF6\xFC \xC3\xA9 \xFF */\r\n   x = 1;   \n\n%s %n %%d\t*/\n" +
           "' #UBLK-BEG-METHOD kv:fake\n//#UBLK-END-GLOBALC\n/* #UBLK-BEG-GLOBAL x */\n" +
           "/* METHOD=kv:look-alike */\n' #UBLK-END-METHOD\n   " + tag + "-end\n";
}

std::string Key(const MElement* element)
{
    return Utf8(element->m_uuid);
}

// The block's name and key from its begin line: "METHOD kv:...".
std::string Tag(const std::string& begin)
{
    std::string tag;
    for (const char c : begin.substr(begin.find("BEG-") + 4))
        if (c != '*' && c != '/')
            tag += c;
    while (tag.find("  ") != std::string::npos)
        tag.erase(tag.find("  "), 1);
    while (!tag.empty() && tag.back() == ' ')
        tag.pop_back();
    return tag;
}

// Shared by the C and VB.Net tests: the model is generated once to get the markers, then Fill
// stands in for the user who edits the file.
class CVbRoundTrip : public CVbModel
{
protected:
    // Fills every block of the file and writes it back.
    // Each block's text ends with a line naming it: its tag, "-end".
    std::map<std::string, std::string> Fill(const wxString& relative,
                                            const std::vector<std::pair<std::string, std::string>>& blocks)
    {
        std::string file = File(relative);
        std::map<std::string, std::string> written;
        // The map is keyed by the begin line because blocks of one kind share their end marker.
        // The begin line must match the file exactly, indentation included.
        for (const auto& [begin, end] : blocks) {
            written[begin] = UserBytes(Tag(begin));
            file = WithBlockText(file, begin, end, written[begin]);
        }
        WriteBytes(SourceDir() + "/" + relative, file);
        return written;
    }
};

TEST_F(CVbRoundTrip, CModuleKeepsEveryBlockAndListsRemovedCodeOnce)
{
    MClass* a = CModule(DesignView(), "A");
    MOperation* f = Operation(a, "f", "int", 1, "{ return 1; }");
    MOperation* g = Operation(a, "g", "void", 1);
    MOperation* h = Operation(a, "h", "void", 3);
    AddParameter(h, "n", "int");
    MOperation* k = Operation(a, "k", "void", 1);
    MClass* kept = AddClass(a, "K");
    MClass* gone = AddClass(a, "N");
    MClass* b = CModule(DesignView(), "B");
    // This first run creates the files with empty or default blocks. Without it there would be no
    // markers for Fill to write between.
    ASSERT_TRUE(GenerateC({a, b}, 1));

    const auto beginMethod = [](const MElement* e) { return "/*#UBLK-BEG-METHOD*/ /* " + Key(e) + " */"; };
    // Nested structs are indented by three spaces, and the begin line with them, so the indent is
    // part of what is searched for.
    const auto beginClass = [](const std::string& indent, const MElement* e) {
        return indent + "/*#UBLK-BEG-CLASSDEF*/ /* " + Key(e) + " */";
    };
    const std::vector<std::pair<std::string, std::string>> headerBlocks = {
        {"/*#UBLK-BEG-HEADERH*/", "/*#UBLK-END-HEADERH*/"},
        {beginClass("", a), "/*#UBLK-END-CLASSDEF*/"},
        {beginClass("   ", kept), "/*#UBLK-END-CLASSDEF*/"},
        {beginClass("   ", gone), "/*#UBLK-END-CLASSDEF*/"},
        {"/*#UBLK-BEG-GLOBALH*/", "/*#UBLK-END-GLOBALH*/"}};
    const std::vector<std::pair<std::string, std::string>> implementationBlocks = {
        {"/*#UBLK-BEG-HEADERC*/", "/*#UBLK-END-HEADERC*/"},
        {beginMethod(f), "/*#UBLK-END-METHOD*/"},
        {beginMethod(g), "/*#UBLK-END-METHOD*/"},
        {beginMethod(h), "/*#UBLK-END-METHOD*/"},
        {beginMethod(k), "/*#UBLK-END-METHOD*/"},
        {"/*#UBLK-BEG-GLOBALC*/", "/*#UBLK-END-GLOBALC*/"}};
    std::map<std::string, std::string> written = Fill("A.h", headerBlocks);
    // The two files have no begin line in common, so merging the maps loses no entry.
    for (auto& entry : Fill("A.c", implementationBlocks))
        written.insert(entry);
    // The keys and the lost begin lines are copied now because h is deleted below. g lives on in
    // B, so its key can still be read later.
    const std::string hKey = Key(h);
    const std::string goneKey = Key(gone);
    const std::set<std::string> lost = {beginMethod(g), beginMethod(h), beginClass("   ", gone)};

    // The renames come after the blocks were filled: the text must be found again by the key in
    // the marker, as the name no longer matches.
    f->SetName("renamed", true);
    kept->SetName("Kept", true);
    // g moves to B and stays alive, while h is taken out of the class before it is deleted. For
    // A's files both are lost.
    a->RemoveOperation(g, false);
    b->AddOperation(g, false);
    a->RemoveOperation(h, true);
    delete h;
    a->RemoveOwned(gone, true, true);

    AX_GeneModuleC generator(m_manager);
    generator.SetIndent(3);
    // Run 1 moves the lost blocks into the section. Runs 2 and 3 must carry that section over
    // without reporting or adding anything new, run 3 even with another marker level.
    for (int run = 1; run <= 3; ++run) {
        generator.SetMarkerLevel(run == 3 ? 2 : 1);
        ASSERT_TRUE(generator.WriteHeaderFile(*a)) << run;
        EXPECT_EQ(generator.HasRemovedMethods(), run == 1) << run;
        ASSERT_TRUE(generator.WriteImplementationFile(*a)) << run;
        EXPECT_EQ(generator.HasRemovedMethods(), run == 1) << run;

        const std::string header = File("A.h");
        const std::string implementation = File("A.c");
        // Both tuples hold references to a const vector and a const string, so they have one type,
        // as a braced list in a range-based for needs.
        for (const auto& [blocks, file] : {std::tie(headerBlocks, header), std::tie(implementationBlocks, implementation)}) {
            for (const auto& [begin, end] : blocks) {
                if (lost.count(begin))
                    continue;
                const std::string text = BlockText(file, begin, end);
                // A global block may go on after the user's text, so only its start is compared.
                // All other blocks must match to the last byte.
                if (begin.find("GLOBAL") != std::string::npos)
                    EXPECT_EQ(text.substr(0, written[begin].size()), written[begin]) << begin << " run " << run;
                else
                    EXPECT_EQ(text, written[begin]) << begin << " run " << run;
            }
        }
        // The new name has to stand directly above the marker with the old key, which proves that
        // the block followed the rename.
        EXPECT_NE(implementation.find("int A_renamed()\n" + beginMethod(f)), std::string::npos);
        EXPECT_NE(header.find("   struct Kept\n   {\n" + beginClass("   ", kept)), std::string::npos);

        // One section per file, opened by "/*" on its own line and closed by
        // "*/" only at its end; every lost block inside it once.
        for (const std::string* file : {&header, &implementation}) {
            EXPECT_EQ(CountOf(*file, "//*** Removed methods: 07 Mar 2025 09:05\n"), 1) << run;
            const size_t open = file->find("/*\n//*** Removed methods");
            ASSERT_NE(open, std::string::npos);
            const size_t close = file->find("*/", open + 2);
            ASSERT_NE(close, std::string::npos);
            const std::string section = file->substr(open, close + 3 - open);
            EXPECT_EQ(section.substr(section.size() - 4), "\n*/\n") << section;
            if (file == &implementation) {
                EXPECT_EQ(CountOf(section, "//   METHOD " + Key(g) + "-end\n"), 1) << section;
                EXPECT_EQ(CountOf(section, "//   METHOD " + hKey + "-end\n"), 1) << section;
                EXPECT_EQ(CountOf(section, "%%d\t* /\n"), 2) << section;
                EXPECT_EQ(CountOf(section, "//uuid=" + hKey + "\n//void A_h(int n)\n"), 1) << section;
            } else {
                EXPECT_EQ(CountOf(section, "//   CLASSDEF " + goneKey + "-end\n"), 1) << section;
                // The header has no block for g, yet its section still lists the declaration that
                // went away.
                EXPECT_EQ(CountOf(section, "//uuid=" + Key(g) + "\n//void A_g();\n"), 1) << section;
            }
        }
        // Counted over the whole file, so a kept text that was also copied into the removed
        // section would be noticed.
        EXPECT_EQ(CountOf(implementation, "METHOD " + Key(f) + "-end"), 1) << run;
    }
    generator.SetMarkerLevel(1);
    ASSERT_TRUE(generator.WriteImplementationFile(*b));
    // The moved operation starts with an empty body in B. Its old text stays in A's section and
    // does not follow it.
    EXPECT_NE(File("B.c").find(beginMethod(g) + "\n{\n}\n/*#UBLK-END-METHOD*/"), std::string::npos);
}

TEST_F(CVbRoundTrip, VBNetClassKeepsEveryBlockAndListsRemovedCodeOnce)
{
    MClass* a = VBClass(DesignView(), "A");
    MOperation* f = Operation(a, "F", "Integer", 1, "Return 1");
    MOperation* g = Operation(a, "G", "", 1);
    MOperation* h = Operation(a, "H", "", 3);
    AddParameter(h, "n", "Integer");
    MClass* kept = AddClass(a, "K");
    MOperation* k = Operation(kept, "Run", "", 1);
    MClass* gone = AddClass(a, "N");
    MOperation* n = Operation(gone, "Stop", "", 1);
    MClass* b = VBClass(DesignView(), "B");
    ASSERT_TRUE(GenerateVB({a, b}, 2));

    // CLASSDEF and CLASSMEMB of one class carry the same key, so the block name is needed to tell
    // their begin lines apart.
    const auto begin = [](const std::string& indent, const char* name, const MElement* e) {
        return indent + "'#UBLK-BEG-" + name + " " + Key(e);
    };
    const std::vector<std::pair<std::string, std::string>> blocks = {
        {"'#UBLK-BEG-HEADER", "'#UBLK-END-HEADER"},
        {begin("", "CLASSDEF", a), "'#UBLK-END-CLASSDEF"},
        {begin("   ", "CLASSDEF", kept), "'#UBLK-END-CLASSDEF"},
        {begin("      ", "METHOD", k), "'#UBLK-END-METHOD"},
        {begin("   ", "CLASSMEMB", kept), "'#UBLK-END-CLASSMEMB"},
        {begin("   ", "CLASSDEF", gone), "'#UBLK-END-CLASSDEF"},
        {begin("      ", "METHOD", n), "'#UBLK-END-METHOD"},
        {begin("   ", "CLASSMEMB", gone), "'#UBLK-END-CLASSMEMB"},
        {begin("   ", "METHOD", f), "'#UBLK-END-METHOD"},
        {begin("   ", "METHOD", g), "'#UBLK-END-METHOD"},
        {begin("   ", "METHOD", h), "'#UBLK-END-METHOD"},
        {begin("", "CLASSMEMB", a), "'#UBLK-END-CLASSMEMB"},
        {"'#UBLK-BEG-GLOBAL", "'#UBLK-END-GLOBAL"}};
    std::map<std::string, std::string> written = Fill("A.vb", blocks);
    const std::string hKey = Key(h);
    const std::string goneKey = Key(gone);
    // Lost blocks are told by key here, since the nested class loses two blocks under one key and
    // takes its operation n along.
    const std::vector<std::string> lostKeys = {Key(g), hKey, goneKey, Key(n)};

    f->SetName("Renamed", true);
    kept->SetName("Kept", true);
    a->RemoveOperation(g, false);
    b->AddOperation(g, false);
    a->RemoveOperation(h, true);
    delete h;
    a->RemoveOwned(gone, true, true);

    AX_GeneModuleVBNet generator(m_manager);
    generator.SetIndent(3);
    for (int run = 1; run <= 3; ++run) {
        // The levels are the reverse of the C test: the file was made with 2, and the last run
        // changes to 1.
        generator.SetMarkerLevel(run == 3 ? 1 : 2);
        ASSERT_TRUE(generator.GenerateClass(*a)) << run;
        EXPECT_EQ(generator.HasRemovedMethods(), run == 1) << run;
        const std::string text = File("A.vb");
        for (const auto& [from, to] : blocks) {
            bool isLost = false;
            for (const std::string& key : lostKeys)
                isLost = isLost || from.find(key) != std::string::npos;
            if (isLost)
                continue;
            const std::string block = BlockText(text, from, to);
            if (from.find("GLOBAL") != std::string::npos)
                EXPECT_EQ(block.substr(0, written[from].size()), written[from]) << from << " run " << run;
            else
                EXPECT_EQ(block, written[from]) << from << " run " << run;
        }
        EXPECT_NE(text.find("   Public Function Renamed() As Integer\n" + begin("   ", "METHOD", f)),
                  std::string::npos);
        EXPECT_NE(text.find("   Public Class Kept\n" + begin("   ", "CLASSDEF", kept)), std::string::npos);
        EXPECT_EQ(CountOf(text, "'*** Removed methods: 07-Mar-2025 09:05\n"), 1) << run;
        // The deleted nested class leaves its CLASSDEF and CLASSMEMB texts.
        for (const std::string& key : lostKeys)
            EXPECT_EQ(CountOf(text, "'uuid=" + key + "\n"), key == goneKey ? 2 : 1) << key << " run " << run;
        // Each line of a removed text gets its own "'" in front, so the user's last line is found
        // with that sign before its three spaces.
        EXPECT_EQ(CountOf(text, "'   METHOD " + hKey + "-end\n"), 1) << run;
        EXPECT_EQ(CountOf(text, "'   METHOD " + Key(g) + "-end\n"), 1) << run;
        EXPECT_EQ(CountOf(text, "'   CLASSMEMB " + goneKey + "-end\n"), 1) << run;
        EXPECT_EQ(CountOf(text, "'   Private Sub H(n As Integer)\n"), 1) << run;
        // No marker of a removed block is read as a block next time.
        AX_VBNetSourceData check;
        EXPECT_TRUE(check.ReadFile(SourceDir() + "/A.vb"));
        EXPECT_TRUE(check.TakeMethodBody(wxString::FromUTF8(hKey)).empty());
    }
    generator.SetMarkerLevel(1);
    ASSERT_TRUE(generator.GenerateClass(*b));
    EXPECT_NE(File("B.vb").find(begin("   ", "METHOD", g) + "\n   '#UBLK-END-METHOD\n   End Sub\n"),
              std::string::npos);
}

// The language also serves as the name of the test case, and the file is the one that is edited
// and compared.
struct CrLfCase
{
    const char* language;
    const char* file;
};

class CrLfRoundTrip : public CVbRoundTrip, public ::testing::WithParamInterface<CrLfCase>
{
};

// A file whose lines end with CR LF keeps them, and a bare line feed that the
// user left in a block stays bare.
TEST_P(CrLfRoundTrip, FileKeepsItsLineEnds)
{
    const bool isC = wxString(GetParam().language) == "c";
    MClass* a = isC ? CModule(DesignView(), "A") : VBClass(DesignView(), "A");
    MOperation* f = Operation(a, "f", "int", 1, "{ return 1; }");
    ASSERT_TRUE(isC ? GenerateC({a}, 2) : GenerateVB({a}, 2));
    std::string crLf;
    // Turns each line feed of the generated file into CR LF, as if an editor had saved it that
    // way.
    for (const char c : File(GetParam().file))
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string begin =
        isC ? "/*#UBLK-BEG-METHOD*/ /* " + Key(f) + " */" : "   '#UBLK-BEG-METHOD " + Key(f);
    // Both bodies hold one bare line feed among the CR LF lines. The VB.Net one ends with three
    // spaces because the end marker's indentation belongs to the replaced text.
    const std::string body = isC ? "{\n   return 2;\r\n}\r\n" : "      x = 2\n   ";
    crLf = WithBlockText(crLf, begin + "\r", isC ? "/*#UBLK-END-METHOD*/" : "'#UBLK-END-METHOD", body);
    WriteBytes(SourceDir() + "/" + GetParam().file, crLf);
    // The model has not changed since the first run, so the file must come back exactly as it was
    // written above.
    ASSERT_TRUE(isC ? GenerateC({a}, 2) : GenerateVB({a}, 2));
    EXPECT_EQ(File(GetParam().file), crLf);
}

INSTANTIATE_TEST_SUITE_P(Languages, CrLfRoundTrip,
                         ::testing::Values(CrLfCase{"c", "A.c"}, CrLfCase{"vbnet", "A.vb"}),
                         [](const auto& info) { return std::string(info.param.language); });

} // namespace
} // namespace kv_test_c_vb
