/*
 * Builds class models in memory, runs the C or VB.Net generator over them and reads the results
 * back as bytes. A test makes classes with the small builders or takes a whole golden model, then
 * passes the class pointers to GenerateC or GenerateVB, which work through them in the order
 * given. Nested classes are left out of the golden lists and hang on their outer class instead.
 * The generated files are then looked up by their path below the source directory.
 */
#pragma once
// The fixture of the C and VB.Net generator tests: the codegen fixture with
// generate helpers for both languages, small builders, the fixed golden
// models and the file helpers the golden, compile, parse-back and round-trip
// tests share.

#include "CodegenFixture.h"

#include "codegen/AX_CSourceData.h"
#include "codegen/AX_GeneModuleC.h"
#include "codegen/AX_GeneModuleVBNet.h"
#include "codegen/AX_JavaSourceData.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <map>
#include <vector>

namespace kv_test_c_vb {

// The buffer from utf8_str may be a temporary, so the text is copied into a std::string before it
// goes away.
inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice in
// "aaa". An empty part matches at every position and gives the length plus one.
inline int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Every file below a directory by its path relative to it.
inline std::map<wxString, std::string> FilesBelow(const wxString& root)
{
    std::map<wxString, std::string> files;
    // A directory that was never created counts as empty, so a test can compare the map without
    // checking first.
    if (!wxDirExists(root))
        return files;
    wxArrayString paths;
    // With its default flags this also descends into subdirectories. The loop cuts the root and
    // one separator, so "/out/a/b.c" below "/out" becomes "a/b.c"; root must therefore be passed
    // without a trailing separator.
    wxDir::GetAllFiles(root, &paths);
    for (const wxString& path : paths)
        files[path.Mid(root.length() + 1)] = ReadBytes(path);
    return files;
}

// Adds no fields of its own; the manager, the settings and the source directory come from the base
// fixture.
class CVbModel : public CodegenFixture
{
protected:
    // Header and implementation file of every class; false as soon as a
    // writer fails.
    bool GenerateC(const std::vector<MClass*>& classes, int level)
    {
        // One generator serves all classes of a call, so whatever it keeps between classes carries
        // over within the call but not into the next one.
        AX_GeneModuleC generator(m_manager);
        generator.SetIndent(3);
        for (MClass* cls : classes) {
            // Set again for each class, so that each one starts at the requested level whatever
            // the previous one left behind.
            generator.SetMarkerLevel(level);
            // If the header fails, the implementation file is not attempted and the remaining
            // classes are skipped.
            if (!generator.WriteHeaderFile(*cls) || !generator.WriteImplementationFile(*cls))
                return false;
        }
        return true;
    }
    bool GenerateVB(const std::vector<MClass*>& classes, int level)
    {
        AX_GeneModuleVBNet generator(m_manager);
        generator.SetIndent(3);
        for (MClass* cls : classes) {
            generator.SetMarkerLevel(level);
            // A single call per class, since VB.Net has no separate header file.
            if (!generator.GenerateClass(*cls))
                return false;
        }
        return true;
    }

    MClass* CModule(MContainer* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        MClass* cls = AddClass(owner, name, kind);
        // GenerateC is fed modules marked 4 and GenerateVB classes marked 5. Classes made with
        // plain AddClass don't get this mark here.
        cls->m_codeLanguage = 4;
        return cls;
    }
    MClass* VBClass(MContainer* owner, const wxString& name, MElementKind kind = MKind::Class)
    {
        MClass* cls = AddClass(owner, name, kind);
        cls->m_codeLanguage = 5;
        return cls;
    }
    // The type is passed on as text, so it may hold more than a type name, such as "char[32]" or
    // "Integer(9)". A static attribute is one with owner scope 1.
    MAttribute* Attribute(MClass* cls, const wxString& name, const wxString& type, int visibility,
                          const wxString& value = wxString(), bool isStatic = false)
    {
        MAttribute* attribute = AddAttribute(cls, name, type, visibility);
        attribute->m_valueText = value;
        attribute->m_ownerScope = isStatic ? 1 : 0;
        return attribute;
    }
    // The body is taken as finished source text. Without one the implementation text is empty.
    MOperation* Operation(MClass* cls, const wxString& name, const wxString& type, int visibility,
                          const wxString& body = wxString())
    {
        MOperation* operation = AddOperation(cls, name, type, visibility);
        operation->m_implementation = body;
        return operation;
    }
    std::string File(const wxString& relative) { return ReadBytes(SourceDir() + "/" + relative); }
    bool Exists(const wxString& relative) { return wxFileExists(SourceDir() + "/" + relative); }

