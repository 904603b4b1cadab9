/*
 * Gives each test a fresh model that is the current one from SetUp to TearDown, when the previous
 * model takes its place again. The builders create an element, hand it to its owner and return it,
 * so a test can go on setting its fields. Relationships refer to their ends by uuid, so the ends
 * have to be built first. BuildFixture combines the builders into one fixed model, which tests
 * call for when they need it, and ReadBytes fetches a written file for comparison.
 */
#pragma once
// Helpers of the report tests: a model made current for the test with a named
// root and counting uuids, builders for packages, classes, members and
// generalizations, and the fixture model of the golden files.

#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "platform/TextFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace doctest {

// The returned pointer is for further settings only; the parameter has been handed to the
// operation.
inline MParameter* AddParameter(MElement* operation, const wxString& name, const wxString& type)
{
    auto* parameter = new MParameter(name);
    parameter->m_typeText = type;
    operation->AddParameter(parameter);
    return parameter;
}

class DocModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counting starts before the model is made, so that elements built in the same order
        // get the same uuids in every run.
        kvtest::UseCountingUuids();
        m_model = std::make_unique<MModel>();
        m_old = MModel::SetCurrent(m_model.get());
        MPackage* root = m_model->GetRoot();
        root->NewUuid();
        root->SetName("Demo", true);
        // The root is registered after it has received its new uuid, so that it can be found under
        // that one.
        m_model->RegisterElement(root);
        m_model->GetProperties().modelName = "Demo";
        // The path is only a name given to the model; nothing is read from it here.
        m_model->SetFileName("/models/demo.xkvd");
    }
    void TearDown() override
    {
        m_model.reset();
        MModel::SetCurrent(m_old);
    }

    MModel& Model() { return *m_model; }
    MPackage* Root() { return m_model->GetRoot(); }

    template <typename T>
    T* Add(MContainer* owner, T* element)
    {
        // A refused element is reported with its name, but the test goes on, as EXPECT does not
        // stop it. The template returns the caller's own type, which saves a cast.
        EXPECT_TRUE(owner->AddOwned(element, true)) << element->GetName();
        return element;
    }
    MPackage* AddPackage(MContainer* owner, const wxString& name)
    {
        return Add(owner, new MPackage(name));
    }
    MClass* AddClass(MContainer* owner, const wxString& name,
                     MElementKind kind = MKind::Class)
    {
        auto* cls = new MClass(kind, name);
        if (kind == MKind::Interface)
            cls->SetStereotype("interface");
        // Names are taken as given: the tests name elements alike on purpose.
        EXPECT_TRUE(owner->AddOwned(cls, true));
        cls->SetName(name, true);
        return cls;
    }
    MAttribute* AddAttribute(MClass* owner, const wxString& name, const wxString& type,
                             int visibility)
    {
        auto* attribute = new MAttribute(name);
        attribute->m_typeText = type;
        // The value is narrowed to a byte, so it must lie between 0 and 255; the fixture model
        // uses 0 to 3.
        attribute->m_visibility = static_cast<unsigned char>(visibility);
        owner->AddAttribute(attribute, true);
        // The name is set a second time once the attribute has its owner, as with classes and
        // operations, so that two members may share a name.
        attribute->SetName(name, true);
        return attribute;
    }
    MOperation* AddOperation(MClass* owner, const wxString& name, const wxString& type,
                             int visibility)
    {
        auto* operation = new MOperation(name);
        operation->m_typeText = type;
        operation->m_visibility = static_cast<unsigned char>(visibility);
        owner->AddOperation(operation, true);
        operation->SetName(name, true);
        return operation;
    }
    // A generalization (or realization) from source to target, filed in `owner`.
    MGeneralization* AddGeneralization(MContainer* owner, MElement* source, MElement* target,
                                       MElementKind kind = MKind::Generalization)
    {
        auto* relationship = new MGeneralization(kind, wxString());
        // Source and target can lie in other packages than the owner of the relationship, as only
        // their uuids are stored.
        relationship->m_sourceUuid = source->GetUuid();
        relationship->m_targetUuid = target->GetUuid();
        return Add(owner, relationship);
    }
    static void NoDocgen(MElement* element)
    {
        element->AddConstraint(new MConstraint("no_docgen"));
    }

    // The fixture model of the golden files: packages, classes with members
    // and modifiers, generalizations and realizations, a "no_docgen" package
    // and names outside Latin-1.
    void BuildFixture()
    {
        Root()->SetDocumentation("The model of the report tests.");
        MPackage* shapes = AddPackage(Root(), "shapes");
        shapes->SetDocumentation("Geometric shapes\nand their drawing.");
        MClass* drawable = AddClass(shapes, "Drawable", MKind::Interface);
        drawable->SetDocumentation("Anything that draws itself.");
        MOperation* draw = AddOperation(drawable, "draw", "void", 1);
        draw->m_isAbstract = true;
        doctest::AddParameter(draw, "scale", "double");

        MClass* shape = AddClass(shapes, "Shape");
        shape->m_isAbstract = true;
        shape->SetDocumentation("The base of every shape.");
        MAttribute* origin = AddAttribute(shape, "origin", "Point", 2);
        origin->SetDocumentation("Where the shape starts.");
        // The four attributes of the fixture have the visibilities 2, 1, 3 and 0, so each value
        // occurs once. This one alone also has an owner scope of 1.
        AddAttribute(shape, "count", "int", 1)->m_ownerScope = 1;
        MOperation* area = AddOperation(shape, "area", "double", 1);
        area->m_isQuery = true;
        area->m_isAbstract = true;

        MClass* circle = AddClass(shapes, "circle");
        circle->m_codeLanguage = 2;
        MAttribute* radius = AddAttribute(circle, "radius", "double", 3);
        radius->m_valueText = "1.0";
        AddAttribute(circle, "tag", "wxString", 0);
        AddOperation(circle, "area", "double", 1);
        // The same class has one relationship of each kind: a generalization to Shape and a
        // realization to Drawable.
        AddGeneralization(shapes, circle, shape);
        AddGeneralization(shapes, circle, drawable, MKind::Realization);

        MPackage* world = AddPackage(Root(), wxString::FromUTF8("Ωmega"));
        MClass* greek = AddClass(world, wxString::FromUTF8("Δelta"));
        // The text mixes characters of two, three and four bytes in UTF-8. The emoji lies above
        // U+FFFF and takes two units where wchar_t has 16 bits. FromUTF8 keeps the result
        // independent of the locale.
        greek->SetDocumentation(wxString::FromUTF8("Größe: 😀 and 字"));
        // The source is in this package and the target in "shapes", so the fixture has a
        // generalization that crosses packages.
        AddGeneralization(world, greek, shape);

        MPackage* hidden = AddPackage(Root(), "internal");
        // Only the package carries the constraint; the class inside it has no mark of its own.
        NoDocgen(hidden);
        AddClass(hidden, "Secret");

        auto* diagram = Add(shapes, new MDiagram(DiagramKind::Class, "Shapes overview"));
        // The diagram gets its documentation through a tag, unlike the packages and classes above.
        diagram->SetTag("documentation", "How the shapes relate.");
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
};

inline std::string ReadBytes(const wxString& path)
{
    // The content is taken as raw bytes, so differences in encoding or line ends stay visible to a
    // comparison. A failed read is reported, and whatever was read so far is returned.
    std::string bytes;
    EXPECT_TRUE(TextFile::ReadBytes(path, bytes)) << path;
    return bytes;
}

} // namespace doctest
