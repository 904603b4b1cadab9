// Edge cases of the C++ generator: the header and implementation writers,
// class definitions and member declarations, and how the writers fail.

#include "GoldenModel.h"
#include "codegen/AX_CppSourceData.h"
#include "codegen/SourceFileCommit.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>

namespace {

// Gives the tests below a generator with fixed settings. They either call one formatter and
// compare its text, or write a file and read it back through File. The indentation of 3 is the
// reason for the three spaces in the expected texts.
class CppGenerator : public GeneratedModel
{
protected:
    void SetUp() override
    {
        // The framework calls only the most derived SetUp, so the base fixture's preparation has
        // to be called here, before the generator is adjusted.
        GeneratedModel::SetUp();
        m_generator.SetIndent(3);
        m_generator.SetMarkerLevel(1);
    }
    wxString Header(MClass* cls)
    {
        // A new keeper holds no text read from an earlier file, so the result depends on the model
        // and the settings alone.
        AX_CppSourceData keeper;
        return m_generator.FormatClassDefinition(*cls, keeper);
    }
    std::string File(const wxString& name) { return ReadBytes(SourceDir() + "/" + name); }

    // The manager belongs to the base class, which is constructed first, so it exists when the
    // generator receives it.
    AX_GeneModuleCpp m_generator{m_manager};
};

// --- member declarations ---

struct AttributeCase
{
    // The label becomes part of the test name and may hold only letters, digits and underscores.
    // It must be unique within its list.
    const char* label;
    const char* type;
    const char* value;
    bool isStatic;
    bool readOnly;
    const char* constraint;
    bool allowInit;
    const char* expected;
};

class AttributeLine : public CppGenerator, public ::testing::WithParamInterface<AttributeCase>
{
};

TEST_P(AttributeLine, Declaration)
{
    const AttributeCase& c = GetParam();
    MClass* cls = AddClass(DesignView(), "C");
    MAttribute* attribute = Attribute(cls, "count", c.type, 3, c.value, c.isStatic);
    attribute->m_changeability = c.readOnly ? 1 : 0;
    // An empty string stands for no constraint, so nothing is added to the model for it.
    if (*c.constraint)
        AddConstraint(attribute, c.constraint);
    // This constraint sits on the root of the model, not on the attribute or its class, and still
    // has to reach the attribute.
    if (c.allowInit)
        AddConstraint(Root(), "ce_allow_attr_init");
    // Level 0 leaves the block markers out, so the expected text is the bare declaration.
    m_generator.SetMarkerLevel(0);
    // The 3 selects the same visibility the attribute was created with. After the line itself come
    // two empty lines that close the group.
    EXPECT_EQ(m_generator.FormatAttributes(*cls, 3, false), wxString("   ") + c.expected + "\n\n\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeLine,
    ::testing::Values(
        AttributeCase{"StaticKeepsValueAsComment", "int", "5", true, false, "", true, "static int m_count; //= 5;"},
        AttributeCase{"ValueAsComment", "int", "0", false, false, "", false, "int m_count; //= 0;"},
        AttributeCase{"ValueWithAllowInit", "int", " 0 ", false, false, "", true, "int m_count = 0;"},
        AttributeCase{"BraceValueInitialises", "int", "{1}", false, false, "", false, "int m_count = {1};"},
        AttributeCase{"ReadOnlyConstTypeNoSecondConst", "const char*", "", false, true, "", false,
                      "const char* m_count;"},
        AttributeCase{"ReadOnlyGetsConst", "int", "", false, true, "mutable", false, "const int m_count;"},
        AttributeCase{"MutableWhenChangeable", "int", "", false, false, "mutable", false, "mutable int m_count;"},
        AttributeCase{"ArrayMovesBehindName", "int[4]", "", false, false, "", false, "int m_count[4];"},
        AttributeCase{"Bitfield", "unsigned", "", false, false, "bitfield", false, "unsigned  : m_count;"},
        AttributeCase{"MissingType", "???", "", false, false, "volatile", false, "volatile int m_count;"},
        AttributeCase{"Extern", "int", "", false, false, "extern", false, "extern int m_count;"}),
    [](const auto& info) { return std::string(info.param.label); });

struct AssociationCase
{
    const char* label;
    // An empty multiplicity counts as one. A number above one gives an array, and of a range the
    // upper bound is taken.
    const char* multiplicity;
    const char* farName;
    // The text is a pattern for the collection type: "*" between the brackets becomes a pointer to
    // the far class, empty brackets take the class itself, and "?" is replaced by the class name.
    const char* listType;
    // With 2 the near class owns the far one and holds the member by value; with 0 it holds a
    // pointer.
    int ownAggregation;
    const char* expected;
};

class AssociationMember : public CppGenerator, public ::testing::WithParamInterface<AssociationCase>
{
};

TEST_P(AssociationMember, Declaration)
{
    const AssociationCase& c = GetParam();
    MClass* order = AddClass(DesignView(), "Order");
    MClass* item = AddClass(DesignView(), "Item");
    // The collection type is read from the model's settings when the member is formatted, so it
    // has to be set before the call.
    Settings().listCpp = c.listType;
    MAssociation* association = AddAssociation(order, item, c.farName, c.multiplicity, c.ownAggregation);
    // The first argument is the near end, whose class receives the member, and the second is the
    // far end it leads to. The result is the bare declaration without indentation or semicolon.
    EXPECT_EQ(m_generator.AssociationAttribute(association->m_end1, association->m_end2), c.expected);
}

// For example, "2..5" with aggregation 2 gives "Item m_top[5]", while "*" with "list<*>" and
// aggregation 0 gives a pointer to a std::list of Item pointers. An end without a name is called
// after its class, as m_theItem, or m_theItemList for many. An empty list type falls back to
// AX_List.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssociationMember,
    ::testing::Values(
        // A standard container named without its namespace (the shipped
        // model templates hold "list<*>") is written whole.
        AssociationCase{"ToManyList", "*", "items", "list<*>", 0, "std::list<Item*> * m_items"},
        AssociationCase{"ToManyComposite", "0..*", "items", "list<*>", 2, "std::list<Item*> m_items"},
        AssociationCase{"OneOrMore", "1..*", "items", "list<*>", 0, "std::list<Item*> * m_items"},
        AssociationCase{"UnnamedToOne", "0..1", "", "list<*>", 0, "Item * m_theItem"},
        AssociationCase{"UnnamedToMany", "*", "", "vector<>", 0, "std::vector<Item> * m_theItemList"},
        AssociationCase{"StandardListKeepsItsNamespace", "*", "items", "std::list<*>", 0,
                        "std::list<Item*> * m_items"},
        AssociationCase{"OwnContainerStaysAsWritten", "*", "items", "ItemList<*>", 0,
                        "ItemList<Item*> * m_items"},
        AssociationCase{"OtherNamespaceStaysAsWritten", "*", "items", "boost::container::list<*>", 0,
                        "boost::container::list<Item*> * m_items"},
        AssociationCase{"Array", "3", "top", "list<*>", 0, "Item * m_top[3]"},
        AssociationCase{"RangeGivesUpperBound", "2..5", "top", "list<*>", 2, "Item m_top[5]"},
        AssociationCase{"EmptyMultiplicity", "", "one", "list<*>", 0, "Item * m_one"},
        AssociationCase{"SuffixPlaceholder", "*", "xs", "Vec?", 0, "VecItem * m_xs"},
        AssociationCase{"PrefixPlaceholder", "*", "xs", "?Array", 0, "ItemArray * m_xs"},
        AssociationCase{"EmptyListType", "*", "xs", "", 0, "AX_List * m_xs"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CppGenerator, AssociationEndsThatGiveNoMemberOrTheirOwnCode)
{
    MClass* order = AddClass(DesignView(), "Order");
    MClass* item = AddClass(DesignView(), "Item");
    MAssociation* association = AddAssociation(order, item, "items", "*");
    // An end that cannot be navigated to gives the near class no member, whatever its name and
    // multiplicity.
    association->m_end2.m_navigable = false;
    EXPECT_EQ(m_generator.AssociationAttribute(association->m_end1, association->m_end2), "");
    association->m_end2.m_navigable = true;
    // Code given at the end replaces the whole declaration: neither the name "items" nor the
    // multiplicity shows in the result.
    association->m_end2.m_codeType = "std::vector<Item> m_all";
    EXPECT_EQ(m_generator.AssociationAttribute(association->m_end1, association->m_end2),
              "std::vector<Item> m_all");
    item->SetNamespace("store");
    // The arguments already carry their brackets here and must not get a second pair.
    AddConstraint(association, "bind <int>");
    // The end's own code has to go first, or it would still replace the declaration and hide the
    // namespace and the bound arguments.
    association->m_end2.m_codeType.clear();
    association->m_end2.m_multiplicity = "1";
    EXPECT_EQ(m_generator.AssociationAttribute(association->m_end1, association->m_end2),
              "store::Item<int> * m_items");
}

struct OperationCase
{
    const char* label;
    // Each case changes the class or the operation before formatting. These functions are not
    // members of the fixture, which is why they call its static helpers by their qualified names
    // and reach the settings through the current model.
    std::function<void(MClass*, MOperation*)> setUp;
    const char* expected;
};

class OperationDeclaration : public CppGenerator, public ::testing::WithParamInterface<OperationCase>
{
};

TEST_P(OperationDeclaration, Line)
{
    MClass* cls = AddClass(DesignView(), "C");
    // Every case starts from a public "int op()", so the expected text shows just what its own
    // change causes.
    MOperation* operation = Operation(cls, "op", "int", 1);
    GetParam().setUp(cls, operation);
    m_generator.SetMarkerLevel(0);
    AX_CppSourceData keeper;
    // The declaration ends its line and is followed by one empty line. Cases with a body spread
    // over several lines carry their further line feed in the expected text.
    EXPECT_EQ(m_generator.FormatOperationDeclaration(*cls, *operation, keeper),
              wxString("   ") + GetParam().expected + "\n\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OperationDeclaration,
    ::testing::Values(
        OperationCase{"AbstractQuery",
                      [](MClass*, MOperation* o) {
                          // The two flags work at opposite ends of the line: abstract gives
                          // "virtual" and "= 0", and query gives the const between them.
                          o->m_isAbstract = true;
                          o->m_isQuery = true;
                      },
                      "virtual int op() const = 0;"},
        OperationCase{"InterfaceOperationsAreVirtual",
                      [](MClass* c, MOperation*) { c->SetStereotype("interface"); }, "virtual int op();"},
        OperationCase{"InterfaceConstructorIsNot",
                      [](MClass* c, MOperation* o) {
                          // An operation named like its class is a constructor. C++ allows it
                          // neither virtual nor a return type, so the interface's "virtual" and
                          // the "int" of the starting operation both disappear.
                          c->SetStereotype("interface");
                          o->SetName("C", true);
                      },
                      "C();"},
        OperationCase{"ConversionOperatorHasNoType",
                      [](MClass*, MOperation* o) {
                          // The target type is part of the operator's name, so the empty type text
                          // must not be replaced by a default type.
                          o->SetName("operator bool", true);
                          o->m_typeText.clear();
                      },
                      "operator bool();"},
        OperationCase{"StaticNotVirtual",
                      [](MClass*, MOperation* o) {
                          // A static member function cannot be virtual in C++, so the static scope
                          // wins over the polymorphic flag.
                          o->m_ownerScope = 1;
                          o->m_isPolymorphic = true;
                      },
                      "static int op();"},
        OperationCase{"ThrowAndExplicit",
                      [](MClass*, MOperation* o) {
                          o->SetTag("ic_throw", "()");
                          CodegenFixture::AddConstraint(o, "explicit");
                      },
                      "explicit int op() throw ();"},
        OperationCase{"ArrayParameterAndDefault",
                      [](MClass*, MOperation* o) {
                          // The array bound moves behind the parameter's name, as it does for
                          // attributes. A parameter without a type becomes int, and its default
                          // value follows.
                          CodegenFixture::AddParameter(o, "buf", "char[8]");
                          CodegenFixture::AddParameter(o, "n", "", "3");
                      },
                      "int op(char buf[8], int n = 3);"},
        OperationCase{"FunctionTemplateWithLineFeed",
                      [](MClass*, MOperation* o) { o->SetTag("functempl", "<class T>\n"); },
                      "template <class T>\n   int op();"},
        OperationCase{"InlineBodyFromTheModel",
                      [](MClass*, MOperation* o) {
                          // The body enters the header only with both the inline constraint and
                          // the model's integral code. Its lines are indented to the depth of the
                          // declaration.
                          CodegenFixture::AddConstraint(o, "inline");
                          o->m_implementation = "{\n   return 1;\n}";
                          MModel::Current()->GetProperties().integralMethodCode = true;
                      },
                      "inline int op()\n   {\n      return 1;\n   }\n"},
        OperationCase{"Deleted", [](MClass*, MOperation* o) { CodegenFixture::AddConstraint(o, "delete"); },
                      "int op() = delete;"},
        OperationCase{"DeletedInlineHasNoBody",
                      [](MClass*, MOperation* o) {
                          // A deleted function can have no body, so the delete constraint
                          // suppresses the one that inline and integral code would add.
                          CodegenFixture::AddConstraint(o, "delete");
                          CodegenFixture::AddConstraint(o, "inline");
                          MModel::Current()->GetProperties().integralMethodCode = true;
                      },
                      "inline int op() = delete;"},
        OperationCase{"DefaultedConstructor",
                      [](MClass*, MOperation* o) {
                          // The name makes this a constructor, one of the functions C++ allows to
                          // be defaulted. The constraint has no effect on an ordinary operation,
                          // as a later case shows.
                          o->m_name = "C";
                          CodegenFixture::AddConstraint(o, "default");
                      },
                      "C() = default;"},
        OperationCase{"DefaultedAssignment",
                      [](MClass*, MOperation* o) {
                          // The operator's name, its C& result and its const C& parameter together
                          // make a copy assignment, so "= default" is kept.
                          o->m_name = "operator=";
                          o->m_typeText = "C&";
                          CodegenFixture::AddParameter(o, "other", "const C&");
                          CodegenFixture::AddConstraint(o, "default");
                      },
                      "C& operator=(const C& other) = default;"},
        // A Java interface's method with a body of its own, now generated
        // as C++, is an ordinary operation.
        OperationCase{"DefaultOnAnOrdinaryOperation",
                      [](MClass*, MOperation* o) { CodegenFixture::AddConstraint(o, "default"); }, "int op();"},
        OperationCase{"InlineEmptyBodyFromTheModel",
                      [](MClass*, MOperation* o) {
                          // With no body in the model, an operation that returns int still needs a
                          // return statement, hence "return {};" and not an empty pair of braces.
                          CodegenFixture::AddConstraint(o, "inline");
                          MModel::Current()->GetProperties().integralMethodCode = true;
                      },
                      "inline int op() { return {}; }"}),
    [](const auto& info) { return std::string(info.param.label); });

// --- class definitions ---

TEST_F(CppGenerator, BaseListsWithBindAndMissingBase)
{
    MClass* base = AddClass(DesignView(), "Base");
    MClass* sub = AddClass(DesignView(), "Sub");
    // The bind text comes without brackets here, and the base list adds them.
    AddConstraint(AddGeneralization(sub, base), "bind int");
    // A single base stays on the line of the class name; from two on, each base gets a line of its
    // own, as the next expectations show.
    EXPECT_EQ(m_generator.FormatBaseList(*sub), " : public Base<int>");
    MClass* other = AddClass(DesignView(), "Other");
    other->SetNamespace("lib");
    MGeneralization* second = AddGeneralization(sub, other, MKind::Realization);
    // The visibility of the generalization, not that of the class, chooses the access word; 2
    // gives protected.
    second->m_visibility = 2;
    AddGeneralization(sub, base);  // listed once
    EXPECT_EQ(m_generator.FormatBaseList(*sub), " : \n   public Base<int>,\n   protected lib::Other");
    // The generalization outlives its target. Its entry stays in the list with the target's
    // identifier, as text no compiler accepts, so the lost base cannot go unnoticed.
    DesignView()->RemoveOwned(other, true, true);
    EXPECT_EQ(m_generator.FormatBaseList(*sub),
              " : \n   public Base<int>,\n   protected <ERROR " + second->m_targetUuid + ">");
    // Outer spaces are dropped, and brackets that are already there are not doubled.
    EXPECT_EQ(AX_GeneModuleCpp::BracketTemplateArguments(" <int> "), "<int>");
}

TEST_F(CppGenerator, TemplateClauseBreaksAfterLongItems)
{
    MClass* cls = AddClass(DesignView(), "T");
    // A parameter without a type is a type parameter and is written with "class".
    AddParameter(cls, "T", "");
    AddParameter(cls, "Allocator", "typename", "std::allocator<T>");
    AddParameter(cls, "N", "int");
    // The line break follows the long Allocator item, and N starts the next line. The second
    // expectation breaks at the same place although the default is gone.
    EXPECT_EQ(m_generator.FormatTemplateParameters(*cls),
              "template <class T, typename Allocator = std::allocator<T>, \n int N>");
    // The false leaves out the defaults, because C++ does not let the definition of a member
    // outside its class repeat them.
    EXPECT_EQ(m_generator.FormatTemplateParameters(*cls, false),
              "template <class T, typename Allocator, \n int N>");
    // Arguments are the names alone, without kinds or defaults, as needed behind the class name in
    // a qualified name.
    EXPECT_EQ(AX_GeneModuleCpp::FormatTemplateArguments(*cls), "<T, Allocator, N>");
}

// Template parameters alone do not make a template: the class's template
// flag does, in the header, its operations and its implementation file.
TEST_F(CppGenerator, TemplateClauseFollowsTheTemplateFlag)
{
    MClass* cls = AddClass(DesignView(), "Holder");
    AddParameter(cls, "T", "");
    Attribute(cls, "count", "int", 1, "0", true);
    Operation(cls, "size", "int", 1);
    // The parameter stays in the model while the flag is cleared, so a generator that looked at
    // the parameter list alone would fail the checks that follow.
    cls->m_isTemplate = false;
    EXPECT_EQ(Header(cls).find("template"), wxString::npos) << Header(cls);
    EXPECT_EQ(AX_GeneModuleCpp::FormatTemplateArguments(*cls), "");
    ASSERT_TRUE(m_generator.WriteHeaderFile(*cls));
    ASSERT_TRUE(m_generator.WriteImplementationFile(*cls));
    EXPECT_EQ(File("Holder.h").find("template"), std::string::npos);
    // An ordinary class has its implementation include the header, and its operations are defined
    // without a template clause or arguments.
    EXPECT_NE(File("Holder.cpp").find("#include \"Holder.h\"\n"), std::string::npos);
    EXPECT_NE(File("Holder.cpp").find("\nint Holder::size()\n"), std::string::npos);

    cls->m_isTemplate = true;
    EXPECT_EQ(Header(cls).find("template <class T>\nclass Holder\n"), 0u) << Header(cls);
    ASSERT_TRUE(m_generator.WriteHeaderFile(*cls));
    ASSERT_TRUE(m_generator.WriteImplementationFile(*cls));
    // The compiler needs a template's member definitions wherever it instantiates them, so the
    // header brings in the implementation.
    EXPECT_NE(File("Holder.h").find("#include \"Holder.cpp\"\n"), std::string::npos);
    EXPECT_NE(File("Holder.cpp").find("template <class T>\nint Holder<T>::size()\n"), std::string::npos);
    // The implementation compiles on its own too: it includes the header,
    // under a guard that keeps its definitions from being read twice.
    const std::string implementation = File("Holder.cpp");
    const size_t guard = implementation.find("#ifndef _HOLDER_CPP_\n#define _HOLDER_CPP_\n");
    ASSERT_NE(guard, std::string::npos) << implementation;
    // The guard has to come before the include. Compiling Holder.cpp defines the guard and reads
    // Holder.h, which includes Holder.cpp again; this second reading finds the guard defined and
    // skips the definitions.
    EXPECT_GT(implementation.find("#include \"Holder.h\"\n"), guard) << implementation;
    EXPECT_NE(implementation.find("#endif // _HOLDER_CPP_\n"), std::string::npos) << implementation;
}

// A header includes what the compiler must see whole (bases, members held
// by value, enumerations, templates, the standard container of to-many
// members) and declares ahead what it only points to; nothing the user's
// "includeh" already names, nothing of its own nested classes.
TEST_F(CppGenerator, HeaderIncludesWhatItHoldsAndDeclaresWhatItPointsTo)
{
    MClass* order = AddClass(DesignView(), "Order");
    MClass* base = AddClass(DesignView(), "Base");
    MClass* shown = AddClass(DesignView(), "Shown", MKind::Interface);
    MClass* state = AddClass(DesignView(), "State");
    state->SetStereotype("enumeration");
    MClass* item = AddClass(DesignView(), "Item");
    MClass* part = AddClass(DesignView(), "Part");
    MClass* line = AddClass(DesignView(), "Line");
    MClass* customer = AddClass(DesignView(), "Customer");
    customer->SetNamespace("crm.people");
    MClass* spot = AddClass(DesignView(), "Spot");
    spot->SetStereotype("struct");
    MClass* box = AddClass(DesignView(), "Box");
    AddParameter(box, "T", "");
    // Being nested in Order, this class is defined inside Order's own header and must show up
    // neither as an include nor as a declaration.
    MClass* inner = AddClass(order, "Inner");
    MClass* other = AddClass(DesignView(), "Other");
    // A nested class cannot be declared ahead from outside its enclosing class, so even the
    // pointer to Deep makes the header include Other.h.
    MClass* otherInner = AddClass(other, "Deep");

    AddGeneralization(order, base);
    AddGeneralization(order, shown, MKind::Realization);
    // The type is tied to the class by identifier as well as by text. An enumeration is included
    // even though it is only a plain value here.
    Attribute(order, "state", "State", 3)->m_typeUuid = state->m_uuid;
    Attribute(order, "first", "Item*", 3)->m_typeUuid = item->m_uuid;
    Attribute(order, "inner", "Inner", 3)->m_typeUuid = inner->m_uuid;
    Attribute(order, "deep", "Other::Deep*", 3)->m_typeUuid = otherInner->m_uuid;
    Attribute(order, "boxed", "Box<int>*", 3)->m_typeUuid = box->m_uuid;
    // A parameter's type counts as well as an attribute's. Spot is taken by reference, so a
    // declaration is enough.
    AddParameter(Operation(order, "place", "void", 1), "at", "Spot&")->m_typeUuid = spot->m_uuid;
    AddAssociation(order, part, "part", "1", 2);
    AddAssociation(order, line, "lines", "*");
    AddAssociation(order, customer, "buyer", "0..1");
    AddAssociation(inner, item, "items", "*");
    // The base class must be seen whole, but its include already comes from this tag and would
    // otherwise appear twice.
    order->SetTag("includeh", "\"Base.h\"");

    // The list header comes from the to-many end "lines". Shown is a base, Part is held by value,
    // State is an enumeration, Other encloses Deep, and Box is a template that is included even
    // for a pointer.
    EXPECT_EQ(m_generator.FormatHeaderIncludes(*order),
              "#include <list>\n#include \"Shown.h\"\n#include \"Part.h\"\n#include \"State.h\"\n"
              "#include \"Other.h\"\n#include \"Box.h\"\n");
    // Each declaration uses the right keyword and namespace: Customer is wrapped in crm and
    // people, and Spot is declared as a struct. Item is listed once, although both Order and its
    // nested class refer to it.
    EXPECT_EQ(m_generator.FormatHeaderForwards(*order),
              "class Line;\nnamespace crm { namespace people { class Customer; } }\nclass Item;\n"
              "struct Spot;\n");
    ASSERT_TRUE(m_generator.WriteHeaderFile(*order));
    const std::string header = File("Order.h");
    // The order matters to the compiler: the user's includes come first, then the generated ones,
    // then the forward declarations, and last the class that uses them all.
    EXPECT_LT(header.find("#include \"Base.h\"\n"), header.find("#include <list>\n#include \"Shown.h\"\n"));
    EXPECT_LT(header.find("#include \"Box.h\"\n"), header.find("struct Spot;\n"));
    EXPECT_LT(header.find("struct Spot;\n"), header.find("class Order"));

    // A model file's own collection type stays, and one of the user's own
    // kind gets no standard header.
    Settings().listCpp = "list<*>";
    EXPECT_NE(Header(order).find("list<Line*> * m_lines;"), wxString::npos);
    EXPECT_EQ(m_generator.FormatHeaderIncludes(*order).find("#include <list>\n"), 0u);
    // The pattern now gives a type called LineSet followed by the class name. No standard header
    // matches it, so no include in angle brackets is left.
    Settings().listCpp = "LineSet?";
    EXPECT_EQ(m_generator.FormatHeaderIncludes(*order).find("<"), wxString::npos);
    // The constraint on the class turns off all generated includes, those for bases and members
    // too.
    AddConstraint(order, "no_include");
    EXPECT_EQ(m_generator.FormatHeaderIncludes(*order), "");
}

// A class composed of its own type (the self-composition of Eclipse
// models): the member points to its part, and so do its accessors; the
// header needs no other declaration. A static member of the own type is a
// declaration only and stays.
TEST_F(CppGenerator, ClassComposedOfItsOwnTypePointsToItsPart)
{
    MClass* node = AddClass(DesignView(), "Node");
    // A class is incomplete inside its own definition, so a value of type Node could not compile
    // here; the member has to become a pointer.
    Attribute(node, "next", "Node", 3)->SetTypeUuid(node->m_uuid, true);
    Attribute(node, "ring", "Node[4]", 3)->SetTypeUuid(node->m_uuid, true);
    Attribute(node, "root", "Node", 1, wxString(), true)->SetTypeUuid(node->m_uuid, true);
    MClass* leaf = AddClass(node, "Leaf");
    // The type is given by text only. Leaf is defined inside Node, where Node is still incomplete,
    // so the same rule has to reach nested classes.
    Attribute(leaf, "owner", "Node", 3);
    // Aggregation 2 would normally give a member held by value, as "Item m_top[5]" shows in the
    // association cases; here both ends are the same class.
    MAssociation* parts = AddAssociation(node, node, "child", "0..1", 2);
    parts->m_end1.m_name = "parent";

    const wxString members = m_generator.FormatAttributes(*node, 3, false);
    // Only the type changes: the name is kept, and for "ring" the array bound still moves behind
    // the name, giving an array of four pointers.
    EXPECT_NE(members.find("   Node * m_next;\n"), wxString::npos) << members;
    EXPECT_NE(members.find("   Node * m_ring[4];\n"), wxString::npos) << members;
    EXPECT_EQ(m_generator.AssociationAttribute(parts->m_end1, parts->m_end2), "Node * m_child");
    // The root member is asked for separately because it has visibility 1, while the others have
    // 3.
    EXPECT_NE(m_generator.FormatAttributes(*node, 1, false).find("   static Node m_root;\n"), wxString::npos);
    EXPECT_NE(m_generator.FormatAttributes(*leaf, 3, false).find("Node * m_owner;\n"), wxString::npos);
    // The accessors must use the changed type, or returning the pointer member from a function of
    // type Node would not compile.
    EXPECT_NE(m_generator.FormatGetters(*node).find("inline Node * get_next() const { return m_next; }"),
              wxString::npos);
    EXPECT_NE(m_generator.FormatSetters(*node).find("inline void set_next(Node * _val)"), wxString::npos);
    EXPECT_EQ(m_generator.FormatHeaderIncludes(*node), "");
    EXPECT_EQ(m_generator.FormatHeaderForwards(*node), "");
}

// Two classes that would hold each other by value (a folder composed of its
// document, whose attribute names its folder by text) point to each other
// and only declare each other; a third class that holds one of them by value
// keeps it and includes its header.
TEST_F(CppGenerator, ClassesComposedOfEachOtherPointToEachOther)
{
    MClass* folder = AddClass(DesignView(), "Folder");
    MClass* document = AddClass(DesignView(), "Document");
    MClass* shelf = AddClass(DesignView(), "Shelf");
    // This composition makes Folder hold Document, and the attribute below makes Document hold
    // Folder. Neither class could be complete before the other, so the circle has to be broken at
    // both members.
    MAssociation* holds = AddAssociation(folder, document, "document", "1", 2);
    Attribute(document, "folder", "Folder", 3);
    // Shelf holds a Folder, but nothing leads back from Folder to Shelf, so it is outside the
    // circle.
    Attribute(shelf, "top", "Folder", 3);

    EXPECT_EQ(m_generator.AssociationAttribute(holds->m_end1, holds->m_end2), "Document * m_document");
    EXPECT_NE(m_generator.FormatAttributes(*document, 3, false).find("   Folder * m_folder;\n"), wxString::npos);
    // With pointers on both sides neither header includes the other, and a single forward
    // declaration is enough for each.
    EXPECT_EQ(m_generator.FormatHeaderIncludes(*folder), "");
    EXPECT_EQ(m_generator.FormatHeaderForwards(*folder), "class Document;\n");
    EXPECT_EQ(m_generator.FormatHeaderIncludes(*document), "");
    EXPECT_EQ(m_generator.FormatHeaderForwards(*document), "class Folder;\n");
    EXPECT_NE(m_generator.FormatAttributes(*shelf, 3, false).find("   Folder m_top;\n"), wxString::npos);
    // The value member needs the whole class, so here an include is expected and not a
    // declaration.
    EXPECT_EQ(m_generator.FormatHeaderIncludes(*shelf), "#include \"Folder.h\"\n");
}

struct TextTypeCase
{
    const char* label;
    const char* type;
    // Both expectations are compared with the whole output, so an empty string demands that
    // nothing at all is written.
    const char* includes;
    const char* forwards;
};

class TextNamedType : public CppGenerator, public ::testing::WithParamInterface<TextTypeCase>
{
};

// A class named by its type text only, as Rose and most XMI files name
// types: held by value it is included, pointed to it is declared ahead,
// wherever the text names it; a text that names no model class adds
// nothing.
TEST_P(TextNamedType, IsIncludedOrDeclaredAhead)
{
    const TextTypeCase& c = GetParam();
    // The two classes lie in different packages and therefore in different directories, which is
    // why the expected paths climb out with "../".
    MPackage* catalog = AddPackage(DesignView(), "catalog");
    MPackage* billing = AddPackage(DesignView(), "billing");
    AddClass(catalog, "BookCategory");
    MClass* invoice = AddClass(billing, "Invoice");
    // No identifier is set, so the generator has only the text to find the class by.
    Attribute(invoice, "category", c.type, 3);
    EXPECT_EQ(m_generator.FormatHeaderIncludes(*invoice), c.includes);
    EXPECT_EQ(m_generator.FormatHeaderForwards(*invoice), c.forwards);
    // The implementation file sees the whole class either way.
    EXPECT_EQ(m_generator.FormatRelatedIncludes(*invoice).find("#include \"../catalog/BookCategory.h\"\n") !=
                  wxString::npos,
              *c.includes || *c.forwards);
}

// The text is searched inside template arguments too: a vector of BookCategory needs the include,
// while a list of pointers to it needs only the declaration. A scope must fit the class's package,
// so "catalog::BookCategory" is found and "std::BookCategory" is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextNamedType,
    ::testing::Values(
        TextTypeCase{"ByValue", "BookCategory", "#include \"../catalog/BookCategory.h\"\n", ""},
        TextTypeCase{"Pointer", "BookCategory*", "", "class BookCategory;\n"},
        TextTypeCase{"ConstReference", "const BookCategory &", "", "class BookCategory;\n"},
        TextTypeCase{"Scoped", "catalog::BookCategory", "#include \"../catalog/BookCategory.h\"\n", ""},
        TextTypeCase{"InArguments", "std::vector<BookCategory>", "#include \"../catalog/BookCategory.h\"\n", ""},
        TextTypeCase{"PointersInArguments", "std::list<BookCategory*>", "", "class BookCategory;\n"},
        TextTypeCase{"OtherScope", "std::BookCategory", "", ""},
        TextTypeCase{"NoModelClass", "std::string", "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A class taken and returned by value is only declared in the header, and
// its header is included by the implementation file, which defines the
// operations.
TEST_F(CppGenerator, ImplementationIncludesWhatItTakesAndReturnsByValue)
{
    MClass* details = AddClass(DesignView(), "UserDetailsVO");
    MClass* account = AddClass(DesignView(), "Account");
    // The result type is linked by identifier, while the parameter below names the same class by
    // text only; the header declares it for both.
    Operation(account, "details", "UserDetailsVO", 1)->SetTypeUuid(details->m_uuid, true);
    AddParameter(Operation(account, "update", "void", 1), "with", "UserDetailsVO");
    ASSERT_TRUE(m_generator.WriteHeaderFile(*account));
    ASSERT_TRUE(m_generator.WriteImplementationFile(*account));
    const std::string header = File("Account.h");
    // The line feed in front makes sure the declaration begins a line of its own and is not part
    // of a longer text.
    EXPECT_NE(header.find("\nclass UserDetailsVO;\n"), std::string::npos) << header;
    EXPECT_EQ(header.find("#include \"UserDetailsVO.h\""), std::string::npos) << header;
    const std::string implementation = File("Account.cpp");
    EXPECT_NE(implementation.find("#include \"UserDetailsVO.h\"\n"), std::string::npos) << implementation;
    // Defining a function that returns the class by value needs the complete type, so the include
    // has to come before the definition.
    EXPECT_LT(implementation.find("#include \"UserDetailsVO.h\"\n"),
              implementation.find("UserDetailsVO Account::details()\n"));
}

TEST_F(CppGenerator, AccessorsFollowThePrefixes)
{
    MClass* cls = AddClass(DesignView(), "C");
    // Of the three attributes only this one should get accessors: the next has visibility 1, and
    // the third refuses them by constraint.
    Attribute(cls, "count", "int", 3);
    Attribute(cls, "open", "int", 1);
    AddConstraint(Attribute(cls, "hidden", "int", 3), "no_getset");
    Settings().getterPrefix = "get";
    // An empty prefix switches that kind of accessor off; it does not produce accessors without a
    // prefix.
    Settings().setterPrefix.clear();
    const wxString text = Header(cls);
    // The prefix "get" is joined to the name with a capital letter, giving getCount.
    EXPECT_NE(text.find("   inline int getCount() const { return m_count; }  //+noeng\n"), wxString::npos);
    // The whole class text is searched, so no other part of it may contain these words either.
    EXPECT_EQ(text.find("set"), wxString::npos);
    EXPECT_EQ(text.find("Open"), wxString::npos);
    EXPECT_EQ(text.find("Hidden"), wxString::npos);
    Settings().getterPrefix.clear();
    EXPECT_EQ(Header(cls).find("inline"), wxString::npos);
}

TEST_F(CppGenerator, NewClassBlocksHoldTheIndentationAndLevelZeroHasNone)
{
    MClass* outer = AddClass(DesignView(), "Outer");
    AddClass(outer, "Inner");
    const wxString text = Header(outer);
    // The marker of the nested class is indented like its members. The end marker must stand
    // directly before the closing brace, so the block covers the end of the class body.
    EXPECT_NE(text.find("   //#UBLK-BEG-CLASSMEMB"), wxString::npos);
    EXPECT_NE(text.find("\n   //#UBLK-END-CLASSMEMB\n   };"), wxString::npos);
    m_generator.SetMarkerLevel(0);
    EXPECT_EQ(Header(outer).find("UBLK"), wxString::npos);
}

TEST_F(CppGenerator, TypedefClassAndStaticStruct)
{
    MClass* cls = AddClass(DesignView(), "Handle");
    // The constraint affects both ends of the definition: "typedef" opens it, and the class name
    // is repeated after the closing brace.
    AddConstraint(cls, "typedef");
    // The spaces around the tag's text are trimmed, and the generator places single ones itself.
    cls->SetTag("vc_preclass", " __declspec(dllexport) ");
    cls->SetTag("vcflag", "final");
    m_generator.SetMarkerLevel(0);
    const wxString text = Header(cls);
    EXPECT_TRUE(text.StartsWith("typedef __declspec(dllexport) class final Handle\n{\n")) << text;
    EXPECT_TRUE(text.EndsWith("} Handle;\n\n")) << text;
}

TEST_F(CppGenerator, ForwardDeclarations)
{
    // Each brace prefix names the namespace of the text after it and is split at "::" into nested
    // blocks. Texts for the same namespace are gathered at its first appearance, so class Y joins
    // Order and Item although the entry for app stands between them.
    EXPECT_EQ(m_generator.FormatForwardDeclarations("{app::model} class Order; class Item;\n\n{app} class X;\n"
                                                     "{app::model} class Y;"),
              "namespace app\n{\nnamespace model\n{\n   class Order; class Item;\n   class Y;\n}\n\n}\n\n"
              "namespace app\n{\n   class X;\n}\n\n");
    // Text before any namespace stays at global level. The second line lacks its opening brace,
    // and the name before the closing one is still taken as the namespace.
    EXPECT_EQ(m_generator.FormatForwardDeclarations("class A;\nnope} class B;\n"),
              "class A;\n\nnamespace nope\n{\n   class B;\n}\n\n");
}

// --- header and implementation files ---

TEST_F(CppGenerator, NamespacedGuardIsAnIdentifier)
{
    MClass* cls = AddClass(DesignView(), "Foo");
    cls->SetNamespace("a.b");
    ASSERT_TRUE(m_generator.WriteHeaderFile(*cls));
    const std::string header = File("Foo.h");
    // A dot cannot be part of a macro name; it becomes two underscores, so "a.b" and Foo give
    // _A__B_FOO_H_. Position 0 also requires the guard to open the file.
    EXPECT_EQ(header.find("#ifndef _A__B_FOO_H_\n#define _A__B_FOO_H_\n"), 0u);
    EXPECT_NE(header.find("\n#endif // _A__B_FOO_H_\n"), std::string::npos);
}

TEST_F(CppGenerator, TemplateErrorLineThenBuiltInBanner)
{
    // The generator looks for its file templates in this directory, which has to exist before one
    // can be written there.
    ASSERT_TRUE(wxFileName::Mkdir(m_settings.systemDir, 0755, wxPATH_MKDIR_FULL));
    // The template lacks the tag that marks where the generated code goes. Its "%s" is ordinary
    // text.
    WriteBytes(m_settings.systemDir + "/code_hpp.txt", "no data placeholder %s\n");
    MClass* cls = AddClass(DesignView(), "Foo");
    ASSERT_TRUE(m_generator.WriteHeaderFile(*cls));
    // The unusable template does not stop the generation: the message goes out as a comment, and
    // the generated header follows it.
    EXPECT_EQ(File("Foo.h").find("// TEMPLATE ERROR:  Cannot find (#GENERATED_DATA) tag!\n#ifndef _FOO_H_\n"), 0u);
}

TEST_F(CppGenerator, NoIncludeAndRelatedIncludes)
{
    MClass* cls = AddClass(DesignView(), "Foo");
    MClass* vec = AddClass(DesignView(), "Vec");
    // The source file names a standard header with arguments. Only the part before the bracket is
    // used, and the include gets angle brackets.
    vec->m_sourceFile = "vector<int>";
    // This model class merely shares its name with a standard header. With no source file set, it
    // is included as the model's own file "vector.h".
    MClass* plainVector = AddClass(DesignView(), "vector");
    MClass* deep = AddClass(DesignView(), "Deep");
    // The leading variable stands for the source directory and is dropped, which leaves a path
    // relative to it.
    deep->m_sourceFile = "${BASESOURCEDIR}/lib/io/deep.hh";
    AddAssociation(cls, vec, "a", "1");
    // A second association to the same class must not lead to a second include.
    AddAssociation(cls, vec, "b", "1");
    AddAssociation(cls, deep, "d", "1");
    EXPECT_EQ(m_generator.FormatRelatedIncludes(*cls), "#include <vector>\n#include \"lib/io/deep.hh\"\n\n");
    MClass* user = AddClass(DesignView(), "User");
    AddAssociation(user, plainVector, "c", "1");
    EXPECT_EQ(m_generator.FormatRelatedIncludes(*user), "#include \"vector.h\"\n\n");
    // The includes just checked must all vanish, both from the formatter and from the written
    // file.
    AddConstraint(cls, "no_include");
    EXPECT_EQ(m_generator.FormatRelatedIncludes(*cls), "");
    ASSERT_TRUE(m_generator.WriteImplementationFile(*cls));
    EXPECT_NE(File("Foo.cpp").find("//#UBLK-END-HEADERC\n\n\n\n"), std::string::npos);
    EXPECT_EQ(File("Foo.cpp").find("#include"), std::string::npos);
}

TEST_F(CppGenerator, ClassesWithoutImplementationMoveAnOldFileToAFreeBackupName)
{
    MClass* cls = AddClass(DesignView(), "Foo");
    // A first generation provides a real Foo.cpp that has to be moved away later.
    ASSERT_TRUE(Generate({cls}, 1));
    // The first choice of backup name is taken, so overwriting it would lose the older copy.
    WriteBytes(SourceDir() + "/Foo.bak", "older copy\n");
    const std::string old = File("Foo.cpp");
    // A struct gets no implementation file, which turns the existing Foo.cpp into a leftover. The
    // call still reports success.
    cls->SetStereotype("struct");
    ASSERT_TRUE(m_generator.WriteImplementationFile(*cls));
    EXPECT_FALSE(wxFileExists(SourceDir() + "/Foo.cpp"));
    EXPECT_EQ(File("Foo.bak"), "older copy\n");
    // The next free name gets a number before the extension, and the old content moves there
    // unchanged.
    EXPECT_EQ(File("Foo.1.bak"), old);

    cls->SetStereotype(wxString());
    MClass* interface = AddClass(DesignView(), "Port", MKind::Interface);
    // An interface whose operations are all abstract has nothing to define. As soon as one of them
    // is concrete, the file is written after all.
    MOperation* run = Operation(interface, "run", "void", 1);
    run->m_isAbstract = true;
    ASSERT_TRUE(m_generator.WriteImplementationFile(*interface));
    EXPECT_FALSE(wxFileExists(SourceDir() + "/Port.cpp"));
    run->m_isAbstract = false;
    ASSERT_TRUE(m_generator.WriteImplementationFile(*interface));
    EXPECT_NE(File("Port.cpp").find("void Port::run()\n"), std::string::npos);
}

TEST_F(CppGenerator, InlineOrAbstractOperationsOldBlockIsReportedRemoved)
{
    MClass* cls = AddClass(DesignView(), "Foo");
    MOperation* op = Operation(cls, "op", "int", 1, "{ return 42; }");
    ASSERT_TRUE(Generate({cls}, 1));
    // An inline operation is no longer defined in the implementation file, so the block written by
    // the first generation has no place there any more.
    AddConstraint(op, "inline");
    ASSERT_TRUE(m_generator.WriteImplementationFile(*cls));
    EXPECT_TRUE(m_generator.HasRemovedMethods());
    // The old text is not thrown away: the signature and the body are kept as comment lines, so
    // the user can still recover them.
    EXPECT_NE(File("Foo.cpp").find("//int Foo::op()\n//{ return 42;\n//}\n"), std::string::npos);
}

TEST_F(CppGenerator, IntegralCodeReplacesTheBlockEveryTime)
{
    MClass* cls = AddClass(DesignView(), "Foo");
    MOperation* op = Operation(cls, "op", "int", 1, "{ return 1; }");
    ASSERT_TRUE(Generate({cls}, 1));
    // The setting is switched on only after the first generation, so the file already holds a
    // block with the old body. Without integral code such a block would be kept; with it the
    // model's new text replaces it.
    Settings().integralMethodCode = true;
    op->m_implementation = "{ return 2; }";
    ASSERT_TRUE(m_generator.WriteImplementationFile(*cls));
    // The end marker records that the block came from the model.
    EXPECT_NE(File("Foo.cpp").find("{ return 2; }\n//#UBLK-END-METHOD --integral--\n"), std::string::npos);
}

TEST_F(CppGenerator, ModelTextsCannotPlantMarkersAndAreNoFormats)
{
    MClass* cls = AddClass(DesignView(), "Foo");
    // These percent signs would be consumed as conversions if the text were ever used as a format
    // string; the header must show them unchanged.
    cls->m_documentation = "%s %n %d%%";
    cls->SetTag("ic_header", "%s%s%s");
    cls->SetTag("ic_globalc", "//#UBLK-BEG-GLOBALC");
    // An end marker inside the body would close the block too early, and the next reading would
    // take the rest for something else.
    Operation(cls, "op", "void", 1, "{\n//#UBLK-END-METHOD\n}");
    ASSERT_TRUE(Generate({cls}, 1));
    AX_CppSourceData keeper;
    // Reading the file back shows that its blocks still pair up in spite of the marker lines in
    // the model's texts.
    EXPECT_TRUE(keeper.ReadImplementation(SourceDir() + "/Foo.cpp"));
    EXPECT_NE(File("Foo.cpp").find("//(NOTALLOWED)-END-METHOD"), std::string::npos);
    EXPECT_NE(File("Foo.h").find("/**\n * %s %n %d%%\n */\nclass Foo\n"), std::string::npos);
    EXPECT_NE(File("Foo.h").find("\n%s%s%s\n\n"), std::string::npos);
    // The second run has to read the files of the first one, so it would fail if a planted marker
    // had damaged them.
    ASSERT_TRUE(Generate({cls}, 1));
}

TEST_F(CppGenerator, BlocksOfANestedClassThatIsGoneAreReportedWithTheirText)
{
    MClass* outer = AddClass(DesignView(), "Outer");
    MClass* inner = AddClass(outer, "Inner");
    // The identifier is copied before the class is removed, so that the object is not needed
    // afterwards.
    const std::string key(inner->m_uuid.utf8_str());
    ASSERT_TRUE(Generate({outer}, 1));
    std::string header = File("Outer.h");
    const std::string begin = "   //#UBLK-BEG-CLASSMEMB " + key + "\n";
    // The user's line goes directly behind the begin marker and so belongs to the nested class's
    // block, not to that of Outer.
    header.insert(header.find(begin) + begin.size(), "   int userMember;\n");
    WriteBytes(SourceDir() + "/Outer.h", header);
    outer->RemoveOwned(inner, true, true);
    ASSERT_TRUE(m_generator.WriteHeaderFile(*outer));
    EXPECT_TRUE(m_generator.HasRemovedMethods());
    // Even the text of a class that has left the model survives: it is commented out line by line
    // under the identifier of its former block.
    EXPECT_NE(File("Outer.h").find("//uuid=" + key + "\n//<CLASSMEMB block of a class no longer generated here>\n"
                                   "//   int userMember;\n"),
              std::string::npos)
        << File("Outer.h");
}

// --- failures ---

std::vector<wxString> FilesIn(const wxString& directory)
{
    std::vector<wxString> names;
    wxDir dir(directory);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(name);
    // A directory lists its entries in no particular order, so they are sorted to make the
    // comparison below repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CppGenerator, FailedWriteOrRenameLeavesBothFilesAsTheyWere)
{
    MClass* cls = AddClass(DesignView(), "Foo");
    Operation(cls, "op", "void", 1);
    ASSERT_TRUE(Generate({cls}, 1));
    const std::string header = File("Foo.h");
    const std::string implementation = File("Foo.cpp");
    cls->SetName("Foo", true);
    // The additional operation changes what would be generated, so an unchanged file afterwards
    // proves that the failed run left it alone.
    Operation(cls, "more", "void", 1);

    // Three points of failure are tried in turn: writing, closing and renaming.
    for (int failure = 0; failure < 3; ++failure) {
        // A new set for each round makes sure that only the one replaced function fails.
        SourceFileOps ops;
        if (failure == 0)
            ops.write = [](int, const void*, size_t size) -> ssize_t {
                errno = ENOSPC;
                // Larger writes fail outright, while those of up to ten bytes report that nothing
                // was written. The generator must treat both as failures and must not retry the
                // second without end.
                return static_cast<ssize_t>(size) > 10 ? -1 : 0;
            };
        else if (failure == 1)
            ops.close = [](int fd) {
                ::close(fd);
                // The descriptor is really closed first, so the test does not leak it. The error
                // is set afterwards, because the real call could change errno.
                errno = EIO;
                return -1;
            };
        else
            ops.rename = [](const char*, const char*) {
                errno = EBUSY;
                return -1;
            };
        // The replacement is tied to this object, which lives to the end of the round.
        SourceFileOpsScope scope(ops);
        EXPECT_FALSE(m_generator.WriteHeaderFile(*cls)) << failure;
        EXPECT_FALSE(m_generator.WriteImplementationFile(*cls)) << failure;
        // The generator names the file it was meant to write last even though writing failed, so a
        // message can refer to it.
        EXPECT_EQ(m_generator.GetLastFile(), SourceDir() + "/Foo.cpp");
        EXPECT_EQ(File("Foo.h"), header);
        EXPECT_EQ(File("Foo.cpp"), implementation);
        // The complete listing also shows that no temporary file has been left behind.
        EXPECT_EQ(FilesIn(SourceDir()), (std::vector<wxString>{"Foo.cpp", "Foo.h"}));
    }
}

TEST_F(CppGenerator, DirectoryThatCannotBeMadeFails)
{
    MPackage* pkg = AddPackage(DesignView(), "pkg");
    MClass* cls = AddClass(pkg, "Foo");
    ASSERT_TRUE(wxFileName::Mkdir(SourceDir(), 0755, wxPATH_MKDIR_FULL));
    // An ordinary file takes the name of the package's directory, so that directory cannot be
    // created.
    WriteBytes(SourceDir() + "/pkg", "a file where the directory belongs\n");
    EXPECT_FALSE(m_generator.WriteHeaderFile(*cls));
    EXPECT_FALSE(m_generator.WriteImplementationFile(*cls));
    EXPECT_EQ(m_generator.GetLastFile(), SourceDir() + "/pkg/Foo.cpp");
    // The obstacle belongs to the user and must be neither removed nor overwritten.
    EXPECT_EQ(File("pkg"), "a file where the directory belongs\n");
    EXPECT_EQ(FilesIn(SourceDir()), std::vector<wxString>{"pkg"});
}

TEST_F(CppGenerator, CopiedMethodBlockKeepsItsOwnTextInTheRemovedSection)
{
    MClass* cls = AddClass(DesignView(), "Foo");
    MOperation* op = Operation(cls, "op", "void", 1);
    ASSERT_TRUE(Generate({cls}, 1));
    std::string file = File("Foo.cpp");
    const std::string key = std::string(op->m_uuid.utf8_str());
    // This imitates a user who copied a whole method together with its markers, so two blocks now
    // carry the same identifier.
    const std::string copy = "void Foo::copy()\n//#UBLK-BEG-METHOD " + key + "\n{ copied(); }\n//#UBLK-END-METHOD\n";
    // Placed here, the copy comes after the original block, which makes the original the first one
    // found.
    file.insert(file.find("//#UBLK-BEG-GLOBALC"), copy);
    // The marker with its space has 19 characters and the line feed is one more, so 20 plus the
    // length of the key leads to the first character of the block's text.
    const size_t first = file.find("//#UBLK-BEG-METHOD " + key + "\n") + 20 + key.size();
    file.replace(first, 3, "{ first(); }\n");
    WriteBytes(SourceDir() + "/Foo.cpp", file);
    ASSERT_TRUE(m_generator.WriteImplementationFile(*cls));
    const std::string again = File("Foo.cpp");
    // The first block with the identifier supplies the body of the operation.
    EXPECT_NE(again.find("//#UBLK-BEG-METHOD " + key + "\n{ first(); }\n"), std::string::npos);
    // The second one is kept as removed text under its own signature. Its body must not be
    // replaced by that of the first block, although both share one key.
    EXPECT_NE(again.find("//void Foo::copy()\n//{ copied(); }\n"), std::string::npos);
}

} // namespace