    // Copies the language's template files into the system directory.
    void InstallTemplates(const wxString& language, std::initializer_list<const char*> names)
    {
        // The full flag creates missing parents and accepts an existing directory, so the helper
        // can be called more than once. A failed assertion leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(wxFileName::Mkdir(m_settings.systemDir, 0755, wxPATH_MKDIR_FULL));
        // The files land side by side with no folder per language, so equal names from two
        // languages would share one target.
        for (const char* name : names)
            WriteBytes(m_settings.systemDir + "/" + name,
                       ReadBytes(kvtest::DataFile("codegen/" + language + "/templates/" + name)));
    }

    // Motor as a C module with every kind of member, nested struct, union,
    // enum and typedefs, associations, tags; a Pro*C sensor, a pure
    // interface, a template and a module in namespace a.b.
    std::vector<MClass*> BuildCGoldenModel()
    {
        MPackage* view = DesignView();
        MClass* motor = CModule(view, "Motor");
        motor->m_documentation = "Drives the belt.\nOne per line.";
        // Several includes go into one tag, separated by semicolons, with their brackets or quotes
        // included.
        motor->SetTag("includeh", "<stdio.h>; \"types.h\"");
        motor->SetTag("includec", "<string.h>");
        motor->SetTag("forward", "struct Engine;");
        // The four texts differ, so the output shows where each tag ends up.
        motor->SetTag("ic_header", "/* motor header text */");
        motor->SetTag("ic_global", "/* motor global text */");
        motor->SetTag("ic_headerc", "/* motor implementation text */");
        motor->SetTag("ic_globalc", "/* motor implementation end */");
        Attribute(motor, "count", "int", 1, "0")->m_documentation = "Started runs.";
        Attribute(motor, "speed", "double", 4);
        Attribute(motor, "max", "int", 1, "10")->m_changeability = 1;
        // Here const is already part of the type and belongs to the characters, while max has a
        // plain type; both are marked unchangeable.
        Attribute(motor, "name", "const char *", 1)->m_changeability = 1;
        Attribute(motor, "hidden", "int", 3, "1", true);
        Attribute(motor, "state", "int", 2);
        // C puts the array size after the name, so the type text can't simply be written in front
        // of it.
        Attribute(motor, "buf", "char[32]", 1);
        // The name carries the whole declarator; with the type in front it reads "void
        // (*handler)(int)".
        Attribute(motor, "(*handler)(int)", "void", 1);
        AddConstraint(Attribute(motor, "Handle", "unsigned int", 1), "typedef");
        AddConstraint(Attribute(motor, "flags", "int", 4), "volatile");
        MAttribute* derived = Attribute(motor, "total", "long", 1);
        derived->m_isDerived = true;

        // Point, Value, Color and Id are nested in Motor and absent from the returned list, so
        // they are reached only through Motor. Point and Value must exist before the associations
        // below can refer to them.
        MClass* point = AddClass(motor, "Point");
        point->SetStereotype("struct");
        AddConstraint(point, "typedef");
        point->m_documentation = "A place on the belt.";
        Attribute(point, "x", "int", 1);
        Attribute(point, "y", "int", 1, "0");
        // A second level of nesting, and without a stereotype, unlike Point itself.
        MClass* inner = AddClass(point, "Size");
        Attribute(inner, "w", "int", 1);
        Operation(point, "move", "void", 1);
        MClass* value = AddClass(motor, "Value");
        value->SetStereotype("union");
        Attribute(value, "i", "int", 1);
        Attribute(value, "d", "double", 1);
        MClass* color = AddClass(motor, "Color");
        color->SetStereotype("enumeration");
        Attribute(color, "Red", "", 1);
        Attribute(color, "Green", "", 1);
        // Only Blue has a value, so by the rules of C the three are 0, 1 and 5.
        Attribute(color, "Blue", "", 1, "5");
        MClass* id = AddClass(motor, "Id");
        id->SetStereotype("typedef");
        id->SetTag("typedefval", "unsigned long");

        MOperation* start = Operation(motor, "start", "void", 1, "{\n   m_count = 1;\n}");
        start->m_documentation = "Starts the motor.";
        MOperation* stop = Operation(motor, "stop", "int", 1);
        // C has no default arguments, yet the model gives this parameter the value 0.
        AddParameter(stop, "code", "int", "0");
        AddParameter(stop, "reason", "char[16]");
        // Has a body and owner scope 1 but an empty return type.
        MOperation* tick = Operation(motor, "tick", "", 3, "{\n   m_state++;\n}");
        tick->m_ownerScope = 1;
        AddConstraint(Operation(motor, "peek", "int", 1), "inline");
        AddConstraint(Operation(motor, "clock", "long", 1), "extern");
        Operation(motor, "reset", "???", 2);

        // Four ends lead to the same class and differ in multiplicity: exactly one, unbounded, at
        // most four, and unbounded without a role name.
        AddAssociation(motor, point, "origin", "1");
        AddAssociation(motor, point, "path", "*");
        AddAssociation(motor, point, "corners", "0..4", 2);
        AddAssociation(motor, point, "", "*");
        // Both ends are Motor. The first end is made navigable as well, so the association can be
        // followed from either side.
        MAssociation* self = AddAssociation(motor, motor, "", "0..1");
        self->m_end1.m_navigable = true;
        self->m_end1.m_visibility = 1;
        self->m_end2.m_visibility = 1;
        MAssociation* coded = AddAssociation(motor, value, "engine", "1");
        // Holds a complete member declaration, not just a type. It names the struct that the
        // forward tag above declares.
        coded->m_end2.m_codeType = "struct Engine *m_engine";

        MClass* sensor = CModule(view, "Sensor");
        sensor->SetNamespace("hw");
        AddConstraint(sensor, "pro_c");
        Attribute(sensor, "level", "int", 1, "0");
        Operation(sensor, "read", "int", 1, "{\n   return m_level;\n}");
        // C has no inheritance, but the model may still hold it. Motor has to be built first to
        // serve as the base.
        AddGeneralization(sensor, motor);

        MClass* driver = CModule(view, "Driver", MKind::Interface);
        MOperation* drive = Operation(driver, "drive", "void", 1);
        drive->m_isAbstract = true;

        MClass* stack = CModule(view, "Stack");
        // A class takes its template parameter through the same helper as an operation; the empty
        // type leaves it unconstrained.
        AddParameter(stack, "T", "");
        Attribute(stack, "depth", "int", 1);

        MClass* gear = CModule(view, "Gear");
        gear->SetNamespace("a.b");
        Operation(gear, "turn", "void", 1);
        // Motor comes before Sensor, so the base is generated ahead of the module derived from it.
        return {motor, sensor, driver, stack, gear};
    }

