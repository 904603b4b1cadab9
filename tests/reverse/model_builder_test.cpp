// The model builder: parsed records become model classes with their texts,
// modifiers, members and template parameters, and the names of the run's
// relationship records become placeholders and relationships.

#include "BuilderFixture.h"

#include "model/MDependency.h"
#include "platform/ScopedService.h"
#include "reverse/IAssociationTexts.h"

#include <map>
#include <set>

namespace {

using kvtest::ThePrompt;

// --- classes from records ---

struct KeywordCase
{
    const char* keyword;
    MElementKind existingKind;  // None: the class is new
    MElementKind kind;
    // Stereotype expected after the build. The one an existing class starts with is chosen in the
    // test body, not here.
    const char* stereotype;
};

// googletest finds this overload by argument type and prints the keyword in place of the raw bytes
// of the struct. The two "struct" rows and the two "class" rows therefore print alike.
void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.keyword; }

// BuilderFixture is already a googletest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second ::testing::Test base.
class KeywordStereotype : public BuilderFixture, public ::testing::WithParamInterface<KeywordCase>
{
};

TEST_P(KeywordStereotype, GivesKindAndStereotype)
{
    const KeywordCase& c = GetParam();
    // A row with an existing kind puts a class T into the view first, so the builder meets a class
    // of the record's name. Its old stereotype is "interface" for an interface and otherwise
    // "keep", a word that no keyword row yields. If "keep" is still there after the build, the
    // plain class keyword left the stereotype alone.
    if (c.existingKind != MKind::None) {
        MClass* old = AddClass(DesignView(), "T", c.existingKind);
        old->m_stereotype = c.existingKind == MKind::Interface ? "interface" : "keep";
    }
    AN_Class record(1);
    record.name = "T";
    record.keyword = c.keyword;
    MClass* cls = m_builder.CreateOrFindClass(DesignView(), record, true);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->m_kind, c.kind);
    EXPECT_EQ(cls->m_stereotype, c.stereotype);
    // The builder writes the uuid of the model class back into the record, for a new class and for
    // one that existed.
    EXPECT_EQ(record.modelUuid, cls->m_uuid);
    // One record counts once, whether or not the class was there before.
    EXPECT_EQ(m_builder.count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordStereotype,
    ::testing::Values(KeywordCase{"struct", MKind::None, MKind::Class, "struct"},
                      KeywordCase{"interface", MKind::None, MKind::Interface, "interface"},
                      KeywordCase{"union", MKind::None, MKind::Class, "union"},
                      KeywordCase{"enum", MKind::None, MKind::Class, "enumeration"},
                      KeywordCase{"module", MKind::None, MKind::Class, "module"},
                      KeywordCase{"typedef", MKind::None, MKind::Class, "typedef"},
                      KeywordCase{"class", MKind::None, MKind::Class, ""},
                      // An existing stereotype stays for a plain class keyword.
                      KeywordCase{"class", MKind::Class, MKind::Class, "keep"},
                      // A model interface that the code declares as a struct is a class now.
                      KeywordCase{"struct", MKind::Interface, MKind::Class, "struct"}));

// The class starts with two tags that the record has no text for. The build must set a tag for
// each given text and delete the tags left without one, so that a second run over changed code
// leaves nothing stale.
TEST_F(BuilderFixture, RecordTextsBecomeTagsAndEmptyOnesRemoveThem)
{
    MClass* cls = AddClass(DesignView(), "Shape");
    cls->SetTag("friend", "Old");
    cls->SetTag("forward", "class Old;");
    AN_Class record(1);
    record.name = "Shape";
    record.keyword = "class";
    record.usings = "std::*";
    // An empty text must give no tag at all, not a tag with an empty value, which is why the check
    // below looks for a null pointer.
    record.typedefValue = "";
    record.postKeywordText = "DLLEXPORT";
    record.preClassText = "abstract";
    record.documentation = "A shape.";
    // Blanks and the line break around the parts are dropped: " geo :: \n flat " ends up as
    // "geo::flat".
    record.namespaceText = " geo :: \n flat ";
    record.annotations = "@Deprecated";
    // Unlike the namespace, this text keeps its white space. The two trailing line breaks are
    // expected in the tag unchanged.
    record.precedingText = "@interface Marker {}\n\n";
    m_builder.BuildClass(cls, record);

    EXPECT_EQ(Tag(*cls, "using"), "std::*");
    EXPECT_EQ(Tag(*cls, "vcflag"), "DLLEXPORT");
    EXPECT_EQ(Tag(*cls, "vc_preclass"), "abstract");
    EXPECT_EQ(Tag(*cls, "ic_condition"), "@Deprecated");
    EXPECT_EQ(Tag(*cls, "ic_annotation"), "@interface Marker {}\n\n");
    EXPECT_EQ(cls->GetNamespaceTag(), "geo::flat");
    EXPECT_EQ(cls->m_documentation, "A shape.");
    EXPECT_EQ(cls->FindTaggedValue("friend"), nullptr);
    EXPECT_EQ(cls->FindTaggedValue("forward"), nullptr);
    EXPECT_EQ(cls->FindTaggedValue("typedefval"), nullptr);
}

