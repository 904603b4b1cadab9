/*
 * Lays out a traced call list from left to right and top to bottom, writing a model element and a
 * shape record for lifelines and messages, but only a shape record for loop frames. Build walks
 * the calls once; GetLifeline finds or makes the two ends, WidenOpenFragments stretches the loops
 * still open, and AddMessage writes the message. A running y position, shared by messages and
 * frames, gives the vertical order, so the records must arrive in call order. Build empties the
 * lifelines and open loops but not the positions, so a further Build on the same builder continues
 * to the right and below.
 */
#include "reverse/AX_SDDiagramBuilder.h"

#include "model/MModel.h"

#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MMessage.h"
#include "model/MObject.h"
#include "persistence/XmiVocabulary.h"
#include "platform/CNumber.h"

#include <algorithm>
#include <cstdlib>

void AX_SDDiagramBuilder::Build(MContainer& collaboration, MDiagram& diagram,
                                const std::vector<const AX_SDMatrix::CallRec*>& calls)
{
    m_lifelines.clear();
    m_openFragments.clear();
    for (const AX_SDMatrix::CallRec* call : calls) {
        if (!call)
            continue;
        switch (call->kind) {
        // A loop start carries its number in objectName and its label in the operation and
        // argument texts. Top is the y the next message will get.
        case 2: {
            FragmentRec fragment;
            fragment.loopNumber = call->objectName;
            fragment.label = call->operationName + " " + call->argumentText;
            fragment.top = m_messageY;
            fragment.bottom = m_messageY;
            m_openFragments.push_back(fragment);
            break;
        }
        case 3:
            // The innermost open loop ends, whatever number the record names.
            if (!m_openFragments.empty()) {
                // The bottom is read before AddLoopFragment moves the y position on, and the loop
                // is popped only afterwards because the frame's size depends on how many loops are
                // open.
                m_openFragments.back().bottom = m_messageY;
                AddLoopFragment(diagram, m_openFragments.back());
                m_openFragments.pop_back();
            }
            break;
        case 1: {
            // Copies: a second lifeline may be made while the first is held.
            const LifelineRec from = GetLifeline(collaboration, diagram, call->callerKey);
            // The caller is looked up first, so when both classes are new it stands on the left,
            // for example at x=160 with the callee at 310.
            const LifelineRec to = GetLifeline(collaboration, diagram, call->calleeKey);
            WidenOpenFragments(from.x, to.x);
            AddMessage(collaboration, diagram, *call, from, to);
            break;
        }
        default:
            break;
        }
    }
    m_lifelines.clear();
    m_openFragments.clear();
}

const AX_SDDiagramBuilder::LifelineRec& AX_SDDiagramBuilder::GetLifeline(MContainer& collaboration,
                                                                         MDiagram& diagram,
                                                                         const wxString& key)
{
    // One lifeline per key: later calls reuse the object and its x position.
    if (auto found = m_lifelines.find(key); found != m_lifelines.end())
        return found->second;
    auto* object = new MObject(wxString());
    // A call of a type the model does not know is keyed by the type's name:
    // the lifeline is named after it, as it has no class to show.
    object->m_classUuid = key;
    MModel* model = MModel::Current();
    if (model && !model->FindElement(key))
        object->SetName(key, true);
    object->GetAuxUuid();
    collaboration.AddOwned(object, true);

    auto* record = new MDiagramElement(wxString());
    // Takes m_nextX before it advances, so message ends later use the same x that is written into
    // this shape's geometry.
    LifelineRec lifeline{object->GetUuid(), record->GetUuid(), m_nextX};
    ++m_lastShapeId;
    record->m_geometry =
        CNumber::Format("x=%d;y=%d;width=179;height=88", m_nextX, m_lifelineY);
    m_nextX += m_spacingX;
    record->m_elementUuid = object->GetUuid();
    record->m_shapeClass = ViewCodeToShapeClass("VObject");
    record->m_symbolKind = ViewCodeToSymbolKind("VObject");
    diagram.AddDiagramElement(record);
    return m_lifelines.emplace(key, lifeline).first->second;
}

