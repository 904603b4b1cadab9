#include "diagrams/AX_ActivityDiagram.h"

#include "diagrams/DiagramWindows.h"
#include "model/MDiagramKind.h"
#include "shapes_framework/wxControlPoint.h"

#include <algorithm>

wxIMPLEMENT_CLASS(AX_MDIActivityDiagFrame, AX_MDIChildFrame);
wxIMPLEMENT_CLASS(AX_ActivityDiagram, AX_Diagram);
wxIMPLEMENT_DYNAMIC_CLASS(AX_ActivityDiagView, AX_DiagramView);

// Each Insert item of the kind chooses its palette tool; the other Insert
// items reach the common insert command of the base view.
wxBEGIN_EVENT_TABLE(AX_ActivityDiagView, AX_DiagramView)
    EVT_MENU(176, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(128, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(177, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(179, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(186, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(187, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(188, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(185, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(133, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(134, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(197, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(180, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(182, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(145, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(183, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(160, AX_ActivityDiagView::OnInsertKindTool)
    EVT_MENU(146, AX_ActivityDiagView::OnInsertKindTool)
wxEND_EVENT_TABLE()

void AX_MDIActivityDiagFrame::OnActivate(wxActivateEvent& event)
{
    if (ActivateView(event))
        DiagramWindows().DiagramActivated(DiagramKind::Activity);
}

const std::vector<PaletteTool>& AX_ActivityDiagPalette::Tools()
{
    static const std::vector<PaletteTool> kTools = {
        {"Activity", "symactivity", 176},
        {"Action", "symaction", 128},
        {"Accept event action", "symactrecv", 177},
        {"Send signal action", "symactsend", 179},
        {"Initial node", "syministate", 186},
        {"Activity final", "symfinstate", 187},
        {"Flow final", "symflowfinal", 188},
        {"Decision node", "symchoice", 185},
        {"Horizontal fork node", "symhfork", 133},
        {"Vertical fork node", "symvfork", 134},
        {"Object node", "symobjenode", 197},
        {"Region", "symregion", 180},
        {"Control flow", "symtransit", 182},
        {"Object flow", "symobjflow", 145},
        {"Interrupt flow", "symintrflow", 183},
        {"Dependency", "symdepend", 160},
        {"Swimlane", "symswimlane", 146},
    };
    return kTools;
}

void AX_ActivityDiagPalette::AddTools()
{
    AddToolRows(Tools());
}

AX_ActivityDiagram::AX_ActivityDiagram(AX_DiagramView* view) : AX_Diagram(view, DiagramKind::Activity)
{
}

namespace {

double s_swimlaneOutputLength = 200.0;

// Swimlanes are known by class name: the shape class comes with the
// activity shapes, and until then no shape is one.
bool IsSwimlane(const wxShape* shape)
{
    const wxClassInfo* info = wxClassInfo::FindClass("AX_SwimlaneShape");
    return shape && info && shape->GetClassInfo()->IsKindOf(info);
}

bool IsHandle(const wxShape* shape)
{
    return shape && shape->IsKindOf(wxCLASSINFO(wxControlPoint));
}

} // namespace

void DrawSwimlanes(AX_Diagram& diagram, wxDC& dc)
{
    for (wxShape* shape : *diagram.GetShapeList())
        if (shape && !shape->GetParent() && shape->IsShown() && IsSwimlane(shape))
            shape->Draw(dc);
}

void AX_ActivityDiagram::Redraw(wxDC& dc)
{
    DrawSwimlanes(*this, dc);
    AX_Diagram::Redraw(dc);
}

double AX_ActivityDiagram::ComputeSwimlaneOutputLength()
{
    double length = 200.0;
    for (wxShape* shape : *GetShapeList()) {
        if (!shape || !shape->IsShown() || IsSwimlane(shape) || IsHandle(shape))
            continue;
        double width = 0.0;
        double height = 0.0;
        shape->GetBoundingBoxMax(&width, &height);
        length = std::max(length, shape->GetY() + height);
    }
    return length + 40.0;
}

void AX_ActivityDiagram::SetSwimlaneOutputLength(double length)
{
    s_swimlaneOutputLength = length;
}

double AX_ActivityDiagram::GetSwimlaneOutputLength()
{
    return s_swimlaneOutputLength;
}
