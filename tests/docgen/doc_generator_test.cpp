/*
 * Checks AX_DocGenerator against results spelled out in full, from index keys and file-name parts
 * through modifiers, signatures and sort orders to the index itself. The static functions are
 * called directly, several of them from tables of cases. The index tests build a small model with
 * the DocModelTest fixture, run BuildIndex on a generator defined here and read the records back
 * as text through Records. The root package of that model is named "Demo", which is why this name
 * appears as an owner in the expected lines.
 */
#include "DocgenFixture.h"

#include "docgen/AX_DocGenerator.h"
#include "model/MActor.h"
#include "model/MDependency.h"
#include "model/MUseCase.h"

#include <algorithm>

using doctest::DocModelTest;

namespace {

// A report that documents like the HTML and text reports and names each
// element's file after its name, so the index shows which file went where.
class IndexingGenerator : public AX_DocGenerator
{
public:
    // The tests here never call Generate, so it only reports success.
    bool Generate(MElement*, const wxString&, const wxString&) override { return true; }
    wxString GetElementFileName(const MElement* element) const override
    {
        // The folder is there to be removed: the expected records hold "Apkg.html", not
        // "out/Apkg.html".
        return "out/" + element->GetName() + ".html";
    }
    bool IncludeElement(const MElement* element) const override
    {
        return IsDocumentedElement(element);
    }
};

// "name kind owner-kind owner file owner-file" of every record of a key.
std::vector<wxString> Records(const AX_DocGenerator& generator, const wxString& key)
{
    std::vector<wxString> lines;
    // A key without a list gives an empty vector, so the tests can compare or ask for empty()
    // without a null check.
    if (const AXDOC_ItemList* list = generator.FindIndexList(key))
        for (const AXDOC_ItemRec& r : *list)
            lines.push_back(r.name + "|" + r.kindName + "|" + r.ownerKindName + "|" +
                            r.ownerName + "|" + r.fileName + "|" + r.ownerFileName);
    return lines;
}

} // namespace

// --- index keys ---

struct KeyCase
{
    const char* utf8Name;
    const char* key;
};
// GoogleTest finds PrintTo through the namespace of its argument, so it must stay beside KeyCase.
// Without it a case would be shown as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << '"' << c.utf8Name << '"';
}
class IndexKeyOfName : public ::testing::TestWithParam<KeyCase> {};
// The first character alone decides. "z" and "Zeta" share the key "Z", " a" is not trimmed, and
// letters outside A to Z, as in "äpfel" and "Éclair", go to "other" instead of being folded to a
// base letter.
TEST_P(IndexKeyOfName, FirstLetterFoldedOrOther)
{
    EXPECT_EQ(AX_DocGenerator::IndexKey(wxString::FromUTF8(GetParam().utf8Name)),
              GetParam().key);
}
INSTANTIATE_TEST_SUITE_P(Cases, IndexKeyOfName, ::testing::Values(
    KeyCase{"alpha", "A"}, KeyCase{"Zeta", "Z"}, KeyCase{"z", "Z"}, KeyCase{"1st", "other"},
    KeyCase{"", "other"}, KeyCase{"_x", "other"}, KeyCase{"äpfel", "other"},
    KeyCase{"Éclair", "other"}, KeyCase{" a", "other"}));

TEST(IndexKeys, LettersThenOther)
{
    const auto& keys = AX_DocGenerator::IndexKeys();
    // Fatal on purpose: with fewer keys, reading keys[25] below would be out of range. The count
    // is 26 letters and "other".
    ASSERT_EQ(keys.size(), 27u);
    EXPECT_EQ(keys.front(), "A");
    EXPECT_EQ(keys[25], "Z");
    EXPECT_EQ(keys.back(), "other");
}

// --- file-name part ---

