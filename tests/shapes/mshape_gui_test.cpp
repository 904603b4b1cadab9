/*
 * Checks how box and model shapes store their layout and how a model shape finds its element.
 * Layout values go through the setters and WriteLayout into the geometry text of an
 * MDiagramElement, and ReadLayout takes them back from there. Lookups start from the element uuid
 * and end in the fixture's manager, or in the shape's saved copy while metasave is on. A failed
 * lookup gives a shared placeholder, lowers the found flag in some calls and may add a line to
 * shell.status. That list grows through a test, so the checks on it depend on the order of calls.
 */
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_MShape.h"

#include "model/MDiagramElement.h"
#include "model/MParameter.h"
#include "shapes/ShapeFixture.h"

#include <gtest/gtest.h>

namespace {

// The least a model-bound shape needs to be made: a class element and a box.
class PlainMShape : public AX_MShape
{
public:
    MElement* CreateMetaElement() override { return new MClass(MKind::Class, "New"); }
    // The current size is the minimum, so a size set by a test is never below it.
    void GetBoundingBoxMin(double* width, double* height) override
    {
        *width = m_width;
        *height = m_height;
    }
};

// Adds nothing, so what a test sees through it is the behaviour of AX_BoxShape itself.
class PlainBox : public AX_BoxShape
{
};

struct GeometryCase
{
    // Becomes part of the test name, so it must be unique in the suite and made of letters and
    // digits.
    const char* name;
    double x, y, width, height, corner;
    bool autosize;
    // The two expected texts come from the same input values: this one for PlainBox, the next for
    // PlainMShape.
    const char* boxText;
    const char* shapeText;
};

class LayoutGeometry : public ShapeFixture, public ::testing::WithParamInterface<GeometryCase>
{
};

TEST_P(LayoutGeometry, BoxAndModelShapeWriteTheirKeys)
{
    const GeometryCase& c = GetParam();
    PlainBox box;
    box.SetX(c.x);
    box.SetY(c.y);
    box.SetWidth(c.width);
    box.SetHeight(c.height);
    box.SetCornerRadius(c.corner);
    box.SetAutosize(c.autosize);
    MDiagramElement boxRecord("");
    box.WriteLayout(boxRecord);
    EXPECT_EQ(boxRecord.m_geometry, c.boxText);

    PlainMShape shape;
    shape.SetX(c.x);
    shape.SetY(c.y);
    shape.SetWidth(c.width);
    shape.SetHeight(c.height);
    shape.SetCornerRadius(c.corner);
    shape.SetAutosize(c.autosize);
    MDiagramElement shapeRecord("");
    shape.WriteLayout(shapeRecord);
    EXPECT_EQ(shapeRecord.m_geometry, c.shapeText);
}

// Coordinates lose their fraction, so 120.7 gives 120 and -0.2 gives 0 without a sign. A width of
// 0.6 would be 0 and its key is left out, while y=0 is still written. The corner has two decimals,
// 2.5 giving 2.50, and is missing at 0; autosize appears in the case that turns it off.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGeometry,
    ::testing::Values(
        GeometryCase{"Plain", 120.7, 45.2, 80, 40, 0, true, "x=120;y=45;width=80;height=40",
                     "x=120;y=45;width=80;height=40"},
        GeometryCase{"NarrowWidthLeftOut", 10, 10, 0.6, 40, 0, true, "x=10;y=10;height=40",
                     "x=10;y=10;height=40"},
        GeometryCase{"NegativeTruncatesTowardZero", -3.7, -0.2, 20, 20, 0, true,
                     "x=-3;y=0;width=20;height=20", "x=-3;y=0;width=20;height=20"},
        GeometryCase{"CornerAndAutosizeOnlyForBoxes", 5, 6, 20, 30, 2.5, false,
                     "x=5;y=6;width=20;height=30;corner=2.50;autosize=false",
                     "x=5;y=6;width=20;height=30"}),
    [](const auto& info) { return std::string(info.param.name); });