// Three records are built into the same class one after the other, and each check relies on the
// state the build before it left: first a named parameter, then one without a name, then none.
TEST_F(BuilderFixture, TemplateParametersComeFromTheRecordUnlessOnlyOneUnnamed)
{
    MClass* cls = AddClass(DesignView(), "Box");
    AN_Class record(1);
    record.name = "Box";
    auto parameter = std::make_unique<AN_Argument>();
    parameter->name = "T";
    parameter->type = "class";
    // One character more than the 1000 that LimitValueText still lets through, so the parameter's
    // default value is replaced by the marker.
    parameter->defaultValue = wxString('x', 1001);
    record.AddTemplateParameter(std::move(parameter));
    m_builder.BuildClass(cls, record);
    ASSERT_EQ(cls->m_parameters.size(), 1u);
    EXPECT_TRUE(cls->m_isTemplate);
    EXPECT_EQ(cls->m_parameters[0]->m_name, "T");
    EXPECT_EQ(cls->m_parameters[0]->m_typeText, "class");
    EXPECT_EQ(cls->m_parameters[0]->m_valueText, "{too_long}");

    // A single parameter without a name still marks the class as a template but adds no entry. The
    // T from the first record has to go as well, so the list ends up empty.
    AN_Class unnamed(1);
    unnamed.name = "Box";
    unnamed.AddTemplateParameter(std::make_unique<AN_Argument>());
    m_builder.BuildClass(cls, unnamed);
    EXPECT_TRUE(cls->m_isTemplate);
    EXPECT_TRUE(cls->m_parameters.empty());

    // Without template parameters the flag must be cleared. It is still set from the build before,
    // so a builder that could merely switch it on would fail here.
    AN_Class plain(1);
    plain.name = "Box";
    m_builder.BuildClass(cls, plain);
    EXPECT_FALSE(cls->m_isTemplate);
}

// An attribute is a model element but cannot hold classes. The builder answers with null and a
// message that names the element by its owner and its own name, Holder::field.
TEST_F(BuilderFixture, RootOfAnotherKindIsRefusedWithAMessage)
{
    MClass* cls = AddClass(DesignView(), "Holder");
    auto* attribute = new MAttribute("field");
    cls->AddAttribute(attribute, true);
    AN_Class record(1);
    record.name = "X";
    // The expected message has to be announced before the call that shows it.
    ThePrompt().ExpectMessage("Root must be a package or a class! [Holder::field]", "Problem");
    EXPECT_EQ(m_builder.CreateOrFindClass(attribute, record, true), nullptr);
}

// A plain TEST without the fixture, because the fixture's model would defeat the purpose: the
// manager here is freshly made and nothing is opened in it.
TEST(ModelBuilderWithoutModel, MakesNothing)
{
    AX_ModelManager manager;
    AX_ModelBuilder builder(manager);
    AN_Class record(1);
    record.name = "X";
    // A package is a permitted root, so the null result below cannot come from the check on the
    // root's kind.
    MPackage package("p");
    EXPECT_EQ(builder.CreateOrFindClass(&package, record, true), nullptr);
    // With no class made, the record must not carry a uuid that points nowhere.
    EXPECT_EQ(record.modelUuid, "");
}

// The outer record claims a model uuid that no element has, so the builder finds no place to move
// the inner class to. That must cost the move but not the class: it is still returned and stays
// under the view it was made in.
TEST_F(BuilderFixture, InnerClassMoveThatFailsIsReportedAndTheClassStays)
{
    AN_Class outer(1);
    outer.name = "Outer";
    outer.modelUuid = "kv:no-such-element";
    AN_Class inner(1);
    inner.name = "Inner";
    inner.outer = &outer;
    // The full text holds the uuid of a class that does not exist yet, so just the fixed part can
    // be announced here. The whole message is compared after the call.
    ThePrompt().ExpectMessageContaining("Inner class move failed!", "Failed");
    MClass* cls = m_builder.CreateOrFindClass(DesignView(), inner, false);
    ASSERT_NE(cls, nullptr);
    // Fatal on purpose, since back() on an empty list is undefined.
    ASSERT_FALSE(ThePrompt().Shown().empty());
    // A shown message is recorded as its title, a bar and its text.
    EXPECT_EQ(ThePrompt().Shown().back(), "Failed|Inner class move failed!\nInner (" + cls->m_uuid +
                                              ")\nUnder (kv:no-such-element)");
    EXPECT_EQ(cls->m_ownerUuid, DesignView()->m_uuid);
}

