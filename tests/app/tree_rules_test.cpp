/*
 * Checks the rules that decide how the model tree shows its items: the image code, the text and
 * the place among siblings. The image code links the groups of tests: it is computed from an
 * element, a package's flags or a diagram's kind, then sorted into item kinds by the predicates,
 * and the sibling order is decided by code and text together. Codes are written as plain numbers,
 * so a renumbered image fails here. The cases for unknown kinds announce the expected message to
 * the prompt before making the call that raises it.
 */
#include "app/AX_Images.h"
#include "app/ProjectTreeRules.h"
#include "model/MActivityEdge.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MControlNode.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MPseudoState.h"
#include "model/ModelFixture.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using kvtest::ThePrompt;

struct ImageCase
{
    // Also becomes the suffix of the test's name, so it has to be unique among the cases and hold
    // only letters, digits and underscores.
    const char* name;
    // A function instead of a finished element, because googletest copies the parameters and a
    // unique_ptr cannot be copied. Each test makes its own element.
    std::function<std::unique_ptr<MElement>()> make;
    int code;
};

// googletest finds this overload by the argument's type. Without it a failure would print the
// bytes of the struct instead of the case's name.
void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Passes the arguments after the stereotype to the constructor of T and sets the stereotype
// afterwards, so one helper serves element types whose constructors differ.
template <typename T, typename... Args>
std::unique_ptr<MElement> Make(const wxString& stereotype, Args... args)
{
    auto element = std::make_unique<T>(args...);
    element->m_stereotype = stereotype;
    return element;
}

class TreeImageCodes : public ::testing::TestWithParam<ImageCase>
{};

TEST_P(TreeImageCodes, FollowKindStereotypeAndSubKind)
{
    // The temporary pointer owns the element until the statement ends, so the reference stays
    // valid while TreeImageCode reads it.
    EXPECT_EQ(TreeImageCode(*GetParam().make()), GetParam().code);
}

// A sub-kind number means something only within its element type: 5 gives 42 for a pseudostate but
// 54 for a control node. Different types may also share an image, as pseudostate 0 and control
// node 2 do with 39. Stereotypes are matched with their case, so "Metaclass" stays a plain class.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeImageCodes,
    ::testing::Values(
        ImageCase{"Package", [] { return Make<MPackage>("", "p"); }, 1},
        ImageCase{"Class", [] { return Make<MClass>("", MKind::Class, "c"); }, 26},
        ImageCase{"StereotypeClass", [] { return Make<MClass>("stereotype", MKind::Class, "c"); }, 58},
        ImageCase{"MetaclassClass", [] { return Make<MClass>("metaclass", MKind::Class, "c"); }, 59},
        ImageCase{"CapitalMetaclassIsPlainClass",
                  [] { return Make<MClass>("Metaclass", MKind::Class, "c"); }, 26},
        ImageCase{"Interface", [] { return Make<MClass>("", MKind::Interface, "i"); }, 27},
        ImageCase{"Attribute", [] { return Make<MAttribute>("", "a"); }, 56},
        ImageCase{"Operation", [] { return Make<MOperation>("", "o"); }, 57},
        ImageCase{"Dependency", [] { return Make<MDependency>("", "d"); }, 32},
        ImageCase{"IncludeDependency", [] { return Make<MDependency>("include", "d"); }, 52},
        ImageCase{"ExtensionDependency", [] { return Make<MDependency>("extension", "d"); }, 60},
        ImageCase{"OtherStereotypeDependency", [] { return Make<MDependency>("use", "d"); }, 32},
        ImageCase{"InitialPseudostate", [] { return Make<MPseudoState>("", 0, "s"); }, 39},
        ImageCase{"DeepHistory", [] { return Make<MPseudoState>("", 2, "s"); }, 41},
        ImageCase{"FinalState", [] { return Make<MPseudoState>("", 6, "s"); }, 40},
        ImageCase{"ChoicePseudostate", [] { return Make<MPseudoState>("", 5, "s"); }, 42},
        ImageCase{"InitialNode", [] { return Make<MControlNode>("", 2, "n"); }, 39},
        ImageCase{"ObjectNode", [] { return Make<MControlNode>("", 5, "n"); }, 54},
        ImageCase{"FlowFinalNode", [] { return Make<MControlNode>("", 4, "n"); }, 43},
        ImageCase{"ActivityDiagram", [] { return Make<MDiagram>("", 7, "d"); }, 15},
        ImageCase{"ProfileDiagram", [] { return Make<MDiagram>("", 14, "d"); }, 14}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreeImageCode, UnknownKindIsReportedAndShowsAsPackage)
{
    ThePrompt().ExpectMessage("Unknown element type 6", "Error");
    MParameter parameter("p");
    EXPECT_EQ(TreeImageCode(parameter), TreeImage::kPackage);
}

