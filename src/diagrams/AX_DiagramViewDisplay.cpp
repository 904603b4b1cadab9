// The shape menu's display switches that the view applies to every selected
// shape as one undoable command.

#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_Diagram.h"
#include "model/AX_ModelManager.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_NoteShape.h"

#include <wx/intl.h>

#include <functional>
#include <memory>
#include <vector>

// Builds its command itself instead of going through SubmitDisplayCommand, because elements and
// notes have separate autosize setters and some containers are left out. If the right-clicked
// shape had autosize on, every shape changed here gets it off, including those where it was off
// already.
void AX_DiagramView::OnAutosize(wxCommandEvent&)
{
    if (!m_commandProcessor || !m_diagram)
        return;
    std::vector<wxShape*> selected;
    GetSelectedShapes(selected);
    if (selected.empty())
        return;
    // The menu showed the right-clicked shape's state: the command turns it
    // around and gives every selected shape that same new state.
    const bool autosize = !m_popupAutosize;
    auto command = std::make_unique<AX_DiagramCommand>(_("Set autosize"), m_diagram, nullptr, true);
    for (wxShape* shape : selected) {
        auto* element = dynamic_cast<AX_ElementShape*>(shape);
        // Containers with ports keep their size.
        if (element && !element->GetInnerShapes().empty() && !element->GetPorts().empty())
            continue;
        // Shapes that are neither elements nor notes, such as lines, have no autosize to switch
        // here and get no state.
        auto* note = dynamic_cast<AX_NoteShape*>(shape);
        if (!element && !note)
            continue;
        wxShape* copy = shape->CreateNewCopy(true, true);
        if (auto* elementCopy = dynamic_cast<AX_ElementShape*>(copy))
            elementCopy->SetAutosize(autosize);
        else if (auto* noteCopy = dynamic_cast<AX_NoteShape*>(copy))
            noteCopy->SetAutosize(autosize);
        auto* state = new AX_CommandState(kStateProperties, copy, shape);
        state->SetElementFlag(false);
        command->AddState(state);
    }
    // The menu's value is used up before the early return, so it cannot carry over when there was
    // nothing to change.
    m_popupAutosize = false;
    if (command->GetStates().empty())
        return;
    m_commandProcessor->Submit(command.release());
    if (m_canvas)
        m_canvas->Refresh();
    m_diagram->Refresh(true);
}

namespace {

// The visibility flag of an element shape that a hide command's tag names;
// the first four belong to class shapes only.
struct HideFlag
{
    // Must match the text a hide handler passes to ApplyHideFlag; a tag found in no row changes
    // nothing.
    const char* tag;
    // A pointer to the member rather than a value, so one routine can write whichever flag the row
    // names on any element shape.
    bool AX_ElementShape::*visible;
    // The flags are all members of AX_ElementShape, so the type system would not stop a class flag
    // from being set on another element; this field does.
    bool classOnly;
};

// Tested in order; the row of the tag chooses the flag.
constexpr HideFlag kHideFlags[] = {
    {"HIDE_ATTR", &AX_ElementShape::m_attributesVisible, true},
    {"HIDE_OPER", &AX_ElementShape::m_operationsVisible, true},
    {"HIDE_SIGT", &AX_ElementShape::m_signaturesVisible, true},
    {"HIDE_NONP", &AX_ElementShape::m_nonPublicVisible, true},
    {"HIDE_INNN", &AX_ElementShape::m_innerNameVisible, false},
    {"HIDE_FROM", &AX_ElementShape::m_fromVisible, false},
};

} // namespace