TEST_F(BuilderFixture, UpdateOfAClassThatLeftTheModelDoesNothing)
{
    MClass* cls = AddClass(DesignView(), "Gone");
    // Copied before the deletion, because cls must not be used once its element is deleted.
    const wxString uuid = cls->m_uuid;
    // The clone plays the class that a caller still holds after it left the model. It belongs to
    // the test and not to the model, hence the unique_ptr.
    std::unique_ptr<MClass> detached(static_cast<MClass*>(cls->Clone()));
    ASSERT_TRUE(Model().DeleteElement(uuid));
    AN_Class record(1);
    record.name = "Gone";
    // A keyword that would show up in the stereotype if the update went ahead.
    record.keyword = "struct";
    m_builder.UpdateClass(detached.get(), record);
    EXPECT_EQ(detached->m_stereotype, "");
    EXPECT_EQ(m_builder.count, 0);
}

// --- modifiers and values ---

struct ModifierCase
{
    const char* name;
    MElementKind kind;
    // Language number set on the model before the modifiers are applied. It decides how some words
    // are treated: "extern" is a shown constraint with 1 and a hidden one with 4.
    int modelLanguage;
    std::vector<wxString> words;
    // 1 is public, 2 protected, 3 private, and 4 is what an element gets without any visibility
    // word.
    int visibility;
    bool isStatic, isAbstract, isLeaf, isPolymorphic, readOnly;
    int concurrency;
    // Constraint names in order, joined by commas, with "(hidden)" after one that is not shown.
    const char* constraints;
};

void PrintTo(const ModifierCase& c, std::ostream* os) { *os << c.name; }

class Modifiers : public BuilderFixture, public ::testing::WithParamInterface<ModifierCase>
{
};

// One element is dirtied with the results of an earlier run and then given the words of the row.
// All the flags are checked in each row, so a word that sets its own flag but disturbs another one
// is noticed too.
TEST_P(Modifiers, SetFlagsAndConstraints)
{
    const ModifierCase& c = GetParam();
    SetLanguage(c.modelLanguage);
    MClass* owner = AddClass(DesignView(), "Owner");
    std::unique_ptr<MElement> element;
    if (c.kind == MKind::Operation)
        element = std::make_unique<MOperation>("op");
    else
        element.reset(new MClass(c.kind, "C"));
    // Flags of an earlier run are reset first.
    element->m_isAbstract = element->m_isLeaf = element->m_isPolymorphic = true;
    // These are the same values that "const", "static" and "synchronized" lead to. A row that
    // expects false or 0 therefore passes only if the builder really resets them.
    element->m_changeability = 1;
    element->m_ownerScope = 1;
    element->m_concurrency = 1;
    element->AddParameter(new MParameter("old"));
    m_builder.ApplyModifiers(element.get(), c.words);
    EXPECT_EQ(element->m_visibility, c.visibility);
    EXPECT_EQ(element->m_ownerScope == 1, c.isStatic);
    EXPECT_EQ(element->m_isAbstract, c.isAbstract);
    EXPECT_EQ(element->m_isLeaf, c.isLeaf);
    EXPECT_EQ(element->m_isPolymorphic, c.isPolymorphic);
    EXPECT_EQ(element->m_changeability == 1, c.readOnly);
    EXPECT_EQ(element->m_concurrency, c.concurrency);
    EXPECT_EQ(Constraints(*element), c.constraints);
    // Applying modifiers also empties the parameter list, so parameters have to be added after
    // this call, not before it.
    EXPECT_TRUE(element->m_parameters.empty());
    (void)owner;
}

