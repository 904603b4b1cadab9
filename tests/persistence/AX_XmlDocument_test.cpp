// Giving back the part of a parsed tree a reader has finished with: the
// children of one element before a later child, their nodes and, for a text
// read into pages of its own, the text they were read from. What the reader
// still reads afterwards (the element, its ancestors, the later children and
// everything after) must stay whole; the address checker of the test build
// reports any read of what was given back.

#include "XmlTestSupport.h"

#include "platform/LargePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using xmltest::ParsePaged;
using xmltest::ParseResult;
using xmltest::ParseText;

constexpr int kChildren = 3000;
// Enough children for a text and a tree of several huge pages, which go back
// in whole pieces for reuse.
constexpr int kManyChildren = 60000;

// <root> with a small element before and after <parent>, whose many children
// each hold a nested element; `textAt` puts the parent's only text piece
// (no white space around) before that child, or nowhere when negative.
std::string Document(int textAt, int children = kChildren)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root a=\"1\"><head x=\"y\"/>"
                       "<parent p=\"first\" q=\"second\">";
    for (int i = 0; i < children; ++i) {
        if (i == textAt)
            text += "kept words";
        const std::string n = std::to_string(i);
        text += "<child n=\"" + n + "\" name=\"element number " + n + "\"><inner v=\"" + n +
                "\" w=\"some longer value that fills the text\"/></child>";
    }
    text += "</parent><tail z=\"end\"><last/></tail></root>";
    return text;
}

struct ReleaseCase
{
    const char* name;
    bool paged;   // the text read into pages of its own, or a string
    int textAt;   // where the parent's text piece is, or -1
    int children = kChildren;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class TreeRelease : public ::testing::TestWithParam<ReleaseCase>
{
};

// Read as the model reader reads: each child, then its next sibling is taken
// and everything before that sibling is given back.
TEST_P(TreeRelease, LaterChildrenAndAncestorsStayWhole)
{
    const ReleaseCase& c = GetParam();
    LargePages::DropRecycled();
    const std::string text = Document(c.textAt, c.children);
    ParseResult parsed = c.paged ? ParsePaged(text) : ParseText(text);
    ASSERT_TRUE(parsed.document) << parsed.error;
    AX_XmlDocument& document = *parsed.document;
    const AX_XmlNode* root = document.GetRoot();
    const AX_XmlNode* parent = root->FindChild("parent");
    ASSERT_TRUE(parent);
    const std::size_t before = document.GetMemoryUsed();
    document.AllowRelease();

    std::size_t given = 0;
    int read = 0;
    for (const AX_XmlNode* child = parent->GetFirstChild(); child;) {
        ASSERT_EQ(child->FindAttribute("n").value_or(""), std::to_string(read));
        ASSERT_EQ(child->GetAttribute("name"), "element number " + std::to_string(read));
        const AX_XmlNode* inner = child->GetFirstChild();
        ASSERT_TRUE(inner);
        ASSERT_EQ(inner->FindAttribute("w").value_or(""), "some longer value that fills the text");
        ++read;
        const AX_XmlNode* next = child->GetNext();
        if (next) {
            given += document.ReleaseChildrenBefore(parent, next);
            // The finished children are out of the tree.
            ASSERT_EQ(parent->GetFirstChild(), next);
        }
        child = next;
    }
    EXPECT_EQ(read, c.children);

    // The parent, its ancestors and the elements around them are whole.
    EXPECT_EQ(parent->GetAttribute("p"), "first");
    EXPECT_EQ(parent->GetAttribute("q"), "second");
    EXPECT_EQ(parent->Text(), c.textAt >= 0 ? "kept words" : "");
    EXPECT_EQ(root->GetAttribute("a"), "1");
    EXPECT_EQ(root->FindChild("head")->GetAttribute("x"), "y");
    const AX_XmlNode* tail = parent->GetNext();
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->GetAttribute("z"), "end");
    EXPECT_TRUE(tail->FindChild("last"));
    EXPECT_EQ(parent->GetLastChild()->GetAttribute("n"), std::to_string(c.children - 1));

