// Java and C#: generate, put arbitrary bytes into every user block, rename,
// move and delete operations and delete a nested class, regenerate twice:
// every kept block comes back byte for byte and the code of everything that
// left the class is kept once in the removed-methods section.

#include "JavaCsModel.h"

#include "codegen/AX_JavaSourceData.h"

#include <cstring>

namespace kv_test_java_cs {
namespace {

int CountOf(const std::string& text, const std::string& part)
{
    // The search goes on one character after each hit, so overlapping hits count: "aa" occurs
    // twice in "aaa".
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The text between the line `begin` and the next `end` marker.
std::string BlockText(const std::string& file, const std::string& begin, const std::string& end)
{
    // The line end is part of the search, so a longer line that merely starts with the marker is
    // not taken. Both kinds of line end are tried because one test turns the file to CR LF.
    size_t at = file.find(begin + "\n");
    if (at == std::string::npos)
        at = file.find(begin + "\r\n");
    if (at == std::string::npos)
        return "<no block " + begin + ">";
    // The result runs up to the end marker itself and so includes the blanks that indent it. That
    // is why the texts put into indented blocks end with three blanks.
    const size_t from = file.find('\n', at) + 1;
    return file.substr(from, file.find(end, from) - from);
}

std::string WithBlockText(std::string file, const std::string& begin, const std::string& end,
                          const std::string& text)
{
    // Here the marker is searched without its line end. If it is missing, the test is marked as
    // failed and the file comes back unchanged.
    const size_t at = file.find(begin);
    EXPECT_NE(at, std::string::npos) << begin;
    if (at == std::string::npos)
        return file;
    const size_t from = file.find('\n', at) + 1;
    file.replace(from, file.find(end, from) - from, text);
    return file;
}

// Bytes a user may leave in a block: other encodings, CR LF, trailing
// blanks, format directives and texts that look like markers.
std::string UserBytes(const std::string& tag)
{
    // The look-alikes each miss the real markers by a detail, such as a blank after the slashes,
    // so the searches for "//#UBLK-" in this test pass over them. The bytes are not valid UTF-8 as
    // a whole, so any conversion on the way would show. The line with the tag and "-end" is what
    // the test later counts among the removed texts.
    return "   // " + tag + " \xE4\xF6\xFC \xC3\xA9 \xFF\r\n   int x = 1;   \n\n%s %n %%d\t\n" +
           "// #UBLK-BEG-METHOD kv:fake\n/*#UBLK-END-GLOBAL*/\n'#UBLK-BEG-GLOBAL x\n" +
           "// attr=kv:look-alike\n   " + tag + "-end\n   ";
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

class JavaCsRoundTrip : public JavaCsModel, public ::testing::WithParamInterface<Lang>
{
protected:
    // A has three operations with one fate each: f is renamed, g moves to B and h is deleted. The
    // nested class N goes together with its operation n. Only f is given a body in the model.
    void BuildModel()
    {
        a = AddClass(DesignView(), "A");
        f = Operation(a, "f", "int", 1, "{ return 1; }");
        g = Operation(a, "g", "void", 1);
        h = Operation(a, "h", "void", 2);
        AddParameter(h, "n", "int");
        Attribute(a, "v", "int", 3);
        nested = AddClass(a, "N");
        n = Operation(nested, "n", "void", 1);
        b = AddClass(DesignView(), "B");
    }
    wxString FileOf(const MClass* cls) const { return Path(cls->m_name + LangExt(GetParam())); }
    static std::string Key(const MElement* element) { return Utf8(element->m_uuid); }

    // The member begin is the whole marker line with its indentation, and kept says whether the
    // block must still stand in the file of A after the changes to the model.
    struct Block
    {
        std::string begin;
        std::string end;
        bool kept;
    };
    // Reads the keys through the element pointers, so it may be called only while nested, g, h and
    // n still exist; the test takes its copy before deleting them.
    std::vector<Block> Blocks() const
    {
        return {{"//#UBLK-BEG-HEADER", "//#UBLK-END-HEADER", true},
                {"//#UBLK-BEG-CLASSDEF " + Key(a), "//#UBLK-END-CLASSDEF", true},
                {"   //#UBLK-BEG-CLASSDEF " + Key(nested), "//#UBLK-END-CLASSDEF", false},
                {"      //#UBLK-BEG-METHOD " + Key(n), "//#UBLK-END-METHOD", false},
                {"   //#UBLK-BEG-CLASSMEMB " + Key(nested), "//#UBLK-END-CLASSMEMB", false},
                {"   //#UBLK-BEG-METHOD " + Key(f), "//#UBLK-END-METHOD", true},
                {"   //#UBLK-BEG-METHOD " + Key(g), "//#UBLK-END-METHOD", false},
                {"   //#UBLK-BEG-METHOD " + Key(h), "//#UBLK-END-METHOD", false},
                {"//#UBLK-BEG-CLASSMEMB " + Key(a), "//#UBLK-END-CLASSMEMB", true}};
    }

    MClass* a = nullptr;
    MClass* b = nullptr;
    MClass* nested = nullptr;
    MOperation* f = nullptr;
    MOperation* g = nullptr;
    MOperation* h = nullptr;
    MOperation* n = nullptr;
};

TEST_P(JavaCsRoundTrip, KeptBlocksSurviveRenameMoveAndDelete)
{
    const Lang lang = GetParam();
    BuildModel();
    ASSERT_TRUE(GenerateOne(lang, *a, 1));

    std::string file = ReadBytes(FileOf(a));
    std::map<std::string, std::string> written;
    // Each text carries its own tag, the part of the marker after "BEG-", such as "METHOD" and the
    // key. So every block's text can be told apart later, wherever it ends up.
    for (const Block& block : Blocks()) {
        written[block.begin] = UserBytes(block.begin.substr(block.begin.find("BEG-") + 4));
        file = WithBlockText(file, block.begin, block.end, written[block.begin]);
    }
    const std::string global = UserBytes("global") + "\n";
    file = WithBlockText(file, "//#UBLK-BEG-GLOBAL", "//#UBLK-END-GLOBAL", global);
    WriteBytes(FileOf(a), file);

    // Rename f, move g to B, delete h and the nested class with its n.
    const std::string hKey = Key(h);
    // The keys are copied now because the elements they belong to are deleted below, while the
    // checks still search for them.
    const std::string nKey = Key(n);
    const std::string nestedKey = Key(nested);
    const std::vector<Block> blocks = Blocks();
    // The block of f is found again by its key, which the later checks take from the same object,
    // and not by the name.
    f->SetName("renamed", true);
    a->RemoveOperation(g, false);
    b->AddOperation(g, false);
    a->RemoveOperation(h, true);
    // Once the class has let go of h, the test has to delete it. The pointers are cleared so that
    // no later line uses a deleted element.
    delete h;
    h = nullptr;
    ASSERT_TRUE(Model().DeleteElement(nested->m_uuid)) << "the nested class could not be deleted";
    nested = nullptr;
    n = nullptr;

    const std::string signatureH = "   protected void h(int n)";
    // The first run moves the code into the removed section and raises the flag. The other two
    // must find nothing new to remove, yet keep the section exactly once, neither lost nor
    // doubled.
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(GenerateOne(lang, *a, 1)) << run;
        EXPECT_EQ(RemovedFlag(lang), run == 1) << run;
        const std::string again = ReadBytes(FileOf(a));
        for (const Block& block : blocks) {
            if (block.kept) {
                EXPECT_EQ(BlockText(again, block.begin, block.end), written[block.begin])
                    << block.begin << " run " << run;
            }
        }
        // Only the start of the block is compared, so text that follows the user's own part does
        // not fail the check.
        EXPECT_EQ(BlockText(again, "//#UBLK-BEG-GLOBAL", "//#UBLK-END-GLOBAL").substr(0, global.size()), global);
        // The renamed operation's head stands above its kept body.
        EXPECT_NE(again.find("   public int renamed()\n   //#UBLK-BEG-METHOD " + Key(f) + "\n"), std::string::npos);
        // Every removed text once, commented out, its markers neutralised.
        for (const Block& block : blocks) {
            if (!block.kept) {
                // The user's line "   tag-end" must come back as "//   tag-end". A count of 1
                // shows that it was neither dropped nor copied again by a later run.
                const std::string tag = block.begin.substr(block.begin.find("BEG-") + 4);
                EXPECT_EQ(CountOf(again, "//   " + tag + "-end"), 1) << block.begin << " run " << run;
            }
        }
        EXPECT_EQ(CountOf(again, "//uuid=" + hKey + "\n//" + signatureH + "\n"), 1) << run;
        EXPECT_EQ(CountOf(again, "//uuid=" + nKey + "\n"), 1) << run;
        EXPECT_EQ(CountOf(again, "//uuid=" + nestedKey + "\n"), 2) << run;  // CLASSDEF and CLASSMEMB
        EXPECT_EQ(CountOf(again, "*** Removed methods: 07-Mar-2025 09:05"), 1) << run;
        // No marker of a removed block is read as a block next time.
        AX_JavaSourceData check;
        ASSERT_TRUE(check.ReadFile(FileOf(a))) << run;
        EXPECT_TRUE(check.TakeMethodBody(wxString::FromUTF8(hKey)).empty());
        EXPECT_TRUE(check.GetClassDefBlock(wxString::FromUTF8(nestedKey)).empty());
    }

    // B, which got g, starts with a new body.
    ASSERT_TRUE(GenerateOne(lang, *b, 1));
    // The new bodies differ by one blank after the opening brace, which Java has and C# does not.
    // The user's code for g stays in the removed section of A and does not follow the operation to
    // B.
    const std::string newBody = lang == Lang::Java ? "   { \n   }\n   //#UBLK-END-METHOD" : "   {\n   }\n   //#UBLK-END-METHOD";
    EXPECT_NE(ReadBytes(FileOf(b)).find("//#UBLK-BEG-METHOD " + Key(g) + "\n" + newBody), std::string::npos);
}

TEST_P(JavaCsRoundTrip, CrLfFileKeepsItsLineEndsAndBareLineFeedsInBlocks)
{
    const Lang lang = GetParam();
    BuildModel();
    ASSERT_TRUE(GenerateOne(lang, *a, 2));
    // Every line feed gets a carriage return, which makes the whole file CR LF before the mixed
    // body is put in.
    std::string crLf;
    for (const char c : ReadBytes(FileOf(a)))
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string begin = "   //#UBLK-BEG-METHOD " + Key(f);
    // The three blanks at the end indent the end marker; without them the marker would move and
    // the comparison of the whole file would fail.
    const std::string body = "{\n   return 2;\r\n}\r\n   ";  // one bare line feed kept as it is
    crLf = WithBlockText(crLf, begin, "//#UBLK-END-METHOD", body);
    WriteBytes(FileOf(a), crLf);

    ASSERT_TRUE(GenerateOne(lang, *a, 2));
    const std::string again = ReadBytes(FileOf(a));
    EXPECT_EQ(BlockText(again, begin, "//#UBLK-END-METHOD"), body);
    EXPECT_EQ(again, crLf);  // nothing else changed either
}

TEST_P(JavaCsRoundTrip, BrokenStructureLeavesTheFileAlone)
{
    const Lang lang = GetParam();
    BuildModel();
    ASSERT_TRUE(GenerateOne(lang, *a, 1));
    const std::string good = ReadBytes(FileOf(a));
    for (const char* end : {"//#UBLK-END-GLOBAL", "//#UBLK-END-METHOD", "//#UBLK-END-CLASSDEF"}) {
        // Every round starts from the intact file, because the run at level 0 at the end of the
        // previous round left one without markers. The erase needs the marker to be there: with
        // npos as position it would throw.
        std::string broken = good;
        broken.erase(broken.find(end), std::strlen(end));
        WriteBytes(FileOf(a), broken);
        EXPECT_FALSE(GenerateOne(lang, *a, 1)) << end;
        EXPECT_EQ(ReadBytes(FileOf(a)), broken) << end;
        // Level 0 does not read the old file and overwrites it.
        EXPECT_TRUE(GenerateOne(lang, *a, 0)) << end;
        EXPECT_EQ(ReadBytes(FileOf(a)).find("UBLK"), std::string::npos) << end;
    }
}

TEST_P(JavaCsRoundTrip, MethodCodeInTheModelRebuildsTheBlockEveryTime)
{
    const Lang lang = GetParam();
    BuildModel();
    // Has to be set before the first run, so that the block is already written from the body
    // stored in the model.
    Settings().integralMethodCode = true;
    ASSERT_TRUE(GenerateOne(lang, *a, 2));
    std::string file = ReadBytes(FileOf(a));
    const std::string begin = "   //#UBLK-BEG-METHOD " + Key(f);
    // The end marker carries a suffix here. The helpers still find it, because they search for
    // "//#UBLK-END-METHOD", with which the longer marker begins.
    EXPECT_NE(file.find("//#UBLK-END-METHOD --integral--\n"), std::string::npos);
    WriteBytes(FileOf(a), WithBlockText(file, begin, "//#UBLK-END-METHOD", "   { return 99; }\n   "));
    ASSERT_TRUE(GenerateOne(lang, *a, 2));
    const std::string again = ReadBytes(FileOf(a));
    EXPECT_EQ(again.find("return 99"), std::string::npos);
    // The edit with 99 is gone, and the block again holds the model's body of f, indented by three
    // blanks, then the indentation of the end marker.
    EXPECT_EQ(BlockText(again, begin, "//#UBLK-END-METHOD"), "   { return 1; }\n   ");
}

INSTANTIATE_TEST_SUITE_P(Languages, JavaCsRoundTrip, ::testing::Values(Lang::Java, Lang::CSharp),
                         [](const auto& info) { return std::string(LangDir(info.param)); });

} // namespace
} // namespace kv_test_java_cs