// The record has no width key, so the 33 set before survives. The y key is there but holds no
// number, and y ends as 0.
TEST_F(ShapeFixture, ReadingKeepsFieldsOfAbsentKeysAndClearsContainerFirst)
{
    PlainMShape shape;
    shape.SetWidth(33.0);
    shape.SetSourceUuid("kv:source");
    shape.SetContainerId("kv:old-container");
    MDiagramElement record("");
    record.SetUuid("kv:shape");
    record.m_elementUuid = "kv:element";
    record.m_geometry = "x=12;y=oops;height=7";
    shape.ReadLayout(record);
    EXPECT_EQ(shape.GetId(), "kv:shape");
    EXPECT_EQ(shape.GetElementUuid(), "kv:element");
    EXPECT_DOUBLE_EQ(shape.GetX(), 12.0);
    EXPECT_DOUBLE_EQ(shape.GetY(), 0.0);
    EXPECT_DOUBLE_EQ(shape.GetWidth(), 33.0);
    EXPECT_DOUBLE_EQ(shape.GetHeight(), 7.0);
    // Neither link was given in the record, so both old values must go. Unlike the width, they are
    // not kept, or the shape would stay tied to its former container.
    EXPECT_TRUE(shape.GetSourceUuid().empty());
    EXPECT_TRUE(shape.GetContainerId().empty());

    PlainBox box;
    box.SetAutosize(false);
    box.SetParentShapeId("kv:old");
    // A width key of 0 is taken as a real value, unlike an absent key. Autosize has no key here
    // and stays false.
    record.m_geometry = "x=1;y=2;width=0";
    record.m_parentId = "kv:boundary";
    box.ReadLayout(record);
    EXPECT_FALSE(box.GetAutosize());
    EXPECT_DOUBLE_EQ(box.GetWidth(), 0.0);
    EXPECT_EQ(box.GetParentShapeId(), "kv:boundary");
}

TEST_F(ShapeFixture, WrittenLayoutReadsBackEqual)
{
    PlainMShape shape;
    shape.SetId("kv:shape-1");
    shape.SetElementUuid("kv:element-1");
    shape.SetContainerId("kv:container");
    shape.SetX(100.0);
    shape.SetY(50.0);
    shape.SetWidth(80.0);
    shape.SetHeight(40.0);
    MDiagramElement record("");
    shape.WriteLayout(record);
    EXPECT_EQ(record.GetUuid(), "kv:shape-1");
    EXPECT_EQ(record.m_elementUuid, "kv:element-1");
    // The container travels in the same record field from which a box reads its parent shape.
    EXPECT_EQ(record.m_parentId, "kv:container");

    // The sizes and positions above are whole numbers because the geometry text drops fractions:
    // 80.5 would come back as 80.
    PlainMShape read;
    read.ReadLayout(record);
    EXPECT_TRUE(read.IsEqual(shape));
    read.SetWidth(81.0);
    EXPECT_TRUE(read.IsNotEqual(shape));
}

// The number of the element uuid follows the uuid through every way a
// shape is given one: set, read from its record, copied from another.
TEST_F(ShapeFixture, ElementUuidKeyFollowsTheUuid)
{
    PlainMShape shape;
    ExpectElementUuidKeyFollowsTheUuid<PlainMShape, MDiagramElement>(shape, "kv:element-1");
    // Clearing the uuid must also reset the key, or it would still point at the former element.
    shape.SetElementUuid(wxString());
    EXPECT_EQ(shape.GetElementUuidKey(), 0u);
}

// Copy writes into its argument: shape is the source and target is overwritten.
TEST_F(ShapeFixture, CopyTakesLinkAndSizeButNotTheSavedElementOrInnerShapes)
{
    PlainMShape shape;
    shape.SetElementUuid("kv:e");
    shape.SetContainerId("kv:c");
    shape.SetCornerRadius(4.0);
    shape.SetSavedElement(new MParameter("saved"));
    shape.SetMetaSave(true);
    PlainMShape target;
    // The target starts with an inner shape and metasave on, so the checks below show that Copy
    // clears both rather than finding them unset.
    target.GetInnerShapes().push_back(&shape);
    target.SetMetaSave(true);
    shape.Copy(target);
    // Equality holds although the source still has a saved element and metasave on, so neither
    // counts in IsEqual.
    EXPECT_TRUE(target.IsEqual(shape));
    EXPECT_FALSE(target.IsMetaSave());
    EXPECT_EQ(target.GetSavedElement(), nullptr);
    EXPECT_TRUE(target.GetInnerShapes().empty());
}