TEST(DiagramImageCode, KindsOneToFourteenAndUnknown)
{
    // Indexed by kind - 1. The codes do not simply follow the kinds: 1 to 6 give kind + 7, 7 to 13
    // give kind + 8, and 14 goes back to 14, the code left out between them.
    const int expected[] = {8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 14};
    for (int kind = 1; kind <= 14; ++kind)
        EXPECT_EQ(DiagramImageCode(kind), expected[kind - 1]) << "kind " << kind;
    ThePrompt().ExpectMessage("Unknown diagram kind 15", "Error");
    EXPECT_EQ(DiagramImageCode(15), TreeImage::kPackage);
}

// A diagram's sheet in the tree shows the first letter of its kind where
// that letter names one kind only, and no two kinds share a letter.
TEST(DiagramImageCode, SheetShowsTheLetterOfItsKind)
{
    const std::pair<int, char> initials[] = {{1, 'c'}, {4, 'd'}, {5, 'o'},  {6, 'p'}, {7, 'a'},
                                             {8, 's'}, {10, 'i'}, {11, 't'}, {12, 'u'}};
    for (const auto& [kind, letter] : initials)
        EXPECT_EQ(AX_Images::GetTreeIconLetter(DiagramImageCode(kind)), letter) << "kind " << kind;
    // Holds the letters of the kinds already visited. Each letter is counted before it is added;
    // added first, it would find itself and every kind would fail.
    std::vector<char> letters;
    for (int kind = 1; kind <= 14; ++kind) {
        const char letter = AX_Images::GetTreeIconLetter(DiagramImageCode(kind));
        EXPECT_NE(letter, 0) << "kind " << kind;
        EXPECT_EQ(std::count(letters.begin(), letters.end(), letter), 0) << "kind " << kind;
        letters.push_back(letter);
    }
}