// Several words share one flag: "final" and "leaf" both set m_isLeaf, "const" and "frozen" both
// set the changeability. So {"final", "abstract", "const", "synchronized"} gives leaf, abstract,
// read-only and concurrency 1, with visibility 4 because no word names one. "static" is a flag on
// an operation or an interface but a constraint on a class. The last argument takes the test names
// from the rows, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Modifiers,
    ::testing::Values(
        ModifierCase{"PublicStaticVirtualOperation", MKind::Operation, 1, {"public", "static", "virtual"},
                     1, true, false, false, true, false, 0, ""},
        ModifierCase{"NoVisibilityWordIsPackage", MKind::Operation, 1, {}, 4, false, false, false,
                     false, false, 0, ""},
        ModifierCase{"LastVisibilityWins", MKind::Operation, 1, {"private", "protected"}, 2, false,
                     false, false, false, false, 0, ""},
        ModifierCase{"StaticClassIsAShownConstraint", MKind::Class, 1, {"static"}, 4, false, false,
                     false, false, false, 0, "static"},
        ModifierCase{"StaticInterfaceIsTheFlag", MKind::Interface, 1, {"static"}, 4, true, false,
                     false, false, false, 0, ""},
        ModifierCase{"UnknownWordIsAHiddenConstraintOnce", MKind::Operation, 1,
                     {"inline", "inline"}, 4, false, false, false, false, false, 0, "inline(hidden)"},
        ModifierCase{"FinalAbstractConstSynchronized", MKind::Operation, 2,
                     {"final", "abstract", "const", "synchronized"}, 4, false, true, true, false,
                     true, 1, ""},
        ModifierCase{"LeafAndFrozen", MKind::Operation, 2, {"leaf", "frozen"}, 4, false, false,
                     true, false, true, 0, ""},
        ModifierCase{"ShownWords", MKind::Operation, 3, {"typedef", "indexor", "accessor"}, 4,
                     false, false, false, false, false, 0, "typedef,indexor,accessor"},
        ModifierCase{"ExternShownInCpp", MKind::Operation, 1, {"extern"}, 4, false, false, false,
                     false, false, 0, "extern"},
        ModifierCase{"ExternHiddenInC", MKind::Operation, 4, {"extern"}, 4, false, false, false,
                     false, false, 0, "extern(hidden)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueCase
{
    const char* name;
    size_t length;
    // The text itself is replaced by the marker "{too_long}".
    bool tooLong;
    // The text is returned whole, but the attribute gets a hidden constraint.
    bool suppressed;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// No model is needed, since LimitValueText is static and works on the attribute it is handed.
class ValueLimit : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ValueLimit, LongValuesAreHiddenOrDropped)
{
    const ValueCase& c = GetParam();
    MAttribute attribute("a");
    const wxString text('v', c.length);
    // The two measures exclude each other: a value of 1001 characters is replaced and gets no
    // constraint, while one of 1000 is kept and gets it.
    EXPECT_EQ(AX_ModelBuilder::LimitValueText(&attribute, text), c.tooLong ? "{too_long}" : text);
    EXPECT_EQ(attribute.HasConstraint("vi_suppress_value"), c.suppressed);
    // The constraint can be looked up just in the rows that expect it. In the others there is none
    // to find.
    if (c.suppressed) {
        EXPECT_FALSE(attribute.FindConstraint("vi_suppress_value")->m_show);
    }
}

// 1000 and 1001 sit on both sides of the upper limit. 50 and 60 enclose the lower one without
// fixing its exact place.
INSTANTIATE_TEST_SUITE_P(Cases, ValueLimit,
                         ::testing::Values(ValueCase{"Fifty", 50, false, false},
                                           ValueCase{"Sixty", 60, false, true},
                                           ValueCase{"Thousand", 1000, false, true},
                                           ValueCase{"ThousandAndOne", 1001, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- attributes ---

TEST_F(BuilderFixture, PrefixedAttributeTakesOverTheExistingAttributeOfItsName)
{
    MClass* cls = AddClass(DesignView(), "Counter");
    auto* old = new MAttribute("count");
    old->SetTag("note", "kept");
    old->m_documentation = "old words";
    old->m_composite = false;
    cls->AddAttribute(old, true);
    // The uuid is copied because the build may put another object in the place of the old
    // attribute. After the build the test reads the attribute from the class again and leaves the
    // old pointer alone.
    const wxString oldUuid = old->m_uuid;

    AN_Class record(1);
    record.name = "Counter";
    auto variable = std::make_unique<AN_Variable>();
    variable->name = "m_count";
    // "const" is split off the type: the type text becomes "int" and the word turns up as
    // changeability 1.
    variable->type = "const int";
    variable->value = "0";
    variable->comment = "How many.";
    variable->AddModifier("private");
    record.AddAttribute(std::move(variable));
    m_builder.BuildAttributes(cls, record);

    ASSERT_EQ(cls->m_attributes.size(), 1u);
    MAttribute* attribute = cls->AttributeAt(0);
    EXPECT_EQ(attribute->m_name, "count");
    EXPECT_EQ(attribute->m_uuid, oldUuid);
    // The model's lookup must lead to the very object the class now holds, not to one that was
    // replaced.
    EXPECT_EQ(Model().FindElement(oldUuid), attribute);
    EXPECT_EQ(Tag(*attribute, "note"), "kept");
    EXPECT_FALSE(attribute->m_composite);
    EXPECT_EQ(attribute->m_documentation, "How many.");
    EXPECT_EQ(attribute->m_typeText, "int");
    EXPECT_EQ(attribute->m_valueText, "0");
    EXPECT_EQ(attribute->m_visibility, 3);
    EXPECT_EQ(attribute->m_changeability, 1);
}

// The multiplicity of an attribute comes from the words of its key line; a
// key line without them (code generated before they were written) or no key
// line at all leaves the multiplicity the model holds.
struct MultiplicityCase
{
    const char* name;
    // The key, optionally followed by "mult=" and the multiplicity. Empty for a variable without a
    // key line.
    const char* keyLine;
    const char* multiplicity;
};

void PrintTo(const MultiplicityCase& c, std::ostream* os) { *os << c.name; }

class AttributeMultiplicity : public BuilderFixture, public ::testing::WithParamInterface<MultiplicityCase>
{
};

TEST_P(AttributeMultiplicity, ComesFromTheKeyLineOrStays)
{
    MClass* cls = AddClass(DesignView(), "Shelf");
    auto* old = new MAttribute("rows");
    // Differs from the "1..*" of the first row, so a kept value and a parsed one can be told
    // apart.
    old->m_multiplicity = "0..1";
    cls->AddAttribute(old, true);

    AN_Class record(1);
    record.name = "Shelf";
    auto variable = std::make_unique<AN_Variable>();
    variable->name = "m_rows";
    variable->type = "int";
    variable->keyLine = GetParam().keyLine;
    record.AddAttribute(std::move(variable));
    m_builder.BuildAttributes(cls, record);

    ASSERT_EQ(cls->m_attributes.size(), 1u);
    EXPECT_EQ(cls->AttributeAt(0)->m_multiplicity, GetParam().multiplicity);
}

// No row gives the old attribute the key from its key line, so m_rows must find rows by its name.
// After that "mult=1..*" overwrites 0..1, and the other two rows leave it alone.
INSTANTIATE_TEST_SUITE_P(
    KeyLines, AttributeMultiplicity,
    ::testing::Values(MultiplicityCase{"Words", "attr=kv:00000000-0000-0000-0000-000000000009 mult=1..*", "1..*"},
                      MultiplicityCase{"KeyWithoutWords", "attr=kv:00000000-0000-0000-0000-000000000009", "0..1"},
                      MultiplicityCase{"WrittenByHand", "", "0..1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BitFieldCase
{
    const char* name;
    const char* type;
    // Constraint the attribute has before the build; an empty string means none.
    const char* oldConstraint;
    const char* expectedType;
    const char* expectedConstraints;
};

void PrintTo(const BitFieldCase& c, std::ostream* os) { *os << c.name; }

class BitField : public BuilderFixture, public ::testing::WithParamInterface<BitFieldCase>
{
};

// The old attribute always has documentation, so each row also shows that the comment at the
// declaration replaces it, whatever happens to the type.
TEST_P(BitField, TypeAndConstraintAndTheDeclarationsDocumentation)
{
    const BitFieldCase& c = GetParam();
    MClass* cls = AddClass(DesignView(), "Flags");
    auto* old = new MAttribute("ready");
    old->m_documentation = "earlier";
    if (*c.oldConstraint)
        old->SetConstraint(c.oldConstraint, true, true);
    cls->AddAttribute(old, true);
    AN_Class record(1);
    auto variable = std::make_unique<AN_Variable>();
    // Generated code's name: the model's attribute prefix and the name.
    variable->name = "m_ready";
    variable->type = c.type;
    variable->comment = "Set once loaded.";
    variable->AddModifier("public");
    record.AddAttribute(std::move(variable));
    m_builder.BuildAttributes(cls, record);
    ASSERT_EQ(cls->m_attributes.size(), 1u);
    EXPECT_EQ(cls->AttributeAt(0)->m_typeText, c.expectedType);
    EXPECT_EQ(Constraints(*cls->AttributeAt(0)), c.expectedConstraints);
    EXPECT_EQ(cls->AttributeAt(0)->m_documentation, "Set once loaded.");
}

// A colon at the end of the type marks a bit field: "unsigned:" becomes "unsigned" plus the
// constraint. The same type without the colon takes an old constraint away again. An empty type
// has no last character to test and must pass through as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitField,
    ::testing::Values(BitFieldCase{"BitField", "unsigned:", "", "unsigned", "bitfield"},
                      BitFieldCase{"NoLongerABitField", "unsigned", "bitfield", "unsigned", ""},
                      BitFieldCase{"EmptyType", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers with the declaration each language's generator writes for a role:
// the role name of the far end in a declaration of that language.
class RoleDeclarations : public IAssociationTexts
{
public:
    wxString GetRecordAssociationAttribute(const MAssociationEnd& end,
                                           const MAssociationEnd& otherEnd) override
    {
        // Logged before the early return, so questions about a nameless role are recorded as well.
        asked.push_back(end.m_name + ">" + otherEnd.m_name);
        // An end without a name has no member in the code, so it gets no declaration.
        // AddAssociation names the far end alone, which leaves the near one in this state.
        if (otherEnd.m_name.empty())
            return wxString();
        // A copy, because Replace changes the string it is called on and the format must serve the
        // next question too.
        wxString text = format;
        text.Replace("NAME", otherEnd.m_name);
        return text;
    }
    wxString format = "Item * NAME";
    std::vector<wxString> asked;
};

struct RoleCase
{
    const char* name;
    int language;
    // Declaration pattern in which NAME stands for the role name.
    const char* format;
    const char* attribute;
    // True if the variable is taken for the association's role and therefore must not become an
    // attribute as well.
    bool recognised;
};

void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.name; }

class RoleAttributeNames : public BuilderFixture, public ::testing::WithParamInterface<RoleCase>
{
};

TEST_P(RoleAttributeNames, StandForTheirAssociation)
{
    const RoleCase& c = GetParam();
    RoleDeclarations texts;
    texts.format = c.format;
    // Declared after texts, so it is destroyed first and the service is not left installed with a
    // dead object behind it.
    ScopedService<&SetAssociationTexts> installed(&texts);
    MClass* order = AddClass(DesignView(), "Order");
    order->m_codeLanguage = static_cast<unsigned char>(c.language);
    MClass* item = AddClass(DesignView(), "Item");
    AddAssociation(order, item, "m_items");

    AN_Class record(static_cast<unsigned char>(c.language));
    auto variable = std::make_unique<AN_Variable>();
    variable->name = c.attribute;
    variable->type = "Item";
    record.AddAttribute(std::move(variable));
    m_builder.BuildAttributes(order, record);
    // A variable that was not recognised appears as an ordinary attribute, so the list is empty
    // exactly in the recognised rows.
    EXPECT_EQ(order->m_attributes.empty(), c.recognised);
}

// The variable's name has to be found inside a whole declaration: before "[4]" in "Item
// m_items[4]", before the "=" in the Java row, and before "As" in any case or before "()" in the
// rows for language 5. In the last row the variable bears the role's name, yet the declaration is
// empty and nothing is recognised. So the declaration decides, not the role name in the model.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoleAttributeNames,
    ::testing::Values(
        RoleCase{"CppPointer", 1, "Item * NAME", "m_items", true},
        RoleCase{"CppArray", 1, "Item NAME[4]", "m_items", true},
        RoleCase{"CppOtherName", 1, "Item * NAME", "m_other", false},
        RoleCase{"JavaList", 2, "private Vector NAME = new Vector()", "m_items", true},
        RoleCase{"VBNetAs", 5, "Private NAME As Item", "m_items", true},
        RoleCase{"VBNetAsAnyCase", 5, "Private NAME AS New List(Of Item)", "m_items", true},
        RoleCase{"VBNetArray", 5, "Private NAME() As Item", "m_items", true},
        RoleCase{"VBNetWithoutAs", 5, "Private NAME", "m_items", true},
        RoleCase{"NoDeclaration", 1, "", "m_items", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderFixture, RoleAttributeDocumentsTheFarEndAndBindsATemplateType)
{
    RoleDeclarations texts;
    ScopedService<&SetAssociationTexts> installed(&texts);
    MClass* order = AddClass(DesignView(), "Order");
    MClass* item = AddClass(DesignView(), "Item");
    MAssociation* association = AddAssociation(order, item, "m_items");
    // Left over from an earlier run. The argument in the variable's type list<Item*> must replace
    // it, giving "bind <Item*>" rather than a second constraint.
    association->SetConstraint("bind <Old>", true, true);

    AN_Class record(1);
    auto variable = std::make_unique<AN_Variable>();
    variable->name = "m_items";
    variable->type = "list<Item*>";
    variable->comment = "The lines.";
    record.AddAttribute(std::move(variable));
    m_builder.BuildAttributes(order, record);

    EXPECT_TRUE(order->m_attributes.empty());
    // The comment stands at the member in Order but describes the items, so it belongs to the end
    // with that role name and the near end stays without text.
    EXPECT_EQ(association->m_end2.m_documentation, "The lines.");
    EXPECT_EQ(association->m_end1.m_documentation, "");
    EXPECT_EQ(Constraints(*association), "bind <Item*>");
    // Asked with the end at the class first.
    EXPECT_EQ(texts.asked, std::vector<wxString>{">m_items"});
}

// Both ends lie at the same class, so the class alone does not tell which end a variable means.
// The association has to be tried in both directions and the matching role name picks the end.
TEST_F(BuilderFixture, SelfAssociationRolesDocumentTheEndTheyName)
{
    RoleDeclarations texts;
    ScopedService<&SetAssociationTexts> installed(&texts);
    MClass* node = AddClass(DesignView(), "Node");
    MAssociation* association = AddAssociation(node, node, "m_next");
    // Both ends need a name here, or one direction would have no declaration to match.
    association->m_end1.m_name = "m_prev";

    AN_Class record(1);
    for (const char* name : {"m_next", "m_prev"}) {
        auto variable = std::make_unique<AN_Variable>();
        variable->name = name;
        variable->type = "Node*";
        variable->comment = wxString("doc of ") + name;
        record.AddAttribute(std::move(variable));
    }
    m_builder.BuildAttributes(node, record);
    EXPECT_TRUE(node->m_attributes.empty());
    EXPECT_EQ(association->m_end2.m_documentation, "doc of m_next");
    EXPECT_EQ(association->m_end1.m_documentation, "doc of m_prev");
}

// --- operations ---

std::unique_ptr<AN_Method> Method(const wxString& name, const wxString& key = wxString(),
                                  const wxString& argumentType = wxString())
{
    auto method = std::make_unique<AN_Method>();
    method->name = name;
    method->uuid = key;
    // A fixed body that differs from the ones tests put into the model, so it is visible whether
    // the builder took it over.
    method->body = "return;";
    // Without an argument type the method has no parameters.
    if (!argumentType.empty()) {
        auto argument = std::make_unique<AN_Argument>();
        argument->name = "value";
        argument->type = argumentType;
        method->AddArgument(std::move(argument));
    }
    return method;
}

// Both operations are called f, so the name alone cannot pair them. The first parsed f takes the
// first one in the model and the second takes the next: f(int) gets firstUuid and f(double) gets
// secondUuid, though neither had parameters to compare.
TEST_F(BuilderFixture, OverloadsTakeOverTheExistingOperationsOfTheirNameInOrder)
{
    MClass* cls = AddClass(DesignView(), "Calc");
    MOperation* first = new MOperation("f");
    first->m_implementation = "kept body";
    cls->AddOperation(first, true);
    MOperation* second = new MOperation("f");
    cls->AddOperation(second, true);
    const wxString firstUuid = first->m_uuid;
    const wxString secondUuid = second->m_uuid;

    AN_Class record(1);
    record.AddOperation(Method("f", "", "int"));
    record.AddOperation(Method("f", "", "double"));
    m_builder.BuildOperations(cls, record);
    ASSERT_EQ(cls->m_operations.size(), 2u);
    EXPECT_EQ(cls->OperationAt(0)->m_uuid, firstUuid);
    EXPECT_EQ(cls->OperationAt(1)->m_uuid, secondUuid);
    // An analysis of a model without method code keeps the model's body.
    EXPECT_EQ(cls->OperationAt(0)->m_implementation, "kept body");
    ASSERT_EQ(cls->OperationAt(0)->m_parameters.size(), 1u);
    EXPECT_EQ(cls->OperationAt(0)->m_parameters[0]->m_typeText, "int");
    EXPECT_EQ(cls->OperationAt(1)->m_parameters[0]->m_typeText, "double");
}

TEST_F(BuilderFixture, OperationTextsFlagsAndParameters)
{
    // With these import options the parsed body is stored. Under the fixture's own options the
    // model's body stays, as the overload test above shows.
    SetAnalysisOptionsForImport(m_dir.Path(), wxString(), true, false);
    MClass* cls = AddClass(DesignView(), "Api");
    AN_Class record(1);
    // The helper names the argument "value", but an ellipsis has no name in code. The builder is
    // expected to drop it and keep "..." as the type.
    auto method = Method("call", "", "...");
    method->returnType = "int";
    method->comment = "Calls.";
    method->throws = "IOException";
    method->functionTemplate = "<T>";
    method->AddModifier("public");
    // On an operation built from a record "const" ends up as the query flag.
    method->AddModifier("const");
    record.AddOperation(std::move(method));
    m_builder.BuildOperations(cls, record);

    ASSERT_EQ(cls->m_operations.size(), 1u);
    MOperation* operation = cls->OperationAt(0);
    EXPECT_EQ(operation->m_typeText, "int");
    EXPECT_EQ(operation->m_documentation, "Calls.");
    EXPECT_EQ(operation->m_implementation, "return;");
    EXPECT_EQ(Tag(*operation, "ic_throw"), "IOException");
    EXPECT_EQ(Tag(*operation, "functempl"), "<T>");
    // The record has no text for this tag, so the tag must be absent rather than empty.
    EXPECT_EQ(operation->FindTaggedValue("ic_initm"), nullptr);
    EXPECT_TRUE(operation->m_isQuery);
    EXPECT_EQ(operation->m_visibility, 1);
    ASSERT_EQ(operation->m_parameters.size(), 1u);
    EXPECT_EQ(operation->m_parameters[0]->m_name, "");
    EXPECT_EQ(operation->m_parameters[0]->m_typeText, "...");
}

// How an operation's identity follows its element key, and never to a uuid
// that another element of the model already has.
struct KeyCase
{
    const char* name;
    // Names of the operations the class has before, each "name" or "name=KEY".
    std::vector<const char*> before;
    // Operations of the record, "name" or "name@KEY".
    std::vector<const char*> parsed;
    // For each parsed operation: "KEY" (the uuid of that key or kept
    // operation) or "new".
    std::vector<const char*> uuids;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ElementKeys : public BuilderFixture, public ::testing::WithParamInterface<KeyCase>
{
};

// The rows use short names in place of uuids, and the map turns them into real ones. Names in a
// row must be spelled as in the map, since operator[] gives an empty uuid for an unknown one.
TEST_P(ElementKeys, DecideTheOperationsUuid)
{
    const KeyCase& c = GetParam();
    MClass* cls = AddClass(DesignView(), "Keyed");
    MClass* other = AddClass(DesignView(), "Other");
    // Named keys: K1 and K2 belong to earlier operations, CLASS to another class.
    std::map<wxString, wxString> keys = {{"K1", "kv:11111111-1111-1111-1111-111111111111"},
                                         {"K2", "kv:22222222-2222-2222-2222-222222222222"},
                                         {"CLASS", other->m_uuid}};
    for (const char* entry : c.before) {
        const wxString text(entry);
        auto* operation = new MOperation(text.BeforeFirst('='));
        if (text.Contains("="))
            operation->SetUuid(keys[text.AfterFirst('=')]);
        // The uuid is set before the operation joins the class, so it enters the model under the
        // uuid the row asks for.
        cls->AddOperation(operation, true);
    }
    AN_Class record(1);
    for (const char* entry : c.parsed) {
        const wxString text(entry);
        // BeforeFirst returns the whole text if there is no '@', so a plain "f" gives the name f
        // and an empty key.
        record.AddOperation(
            Method(text.BeforeFirst('@'), text.Contains("@") ? keys[text.AfterFirst('@')] : ""));
    }
    m_builder.BuildOperations(cls, record);
    ASSERT_EQ(cls->m_operations.size(), c.uuids.size());
    std::set<wxString> seen;
    for (size_t i = 0; i < c.uuids.size(); ++i) {
        const wxString uuid = cls->OperationAt(i)->m_uuid;
        EXPECT_TRUE(seen.insert(uuid).second) << "uuid used twice: " << uuid;
        // Being unique within the class is not enough. The model must also find this very
        // operation under the uuid.
        EXPECT_EQ(Model().FindElement(uuid), cls->OperationAt(i));
        const wxString expected(c.uuids[i]);
        // A new uuid cannot be predicted, so the check is that it equals none of the named ones,
        // the other class's included.
        if (expected == "new") {
            for (const auto& [key, value] : keys)
                EXPECT_NE(uuid, value) << "operation " << i;
        } else {
            EXPECT_EQ(uuid, keys[expected]) << "operation " << i;
        }
    }
    // The other class must still be found under its own uuid, even when a parsed method carried
    // that uuid as its key.
    EXPECT_EQ(Model().FindElement(other->m_uuid), other);
}

// The name is tried first: with f=K1 and g=K2, the parsed g@K1 still takes the old g and so K2.
// The key counts if no operation of that name is left. In the last row g@K1 finds no g, takes the
// old f through its key, and the f that follows finds nothing left and gets a new uuid. A key that
// no element has is adopted as it is, as f@K2 shows, but a second use of it gets a new one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementKeys,
    ::testing::Values(
        KeyCase{"RenamedOperationKeepsItsUuid", {"f=K1"}, {"g@K1"}, {"K1"}},
        KeyCase{"KeyOfAnotherElementGivesANewUuid", {}, {"f@CLASS"}, {"new"}},
        KeyCase{"KeyWrittenTwiceServesTheFirstOnly", {}, {"f@K2", "g@K2"}, {"K2", "new"}},
        KeyCase{"CopiedMethodWithItsKey", {"f=K1"}, {"f@K1", "copy@K1"}, {"K1", "new"}},
        KeyCase{"NameMatchWinsOverKey", {"f=K1", "g=K2"}, {"g@K1", "f@K2"}, {"K2", "K1"}},
        KeyCase{"KeyTakenByARenamedOperationBefore", {"f=K1"}, {"g@K1", "f"}, {"K1", "new"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderFixture, ClassDetailsOffLeavesTheMembersAlone)
{
    // A copy of the fixture's options with one switch changed, so nothing else can account for the
    // result.
    AnalysisOptions options = m_options;
    options.classDetails = false;
    SetAnalysisOptions(options);
    MClass* cls = AddClass(DesignView(), "Kept");
    cls->AddOperation(new MOperation("run"), true);
    AN_Class record(1);
    record.name = "Kept";
    record.AddOperation(Method("other"));
    m_builder.BuildClass(cls, record);
    // Neither direction may happen: the parsed "other" is not added, and "run" is not removed
    // although the record lacks it.
    EXPECT_EQ(Names(cls->m_operations), "run");
}

} // namespace
