// The generated C and Pro*C files of a model with nested structs, unions,
// enums and typedefs, module variables (static ones too) and associations to
// typedef'd types are accepted by the real C compiler.

#include "CVbModel.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Builds a model of several C modules, has the generator write their files and lets gcc judge each
// implementation file, so a result that merely looks right as text still fails. The fixture's
// builder supplies the modules, the parameterized test generates them at its marker level, and
// CheckCSyntax runs the compiler in a child process that gets this process's environment.
// Generation must come first, because the checker reads the files from the source directory. A
// second test compiles a small source of its own that includes two generated headers.
extern char** environ;

namespace kv_test_c_vb {
namespace {

// Runs "gcc -fsyntax-only -std=c11" on one file as C (argument vector, no
// shell); its exit status, or -1 when it could not be started. Its messages
// go to `log`.
int CheckCSyntax(const wxString& directory, const wxString& file, const wxString& log)
{
    const std::string include = "-I" + Utf8(directory);
    const std::string path = Utf8(file);
    const std::string logPath = Utf8(log);
    // "-x c" must stand before the path: gcc does not know the ending .pc and would take such a
    // file for linker input, leaving its C unchecked.
    std::vector<std::string> args = {"gcc", "-fsyntax-only", "-std=c11", include, "-x", "c", path};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so that vector must stay unchanged until the
    // process has been spawned.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the child's standard error. O_TRUNC empties the log on each run, so messages
    // of a unit checked earlier do not show up under the next one.
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, "gcc", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    // Waiting also reaps the child. One ended by a signal has no exit status, so it yields -1 too,
    // not a compiler verdict.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The parameter is the marker level. The plain TEST_F below shares the fixture but has no
// parameter, so it must name its level itself and not call GetParam().
class CCompile : public CVbModel, public ::testing::WithParamInterface<int>
{
protected:
    std::vector<MClass*> BuildCompileModel()
    {
        MPackage* view = DesignView();
        MClass* logger = CModule(view, "Logger");
        Attribute(logger, "lines", "int", 1, "0");
        MOperation* log = Operation(logger, "log_line", "void", 1, "{\n   m_lines++;\n}");
        AddParameter(log, "text", "const char *");

        MClass* conveyor = CModule(view, "Conveyor");
        conveyor->SetTag("includeh", "<stddef.h>");
        // A semicolon separates the two includes. The bodies below need them: printf comes from
        // stdio.h, strncpy from string.h.
        conveyor->SetTag("includec", "<stdio.h>; <string.h>");
        conveyor->SetTag("forward", "struct Engine;");
        AddGeneralization(conveyor, logger, MKind::Realization);

        MClass* point = AddClass(conveyor, "Point");
        AddConstraint(point, "typedef");
        point->m_documentation = "A place on the belt.";
        Attribute(point, "x", "int", 1);
        // A C struct member cannot have an initializer, so writing this value out as code would
        // make the compiler reject the header.
        Attribute(point, "y", "int", 1, "0");
        MClass* size = AddClass(point, "Size");
        Attribute(size, "w", "int", 1);
        Attribute(size, "h", "int", 1);
        MClass* value = AddClass(conveyor, "Value");
        value->SetStereotype("union");
        AddConstraint(value, "typedef");
        Attribute(value, "i", "int", 1);
        Attribute(value, "d", "double", 1);
        MClass* mode = AddClass(conveyor, "Mode");
        mode->SetStereotype("enumeration");
        AddConstraint(mode, "typedef");
        Attribute(mode, "Idle", "", 1);
        Attribute(mode, "Run", "", 1, "2");
        Attribute(mode, "Stop", "", 1);
        MClass* id = AddClass(conveyor, "Id");
        id->SetStereotype("typedef");
        id->SetTag("typedefval", "unsigned long");
        MClass* plain = AddClass(conveyor, "Slot");
        Attribute(plain, "index", "int", 1);

        AddConstraint(Attribute(conveyor, "Handle", "unsigned int", 1), "typedef");
        Attribute(conveyor, "count", "int", 1, "0")->m_documentation = "Started runs.";
        Attribute(conveyor, "limit", "int", 1, "10")->m_changeability = 1;
        Attribute(conveyor, "label", "const char *", 1)->m_changeability = 1;
        Attribute(conveyor, "hidden", "int", 3, "1", true);
        Attribute(conveyor, "shared", "int", 1, "4", true);
        Attribute(conveyor, "speed", "double", 4, "1.5");
        Attribute(conveyor, "state", "int", 2);
        Attribute(conveyor, "buf", "char[32]", 1);
        // The name is already a complete declarator, so the generator has to put the type before
        // it and leave out the "m_" prefix.
        Attribute(conveyor, "(*handler)(int)", "void", 1);
        AddConstraint(Attribute(conveyor, "flags", "int", 1), "volatile");

        // A final 2 asks for the object itself, without it a pointer is declared: "origin" becomes
        // a Point pointer, "corners" with "0..4" an array of four Points. The body of "area"
        // relies on this with m_origin->m_x.
        AddAssociation(conveyor, point, "origin", "1");
        AddAssociation(conveyor, point, "path", "*");
        AddAssociation(conveyor, point, "corners", "0..4", 2);
        AddAssociation(conveyor, value, "", "1", 2);
        AddAssociation(conveyor, mode, "mode", "1", 2);
        AddAssociation(conveyor, id, "ids", "3", 2);
        AddAssociation(conveyor, id, "", "*");
        MAssociation* coded = AddAssociation(conveyor, value, "engine", "1");
        // This text replaces the declaration derived from Value. The pointer may refer to an
        // incomplete struct, which the "forward" tag above declares.
        coded->m_end2.m_codeType = "struct Engine *m_engine";

        Operation(conveyor, "start", "void", 1, "{\n   m_count = 1;\n   log_line(\"start\");\n}");
        MOperation* stop = Operation(conveyor, "stop", "int", 1,
                                     "{\n   strncpy(m_buf, reason, sizeof m_buf);\n   return code;\n}");
        // C has no default arguments, so the "0" may appear in the prototype only as a comment.
        AddParameter(stop, "code", "int", "0");
        AddParameter(stop, "reason", "char[16]");
        MOperation* tick = Operation(conveyor, "tick", "", 3, "{\n   m_state += m_hidden;\n}");
        tick->m_ownerScope = 1;
        AddConstraint(Operation(conveyor, "peek", "int", 1), "inline");
        Operation(conveyor, "area", "double", 4, "{\n   return m_speed * m_origin->m_x;\n}");
        Operation(conveyor, "reset", "???", 2, "{\n   printf(\"%d\\n\", m_count);\n}");

        MClass* sensor = CModule(view, "Sensor");
        AddConstraint(sensor, "pro_c");
        sensor->SetNamespace("hw");
        MClass* reading = AddClass(sensor, "Reading");
        AddConstraint(reading, "typedef");
        Attribute(reading, "raw", "long", 1);
        Attribute(sensor, "level", "int", 1, "0");
        Attribute(sensor, "cache", "int", 3, "0", true);
        AddAssociation(sensor, reading, "last", "1", 2);
        // Pulls Conveyor's header into Sensor's unit, so that header also has to compile outside
        // its own module.
        AddGeneralization(sensor, conveyor, MKind::Realization);
        Operation(sensor, "read", "int", 1, "{\n   return m_level + m_cache + (int)m_last.m_raw;\n}");

        MClass* driver = CModule(view, "Driver", MKind::Interface);
        MOperation* drive = Operation(driver, "drive", "void", 1);
        drive->m_isAbstract = true;
        return {logger, conveyor, sensor, driver};
    }
};

TEST_P(CCompile, EveryImplementationFilePassesTheCompiler)
{
    const std::vector<MClass*> classes = BuildCompileModel();
    ASSERT_TRUE(GenerateC(classes, GetParam()));
    const wxString directory = SourceDir();
    EXPECT_FALSE(Exists("Driver.c"));  // a pure interface needs no implementation file
    EXPECT_FALSE(Exists("hw_Sensor.c"));
    const std::vector<wxString> units = {"Logger.c", "Conveyor.c", "hw_Sensor.pc"};
    for (const wxString& unit : units) {
        ASSERT_TRUE(Exists(unit)) << unit;
        const wxString log = m_dir.File("compiler.log");
        const int status = CheckCSyntax(directory, directory + "/" + unit, log);
        // Without a compiler the remaining units are pointless, so the test stops here. A syntax
        // error is only an EXPECT, which lets the other units still be checked.
        ASSERT_NE(status, -1) << "gcc could not be started";
        EXPECT_EQ(status, 0) << unit << "\n" << ReadBytes(log) << "\n" << File(unit);
    }
    EXPECT_NE(File("Conveyor.c").find("#include \"Logger.h\"\n\n#include \"Conveyor.h\"\n"),
              std::string::npos);
    EXPECT_NE(File("hw_Sensor.pc").find("#include \"hw_Sensor.h\"\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(MarkerLevels, CCompile, ::testing::Values(0, 1, 2));

// Two modules of one dotted namespace: each header's guard is an identifier
// of its own, so including the first does not hide the second.
TEST_F(CCompile, HeadersOfOneNamespaceCanBeIncludedTogether)
{
    MClass* gear = CModule(DesignView(), "Gear");
    gear->SetNamespace("a.b");
    Operation(gear, "turn", "void", 1);
    MClass* belt = CModule(DesignView(), "Belt");
    belt->SetNamespace("a.b");
    MClass* link = AddClass(belt, "Link");
    AddConstraint(link, "typedef");
    Attribute(link, "length", "int", 1);
    ASSERT_TRUE(GenerateC({gear, belt}, 1));
    const wxString probe = SourceDir() + "/probe.c";
    // Link is a typedef from the second header. If both guards came down to the same macro, that
    // header would be skipped and this declaration would fail as an unknown type.
    WriteBytes(probe, "#include \"a_b_Gear.h\"\n#include \"a_b_Belt.h\"\n"
                      "Link probe_link;\nvoid probe(void) { turn(); }\n");
    const wxString log = m_dir.File("compiler.log");
    const int status = CheckCSyntax(SourceDir(), probe, log);
    ASSERT_NE(status, -1) << "gcc could not be started";
    EXPECT_EQ(status, 0) << ReadBytes(log) << "\n" << File("a_b_Belt.h");
}

} // namespace
} // namespace kv_test_c_vb
