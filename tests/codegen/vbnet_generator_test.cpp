// The VB.Net generator's source file, class frame and members: every example
// and edge case as a table of class set-ups with the texts the file must and
// must not hold, and the cases that need an old file or a template.

#include "CVbModel.h"

#include <functional>

namespace kv_test_c_vb {
namespace {

// Makes these members of the base public, because the set-up lambdas of the tables are not members
// and reach the model through a VBEdge reference.
class VBEdge : public CVbModel
{
public:
    using CVbModel::AddAssociation;
    using CVbModel::AddGeneralization;
    using CVbModel::Attribute;
    using CVbModel::DesignView;
    using CVbModel::Operation;
    using CVbModel::Root;
    using CVbModel::Settings;
    using CVbModel::VBClass;
};

// One row of the tables below: setUp changes a fresh class Motor, the file is generated at the
// given marker level, and its text is searched for the parts that must and must not occur.
struct ClassCase
{
    // Becomes the last part of the test name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* label;
    std::function<void(VBEdge&, MClass*)> setUp;
    int level;
    // Each part must occur as one unbroken run of characters, line feeds and indentation included.
    // The order of the parts among themselves is not checked.
    std::vector<std::string> present;
    // Searched in the whole file, so the comments at its head must not contain such a text either.
    std::vector<std::string> absent;
};

// GoogleTest finds this function through the namespace of ClassCase and then prints the label
// instead of the raw bytes of the struct.
void PrintTo(const ClassCase& c, std::ostream* os)
{
    *os << c.label;
}

// Joins the model fixture with the table row, so that the single test below runs for both suites.
class VBClassText : public VBEdge, public ::testing::WithParamInterface<ClassCase>
{
};

TEST_P(VBClassText, FileHoldsTheExpectedTexts)
{
    const ClassCase& c = GetParam();
    // Motor exists before setUp runs, and it is the one class handed to the generator. Other
    // classes that a row adds serve as bases, field types or nested classes.
    MClass* motor = VBClass(DesignView(), "Motor");
    c.setUp(*this, motor);
    ASSERT_TRUE(GenerateVB({motor}, c.level));
    const std::string text = File("Motor.vb");
    for (const std::string& part : c.present)
        EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\n" << text;
    for (const std::string& part : c.absent)
        EXPECT_EQ(text.find(part), std::string::npos) << "unexpected: " << part << "\n" << text;
}

void Add(MElement* element, const char* constraint)
{
    CodegenFixture::AddConstraint(element, constraint);
}

// Rows about the file head, the class line and the order of the sections. The lambda at the end
// names each test after its label.
INSTANTIATE_TEST_SUITE_P(
    Frame, VBClassText,
    ::testing::Values(
        ClassCase{"NamespaceFrame", [](VBEdge&, MClass* m) { m->SetNamespace("Company.Tools"); }, 1,
                  {"\n\nNamespace Company.Tools\n\nPublic Class Motor\n",
                   "End Class\n\nEnd Namespace 'Company.Tools\n\n'#UBLK-BEG-GLOBAL"},
                  {}},
        ClassCase{"ImportsWithoutSemicolons",
                  [](VBEdge&, MClass* m) { m->SetImports("System.Collections; System.IO;System::Text::*"); }, 1,
                  {"Imports System.Collections\nImports System.IO\nImports System.Text\n\n\nPublic Class"},
                  {";"}},
        ClassCase{"TwoInterfacesOnOneLine",
                  [](VBEdge& t, MClass* m) {
                      t.AddGeneralization(m, t.VBClass(t.DesignView(), "IA", MKind::Interface), MKind::Realization);
                      // The second interface joins the same Implements line, after a comma and
                      // four blanks.
                      t.AddGeneralization(m, t.VBClass(t.DesignView(), "IB", MKind::Interface), MKind::Realization);
                  },
                  0, {"Public Class Motor\n   Implements IA,    IB\n"}, {}},
        ClassCase{"BoundInterface",
                  [](VBEdge& t, MClass* m) {
                      MClass* list = t.VBClass(t.DesignView(), "IList", MKind::Interface);
                      // The type arguments belong to the relation, not to the base class. They are
                      // accepted with angle brackets, as here, and without them, as for Pair
                      // below; both come out as "(Of ...)".
                      Add(t.AddGeneralization(m, list, MKind::Realization), "bind <Integer>");
                      MClass* base = t.VBClass(t.DesignView(), "Pair");
                      Add(t.AddGeneralization(m, base), "bind String, Integer");
                  },
                  0, {"Public Class Motor\n   Inherits Pair(Of String, Integer)\n   Implements IList(Of Integer)\n"},
                  {}},
        // Packages are no namespaces: a base is named without its packages.
        ClassCase{"BasesAreNamedWithoutTheirPackages",
                  [](VBEdge& t, MClass* m) {
                      // Machine lies in the root package and IShape in Geo, so a path in either
                      // name would show up as "root" or "Geo".
                      t.AddGeneralization(m, t.VBClass(t.Root(), "Machine"));
                      MPackage* geo = t.AddPackage(t.DesignView(), "Geo");
                      t.AddGeneralization(m, t.VBClass(geo, "IShape", MKind::Interface), MKind::Realization);
                  },
                  0, {"   Inherits Machine\n   Implements IShape\n"}, {"root", "Geo"}},
        ClassCase{"MissingBaseIsNamedAnError",
                  [](VBEdge& t, MClass* m) {
                      MClass* gone = t.VBClass(t.DesignView(), "Gone");
                      // The relation must be made while its target still exists. After the removal
                      // Motor keeps a base that can no longer be named, and the line shows an
                      // error text that begins with the key.
                      t.AddGeneralization(m, gone);
                      t.DesignView()->RemoveOwned(gone, true, true);
                  },
                  0, {"   Inherits <ERROR kv:"}, {}},
        ClassCase{"ModuleKind", [](VBEdge&, MClass* m) { m->SetStereotype("module"); }, 0,
                  {"Public Module Motor\n", "End Module\n"}, {"Class"}},
        ClassCase{"InterfaceKind", [](VBEdge&, MClass* m) { m->m_kind = MKind::Interface; }, 0,
                  {"Public Interface Motor\n", "End Interface\n"}, {"Class"}},
        ClassCase{"StructWinsOverInterface",
                  [](VBEdge&, MClass* m) {
                      m->m_kind = MKind::Interface;
                      // Both settings are present at once, and the stereotype decides the keyword
                      // in the first and in the last line.
                      m->SetStereotype("struct");
                  },
                  0, {"Public Structure Motor\n", "End Structure\n"}, {"Interface"}},
        ClassCase{"EnumHasNoMembersBlockNorEmptyLineAfterItsMembers",
                  [](VBEdge& t, MClass* m) {
                      m->SetStereotype("enumeration");
                      t.Attribute(m, "Red", "", 1, "1");
                      // Green has visibility 3 and no value: an enum member is written as its bare
                      // name, without access keyword, prefix or type, and "= 1" follows only where
                      // a value is given, as for Red.
                      t.Attribute(m, "Green", "", 3);
                  },
                  1, {"Public Enum Motor\n", "   Red = 1\n", "   Green\nEnd Enum\n\n"},
                  {"CLASSMEMB", "m_", "Public Red", "As "}},
        ClassCase{"LevelZeroHasNoBlocksAndNoKeys",
                  [](VBEdge& t, MClass* m) {
                      // A field and an operation are added so that there is something a marker or
                      // key could have been written for.
                      t.Attribute(m, "Count", "Integer", 1);
                      t.Operation(m, "Start", "", 1);
                  },
                  0, {"' !!       No code markers generated.\n"}, {"UBLK", "attr=", "asse="}},
        ClassCase{"FallbackHeadAndDescriptionAsComments", [](VBEdge&, MClass*) {}, 2,
                  {"'==============================================================\n' File        : Motor.vb\n"
                   "' Generated   : 07 Mar 2025 09:05\n'        by   : tester\n' Company     : ACME\n"
                   "'--------------------------------------------------------------\n"
                   "' !! Note: This file was generated by Korvanta 6.1.\n"
                   "' !!       Make changes only inside user blocks.\n' !!       Full code markers generated.\n"
                   "'==============================================================\n\n'#UBLK-BEG-HEADER\n"
                   "'==============================================================\n' Description : \n",
                   "'   07 Mar 2025 (tester) Initial version generated\n'\n'=====",
                   "=====\n'#UBLK-END-HEADER\n\n\n"},
                  {"//", "/*"}},
        ClassCase{"LevelOneHeaderBlockEmpty", [](VBEdge&, MClass*) {}, 1,
                  {"'#UBLK-BEG-HEADER\n'#UBLK-END-HEADER\n\n\n", "' !!       Medium code markers generated.\n"},
                  {"Description"}},
        ClassCase{"DeclarationModifiersAndCondition",
                  [](VBEdge&, MClass* m) {
                      m->m_isAbstract = true;
                      // The text is put in angle brackets on a line of its own, between the
                      // description and the class line.
                      m->SetTag("ic_condition", "Serializable()");
                      Add(m, "shadows");
                      // "friend" takes the place of Public. The constraints are added as shadows,
                      // friend but written as "Friend Shadows", so the order in the model does not
                      // matter.
                      Add(m, "friend");
                      // Each line of the documentation gets its own comment sign, since a VB.Net
                      // comment ends with the line.
                      m->m_documentation = "Drives.\nFast.";
                  },
                  0, {"' Drives.\n' Fast.\n<Serializable()>\nFriend Shadows MustInherit Class Motor\n"}, {}},
        ClassCase{"LeafBeatsAbstract",
                  [](VBEdge&, MClass* m) {
                      m->m_isAbstract = true;
                      // VB.Net does not allow MustInherit and NotInheritable together, so one has
                      // to win when both flags are set.
                      m->m_isLeaf = true;
                  },
                  0, {"Public NotInheritable Class Motor\n"}, {"MustInherit"}},
        ClassCase{"GenericParameters",
                  [](VBEdge&, MClass* m) {
                      // The three parameters cover the three forms: constraints in the last
                      // argument are put in braces, a type as for K follows "As" without braces,
                      // and V has neither and stays a bare name.
                      CodegenFixture::AddParameter(m, "T", "", "Class, New");
                      CodegenFixture::AddParameter(m, "K", "IComparable");
                      CodegenFixture::AddParameter(m, "V", "");
                  },
                  0, {"Public Class Motor (Of T As {Class, New}, K As IComparable, V)\n"}, {}},
        ClassCase{"NestedClassOneUnitDeeperOperationsBeforeFields",
                  [](VBEdge& t, MClass* m) {
                      MClass* part = t.AddClass(m, "Part");
                      part->m_visibility = 3;
                      t.Attribute(part, "Id", "Integer", 1);
                      // Start is added after the nested class and before Count, and the expected
                      // text shows nested class, operation, field. The fields of Part stand six
                      // blanks in, two units of three.
                      t.Operation(m, "Start", "", 1);
                      t.Attribute(m, "Count", "Integer", 1);
                  },
                  0,
                  {"Public Class Motor\n\n   Private Class Part\n      Public m_Id As Integer\n\n\n   End Class\n\n\n"
                   "   Public Sub Start()\n   \n   End Sub\n\n   Public m_Count As Integer\n\n\nEnd Class\n"},
                  {}},
        ClassCase{"MotorFromMachineAtLevelTwo",
                  [](VBEdge& t, MClass* m) {
                      t.AddGeneralization(m, t.VBClass(t.DesignView(), "Machine"));
                      // The expected parts are cut at "kv:", because the rest of a key is not
                      // known to the table. Here the markers of class blocks start in the first
                      // column, while those of a method are indented like its declaration.
                      t.Operation(m, "Start", "", 1);
                  },
                  2,
                  {"Public Class Motor\n   Inherits Machine\n'#UBLK-BEG-CLASSDEF kv:",
                   "\n'#UBLK-END-CLASSDEF\n\n   Public Sub Start()\n   '#UBLK-BEG-METHOD kv:",
                   "\n   '#UBLK-END-METHOD\n   End Sub\n\n\n'#UBLK-BEG-CLASSMEMB kv:",
                   "\n'#UBLK-END-CLASSMEMB\nEnd Class\n\n'#UBLK-BEG-GLOBAL\n'#UBLK-END-GLOBAL\n\n"},
                  {}},
        ClassCase{"HeaderAndGlobalTags",
                  [](VBEdge&, MClass* m) {
                      m->SetTag("ic_header", "Option Strict On");
                      // This text follows the end marker of the global block, as the header tag
                      // follows the header block. The "%s" must come out unchanged, so the text
                      // may not be used as a format.
                      m->SetTag("ic_global", "' end %s");
                  },
                  1, {"'#UBLK-END-HEADER\n\n\nOption Strict On\n\n", "'#UBLK-END-GLOBAL\n\n' end %s\n"}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Rows about fields, operations and associations. Visibility 1 to 4 stands for Public, Protected,
// Private and Friend, as the expected lines show.
INSTANTIATE_TEST_SUITE_P(
    Members, VBClassText,
    ::testing::Values(
        // Const is Shared in VB.Net: only a shared read-only member with a
        // value is one; an instance's is ReadOnly.
        ClassCase{"ConstAndReadOnlyDim",
                  [](VBEdge& t, MClass* m) {
                      // The last argument makes the field shared and changeability 1 makes it
                      // read-only; with a value this gives Const. The blank and the line feed
                      // around 10 are trimmed.
                      t.Attribute(m, "Max", "Integer", 1, " 10\n", true)->m_changeability = 1;
                      MAttribute* dim = t.Attribute(m, "Limit", "Integer", 1, "10");
                      dim->m_changeability = 1;
                      Add(dim, "dim");
                      // Read-only with a value but not shared, so it becomes ReadOnly; a Const
                      // would belong to the class instead of the instance.
                      t.Attribute(m, "Size", "Integer", 1, "4")->m_changeability = 1;
                      // Shared and read-only but without a value, which a Const needs, so it
                      // becomes Shared ReadOnly.
                      t.Attribute(m, "Most", "Integer", 2, "", true)->m_changeability = 1;
                  },
                  0, {"   Public Const m_Max As Integer = 10\n", "   Public ReadOnly Dim m_Limit As Integer = 10\n",
                      "   Public ReadOnly m_Size As Integer = 4\n", "   Protected Shared ReadOnly m_Most As Integer\n"},
                  {"Shared Const", "Const m_Size"}},
        ClassCase{"StaticFieldIsSharedOnce",
                  [](VBEdge& t, MClass* m) {
                      // Shared through the flag and through the constraint, yet the keyword may
                      // appear only once. Total has just the flag and Other just the constraint,
                      // and either one is enough.
                      Add(t.Attribute(m, "Count", "Integer", 1, "0", true), "shared");
                      t.Attribute(m, "Total", "Integer", 3, "", true);
                      Add(t.Attribute(m, "Other", "Integer", 2), "shared");
                  },
                  0,
                  {"   Public Shared m_Count As Integer = 0\n", "   Private Shared m_Total As Integer\n",
                   "   Protected Shared m_Other As Integer\n"},
                  {"Static", "Shared Shared"}},
        ClassCase{"FieldKeywordsTypesAndArrays",
                  [](VBEdge& t, MClass* m) {
                      Add(t.Attribute(m, "Timer", "System::Timers::Timer", 3), "withevents");
                      Add(t.Attribute(m, "Sink", "Integer", 1), "writeonly");
                      // The bounds move from the type to the name: "Integer(9)" gives "m_values(9)
                      // As Integer".
                      t.Attribute(m, "values", "Integer(9)", 2);
                      t.Attribute(m, "Any", "???", 4);
                      // Here "friend" is added to Protected, whereas on a public class it takes
                      // the place of Public.
                      Add(t.Attribute(m, "Mate", "Integer", 2), "friend");
                  },
                  0,
                  {"   Private WithEvents m_Timer As System.Timers.Timer\n", "   Public WriteOnly m_Sink As Integer\n",
                   "   Protected m_values(9) As Integer\n", "   Friend m_Any As Object\n",
                   "   Protected Friend m_Mate As Integer\n"},
                  {}},
        // Only array bounds move behind the name: a generic type is a type.
        ClassCase{"GenericFieldTypeStaysAType",
                  [](VBEdge& t, MClass* m) {
                      t.Attribute(m, "history", "Archive(Of Patient)", 3);
                      // The inner "()" belongs to the type argument and stays there; the outermost
                      // pair starts with "Of" and is no bound either.
                      t.Attribute(m, "pages", "List(Of Integer())", 3);
                      // Two groups of parentheses: the last one holds the bound and moves behind
                      // the name, the generic one stays with the type.
                      t.Attribute(m, "shelves", "Archive(Of Patient)(3)", 3);
                      t.Attribute(m, "grid", "Integer(2, 3)", 3);
                      t.Attribute(m, "open", "Integer()", 3);
                  },
                  0,
                  {"   Private m_history As Archive(Of Patient)\n", "   Private m_pages As List(Of Integer())\n",
                   "   Private m_shelves(3) As Archive(Of Patient)\n", "   Private m_grid(2, 3) As Integer\n",
                   "   Private m_open() As Integer\n"},
                  {"m_history(Of"}},
        ClassCase{"SubsFunctionsAndParameters",
                  [](VBEdge& t, MClass* m) {
                      MOperation* run = t.Operation(m, "Run", "", 1);
                      // The passing keyword is cut off the type and written in front of the name.
                      CodegenFixture::AddParameter(run, "count", "ByRef Integer");
                      // A parameter without a name gets one from its position, counted from one:
                      // the second becomes "_n2".
                      CodegenFixture::AddParameter(run, "", "Double", "1.0");
                      // Unlike the bounds of a field, the "()" of a parameter stays with the type.
                      CodegenFixture::AddParameter(run, "rest", "ParamArray Object()");
                      t.Operation(m, "Guess", "???", 2);
                      t.Operation(m, "Name", "System::String", 3);
                  },
                  0,
                  {"   Public Sub Run(ByRef count As Integer, _n2 As Double = 1.0, ParamArray rest As Object())\n",
                   "   Protected Function Guess() As Object\n", "   Private Function Name() As System.String\n"},
                  {}},
        ClassCase{"ReadOnlyProperty",
                  [](VBEdge& t, MClass* m) {
                      MOperation* name = t.Operation(m, "Name", "String", 1);
                      // The query flag means ReadOnly only together with "property"; Calc below
                      // has the flag alone and stays a plain Function.
                      name->m_isQuery = true;
                      Add(name, "property");
                      MOperation* sink = t.Operation(m, "Sink", "Integer", 1);
                      Add(sink, "property");
                      Add(sink, "writeonly");
                      t.Operation(m, "Calc", "Integer", 1)->m_isQuery = true;
                  },
                  1,
                  {"   Public ReadOnly Property Name() As String\n   '#UBLK-BEG-METHOD kv:",
                   "\n   '#UBLK-END-METHOD\n   End Property\n\n", "   Public WriteOnly Property Sink() As Integer\n",
                   "   Public Function Calc() As Integer\n"},
                  {}},
        ClassCase{"AbstractOperationHasNoEndLine",
                  [](VBEdge& t, MClass* m) {
                      m->m_isAbstract = true;
                      // A MustOverride member has no body in VB.Net, so the End line is left out,
                      // but at level 1 the block with its markers is still written.
                      t.Operation(m, "Area", "Double", 1)->m_isAbstract = true;
                  },
                  1,
                  {"   Public MustOverride Function Area() As Double\n   '#UBLK-BEG-METHOD kv:",
                   "\n   '#UBLK-END-METHOD\n\n"},
                  {"End Function"}},
        ClassCase{"InterfaceMembersHaveNoMustOverrideAndNoAccessKeyword",
                  [](VBEdge& t, MClass* m) {
                      m->m_kind = MKind::Interface;
                      // Members of an interface are abstract by nature, so the flag adds no
                      // keyword. Run has no such flag and still gets neither an access keyword nor
                      // an End line.
                      t.Operation(m, "Area", "Double", 1)->m_isAbstract = true;
                      t.Operation(m, "Run", "", 1);
                  },
                  0, {"   Function Area() As Double\n   \n", "   Sub Run()\n   \n"},
                  {"MustOverride", "End Function", "End Sub", "Public Function", "Public Sub"}},
        ClassCase{"KeywordNamesAreEscapedAndStaticIsShared",
                  [](VBEdge& t, MClass* m) {
                      // "next" and "step" are VB.Net keywords, so both the name of the operation
                      // and that of the parameter are put in square brackets.
                      MOperation* next = t.Operation(m, "next", "Integer", 1);
                      CodegenFixture::AddParameter(next, "step", "Integer");
                      t.Operation(m, "Count", "Integer", 1)->m_ownerScope = 1;
                      // Const already implies Shared in VB.Net and does not go together with it,
                      // so the shared flag is not written here.
                      t.Attribute(m, "Limit", "Integer", 4, "3", true)->m_changeability = 1;
                  },
                  0,
                  {"   Public Function [next]([step] As Integer) As Integer\n",
                   "   Public Shared Function Count() As Integer\n", "   Friend Const m_Limit As Integer = 3\n"},
                  {"Shared Const"}},
        ClassCase{"DeclareWithCharacterSetLibraryAndAlias",
                  [](VBEdge& t, MClass* m) {
                      MOperation* tick = t.Operation(m, "Tick", "Integer", 3);
                      Add(tick, "extern");
                      // An unquoted word is the character set, the first quoted text the library
                      // and the second the alias. A tab or several blanks may separate them.
                      tick->SetTag("externlib", "Ansi\t\"kernel32\"  \"GetTickCount\"");
                      MOperation* beep = t.Operation(m, "Beep", "", 3);
                      Add(beep, "extern");
                      // With the library alone, both the character set and the Alias part are left
                      // out.
                      beep->SetTag("externlib", "\"user32\"");
                  },
                  0,
                  {"   Private Declare Ansi Function Tick Lib \"kernel32\" Alias \"GetTickCount\" () As Integer\n   \n",
                   "   Private Declare Sub Beep Lib \"user32\" ()\n   \n"},
                  {"End Function", "End Sub"}},
        ClassCase{"EventsAndDelegates",
                  [](VBEdge& t, MClass* m) {
                      MOperation* custom = t.Operation(m, "Moved", "", 1);
                      Add(custom, "event");
                      // A custom event has accessors of its own in VB.Net, hence the End Event
                      // line behind its block.
                      Add(custom, "custom");
                      Add(t.Operation(m, "Changed", "", 1), "event");
                      // The return type makes it a Delegate Function, but a delegate has no body
                      // and so no End Function.
                      Add(t.Operation(m, "Compare", "Integer", 1), "delegate");
                  },
                  1,
                  {"   Public Custom Event Moved()\n   '#UBLK-BEG-METHOD kv:", "\n   '#UBLK-END-METHOD\n   End Event\n\n",
                   "   Public Event Changed()\n   '#UBLK-BEG-METHOD",
                   "   Public Delegate Function Compare() As Integer\n   '#UBLK-BEG-METHOD"},
                  {"End Function"}},
        ClassCase{"OperationTagsAndModifiers",
                  [](VBEdge& t, MClass* m) {
                      MOperation* convert = t.Operation(m, "Convert", "T", 1);
                      convert->SetTag("functempl", "T");
                      convert->SetTag("ic_condition", "Obsolete()");
                      // This text is put at the end of the declaration line, after the return
                      // type.
                      convert->SetTag("ic_initm", "' first");
                      MOperation* click = t.Operation(m, "OnClick", "", 3);
                      // Handles goes on a line of its own, one unit deeper, and Implements stays
                      // on the first line, although the tags are set in the other order.
                      click->SetTag("handles", "Me.Click");
                      click->SetTag("implements", "IClick.OnClick");
                      MOperation* all = t.Operation(m, "All", "", 2);
                      // The constraints are added in a different order from the one expected,
                      // which shows that the generator arranges the keywords itself.
                      for (const char* c : {"shadows", "shared", "default", "overridable", "overrides", "overloads",
                                            "notoverridable", "friend"})
                          Add(all, c);
                  },
                  0,
                  {"   <Obsolete()>\n   Public Function Convert(Of T)() As T ' first\n",
                   "   Private Sub OnClick() Implements IClick.OnClick\n      Handles Me.Click\n",
                   "   Protected Friend NotOverridable Overloads Overrides Overridable Default Shadows Shared Sub All()\n"},
                  {}},
        ClassCase{"AssociationFields",
                  [](VBEdge& t, MClass* m) {
                      MClass* wheel = t.VBClass(t.DesignView(), "Wheel");
                      wheel->SetNamespace("Parts");
                      // An end without a name is called after its class, "theWheel", and one with
                      // many objects gets "List" added. The type carries the namespace of the
                      // class, Parts.Wheel.
                      t.AddAssociation(m, wheel, "", "*")->m_end2.m_visibility = 3;
                      // With 2 as the last argument, a single object is created with New; shield
                      // below lacks it and is only declared. For arrays and lists it is the other
                      // way round: spares is created, fixed and owned are only declared.
                      t.AddAssociation(m, wheel, "", "1", 2)->m_end2.m_visibility = 3;
                      t.AddAssociation(m, wheel, "spares", "4");
                      // The upper bound gives the size: "0..2" becomes "m_fixed(2)".
                      t.AddAssociation(m, wheel, "fixed", "0..2", 2);
                      t.AddAssociation(m, wheel, "owned", "*", 2);
                      MAssociation* shield = t.AddAssociation(m, wheel, "shield", "1");
                      shield->m_end2.m_visibility = 2;
                      Add(&shield->m_end2, "friend");
                      // A code text at the end replaces the whole generated declaration.
                      t.AddAssociation(m, wheel, "code", "1")->m_end2.m_codeType = "Private m_code As Object";
                      // An end that cannot be navigated gives no field at all.
                      t.AddAssociation(m, wheel, "hidden", "1")->m_end2.m_navigable = false;
                  },
                  0,
                  {"   Private m_theWheelList As List(Of Parts.Wheel) = New List(Of Parts.Wheel)()\n\n",
                   "   Private m_theWheel As Parts.Wheel = New Parts.Wheel()\n\n",
                   "   Public m_spares() As Parts.Wheel = New Parts.Wheel(4) {}\n\n",
                   "   Public m_fixed(2) As Parts.Wheel\n\n", "   Public m_owned As List(Of Parts.Wheel)\n\n",
                   "   Protected Friend m_shield As Parts.Wheel\n\n", "   Private m_code As Object\n\n"},
                  {"m_hidden"}},
        ClassCase{"CollectionSettings",
                  [](VBEdge& t, MClass* m) {
                      // The "?" stands for the name of the class, so a list of Wheel becomes
                      // CollectionWheel.
                      t.Settings().listVb = "Collection?";
                      t.AddAssociation(m, t.VBClass(t.DesignView(), "Wheel"), "", "*");
                  },
                  0, {"   Public m_theWheelList As CollectionWheel = New CollectionWheel()\n"}, {}},
        ClassCase{"SelfAssociationGivesBothEnds",
                  [](VBEdge& t, MClass* m) {
                      MAssociation* self = t.AddAssociation(m, m, "next", "0..1");
                      self->m_end1.m_name = "previous";
                      // The first end gives a field once it is navigable as well. Neither name
                      // needs brackets: "next" is a keyword, but "m_next" is not.
                      self->m_end1.m_navigable = true;
                  },
                  0, {"   Public m_next As Motor\n\n   Public m_previous As Motor\n\n"}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

class VBFiles : public VBEdge
{
};

TEST_F(VBFiles, StoredBodiesGiveTheSameBlockEveryTime)
{
    // Method bodies now come from the model, and the end marker says so with "--integral--".
    Settings().integralMethodCode = true;
    MClass* motor = VBClass(DesignView(), "Motor");
    MClass* part = AddClass(motor, "Part");
    // The empty line and the CR LF are there on purpose: the block drops the former and ends its
    // lines with a plain line feed.
    MOperation* run = Operation(part, "Run", "", 1, "Dim x As Integer\n\nx = 1\r\n");
    std::string first;
    for (int run_ = 0; run_ < 2; ++run_) {
        // The second pass reads the file of the first, so equal files show that the body is not
        // indented or added a second time.
        ASSERT_TRUE(GenerateVB({motor}, 2));
        if (run_ == 0)
            first = File("Motor.vb");
    }
    EXPECT_EQ(File("Motor.vb"), first);
    EXPECT_NE(first.find("      '#UBLK-BEG-METHOD " + Utf8(run->m_uuid) +
                         "\n         Dim x As Integer\n         x = 1\n      '#UBLK-END-METHOD --integral--\n"
                         "      End Sub\n"),
              std::string::npos)
        << first;
}

TEST_F(VBFiles, ExistingFileKeepsItsHeaderAndIsNotReadAtLevelZero)
{
    MClass* motor = VBClass(DesignView(), "Motor");
    ASSERT_TRUE(GenerateVB({motor}, 2));
    std::string text = File("Motor.vb");
    const std::string begin = "'#UBLK-BEG-HEADER\n";
    const size_t from = text.find(begin) + begin.size();
    // Replaces only what stands between the two header markers.
    text.replace(from, text.find("'#UBLK-END-HEADER") - from, "' mine\n");
    WriteBytes(SourceDir() + "/Motor.vb", text);
    // Level 1 writes an empty header block by itself, so "' mine" can only come from the old file.
    ASSERT_TRUE(GenerateVB({motor}, 1));
    EXPECT_NE(File("Motor.vb").find(begin + "' mine\n'#UBLK-END-HEADER"), std::string::npos);

    // The end marker is missing. Level 1 reads the old file, fails and must leave it as it is;
    // level 0 does not read it and therefore succeeds.
    WriteBytes(SourceDir() + "/Motor.vb", "'#UBLK-BEG-GLOBAL\nbroken\n");
    EXPECT_FALSE(GenerateVB({motor}, 1));
    EXPECT_EQ(File("Motor.vb"), "'#UBLK-BEG-GLOBAL\nbroken\n");
    EXPECT_TRUE(GenerateVB({motor}, 0));
}

TEST_F(VBFiles, TemplateHeadAndFailingTemplateLine)
{
    InstallTemplates("vbnet", {"code_vb.txt"});
    MClass* motor = VBClass(DesignView(), "Motor");
    ASSERT_TRUE(GenerateVB({motor}, 2));
    // rfind() with position 0 matches only at the very start, so the file must begin with the head
    // from the template and hold nothing before it.
    EXPECT_EQ(File("Motor.vb").rfind("' Motor.vb - VB.Net, Full markers\n' Korvanta 6.1, 07 Mar 2025 09:05, "
                                     "tester of ACME\n'#UBLK-BEG-HEADER\n'#UBLK-END-HEADER\n\n\nPublic Class Motor\n",
                                     0),
              0u)
        << File("Motor.vb");
    EXPECT_NE(File("Motor.vb").find("'#UBLK-END-GLOBAL\n\n' end of Motor.vb\n"), std::string::npos);

    // Overwrites the installed template with a line that cannot be used, which the next generation
    // has to report in the file.
    WriteBytes(m_settings.systemDir + "/code_vb.txt", "no placeholder\n");
    // Otherwise the empty header block of the old file would be kept and the description checked
    // below would be missing.
    ASSERT_TRUE(wxRemoveFile(SourceDir() + "/Motor.vb"));
    ASSERT_TRUE(GenerateVB({motor}, 2));
    const std::string text = File("Motor.vb");
    EXPECT_EQ(text.rfind("' TEMPLATE ERROR:  ", 0), 0u) << text;
    // After the error line comes the same built-in head as without a template, so the file is
    // still complete.
    EXPECT_NE(text.find("\n'==============================================================\n' File        : Motor.vb\n"),
              std::string::npos);
    EXPECT_NE(text.find("' Description : \n"), std::string::npos);
}

TEST_F(VBFiles, MethodBlockTakesTheUsersCodeUnlessBodiesAreStored)
{
    MClass* motor = VBClass(DesignView(), "Motor");
    MOperation* run = Operation(motor, "Run", "", 1, "x = 1");
    AX_GeneModuleVBNet generator(m_manager);
    generator.SetIndent(3);
    // Text found in the old block wins over the body stored in the model.
    EXPECT_EQ(generator.FormatMethodBlock("      y = 2\n   ", *run, true), "      y = 2\n   ");
    // With no old text the stored body is used, one unit deeper than the operation. The three
    // blanks at the end indent the end marker that follows.
    EXPECT_EQ(generator.FormatMethodBlock("", *run, true), "      x = 1\n   ");
    // With false as the last argument the stored body is not used, and just the indentation of the
    // end marker is left.
    EXPECT_EQ(generator.FormatMethodBlock("", *run, false), "   ");
    Settings().integralMethodCode = true;
    // Once bodies are stored in the model the order is reversed, and the text from the file gives
    // way.
    EXPECT_EQ(generator.FormatMethodBlock("      y = 2\n   ", *run, true), "      x = 1\n   ");
    wxString keywords;
    // Only the first keyword is split off, in the spelling it was given. One of the two blanks
    // goes with it, and the rest, a second keyword included, is returned as the type.
    MParameter* parameter = AddParameter(run, "p", "byval  ByRef Integer");
    EXPECT_EQ(AX_GeneModuleVBNet::SplitParameterType(*parameter, keywords), " ByRef Integer");
    EXPECT_EQ(keywords, "byval");
}

} // namespace
} // namespace kv_test_c_vb
