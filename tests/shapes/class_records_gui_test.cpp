// Class and interface shapes stored as records of a diagram, saved with the
// model's XMI file, reopened and saved again.

#include "shapes/AX_ClassShape.h"

#include "model/AX_ModelManager.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramKind.h"
#include "persistence/AX_XmiFileStore.h"
#include "platform/TextFile.h"
#include "shapes/ShapeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kv_test_i21a {

// The diagram part of a saved model file.
std::string DiagramPart(const wxString& path)
{
    // The result is empty when either tag is missing, so a caller has to check one part for being
    // non-empty before it compares two; otherwise two files without a diagram would count as
    // equal.
    std::string bytes;
    EXPECT_TRUE(TextFile::ReadBytes(path, bytes)) << path;
    const size_t begin = bytes.find("<visualContainer>");
    const std::string endTag = "</visualContainer>";
    const size_t end = bytes.find(endTag);
    if (begin == std::string::npos || end == std::string::npos)
        return std::string();
    // The cut includes both tags: with begin at 10 and the closing tag (18 characters) at 50, the
    // length is 50 + 18 - 10 = 58.
    return bytes.substr(begin, end + endTag.size() - begin);
}

class ClassRecords : public ShapeFixture
{
protected:
    void SetUp() override
    {
        ShapeFixture::SetUp();
        // The default style is static, so a style set by an earlier test would otherwise still
        // apply here.
        AX_ElementShape::SetDefaultStyle(AX_Style());
    }

    // A shape of the kind bound to the element, at (x, y), 120 x 80.
    AX_ClassShape* AddShape(MClass* element, int kind, double x, double y)
    {
        // The fixture's vector owns the shape; callers get a plain pointer that is valid until the
        // fixture is destroyed.
        shapes.push_back(std::make_unique<AX_ClassShape>(kind));
        AX_ClassShape* shape = shapes.back().get();
        shape->AssignNewIds();
        shape->SetElementUuid(element->GetUuid());
        shape->SetSize(120.0, 80.0);
        shape->SetX(x);
        shape->SetY(y);
        return shape;
    }
    // The diagram's records, written anew from the shapes.
    static void WriteRecords(MDiagram& diagram,
                             const std::vector<std::unique_ptr<AX_ClassShape>>& from)
    {
        // Old records go first, so writing twice does not double them. Record i then belongs to
        // shape i, which the comparison after reopening relies on.
        diagram.ClearDiagramElements();
        for (const auto& shape : from) {
            auto* record = new MDiagramElement(wxString());
            // The class name is what lets a reader create the right kind of shape before it reads
            // the layout into it.
            record->m_shapeClass = shape->GetClassInfo()->GetClassName();
            shape->WriteLayout(*record);
            diagram.AddDiagramElement(record);
        }
    }

    AX_XmiFileStore store;
    // Declared after the store, so it is destroyed first and the store outlives its installation.
    ScopedService<&AX_ModelManager::SetFileStore> installedStore{&store};
    std::vector<std::unique_ptr<AX_ClassShape>> shapes;
};

// The shapes go to records, to a file, back to records, into new shapes and to a second file.
// Equal diagram parts in both files show that reading and writing neither lose nor add anything.
TEST_F(ClassRecords, ReopenedShapesAreEqualAndSaveTheSameDiagramPart)
{
    MClass* order = AddClass("Order");
    MClass* printable = AddClass("Printable", MKind::Interface);
    MClass* list = AddClass("List");
    list->m_isTemplate = true;
    auto* diagram = new MDiagram(DiagramKind::Class, "Classes");
    diagram->NewUuid();
    ASSERT_TRUE(Root()->AddOwned(diagram, true));

    AX_ClassShape* orderShape = AddShape(order, 4, 100.0, 80.0);
    orderShape->m_extraVisible = true;
    orderShape->m_attributesVisible = false;
    orderShape->SetFillColourText("200,220,240");
    AX_ClassShape* printableShape = AddShape(printable, 5, 300.0, 80.0);
    printableShape->SetIconMode(true);
    ASSERT_TRUE(printableShape->GetIconMode());
    // Set after the switch to icon mode, so that 20 x 20 replaces any size the switch gave the
    // shape.
    printableShape->SetSize(20.0, 20.0);
    AX_ClassShape* listShape = AddShape(list, 4, 200.0, 250.5);
    listShape->m_signaturesVisible = false;
    listShape->m_nonPublicVisible = false;
    listShape->SetContainerId(orderShape->GetId());
    WriteRecords(*diagram, shapes);

    const wxString path = m_models.File("classes.xkvd");
    ASSERT_TRUE(manager.SaveModelAs(path, false, false));
    const std::string firstPart = DiagramPart(path);
    ASSERT_FALSE(firstPart.empty());
    // Comparing the two files alone would not notice a setting that both saves leave out, so three
    // settings are looked for by their text.
    EXPECT_NE(firstPart.find("extrvisi=true"), std::string::npos);
    EXPECT_NE(firstPart.find("iconmode=true"), std::string::npos);
    EXPECT_NE(firstPart.find("fill=200,220,240"), std::string::npos);

    // The element and diagram pointers from above are not used after this; both sets of shapes
    // reach their elements by uuid.
    ASSERT_TRUE(manager.OpenModel(path));
    ASSERT_EQ(Root()->m_diagrams.size(), 1u);
    auto* reopened = dynamic_cast<MDiagram*>(Root()->m_diagrams.front());
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->m_items.size(), shapes.size());
    std::vector<std::unique_ptr<AX_ClassShape>> reread;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const auto* record = dynamic_cast<const MDiagramElement*>(reopened->m_items[i].get());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_shapeClass, "AX_ClassShape");
        auto* shape = dynamic_cast<AX_ClassShape*>(
            wxCreateDynamicObject(record->m_shapeClass));
        ASSERT_NE(shape, nullptr);
        // Taken into ownership before the next ASSERT, which could leave the test early and leak
        // the shape.
        reread.emplace_back(shape);
        shape->ReadLayout(*record);
        ASSERT_TRUE(shape->CheckMetaElement()) << i;
        // The old shape is checked as well, because the model has been opened again since that
        // shape was made.
        ASSERT_TRUE(shapes[i]->CheckMetaElement()) << i;
        EXPECT_TRUE(shape->IsEqual(*shapes[i])) << i;
        EXPECT_EQ(shape->GetId(), shapes[i]->GetId());
        EXPECT_EQ(shape->GetContainerId(), shapes[i]->GetContainerId());
        EXPECT_EQ(shape->GetStyle().GetFillColour(), shapes[i]->GetStyle().GetFillColour());
    }
    EXPECT_TRUE(reread[1]->GetIconMode());
    EXPECT_EQ(reread[1]->GetSymbolKind(), 5);

    // The records that were read are thrown away and written from the new shapes, so the second
    // file holds only what those shapes took in.
    WriteRecords(*reopened, reread);
    const wxString again = m_models.File("again.xkvd");
    ASSERT_TRUE(manager.SaveModelAs(again, false, false));
    EXPECT_EQ(DiagramPart(again), firstPart);
    for (auto& shape : reread)
        shape->SetIconMode(false);
    printableShape->SetIconMode(false);
}

} // namespace kv_test_i21a
