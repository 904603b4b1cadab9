// The shape menu's display switches that the view applies to every selected
// shape as one undoable command.

#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_Diagram.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_NoteShape.h"

#include <wx/intl.h>

#include <memory>
#include <vector>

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
    m_popupAutosize = false;
    if (command->GetStates().empty())
        return;
    m_commandProcessor->Submit(command.release());
    if (m_canvas)
        m_canvas->Refresh();
    m_diagram->Refresh(true);
}