TEST_F(ShapeFixture, MissingElementGivesThePlaceholderAndAWarning)
{
    MClass* element = AddClass("Customer");
    PlainMShape shape;
    shape.SetElementUuid(element->GetUuid());
    EXPECT_EQ(shape.GetMetaElement(), element);
    EXPECT_TRUE(shape.IsFound());
    EXPECT_TRUE(shell.status.empty());

    // Copied before the removal, after which the element pointer is not used again.
    const wxString uuid = element->GetUuid();
    ASSERT_TRUE(manager.RemoveElement(uuid, false));
    MElement* placeholder = shape.GetMetaElement();
    EXPECT_EQ(placeholder->GetName(), "ERR");
    // The placeholder is one shared object, so callers can recognise a failed lookup by comparing
    // pointers.
    EXPECT_EQ(placeholder, AX_MShape::PlaceholderElement());
    EXPECT_FALSE(shape.IsFound());
    EXPECT_EQ(shell.LastStatus(), "Warning! cannot find element: " + uuid);

    // FindMetaElement leaves the found flag as it was.
    ASSERT_TRUE(!shape.CheckMetaElement());
    // The found flag is first raised through the saved copy. Were it still false, the failed
    // lookup below could not show that FindMetaElement leaves it alone.
    shape.SetSavedElement(new MClass(MKind::Class, "Saved"));
    shape.SetMetaSave(true);
    EXPECT_TRUE(shape.CheckMetaElement());
    shape.SetMetaSave(false);
    EXPECT_EQ(shape.FindMetaElement()->GetName(), "ERR");
    EXPECT_TRUE(shape.IsFound());
    // The wording differs from the warning of GetMetaElement, "elem" against "element", which
    // tells the two lookups apart.
    EXPECT_EQ(shell.LastStatus(), "Warning! cannot find elem: " + uuid);
}

// A shape bound to no element yet, as every actor is while its constructor
// switches icon mode on, gives the placeholder without a warning.
TEST_F(ShapeFixture, UnboundShapeGivesThePlaceholderWithoutAWarning)
{
    PlainMShape shape;
    EXPECT_EQ(shape.GetMetaElement(), AX_MShape::PlaceholderElement());
    EXPECT_FALSE(shape.IsFound());
    EXPECT_EQ(shape.FindMetaElement(), AX_MShape::PlaceholderElement());
    AX_ActorShape actor;
    EXPECT_TRUE(shell.status.empty());
}

TEST_F(ShapeFixture, MetasaveLookupsAnswerFromTheSavedCopy)
{
    PlainMShape shape;
    shape.SetElementUuid("kv:gone");
    shape.SetMetaSave(true);
    EXPECT_EQ(shape.GetMetaElement()->GetName(), "ERR");
    EXPECT_EQ(shell.LastStatus(), "Warning! cannot find metasave: kv:gone");

    // The earlier warning is dropped first, so an empty list proves that the package lookup stays
    // silent without a saved copy.
    shell.status.clear();
    EXPECT_EQ(shape.GetMetaPackage(), AX_MShape::PlaceholderPackage());
    EXPECT_TRUE(shell.status.empty());

    auto* saved = new MClass(MKind::Class, "Kept");
    shape.SetSavedElement(saved);
    // The model still has no element with this uuid; the saved copy alone answers and raises the
    // found flag.
    EXPECT_EQ(shape.GetMetaElement(), saved);
    EXPECT_TRUE(shape.IsFound());
}

