#pragma once
// Helpers of the tests that draw diagrams on the real program and compare
// what they store: the line gesture, the diagram part of a model file and
// the layout records of a diagram as texts, and the Insert entries of a
// diagram window that place shapes.

#include "ShellFixture.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagram.h"
#include "shapes/AX_Canvas.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/ShapeTestSupport.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace shelltest {

// Presses on the shape with the line tool chosen and drags to the other
// shape, where the button goes up, the way the canvas reports the gesture.
inline void DrawLine(AX_DiagramView* view, int toolId, wxShape* from, wxShape* to)
{
    SendMenu(view->GetFrame(), toolId);
    wxShapeEvtHandler* handler = from->GetEventHandler();
    handler->OnBeginDragLeft(from->GetX(), from->GetY(), 0, 0);
    handler->OnDragLeft(false, from->GetX(), from->GetY(), 0, 0);
    handler->OnDragLeft(true, to->GetX(), to->GetY(), 0, 0);
    handler->OnDragLeft(false, to->GetX(), to->GetY(), 0, 0);
    handler->OnEndDragLeft(to->GetX(), to->GetY(), 0, 0);
}

// A drop from the model tree with the new shape's corner at (x, y) of the
// diagram, as the window's zoom and scrolling place it.
inline void DropFromTree(AX_Diagram* diagram, const wxString& element, double x, double y)
{
    AX_DiagramView* view = diagram->GetDiagramView();
    AX_Canvas* canvas = view->GetCanvas();
    int unitsX = 0;
    int unitsY = 0;
    int pixelsX = 0;
    int pixelsY = 0;
    canvas->GetViewStart(&unitsX, &unitsY);
    canvas->GetScrollPixelsPerUnit(&pixelsX, &pixelsY);
    view->DropElementAt(static_cast<int>(x * canvas->GetScaleX()) - unitsX * pixelsX,
                        static_cast<int>(y * canvas->GetScaleY()) - unitsY * pixelsY, element);
}

// Chooses the tool by its Insert command and clicks at (x, y); the shape the
// click added, null for none.
inline wxShape* PlaceWithTool(AX_Diagram* diagram, int toolId, double x, double y)
{
    const std::vector<wxShape*> before(diagram->GetShapeList()->begin(),
                                       diagram->GetShapeList()->end());
    AX_DiagramView* view = diagram->GetDiagramView();
    SendMenu(view->GetFrame(), toolId);
    view->OnCanvasLeftClick(x, y, 0);
    for (wxShape* shape : *diagram->GetShapeList())
        if (std::find(before.begin(), before.end(), shape) == before.end() &&
            IsPrimaryShape(shape))
            return shape;
    return nullptr;
}

// Every diagram record of a model file, from the first to the last.
inline wxString DiagramPart(const wxString& bytes)
{
    const size_t start = bytes.find("<diagram ");
    const size_t end = bytes.rfind("</diagram>");
    if (start == wxString::npos || end == wxString::npos || end < start)
        return wxString();
    return bytes.Mid(start, end - start);
}

// Every layout record of the diagram as text, tags included, in record order
// after storing, with whether the model has the element each one names.
inline std::vector<std::string> StoredRecords(AX_Diagram* diagram, AX_ModelManager* models)
{
    std::vector<std::string> texts;
    diagram->StoreToModel();
    auto* stored = dynamic_cast<MDiagram*>(models->FindDiagram(diagram->GetUuid()));
    if (!stored)
        return texts;
    for (const auto& item : stored->m_items) {
        wxString text = item->m_shapeClass + "|" + item->GetUuid() + "|" + item->m_elementUuid +
                        "|" + item->m_geometry + "|" + item->m_parentId +
                        wxString::Format("|%d", item->m_order);
        for (const auto& entry : item->m_taggedValues)
            text += "|" + entry.item->GetName() + "=" + entry.item->GetValue();
        if (!item->m_elementUuid.empty())
            text += models->FindElement(item->m_elementUuid) ? "|element" : "|no element";
        texts.push_back(text.ToStdString());
    }
    return texts;
}