void AX_SDDiagramBuilder::AddMessage(MContainer& collaboration, MDiagram& diagram,
                                     const AX_SDMatrix::CallRec& call, const LifelineRec& from,
                                     const LifelineRec& to)
{
    const wxString label = call.operationName + "(" + call.argumentText + ")";
    // Equal keys yield the same lifeline, so this test agrees with the object uuid comparison that
    // picks the line type below.
    const bool self = call.callerKey == call.calleeKey;
    auto* message = new MMessage(self ? MKind::SelfMessage : MKind::Message, label);
    message->m_sourceUuid = from.objectUuid;
    message->m_targetUuid = to.objectUuid;
    collaboration.AddOwned(message, true);

    ++m_lastShapeId;
    auto* record = new MDiagramLine(label);
    const int y = m_messageY;
    const int x1 = from.x;
    const int x2 = to.x;
    wxString lineType;
    if (from.objectUuid != to.objectUuid) {
        // A first message from x=160 to x=310 at y=138 has its label at (235,138) and runs level
        // between the two points.
        lineType = "RSMessage";
        // The label stands midway between the two lifelines.
        record->m_geometry = CNumber::Format("x=%d;y=%d", (x1 + x2) / 2, y);
        record->SetTaggedValue("lfpos", CNumber::Format("yposfm=%d;yposto=%d", y, y));
        record->SetTaggedValue("controlpoints",
                               CNumber::Format("p0=(%lf,%lf);p1=(%lf,%lf)", double(x1), double(y),
                                               double(x2), double(y)));
    } else {
        // With x=160 and y=138 the line runs (160,132), (194,132), (194,144), (160,144), and the
        // label is at (194,144).
        lineType = "RSSelfMessage";
        // The label stands beside the loop the message makes on its lifeline.
        record->m_geometry = CNumber::Format("x=%d;y=%d", x1 + 34, y + 6);
        record->SetTaggedValue("lfpos", CNumber::Format("yposfm=%d;yposto=%d", y - 6, y + 6));
        record->SetTaggedValue(
            "controlpoints",
            CNumber::Format("p0=(%lf,%lf);p1=(%lf,%lf);p2=(%lf,%lf);p3=(%lf,%lf)", double(x1),
                            double(y - 6), double(x1 + 34), double(y - 6), double(x1 + 34),
                            double(y + 6), double(x1), double(y + 6)));
    }
    m_messageY += m_stepY;
    record->m_elementUuid = message->GetUuid();
    record->m_shapeClass = ViewCodeToShapeClass("VMessage");
    record->m_lineKind = RsTypeToLineKind(lineType);
    record->SetTaggedValue("synchtype", "2");
    // The line's ends name the shape records of the lifelines, whereas the message's source and
    // target name the model objects.
    record->SetTaggedValue("sourceId", from.recordUuid);
    record->SetTaggedValue("targetId", to.recordUuid);
    diagram.AddDiagramElement(record);
}

void AX_SDDiagramBuilder::WidenOpenFragments(int x1, int x2)
{
    const int low = std::min(x1, x2);
    const int high = std::max(x1, x2);
    // Every open loop is widened, not just the innermost, so an outer loop also spans the calls of
    // the loops inside it.
    for (FragmentRec& fragment : m_openFragments) {
        // -1 means no call seen yet; lifelines start at x=160 and move right, so no real position
        // is negative. Without this test the minimum below would stay at -1.
        if (fragment.left < 0)
            fragment.left = low;
        if (fragment.right < 0)
            fragment.right = high;
        fragment.left = std::min(fragment.left, low);
        fragment.right = std::max(fragment.right, high);
    }
}

void AX_SDDiagramBuilder::AddLoopFragment(MDiagram& diagram, const FragmentRec& fragment)
{
    // A loop around no call has nothing to frame.
    if (fragment.left < 0 || fragment.right < 0)
        return;
    // The loop being closed is still on the stack, so an outermost loop has depth 1; deeper ones
    // come out 12 narrower per level.
    const int depth = static_cast<int>(m_openFragments.size());
    const int w = std::abs(fragment.right - fragment.left);
    const int h = std::abs(fragment.bottom - fragment.top);
    ++m_lastShapeId;
    auto* record = new MDiagramElement(wxString());
    // Two messages between x=160 and x=310 in an outermost loop from y=138 to 238 give w=150 and
    // h=100, hence width 262, height 114, x=206 and y=160. A loop holding only self calls has w=0
    // and gets 30 more width.
    const int width = w + 124 - 12 * depth + (fragment.left == fragment.right ? 30 : 0);
    const int height = h + 14;
    const int x = fragment.left + w / 2 - 30 + depth;
    const int y = fragment.top + h / 2 - 28;
    record->m_geometry = CNumber::Format("x=%d;y=%d;width=%d;height=%d", x, y, width, height);
    // The frame takes up a step of its own, so what follows starts lower and an enclosing loop,
    // closed later, gets a lower bottom.
    m_messageY += m_stepY;
    record->m_shapeClass = ViewCodeToShapeClass("VCombinedFragment");
    record->m_symbolKind = ViewCodeToSymbolKind("VCombinedFragment");
    record->SetTaggedValue("operator", "loop");
    record->SetTaggedValue("operand", fragment.label);
    record->SetTaggedValue("cgeom", CNumber::Format("off0=(0.123456,%d.00)", height - 10));
    diagram.AddDiagramElement(record);
}
