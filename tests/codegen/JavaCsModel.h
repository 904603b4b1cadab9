/*
 * Drives the Java and C# generators over two fixed models and offers what is needed to check the
 * result. SetUp creates one generator per language on the fixture's model manager, and both live
 * for the whole test. A test builds a model, passes the returned classes to Generate, then reads
 * the output with FilesBelow or has a compiler run on it by RunProgram, which leaves the messages
 * in a log file. The models are tuned to compile, so bodies, tags and member names depend on each
 * other across classes.
 */
#pragma once
// The Java and C# generator tests: generating a list of classes at a marker
// level, the fixed models of the golden-file, compile and parse-back tests,
// and running a compiler with an argument vector.

#include "GoldenModel.h"
#include "codegen/AX_GeneModuleCSharp.h"
#include "codegen/AX_GeneModuleJava.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it is passed on so that the child gets the same
// environment, including PATH.
extern char** environ;

namespace kv_test_java_cs {

enum class Lang { Java, CSharp };

inline const char* LangDir(Lang lang) { return lang == Lang::Java ? "java" : "csharp"; }
inline const char* LangExt(Lang lang) { return lang == Lang::Java ? ".java" : ".cs"; }

// Every file below a directory by its path relative to it.
inline std::map<wxString, std::string> FilesBelow(const wxString& root)
{
    // A missing root gives an empty map, which covers the case that nothing was generated. The map
    // sorts by path, so the result does not depend on the order in which the directory is listed.
    std::map<wxString, std::string> files;
    if (!wxDirExists(root))
        return files;
    wxArrayString paths;
    wxDir::GetAllFiles(root, &paths);
    // The root must have no trailing slash, because one extra character is cut for the separator:
    // with root /t/src, the file /t/src/geo/Shape.java gets the key geo/Shape.java.
    for (const wxString& path : paths)
        files[path.Mid(root.length() + 1)] = ReadBytes(path);
    return files;
}

// Runs a program (argument vector, no shell) with its output going to `log`;
// its exit status, or -1 when it could not be started.
inline int RunProgram(std::vector<std::string> args, const wxString& log)
{
    // The pointers lead into the strings of args, which is taken by value so that they are
    // writable and stay alive until the spawn. At least one argument is needed, as argv[0] names
    // the program.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string logPath(log.utf8_str());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so stdout already points to the log when
    // stderr is made a copy of it. Swapped, stderr would go to the caller's stdout. Sharing one
    // descriptor also keeps the two streams from overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // Released before the result is checked, so the failure path frees it too.
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    // Blocks until the child ends. A child killed by a signal has no exit status and also gives
    // -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    // posix_spawnp reports a missing program through the child's exit 127.
    return WEXITSTATUS(status);
}

class JavaCsModel : public GeneratedModel
{
protected:
    // The base part runs first, so the settings and the model are in place before the generators
    // are constructed.
    void SetUp() override
    {
        GeneratedModel::SetUp();
        m_java = std::make_unique<AX_GeneModuleJava>(m_manager);
        m_java->SetIndent(3);
        m_cs = std::make_unique<AX_GeneModuleCSharp>(m_manager);
        m_cs->SetIndent(3);
    }

    // The generators are kept between calls, so the level is set each time; otherwise a class
    // would be written at the level of an earlier call.
    bool GenerateOne(Lang lang, MClass& cls, int level)
    {
        if (lang == Lang::Java) {
            m_java->SetMarkerLevel(level);
            return m_java->GenerateClass(cls);
        }
        m_cs->SetMarkerLevel(level);
        return m_cs->GenerateClass(cls);
    }
    // Hides the inherited C++ Generate, which has no language argument. It stops at the first
    // failure and leaves the files already written.
    bool Generate(Lang lang, const std::vector<MClass*>& classes, int level)
    {
        for (MClass* cls : classes)
            if (!GenerateOne(lang, *cls, level))
                return false;
        return true;
    }
    // Asks the generator that did the work, since each language keeps its own flag.
    bool RemovedFlag(Lang lang) const
    {
        return lang == Lang::Java ? m_java->HasRemovedMethods() : m_cs->HasRemovedMethods();
    }
    wxString Path(const wxString& relative) const { return SourceDir() + "/" + relative; }

