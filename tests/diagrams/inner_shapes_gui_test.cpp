// Which shapes a container holds and which ports an element shape owns after
// the diagram collects them all at once: by container id, in the list's
// order, whatever comes first in the list, and the same as collecting one
// container at a time.

#include "DiagramFixture.h"

#include "shapes/AX_PortShape.h"

#include <gtest/gtest.h>

#include <map>

namespace kv_test_inner {
namespace {

using kv_test_i22::ClassStandIn;
using kv_test_i22::DiagramFixture;

class InnerShapesTest : public DiagramFixture
{
protected:
    ClassStandIn* PlaceIn(const wxString& containerId, const wxString& name)
    {
        ClassStandIn* shape = PlaceClass(name, 100.0 + 90.0 * m_placed, 100.0);
        ++m_placed;
        shape->SetContainerId(containerId);
        return shape;
    }

    AX_PortShape* PlacePort(const wxString& containerId)
    {
        auto* port = new AX_PortShape;
        port->AssignNewIds();
        port->SetContainerId(containerId);
        port->SetCanvas(Document().GetCanvas());
        port->Show(true);
        Document().AddShape(port);
        return port;
    }

    // Every node's inner shapes, by the node.
    std::map<wxShape*, std::vector<wxShape*>> InnerOfAll()
    {
        std::map<wxShape*, std::vector<wxShape*>> all;
        for (wxShape* shape : *Document().GetShapeList())
            if (auto* node = dynamic_cast<AX_MShape*>(shape))
                all[node] = node->GetInnerShapes();
        return all;
    }

    int m_placed = 0;
};

TEST_F(InnerShapesTest, ContainersAndOwnersGetTheirShapesInListOrder)
{
    // A shape listed before its container, nesting two deep, a container id
    // that names no shape, and ports listed between the shapes.
    ClassStandIn* early = PlaceIn("", "Early");
    ClassStandIn* outer = PlaceIn("", "Outer");
    ClassStandIn* a = PlaceIn(outer->GetId(), "A");
    AX_PortShape* portA1 = PlacePort(a->GetId());
    ClassStandIn* b = PlaceIn(a->GetId(), "B");
    AX_PortShape* portOuter = PlacePort(outer->GetId());
    ClassStandIn* c = PlaceIn(outer->GetId(), "C");
    AX_PortShape* portA2 = PlacePort(a->GetId());
    ClassStandIn* lost = PlaceIn("no such shape", "Lost");
    AX_PortShape* lostPort = PlacePort("no such shape");
    ClassStandIn* late = PlaceIn("", "Late");
    early->SetContainerId(late->GetId());

    Document().RebuildInnerShapes();
    EXPECT_EQ(outer->GetInnerShapes(), (std::vector<wxShape*>{a, c}));
    EXPECT_EQ(a->GetInnerShapes(), (std::vector<wxShape*>{b}));
    EXPECT_EQ(late->GetInnerShapes(), (std::vector<wxShape*>{early}));
    for (ClassStandIn* empty : {early, b, c, lost})
        EXPECT_TRUE(empty->GetInnerShapes().empty()) << empty->GetName();
    EXPECT_EQ(a->GetPorts(), (std::vector<wxShape*>{portA1, portA2}));
    EXPECT_EQ(outer->GetPorts(), (std::vector<wxShape*>{portOuter}));
    EXPECT_TRUE(b->GetPorts().empty());
    EXPECT_EQ(portA1->GetOwner(), a);
    EXPECT_EQ(portA2->GetOwner(), a);
    EXPECT_EQ(portOuter->GetOwner(), outer);
    EXPECT_EQ(lostPort->GetOwner(), nullptr);
    // Ports are never inner shapes.
    for (const auto& [node, inner] : InnerOfAll())
        for (wxShape* shape : inner)
            EXPECT_EQ(dynamic_cast<AX_PortShape*>(shape), nullptr);

    // Collecting one container at a time gives the same.
    const auto together = InnerOfAll();
    for (const auto& [node, inner] : together) {
        Document().CollectInnerShapes(node);
        EXPECT_EQ(static_cast<AX_MShape*>(node)->GetInnerShapes(), inner);
    }

    // Moving shapes between containers: what a container held before goes.
    c->SetContainerId(a->GetId());
    b->SetContainerId("");
    portOuter->SetContainerId(a->GetId());
    Document().RebuildInnerShapes();
    EXPECT_EQ(outer->GetInnerShapes(), (std::vector<wxShape*>{a}));
    EXPECT_EQ(a->GetInnerShapes(), (std::vector<wxShape*>{c}));
    EXPECT_EQ(a->GetPorts(), (std::vector<wxShape*>{portA1, portOuter, portA2}));
    EXPECT_TRUE(outer->GetPorts().empty());
    EXPECT_EQ(portOuter->GetOwner(), a);

    // A port goes from one shape that holds nothing to another: the first
    // keeps no port of it.
    portOuter->SetContainerId(b->GetId());
    Document().RebuildInnerShapes();
    ASSERT_EQ(b->GetPorts(), (std::vector<wxShape*>{portOuter}));
    portOuter->SetContainerId(lost->GetId());
    Document().RebuildInnerShapes();
    EXPECT_TRUE(b->GetPorts().empty());
    EXPECT_EQ(lost->GetPorts(), (std::vector<wxShape*>{portOuter}));
    EXPECT_EQ(portOuter->GetOwner(), lost);
}

} // namespace
} // namespace kv_test_inner