struct PathCase
{
    const char* path;
    const char* part;
};
void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << '"' << c.path << '"';
}
class FileNamePart : public ::testing::TestWithParam<PathCase> {};
// The result always contains a point, even where the path has no extension: "noext" gives "noext."
// and an empty path gives ".". A point in a folder name does not count, so "a.dir/name" gives
// "name.".
TEST_P(FileNamePart, NamePointExtension)
{
    EXPECT_EQ(AX_DocGenerator::GetFileNamePart(GetParam().path), GetParam().part);
}
INSTANTIATE_TEST_SUITE_P(Cases, FileNamePart, ::testing::Values(
    PathCase{"", "."}, PathCase{"noext", "noext."}, PathCase{"out/ELEM-kv_1.html", "ELEM-kv_1.html"},
    PathCase{"a.dir/name", "name."}, PathCase{"./x/kvindex.html", "kvindex.html"},
    PathCase{"dir/a.b.c", "a.b.c"}, PathCase{"dir/", "."}));

// --- modifiers and signatures ---

struct ModifierCase
{
    const char* label;
    MElementKind kind;
    // As the case labels show, 1 is public, 2 protected, 3 private and 4 package.
    int visibility;
    // Sets further flags on the new element; null when the visibility is all that matters.
    void (*set)(MElement&);
    const char* text;
};
void PrintTo(const ModifierCase& c, std::ostream* out)
{
    *out << c.label;
}
class Modifiers : public ::testing::TestWithParam<ModifierCase> {};
// Which visibility is worth a word depends on the kind. Private shows on an interface but not on
// an attribute, public shows on a generalization but not on a class, and protected shows on a
// class but not on a package. With no word to show the text is empty, without braces.
TEST_P(Modifiers, WordsInFixedOrder)
{
    const ModifierCase& c = GetParam();
    std::unique_ptr<MElement> element;
    // These two kinds are built with their own constructors, the others through NewElement, whose
    // result may be null and is checked below.
    if (c.kind == MKind::Generalization)
        element = std::make_unique<MGeneralization>(c.kind, "g");
    else if (c.kind == MKind::Dependency)
        element = std::make_unique<MDependency>("d");
    else
        element.reset(MModel::NewElement(c.kind));
    ASSERT_TRUE(element);
    element->m_visibility = static_cast<unsigned char>(c.visibility);
    if (c.set)
        c.set(*element);
    EXPECT_EQ(AX_DocGenerator::FormatModifiers(element.get()), c.text) << c.label;
}
INSTANTIATE_TEST_SUITE_P(Cases, Modifiers, ::testing::Values(
    ModifierCase{"public class", MKind::Class, 1, nullptr, ""},
    ModifierCase{"private attribute", MKind::Attribute, 3, nullptr, ""},
    ModifierCase{"protected abstract class", MKind::Class, 2,
                 [](MElement& e) { e.m_isAbstract = true; }, "{ protected abstract }"},
    ModifierCase{"private interface", MKind::Interface, 3, nullptr, "{ private }"},
    ModifierCase{"package class", MKind::Class, 4, nullptr, ""},
    ModifierCase{"public generalization", MKind::Generalization, 1, nullptr, "{ public }"},
    ModifierCase{"package dependency", MKind::Dependency, 4, nullptr, ""},
    ModifierCase{"protected package", MKind::Package, 2, nullptr, ""},
    ModifierCase{"every flag", MKind::Attribute, 1,
                 [](MElement& e) {
                     // The order of setting does not matter; the words come out in the generator's
                     // own order, with "derived" first and "ordered" last.
                     e.m_isDerived = e.m_isPolymorphic = e.m_isAbstract = e.m_isLeaf = true;
                     e.m_isActive = e.m_isOrdered = true;
                     // The next three values give the words "static", "const" and "synchronized".
                     e.m_ownerScope = 1;
                     e.m_changeability = 1;
                     e.m_concurrency = 1;
                 },
                 "{ derived polymorphic static const abstract leaf active synchronized ordered }"},
    ModifierCase{"query operation", MKind::Operation, 1,
                 [](MElement& e) { static_cast<MOperation&>(e).m_isQuery = true; },
                 "{ const }"}));