// The tools that draw lines between shapes, and those that only place onto
// another shape (a port onto its owner, a stop mark onto a lifeline): a
// click on the empty canvas places none of them.
inline const std::set<int> kToolsPlacedOnOthers = {
    InsertId::kNoteLink,        InsertId::kObjectFlow,    InsertId::kDependency,
    InsertId::kAssociation,     InsertId::kAggregation,   InsertId::kComposition,
    InsertId::kGeneralization,  InsertId::kRealization,   InsertId::kMessage,
    InsertId::kReturnMessage,   InsertId::kMessageToSelf, InsertId::kTransition,
    InsertId::kLink,            InsertId::kNestingLink,   InsertId::kCreateMessage,
    InsertId::kDestroyMessage,  InsertId::kCommunicationPath, InsertId::kControlFlow,
    InsertId::kInterruptFlow,   InsertId::kAsynchMessage, InsertId::kAsynchMessageToSelf,
    InsertId::kDeployment,      InsertId::kManifestation, InsertId::kExtend,
    InsertId::kInclude,         InsertId::kExtension,     InsertId::kPort,
    InsertId::kStop,            InsertId::kPart,
};

// The ids of the diagram window's Insert entries that a click on the canvas
// places.
inline std::vector<int> PlacingTools(AX_Diagram* diagram)
{
    std::vector<int> tools;
    wxFrame* window = diagram->GetDiagramView()->GetFrame();
    wxMenuBar* bar = window ? window->GetMenuBar() : nullptr;
    const int index = bar ? bar->FindMenu("Insert") : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return tools;
    for (const wxMenuItem* item : bar->GetMenu(static_cast<size_t>(index))->GetMenuItems())
        if (!item->IsSeparator() && !item->IsSubMenu() && item->GetId() >= InsertId::kText &&
            kToolsPlacedOnOthers.count(item->GetId()) == 0)
            tools.push_back(item->GetId());
    return tools;
}

// What differs between two lists of lines that should be the same, one line
// per difference; empty when they are the same.
inline std::string Differences(const std::vector<std::string>& expected,
                               const std::vector<std::string>& actual)
{
    std::ostringstream out;
    for (const std::string& line : expected)
        if (std::find(actual.begin(), actual.end(), line) == actual.end())
            out << "  missing: " << line << "\n";
    for (const std::string& line : actual)
        if (std::find(expected.begin(), expected.end(), line) == expected.end())
            out << "  extra:   " << line << "\n";
    if (out.str().empty() && expected != actual) {
        const auto apart = std::mismatch(expected.begin(), expected.end(), actual.begin());
        out << "  same lines in another order, first apart: " << *apart.first << " where "
            << *apart.second << " stands\n";
    }
    return out.str();
}

// The mouse on a diagram's canvas as the toolkit reports it, at (x, y) on
// the canvas, the left button held or not.
inline void SendMouse(AX_Diagram* diagram, wxEventType type, double x, double y, bool held)
{
    shapetest::Held buttons;
    buttons.left = held;
    shapetest::SendMouse(*diagram->GetCanvas(), type, static_cast<int>(x), static_cast<int>(y),
                         buttons);
}

// The left button pressed at `from`, the pointer moved to `to` in `steps`
// even steps and let go there.
inline void DragOnCanvas(AX_Diagram* diagram, wxRealPoint from, wxRealPoint to, int steps)
{
    SendMouse(diagram, wxEVT_LEFT_DOWN, from.x, from.y, true);
    for (int step = 1; step <= steps; ++step)
        SendMouse(diagram, wxEVT_MOTION, from.x + (to.x - from.x) * step / steps,
                  from.y + (to.y - from.y) * step / steps, true);
    SendMouse(diagram, wxEVT_LEFT_UP, to.x, to.y, false);
}

// The seeds a seeded undo run goes through: 1 up to `count`, or the one that
// KV_UNDO_SEED names (to run a failing sequence again alone); none when that
// is no number.
inline std::vector<unsigned> UndoSeeds(unsigned count)
{
    std::vector<unsigned> seeds;
    wxString only;
    if (wxGetEnv("KV_UNDO_SEED", &only)) {
        unsigned long seed = 0;
        if (only.ToULong(&seed))
            seeds.push_back(static_cast<unsigned>(seed));
        return seeds;
    }
    for (unsigned seed = 1; seed <= count; ++seed)
        seeds.push_back(seed);
    return seeds;
}

} // namespace shelltest
