// The generated files of a model with associations, templates, nested types,
// two classes in one namespace and include, using and forward tags are
// accepted by the real compiler.

#include "GoldenModel.h"

#include <wx/dir.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves the declaration of this variable to the program. CheckSyntax passes it on, so the
// compiler runs with the environment of the test itself.
extern char** environ;

namespace {

// Runs the compiler on one file (argument vector, no shell); its exit status,
// or -1 when it could not be started. Its messages go to `log`.
int CheckSyntax(const wxString& directory, const wxString& file, const wxString& log)
{
    // The option and its directory form one argument. With no shell to split it, a directory name
    // with spaces stays whole.
    const std::string include = "-I" + std::string(directory.utf8_str());
    const std::string path(file.utf8_str());
    const std::string logPath(log.utf8_str());
    // Only syntax and types are checked, and no object file is written. Warnings reach the log but
    // leave the exit status at 0, since nothing turns them into errors. "-x c++" must stand before
    // the path, as it applies to the files after it; it makes a template's .h an ordinary source
    // unit.
    std::vector<std::string> args = {"g++", "-fsyntax-only", "-std=c++17", "-Wall", include, "-x", "c++", path};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so that vector must neither change nor go away
    // before the spawn.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard error goes to the log. Truncating matters because the test uses one log
    // name for every unit.
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // The result is an error number, not -1 with errno; 0 means that the child was started.
    const int started = posix_spawnp(&pid, "g++", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    // A compiler ended by a signal has no exit status, so it gives -1 like one that never started.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class CppCompile : public GeneratedModel, public ::testing::WithParamInterface<int>
{
protected:
    // Order and Item share the namespace app.model; Box is a template.
    std::vector<MClass*> BuildCompileModel()
    {
        MPackage* view = DesignView();
        MClass* printable = AddClass(view, "Printable", MKind::Interface);
        MOperation* print = Operation(printable, "print", "void", 1);
        print->m_isAbstract = true;
        print->m_isQuery = true;

        MClass* customer = AddClass(view, "Customer");
        customer->SetNamespace("app.model");
        // The name attribute is a std::string, so the generated header needs this include to
        // compile.
        customer->SetTag("includeh", "<string>");
        Attribute(customer, "name", "std::string", 3);
        Operation(customer, "getName", "std::string", 1, "{ return m_name; }")->m_isQuery = true;

        MClass* item = AddClass(view, "Item");
        item->SetNamespace("app.model");
        Attribute(item, "price", "double", 3);
        Attribute(item, "count", "int", 3, "0", true);
        Attribute(item, "codes", "short[4]", 2);
        // The tag holds the constructor's initialiser list. It names the member m_price, as the
        // attribute price is generated with the m_ prefix.
        Operation(item, "Item", "", 1)->SetTag("ic_initm", ": m_price(0)");
        Operation(item, "~Item", "", 1)->m_isPolymorphic = true;
        MClass* detail = AddClass(item, "Detail");
        Attribute(detail, "note", "int", 3);
        Operation(detail, "describe", "int", 1, "{ return m_note; }")->m_isQuery = true;
        MClass* code = AddClass(item, "Code");
        code->SetStereotype("typedef");
        code->SetTag("typedefval", "long");

        MClass* order = AddClass(view, "Order");
        order->SetNamespace("app.model");
        order->SetTag("includeh", "<list>;\"Printable.h\"");
        order->SetTag("using", "std::*");
        // The braces name the namespace the declarations belong to; it must match the one given to
        // Customer and Item above.
        order->SetTag("forward", "{app::model} class Customer; class Item;");
        // Only the body of print uses std::printf, so the include goes to the implementation file.
        order->SetTag("includec", "<cstdio>");
        AddGeneralization(order, printable, MKind::Realization);
        AddAssociation(order, item, "items", "0..*", 2);
        AddAssociation(order, customer, "buyer", "1");
        AddAssociation(order, item, "top", "3");
        // This body compiles only if the composite end "items" becomes a container of Item
        // pointers held by value and the private price gets a get_price accessor.
        MOperation* total = Operation(order, "total", "double", 1,
                                      "{\n   double sum = 0;\n   for (Item* i : m_items)\n"
                                      "      sum += i->get_price();\n   return sum;\n}");
        total->m_isQuery = true;
        MOperation* orderPrint = Operation(order, "print", "void", 1,
                                           "{\n   std::printf(\"%d\\n\", static_cast<int>(m_items.size()));\n}");
        orderPrint->m_isQuery = true;
        orderPrint->m_isPolymorphic = true;
        MOperation* add = Operation(order, "add", "void", 1, "{\n   m_items.push_back(item);\n}");
        AddParameter(add, "item", "Item*");

        MClass* box = AddClass(view, "Box");
        AddParameter(box, "T", "");
        AddParameter(box, "Size", "int", "2");
        Attribute(box, "value", "T", 3);
        Attribute(box, "instances", "int", 1, "0", true);
        Operation(box, "get", "T", 1, "{ return m_value; }")->m_isQuery = true;
        MClass* intBox = AddClass(view, "IntBox");
        // The constraint supplies the template arguments, so IntBox derives from Box with T as int
        // and Size as 3 instead of the default 2.
        AddConstraint(AddGeneralization(intBox, box), "bind int, 3");

        MClass* shape = AddClass(view, "Shape");
        MOperation* area = Operation(shape, "area", "double", 1);
        area->m_isAbstract = true;
        area->m_isQuery = true;
        Operation(shape, "~Shape", "", 1)->m_isPolymorphic = true;
        MClass* circle = AddClass(view, "Circle");
        AddGeneralization(circle, shape)->m_isPolymorphic = true;
        Attribute(circle, "radius", "double", 3, "1.0");
        Operation(circle, "area", "double", 1, "{ return m_radius * m_radius * 3; }")->m_isQuery = true;
        circle->SetTag("includeh", "\"Shape.h\"");

        MClass* point = AddClass(view, "Point");
        point->SetStereotype("struct");
        Attribute(point, "x", "int", 1);
        MClass* color = AddClass(view, "Color");
        color->SetStereotype("enumeration");
        Attribute(color, "Red", "", 1);
        Attribute(color, "Blue", "", 1, "4");

        // Detail and Code are left out because they are nested in Item and come with its files.
        return {printable, customer, item, order, box, intBox, shape, circle, point, color};
    }
};

TEST_P(CppCompile, EveryImplementationFileAndTemplateHeaderPassesTheCompiler)
{
    const std::vector<MClass*> classes = BuildCompileModel();
    ASSERT_TRUE(Generate(classes, GetParam()));
    const wxString directory = SourceDir();
    std::vector<wxString> units;
    for (const MClass* cls : classes) {
        // A template is checked through its header, which brings in the implementation.
        const bool isTemplate = !cls->m_parameters.empty();
        const wxString unit = directory + "/" + cls->m_name + (isTemplate ? ".h" : ".cpp");
        if (wxFileExists(unit))
            units.push_back(unit);
    }
    // The seven are Box.h and the .cpp files of Customer, Item, Order, IntBox, Shape and Circle.
    // Without this count, a file that was not generated would be skipped above and the test would
    // still pass.
    ASSERT_EQ(units.size(), 7u);  // no file for the interface, the struct and the enum
    for (const wxString& unit : units) {
        const wxString log = m_dir.File("compiler.log");
        const int status = CheckSyntax(directory, unit, log);
        // A compiler that cannot run ends the test at once, while a rejected file is only
        // recorded, so the remaining units are still checked.
        ASSERT_NE(status, -1) << "g++ could not be started";
        EXPECT_EQ(status, 0) << unit << "\n" << ReadBytes(log) << "\n" << ReadBytes(unit);
    }
}

INSTANTIATE_TEST_SUITE_P(MarkerLevels, CppCompile, ::testing::Values(0, 1, 2));

} // namespace