    // Most of what the children took is given back: with the text in pages of
    // its own the text too, otherwise the tree's blocks only.
    EXPECT_EQ(document.GetMemoryUsed(), before - given);
    EXPECT_GT(given, (c.paged ? text.size() : text.size() / 2));
    // A large tree's pieces wait for reuse until the document goes.
    const bool inPieces = c.children == kManyChildren;
    EXPECT_EQ(LargePages::RecycledCount() > 0, inPieces);
    parsed.document.reset();
    EXPECT_EQ(LargePages::RecycledCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRelease,
                         ::testing::Values(ReleaseCase{"PagedText", true, -1},
                                           ReleaseCase{"PagedTextWithParentTextInTheMiddle", true, kChildren / 2},
                                           ReleaseCase{"StringText", false, -1},
                                           ReleaseCase{"StringTextWithParentTextInTheMiddle", false, kChildren / 2},
                                           ReleaseCase{"PagedTextInPieces", true, -1, kManyChildren},
                                           ReleaseCase{"PagedTextInPiecesWithParentTextInTheMiddle", true,
                                                       kManyChildren / 2, kManyChildren},
                                           ReleaseCase{"StringTextOfATreeInPieces", false, -1, kManyChildren}),
                         [](const auto& info) { return std::string(info.param.name); });

// Allocations as a parse makes them: small ones in the ordinary blocks and,
// now and then, one too large for them in a block of its own, so a block's
// allocations do not all come before the next block's.
std::vector<void*> FillArena(AX_XmlArena& arena)
{
    arena.SetBlockSize(1024);
    std::vector<void*> small;
    for (int i = 0; i < 4000; ++i) {
        small.push_back(arena.Allocate(40, 8));
        if (i % 37 == 3)
            arena.Allocate(300 * 1024, 8);
    }
    return small;
}

// Freeing what lies before each allocation in turn, as a reader gives back a
// long run of children one by one, frees exactly what one release before the
// last allocation frees, and never what comes after.
TEST(ArenaRelease, StepByStepFreesWhatOneReleaseAtTheEndFrees)
{
    AX_XmlArena stepped;
    const std::vector<void*> small = FillArena(stepped);
    const std::uint64_t after = stepped.NumberAfter(small.front());
    std::size_t freed = 0;
    for (std::size_t i = 1; i < small.size(); ++i) {
        freed += stepped.ReleaseBetween(after, small[i]);
        // What the reader comes to next is still there.
        std::memset(small[i], 0x5A, 40);
    }
    EXPECT_GT(freed, 80u * 300 * 1024);

    AX_XmlArena once;
    const std::vector<void*> others = FillArena(once);
    EXPECT_EQ(once.ReleaseBetween(once.NumberAfter(others.front()), others.back()), freed);
    EXPECT_EQ(stepped.BytesReserved(), once.BytesReserved());
}

// A document whose reader did not ask for it gives nothing back; nor does a
// request naming no later child of the parent.
TEST(TreeRelease, NothingIsGivenBackUnlessAllowedAndAsked)
{
    ParseResult parsed = ParsePaged(Document(-1));
    ASSERT_TRUE(parsed.document) << parsed.error;
    AX_XmlDocument& document = *parsed.document;
    const AX_XmlNode* parent = document.GetRoot()->FindChild("parent");
    const AX_XmlNode* first = parent->GetFirstChild();
    const AX_XmlNode* last = parent->GetLastChild();
    const std::size_t before = document.GetMemoryUsed();
    EXPECT_EQ(document.ReleaseChildrenBefore(parent, last), 0u);
    EXPECT_EQ(parent->GetFirstChild(), first);

    document.AllowRelease();
    const AX_XmlNode* tail = parent->GetNext();
    EXPECT_EQ(document.ReleaseChildrenBefore(parent, tail), 0u);  // not its child
    EXPECT_EQ(document.ReleaseChildrenBefore(parent, nullptr), 0u);
    EXPECT_EQ(document.ReleaseChildrenBefore(parent, first), 0u);  // nothing before it
    EXPECT_EQ(parent->GetFirstChild(), first);
    EXPECT_EQ(document.GetMemoryUsed(), before);
    // Every child is still there.
    int count = 0;
    for (const AX_XmlNode* child = first; child; child = child->GetNext())
        count += child->FindChild("inner") ? 1 : 0;
    EXPECT_EQ(count, kChildren);
}

// Two elements of many children each, the second after the first.
std::string TwoParents()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>";
    for (const char* name : {"first", "second"}) {
        text += std::string("<") + name + ">";
        for (int i = 0; i < kManyChildren / 2; ++i) {
            const std::string n = std::to_string(i);
            text += "<child n=\"" + n + "\"><inner w=\"some longer value that fills the text\"/></child>";
        }
        text += std::string("</") + name + ">";
    }
    return text + "</root>";
}

// Gives back the children of both parents child by child, by turns or one
// parent after the other; the memory given back in all.
std::size_t GiveBackTwoParents(bool byTurns)
{
    LargePages::DropRecycled();
    ParseResult parsed = ParsePaged(TwoParents());
    EXPECT_TRUE(parsed.document) << parsed.error;
    if (!parsed.document)
        return 0;
    AX_XmlDocument& document = *parsed.document;
    document.AllowRelease();
    const AX_XmlNode* first = document.GetRoot()->FindChild("first");
    const AX_XmlNode* second = document.GetRoot()->FindChild("second");
    std::size_t given = 0;
    const auto step = [&](const AX_XmlNode* parent) {
        const AX_XmlNode* child = parent->GetFirstChild();
        const AX_XmlNode* next = child ? child->GetNext() : nullptr;
        if (!next)
            return false;
        EXPECT_TRUE(child->FindChild("inner"));
        given += document.ReleaseChildrenBefore(parent, next);
        return true;
    };
    if (byTurns) {
        for (bool more = true; more;)
            more = step(first) | step(second);
    } else {
        while (step(first)) {
        }
        while (step(second)) {
        }
    }
    EXPECT_EQ(first->GetFirstChild()->FindAttribute("n").value_or(""), std::to_string(kManyChildren / 2 - 1));
    EXPECT_EQ(second->GetFirstChild()->FindAttribute("n").value_or(""), std::to_string(kManyChildren / 2 - 1));
    return given;
}

// A reader may give back the children of two elements by turns (a model's
// packages and the records they use): each element's text and tree go back
// as whole as when one element's children go back after the other's.
TEST(TreeRelease, ChildrenOfTwoParentsGivenBackByTurnsGoAsWhole)
{
    const std::size_t apart = GiveBackTwoParents(false);
    EXPECT_GT(apart, TwoParents().size());
    EXPECT_EQ(GiveBackTwoParents(true), apart);
}

} // namespace