TEST(Signature, OfEveryKindThatHasOne)
{
    MClass cls(MKind::Class, "C");
    EXPECT_EQ(AX_DocGenerator::FormatSignature(&cls), "class C");
    cls.m_isAbstract = true;
    EXPECT_EQ(AX_DocGenerator::FormatSignature(&cls), "class C { abstract }");

    MClass interface(MKind::Interface, "I");
    // The flag is set to show that it leaves no trace: an interface has neither a leading keyword
    // nor "{ abstract }" in its signature.
    interface.m_isAbstract = true;
    EXPECT_EQ(AX_DocGenerator::FormatSignature(&interface), "I");

    MAttribute attribute("x");
    EXPECT_EQ(AX_DocGenerator::FormatSignature(&attribute), "x");
    attribute.m_typeText = "int";
    attribute.m_valueText = "5";
    attribute.m_ownerScope = 1;
    // Modifiers of attributes and operations go on a line of their own, indented by four spaces,
    // while those of a class stay on the same line.
    EXPECT_EQ(AX_DocGenerator::FormatSignature(&attribute), "x : int = 5\n    { static }");

    MOperation bare("f");
    EXPECT_EQ(AX_DocGenerator::FormatSignature(&bare), "f()");

    MOperation operation("g");
    operation.m_typeText = "bool";
    operation.m_valueText = "0";
    operation.m_isAbstract = true;
    doctest::AddParameter(&operation, "a", "int");
    // Without a type the colon goes as well, leaving "b = 2".
    doctest::AddParameter(&operation, "b", "")->m_valueText = "2";
    MParameter* hidden = doctest::AddParameter(&operation, "c", "T");
    hidden->m_valueText = "secret";
    // This constraint hides the value but not the fact that there is one: the parameter shows as
    // "c : T = ...".
    hidden->AddConstraint(new MConstraint("vi_suppress_value"));
    EXPECT_EQ(AX_DocGenerator::FormatSignature(&operation),
              "g(a : int, b = 2, c : T = ...) : bool = 0\n    { abstract }");

    MPackage package("P");
    EXPECT_EQ(AX_DocGenerator::FormatSignature(&package), "P");
}

// --- documented elements ---

TEST(DocumentedElement, ThirteenKindsWithoutNoDocgen)
{
    // These are the numbers of the kinds expected to be documented; every other kind the loop can
    // create must be refused.
    const std::vector<int> documented = {1, 2, 3, 16, 17, 23, 26, 28, 29, 30, 31, 34, 39};
    for (int kind = 1; kind <= 40; ++kind) {
        std::unique_ptr<MElement> element(MModel::NewElement(kind));
        // NewElement gives null for a number it cannot create, and such numbers are passed over.
        if (!element)
            continue;
        const bool expected =
            std::find(documented.begin(), documented.end(), kind) != documented.end();
        EXPECT_EQ(AX_DocGenerator::IsDocumentedElement(element.get()), expected) << kind;
        if (expected) {
            element->AddConstraint(new MConstraint("no_docgen"));
            EXPECT_FALSE(AX_DocGenerator::IsDocumentedElement(element.get())) << kind;
        }
    }
    MPackage near("P");
    // The constraint must match as a whole; a longer text that merely begins with "no_docgen" does
    // not hide the element.
    near.AddConstraint(new MConstraint("no_docgen_please"));
    EXPECT_TRUE(AX_DocGenerator::IsDocumentedElement(&near));
}

// --- sort orders ---

class SortOrders : public DocModelTest {};

