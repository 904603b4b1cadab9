// Generate, put arbitrary bytes into every user block, change the model,
// regenerate: every kept block comes back byte for byte and the code of every
// operation that left the class is kept once in the removed-methods section.

#include "GoldenModel.h"

#include "codegen/AX_CppSourceData.h"

#include <wx/filename.h>

#include <cstring>
#include <map>

namespace {

// Restarts the search one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The text of the block that begins with the begin line `begin` (marker and
// key) and ends at `end`.
std::string BlockText(const std::string& file, const std::string& begin, const std::string& end)
{
    // The line end is part of the search, so a longer key that starts with the wanted one does not
    // match. In a CR LF file the first form fails at the CR and the second one finds the line.
    const size_t at = file.find(begin + "\n") != std::string::npos ? file.find(begin + "\n")
                                                                   : file.find(begin + "\r\n");
    // A missing block gives a text of its own, so a comparison fails with the name of the block in
    // its message.
    if (at == std::string::npos)
        return "<no block " + begin + ">";
    const size_t from = file.find('\n', at) + 1;
    return file.substr(from, file.find(end, from) - from);
}

// Changes its own copy of the file and replaces what lies between the begin line and the first
// `end` after it. Blanks before an indented end marker belong to that range, so the marker then
// follows directly on the last byte of `text`.
std::string WithBlockText(std::string file, const std::string& begin, const std::string& end,
                          const std::string& text)
{
    const size_t at = file.find(begin);
    EXPECT_NE(at, std::string::npos) << begin;
    const size_t from = file.find('\n', at) + 1;
    file.replace(from, file.find(end, from) - from, text);
    return file;
}

// Bytes a user may leave in a block: other encodings, CR LF, trailing
// blanks, format directives and texts that look like markers.
std::string UserBytes(const std::string& tag)
{
    return "   // " + tag + " \xE4\xF6\xFC \xC3\xA9 \xFF\r\n   int x = 1;   \n\n%s %n %%d\t\n" +
           "// #UBLK-BEG-METHOD kv:fake\n/*#UBLK-END-GLOBALC*/\n//#UBLK-BEG-GLOBAL x\n" +
           "// METHOD=kv:look-alike\n   " + tag + "-end";
}

// BuildModel fills the pointers, so a test calls it before it uses them or Blocks(). B starts
// without operations, ready to take one over from A.
class UserBlockRoundTrip : public GeneratedModel
{
protected:
    void BuildModel()
    {
        a = AddClass(DesignView(), "A");
        a->SetNamespace("x");
        f = Operation(a, "f", "int", 1, "{ return 1; }");
        g = Operation(a, "g", "void", 1);
        h = Operation(a, "h", "void", 2);
        AddParameter(h, "n", "int");
        Attribute(a, "v", "int", 3);
        nested = AddClass(a, "N");
        n = Operation(nested, "n", "void", 1);
        b = AddClass(DesignView(), "B");
        // Blocks() is still called after h has been deleted, so the key is saved as text here.
        hKey = Uuid(h);
    }
    std::string Header() { return ReadBytes(SourceDir() + "/A.h"); }
    std::string Implementation() { return ReadBytes(SourceDir() + "/A.cpp"); }
    static std::string Uuid(const MElement* element) { return std::string(element->m_uuid.utf8_str()); }

    // Every block of A.h and A.cpp with its begin line and its end marker.
    std::vector<std::tuple<bool, std::string, std::string>> Blocks()
    {
        // The first member is true for A.h and false for A.cpp. The two global blocks are not
        // listed, because the generator may add to them and they need a looser comparison.
        return {{true, "//#UBLK-BEG-HEADERH", "//#UBLK-END-HEADERH"},
                {true, "//#UBLK-BEG-CLASSDEF " + Uuid(a), "//#UBLK-END-CLASSDEF"},
                {true, "   //#UBLK-BEG-CLASSDEF " + Uuid(nested), "//#UBLK-END-CLASSDEF"},
                {true, "   //#UBLK-BEG-CLASSMEMB " + Uuid(nested), "//#UBLK-END-CLASSMEMB"},
                {true, "//#UBLK-BEG-CLASSMEMB " + Uuid(a), "//#UBLK-END-CLASSMEMB"},
                {false, "//#UBLK-BEG-HEADERC", "//#UBLK-END-HEADERC"},
                {false, "//#UBLK-BEG-METHOD " + Uuid(f), "//#UBLK-END-METHOD"},
                {false, "//#UBLK-BEG-METHOD " + Uuid(g), "//#UBLK-END-METHOD"},
                {false, "//#UBLK-BEG-METHOD " + hKey, "//#UBLK-END-METHOD"},
                {false, "//#UBLK-BEG-METHOD " + Uuid(n), "//#UBLK-END-METHOD"}};
    }