    // Shape and Base, Circle with Geo.Shape, Motor as a VB.Net class, every
    // member kind and tag, interfaces, an enumeration, a structure, a module
    // and a generic class.
    std::vector<MClass*> BuildVBGoldenModel()
    {
        MPackage* view = DesignView();
        // Base sits in the root and not in the design view, so Shape inherits across packages.
        MClass* base = VBClass(Root(), "Base");
        Operation(base, "Describe", "String", 1, "Return \"base\"");

        MClass* shape = VBClass(view, "Shape");
        shape->m_isAbstract = true;
        shape->SetNamespace("Company.Tools");
        shape->SetImports("System.Collections; System.IO");
        shape->m_documentation = "A drawable shape.\nKeeps its name.";
        shape->SetTag("ic_header", "Option Strict On");
        shape->SetTag("ic_global", "' shape global text");
        shape->SetTag("ic_condition", "Serializable()");
        AddGeneralization(shape, base);
        MOperation* area = Operation(shape, "Area", "Double", 1);
        // In VB.Net a class with a MustOverride member must itself be MustInherit, which is why
        // Shape is marked abstract above.
        area->m_isAbstract = true;
        // The body has an empty line between its two statements.
        MOperation* draw = Operation(shape, "Draw", "", 1, "Console.WriteLine(\"draw\")\n\nCount += 1");
        draw->m_documentation = "Draws the shape.";
        // The passing mode is part of the type text. The next parameter has no name, only a type
        // and a default value.
        AddParameter(draw, "scale", "ByRef Integer");
        AddParameter(draw, "", "Double", "1.0");
        MOperation* name = Operation(shape, "Name", "String", 1, "Return m_Name");
        name->m_isQuery = true;
        AddConstraint(name, "property");
        MOperation* changed = Operation(shape, "Changed", "", 1);
        AddConstraint(changed, "event");
        AddParameter(changed, "sender", "ByVal Object");
        MOperation* moved = Operation(shape, "Moved", "", 1);
        AddConstraint(moved, "event");
        // Two constraints on one operation make this a custom event, while Changed above is a
        // plain one.
        AddConstraint(moved, "custom");
        MOperation* compare = Operation(shape, "Compare", "Integer", 1);
        AddConstraint(compare, "delegate");
        AddParameter(compare, "a", "Object");
        MOperation* tick = Operation(shape, "GetTickCount", "Integer", 3);
        AddConstraint(tick, "extern");
        // One string holds the character set, the library and the entry name, with the inner
        // quotes kept.
        tick->SetTag("externlib", "Ansi \"kernel32\" \"GetTickCount\"");
        // The tag declares T, which the operation also returns. Nothing is valid for any T, so the
        // body fits whatever type is bound.
        MOperation* convert = Operation(shape, "Convert", "T", 1, "Return Nothing");
        convert->SetTag("functempl", "T");
        AddParameter(convert, "item", "Object");
        MOperation* old = Operation(shape, "OldWay", "", 2);
        old->SetTag("ic_condition", "Obsolete()");
        AddConstraint(old, "overridable");
        AddConstraint(old, "friend");
        MOperation* click = Operation(shape, "OnClick", "", 3);
        click->SetTag("handles", "Me.Click");
        MOperation* dispose = Operation(shape, "Dispose", "", 1);
        dispose->SetTag("implements", "IDisposable.Dispose");
        MOperation* count = Operation(shape, "Total", "Integer", 1, "Return 0");
        AddConstraint(count, "shared");
        Attribute(shape, "Name", "String", 3)->m_documentation = "The shown name.";
        Attribute(shape, "Count", "Integer", 1, "0", true);
        Attribute(shape, "Max", "Integer", 1, "10")->m_changeability = 1;
        // Same settings as Max apart from its value and the added dim constraint, so the two
        // outputs show what dim changes.
        MAttribute* limit = Attribute(shape, "Limit", "Integer", 1, "20");
        limit->m_changeability = 1;
        AddConstraint(limit, "dim");
        // In VB.Net the number is the upper bound, so this array has ten elements, 0 to 9.
        Attribute(shape, "values", "Integer(9)", 2);
        AddConstraint(Attribute(shape, "Timer", "System.Timers.Timer", 3), "withevents");
        MAttribute* derived = Attribute(shape, "Area2", "Double", 3);
        derived->m_isDerived = true;

        MPackage* geo = AddPackage(view, "Geo");
        // A second class named Shape. Circle derives from this one, so its base has to be told
        // apart from the Shape in the design view.
        MClass* geoShape = VBClass(geo, "Shape");
        geoShape->SetNamespace("Geo");
        MClass* ia = VBClass(view, "IA", MKind::Interface);
        Operation(ia, "Run", "", 1);
        MClass* ib = VBClass(view, "IB", MKind::Interface);
        MOperation* size = Operation(ib, "Size", "Integer", 1);
        size->m_isAbstract = true;
        MClass* list = VBClass(view, "IList", MKind::Interface);
        AddParameter(list, "T", "");

        MClass* circle = VBClass(view, "Circle");
        circle->m_isLeaf = true;
        AddGeneralization(circle, geoShape);
        AddGeneralization(circle, ia, MKind::Realization);
        AddGeneralization(circle, ib, MKind::Realization);
        // The binding hangs on the relation and not on IList, so T stands for Integer in Circle
        // alone.
        AddConstraint(AddGeneralization(circle, list, MKind::Realization), "bind <Integer>");
        Attribute(circle, "Radius", "Double", 3, "1.0");
        Operation(circle, "Run", "", 1)->SetTag("implements", "IA.Run");

        MClass* motor = VBClass(view, "Motor");
        AddConstraint(motor, "shadows");
        MClass* wheel = VBClass(view, "Wheel");
        wheel->SetStereotype("struct");
        Attribute(wheel, "Size", "Integer", 1);
        // This end and the next both lead to Wheel without a role name, so their members can't be
        // named after a role.
        AddAssociation(motor, wheel, "", "*");
        AddAssociation(motor, wheel, "", "1", 2);
        AddAssociation(motor, wheel, "spares", "4");
        AddAssociation(motor, wheel, "fixed", "2", 2);
        MAssociation* self = AddAssociation(motor, motor, "next", "0..1");
        // With a name on each end, one association describes a member for both directions.
        self->m_end1.m_name = "previous";
        self->m_end1.m_navigable = true;
        MAssociation* coded = AddAssociation(motor, circle, "c", "1");
        // As in the C model this is a whole declaration, here in VB.Net word order.
        coded->m_end2.m_codeType = "Private m_circle As Circle";
        MAssociation* befriended = AddAssociation(motor, circle, "shield", "1");
        befriended->m_end2.m_visibility = 2;
        // The constraint goes on the end, next to its visibility, and not on the association.
        AddConstraint(&befriended->m_end2, "friend");
        MOperation* start = Operation(motor, "Start", "", 1);
        (void)start;
        // Nested in Motor and not in the returned list, so it is reached only through Motor.
        MClass* part = AddClass(motor, "Part");
        Attribute(part, "Id", "Integer", 1);
        Operation(part, "Check", "Boolean", 1, "Return True");

        MClass* color = VBClass(view, "Color");
        color->SetStereotype("enumeration");
        Attribute(color, "Red", "", 1, "1");
        // Has no value between 1 and 5; VB.Net counts on from Red, which makes it 2.
        Attribute(color, "Green", "", 1);
        Attribute(color, "Blue", "", 1, "5");

        MClass* helpers = VBClass(view, "Helpers");
        helpers->SetStereotype("module");
        Operation(helpers, "Twice", "Integer", 1, "Return x * 2");
        // Takes the operation added last, so this line must directly follow the one that adds
        // Twice.
        AddParameter(helpers->m_operations.back().get(), "x", "Integer");

        MClass* box = VBClass(view, "Box");
        // T has its constraints in the slot for the default value, K has its own in the type slot,
        // so both forms occur.
        AddParameter(box, "T", "", "Class, New");
        AddParameter(box, "K", "IComparable");
        Attribute(box, "Item", "T", 3);

        // Circle comes after its base and its interfaces. Twelve classes are listed.
        return {base, shape, geoShape, ia, ib, list, circle, motor, wheel, color, helpers, box};
    }
};

} // namespace kv_test_c_vb
