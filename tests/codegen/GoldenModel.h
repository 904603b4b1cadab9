/*
 * Builds one broad C++ class model and turns a list of its classes into files. BuildGoldenModel
 * creates the elements through the fixture's builders, then sets tags, constraints and stereotypes
 * on the returned pointers, and hands back the top-level classes. Generate takes such a list and
 * writes a header and then an implementation file for each class. The code bodies stored in the
 * model refer to members by their generated names, so a renamed attribute, parameter or
 * association can break them.
 */
#pragma once
// The fixed models of the golden-file and compile tests, built on the codegen
// fixture, and a helper that generates the header and implementation file of
// each class of a list.

#include "CodegenFixture.h"

#include <vector>

class GeneratedModel : public CodegenFixture
{
protected:
    // Generates both files of every class at the marker level; false as soon
    // as a writer fails.
    bool Generate(const std::vector<MClass*>& classes, int level)
    {
        // One generator serves the whole list, so anything it keeps between calls carries over
        // from class to class; the marker level is therefore set again for each one.
        AX_GeneModuleCpp generator(m_manager);
        generator.SetIndent(3);
        for (MClass* cls : classes) {
            generator.SetMarkerLevel(level);
            // A failed header skips the implementation file of that class. Files written for
            // earlier classes stay on disk.
            if (!generator.WriteHeaderFile(*cls) || !generator.WriteImplementationFile(*cls))
                return false;
        }
        return true;
    }

    // Extends AddAttribute with the initial value and the scope, where owner scope 1 means static
    // and 0 means one per object.
    MAttribute* Attribute(MClass* cls, const wxString& name, const wxString& type, int visibility,
                          const wxString& value = wxString(), bool isStatic = false)
    {
        MAttribute* attribute = AddAttribute(cls, name, type, visibility);
        attribute->m_valueText = value;
        attribute->m_ownerScope = isStatic ? 1 : 0;
        return attribute;
    }
    // The body is the full text with its braces. Left empty, the operation has no stored
    // implementation, as with the destructor of Shape.
    MOperation* Operation(MClass* cls, const wxString& name, const wxString& type, int visibility,
                          const wxString& body = wxString())
    {
        MOperation* operation = AddOperation(cls, name, type, visibility);
        operation->m_implementation = body;
        return operation;
    }

