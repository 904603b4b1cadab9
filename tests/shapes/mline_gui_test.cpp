/*
 * Checks how a line shape stores its layout and how it stays tied to a model element that it knows
 * only by uuid. The layout tests write a line into a record and read it into a second line, which
 * must come out equal. The others look up, remove and restore the element through the line, using
 * the saved copy the line carries. A restore needs that copy, and its owner uuid decides where the
 * element is filed.
 */
#include "shapes/AX_MLineShape.h"

#include "model/MDependency.h"
#include "model/MDiagramLine.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/ShapeFixture.h"

#include <gtest/gtest.h>

namespace {

// Supplies the element factory, so the tests can create the line directly and work with a
// dependency as its element.
class PlainLine : public AX_MLineShape
{
public:
    MElement* CreateMetaElement() override { return new MDependency("d"); }
};

TEST_F(ShapeFixture, LineWritesElidedOnlyWhenOffAndReadsItBackOn)
{
    PlainLine line;
    line.SetId("kv:line");
    line.SetElementUuid("kv:rel");
    // The record holds whole numbers cut towards zero: -7.9 becomes -7, where rounding down would
    // give -8, and 12.4 becomes 12.
    line.SetX(-7.9);
    line.SetY(12.4);
    MDiagramLine record("");
    line.WriteLayout(record);
    EXPECT_EQ(record.m_geometry, "x=-7;y=12");
    line.SetElided(false);
    line.WriteLayout(record);
    EXPECT_EQ(record.m_geometry, "x=-7;y=12;elided=false");
    EXPECT_EQ(record.GetUuid(), "kv:line");
    EXPECT_EQ(record.m_elementUuid, "kv:rel");

    PlainLine read;
    // Reading a layout has to clear a source uuid set earlier.
    read.SetSourceUuid("kv:from-clipboard");
    read.ReadLayout(record);
    EXPECT_FALSE(read.IsElided());
    EXPECT_TRUE(read.GetSourceUuid().empty());
    // The fractions lost in the record do not make the lines unequal.
    EXPECT_TRUE(read.IsEqual(line));
    record.m_geometry = "x=1;y=2";
    read.ReadLayout(record);
    // A missing elided entry means on: reading sets it actively and does not keep the false from
    // the record before.
    EXPECT_TRUE(read.IsElided());
}

// The number of the element uuid follows the uuid through every way a line
// is given one (set, read, copied) or loses it (made a note link).
TEST_F(ShapeFixture, LineElementUuidKeyFollowsTheUuid)
{
    PlainLine line;
    ExpectElementUuidKeyFollowsTheUuid<PlainLine, MDiagramLine>(line, "kv:rel");
    AX_NotelinkShape link;
    link.SetElementUuid("kv:rel");
    // Changing the kind of a note link drops its element uuid, and the numeric key must fall back
    // to 0 along with it.
    link.SetLineKind(0);
    EXPECT_TRUE(link.GetElementUuid().empty());
    EXPECT_EQ(link.GetElementUuidKey(), 0u);
}

TEST_F(ShapeFixture, LineWithoutElementIsAlwaysFoundAndLeavesTheModelAlone)
{
    MClass* element = AddClass("Kept");
    PlainLine link;
    // Without an element, the calls below report success but touch nothing, even though the uuid
    // names a real class. Updating would otherwise turn the saved name into "Kept", and removing
    // would take the class out of the model.
    link.SetHasElement(false);
    link.SetElementUuid(element->GetUuid());
    link.SetSavedElement(new MClass(MKind::Class, "Other"));
    EXPECT_TRUE(link.CheckMetaElement());
    EXPECT_TRUE(link.IsFound());
    link.UpdateSavedElement();
    EXPECT_EQ(link.GetSavedElement()->GetName(), "Other");
    EXPECT_TRUE(link.RestoreMetaElement());
    EXPECT_EQ(element->GetName(), "Kept");
    link.RemoveMetaElement();
    EXPECT_EQ(manager.FindElement(element->GetUuid()), element);
}

TEST_F(ShapeFixture, LineLookupsWarnOnlyInMetasaveMode)
{
    PlainLine line;
    line.SetElementUuid("kv:gone");
    // A failed lookup returns a placeholder named "ERR" instead of null, so the name can be read
    // without a check.
    EXPECT_EQ(line.GetMetaElement()->GetName(), "ERR");
    EXPECT_TRUE(shell.status.empty());
    line.SetMetaSave(true);
    EXPECT_EQ(line.FindMetaElement()->GetName(), "ERR");
    EXPECT_EQ(shell.LastStatus(), "Warning! cannot find metasave: kv:gone");
}

class LineRestore : public ShapeFixture
{
protected:
    // A dependency filed in package `first`, with a line whose saved copy
    // names `savedOwner` as its owner.
    void Prepare(const wxString& savedOwner)
    {
        first = new MPackage("First");
        first->NewUuid();
        ASSERT_TRUE(Root()->AddOwned(first, true));
        second = new MPackage("Second");
        second->NewUuid();
        ASSERT_TRUE(Root()->AddOwned(second, true));
        auto* dependency = new MDependency("uses");
        dependency->NewUuid();
        ASSERT_TRUE(first->AddOwned(dependency, true));
        uuid = dependency->GetUuid();
        line.SetElementUuid(uuid);
        // The clone is renamed while the filed dependency keeps "uses", so finding "used" in the
        // model later proves that the copy was restored.
        auto* saved = static_cast<MElement*>(dependency->Clone());
        saved->m_ownerUuid = savedOwner;
        saved->SetName("used", true);
        line.SetSavedElement(saved);
    }
    PlainLine line;
    // Set by Prepare and then owned by the model, so the fixture does not delete them.
    MPackage* first = nullptr;
    MPackage* second = nullptr;
    wxString uuid;
};

TEST_F(LineRestore, MovesTheElementBackUnderItsSavedOwner)
{
    Prepare("");
    // The owner is set only now because the second package, and so its uuid, does not exist until
    // Prepare has run.
    line.GetSavedElement()->m_ownerUuid = second->GetUuid();
    ASSERT_TRUE(line.RestoreMetaElement());
    MElement* element = manager.FindElement(uuid);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetName(), "used");
    EXPECT_EQ(element->GetOwnerUuid(), second->GetUuid());
}

TEST_F(LineRestore, StaysWhereItIsWhenTheSavedOwnerIsMissing)
{
    Prepare("kv:no-such-owner");
    ASSERT_TRUE(line.RestoreMetaElement());
    MElement* element = manager.FindElement(uuid);
    EXPECT_EQ(element->GetName(), "used");
    // The restore still succeeds and brings the name back; only the move is left out, so the
    // element stays in the first package.
    EXPECT_EQ(element->GetOwnerUuid(), first->GetUuid());
}

TEST_F(LineRestore, RefilesARemovedElementFromTheCopy)
{
    Prepare("");
    line.GetSavedElement()->m_ownerUuid = first->GetUuid();
    ASSERT_TRUE(line.CheckMetaElement());
    line.RemoveMetaElement();
    EXPECT_FALSE(line.IsFound());
    EXPECT_EQ(manager.FindElement(uuid), nullptr);
    // Nothing is left in the model to update, so the element has to be filed again from the saved
    // copy, under the same uuid and the owner named there.
    ASSERT_TRUE(line.RestoreMetaElement());
    ASSERT_NE(manager.FindElement(uuid), nullptr);
    EXPECT_EQ(manager.FindElement(uuid)->GetOwnerUuid(), first->GetUuid());
}

} // namespace