// Common path of the display switches. The change callback gets a copy of each shape, alters it
// and returns true to keep it as the new state; false leaves that shape out of the command. The
// shapes themselves are not altered by the callback. Shapes must not be null, and stateType says
// what kind of state the step holds.
void AX_DiagramView::SubmitDisplayCommand(const wxString& name,
                                          const std::vector<wxShape*>& shapes,
                                          const std::function<bool(wxShape& copy)>& change,
                                          int stateType)
{
    if (!m_commandProcessor || !m_diagram)
        return;
    auto command = std::make_unique<AX_DiagramCommand>(name, m_diagram, nullptr, true);
    for (wxShape* shape : shapes) {
        wxShape* copy = shape->CreateNewCopy(true, true);
        if (!copy)
            continue;
        // The copy is a stored state and not a node of the diagram, so it gives up its list of
        // attached lines before it is changed or deleted.
        copy->GetLines().clear();
        if (!change(*copy)) {
            // A rejected copy has not been handed to a command state, so it has to be freed here.
            delete copy;
            continue;
        }
        auto* state = new AX_CommandState(stateType, copy, shape);
        state->SetElementFlag(false);
        command->AddState(state);
    }
    // When no shape accepted the change, no empty step reaches the undo list; the unique_ptr frees
    // the unused command.
    if (command->GetStates().empty())
        return;
    m_commandProcessor->Submit(command.release());
    if (m_canvas)
        m_canvas->Refresh();
    m_diagram->Refresh(true);
}

void AX_DiagramView::OnIconMode(wxCommandEvent&)
{
    if (!m_commandProcessor || !m_diagram || !m_canvas)
        return;
    std::vector<wxShape*> selected;
    GetSelectedShapes(selected);
    // The new value is worked out once, from the shape the menu was opened on, and captured by
    // value. A mixed selection therefore ends up uniform instead of each shape flipping its own
    // state. The member has to be read before the next line clears it.
    const bool iconMode = !m_popupIconMode;
    m_popupIconMode = false;
    SubmitDisplayCommand(_("Set icon mode"), selected, [iconMode](wxShape& copy) {
        auto* element = dynamic_cast<AX_ElementShape*>(&copy);
        if (!element)
            return false;
        // Both fields: the shape settles which of them it shows (an icon,
        // or for a kind without one the box without compartments) when the
        // step puts the state in place.
        element->StoreIconMode(iconMode);
        element->SetCompartmentsSuppressed(iconMode);
        return true;
    });
}

void AX_DiagramView::OnLockInnerElements(wxCommandEvent&)
{
    if (!m_commandProcessor || !m_diagram || !m_canvas)
        return;
    std::vector<wxShape*> selected;
    GetSelectedShapes(selected);
    // Same scheme as in OnIconMode: if the menu showed the lock as on, all selected elements are
    // unlocked, whatever their own state was.
    const bool lock = !m_popupLockInner;
    m_popupLockInner = false;
    SubmitDisplayCommand(_("Set lock inner elements"), selected, [lock](wxShape& copy) {
        auto* element = dynamic_cast<AX_ElementShape*>(&copy);
        if (!element)
            return false;
        element->m_lockInner = lock;
        return true;
    });
}

// Runs the six hide commands. The pending argument is a reference to the menu's member for that
// item, so that clearing it here resets the member. The tag picks the row of kHideFlags, and the
// row says which flag to write and on which shapes.
void AX_DiagramView::ApplyHideFlag(const wxString& tag, bool& pending, const wxString& commandName)
{
    if (!m_commandProcessor || !m_diagram)
        return;
    // Stays null for an unknown tag; the method then still clears the pending value but submits
    // nothing.
    const HideFlag* flag = nullptr;
    for (const HideFlag& row : kHideFlags)
        if (tag == row.tag)
            flag = &row;
    std::vector<wxShape*> selected;
    GetSelectedShapes(selected);
    std::vector<wxShape*> shapes;
    for (wxShape* shape : selected)
        if (dynamic_cast<AX_ElementShape*>(shape))
            shapes.push_back(shape);
    // The menu showed whether the right-clicked shape hides the item: its
    // state turns around and every selected shape takes the same new one.
    const bool visible = pending;
    pending = false;
    if (!flag || shapes.empty())
        return;
    SubmitDisplayCommand(commandName, shapes, [flag, visible](wxShape& copy) {
        auto* element = dynamic_cast<AX_ElementShape*>(&copy);
        // For a class-only flag a selected element of another kind returns false, so it gets no
        // state while the classes beside it still change.
        if (!element || (flag->classOnly && !dynamic_cast<AX_ClassShape*>(element)))
            return false;
        element->*(flag->visible) = visible;
        return true;
    });
    if (AX_ModelManager* manager = ShapeModelManager())
        manager->SetModified(true);
}