    MClass* a = nullptr;
    MClass* b = nullptr;
    MClass* nested = nullptr;
    MOperation* f = nullptr;
    MOperation* g = nullptr;
    MOperation* h = nullptr;
    MOperation* n = nullptr;
    std::string hKey;
};

TEST_F(UserBlockRoundTrip, KeptBlocksSurviveRenameMoveAndDelete)
{
    BuildModel();
    ASSERT_TRUE(Generate({a}, 1));

    // Fill every block, and the global blocks with text before their end.
    std::string header = Header();
    std::string implementation = Implementation();
    std::map<std::string, std::string> written;
    for (const auto& [inHeader, begin, end] : Blocks()) {
        std::string& file = inHeader ? header : implementation;
        // The tag is what follows "BEG-": "//#UBLK-BEG-METHOD kv:1" gives "METHOD kv:1", and the
        // block then ends in "METHOD kv:1-end", which the counts below look for.
        written[begin] = UserBytes(begin.substr(begin.find("BEG-") + 4));
        file = WithBlockText(file, begin, end, written[begin]);
    }
    const std::string globalH = UserBytes("globalh") + "\n";
    const std::string globalC = UserBytes("globalc") + "\n";
    header = WithBlockText(header, "//#UBLK-BEG-GLOBALH", "//#UBLK-END-GLOBALH", globalH);
    implementation = WithBlockText(implementation, "//#UBLK-BEG-GLOBALC", "//#UBLK-END-GLOBALC", globalC);
    WriteBytes(SourceDir() + "/A.h", header);
    WriteBytes(SourceDir() + "/A.cpp", implementation);

    // Rename f, move g to B, delete h.
    const std::string removedG = written["//#UBLK-BEG-METHOD " + Uuid(g)];
    // These two texts later tell which blocks are expected to be gone.
    const std::string removedH = written["//#UBLK-BEG-METHOD " + hKey];
    f->SetName("renamed", true);
    // g changes its owner but stays the same object with the same key, so Uuid(g) names both the
    // removed body in A and the new block in B.
    a->RemoveOperation(g, false);
    b->AddOperation(g, false);
    // Must be copied before h is deleted; the checks of the removed methods need the key.
    const wxString hUuid = h->m_uuid;
    a->RemoveOperation(h, true);
    delete h;
    h = nullptr;

    // One generator serves all three runs. Run 1 reads the edited files, runs 2 and 3 read what
    // the run before them wrote.
    AX_GeneModuleCpp generator(m_manager);
    generator.SetIndent(3);
    for (int run = 1; run <= 3; ++run) {
        generator.SetMarkerLevel(1);
        ASSERT_TRUE(generator.WriteHeaderFile(*a)) << run;
        // Read before the implementation file is written, because the same question is then asked
        // again for that file.
        const bool headerReported = generator.HasRemovedMethods();
        ASSERT_TRUE(generator.WriteImplementationFile(*a)) << run;
        // Run 1 finds g and h missing from the class. Later runs read files that already list them
        // as removed and must not report them again.
        EXPECT_EQ(headerReported, run == 1) << run;
        EXPECT_EQ(generator.HasRemovedMethods(), run == 1) << run;

        const std::string newHeader = Header();
        const std::string newImplementation = Implementation();
        for (const auto& [inHeader, begin, end] : Blocks()) {
            if (written[begin] == removedG || written[begin] == removedH)
                continue;
            EXPECT_EQ(BlockText(inHeader ? newHeader : newImplementation, begin, end), written[begin])
                << begin << " run " << run;
        }
        // Only the start is compared, since the generator may put its list of removed methods
        // behind the user's text.
        EXPECT_EQ(BlockText(newHeader, "//#UBLK-BEG-GLOBALH", "//#UBLK-END-GLOBALH").substr(0, globalH.size()),
                  globalH);
        EXPECT_EQ(BlockText(newImplementation, "//#UBLK-BEG-GLOBALC", "//#UBLK-END-GLOBALC")
                      .substr(0, globalC.size()),
                  globalC);
        // The renamed operation's definition line stands above its kept body.
        EXPECT_NE(newImplementation.find("int A::renamed()\n//#UBLK-BEG-METHOD " + Uuid(f)), std::string::npos);
        // Each removed body once, commented, in GLOBALC; its markers neutralised.
        EXPECT_EQ(CountOf(newImplementation, "//   METHOD " + Uuid(g) + "-end"), 1) << run;
        EXPECT_EQ(CountOf(newImplementation, "//   METHOD " + hKey + "-end"), 1) << run;
        // Searched without the comment prefix, so live and commented copies both count: f was
        // renamed, not removed, and its text may stand in its own block only.
        EXPECT_EQ(CountOf(newImplementation, "METHOD " + Uuid(f) + "-end"), 1) << run;
        EXPECT_EQ(CountOf(newImplementation, "//uuid=" + std::string(hUuid.utf8_str())), 1);
        EXPECT_EQ(CountOf(newImplementation, "//void A::h(int n)\n"), 1);
        // Still one heading after three runs, so no second section is started.
        EXPECT_EQ(CountOf(newImplementation, "*** Removed methods: 07 Mar 2025 09:05"), 1);
        // The header lists the declarations that are gone with their lines.
        EXPECT_EQ(CountOf(newHeader, "//uuid=" + Uuid(g) + "\n//   void g();"), 1) << run;
        EXPECT_EQ(CountOf(newHeader, "//   void h(int n);"), 1) << run;
        // No marker of a removed block is read as a block next time.
        AX_CppSourceData check;
        EXPECT_TRUE(check.ReadImplementation(SourceDir() + "/A.cpp"));
        EXPECT_TRUE(check.TakeMethodBody(hUuid).empty());
    }

    // B, which got g, starts with an empty body.
    generator.SetMarkerLevel(1);
    // The user's code for g stays behind in A.cpp and g has no body in the model, which leaves
    // just the braces.
    ASSERT_TRUE(generator.WriteImplementationFile(*b));
    EXPECT_NE(ReadBytes(SourceDir() + "/B.cpp").find("//#UBLK-BEG-METHOD " + Uuid(g) + "\n{\n}\n"),
              std::string::npos);
}

TEST_F(UserBlockRoundTrip, CrLfFileKeepsItsLineEndsAndBareLineFeedsInBlocks)
{
    BuildModel();
    ASSERT_TRUE(Generate({a}, 2));
    std::string implementation = Implementation();
    std::string crLf;
    for (const char c : implementation)
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string begin = "//#UBLK-BEG-METHOD " + Uuid(f);
    const std::string body = "{\n   return 2;\r\n}\r\n";  // one bare line feed kept as it is
    // The replacement starts after the line feed of the begin line, so that line keeps its CR LF.
    crLf = WithBlockText(crLf, begin, "//#UBLK-END-METHOD", body);
    WriteBytes(SourceDir() + "/A.cpp", crLf);

    ASSERT_TRUE(Generate({a}, 2));
    const std::string again = Implementation();
    EXPECT_EQ(BlockText(again, begin, "//#UBLK-END-METHOD"), body);
    // The whole file is compared, which also covers the generated lines outside the blocks.
    EXPECT_EQ(again, crLf);  // nothing else changed either
}

TEST_F(UserBlockRoundTrip, LevelZeroFileReadAtLevelOneReportsNothingRemoved)
{
    BuildModel();
    // Without method markers in the old file there are no keys to compare with the model, and that
    // must not look like deleted operations.
    ASSERT_TRUE(Generate({a}, 0));
    AX_GeneModuleCpp generator(m_manager);
    generator.SetIndent(3);
    generator.SetMarkerLevel(1);
    ASSERT_TRUE(generator.WriteHeaderFile(*a));
    EXPECT_FALSE(generator.HasRemovedMethods());
    ASSERT_TRUE(generator.WriteImplementationFile(*a));
    EXPECT_FALSE(generator.HasRemovedMethods());
    EXPECT_EQ(Implementation().find("Removed methods"), std::string::npos);
    // With no old block to keep, f takes its body from the model: "{ return 1; }" is written with
    // the closing brace on its own line.
    EXPECT_NE(Implementation().find("//#UBLK-BEG-METHOD " + Uuid(f) + "\n{ return 1;\n}\n"), std::string::npos);
}

TEST_F(UserBlockRoundTrip, BrokenStructureLeavesTheFileAlone)
{
    BuildModel();
    ASSERT_TRUE(Generate({a}, 1));
    // The first marker closes a block that stands once in the file, the second a kind that is
    // repeated; there, find() takes the first one.
    for (const char* end : {"//#UBLK-END-GLOBALC", "//#UBLK-END-METHOD"}) {
        std::string implementation = Implementation();
        const size_t at = implementation.find(end);
        implementation.erase(at, std::strlen(end));
        WriteBytes(SourceDir() + "/A.cpp", implementation);
        AX_GeneModuleCpp generator(m_manager);
        generator.SetIndent(3);
        generator.SetMarkerLevel(1);
        EXPECT_FALSE(generator.WriteImplementationFile(*a)) << end;
        EXPECT_EQ(Implementation(), implementation) << end;
        ASSERT_TRUE(Generate({}, 1));
        // insert() changes the string itself and puts the marker back where it was, so the next
        // pass starts from an intact file.
        WriteBytes(SourceDir() + "/A.cpp", implementation.insert(at, end));
    }
}

} // namespace