    // The first name goes to the far end and the second to the near end, both navigable with
    // "0..1". For "next" and "previous" the class thus refers to itself twice, once under each
    // name.
    MAssociation* AddSelfAssociation(MClass* cls, const wxString& one, const wxString& other)
    {
        MAssociation* association = AddAssociation(cls, cls, one, "0..1");
        association->m_end1.m_name = other;
        association->m_end1.m_navigable = true;
        association->m_end1.m_multiplicity = "0..1";
        return association;
    }

    // Shape and Base in package geo, an interface, a value class, an enum
    // with a field, generic classes with a bound base, two classes of the
    // root package, a class without package line, nested classes and every
    // tag the Java generator reads. Every class compiles with javac.
    std::vector<MClass*> BuildJavaModel()
    {
        MPackage* geo = AddPackage(DesignView(), "geo");

        MClass* base = AddClass(geo, "Base");
        base->m_isAbstract = true;
        base->m_documentation = "The root of all shapes.";
        Attribute(base, "name", "String", 2)->m_documentation = "The shown name.";
        MAttribute* count = Attribute(base, "COUNT", "int", 1, "0", true);
        count->m_changeability = 1;
        MAttribute* area = Attribute(base, "area", "double", 3);
        area->m_isDerived = true;
        area->SetTag("ic_condition", "@SuppressWarnings(\"unused\")");
        MOperation* getArea = Operation(base, "getArea", "double", 1);
        getArea->m_isAbstract = true;

        MClass* drawable = AddClass(geo, "Drawable", MKind::Interface);
        // The return type is empty here but void in Shape, which implements the interface. The two
        // match only if an empty type is written as void.
        Operation(drawable, "draw", "", 1);

        MClass* point = AddClass(geo, "Point");
        Attribute(point, "x", "int", 1, "0");
        Attribute(point, "y", "int", 1, "0");
        Attribute(point, "label", "String", 2, "\"\"");
        MAttribute* kept = Attribute(point, "kept", "long", 3);
        // Each constraint is added by its own call; Java allows both modifiers on one field.
        AddConstraint(kept, "transient");
        AddConstraint(kept, "volatile");
        AddConstraint(Attribute(point, "hidden", "int", 3), "no_getset");

        MClass* shape = AddClass(geo, "Shape");
        shape->SetNamespace("geo");
        shape->m_documentation = "A drawable shape.\nKeeps its corners.";
        // Paths use :: and entries are split by semicolons, whatever the syntax of the target
        // language. The IOException entry is needed by load, which names that class in its body
        // and its throw tag.
        shape->SetTag("import", "java::util::*;java::io::IOException");
        shape->SetTag("ic_header", "// shape header text");
        shape->SetTag("ic_global", "// shape global text");
        shape->SetTag("ic_annotation", "@SuppressWarnings(\"rawtypes\")");
        shape->SetTag("ic_condition", "// shape condition");
        AddConstraint(shape, "strictfp");
        AddGeneralization(shape, base);
        // The same helper serves both kinds; the realization makes Drawable an implemented
        // interface, while Base above is the extended class.
        AddGeneralization(shape, drawable, MKind::Realization);
        Operation(shape, "Shape", "", 1);
        Operation(shape, "~Shape", "", 1);
        // Shape is not abstract, so Java demands an implementation of the abstract getArea of
        // Base. The int 0 widens to double.
        Operation(shape, "getArea", "double", 1, "{\n   return 0;\n}")->m_documentation =
            "The area in square units.";
        Operation(shape, "draw", "void", 1, "{ }");
        MOperation* load = Operation(shape, "load", "void", 1, "{\n   throw new IOException(\"no\");\n}");
        load->SetTag("ic_throw", "IOException");
        load->SetTag("ic_initm", "throws Exception");
        AddParameter(load, "path", "String");
        MOperation* scale = Operation(shape, "scale", "void", 1);
        // Both parameters are unnamed, and Java needs two different names, so the generator has to
        // supply them.
        AddParameter(scale, "", "double");
        AddParameter(scale, "", "double");
        MOperation* first = Operation(shape, "first", "T", 1, "{ return items.get(0); }");
        // Shape itself is not generic, so this tag is what declares T for the return type and the
        // parameter.
        first->SetTag("functempl", "<T>");
        first->m_ownerScope = 1;
        AddParameter(first, "items", "java::util::List<T>");
        MOperation* size = Operation(shape, "size", "int", 1, "{ return 0; }");
        size->m_concurrency = 1;
        size->m_isLeaf = true;
        size->SetTag("ic_condition", "@Deprecated");
        MClass* cache = AddClass(shape, "Cache");
        cache->m_visibility = 3;
        AddConstraint(cache, "static");
        Attribute(cache, "hits", "int", 3);
        // A second nesting level: Entry lies in Cache, which lies in Shape. Neither is in the
        // returned list.
        MClass* entry = AddClass(cache, "Entry");
        Operation(entry, "key", "String", 1, "{ return \"k\"; }");
        AddAssociation(shape, point, "origin", "1", 2);
        AddAssociation(shape, point, "points", "*");
        AddAssociation(shape, point, "corners", "0..4", 2);
        AddAssociation(shape, point, "", "1");
        AddSelfAssociation(shape, "next", "previous");
        MAssociation* coded = AddAssociation(shape, point, "path", "*");
        // Code type text is already Java, with dots and the member name, unlike the tags and
        // parameter types written with ::.
        coded->m_end2.m_codeType = "java.util.List<Point> m_path";

        MClass* color = AddClass(geo, "Color");
        color->SetStereotype("enumeration");
        // The value is the argument list of the constant. RED with "(1)" calls the constructor
        // below with c = 1, which stores 1 in m_code; GREEN stores 2 and BLUE 3.
        Attribute(color, "RED", "", 1, "(1)");
        Attribute(color, "GREEN", "", 1, "(2)")->m_documentation = "The middle one.";
        Attribute(color, "BLUE", "", 1, "(3)");
        // The constraint sets this field apart from the constants, which are attributes of the
        // same class.
        AddConstraint(Attribute(color, "code", "int", 3), "enum_attribute");
        MOperation* colorCtor = Operation(color, "Color", "", 3, "{ m_code = c; }");
        AddParameter(colorCtor, "c", "int");

        MClass* box = AddClass(geo, "Box");
        AddParameter(box, "T", "");
        Attribute(box, "value", "T", 3);
        MClass* intBox = AddClass(geo, "IntBox");
        // Java type arguments must be reference types, hence Integer and not int.
        AddConstraint(AddGeneralization(intBox, box), "bind Integer");
        MClass* pair = AddClass(geo, "Pair");
        // The bound sits in the type slot and gives Key extends Comparable<Key>; the empty type of
        // V leaves it unbounded.
        AddParameter(pair, "Key", "extends Comparable<Key>");
        AddParameter(pair, "V", "");
        Attribute(pair, "key", "Key", 1);

        MClass* unpackaged = AddClass(geo, "Unpackaged");
        // The class is owned by geo but gets no package line, while its base Point stays in geo,
        // so the generated file has to refer across packages.
        AddConstraint(unpackaged, "no_package");
        AddGeneralization(unpackaged, point);
        unpackaged->m_isLeaf = true;

        MClass* rootBase = AddClass(Root(), "RootBase");
        Operation(rootBase, "id", "int", 1, "{ return 1; }");
        MClass* rootChild = AddClass(Root(), "RootChild");
        AddGeneralization(rootChild, rootBase);

        return {base, drawable, point, shape, color, box, intBox, pair, unpackaged, rootBase, rootChild};
    }

