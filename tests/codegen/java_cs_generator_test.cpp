// The Java and C# generators case by case: each row builds a small model,
// generates one class and names lines the file must hold and texts it must
// not. "{uuid}" in a text stands for the class's uuid, "{op}" for the uuid of
// its first operation.

#include "JavaCsModel.h"

#include <functional>

namespace kv_test_java_cs {
namespace {

// Declared ahead because the two types need each other: EdgeCase::build takes a JavaCsCase, and
// JavaCsCase has EdgeCase as its parameter type.
class JavaCsCase;

// One row of the tables below. The build function fills an empty model and returns the class to
// generate. It may add further classes, but only the returned one is generated and only its file
// is read.
struct EdgeCase
{
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores, or GoogleTest rejects it.
    const char* name;
    Lang lang;
    // Marker level: 0 writes no markers, 1 the medium set and 2 the full set.
    int level;
    std::function<MClass*(JavaCsCase&)> build;
    // Each text is searched for on its own from the start of the file, so neither the order of the
    // texts nor the number of hits is checked. To fix an order, put the lines into one text with
    // "\n" between them, as most rows do.
    std::vector<std::string> present;
    // Compared as it stands: "{uuid}" and "{op}" are not replaced here. The default lets a row
    // leave the list out.
    std::vector<std::string> absent = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on failure. Without
// it, it would dump the bytes of the struct.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// The build functions are lambdas outside the class and reach the fixture through a reference, so
// whatever they call must be public. The using-declarations and the small wrappers below open up
// the inherited helpers for them.
class JavaCsCase : public JavaCsModel, public ::testing::WithParamInterface<EdgeCase>
{
public:
    using GeneratedModel::Attribute;
    using GeneratedModel::Operation;
    using JavaCsModel::AddSelfAssociation;

