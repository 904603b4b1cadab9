/*
 * Hosts one diagram view in an MDI child window and ties their lifetimes together. Events are
 * offered to the view before the frame's own handling, activation is passed on to the view and
 * then to the diagram windows' record, and closing shuts the view down before the frame is
 * destroyed. The accelerator table turns keys into command ids, which take the same route through
 * the view first.
 */
#include "diagrams/AX_MDIChildFrame.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/DiagramWindows.h"
#include "model/MGuard.h"

wxIMPLEMENT_CLASS(AX_MDIChildFrame, wxMDIChildFrame);

wxBEGIN_EVENT_TABLE(AX_MDIChildFrame, wxMDIChildFrame)
    EVT_ACTIVATE(AX_MDIChildFrame::OnActivate)
    EVT_CLOSE(AX_MDIChildFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

AX_MDIChildFrame::AX_MDIChildFrame(AX_DiagramView* view, wxMDIParentFrame* parent,
                                   wxWindowID id, const wxString& title,
                                   const wxPoint& position, const wxSize& size, long style)
    : wxMDIChildFrame(parent, id, title, position, size, style, "frame"), m_view(view)
{
    SetAccelerators(true);
}

AX_MDIChildFrame::~AX_MDIChildFrame()
{
    // The frame owns the view it was given, so nothing else may delete it.
    delete m_view;
    m_view = nullptr;
}

// Several keys may share one command: Ctrl+V and Shift+Insert both send 5032, and Return sends 4
// with or without Alt. An id changed here must also change in the menus and tool bar.
std::vector<wxAcceleratorEntry> AX_MDIChildFrame::AcceleratorEntries()
{
    // Command ids are those of the main window's menus and tool bar.
    return {
        {wxACCEL_NORMAL, WXK_DELETE, 105},     {wxACCEL_CTRL, 'X', 5030},
        {wxACCEL_CTRL, 'C', 5031},             {wxACCEL_SHIFT, WXK_INSERT, 5032},
        {wxACCEL_CTRL, 'V', 5032},             {wxACCEL_CTRL, 'A', 102},
        {wxACCEL_CTRL, 'Z', 5007},             {wxACCEL_CTRL, 'Y', 5008},
        {wxACCEL_NORMAL, WXK_RETURN, 4},       {wxACCEL_ALT, WXK_RETURN, 4},
        {wxACCEL_CTRL, 'L', 27},               {wxACCEL_NORMAL, WXK_F1, 5009},
        {wxACCEL_NORMAL, WXK_F4, 28},          {wxACCEL_NORMAL, WXK_F5, 31},
        {wxACCEL_NORMAL, WXK_F6, 30},          {wxACCEL_NORMAL, WXK_F9, 24},
        {wxACCEL_NORMAL, WXK_NUMPAD_ADD, 26},  {wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT, 25},
        {wxACCEL_CTRL, 'G', 37},               {wxACCEL_CTRL, 'R', 38},
        {wxACCEL_CTRL, 'E', 39},               {wxACCEL_NORMAL, WXK_F10, 42},
        {wxACCEL_CTRL, 'S', 53},               {wxACCEL_CTRL, 'O', 51},
        {wxACCEL_CTRL, 'N', 108},              {wxACCEL_CTRL, 'P', 5010},
        {wxACCEL_CTRL, 'D', 112},              {wxACCEL_CTRL, 'B', 362},
        {wxACCEL_CTRL, 'W', 284},              {wxACCEL_SHIFT, WXK_ESCAPE, 5001},
        {wxACCEL_SHIFT, WXK_F7, 292},
    };
}

void AX_MDIChildFrame::SetAccelerators(bool on)
{
    m_acceleratorsOn = on;
    if (on) {
        const std::vector<wxAcceleratorEntry> entries = AcceleratorEntries();
        SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
    } else {
        // The null table removes every shortcut of this frame, so the keys arrive as ordinary key
        // input again.
        SetAcceleratorTable(wxNullAcceleratorTable);
    }
}

bool AX_MDIChildFrame::ProcessEvent(wxEvent& event)
{
    // An event the view handles stops here; the frame's event table sees only what the view
    // leaves.
    if (m_view && m_view->ProcessEvent(event))
        return true;
    return wxMDIChildFrame::ProcessEvent(event);
}

bool AX_MDIChildFrame::ActivateView(wxActivateEvent& event)
{
    // Skipping lets the default activation handling run as well.
    event.Skip();
    if (!m_view)
        return false;
    m_view->Activate(event.GetActive());
    // The result says whether a view is there and not closing, whichever way the activation went.
    // It is read after Activate(), so a close begun by then counts. Callers may use m_view without
    // a check only after true.
    return !m_view->IsClosing();
}

void AX_MDIChildFrame::OnActivate(wxActivateEvent& event)
{
    // The kinds' own windows name their kind; a plain window goes by its
    // document's.
    if (ActivateView(event) && m_view->GetDiagram())
        DiagramWindows().DiagramActivated(m_view->GetDiagram()->GetKind());
}

void AX_MDIChildFrame::OnCloseWindow(wxCloseEvent& event)
{
    if (!m_view) {
        if (event.CanVeto())
            event.Veto();
        return;
    }
    if (event.CanVeto()) {
        // A guarded operation that let the event loop run may still work on
        // this diagram: the window stays. The holder's own calls (closing a
        // model closes its diagrams) go on.
        MGuard guard;
        // The guard lives only inside this block, so it is released before the view is deactivated
        // and closed below.
        if (!guard.MayProceed()) {
            event.Veto();
            return;
        }
    }
    // The view is deactivated and closed while its frame still exists; the view object itself is
    // deleted later, by the destructor that Destroy() leads to.
    m_view->Activate(false);
    m_view->Close();
    Destroy();
}
