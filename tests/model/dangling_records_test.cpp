// Records that point at nothing, as files of older builds may hold them, go
// when the model is mended; records of elements that an unloaded managed
// package keeps, and lines stored without ends, stay.

#include "model/DanglingRecords.h"
#include "model/MClass.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

namespace {

// Sets up one diagram with three shape records and four line records, covering an element that
// exists, one that is missing and a shape that shows none. The tests compare the ids left over, so
// the order of insertion matters.
class DanglingRecords : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_design = View("DesignView");
        m_order = new MClass(MKind::Class, "Order");
        ASSERT_TRUE(m_design->AddOwned(m_order, true));
        m_diagram = new MDiagram(1, "Orders");
        ASSERT_TRUE(m_design->AddOwned(m_diagram, true));
        Node("kv:rec-order", m_order->m_uuid);
        Node("kv:rec-gone", "kv:00000000-0000-0000-0000-00000000dead");
        Node("kv:rec-note", wxString());
        Line("kv:link-order", "kv:rec-note", "kv:rec-order");
        Line("kv:link-gone", "kv:rec-note", "kv:rec-gone");
        // A link ending on the dropped link goes as well.
        Line("kv:link-link", "kv:rec-order", "kv:link-gone");
        Line("kv:link-unset", "###", "###");
    }
    void Node(const wxString& id, const wxString& shown)
    {
        auto* record = new MDiagramElement(wxString());
        record->m_uuid = id;
        record->m_elementUuid = shown;
        m_diagram->AddDiagramElement(record);
    }
    // The ends are tags that name other records of the diagram, shapes or lines, and not model
    // elements.
    void Line(const wxString& id, const wxString& from, const wxString& to)
    {
        auto* record = new MDiagramLine(wxString());
        record->m_uuid = id;
        record->SetTag("sourceId", from);
        record->SetTag("targetId", to);
        m_diagram->AddDiagramElement(record);
    }
    std::vector<wxString> Ids() const
    {
        std::vector<wxString> ids;
        for (const auto& record : m_diagram->m_items)
            ids.push_back(record->GetUuid());
        return ids;
    }

    MPackage* m_design = nullptr;
    MClass* m_order = nullptr;
    MDiagram* m_diagram = nullptr;
};

// The three are rec-gone, whose element is missing, link-gone, which ends on it, and link-link,
// which ends on link-gone. The note's shape names no element and therefore stays. A second run
// finds nothing, so one call follows the whole chain.
TEST_F(DanglingRecords, RecordsOfMissingElementsAndTheirLinesGo)
{
    EXPECT_EQ(DropDanglingRecords(Model()), 3);
    EXPECT_EQ(Ids(), (std::vector<wxString>{"kv:rec-order", "kv:rec-note", "kv:link-order",
                                            "kv:link-unset"}));
    EXPECT_EQ(DropDanglingRecords(Model()), 0);
}

TEST_F(DanglingRecords, WhileAPackageIsUnloadedOnlyLinesWithoutEndShapesGo)
{
    auto* managed = new MPackage("Stock");
    ASSERT_TRUE(Root()->AddOwned(managed, true));
    // The flags are set directly, so no file or real unloading is needed.
    managed->m_managed = true;
    managed->m_loaded = false;
    // The shape's element may be in the unloaded package.
    Line("kv:link-nowhere", "kv:rec-note", "kv:rec-never");
    // Only link-nowhere goes. Its target is a record the diagram does not hold, which loading a
    // package could not supply, whereas rec-gone may still find its element and keeps its lines.
    EXPECT_EQ(DropDanglingRecords(Model()), 1);
    EXPECT_EQ(Ids(), (std::vector<wxString>{"kv:rec-order", "kv:rec-gone", "kv:rec-note",
                                            "kv:link-order", "kv:link-gone", "kv:link-link",
                                            "kv:link-unset"}));
}

} // namespace