TEST_F(ShapeFixture, MetaPackageIsThePackageAboveTheElement)
{
    MClass* element = AddClass("Order");
    PlainMShape shape;
    shape.SetElementUuid(element->GetUuid());
    EXPECT_EQ(shape.GetMetaPackage(), Root());
    EXPECT_TRUE(shell.status.empty());

    // An element not filed yet, as while its shape is placed, and one filed
    // under no package have no package to miss.
    for (const wxString& uuid : {wxString("kv:none"), wxString()}) {
        shape.SetElementUuid(uuid);
        EXPECT_EQ(shape.GetMetaPackage(), AX_MShape::PlaceholderPackage());
    }
    MClass* loose = AddClass("Loose");
    const wxString owner = loose->m_ownerUuid;
    // The element stays in the model and just its owner uuid leads nowhere, which gives the
    // placeholder without a warning.
    loose->m_ownerUuid = "kv:gone";
    shape.SetElementUuid(loose->GetUuid());
    EXPECT_EQ(shape.GetMetaPackage(), AX_MShape::PlaceholderPackage());
    loose->m_ownerUuid = owner;
    EXPECT_EQ(shell.status, std::vector<wxString>());

    // A package that the element names and the model lacks is reported.
    shape.SetElementUuid(element->GetUuid());
    // SetCurrent returns the model it replaces. That model must be put back after the lookup,
    // since the current model is shared beyond this shape.
    MModel* current = MModel::SetCurrent(nullptr);
    EXPECT_EQ(shape.GetMetaPackage(), AX_MShape::PlaceholderPackage());
    MModel::SetCurrent(current);
    EXPECT_EQ(shell.LastStatus(), "Warning! cannot find package: ERR");
}

TEST_F(ShapeFixture, RestoreWithoutSavedCopyChangesNothing)
{
    PlainMShape shape;
    shape.SetElementUuid("kv:none");
    // Having nothing to restore counts as success, even though the uuid names no element.
    EXPECT_TRUE(shape.RestoreMetaElement());
    EXPECT_TRUE(shell.status.empty());
}

TEST_F(ShapeFixture, SavedCopyRoundTripsThroughRemovalAndRestore)
{
    MClass* element = AddClass("Invoice");
    const wxString uuid = element->GetUuid();
    PlainMShape shape;
    shape.SetElementUuid(uuid);
    ASSERT_TRUE(shape.CheckMetaElement());
    // The copy starts under another name, so finding Invoice in it shows that UpdateSavedElement
    // took the name from the model.
    shape.SetSavedElement(new MClass(MKind::Class, "stale"));
    shape.UpdateSavedElement();
    EXPECT_EQ(shape.GetSavedElement()->GetName(), "Invoice");

    // Renamed in the model, then restored from the copy.
    element->SetName("Bill", true);
    ASSERT_TRUE(shape.RestoreMetaElement());
    EXPECT_EQ(manager.FindElement(uuid)->GetName(), "Invoice");
    EXPECT_EQ(manager.FindElement(uuid)->GetOwnerUuid(), Root()->GetUuid());

    // Removed, then filed again from the copy.
    shape.RemoveMetaElement();
    // Removal takes the element out of the model but leaves the saved copy, on which the next
    // restore depends.
    EXPECT_FALSE(shape.IsFound());
    EXPECT_EQ(manager.FindElement(uuid), nullptr);
    ASSERT_TRUE(shape.RestoreMetaElement());
    // Looked up again by uuid, because the pointer from the start of the test may not outlive the
    // removal.
    MElement* restored = manager.FindElement(uuid);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetName(), "Invoice");
    EXPECT_EQ(restored->GetOwnerUuid(), Root()->GetUuid());
}

TEST(ShapeClasses, BasesAreRegisteredWithoutFactories)
{
    const wxClassInfo* box = wxClassInfo::FindClass("AX_BoxShape");
    const wxClassInfo* shape = wxClassInfo::FindClass("AX_MShape");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(box->IsKindOf(CLASSINFO(wxShape)));
    EXPECT_TRUE(shape->IsKindOf(CLASSINFO(wxShape)));
    // Both classes can be found by name, but wxWidgets has no constructor registered for them, so
    // CreateObject returns null.
    EXPECT_EQ(box->CreateObject(), nullptr);
    EXPECT_EQ(shape->CreateObject(), nullptr);
}

} // namespace