    // Circle and Geo.Shape, an interface, a struct, an enum, generic classes
    // with where clauses, properties, an indexer, a conversion operator,
    // nested classes, every association form, two classes of the root
    // package and every tag the C# generator reads. Every file compiles with
    // mcs as one library.
    std::vector<MClass*> BuildCSharpModel()
    {
        MPackage* geo = AddPackage(DesignView(), "Geo");

        MClass* shape = AddClass(geo, "Shape");
        shape->SetNamespace("Geo");
        shape->m_isAbstract = true;
        shape->m_documentation = "The root of all shapes.";
        shape->SetTag("using", "System::*");
        Attribute(shape, "name", "string", 2)->m_documentation = "The shown name.";
        MOperation* area = Operation(shape, "Area", "double", 1);
        area->m_isAbstract = true;
        MOperation* describe = Operation(shape, "Describe", "string", 1, "{ return m_name; }");
        // C# accepts an override only of a virtual, abstract or override method, so the Describe
        // of Circle depends on this flag.
        describe->m_isPolymorphic = true;

        MClass* shaped = AddClass(geo, "IShaped", MKind::Interface);
        shaped->SetNamespace("Geo");
        Operation(shaped, "Sides", "int", 0);

        MClass* point = AddClass(DesignView(), "Point");
        point->SetStereotype("struct");
        Attribute(point, "x", "int", 1);
        Attribute(point, "y", "int", 1);

        MClass* color = AddClass(DesignView(), "Color");
        color->SetStereotype("enumeration");
        Attribute(color, "A", "", 1);
        Attribute(color, "B", "", 1)->m_documentation = "The second.";
        // By the C# rules A is 0 and B is 1, as they have no value; C is 5.
        Attribute(color, "C", "", 1, "5");

        MClass* circle = AddClass(DesignView(), "Circle");
        circle->SetTag("import", "System::*;System::Collections::Generic::*");
        // Ignored is no namespace of this model, so the file compiles only if the import tag takes
        // the place of this one. The import list above is needed for List<int>.
        circle->SetTag("using", "Ignored::*");
        circle->SetTag("ic_header", "// circle header text");
        circle->SetTag("ic_global", "// circle global text");
        circle->SetTag("ic_condition", "Serializable");
        AddConstraint(circle, "partial");
        AddGeneralization(circle, shape);
        AddGeneralization(circle, shaped, MKind::Realization);
        MOperation* ctor = Operation(circle, "Circle", "", 1, "{ m_radius = 1; }");
        ctor->SetTag("ic_initm", ": base()");
        Operation(circle, "~Circle", "", 0, "{ }");
        // Area is abstract in Shape, so the override is required. The constraint is set directly
        // on the returned operation, with the same flags as AddConstraint.
        Operation(circle, "Area", "double", 1, "{\n   return 3.14 * m_radius * m_radius;\n}")
            ->SetConstraint("override", true, false);
        MOperation* describeCircle = Operation(circle, "Describe", "string", 1, "{ return \"circle\"; }");
        AddConstraint(describeCircle, "override");
        describeCircle->m_documentation = "Names the shape.";
        Operation(circle, "Sides", "int", 1, "{ return 0; }");
        // The body holds the get block of a property. It reads m_points, which comes from the
        // points association further down, so that role name and its "*" multiplicity must stay in
        // step with this text.
        MOperation* count = Operation(circle, "Count", "int", 1, "{ get { return m_points.Count; } }");
        AddConstraint(count, "accessor");
        MOperation* item = Operation(circle, "this", "string", 1, "{ get { return \"\" + i; } }");
        AddConstraint(item, "indexor");
        AddParameter(item, "i", "int");
        // The target type is part of the operator's name, so the return type is empty. C# requires
        // a conversion to be static and to involve the enclosing class, here through parameter c.
        MOperation* toInt = Operation(circle, "operator int", "", 1, "{ return 0; }");
        toInt->m_ownerScope = 1;
        AddConstraint(toInt, "implicit");
        AddParameter(toInt, "c", "Circle");
        MOperation* max = Operation(circle, "Max", "T", 1, "{ return a.CompareTo(b) > 0 ? a : b; }");
        // The tag also carries the where clause, which C# places after the parameter list and not
        // next to <T>. The clause makes CompareTo available: for 2 and 5 it is negative, so b, the
        // 5, is returned.
        max->SetTag("functempl", "<T> where T : IComparable");
        max->m_ownerScope = 1;
        AddParameter(max, "a", "T");
        AddParameter(max, "b", "T");
        MOperation* old = Operation(circle, "Old", "void", 1, "{ }");
        old->SetTag("ic_condition", "Obsolete");
        AddParameter(old, "", "int");
        Attribute(circle, "radius", "double", 3, "1.0");
        MAttribute* limit = Attribute(circle, "Limit", "int", 1, "10");
        limit->m_changeability = 1;
        MAttribute* stamp = Attribute(circle, "stamp", "long", 3);
        AddConstraint(stamp, "readonly");
        // A readonly field can be assigned only in its initializer or a constructor, so a setter
        // for it would not compile.
        AddConstraint(stamp, "no_setter");
        // C# allows volatile on bool but not on long, which rules out the stamp field for this
        // case.
        AddConstraint(Attribute(circle, "flag", "bool", 3), "volatile");
        AddConstraint(Attribute(circle, "shared", "int", 0, "0", true), "internal");
        MClass* cache = AddClass(circle, "Cache");
        Attribute(cache, "hits", "int", 2);
        MClass* entry = AddClass(cache, "Entry");
        Operation(entry, "Key", "string", 1, "{ return \"k\"; }");
        AddAssociation(circle, point, "center", "1", 2);
        AddAssociation(circle, point, "points", "*");
        AddAssociation(circle, point, "corners", "0..3", 2);
        AddAssociation(circle, point, "", "1");
        MAssociation* coded = AddAssociation(circle, point, "codes", "*");
        // The element type is int although the association leads to Point, so the code type alone
        // decides the declaration.
        coded->m_end2.m_codeType = "List<int> m_codes";

        MClass* node = AddClass(DesignView(), "Node");
        AddSelfAssociation(node, "next", "previous");

        MClass* box = AddClass(DesignView(), "Box");
        box->SetTag("using", "System::*");
        // For C# the type slot holds only the constraint, without a keyword, unlike the Java
        // model, where the text includes extends.
        AddParameter(box, "T", "IComparable");
        Attribute(box, "value", "T", 3);
        MClass* pair = AddClass(DesignView(), "Pair");
        pair->SetTag("using", "System::*");
        AddParameter(pair, "K", "IComparable");
        AddParameter(pair, "V", "");
        AddParameter(pair, "W", "class");
        // Pair passes its own K to Box, whose T must be IComparable, so K has to repeat that
        // constraint.
        AddConstraint(AddGeneralization(pair, box), "bind <K>");
        MClass* sealedOne = AddClass(DesignView(), "Fixed");
        sealedOne->m_isLeaf = true;

        MClass* rootBase = AddClass(Root(), "RootBase");
        Operation(rootBase, "Id", "int", 1, "{ return 1; }");
        MClass* rootChild = AddClass(Root(), "RootChild");
        AddGeneralization(rootChild, rootBase);

        // Bases come before derived classes; the nested Cache and Entry are reached through
        // Circle.
        return {shape, shaped, point, color, circle, node, box, pair, sealedOne, rootBase, rootChild};
    }

    // Both generators were built from the inherited m_manager; as members of the derived class
    // they are destroyed before it.
    std::unique_ptr<AX_GeneModuleJava> m_java;
    std::unique_ptr<AX_GeneModuleCSharp> m_cs;
};

} // namespace kv_test_java_cs
