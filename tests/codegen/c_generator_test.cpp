// The C generator's header, module text and implementation file: every
// example and edge case as a table of module set-ups with the texts the
// header or implementation file must and must not hold, and the cases that
// need a file on disk or the real compiler.

#include "CVbModel.h"

#include "model/MDependency.h"

#include <functional>

namespace kv_test_c_vb {
namespace {

// Compares the C generator's output with expected pieces of text. Most cases are table rows: a
// function shapes an otherwise empty module called Motor, one shared test body generates it at the
// row's marker level, then searches one resulting file for texts that must or must not occur.
// CEdge makes inherited helpers public, because the rows' lambdas are not members and reach the
// fixture only through the reference they are given. The tests at the end work on disk instead:
// they generate, change a file or the model, generate again and look at what was kept, moved or
// reported.
class CEdge : public CVbModel
{
public:
    using CVbModel::AddAssociation;
    using CVbModel::AddGeneralization;
    using CVbModel::Attribute;
    using CVbModel::CModule;
    using CVbModel::Operation;
    using CVbModel::Root;
    using CVbModel::DesignView;
    using CVbModel::Settings;
};

// One table row. Rows are filled by position, so a new field in the middle would shift the values
// of the existing rows. The label becomes part of the test's name and must therefore be unique
// within its table and made of letters and digits.
struct ModuleCase
{
    const char* label;
    // Runs after Motor has been created and before anything is generated, so it may still change
    // settings, the module's kind or its file name.
    std::function<void(CEdge&, MClass*)> setUp;
    // 0 writes no markers, 1 medium and 2 full ones, as the notes expected in the first table say.
    int level;
    const char* file;  // below the source directory
    // Each text is searched for on its own, so the order of two entries is not checked. Where
    // order or blank lines matter, one entry has to span the whole stretch.
    std::vector<std::string> present;
    // Plain substrings looked for in the entire file, comments included, so a short entry can also
    // hit text that has nothing to do with the case.
    std::vector<std::string> absent;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ModuleCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ModuleCase& c, std::ostream* os)
{
    *os << c.label;
}

// The three tables below feed this one suite; their prefixes Header, Module and Implementation
// keep the test names apart.
class CModuleText : public CEdge, public ::testing::WithParamInterface<ModuleCase>
{
};

TEST_P(CModuleText, FileHoldsTheExpectedTexts)
{
    const ModuleCase& c = GetParam();
    MClass* motor = CModule(DesignView(), "Motor");
    c.setUp(*this, motor);
    // Motor alone is handed to the generator. Further modules that a row creates exist in the
    // model to be referred to, and no files are requested for them.
    ASSERT_TRUE(GenerateC({motor}, c.level));
    const std::string text = File(c.file);
    // EXPECT instead of ASSERT, so one run reports each missing text of the row together with the
    // generated file.
    for (const std::string& part : c.present)
        EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\n" << text;
    for (const std::string& part : c.absent)
        EXPECT_EQ(text.find(part), std::string::npos) << "unexpected: " << part << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(
    Header, CModuleText,
    ::testing::Values(
        ModuleCase{"LevelZeroHasNoBlocksNoKeysAndSaysSo",
                   [](CEdge& t, MClass* m) {
                       // One variable and one function, so that both kinds of marker, "attr=" and
                       // "METHOD=", would have a place to appear if level 0 wrote them.
                       t.Attribute(m, "count", "int", 1);
                       t.Operation(m, "start", "void", 1);
                   },
                   0, "Motor.h",
                   {"// !!       No code markers generated.\n", "void Motor_start();\n", "extern int m_count;\n"},
                   {"UBLK", "CMODULE=", "METHOD=", "attr="}},
        ModuleCase{"NewFileAtLevelTwoGetsTheDescription", [](CEdge&, MClass*) {}, 2, "Motor.h",
                   {"/*#UBLK-BEG-HEADERH*/\n/*\n//====", "// Description : \n",
                    "//   07 Mar 2025 (tester) Initial version generated\n//\n//===",
                    "=====\n*/\n/*#UBLK-END-HEADERH*/\n\n",
                    "// !!       Full code markers generated.\n"},
                   {}},
        ModuleCase{"NewFileAtLevelOneHasAnEmptyHeaderBlock", [](CEdge&, MClass*) {}, 1, "Motor.h",
                   {"/*#UBLK-BEG-HEADERH*/\n/*#UBLK-END-HEADERH*/\n\n",
                    "// !!       Medium code markers generated.\n"},
                   {"Description"}},
        ModuleCase{"MotorAtLevelTwoLineByLine",
                   [](CEdge& t, MClass* m) {
                       // The expected entries each run across the border of two sections, which
                       // pins their sequence and the blank lines between them: the prototype of
                       // "start" is followed by two empty lines and then the marker of "count".
                       // The keys inside the markers are left out of the texts.
                       t.Operation(m, "start", "void", 1);
                       t.Attribute(m, "count", "int", 1);
                   },
                   2, "Motor.h",
                   {"#ifndef _MOTOR_H_\n#define _MOTOR_H_\n/*\n//=====",
                    "=====\n*/\n\n/*#UBLK-BEG-HEADERH*/\n/*\n",
                    "*/\n/*#UBLK-END-HEADERH*/\n\n\n/* CMODULE=",
                    "/* -- Module: Motor -- */\n/*#UBLK-BEG-CLASSDEF*/ /* ",
                    " */\n/*#UBLK-END-CLASSDEF*/\n\n\n/* METHOD=",
                    " */\nvoid Motor_start();\n\n\n/* attr=",
                    " */\nextern int m_count;\n\n\n/*#UBLK-BEG-GLOBALH*/\n/*#UBLK-END-GLOBALH*/\n\n"
                    "\n#endif /* _MOTOR_H_ */\n\n"},
                   {}},
        ModuleCase{"NamespaceTagGoesIntoGuardFileNameAndNote",
                   [](CEdge&, MClass* m) {
                       // The namespace shows up twice, in the file name net_Motor.h and in upper
                       // case in the guard _NET_MOTOR_H_. The note tells the reader why the file
                       // is not simply named after the module.
                       m->SetNamespace("net");
                       m->SetTag("includeh", "<stdio.h>");
                   },
                   1, "net_Motor.h",
                   {"#ifndef _NET_MOTOR_H_\n", "#include <stdio.h>\n\n\n/* NOTE: namespace used as part of filename. */\n\n",
                    "#endif /* _NET_MOTOR_H_ */"},
                   {}},
        ModuleCase{"HeaderFilePropertyDropsTheNote",
                   [](CEdge& t, MClass* m) {
                       m->SetNamespace("net");
                       // An explicit header path overrides the derived file name, but the guard is
                       // still built from namespace and module name. The note is dropped because
                       // the namespace is no longer part of the file name.
                       m->m_sourceFile = t.SourceDir() + "/motor_api.h";
                   },
                   1, "motor_api.h", {"#ifndef _NET_MOTOR_H_\n"}, {"NOTE: namespace"}},
        ModuleCase{"DottedNamespaceGivesAnIdentifierGuard",
                   [](CEdge&, MClass* m) { m->SetNamespace("a.b"); }, 1, "a_b_Motor.h",
                   {"#ifndef _A__B_MOTOR_H_\n#define _A__B_MOTOR_H_\n", "#endif /* _A__B_MOTOR_H_ */"},
                   {"A::B"}},
        ModuleCase{"IncludeTagKeepsBracketsAndQuotes",
                   [](CEdge&, MClass* m) { m->SetTag("includeh", "<stdio.h>; \"types.h\""); }, 1, "Motor.h",
                   {"#include <stdio.h>\n#include \"types.h\"\n\n\n"}, {}},
        ModuleCase{"ForwardTagWrittenUnchanged",
                   [](CEdge&, MClass* m) { m->SetTag("forward", "struct A;\nstruct B;"); }, 1, "Motor.h",
                   {"struct A;\nstruct B;\n\n"}, {}},
        ModuleCase{"HeaderAndGlobalTags",
                   [](CEdge&, MClass* m) {
                       // The percent signs check that tag text is never used as a format string:
                       // "%s" here and "%d" below must reach the header unchanged.
                       m->SetTag("ic_header", "/* head %s */");
                       m->SetTag("ic_global", "/* tail %d */");
                   },
                   1, "Motor.h",
                   {"/*#UBLK-END-HEADERH*/\n\n/* head %s */\n\n\n", "/*#UBLK-END-GLOBALH*/\n\n/* tail %d */\n\n\n#endif"},
                   {}}),
    [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Module, CModuleText,
    ::testing::Values(
        // A struct first named in a parameter list is declared at file scope
        // first, in the header and in the implementation file, or the
        // prototype and the definition declare two different structs.
        ModuleCase{"StructOfAParameterIsDeclaredAtFileScope",
                   [](CEdge& t, MClass* m) {
                       t.CModule(t.DesignView(), "Person");
                       CodegenFixture::AddParameter(t.Operation(m, "serve", "void", 1), "who", "struct Person*");
                       // "hold" is private and gets no prototype in the header, yet the union it
                       // returns is expected among the declarations there. The result type counts
                       // just like a parameter type.
                       CodegenFixture::AddParameter(t.Operation(m, "hold", "union Slot *", 3), "n", "int");
                   },
                   0, "Motor.h",
                   {"struct Person;\nunion Slot;\n\n/* -- Module: Motor -- */\n",
                    "void Motor_serve(struct Person* who);\n"},
                   {}},
        ModuleCase{"StructOfAStaticFunctionIsDeclaredInItsFile",
                   [](CEdge& t, MClass* m) {
                       MOperation* helper = t.Operation(m, "helper", "void", 1);
                       // Makes the function static. As its prototype stays out of the header, the
                       // struct is declared in Motor.c, after the include and before the
                       // definition.
                       helper->m_ownerScope = 1;
                       CodegenFixture::AddParameter(helper, "who", "struct Person *");
                   },
                   0, "Motor.c", {"#include \"Motor.h\"\n\nstruct Person;\n\n", "static void helper(struct Person * who)\n"},
                   {}},
        // A module named by its type text only, as Rose and most XMI files
        // name types, is a struct the variable points to, as one named by
        // its uuid is.
        ModuleCase{"ModuleNamedByTextIsAPointerToItsStruct",
                   [](CEdge& t, MClass* m) {
                       // The module must exist in the model for the bare type text to be
                       // recognized as its name.
                       t.CModule(t.DesignView(), "BookCategory");
                       t.Attribute(m, "category", "BookCategory", 1);
                       // This text already has its star, so only "struct" is inserted, behind the
                       // const. The plain name on the line above gains both the keyword and a
                       // star.
                       t.Attribute(m, "spare", "const BookCategory*", 1);
                       t.Operation(m, "current", "BookCategory", 1);
                       CodegenFixture::AddParameter(t.Operation(m, "use", "void", 1), "with", "BookCategory");
                   },
                   0, "Motor.h",
                   {"struct BookCategory;\n\n", "extern struct BookCategory * m_category;\n",
                    "extern const struct BookCategory* m_spare;\n", "struct BookCategory * Motor_current();\n",
                    "void Motor_use(struct BookCategory * with);\n"},
                   {"extern BookCategory"}},
        // C has no templates: a template parameter is "void *" wherever the
        // module names it.
        ModuleCase{"TemplateParameterIsOneTypeEverywhere",
                   [](CEdge& t, MClass* m) {
                       // A parameter on the module itself, with an empty type, makes T a template
                       // parameter.
                       CodegenFixture::AddParameter(m, "T", "");
                       t.Attribute(m, "item", "T", 1);
                       t.Operation(m, "peek", "T", 1);
                       // The star of the text is kept behind the replacement, so "T*" turns into
                       // "void **" while plain "T" turns into "void *".
                       t.Operation(m, "first", "T*", 1);
                       CodegenFixture::AddParameter(t.Operation(m, "put", "void", 1), "value", "T");
                       // "Tally" begins with the same letter and must survive, which shows that T
                       // is replaced as a whole word and not as a piece of text.
                       CodegenFixture::AddParameter(t.Operation(m, "count", "int", 1), "Tally", "int");
                   },
                   0, "Motor.h",
                   {"extern void * m_item;\n", "void * Motor_peek();\n", "void ** Motor_first();\n",
                    "void Motor_put(void * value);\n", "int Motor_count(int Tally);\n"},
                   {"T "}},
        // Functions of two modules cannot collide: each is named behind its
        // module's prefix, the namespace tag first; a static or "extern"
        // function, "main" and a name that already carries the prefix stay.
        ModuleCase{"FunctionsAreNamedBehindTheirModule",
                   [](CEdge& t, MClass* m) {
                       // The row looks at Motor.c because the static "reset" could not be seen in
                       // the header. Adding the prefix without looking at the name would turn the
                       // third function into Motor_Motor_stop.
                       t.Operation(m, "start", "void", 1);
                       t.Operation(m, "main", "int", 1);
                       t.Operation(m, "Motor_stop", "void", 1);
                       CodegenFixture::AddConstraint(t.Operation(m, "abs", "int", 1), "extern");
                       t.Operation(m, "reset", "void", 1)->m_ownerScope = 1;
                   },
                   0, "Motor.c",
                   {"void Motor_start()\n", "int main()\n", "void Motor_stop()\n", "static void reset()\n"},
                   {"Motor_main", "Motor_Motor_stop", "Motor_abs", "Motor_reset"}},
        ModuleCase{"NamespaceTagComesFirstInTheFunctionPrefix",
                   [](CEdge& t, MClass* m) {
                       // Dots become underscores in the file name and in the function prefix
                       // alike, so "start" ends up as hw_drive_Motor_start.
                       m->SetNamespace("hw.drive");
                       t.Operation(m, "start", "void", 1);
                   },
                   0, "hw_drive_Motor.h", {"void hw_drive_Motor_start();\n"}, {}},
        ModuleCase{"EachVisibilityPublicFirstNeverProtectedOrPrivate",
                   [](CEdge& t, MClass* m) {
                       // The variables are added in the reverse of the expected order, so "pub"
                       // before "pack" can only come from sorting by visibility. The numbers 1 and
                       // 4 reach the header, 2 and 3 do not.
                       t.Attribute(m, "priv", "int", 3);
                       t.Attribute(m, "pack", "int", 4);
                       t.Attribute(m, "prot", "int", 2);
                       t.Attribute(m, "pub", "int", 1);
                   },
                   0, "Motor.h", {"extern int m_pub;\n\nextern int m_pack;\n"}, {"m_priv", "m_prot"}},
        ModuleCase{"ArrayTypeMovesBehindTheName",
                   [](CEdge& t, MClass* m) { t.Attribute(m, "buf", "char[32]", 1); }, 0, "Motor.h",
                   {"extern char m_buf[32];\n"}, {}},
        ModuleCase{"ConstTypeGetsNoSecondConst",
                   [](CEdge& t, MClass* m) {
                       // Changeability 1 asks for const. This type text already begins with it and
                       // stays as it is, whereas "int" on the next line becomes "const int". The
                       // value 10 follows as a comment, since an extern declaration with an
                       // initializer would define the variable wherever the header is included.
                       t.Attribute(m, "name", "const char *", 1)->m_changeability = 1;
                       t.Attribute(m, "max", "int", 1, "10")->m_changeability = 1;
                   },
                   0, "Motor.h", {"extern const char * m_name;\n", "extern const int m_max; //= 10;\n"},
                   {"const const"}},
        ModuleCase{"FunctionPointerNameGetsNoPrefix",
                   [](CEdge& t, MClass* m) { t.Attribute(m, "(*handler)(int)", "void", 1); }, 0,
                   "Motor.h", {"extern void (*handler)(int);\n"}, {"m_("}},
        ModuleCase{"PublicCountDeclaredWithItsValueAsComment",
                   [](CEdge& t, MClass* m) { t.Attribute(m, "count", "int", 1, " 0\n"); }, 0, "Motor.h",
                   {"extern int m_count; //= 0;\n"}, {}},
        ModuleCase{"StaticVariableIsNotDeclaredInTheHeader",
                   [](CEdge& t, MClass* m) { t.Attribute(m, "hidden", "int", 1, "1", true); }, 1,
                   "Motor.h", {}, {"m_hidden", "attr="}},
        ModuleCase{"OneLineTypedefWithoutIndentation",
                   [](CEdge& t, MClass* m) {
                       MClass* id = t.AddClass(m, "Id");
                       id->SetStereotype("typedef");
                       id->SetTag("typedefval", "unsigned long");
                       // No "typedefval" tag is set here, so the generator falls back to int.
                       MClass* plain = t.AddClass(m, "Number");
                       plain->SetStereotype("typedef");
                   },
                   1, "Motor.h", {"\ntypedef unsigned long Id;\n", "\ntypedef int Number;\n"},
                   {"struct Id", "CLASSDEF*/ /* kv:00000000-0000-0000-0000-00000000004f"}},
        ModuleCase{"NestedStructWithOperationsGetsTheNote",
                   [](CEdge& t, MClass* m) {
                       MClass* point = t.AddClass(m, "Point");
                       t.Attribute(point, "x", "int", 1);
                       // A C struct cannot contain functions, so "move" is left out and a note
                       // takes its place, while the member x is still written.
                       t.Operation(point, "move", "void", 1);
                   },
                   0, "Motor.h",
                   {"   struct Point\n   {\n      /* operations not allowed for struct, union or enum */\n\n"
                    "      int m_x;\n\n   };\n"},
                   {"move"}},
        ModuleCase{"NestedEnumeratorsWithCommasAndValue",
                   [](CEdge& t, MClass* m) {
                       // Enumerators keep their bare names, without type or "m_" prefix. A comma
                       // follows A and B but not the last one, and the initial value 5 becomes "C
                       // = 5".
                       MClass* e = t.AddClass(m, "Letters");
                       e->SetStereotype("enumeration");
                       t.Attribute(e, "A", "", 1);
                       t.Attribute(e, "B", "", 1);
                       t.Attribute(e, "C", "", 1, "5");
                   },
                   0, "Motor.h", {"   enum Letters\n   {\n      A,\n      B,\n      C = 5\n\n   };\n"},
                   {"extern int A", "m_A", "int A"}},
        ModuleCase{"TypedefStructAtDepthOneAndMemberNameDeeper",
                   [](CEdge& t, MClass* m) {
                       MClass* point = t.AddClass(m, "Point");
                       CodegenFixture::AddConstraint(point, "typedef");
                       MClass* size = t.AddClass(point, "Size");
                       // C allows no typedef inside a struct. At this depth the constraint
                       // therefore has another effect: the name is put behind the closing brace
                       // and declares a member called Size. Point, one level up, becomes a real
                       // typedef.
                       CodegenFixture::AddConstraint(size, "typedef");
                       MClass* value = t.AddClass(m, "Value");
                       value->SetStereotype("union");
                       CodegenFixture::AddConstraint(value, "static");
                   },
                   0, "Motor.h",
                   {"   typedef struct Point\n   {\n", "      struct Size\n      {\n      } Size;\n",
                    "   } Point;\n", "   static union Value\n   {\n   };\n"},
                   {"typedef struct Size"}},
        ModuleCase{"TemplateGetsTheWarning",
                   [](CEdge&, MClass* m) { CodegenFixture::AddParameter(m, "T", ""); }, 0, "Motor.h",
                   {"\n/* WARNING: This language does not support templates! */\n\n/* -- Module: Motor -- */"},
                   {}},
        ModuleCase{"SelfAssociationGivesOneVariablePerEnd",
                   [](CEdge& t, MClass* m) {
                       MClass* point = t.AddClass(m, "Point");
                       MAssociation* self = t.AddAssociation(point, point, "", "0..1");
                       // An end yields a variable only if it is navigable. AddAssociation leaves
                       // the second end navigable, so switching on the first gives two variables,
                       // which is why each expected text holds its line twice. With no role name,
                       // the name comes from the class: m_thePoint.
                       self->m_end1.m_navigable = true;
                       self->m_end1.m_visibility = 1;
                       MAssociation* module = t.AddAssociation(m, m, "", "1");
                       module->m_end1.m_navigable = true;
                       module->m_end1.m_visibility = 4;
                   },
                   0, "Motor.h",
                   {"      Point * m_thePoint;\n\n      Point * m_thePoint;\n\n",
                    "extern struct Motor * m_theMotor;\n\nextern struct Motor * m_theMotor;\n\n"},
                   {}},
        ModuleCase{"AssociationForms",
                   [](CEdge& t, MClass* m) {
                       MClass* wheel = t.AddClass(m, "Wheel");
                       CodegenFixture::AddConstraint(wheel, "typedef");
                       // Multiplicity and the final 2 decide the form together. By value, "0..4"
                       // gives an array of its upper bound, Wheel m_wheels[4], and "1..*" gives
                       // Wheel * because the size is open. Without the 2 each form gains a star:
                       // "*" gives Wheel ** and "2" gives Wheel * m_pair[2].
                       t.AddAssociation(m, wheel, "wheels", "0..4", 2);
                       t.AddAssociation(m, wheel, "", "*");
                       t.AddAssociation(m, wheel, "spare", "1", 2);
                       t.AddAssociation(m, wheel, "all", "1..*", 2);
                       t.AddAssociation(m, wheel, "pair", "2");
                       // Switching navigability off must remove the variable altogether, which the
                       // absent text m_hidden checks.
                       t.AddAssociation(m, wheel, "hidden", "1")->m_end2.m_navigable = false;
                       t.AddAssociation(m, wheel, "engine", "1")->m_end2.m_codeType =
                           "struct Engine *m_engine";
                   },
                   0, "Motor.h",
                   {"extern Wheel m_wheels[4];\n", "extern Wheel ** m_theWheelList;\n",
                    "extern Wheel m_spare;\n", "extern Wheel * m_all;\n", "extern Wheel * m_pair[2];\n",
                    "extern struct Engine *m_engine;\n"},
                   {"m_hidden", "Motor::Wheel"}},
        ModuleCase{"DefaultTypesAndDefaultValueAsComment",
                   [](CEdge& t, MClass* m) {
                       MOperation* f = t.Operation(m, "f", "???", 1);
                       CodegenFixture::AddParameter(f, "n", "", "3");
                       CodegenFixture::AddParameter(f, "buf", "char[8]");
                       t.Attribute(m, "v", "???", 1);
                   },
                   0, "Motor.h", {"void Motor_f(int n /* = 3 */, char buf[8]);\n", "extern int m_v;\n"}, {}},
        ModuleCase{"ExternAndStaticFunctions",
                   [](CEdge& t, MClass* m) {
                       // An extern function is declared with the keyword and under its bare name.
                       // The static one below has no prototype, and the absent text "s();" would
                       // catch it with or without a module prefix.
                       CodegenFixture::AddConstraint(t.Operation(m, "e", "int", 1), "extern");
                       t.Operation(m, "s", "int", 1)->m_ownerScope = 1;
                   },
                   0, "Motor.h", {"extern int e();\n"}, {"s();"}},
        // A static function stays in its file: defined static there, with no
        // prototype in the header.
        ModuleCase{"StaticFunctionIsDefinedStaticInItsFileOnly",
                   [](CEdge& t, MClass* m) { t.Operation(m, "s", "int", 1)->m_ownerScope = 1; },
                   0, "Motor.c", {"static int s()\n{\n}\n"}, {}},
        ModuleCase{"DocumentationInTheImplementationFile",
                   [](CEdge& t, MClass* m) {
                       // Used with the same kind of module in two rows: this one proves that the
                       // texts are gone from the header, the next that they stand in Motor.c.
                       t.Settings().docInImplementation = true;
                       t.Operation(m, "start", "void", 1)->m_documentation = "Starts it.";
                       t.Attribute(m, "count", "int", 1)->m_documentation = "Runs.";
                   },
                   0, "Motor.h", {"void Motor_start();\n"}, {"Starts it.", "Runs."}},
        ModuleCase{"DocumentationInTheImplementationFileIsThere",
                   [](CEdge& t, MClass* m) {
                       t.Settings().docInImplementation = true;
                       t.Operation(m, "start", "void", 1)->m_documentation = "Starts it. */ x";
                       t.Attribute(m, "count", "int", 1)->m_documentation = "Runs.";
                   },
                   0, "Motor.c", {"/**\n * Starts it. * / x\n */\nvoid Motor_start()\n", "/**\n * Runs.\n */\nint m_count;\n"},
                   {}}),
    [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Implementation, CModuleText,
    ::testing::Values(
        ModuleCase{"NewFunctionAtLevelTwo",
                   [](CEdge& t, MClass* m) { t.Operation(m, "start", "void", 1); }, 2, "Motor.c",
                   {"\nvoid Motor_start()\n/*#UBLK-BEG-METHOD*/ /* kv:", " */\n{\n}\n/*#UBLK-END-METHOD*/\n\n",
                    "/*#UBLK-BEG-HEADERC*/\n/*\n", "// Description : See header for description\n",
                    "#include \"Motor.h\"\n\n"},
                   {"#ifndef"}},
        ModuleCase{"LevelZeroBodies",
                   [](CEdge& t, MClass* m) {
                       t.Operation(m, "start", "void", 1);
                       // The stored body is on one line. Its closing brace is expected on a line
                       // of its own, and "start", which has no body, gets a pair of empty braces.
                       t.Operation(m, "stop", "int", 1, "{ return 0; }");
                   },
                   0, "Motor.c", {"void Motor_start()\n{\n}\n\n\n", "int Motor_stop()\n{ return 0;\n}\n\n"}, {"UBLK"}},
        ModuleCase{"DefinitionsWithoutExternAndWithValues",
                   [](CEdge& t, MClass* m) {
                       t.Attribute(m, "count", "int", 1, "0");
                       // Added second but expected last: the static variable follows the public
                       // and the protected one. "state" has no value, so it is defined without an
                       // initializer.
                       t.Attribute(m, "hidden", "int", 3, "1", true);
                       t.Attribute(m, "state", "int", 2);
                   },
                   0, "Motor.c", {"int m_count = 0;\n\nint m_state;\n\nstatic int m_hidden = 1;\n"},
                   {"extern"}},
        ModuleCase{"InlineHasNoDefinitionPrivateNoPrototype",
                   [](CEdge& t, MClass* m) {
                       // The constraint keeps the definition out of Motor.c. The private and
                       // protected functions beside it are defined there under the module prefix
                       // and without static.
                       CodegenFixture::AddConstraint(t.Operation(m, "peek", "int", 1), "inline");
                       t.Operation(m, "helper", "int", 3);
                       t.Operation(m, "guarded", "int", 2);
                   },
                   0, "Motor.c", {"int Motor_helper()\n", "int Motor_guarded()\n"}, {"peek"}},
        ModuleCase{"PrivateFunctionNotInTheHeader",
                   [](CEdge& t, MClass* m) {
                       // Counterpart of the row above: the same two functions must leave no trace
                       // in the header.
                       t.Operation(m, "helper", "int", 3);
                       t.Operation(m, "guarded", "int", 2);
                   },
                   0, "Motor.h", {}, {"helper", "guarded"}},
        ModuleCase{"ProCFileIncludesItsHeader",
                   [](CEdge&, MClass* m) { CodegenFixture::AddConstraint(m, "pro_c"); }, 1, "Motor.pc",
                   {"#include \"Motor.h\"\n"}, {}},
        ModuleCase{"NamespacedModuleIncludesItsPrefixedHeader",
                   [](CEdge&, MClass* m) { m->SetNamespace("hw"); }, 1, "hw_Motor.c",
                   {"#include \"hw_Motor.h\"\n"}, {}},
        ModuleCase{"RootNoIncludeLeavesTheEmptyLine",
                   [](CEdge& t, MClass* m) {
                       // The constraint sits on the model's root yet acts on Motor. It suppresses
                       // the include of the related Logger and even that of Motor's own header;
                       // the blank lines around them remain.
                       CodegenFixture::AddConstraint(t.Root(), "no_include");
                       t.AddGeneralization(m, t.CModule(t.DesignView(), "Logger"), MKind::Realization);
                   },
                   1, "Motor.c", {"/*#UBLK-END-HEADERC*/\n\n\n\n/*#UBLK-BEG-GLOBALC*/"}, {"#include"}},
        ModuleCase{"RelatedModuleIncludedOnceBeforeTheOwnHeader",
                   [](CEdge& t, MClass* m) {
                       MClass* logger = t.CModule(t.DesignView(), "Logger");
                       t.AddGeneralization(m, logger, MKind::Realization);
                       // A second relation to Logger must not give a second include. The expected
                       // text runs from the header block's end to Motor.h, so a repeated line in
                       // between would break the match.
                       t.AddAssociation(m, logger, "log", "1");
                       // Here the relation points from Other to Motor. Only modules that Motor
                       // itself refers to are included, so Other.h must not appear.
                       t.AddGeneralization(t.CModule(t.DesignView(), "Other"), m);
                   },
                   1, "Motor.c", {"/*#UBLK-END-HEADERC*/\n\n#include \"Logger.h\"\n\n#include \"Motor.h\"\n\n"},
                   {"Other.h"}},
        ModuleCase{"InterfaceWithOneConcreteOperation",
                   [](CEdge& t, MClass* m) {
                       // Turns the module created by the test into an interface. A single
                       // operation that is not abstract is enough to get an implementation file,
                       // which then holds that operation alone.
                       m->m_kind = MKind::Interface;
                       t.Operation(m, "a", "void", 1)->m_isAbstract = true;
                       t.Operation(m, "b", "void", 1);
                   },
                   0, "Motor.c", {"void Motor_b()\n"}, {"a()"}},
        ModuleCase{"StoredBodiesWinOverTheOldFile",
                   [](CEdge& t, MClass* m) {
                       // With this setting the method blocks end in the "--integral--" mark and
                       // take their bodies from the model. "start" has none stored and gets empty
                       // braces.
                       t.Settings().integralMethodCode = true;
                       t.Operation(m, "start", "void", 1);
                       t.Operation(m, "stop", "int", 1, "{\n   return 0;\n}");
                   },
                   1, "Motor.c",
                   {" */\n{\n}\n/*#UBLK-END-METHOD*/ /*--integral--*/\n\n",
                    " */\n{\n   return 0;\n}\n/*#UBLK-END-METHOD*/ /*--integral--*/\n\n"},
                   {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Adds nothing to CEdge; it gives the tests that work on real files a suite of their own without a
// parameter.
class CFiles : public CEdge
{
};

TEST_F(CFiles, ExistingFileKeepsItsHeaderBlockAtEitherLevel)
{
    MClass* motor = CModule(DesignView(), "Motor");
    for (const int level : {1, 2}) {
        ASSERT_TRUE(GenerateC({motor}, 2));
        std::string header = File("Motor.h");
        const std::string begin = "/*#UBLK-BEG-HEADERH*/\n";
        // Points just behind the begin marker and its line break. The replacement ends where the
        // end marker starts, so both markers survive and the block stays readable for the next
        // run.
        const size_t from = header.find(begin) + begin.size();
        header.replace(from, header.find("/*#UBLK-END-HEADERH*/") - from, "/* mine */\n");
        WriteBytes(SourceDir() + "/Motor.h", header);
        ASSERT_TRUE(GenerateC({motor}, level));
        EXPECT_NE(File("Motor.h").find(begin + "/* mine */\n/*#UBLK-END-HEADERH*/"), std::string::npos)
            << level;
    }
}

// Level 0 writes no blocks into the header and so has no reason to parse the old one: damage there
// does no harm. The implementation file is read at each level because it holds hand-written
// function bodies.
TEST_F(CFiles, LevelZeroDoesNotReadTheOldHeaderButAlwaysTheImplementation)
{
    MClass* motor = CModule(DesignView(), "Motor");
    ASSERT_TRUE(GenerateC({motor}, 1));
    WriteBytes(SourceDir() + "/Motor.h", "/*#UBLK-BEG-GLOBALH*/\nbroken\n");
    // The generator is driven directly, so that header and implementation file each give a result
    // of their own. Indentation and level have to be set before writing.
    AX_GeneModuleC generator(m_manager);
    generator.SetIndent(3);
    generator.SetMarkerLevel(0);
    EXPECT_TRUE(generator.WriteHeaderFile(*motor));

    std::string implementation = File("Motor.c");
    // 21 is the length of the marker being erased. The global block then has a beginning but no
    // end.
    implementation.erase(implementation.find("/*#UBLK-END-GLOBALC*/"), 21);
    WriteBytes(SourceDir() + "/Motor.c", implementation);
    EXPECT_FALSE(generator.WriteImplementationFile(*motor));
    // A refused file must stay byte for byte as it was, or the code between its markers would be
    // lost.
    EXPECT_EQ(File("Motor.c"), implementation);
}

// A module that turns into a struct needs no implementation file any more, but the old one may
// contain written code. It is renamed, not deleted, and the header is still generated.
TEST_F(CFiles, StructModuleMovesItsOldImplementationAside)
{
    MClass* motor = CModule(DesignView(), "Motor");
    ASSERT_TRUE(GenerateC({motor}, 1));
    const std::string old = File("Motor.c");
    // Occupies the first backup name, so the generator has to move on to Motor.1.bak.
    WriteBytes(SourceDir() + "/Motor.bak", "older copy");
    motor->SetStereotype("struct");
    ASSERT_TRUE(GenerateC({motor}, 1));
    EXPECT_FALSE(Exists("Motor.c"));
    EXPECT_EQ(File("Motor.bak"), "older copy");  // never overwritten
    EXPECT_EQ(File("Motor.1.bak"), old);
    EXPECT_TRUE(Exists("Motor.h"));
}

TEST_F(CFiles, PureInterfaceGetsNoImplementationFile)
{
    MClass* driver = CModule(DesignView(), "Driver", MKind::Interface);
    Operation(driver, "drive", "void", 1)->m_isAbstract = true;
    // An interface without any operations is treated like one whose operations are abstract: there
    // is nothing to define, so no implementation file is written.
    MClass* empty = CModule(DesignView(), "Empty", MKind::Interface);
    ASSERT_TRUE(GenerateC({driver, empty}, 1));
    EXPECT_TRUE(Exists("Driver.h"));
    EXPECT_FALSE(Exists("Driver.c"));
    EXPECT_FALSE(Exists("Empty.c"));
}

TEST_F(CFiles, DeletedFunctionIsReportedInTheGlobalBlock)
{
    MClass* motor = CModule(DesignView(), "Motor");
    MOperation* stop = Operation(motor, "stop", "int", 1);
    AddParameter(stop, "code", "int");
    // Leaves a header that still carries the marker and prototype of "stop". The later run needs
    // it, as the model no longer knows the function by then.
    ASSERT_TRUE(GenerateC({motor}, 1));
    // Copied now because the operation is deleted two lines further on, while the expected text
    // still needs its key.
    const wxString key = stop->m_uuid;
    motor->RemoveOperation(stop, true);
    // Removing the operation only detaches it from the module; freeing it is left to the caller.
    delete stop;
    AX_GeneModuleC generator(m_manager);
    generator.SetIndent(3);
    generator.SetMarkerLevel(1);
    ASSERT_TRUE(generator.WriteHeaderFile(*motor));
    EXPECT_TRUE(generator.HasRemovedMethods());
    // The report gives time, key and the full old prototype, each behind "//" and the whole inside
    // one comment, so it cannot affect compilation. The minute is part of the text, so the fixture
    // has to supply a fixed time.
    EXPECT_NE(File("Motor.h").find("/*#UBLK-BEG-GLOBALH*/\n/*\n//*** Removed methods: 07 Mar 2025 09:05\n"
                                   "//---\n//uuid=" + Utf8(key) + "\n//int Motor_stop(int code);\n*/\n\n"
                                   "/*#UBLK-END-GLOBALH*/"),
              std::string::npos)
        << File("Motor.h");
}

TEST_F(CFiles, TemplatesGiveHeadAndTail)
{
    // The templates must be in place before generation. They supply the beginning and end of each
    // file, including the guard, which is why the header's last line differs from the built-in
    // _MOTOR_H_ form.
    InstallTemplates("c", {"code_h.txt", "code_c.txt"});
    MClass* motor = CModule(DesignView(), "Motor");
    ASSERT_TRUE(GenerateC({motor}, 2));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(File("Motor.h").rfind("/* Motor.h - C, Full markers */\n", 0), 0u);
    EXPECT_NE(File("Motor.h").find("#endif /* MOTOR_H */\n"), std::string::npos);
    // A new file at level 2 would otherwise receive the built-in description; the template's head
    // replaces it.
    EXPECT_EQ(File("Motor.h").find("Description"), std::string::npos);
    EXPECT_NE(File("Motor.c").find("/* end of Motor.c */\n"), std::string::npos);
}

TEST_F(CFiles, FailingTemplateLeavesItsErrorLine)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_settings.systemDir, 0755, wxPATH_MKDIR_FULL));
    // The text lacks the place where the generated code belongs, which makes the template fail. It
    // also contains a comment end.
    WriteBytes(m_settings.systemDir + "/code_h.txt", "no data placeholder */ here\n");
    MClass* motor = CModule(DesignView(), "Motor");
    // A failing template does not fail the generation: the call still succeeds and the header
    // falls back to its built-in guard, behind one line of comment that names the error.
    ASSERT_TRUE(GenerateC({motor}, 1));
    const std::string header = File("Motor.h");
    EXPECT_EQ(header.rfind("/* TEMPLATE ERROR:  ", 0), 0u) << header;
    EXPECT_NE(header.find(" */\n#ifndef _MOTOR_H_\n"), std::string::npos);
    EXPECT_EQ(File("Motor.c").find("TEMPLATE ERROR"), std::string::npos);  // no code_c.txt at all
}

} // namespace
} // namespace kv_test_c_vb