TEST(TreeImagePredicates, TellItemKindsApart)
{
    std::vector<int> roots, packages, elements, diagrams, relationships, members;
    for (int code = 0; code < TreeImage::kCount; ++code) {
        if (IsRootImage(code)) roots.push_back(code);
        if (IsPackageImage(code)) packages.push_back(code);
        // The one inverted test: this list collects the codes that do not stand for an element,
        // which are the two roots and the folders 22, 23 and 55.
        if (!IsElementImage(code)) elements.push_back(code);
        if (IsDiagramImage(code)) diagrams.push_back(code);
        if (IsRelationshipImage(code)) relationships.push_back(code);
        if (IsMemberImage(code)) members.push_back(code);
    }
    EXPECT_EQ(roots, (std::vector<int>{0, 3}));
    EXPECT_EQ(packages, (std::vector<int>{1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(elements, (std::vector<int>{0, 3, 22, 23, 55}));
    EXPECT_EQ(diagrams, (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    // The include and extension dependencies, 52 and 60, are not in this list although they are
    // dependencies, which is why an item with image 52 sorts among the ordinary elements further
    // down.
    EXPECT_EQ(relationships, (std::vector<int>{30, 31, 32, 33, 35, 36, 37}));
    EXPECT_EQ(members, (std::vector<int>{56, 57}));
    EXPECT_STREQ(TreeIconName(0), "rootsmicon");
    EXPECT_STREQ(TreeIconName(61), "artismicon");
}

class PackageImages : public ModelFixture
{};

TEST_F(PackageImages, RootManagedLoadedAndReadOnly)
{
    // Each step changes one flag and keeps the earlier ones, so the order matters: managed gives
    // 2, read-only as well 5, not loaded as well 7, and writable again 6. At the end the package
    // is neither managed nor read-only itself, yet a read-only root turns it from 1 to 4.
    MPackage* design = View("DesignView");
    EXPECT_EQ(PackageImageCode(*Root()), 0);
    EXPECT_EQ(PackageImageCode(*design), 1);
    design->m_managed = true;
    EXPECT_EQ(PackageImageCode(*design), 2);
    design->m_readOnly = true;
    EXPECT_EQ(PackageImageCode(*design), 5);
    design->m_loaded = false;
    EXPECT_EQ(PackageImageCode(*design), 7);
    design->m_readOnly = false;
    EXPECT_EQ(PackageImageCode(*design), 6);
    design->m_managed = false;
    Root()->m_readOnly = true;
    EXPECT_EQ(PackageImageCode(*Root()), 3);
    EXPECT_EQ(PackageImageCode(*design), 4);
}

TEST(ElementItemText, MembersCarrySignParenthesesTypeAndStereotype)
{
    MAttribute count("count");
    count.m_typeText = "int";
    EXPECT_EQ(ElementItemText(count), "+ count : int");

    MOperation run("run");
    // Visibility 0 has no sign, but the blank after the sign stays, hence the leading space in the
    // expected text.
    run.m_visibility = 0;
    EXPECT_EQ(ElementItemText(run), " run()");

    MOperation check("check");
    check.m_visibility = 3;
    check.m_typeText = "int";
    check.AddParameter(new MParameter("x"));
    EXPECT_EQ(ElementItemText(check), "- check(..) : int");

    MClass order(MKind::Class, "Order");
    order.m_stereotype = "entity";
    EXPECT_EQ(ElementItemText(order), "Order  <<entity>>");
}

TEST(UnnamedItemText, NamesTheKindOrSubKind)
{
    EXPECT_EQ(UnnamedItemText(MClass(MKind::Class, "")), "<Class>");
    EXPECT_EQ(UnnamedItemText(MPseudoState(5, "")), "<Choice>");
    EXPECT_EQ(UnnamedItemText(MControlNode(3, "")), "<Activity final>");
}

TEST(MemberNameFromItemText, StripsSignParametersAndType)
{
    // The reverse of the member texts above: "- check(..) : int" loses its sign, then everything
    // from the parenthesis on, and leaves "check". Without parentheses the cut comes before the
    // colon, and a text with no sign is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"- check(..) : int", "check"},
        {"+ count : int", "count"},
        {"~  spaced  ", "spaced"},
        {"plain", "plain"},
        {"name(x)", "name"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(MemberNameFromItemText(text), name) << text;
}

struct Item
{
    const char* text;
    int image;
};

// Sorts with the tree's comparison and gives the texts in order (texts are
// UTF-8).
std::vector<wxString> Sorted(std::vector<Item> items)
{
    // The sort needs a strict "less than", so the three-way result is tested with < 0; accepting 0
    // would call equal items smaller than each other. Items that compare equal keep their input
    // order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return CompareTreeItems(wxString::FromUTF8(a.text), a.image, wxString::FromUTF8(b.text), b.image) < 0;
    });
    std::vector<wxString> texts;
    for (const Item& item : items)
        texts.push_back(wxString::FromUTF8(item.text));
    return texts;
}

TEST(CompareTreeItems, OrderOfSiblingKinds)
{
    // The image ranks first and the text decides within a rank. UseCaseView leads the packages
    // against the alphabet, "+ total" precedes "- id" because the sign outweighs the name, and
    // images 26, 27 and 52 share one rank, giving Alpha, link, Zeta.
    const std::vector<wxString> order = Sorted({
        {"associations", 23}, {"elements", 22}, {"uses (A --> B)", 32}, {"Zeta", 26},
        {"- id : int", 56},   {"+ run()", 57},  {"Overview", 8},        {"Analysis", 1},
        {"UseCaseView", 1},   {"members", 55},  {"+ total : int", 56},  {"Alpha", 27},
        {"link", 52},
    });
    // Relationships and folders never share a parent; by the rules the
    // relationships come last.
    EXPECT_EQ(order, (std::vector<wxString>{"members", "UseCaseView", "Analysis", "Overview",
                                            "+ total : int", "- id : int", "+ run()", "Alpha",
                                            "link", "Zeta", "elements", "associations",
                                            "uses (A --> B)"}));
}

TEST(CompareTreeItems, TextsAsAPersonReadsThemAndVisibilityRanks)
{
    // Capitals and small letters alike; texts that differ only in case by
    // their characters.
    EXPECT_EQ(Sorted({{"analysis", 1}, {"Zoo", 1}}), (std::vector<wxString>{"analysis", "Zoo"}));
    EXPECT_EQ(Sorted({{"Renew loan", 1}, {"lending.jar", 1}, {"Loan", 1}, {"loan", 1}}),
              (std::vector<wxString>{"lending.jar", "Loan", "loan", "Renew loan"}));
    // The reversed input shows that the tie is broken by the characters, "L" before "l", and not
    // by the stable sort.
    EXPECT_EQ(Sorted({{"loan", 1}, {"Loan", 1}}), (std::vector<wxString>{"Loan", "loan"}));
    // Only the bare text UseCaseView is put first; with a stereotype behind it the package sorts
    // by the alphabet.
    EXPECT_EQ(Sorted({{"UseCaseView  <<x>>", 1}, {"Analysis", 1}}),
              (std::vector<wxString>{"Analysis", "UseCaseView  <<x>>"}));
    // The signs have their own ranks: by name "- a" would lead, and by character code "# c" would.
    EXPECT_EQ(Sorted({{"- a", 56}, {"+ b", 56}, {"# c", 56}, {"~ d", 56}}),
              (std::vector<wxString>{"+ b", "# c", "- a", "~ d"}));
    // Texts beyond ASCII sort by their characters after the basic letters:
    // accented letters, then characters beyond the basic plane; a text
    // comes before its longer continuations.
    EXPECT_EQ(Sorted({{"\xC3\xA9t\xC3\xA9", 1}, {"zone", 1}, {"\xF0\x9F\x99\x82", 1}, {"Zebra", 1},
                      {"\xEF\xBF\xBD", 1}, {"\xC3\x84rger", 1}, {"zon", 1}}),
              (std::vector<wxString>{"Zebra", "zon", "zone", wxString::FromUTF8("\xC3\x84rger"),
                                     wxString::FromUTF8("\xC3\xA9t\xC3\xA9"),
                                     wxString::FromUTF8("\xEF\xBF\xBD"),
                                     wxString::FromUTF8("\xF0\x9F\x99\x82")}));
    // Both root images, 0 and 3, come before a package even when their text is the later one.
    EXPECT_LT(CompareTreeItems("x", 0, "a", 1), 0);
    EXPECT_GT(CompareTreeItems("a", 1, "x", 3), 0);
}

} // namespace
