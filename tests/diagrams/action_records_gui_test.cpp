// Opening diagram records of actions: a state shape record whose element is
// an action (as older files have them) comes back as an action shape and is
// stored as one from then on; the action's figure follows its element.

#include "DiagramFixture.h"

#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MControlNode.h"
#include "model/MDiagramElement.h"
#include "shapes/AX_ActionShape.h"
#include "shapes/AX_ControlNodeShape.h"
#include "shapes_framework/ShapeCanvasDC.h"

#include <gtest/gtest.h>

namespace kv_test_i22 {
namespace {

class ActionRecords : public DiagramFixture
{
protected:
    MElement* FileUnderActivity(MElement* element)
    {
        if (!activity) {
            activity = new MActivity("Handle order");
            activity->NewUuid();
            EXPECT_TRUE(Root()->AddOwned(activity, true));
        }
        element->NewUuid();
        EXPECT_TRUE(activity->AddOwned(element, true));
        return element;
    }
    MDiagramElement* AddRecord(const wxString& className, const MElement& element, int order)
    {
        auto* item = new MDiagramElement(wxString());
        item->NewUuid();
        item->m_shapeClass = className;
        item->m_elementUuid = element.GetUuid();
        item->m_geometry = "x=100;y=100";
        item->m_order = order;
        record->AddDiagramElement(item);
        return item;
    }

    MActivity* activity = nullptr;
};

TEST_F(ActionRecords, StateRecordOfAnActionComesBackAsAnActionShape)
{
    auto* send = new MAction("Notify");
    send->m_actionKind = 3;
    FileUnderActivity(send);
    auto* node = new MControlNode(2, "start");
    FileUnderActivity(node);
    MDiagramElement* stateRecord = AddRecord("AX_StateShape", *send, 1);
    // A state record of anything else is left as it is.
    MDiagramElement* other = AddRecord("AX_StateShape", *node, 2);

    AX_DiagramView* reopened = OpenView(record);
    ASSERT_TRUE(reopened->GetDiagram()->LoadFromModel());
    EXPECT_EQ(stateRecord->m_shapeClass, "AX_ActionShape");
    EXPECT_EQ(other->m_shapeClass, "AX_StateShape");
    AX_ActionShape* action = nullptr;
    for (wxShape* shape : *reopened->GetDiagram()->GetShapeList())
        if (auto* found = dynamic_cast<AX_ActionShape*>(shape))
            action = found;
    ASSERT_TRUE(action);
    EXPECT_EQ(action->GetElementUuid(), send->GetUuid());
    EXPECT_EQ(action->GetId(), stateRecord->GetUuid());
    // The first layout on the canvas gives it the send-signal figure.
    {
        ShapeCanvasDC dc(reopened->GetDiagram()->GetCanvas());
        action->RebuildText(dc);
    }
    EXPECT_EQ(action->GetActionType(), AX_ActionShape::kSendSignal);

    ASSERT_TRUE(reopened->GetDiagram()->StoreToModel());
    const auto stored = std::find_if(record->m_items.begin(), record->m_items.end(),
                                     [&](const auto& item) {
                                         return item->m_elementUuid == send->GetUuid();
                                     });
    ASSERT_NE(stored, record->m_items.end());
    EXPECT_EQ((*stored)->m_shapeClass, "AX_ActionShape");
    delete reopened;
}

} // namespace
} // namespace kv_test_i22