// The names run against the expected order, so only the kind can decide: the package "zzz" still
// comes before the class "aaa", and the use case "z" before the actor "a".
TEST_F(SortOrders, PackageBeforeClassesAndUseCaseBeforeActor)
{
    MClass* cls = AddClass(Root(), "aaa");
    MPackage* package = AddPackage(Root(), "zzz");
    auto* actor = Add(Root(), new MActor("a"));
    auto* useCase = Add(Root(), new MUseCase("z"));
    EXPECT_LT(AX_DocGenerator::CompareElements(package, cls), 0);
    EXPECT_GT(AX_DocGenerator::CompareElements(cls, package), 0);
    EXPECT_LT(AX_DocGenerator::CompareElements(useCase, actor), 0);
    EXPECT_LT(AX_DocGenerator::CompareElements(cls, useCase), 0);
}

TEST_F(SortOrders, NamesFoldCaseAndPrefixComesFirst)
{
    MClass* upper = AddClass(Root(), "ABC");
    MClass* lower = AddClass(Root(), "abc");
    MClass* longer = AddClass(Root(), "abcd");
    // The place of "_" shows which way case is folded. Compared in lower case, "_" (95) comes
    // before "b" (98), so "a_c" precedes "ABC"; in upper case it would follow "B" (66).
    MClass* under = AddClass(Root(), "a_c");  // "_" lies between "Z" and "a"
    EXPECT_EQ(AX_DocGenerator::CompareElements(upper, lower), 0);
    EXPECT_LT(AX_DocGenerator::CompareElements(lower, longer), 0);
    EXPECT_LT(AX_DocGenerator::CompareElements(under, upper), 0);
}

TEST_F(SortOrders, EqualNamesKeepStoredOrder)
{
    IndexingGenerator generator;
    MClass* first = AddClass(Root(), "Same");
    MPackage* package = AddPackage(Root(), "zeta");
    MClass* second = AddClass(Root(), "SAME");
    // "Same" and "SAME" compare as equal, so only a stable sort keeps the first one in front. The
    // package leads although it was added between them.
    EXPECT_EQ(generator.SortedDocumentedMembers(Root()),
              (std::vector<MElement*>{package, first, second}));
}

TEST_F(SortOrders, VisibilityPublicProtectedPrivateAndUnsetThenPackage)
{
    MClass* cls = AddClass(Root(), "C");
    MAttribute* pack = AddAttribute(cls, "pack", "", 4);
    MAttribute* unset = AddAttribute(cls, "unset", "", 0);
    MAttribute* priv = AddAttribute(cls, "priv", "", 3);
    MAttribute* prot = AddAttribute(cls, "prot", "", 2);
    MAttribute* pub = AddAttribute(cls, "pub", "", 1);
    // An unset visibility ranks with private, so these two stay in the order they were added,
    // while the attributes around them are sorted by rank.
    EXPECT_EQ(AX_DocGenerator::CompareVisibility(unset, priv), 0);
    EXPECT_EQ(AX_DocGenerator::SortedMembers(cls->m_attributes),
              (std::vector<MElement*>{pub, prot, unset, priv, pack}));
}

// --- the index ---

class BuildIndex : public DocModelTest {};

TEST_F(BuildIndex, DepthFirstRecordsWithOwners)
{
    MPackage* package = AddPackage(Root(), "Apkg");
    MClass* cls = AddClass(package, "aclass");
    AddClass(cls, "Anested");
    AddClass(Root(), "1st");
    IndexingGenerator generator;
    generator.BuildIndex(Root(), 0);
    // A package is followed by its content before the next element, and each record names its
    // direct owner: "Anested" belongs to "aclass", not to the package. Lower-case "aclass" lands
    // under the same key.
    EXPECT_EQ(Records(generator, "A"), (std::vector<wxString>{
        "Apkg|Package|Package|Demo|Apkg.html|Demo.html",
        "aclass|Class|Package|Apkg|aclass.html|Apkg.html",
        "Anested|Class|Class|aclass|Anested.html|aclass.html"}));
    EXPECT_EQ(Records(generator, "other"), (std::vector<wxString>{
        "1st|Class|Package|Demo|1st.html|Demo.html"}));
    // The root gets a file name too, although it is the starting point. The assertion is fatal
    // because the pointer is followed on the next line.
    ASSERT_TRUE(generator.FindFileName(Root()->GetUuid()));
    EXPECT_EQ(*generator.FindFileName(Root()->GetUuid()), "Demo.html");
    generator.FreeIndex();
    // FreeIndex must empty both the lists and the file names.
    EXPECT_FALSE(generator.FindIndexList("A"));
    EXPECT_FALSE(generator.FindFileName(Root()->GetUuid()));
}