    // Returns the package at a dotted path below the design view and creates the levels that are
    // lacking. Existing levels are reused: after "a.b", a call with "a.c" adds only "c" to the
    // same "a", and a second call with "a.b" gives the same package again. Rows rely on this to
    // put two classes into one package.
    MPackage* Package(const wxString& path)
    {
        MContainer* owner = DesignView();
        MPackage* package = nullptr;
        // Reset at each level; otherwise the parent found in the round before would count as a
        // match and the new level would not be created.
        for (const wxString& name : wxSplit(path, '.')) {
            package = nullptr;
            // The kind is compared as well as the name, since a class may bear the same name, and
            // the cast below is valid only for a package.
            for (MElement* member : owner->m_members)
                if (member->m_kind == MKind::Package && member->m_name == name)
                    package = static_cast<MPackage*>(member);
            if (!package)
                package = AddPackage(owner, name);
            owner = package;
        }
        return package;
    }
    MClass* Class(const wxString& name, MElementKind kind = MKind::Class) { return AddClass(DesignView(), name, kind); }
    // The model's settings, for rows that change prefixes or collection types. Changes made in a
    // build function take effect because generation runs after it.
    ModelRec& Rec() { return Settings(); }
    // Puts a template file where the generator looks for it, so it has to be called from the build
    // function, before generation. A failed ASSERT here leaves only this helper; the row then goes
    // on without the template and fails on its texts.
    void UseTemplate(const char* file, const std::string& text)
    {
        ASSERT_TRUE(wxFileName::Mkdir(m_settings.systemDir, 0755, wxPATH_MKDIR_FULL));
        WriteBytes(m_settings.systemDir + "/" + file, text);
    }
};

// Replaces every occurrence. The search resumes behind the inserted text, so a replacement that
// contains the searched text cannot loop. The searched text must not be empty, as that is found at
// every position.
std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Builds the row's model in the fresh fixture, generates the one class and compares the file's
// text. Rows about wrong models also need GenerateOne to succeed: the generators report such
// errors in the written text and not by their result.
TEST_P(JavaCsCase, WritesTheExpectedText)
{
    const EdgeCase& c = GetParam();
    MClass* cls = c.build(*this);
    ASSERT_NE(cls, nullptr);
    ASSERT_TRUE(GenerateOne(c.lang, *cls, c.level));
    // The generator is asked for the path because a class in a package is written to a directory
    // of its own below the source directory.
    const wxString path = c.lang == Lang::Java ? m_java->GetLastFile() : m_cs->GetLastFile();
    const std::string text = ReadBytes(path);
    const std::string uuid(cls->m_uuid.utf8_str());
    // Empty for a class without operations, in which case "{op}" would vanish from the expected
    // text. A row that uses "{op}" therefore has to give its class an operation, and the one meant
    // has to come first.
    const std::string op = cls->m_operations.empty() ? std::string() : std::string(cls->m_operations[0]->m_uuid.utf8_str());
    // The keys differ from run to run of the model building, so they are filled in from the built
    // class just before the search.
    for (const std::string& part : c.present)
        EXPECT_NE(text.find(Replaced(Replaced(part, "{uuid}", uuid), "{op}", op)), std::string::npos)
            << "missing:\n" << part << "\nin:\n" << text;
    for (const std::string& part : c.absent)
        EXPECT_EQ(text.find(part), std::string::npos) << "unexpected:\n" << part << "\nin:\n" << text;
}

// Class K with one base class. The bind text becomes a constraint of the generalization and not of
// K, as each relationship has arguments of its own. The derived class is returned, so a row can
// add further bases to it.
MClass* WithBase(JavaCsCase& t, const wxString& baseName, const wxString& bind = wxString())
{
    MClass* base = t.Class(baseName);
    MClass* cls = t.Class("K");
    MGeneralization* relationship = t.AddGeneralization(cls, base);
    if (!bind.empty())
        t.AddConstraint(relationship, bind);
    return cls;
}

// Three attributes without a type under the stereotype "enumeration". Only the last one takes a
// value: "(1)" gives "BLUE (1);", while an empty text leaves "BLUE" with nothing behind it.
MClass* Enumeration(JavaCsCase& t, const wxString& lastValue)
{
    MClass* e = t.Class("E");
    e->SetStereotype("enumeration");
    t.Attribute(e, "RED", "", 1);
    t.Attribute(e, "GREEN", "", 1);
    t.Attribute(e, "BLUE", "", 1, lastValue);
    return e;
}

// Item at the far end of an association from K.
MClass* ToItem(JavaCsCase& t, const wxString& name, const wxString& multiplicity, int ownAggregation,
               int farVisibility = 3)
{
    // Item is created without a package, so the expected field types show its plain name.
    MClass* item = t.Class("Item");
    MClass* cls = t.Class("K");
    // The field in K is made from the far end, m_end2, hence the visibility is set there. The
    // aggregation decides on creation: with "0..3", 2 (composite) gives "new Item[3]", sized by
    // the upper bound, and 1 (shared) gives the bare array "Item[] m_items".
    t.AddAssociation(cls, item, name, multiplicity, ownAggregation)->m_end2.m_visibility =
        static_cast<unsigned char>(farVisibility);
    return cls;
}

// Package lines, class heads, imports, templates and file frames of Java. The visibility and kind
// of a class keep their defaults unless a row sets them, which is why most heads begin with
// "public class".
const EdgeCase kJavaClassCases[] = {
    {"NoPackageKeepsFullBaseNames", Lang::Java, 1,
     [](JavaCsCase& t) {
         // Both classes are in geo, so normally the base would be written as plain "Base". Without
         // a package line that name would not be found, hence "geo.Base".
         MClass* base = t.AddClass(t.Package("geo"), "Base");
         MClass* cls = t.AddClass(t.Package("geo"), "K");
         t.AddConstraint(cls, "no_package");
         t.AddGeneralization(cls, base);
         return cls;
     },
     {"public class K extends geo.Base\n"},
     {"package "}},
    {"PackageShortensOnlyItsOwnBases", Lang::Java, 1,
     [](JavaCsCase& t) {
         // The packages share their first level "a". Only a base from exactly the class's own
         // package loses its prefix, so a.c.Other stays whole and is not cut to "c.Other".
         MClass* base = t.AddClass(t.Package("a.b"), "Base");
         MClass* other = t.AddClass(t.Package("a.c"), "Other", MKind::Interface);
         MClass* cls = t.AddClass(t.Package("a.b"), "K");
         t.AddGeneralization(cls, base);
         t.AddGeneralization(cls, other, MKind::Realization);
         return cls;
     },
     {"package a.b;\n\n", "public class K extends Base\n   implements a.c.Other\n{\n"}},
    {"SameBaseOnceAndUngeneratedSkipped", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The skipped relationship stands between the two equal ones, so the repeated base is
         // recognized even when it does not follow directly. The absent "ERROR" shows that the
         // repetition does not count as a second base class.
         MClass* base = t.Class("Base");
         MClass* cls = t.Class("K");
         t.AddGeneralization(cls, base);
         t.AddGeneralization(cls, t.Class("Other"))->m_generate = false;
         t.AddGeneralization(cls, base);
         return cls;
     },
     {"public class K extends Base\n{\n"},
     {"Other", "ERROR"}},
    {"SecondBaseClassIsAnError", Lang::Java, 0,
     [](JavaCsCase& t) {
         // Java allows one superclass. The second is still written, behind a marker that no
         // compiler accepts, so the mistake shows up in the file itself.
         MClass* cls = WithBase(t, "A");
         t.AddGeneralization(cls, t.Class("B"));
         return cls;
     },
     {"public class K extends A,\n      <ERROR multi-inheritance> B\n{\n"}},
    {"InterfaceWithTwoBases", Lang::Java, 0,
     [](JavaCsCase& t) {
         // An interface may extend several others, so the list that is an error for a class is
         // plain here, with each further base on a line of its own.
         MClass* cls = t.Class("KI", MKind::Interface);
         t.AddGeneralization(cls, t.Class("A", MKind::Interface));
         t.AddGeneralization(cls, t.Class("B", MKind::Interface));
         return cls;
     },
     {"public interface KI extends A,\n      B\n{\n"},
     {"ERROR"}},
    {"BindInBrackets", Lang::Java, 0, [](JavaCsCase& t) { return WithBase(t, "Base", "bind <String>"); },
     {"public class K extends Base<String>\n"}},
    {"BindList", Lang::Java, 0, [](JavaCsCase& t) { return WithBase(t, "Base", "bind String, Integer"); },
     {"public class K extends Base<String, Integer>\n"}},
    {"MissingBase", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The relationship is pointed at a key that no element has. The key is written in place
         // of the base's name, which lets the user find the broken reference.
         MClass* cls = t.Class("K");
         t.AddGeneralization(cls, t.Class("Gone"))->m_targetUuid = "kv:missing";
         return cls;
     },
     {"public class K extends <ERROR kv:missing>\n"}},
    {"EnumerationStereotype", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The stereotype wins over the element's kind: an interface marked as an enumeration is
         // written as an enum.
         MClass* cls = t.Class("EI", MKind::Interface);
         cls->SetStereotype("enumeration");
         return cls;
     },
     {"public enum EI\n{\n"}},
    {"NamespaceTagOnlyWarns", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The absent text ends in a blank on purpose: the warning itself holds "namespaces!",
         // which "namespace " does not match.
         MClass* cls = t.Class("K");
         cls->SetNamespace("geo");
         return cls;
     },
     {"// WARNING: This language does not support namespaces!\n\npublic class K\n{\n"},
     {"namespace "}},
    {"WorkedExampleShapeExtendsBase", Lang::Java, 2,
     [](JavaCsCase& t) {
         // Spells out the whole class body at the full level, so it also fixes the empty lines
         // between the blocks and behind the closing brace.
         MClass* base = t.AddClass(t.Package("geo"), "Base");
         MClass* cls = t.AddClass(t.Package("geo"), "Shape");
         t.AddGeneralization(cls, base);
         return cls;
     },
     {"public class Shape extends Base\n{\n//#UBLK-BEG-CLASSDEF {uuid}\n//#UBLK-END-CLASSDEF\n\n"
      "//#UBLK-BEG-CLASSMEMB {uuid}\n//#UBLK-END-CLASSMEMB\n}\n\n"}},
    {"NewFileAtFullLevelHasTheDescription", Lang::Java, 2, [](JavaCsCase& t) { return t.Class("K"); },
     {"//#UBLK-BEG-HEADER\n//==============================================================\n"
      "// Description : \n//--------------------------------------------------------------\n"
      "// Author      : tester\n// Created     : 07 Mar 2025\n"}},
    {"NewFileAtMediumLevelHasAnEmptyHeader", Lang::Java, 1, [](JavaCsCase& t) { return t.Class("K"); },
     {"// !!       Medium code markers generated.\n", "//#UBLK-BEG-HEADER\n//#UBLK-END-HEADER\n\n\n"}},
    {"LevelZeroWritesNoBlocksNorKeys", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The class has an attribute and an operation because these are the members that get keys
         // and blocks at higher levels; an empty class would prove less.
         MClass* cls = t.Class("K");
         t.Attribute(cls, "a", "int", 3);
         t.Operation(cls, "f", "void", 1);
         return cls;
     },
     {"// !!       No code markers generated.\n"},
     {"UBLK", "// attr="}},
    {"NestedInNestedHasItsOwnBlocks", Lang::Java, 1,
     [](JavaCsCase& t) {
         // Deeper is two levels down, so with three columns a level its head and its markers start
         // at column six. "{uuid}" would stand for K's key here, so the expected markers end at
         // the common beginning "kv:".
         MClass* cls = t.Class("K");
         t.AddClass(t.AddClass(cls, "Inner"), "Deeper");
         return cls;
     },
     {"\n      public class Deeper\n      {\n      //#UBLK-BEG-CLASSDEF kv:", "      //#UBLK-BEG-CLASSMEMB kv:"}},
    {"TemplateParameters", Lang::Java, 0,
     [](JavaCsCase& t) {
         // Short parameters stay on one line; the next row shows when the list is broken.
         MClass* cls = t.Class("K");
         t.AddParameter(cls, "T", "");
         t.AddParameter(cls, "U", "");
         return cls;
     },
     {"public class K<T, U>\n"}},
    {"LongTemplateParameterBreaksTheLine", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The break comes after the comma and its blank, and the next line starts with one blank.
         // The parameter's type text is written behind its name, which is how a Java bound gets
         // in.
         MClass* cls = t.Class("K");
         t.AddParameter(cls, "Key", "extends Comparable");
         t.AddParameter(cls, "V", "");
         return cls;
     },
     {"public class K<Key extends Comparable, \n V>\n"}},
    {"ImportLines", Lang::Java, 0,
     [](JavaCsCase& t) {
         // ";" separates the entries and "::" becomes ".". The "*" is kept, as Java needs it to
         // import a whole package; the C# row for the using tag shows it dropped.
         MClass* cls = t.Class("K");
         cls->SetTag("import", "java::util::*;java::io::File");
         return cls;
     },
     {"import java.util.*;\nimport java.io.File;\n\n\n"}},
    {"BrokenTemplateIsReportedAboveTheBanner", Lang::Java, 0,
     [](JavaCsCase& t) {
         // A template that lacks the data tag offers no place for the code. The file is then
         // written with the standard banner, as without a template, and the error line above it.
         t.UseTemplate("code_java.txt", "// no data tag\n");
         return t.Class("K");
     },
     {"// TEMPLATE ERROR:  Cannot find (#GENERATED_DATA) tag!\n//=====", "// File        : K.java\n"}},
    {"TemplateHeadAndTail", Lang::Java, 1,
     [](JavaCsCase& t) {
         // A template takes the place of the standard banner, hence no "// File " line. Level 1 is
         // used so that the GLOBAL block is written and the tail can be checked to follow its end
         // marker, outside all blocks.
         t.UseTemplate("code_java.txt", "// (#FILENAME) (#LANGUAGE) (#MARKERS)\n(#GENERATED_DATA)\n// tail\n");
         return t.Class("K");
     },
     {"// K.java Java Medium\n", "//#UBLK-END-GLOBAL\n\n// tail\n"},
     {"// File "}},
    // A class of the root package: no "root" level in base names and no
    // package line, as neither compiles.
    {"RootPackageClassHasNoPackageLine", Lang::Java, 0,
     [](JavaCsCase& t) {
         MClass* base = t.AddClass(t.Root(), "RootBase");
         MClass* cls = t.AddClass(t.Root(), "RootChild");
         t.AddGeneralization(cls, base);
         return cls;
     },
     {"public class RootChild extends RootBase\n"},
     {"package", "root."}},
    {"RootPackageNestedBase", Lang::Java, 0,
     [](JavaCsCase& t) {
         // Only the root package is dropped from the name. The enclosing class Outer has to stay,
         // or Inner would not be found.
         MClass* inner = t.AddClass(t.AddClass(t.Root(), "Outer"), "Inner");
         MClass* cls = t.AddClass(t.Package("geo"), "K");
         t.AddGeneralization(cls, inner);
         return cls;
     },
     {"package geo;\n", "public class K extends Outer.Inner\n"},
     {"root."}},
};
// The prefix keeps the four tables apart: they instantiate the same test, and some row names, such
// as LevelZeroWritesNoBlocksNorKeys, occur in both languages.
INSTANTIATE_TEST_SUITE_P(JavaClass, JavaCsCase, ::testing::ValuesIn(kJavaClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fields, operations, association ends and accessors of Java. The number behind the type in
// Attribute and Operation is the visibility: 1 is written as public, 2 as protected and 3 as
// private. An attribute's value and its static flag may follow.
const EdgeCase kJavaMemberCases[] = {
    {"EnumConstants", Lang::Java, 0, [](JavaCsCase& t) { return Enumeration(t, ""); },
     {"{\n   RED,\n   GREEN,\n   BLUE\n\n}\n"}},
    {"EnumConstantWithValue", Lang::Java, 0, [](JavaCsCase& t) { return Enumeration(t, "(1)"); },
     {"   GREEN,\n   BLUE (1);\n"}},
    // Java needs the ";" behind the last constant once a field follows.
    {"EnumFieldAfterTheConstants", Lang::Java, 0,
     [](JavaCsCase& t) {
         // An attribute of an enumeration is taken as a constant; the constraint makes this one a
         // field. It is private and would get accessors in a class, but the absent "get_code"
         // shows that an enumeration writes none.
         MClass* e = Enumeration(t, "");
         t.AddConstraint(t.Attribute(e, "code", "int", 3), "enum_attribute");
         return e;
     },
     {"   BLUE;\n\n   private int m_code;\n"},
     {"get_code"}},
    {"EmptyLineBeforeASecondDocumentedField", Lang::Java, 0,
     [](JavaCsCase& t) {
         // Only the second field is documented, so the empty line in the expected text belongs to
         // its doc comment and does not come from the first field.
         MClass* cls = t.Class("K");
         t.Attribute(cls, "a", "int", 3);
         t.Attribute(cls, "b", "int", 3)->m_documentation = "Doc.";
         return cls;
     },
     {"   private int m_a;\n\n   /**\n    * Doc.\n    */\n   private int m_b;\n"}},
    {"ReadOnlyStaticField", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The static flag and the changeability 1 are independent settings; together they give
         // "static final", in that order after the visibility.
         MClass* cls = t.Class("K");
         t.Attribute(cls, "MAX", "int", 1, "1", true)->m_changeability = 1;
         return cls;
     },
     {"   public static final int m_MAX = 1;\n"}},
    {"ParametersWithoutNames", Lang::Java, 0,
     [](JavaCsCase& t) {
         // Java requires a name for each parameter, so the generator numbers the missing ones.
         MClass* cls = t.Class("K");
         MOperation* f = t.Operation(cls, "f", "void", 1);
         t.AddParameter(f, "", "int");
         t.AddParameter(f, "", "long");
         return cls;
     },
     {"   public void f(int _n1, long _n2)\n"}},
    {"DestructorAndConstructor", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The destructor leaves only a comment, in which its name must not appear either. The
         // operation named like the class is written without a return type.
         MClass* cls = t.Class("Shape");
         t.Operation(cls, "~Shape", "", 1);
         t.Operation(cls, "Shape", "", 1);
         return cls;
     },
     {"   // No destructor in Java\n\n", "public Shape()\n"},
     {"~Shape"}},
    {"ThrowsWinsOverAnInitializerWithThrows", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The two tags are written differently: "ic_throw" holds only the exception and gets the
         // word "throws" in front, while "ic_initm" is copied as it is. With both set, two throws
         // clauses would not compile.
         MClass* cls = t.Class("K");
         MOperation* f = t.Operation(cls, "load", "void", 1);
         f->SetTag("ic_throw", "IOException");
         f->SetTag("ic_initm", "throws Exception");
         return cls;
     },
     {"   public void load() throws IOException\n"},
     {"throws Exception"}},
    {"WorkedExampleGetAreaAtFullLevel", Lang::Java, 2,
     [](JavaCsCase& t) {
         // A new operation gets a body that compiles, here "return 0;" for a double. At the full
         // level the body lies inside the METHOD block, so that the user's changes to it are kept.
         MClass* cls = t.Class("Shape");
         t.Operation(cls, "getArea", "double", 1);
         return cls;
     },
     {"\n   public double getArea()\n   //#UBLK-BEG-METHOD {op}\n   {\n      return 0;\n   }\n   //#UBLK-END-METHOD\n\n"}},
    {"BoundedCompositeEnd", Lang::Java, 0, [](JavaCsCase& t) { return ToItem(t, "items", "0..3", 2); },
     {"   private Item[] m_items = new Item[3];\n"}},
    {"BoundedSharedEnd", Lang::Java, 0, [](JavaCsCase& t) { return ToItem(t, "items", "0..3", 1); },
     {"   private Item[] m_items;\n"}},
    {"UnboundedEndWithTheDefaultCollection", Lang::Java, 0, [](JavaCsCase& t) { return ToItem(t, "items", "0..*", 0); },
     {"   private Vector<Item> m_items = new Vector<Item> ();\n"}},
    {"UnnamedEndToOne", Lang::Java, 0, [](JavaCsCase& t) { return ToItem(t, "", "1", 0); },
     {"   private Item m_theItem;\n"}},
    {"EndOfVisibilityNoneIsPrivate", Lang::Java, 0, [](JavaCsCase& t) { return ToItem(t, "one", "1", 2, 0); },
     {"   private Item m_one = new Item();\n"}},
    {"SelfAssociationGivesTwoAttributes", Lang::Java, 1,
     [](JavaCsCase& t) {
         // Both ends of the association lie on Node, so the class gets a field for each end rather
         // than for the far one only.
         MClass* node = t.Class("Node");
         t.AddSelfAssociation(node, "next", "previous");
         return node;
     },
     {"   public Node m_next;\n\n", "   public Node m_previous;\n\n"}},
    {"CodeTypeIsWrittenAsItStands", Lang::Java, 0,
     [](JavaCsCase& t) {
         // The code type replaces the whole declaration up to the ";". The multiplicity would
         // otherwise give a Vector, and no visibility is written: "private" in front would leave
         // just one blank before "Item" and the text would not match.
         MClass* cls = ToItem(t, "items", "0..*", 0);
         // ToItem returns only the class, so the association is found through the keys of its
         // links. The cast gives null for a link of another kind, which is then passed over.
         for (const wxString uuid : cls->m_links)
             if (auto* a = dynamic_cast<MAssociation*>(t.Model().FindElement(uuid)))
                 a->m_end2.m_codeType = "Item m_special";
         return cls;
     },
     {"   Item m_special;\n"},
     {"Vector"}},
    {"MissingParticipant", Lang::Java, 0,
     [](JavaCsCase& t) {
         // With an empty role name the field is named after its type, as "m_theItem" for Item.
         // When the type cannot be found, placeholders stand in for both the type and the name.
         MClass* cls = ToItem(t, "", "1", 0);
         for (const wxString uuid : cls->m_links)
             if (auto* a = dynamic_cast<MAssociation*>(t.Model().FindElement(uuid)))
                 a->m_end2.m_typeUuid = "kv:missing";
         return cls;
     },
     {"   private __noname m_the__noName;\n"}},
    {"ProtectedGetsAccessorsPublicNone", Lang::Java, 0,
     [](JavaCsCase& t) {
         // With exactly "get" and "set" as prefixes the attribute's first letter becomes a
         // capital: count gives getCount. A public field can be reached directly and gets no
         // accessors.
         MClass* cls = t.Class("K");
         t.Attribute(cls, "count", "int", 2);
         t.Attribute(cls, "open", "int", 1);
         t.Rec().getterPrefix = "get";
         t.Rec().setterPrefix = "set";
         return cls;
     },
     {"   public int getCount() { return m_count; }  //+noeng\n",
      "   public void setCount(int _val) { m_count = _val; }  //+noeng\n"},
     {"getOpen", "setOpen"}},
    {"GetterPrefixOtherThanGetKeepsTheCase", Lang::Java, 0,
     [](JavaCsCase& t) {
         // Starting with "get" is not enough for the capital letter; the prefix has to be exactly
         // that word. So "getr_" and "count" give getr_count.
         MClass* cls = t.Class("K");
         t.Attribute(cls, "count", "int", 3);
         t.Rec().getterPrefix = "getr_";
         return cls;
     },
     {"   public int getr_count() { return m_count; }  //+noeng\n"}},
    {"AccessorConstraintsAndReadOnly", Lang::Java, 0,
     [](JavaCsCase& t) {
         // One attribute for each reason to leave accessors out: a has none by its constraint, b
         // and the read-only c have only the getter, and d, being static, has none. The names come
         // from the default prefixes "get_" and "set_".
         MClass* cls = t.Class("K");
         t.AddConstraint(t.Attribute(cls, "a", "int", 3), "no_getset");
         t.AddConstraint(t.Attribute(cls, "b", "int", 3), "no_setter");
         t.Attribute(cls, "c", "int", 3)->m_changeability = 1;
         t.Attribute(cls, "d", "int", 3, "", true);
         return cls;
     },
     {"get_b()", "get_c()"},
     {"get_a", "set_a", "set_b", "set_c", "get_d"}},
    {"DefaultArgumentStaysAsComment", Lang::Java, 1,
     [](JavaCsCase& t) {
         MClass* cls = t.Class("K");
         MOperation* step = t.Operation(cls, "step", "int", 1);
         t.AddParameter(step, "by", "int", "1");
         t.AddParameter(step, "note", "String", "\"*/\"");
         return cls;
     },
     {"   public int step(int by /* = 1 */, String note /* = \"* /\" */)\n"},
     {"by = 1", "note = "}},
};
INSTANTIATE_TEST_SUITE_P(JavaMembers, JavaCsCase, ::testing::ValuesIn(kJavaMemberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Class heads, using lines and namespace frames of C#. The blanks in the expected heads matter:
// without bases or constraints one blank follows the name, and with bases two stand before the
// colon.
const EdgeCase kCSharpClassCases[] = {
    {"UsingFromTheUsingTag", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // A C# using names a whole namespace, so the closing "::*" is dropped:
         // "System::Collections::*" becomes "using System.Collections;".
         MClass* cls = t.Class("K");
         cls->SetTag("using", "System::*;System::Collections::*");
         return cls;
     },
     {"using System;\nusing System.Collections;\n\n\n"}},
    {"ImportWinsOverUsing", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The tags are alternatives and are not merged: once "import" is set, nothing of "using"
         // is written.
         MClass* cls = t.Class("K");
         cls->SetTag("using", "Ignored::*");
         cls->SetTag("import", "System::*");
         return cls;
     },
     {"using System;\n"},
     {"Ignored"}},
    {"NamespaceFrame", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // Unlike Java, C# frames the class in its namespace. The closing brace repeats the name
         // in a comment, and the class inside is not indented.
         MClass* cls = t.Class("K");
         cls->SetNamespace("Geo::Shapes");
         return cls;
     },
     {"namespace Geo.Shapes\n{\n\npublic class K \n{\n", "}\n\n} // namespace Geo.Shapes\n\n"}},
    {"NoNamespaceNoFrame", Lang::CSharp, 0, [](JavaCsCase& t) { return t.Class("K"); },
     {"public class K \n{\n"},
     {"namespace"}},
    {"AbstractStructIsNotAbstract", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // C# does not accept "abstract" on a struct, so the flag is passed over, while the
         // "partial" constraint is still written directly before the keyword.
         MClass* cls = t.Class("S");
         cls->SetStereotype("struct");
         cls->m_isAbstract = true;
         t.AddConstraint(cls, "partial");
         return cls;
     },
     {"public partial struct S \n"},
     {"abstract"}},
    {"LeafInterfaceIsSealed", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         MClass* cls = t.Class("I", MKind::Interface);
         cls->m_isLeaf = true;
         return cls;
     },
     {"public sealed interface I \n"}},
    {"EnumerationHasNoModifiersAccessorsOrMembersBlock", Lang::CSharp, 1,
     [](JavaCsCase& t) {
         // Everything that would add text to a class is set here: the abstract flag, a private
         // attribute that would get accessors, and level 1, which writes a CLASSMEMB block for
         // classes.
         MClass* e = t.Class("E");
         e->SetStereotype("enumeration");
         e->m_isAbstract = true;
         t.Attribute(e, "A", "int", 3);
         return e;
     },
     {"public enum E \n{\n"},
     {"CLASSMEMB", "get_", "abstract"}},
    {"TwoConstrainedParametersOnLinesOfTheirOwn", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // With two constrained parameters each where clause gets its own line. A single one stays
         // on the line of the head, as the row WorkedExampleBox shows.
         MClass* cls = t.Class("P");
         t.AddParameter(cls, "K", "IComparable");
         t.AddParameter(cls, "V", "class");
         return cls;
     },
     {"public class P<K, V>\n   where K : IComparable\n   where V : class\n{\n"}},
    {"BaseAndInterface", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // C# has one list for the base class and the interfaces and wants the class first. This
         // row also adds them in that order, so it does not show any reordering.
         MClass* cls = WithBase(t, "Base");
         t.AddGeneralization(cls, t.Class("IShape", MKind::Interface), MKind::Realization);
         return cls;
     },
     {"public class K  : Base,\n   IShape\n{\n"}},
    {"TwoBaseClassesWithoutErrorText", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         MClass* cls = WithBase(t, "A");
         t.AddGeneralization(cls, t.Class("B"));
         return cls;
     },
     {"public class K  : A,\n   B\n"},
     {"ERROR"}},
    // A package is no C# namespace: a base of another package is named
    // without it, as the file of that base declares no namespace.
    {"WorkedExampleCircle", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         MClass* shape = t.AddClass(t.Package("Geo"), "Shape");
         MClass* circle = t.Class("Circle");
         t.AddGeneralization(circle, shape);
         return circle;
     },
     {"public class Circle  : Shape\n"}},
    {"WorkedExampleBox", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // Visibility 4 writes no modifier. The expected text starts with a line break so that a
         // word in front of "class" would be noticed.
         MClass* box = t.Class("Box");
         box->m_visibility = 4;
         t.AddParameter(box, "T", "IComparable");
         return box;
     },
     {"\nclass Box<T> where T : IComparable\n{\n"}},
    {"BindOnAnInterface", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The arguments come without angle brackets here, and the generator adds them. A realized
         // interface is bound the same way as a base class.
         MClass* cls = t.Class("K");
         t.AddConstraint(t.AddGeneralization(cls, t.Class("IList", MKind::Interface), MKind::Realization),
                         "bind int");
         return cls;
     },
     {"public class K  : IList<int>\n"}},
    {"LevelZeroWritesNoBlocksNorKeys", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         MClass* cls = t.Class("K");
         t.Attribute(cls, "a", "int", 3);
         t.Operation(cls, "f", "void", 1);
         return cls;
     },
     {"// !!       No code markers generated.\n"},
     {"UBLK", "// attr="}},
    {"BrokenTemplateIsReportedAboveTheBanner", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The error line begins with three slashes in C#, against two in Java, and the template
         // has a file name of its own for each language.
         t.UseTemplate("code_cs.txt", "// no data tag\n");
         return t.Class("K");
     },
     {"/// TEMPLATE ERROR:  Cannot find (#GENERATED_DATA) tag!\n//=====", "// File        : K.cs\n"}},
    {"RootPackageBase", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         MClass* base = t.AddClass(t.Root(), "RootBase");
         MClass* cls = t.AddClass(t.Root(), "RootChild");
         t.AddGeneralization(cls, base);
         return cls;
     },
     {"public class RootChild  : RootBase\n"},
     {"root."}},
};
INSTANTIATE_TEST_SUITE_P(CSharpClass, JavaCsCase, ::testing::ValuesIn(kCSharpClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A class with one public operation, which the callback completes before generation. The class is
// called Shape so that operations named Shape and ~Shape are its constructor and destructor. As
// the only operation it is also the one "{op}" stands for.
MClass* WithOperation(JavaCsCase& t, const wxString& name, const wxString& type,
                      const std::function<void(MOperation*)>& shape)
{
    MClass* cls = t.Class("Shape");
    shape(t.Operation(cls, name, type, 1));
    return cls;
}

// Fields, operations and accessors of C#. Where a row checks modifiers, the whole line is
// expected, so it fixes their order as well as their presence.
const EdgeCase kCSharpMemberCases[] = {
    {"EnumMembers", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The attributes have a type and are public, yet a C# enum member is only a name with an
         // optional value. The absent texts check that neither the type, the visibility nor the
         // "m_" prefix gets through.
         MClass* e = t.Class("E");
         e->SetStereotype("enumeration");
         t.Attribute(e, "A", "int", 1);
         t.Attribute(e, "B", "int", 1);
         t.Attribute(e, "C", "int", 1, "5");
         return e;
     },
     {"{\n   A,\n   B,\n   C = 5\n\n}\n"},
     {"public int", "int A", "m_"}},
    {"EnumMembersHaveKeysAtMediumLevel", Lang::CSharp, 1,
     [](JavaCsCase& t) {
         // The two "// attr=kv:" texts are searched separately and could both find the first key.
         // The text beginning with "A," is what shows that B has a key of its own behind A's
         // comma.
         MClass* e = t.Class("E");
         e->SetStereotype("enumeration");
         t.Attribute(e, "A", "", 1);
         t.Attribute(e, "B", "", 1);
         return e;
     },
     {"   // attr=kv:", "\n   A,\n   // attr=kv:", "\n   B\n"}},
    {"StaticReadOnlyIsConstTheConstraintIsReadonly", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // A const field is already static in C#, and the compiler rejects "static const", so the
         // static flag is not written for X.
         MClass* cls = t.Class("K");
         t.Attribute(cls, "X", "int", 1, "1", true)->m_changeability = 1;
         t.AddConstraint(t.Attribute(cls, "y", "int", 3), "readonly");
         return cls;
     },
     {"   public const int m_X = 1;\n", "   private readonly int m_y;\n"},
     {"readonly int m_X", "const int m_y", "static const"}},
    // const is static in C#: an instance's read-only field is readonly,
    // with its value or without.
    {"InstanceReadOnlyIsReadonly", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The static field w has no value. A const needs one, so it is written as "static
         // readonly" instead.
         MClass* cls = t.Class("K");
         t.Attribute(cls, "X", "int", 1, "1")->m_changeability = 1;
         t.Attribute(cls, "z", "int", 2)->m_changeability = 1;
         t.Attribute(cls, "w", "int", 2, "", true)->m_changeability = 1;
         return cls;
     },
     {"   public readonly int m_X = 1;\n", "   protected readonly int m_z;\n",
      "   protected static readonly int m_w;\n"},
     {"const"}},
    {"FieldModifiersInOrder", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // "static" comes from the attribute's flag and the other words from constraints, yet it
         // is placed between them: the order is the generator's and does not follow where a word
         // came from.
         MClass* cls = t.Class("K");
         MAttribute* a = t.Attribute(cls, "changed", "EventHandler", 1, "", true);
         t.AddConstraint(a, "internal");
         t.AddConstraint(a, "volatile");
         t.AddConstraint(a, "event");
         return cls;
     },
     {"   public internal static volatile event EventHandler m_changed;\n"}},
    {"AbstractWinsOverVirtualAndOverride", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // All three are set at once, and only "abstract" may be written, as C# rejects it
         // together with "virtual". The operation ends in ";" on a line of its own in place of a
         // body.
         return WithOperation(t, "f", "void", [&t](MOperation* o) {
             o->m_isAbstract = true;
             o->m_isPolymorphic = true;
             t.AddConstraint(o, "override");
         });
     },
     {"   public abstract void f()\n   ;\n"},
     {"virtual", "override"}},
    {"OperationModifiersInOrder", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         return WithOperation(t, "f", "void", [&t](MOperation* o) {
             // Four words come from constraints; "static" comes from the owner scope and "sealed"
             // from the leaf flag. The row fixes only the order in which they are written: C#
             // itself would not accept static together with override.
             for (const char* word : {"new", "unsafe", "internal", "override"})
                 t.AddConstraint(o, word);
             o->m_ownerScope = 1;
             o->m_isLeaf = true;
         });
     },
     {"   new public unsafe internal static sealed override void f()\n"}},
    {"ExternHasNoBody", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The code of an extern operation lies elsewhere, so it gets the same ";" as an abstract
         // one.
         return WithOperation(t, "f", "void", [&t](MOperation* o) { t.AddConstraint(o, "extern"); });
     },
     {"   public extern void f()\n   ;\n"}},
    {"ImplicitConversionOperator", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The target type is part of the name "operator int", so the return type is left empty.
         // C# requires such an operator to be static, which the row sets through the owner scope.
         return WithOperation(t, "operator int", "", [&t](MOperation* o) {
             o->m_ownerScope = 1;
             t.AddConstraint(o, "implicit");
             t.AddParameter(o, "s", "Shape");
         });
     },
     {"   public static implicit operator int(Shape s)\n"}},
    {"ExplicitWinsOverImplicit", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The two words exclude each other in C#, so one has to give way whatever the order of
         // the constraints; here "implicit" was added first and still loses.
         return WithOperation(t, "operator long", "", [&t](MOperation* o) {
             t.AddConstraint(o, "implicit");
             t.AddConstraint(o, "explicit");
         });
     },
     {"   public explicit operator long()\n"},
     {"implicit"}},
    {"PropertyHasNoParameterList", Lang::CSharp, 1,
     [](JavaCsCase& t) {
         // The accessor constraint turns the operation into a property, hence no "Count("
         // anywhere. The one-line implementation is kept as the body, except that its closing
         // brace moves to a line of its own.
         return WithOperation(t, "Count", "int", [&t](MOperation* o) {
             t.AddConstraint(o, "accessor");
             o->m_implementation = "{ get { return 1; } set { } }";
         });
     },
     {"   public int Count\n   //#UBLK-BEG-METHOD {op}\n   { get { return 1; } set { }\n   }\n"},
     {"Count("}},
    {"GenericMethodWithWhere", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The tag's text is split: "<T>" goes behind the name and the where clause behind the
         // parameter list, since C# wants them in these two places.
         return WithOperation(t, "Max", "T", [&t](MOperation* o) {
             o->SetTag("functempl", "<T> where T : IComparable");
             t.AddParameter(o, "a", "T");
         });
     },
     {"   public T Max<T>(T a) where T : IComparable\n"}},
    {"InitializerAfterTheParameters", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         return WithOperation(t, "Shape", "", [](MOperation* o) { o->SetTag("ic_initm", ": base()"); });
     },
     {"   public Shape() : base()\n"}},
    {"AttributeSectionAboveTheOperation", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The tag holds only the attribute's name; the generator adds the brackets and the line
         // above the operation.
         return WithOperation(t, "f", "void", [](MOperation* o) { o->SetTag("ic_condition", "Obsolete"); });
     },
     {"   [Obsolete]\n   public void f()\n"}},
    {"InterfaceOperationKeepsItsBlock", Lang::CSharp, 2,
     [](JavaCsCase& t) {
         // Operations of an interface get no modifier and no body. At the full level the ";" still
         // goes inside a METHOD block, so the block structure is the same as for a class.
         MClass* cls = t.Class("IShape", MKind::Interface);
         t.Operation(cls, "Sides", "int", 0);
         return cls;
     },
     {"\n   int Sides()\n   //#UBLK-BEG-METHOD {op}\n   ;\n   //#UBLK-END-METHOD\n\n"}},
    {"DestructorWithBody", Lang::CSharp, 0,
     [](JavaCsCase& t) { return WithOperation(t, "~Shape", "", [](MOperation*) {}); },
     {"   public ~Shape()\n   {\n   }\n"}},
    {"WorkedExampleIndexer", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The constraint changes the parameter list from round to square brackets, as C# writes
         // an indexer.
         return WithOperation(t, "this", "string", [&t](MOperation* o) {
             t.AddConstraint(o, "indexor");
             t.AddParameter(o, "i", "int");
         });
     },
     {"   public string this[int i]\n   {\n   }\n   \n"}},
    {"OperatorsBeforeAttributes", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The attribute is added first but expected last: the order in the file goes by the kind
         // of member and not by the order in the model.
         MClass* cls = t.Class("K");
         t.Attribute(cls, "a", "int", 1);
         t.Operation(cls, "f", "void", 1);
         return cls;
     },
     {"   public void f()\n   {\n   }\n   \n\n   public int m_a;\n"}},
    {"GenericCollection", Lang::CSharp, 0, [](JavaCsCase& t) { return ToItem(t, "items", "*", 0); },
     {"   private List<Item> m_items = new List<Item> ();\n"}},
    {"CollectionTypeWithPlaceholder", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // "?" stands for the element type, so Item gives ItemCollection. Unlike the generic list
         // in the row before, the field is not initialized, although the end is a composite.
         t.Rec().listCs = "?Collection";
         return ToItem(t, "items", "*", 2);
     },
     {"   private ItemCollection m_items;\n"}},
    {"AccessorsAreMethods", Lang::CSharp, 0,
     [](JavaCsCase& t) {
         // The accessors are plain methods rather than a C# property. "//+noeng" keeps reverse
         // engineering from taking them for operations of the class.
         MClass* cls = t.Class("K");
         t.Attribute(cls, "count", "int", 3);
         return cls;
     },
     {"   public int get_count() { return m_count; }  //+noeng\n",
      "   public void set_count(int _val) { m_count = _val; }  //+noeng\n"}},
};
INSTANTIATE_TEST_SUITE_P(CSharpMembers, JavaCsCase, ::testing::ValuesIn(kCSharpMemberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tests that depend on what is already on disk, such as an earlier file or a blocked directory,
// and so do not fit the one-generation rows above. The parameter is the language.
class JavaCsFiles : public JavaCsModel, public ::testing::WithParamInterface<Lang>
{
};

TEST_P(JavaCsFiles, LevelZeroOverwritesAnUnreadableStructure)
{
    MClass* cls = AddClass(DesignView(), "K");
    // The file is planted before anything has been generated, so its directory may not exist yet.
    ASSERT_TRUE(wxFileName::Mkdir(SourceDir(), 0755, wxPATH_MKDIR_FULL));
    const wxString path = Path(wxString("K") + LangExt(GetParam()));
    // A begin marker without its end: the generator cannot tell where the user's text stops.
    WriteBytes(path, "//#UBLK-BEG-HEADER\nno end\n");
    // With markers the old file has to be read to keep the user's code, so generation fails and
    // must leave the bytes alone. Level 0 keeps no blocks and simply writes a new file. The
    // comparison has to come before that second run.
    EXPECT_FALSE(GenerateOne(GetParam(), *cls, 2));
    EXPECT_EQ(ReadBytes(path), "//#UBLK-BEG-HEADER\nno end\n");
    EXPECT_TRUE(GenerateOne(GetParam(), *cls, 0));
    EXPECT_EQ(ReadBytes(path).find("no end"), std::string::npos);
}

// Code of a removed operation is kept as comments in the new file. The percent signs would be
// changed or lost if that code were ever used as a format string.
TEST_P(JavaCsFiles, RemovedSectionWithPercentSignsIsWrittenUnchanged)
{
    MClass* cls = AddClass(DesignView(), "K");
    MOperation* f = Operation(cls, "f", "void", 1);
    ASSERT_TRUE(GenerateOne(GetParam(), *cls, 1));
    const wxString path = Path(wxString("K") + LangExt(GetParam()));
    std::string file = ReadBytes(path);
    const std::string begin = "//#UBLK-BEG-METHOD " + std::string(f->m_uuid.utf8_str()) + "\n";
    // The line goes directly behind the begin marker, inside the block, as if the user had written
    // it there.
    file.insert(file.find(begin) + begin.size(), "   printf(\"%s %d %%\");\n");
    WriteBytes(path, file);
    // The marker text was built from the operation's key earlier, as the operation no longer
    // exists from here on. Removing it only takes it out of the class; the test then deletes it
    // itself.
    cls->RemoveOperation(f, true);
    delete f;
    ASSERT_TRUE(GenerateOne(GetParam(), *cls, 1));
    EXPECT_TRUE(RemovedFlag(GetParam()));
    // The expected line is the user's line with "//" in front, its indentation and all percent
    // signs unchanged.
    EXPECT_NE(ReadBytes(path).find("//   printf(\"%s %d %%\");\n"), std::string::npos) << ReadBytes(path);
}

TEST_P(JavaCsFiles, MissingDirectoryIsMadeAndAnUnmakeableOneFails)
{
    // Two nested packages below the view, so that more than one directory level has to be made:
    // the file goes to deep/er.
    MClass* cls = AddClass(AddPackage(AddPackage(DesignView(), "deep"), "er"), "K");
    EXPECT_TRUE(GenerateOne(GetParam(), *cls, 1));
    EXPECT_TRUE(wxFileExists(Path(wxString("deep/er/K") + LangExt(GetParam()))));

    ASSERT_TRUE(wxFileName::Mkdir(SourceDir(), 0755, wxPATH_MKDIR_FULL));
    // The package of the same name needs a directory here, which cannot be made while a plain file
    // has that name. Generation has to report this by its result.
    WriteBytes(Path("blocker"), "a file where a directory should be");
    MClass* blocked = AddClass(AddPackage(DesignView(), "blocker"), "K");
    EXPECT_FALSE(GenerateOne(GetParam(), *blocked, 1));
}

// The directory name of the language serves as the test's name, so it has to stay free of
// characters that GoogleTest does not allow there.
INSTANTIATE_TEST_SUITE_P(Languages, JavaCsFiles, ::testing::Values(Lang::Java, Lang::CSharp),
                         [](const auto& info) { return std::string(LangDir(info.param)); });

} // namespace
} // namespace kv_test_java_cs