void AX_DiagramView::OnHideAttributes(wxCommandEvent&)
{
    ApplyHideFlag("HIDE_ATTR", m_popupHideAttributes, _("Hide attributes"));
}

void AX_DiagramView::OnHideOperations(wxCommandEvent&)
{
    ApplyHideFlag("HIDE_OPER", m_popupHideOperations, _("Hide operations"));
}

void AX_DiagramView::OnHideSignatures(wxCommandEvent&)
{
    ApplyHideFlag("HIDE_SIGT", m_popupHideSignatures, _("Hide signatures"));
}

void AX_DiagramView::OnHideNonPublic(wxCommandEvent&)
{
    ApplyHideFlag("HIDE_NONP", m_popupHideNonPublic, _("Hide non-public"));
}

// This flag and the one of OnHideLocation are not class-only, so they reach every selected element
// shape.
void AX_DiagramView::OnHideNestedName(wxCommandEvent&)
{
    ApplyHideFlag("HIDE_INNN", m_popupHideNestedName, _("Hide nested names"));
}

void AX_DiagramView::OnHideLocation(wxCommandEvent&)
{
    ApplyHideFlag("HIDE_FROM", m_popupHideLocation, _("Hide from"));
}

void AX_DiagramView::OnKeepStraight(wxCommandEvent&)
{
    if (!m_commandProcessor || !m_diagram || !m_canvas)
        return;
    std::vector<wxShape*> selected;
    GetSelectedShapes(selected);
    std::vector<wxShape*> lines;
    for (wxShape* shape : selected) {
        // The range test below relies on the message kinds lying together in LineKind, from
        // Message to DestroyMessage. A new message kind placed outside that range would be treated
        // as an ordinary line.
        auto* line = dynamic_cast<AX_BaseRelationshipShape*>(shape);
        // Sequence messages keep to their lifelines' rules.
        if (line && !(line->GetLineKind() >= LineKind::Message &&
                      line->GetLineKind() <= LineKind::DestroyMessage))
            lines.push_back(shape);
    }
    const bool straight = !m_popupKeepStraight;
    m_popupKeepStraight = false;
    SubmitDisplayCommand(
        _("Keep straight"), lines,
        [straight](wxShape& copy) {
            auto* line = dynamic_cast<AX_BaseRelationshipShape*>(&copy);
            if (!line)
                return false;
            line->SetMaintainStraightLines(straight);
            // Switching off only clears the flag; the line keeps its present points. Switching on
            // also has to bring the existing points into line with the new rule.
            if (straight) {
                // The scope object sets the routing mode until the end of this block, so it covers
                // all three calls below. It needs a name: an unnamed temporary would be gone
                // before the first of them.
                const AX_BaseRelationshipShape::RoutingModeScope connecting(
                    AX_BaseRelationshipShape::RoutingMode::Connecting);
                line->KeepStraight();
                line->Straighten();
                line->RecomputeEnds();
            }
            return true;
        },
        kStateStraighten);
}

void AX_DiagramView::OnSplitLine(wxCommandEvent&)
{
    if (!m_commandProcessor || !m_diagram || !m_canvas)
        return;
    std::vector<wxShape*> selected;
    GetSelectedShapes(selected);
    // The split point belongs to a single click, so the command works on exactly one line.
    if (selected.size() != 1)
        return;
    auto* line = dynamic_cast<AX_BaseRelationshipShape*>(selected.front());
    // Only a line that is kept straight can be split here; others are left alone without a
    // message.
    if (!line || !line->GetMaintainStraightLines())
        return;
    // The menu's click position is copied and captured by value, so the callback does not depend
    // on the view's members.
    const double x = m_popupX;
    const double y = m_popupY;
    SubmitDisplayCommand(
        _("Split line"), selected,
        [x, y](wxShape& copy) {
            auto* split = dynamic_cast<AX_BaseRelationshipShape*>(&copy);
            if (!split)
                return false;
            split->SetLineKind(split->GetLineKind());
            split->SplitLine(x, y);
            return true;
        },
        kStateLinePoints);
}