    // Shapes in namespace a.b, containers, a template, plain aggregates, an
    // interface and every tag the C++ generator reads.
    std::vector<MClass*> BuildGoldenModel()
    {
        MPackage* shapes = AddPackage(DesignView(), "shapes");

        MClass* shape = AddClass(shapes, "Shape");
        // The namespace is set explicitly and differs from the name of the owning package, shapes.
        shape->SetNamespace("a.b");
        shape->m_documentation = "A drawable shape.\nKeeps its name.";
        shape->SetTag("includeh", "<string>; <list>");
        shape->SetTag("includec", "<cstdio>");
        shape->SetTag("using", "std::*;std::string");
        // Canvas is needed here because draw takes a Canvas&, while the Canvas class itself refers
        // back to Shape. The last entry has no namespace prefix, unlike the first two.
        shape->SetTag("forward", "{a::b} class Canvas;\n{a::b} class Pen;\nclass Global;");
        shape->SetTag("friend", "class Canvas");
        shape->SetTag("ic_header", "// shape header text");
        shape->SetTag("ic_global", "// shape global text");
        shape->SetTag("ic_headerc", "// shape implementation text");
        shape->SetTag("ic_globalc", "// shape implementation end");
        Attribute(shape, "name", "std::string", 3)->m_documentation = "The shown name.";
        Attribute(shape, "count", "int", 3, "0", true);
        MAttribute* id = Attribute(shape, "id", "const char*", 2);
        id->m_changeability = 1;
        Attribute(shape, "buf", "char[16]", 3);
        // The attributes are called id and name in the model, but this body and the initializer
        // below use m_id and m_name, so the text fits only output that adds the m_ prefix.
        MOperation* ctor = Operation(shape, "Shape", "", 1, "{\n   m_id = 0;\n}");
        ctor->SetTag("ic_initm", ": m_name(\"shape\")");
        MOperation* dtor = Operation(shape, "~Shape", "", 1);
        dtor->m_isPolymorphic = true;
        MOperation* area = Operation(shape, "area", "double", 1);
        area->m_isAbstract = true;
        area->m_isQuery = true;
        MOperation* draw = Operation(shape, "draw", "void", 1, "{ m_count++; }");
        draw->m_isPolymorphic = true;
        draw->m_documentation = "Draws the shape.";
        AddParameter(draw, "canvas", "Canvas&");
        AddParameter(draw, "scale", "double", "1.0");
        MOperation* size = Operation(shape, "size", "int", 1);
        size->m_isQuery = true;
        AddConstraint(size, "inline");
        MOperation* create = Operation(shape, "create", "Shape*", 1, "{\n   return 0;\n}");
        create->m_ownerScope = 1;
        // Cache and Id are owned by Shape and are absent from the returned list, so they can reach
        // the output only through Shape.
        MClass* cache = AddClass(shape, "Cache");
        Attribute(cache, "hits", "int", 3);
        MClass* idType = AddClass(shape, "Id");
        idType->SetStereotype("typedef");
        idType->SetTag("typedefval", "unsigned long");

        MClass* named = AddClass(shapes, "Named");
        named->SetNamespace("a.b");
        Attribute(named, "label", "std::string", 2);

        MClass* circle = AddClass(shapes, "Circle");
        circle->SetNamespace("a.b");
        AddGeneralization(circle, shape);
        MGeneralization* virtualBase = AddGeneralization(circle, named);
        // Circle has two bases: Shape with the default settings, and Named with changed
        // polymorphism and visibility, so both forms appear in one base list.
        virtualBase->m_isPolymorphic = true;
        virtualBase->m_visibility = 3;
        Attribute(circle, "radius", "double", 3);
        MOperation* circleCtor = Operation(circle, "Circle", "", 1);
        AddParameter(circleCtor, "r", "double");
        circleCtor->SetTag("ic_initm", ": m_radius(r)");
        MOperation* circleArea = Operation(circle, "area", "double", 1, "{\n   return 3.14 * m_radius * m_radius;\n}");
        circleArea->m_isQuery = true;

        MClass* drawable = AddClass(DesignView(), "Drawable", MKind::Interface);
        MOperation* paint = Operation(drawable, "paint", "void", 1);
        paint->m_isAbstract = true;

        MClass* stack = AddClass(DesignView(), "Stack");
        AddParameter(stack, "T", "");
        // The third argument is the default of the template parameter. The array bound of items is
        // a literal 16 and does not follow Size.
        AddParameter(stack, "Size", "int", "16");
        Attribute(stack, "items", "T[16]", 3);
        Attribute(stack, "instances", "int", 1, "0", true);
        MOperation* top = Operation(stack, "top", "T&", 1, "{ return m_items[0]; }");
        (void)top;

        MClass* intStack = AddClass(DesignView(), "IntStack");
        MGeneralization* bound = AddGeneralization(intStack, stack);
        // Binds only the first template parameter: T becomes int and Size keeps its default of 16.
        AddConstraint(bound, "bind int");

        MClass* point = AddClass(DesignView(), "Point");
        point->SetStereotype("struct");
        Attribute(point, "x", "int", 1);
        Attribute(point, "y", "int", 3, "0");

        MClass* value = AddClass(DesignView(), "Value");
        value->SetStereotype("union");
        AddConstraint(value, "static");
        Attribute(value, "i", "int", 1);
        Attribute(value, "d", "double", 1);

        MClass* color = AddClass(DesignView(), "Color");
        color->SetStereotype("enumeration");
        // Enumerators are attributes without a type. Only Red has a value, so by the C++ rules Red
        // is 1, Green 2 and Blue 3.
        Attribute(color, "Red", "", 1, "1");
        Attribute(color, "Green", "", 1);
        Attribute(color, "Blue", "", 1);

        MClass* node = AddClass(DesignView(), "Node");
        MAssociation* tree = AddAssociation(node, node, "children", "*");
        // AddAssociation leaves the near end unnamed, so it is completed here. Node then has
        // children with "*" in one direction and parent with "0..1" in the other.
        tree->m_end1.m_name = "parent";
        tree->m_end1.m_navigable = true;
        tree->m_end1.m_multiplicity = "0..1";

        MClass* canvas = AddClass(shapes, "Canvas");
        canvas->SetNamespace("a.b");
        AddAssociation(canvas, shape, "current", "0..1");
        AddAssociation(canvas, shape, "shapes", "*", 2);
        AddAssociation(canvas, point, "corners", "4", 2);
        // Without a role name, the generator has to find a member name for this end by itself.
        AddAssociation(canvas, node, "", "1..*");
        MAssociation* coded = AddAssociation(canvas, color, "ink", "1");
        // The code type is a whole declaration including the member name, which here is m_inkColor
        // and not derived from the role name ink.
        coded->m_end2.m_codeType = "Color m_inkColor";
        MOperation* apply = Operation(canvas, "apply", "void", 1, "{\n   f(*this);\n}");
        // F is declared by this tag alone; the type of parameter f and the call in the body both
        // depend on it.
        apply->SetTag("functempl", "<class F>");
        AddParameter(apply, "f", "F");
        MOperation* item = Operation(canvas, "item", "Shape*", 1);
        AddConstraint(item, "indexor");
        AddParameter(item, "i", "int");
        MOperation* width = Operation(canvas, "width", "int", 1);
        AddConstraint(width, "accessor");
        MOperation* swap = Operation(canvas, "swap", "void", 1);
        AddConstraint(swap, "friend");
        AddParameter(swap, "a", "Canvas&");
        AddParameter(swap, "b", "Canvas&");
        MOperation* clear = Operation(canvas, "clear", "void", 2);
        AddConstraint(clear, "inline");

        // Bases stand before the classes derived from them, and Canvas, which refers to Shape,
        // Point, Node and Color, comes last.
        return {shape, named, circle, drawable, stack, intStack, point, value, color, node, canvas};
    }
};