TEST_F(BuildIndex, NoDocgenHidesTheElementAndItsContent)
{
    MPackage* hidden = AddPackage(Root(), "Hidden");
    NoDocgen(hidden);
    // Carries no mark itself; it is missing from the index because the walk does not enter its
    // hidden owner.
    MClass* inner = AddClass(hidden, "Inner");
    MClass* marked = AddClass(Root(), "Marked");
    NoDocgen(marked);
    IndexingGenerator generator;
    generator.BuildIndex(Root(), 0);
    EXPECT_TRUE(Records(generator, "H").empty());
    EXPECT_TRUE(Records(generator, "I").empty());
    EXPECT_TRUE(Records(generator, "M").empty());
    EXPECT_FALSE(generator.FindFileName(inner->GetUuid()));
}

// Every documented kind is a container, so the package filter lets root
// classes through as well; it never reaches below the first level.
TEST_F(BuildIndex, KindFilterAppliesToTheFirstLevelOnly)
{
    AddClass(Root(), "Topclass");
    MPackage* package = AddPackage(Root(), "Pkg");
    AddClass(package, "Tinner");
    AddPackage(package, "Psub");
    IndexingGenerator generator;
    generator.BuildIndex(Root(), MKind::Package);
    // "Topclass" precedes "Tinner" although CompareElements would put the package "Pkg" and its
    // content first, so the records do not follow that sort order.
    EXPECT_EQ(Records(generator, "T"), (std::vector<wxString>{
        "Topclass|Class|Package|Demo|Topclass.html|Demo.html",
        "Tinner|Class|Package|Pkg|Tinner.html|Pkg.html"}));
    // Both "Pkg" and the nested "Psub" are listed.
    EXPECT_EQ(Records(generator, "P").size(), 2u);
}

TEST_F(BuildIndex, BaseFileNamesArePoints)
{
    // Overrides neither GetElementFileName nor IncludeElement, so this shows the defaults: the
    // class is still listed, but both file fields are just ".".
    class Plain : public AX_DocGenerator
    {
    public:
        bool Generate(MElement*, const wxString&, const wxString&) override { return true; }
    } generator;
    AddClass(Root(), "Kc");
    generator.BuildIndex(Root(), 0);
    EXPECT_EQ(Records(generator, "K"), (std::vector<wxString>{"Kc|Class|Package|Demo|.|."}));
}

TEST_F(BuildIndex, OwnerNotFoundOrNoModelLeavesOwnerTextsEmpty)
{
    MClass* cls = AddClass(Root(), "Orphan");
    // No element has this identifier, so the owner's kind, name and file stay empty while the
    // element itself is still listed.
    cls->m_ownerUuid = "kv:nowhere";
    IndexingGenerator generator;
    generator.BuildIndex(Root(), 0);
    EXPECT_EQ(Records(generator, "O"), (std::vector<wxString>{"Orphan|Class|||Orphan.html|"}));
    generator.FreeIndex();

    // The owner is valid again, so the empty texts of the second run can only come from the
    // missing current model.
    cls->m_ownerUuid = Root()->GetUuid();
    MModel* model = MModel::SetCurrent(nullptr);
    generator.BuildIndex(Root(), 0);
    // Put back before the check, so that the rest of the test runs with its model in place.
    MModel::SetCurrent(model);
    EXPECT_EQ(Records(generator, "O"), (std::vector<wxString>{"Orphan|Class|||Orphan.html|"}));
}
