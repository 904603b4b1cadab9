#include "app/AX_MainPanes.h"

#include "app/AX_Images.h"
#include "app/AX_Toolbar.h"
#include "app/AX_IndexBar.h"
#include "app/AX_ProjectTree.h"
#include "app/CommandIds.h"
#include "dialogs/AX_TextCtrl.h"

#include <wx/frame.h>
#include <wx/dcclient.h>
#include <wx/laywin.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <vector>

// A text field answers the Edit menu's commands by their numbers.
static_assert(AX_TextCtrl::kCutId == CommandId::kCut && AX_TextCtrl::kCopyId == CommandId::kCopy &&
              AX_TextCtrl::kPasteId == CommandId::kPaste && AX_TextCtrl::kUndoId == CommandId::kUndo &&
              AX_TextCtrl::kRedoId == CommandId::kRedo);

namespace {

constexpr long kSashStyle = wxSW_3D | wxCLIP_CHILDREN;
// The band a user grabs to drag a sash: wide enough to find with the mouse.
constexpr int kSashGrip = 7;
constexpr int kFarAway = 10000;
constexpr int kLayoutStripHeight = 6;
// The palette pane is as wide as the palette's tools are drawn, at least this.
constexpr int kPalettePaneWidth = 34;

// Whether the window exists on the screen (shown or not): before the main
// window is first shown, its windows do not.
bool OnTheScreen(const wxWindow* window)
{
#ifdef __WXGTK__
    return window->GTKGetDrawingWindow() != nullptr;
#else
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
    return top && top->IsShown();
#endif
}

// A sash window draws its borders and sashes with a client context each time
// it is sized. For a window that is not on the screen yet the toolkit draws
// such a context onto the screen itself: frames left at the screen's top
// left. Until it is there the pane takes no size of its own; the main window
// sizes it once shown (SizeSashes).
void SizeOnlyWhenShown(wxSashWindow* pane)
{
    pane->Bind(wxEVT_SIZE, [pane](wxSizeEvent& event) {
        if (OnTheScreen(pane))
            event.Skip();
    });
}

// The sash windows among the window and everything inside it.
void CollectSashes(wxWindow* window, std::vector<wxSashWindow*>& found)
{
    if (auto* sash = dynamic_cast<wxSashWindow*>(window))
        found.push_back(sash);
    for (wxWindow* child : window->GetChildren())
        CollectSashes(child, found);
}

wxSashLayoutWindow* MakeLayoutPane(wxWindow* parent, wxWindowID id, const wxString& name,
                                   long style, const wxSize& created, const wxSize& layoutSize,
                                   wxLayoutOrientation orientation, wxLayoutAlignment alignment)
{
    auto* pane = new wxSashLayoutWindow(parent, id, wxDefaultPosition, created, style, name);
    SizeOnlyWhenShown(pane);
    pane->SetDefaultSize(layoutSize);
    pane->SetOrientation(orientation);
    pane->SetAlignment(alignment);
    return pane;
}

// The corner between the rulers: a picture that acts as a button. A native
// button cannot be as small as the rulers are thick (the toolkit warns of a
// negative content size on every start), so this one draws its picture and
// sends the button event itself.
wxWindow* MakeCornerButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, int size)
{
    auto* button = new wxWindow(parent, id, wxPoint(1, 1), wxSize(size, size), wxBORDER_NONE);
    button->SetMinSize(wxSize(size, size));
    button->Bind(wxEVT_PAINT, [button, bitmap](wxPaintEvent&) {
        wxPaintDC dc(button);
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, 0, 0, true);
    });
    button->Bind(wxEVT_LEFT_UP, [button](wxMouseEvent& event) {
        wxCommandEvent clicked(wxEVT_BUTTON, button->GetId());
        clicked.SetEventObject(button);
        button->ProcessWindowEvent(clicked);
        event.Skip();
    });
    return button;
}

} // namespace

void AX_MainPanes::CreateLayoutStrip()
{
    m_layoutStrip = MakeLayoutPane(&m_frame, wxID_ANY, "layoutWindow",
                                   wxCLIP_CHILDREN | wxBORDER_NONE, wxSize(kFarAway, kLayoutStripHeight),
                                   wxSize(kFarAway, kLayoutStripHeight), wxLAYOUT_HORIZONTAL, wxLAYOUT_TOP);
    auto* panel = new wxPanel(m_layoutStrip, wxID_ANY);
    auto* line = new wxStaticBitmap(panel, wxID_ANY, AX_Images::GetBitmap("longline"),
                                    wxPoint(5, 1));
    panel->Bind(wxEVT_SIZE, [panel, line](wxSizeEvent& event) {
        line->SetSize(5, 1, std::max(0, panel->GetClientSize().x - 10), wxDefaultCoord);
        event.Skip();
    });
}

void AX_MainPanes::CreateProjectPane(int treeWidth, int treeHeight)
{
    m_leftPaneWidth = treeWidth;
    m_leftPane = MakeLayoutPane(&m_frame, kLeftPaneId, "LeftSideSash", kSashStyle,
                                wxSize(62, 400), wxSize(treeWidth, kFarAway), wxLAYOUT_VERTICAL,
                                wxLAYOUT_LEFT);
    m_leftPane->SetDefaultBorderSize(kSashGrip);
    m_leftPane->SetSashVisible(wxSASH_RIGHT, true);
    m_leftPane->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

    m_leftPanel = new wxPanel(m_leftPane, kLeftPanelId);
    m_treeHeight = treeHeight;
    m_treePane = new wxSashWindow(m_leftPanel, kTreePaneId, wxDefaultPosition,
                                  wxSize(62, treeHeight),
                                  wxBORDER_SIMPLE | wxCLIP_CHILDREN | wxSW_3D, "ProjectSash");
    SizeOnlyWhenShown(m_treePane);
    m_treePane->SetDefaultBorderSize(kSashGrip);
    m_treePane->SetSashVisible(wxSASH_BOTTOM, true);
    m_treePane->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

    m_tree = new AX_ProjectTree(m_treePane, AX_ProjectTree::kWindowId);
    m_tree->Rebuild();
}

void AX_MainPanes::CreateDocumentPane()
{
    m_documentation = new AX_TextCtrl(
        m_leftPanel, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(200, 50),
        wxTE_MULTILINE | wxTE_READONLY | wxTE_PROCESS_TAB | wxTE_RICH | wxHSCROLL |
            wxBORDER_SIMPLE | wxCLIP_CHILDREN,
        wxDefaultValidator, "DocumentWin");
    m_leftPanel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        LayoutLeftPanel();
        event.Skip();
    });
    m_layoutStrip->Show();
    m_leftPane->Show();
    m_treePane->Show();
    m_documentation->Show();
    LayoutLeftPanel();
}

void AX_MainPanes::LayoutLeftPanel()
{
    if (!m_leftPanel || !m_treePane)
        return;
    const wxSize size = m_leftPanel->GetClientSize();
    const int width = std::max(0, size.x - kPanelMargin);
    m_treePane->SetSize(kPanelMargin, kPanelMargin, width, m_treeHeight);
    if (m_documentation) {
        const int top = kPanelMargin + m_treeHeight + kPaneGap;
        m_documentation->SetSize(kPanelMargin, top, width,
                                 std::max(0, size.y - kPanelMargin - top));
    }
}

void AX_MainPanes::SetTreePaneHeight(int height)
{
    m_treeHeight = height;
    LayoutLeftPanel();
}

void AX_MainPanes::SetLeftPaneWidth(int width)
{
    m_leftPaneWidth = width;
    if (m_leftPane)
        m_leftPane->SetDefaultSize(wxSize(width, kFarAway));
}

wxSize AX_MainPanes::MinimumLayoutSize() const
{
    wxSize size(1, 1);
    if (m_layoutStrip && m_layoutStrip->IsShown())
        size.y += kLayoutStripHeight;
    if (m_leftPane && m_leftPane->IsShown())
        size.x += m_leftPaneWidth;
    if (m_palettePane && m_palettePane->IsShown())
        size.x += m_palettePaneWidth;
    if (m_horizontalRuler)
        size += wxSize(AX_IndexBar::kThickness, AX_IndexBar::kThickness);
    return size;
}

void AX_MainPanes::CreatePaletteAndRulers()
{
    m_palettePane = MakeLayoutPane(&m_frame, kPaletteId, "layoutWindow",
                                   wxCLIP_CHILDREN | wxBORDER_NONE, wxSize(kPalettePaneWidth, 400),
                                   wxSize(kPalettePaneWidth, 100), wxLAYOUT_VERTICAL, wxLAYOUT_LEFT);
    m_palettePane->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_palettePane->Show();

    const int thickness = AX_IndexBar::kThickness;
    auto* verticalPane = MakeLayoutPane(&m_frame, wxID_ANY, "IndexVSash", kSashStyle,
                                        wxSize(thickness, thickness), wxSize(thickness, kFarAway),
                                        wxLAYOUT_VERTICAL, wxLAYOUT_LEFT);
    auto* horizontalPane = MakeLayoutPane(&m_frame, wxID_ANY, "IndexHSash", kSashStyle,
                                          wxSize(thickness, thickness),
                                          wxSize(kFarAway, thickness), wxLAYOUT_HORIZONTAL,
                                          wxLAYOUT_TOP);
    auto* horizontalPanel = new wxPanel(horizontalPane, wxID_ANY);
    auto* verticalPanel = new wxPanel(verticalPane, wxID_ANY);

    m_cornerButton = MakeCornerButton(verticalPanel, kCornerButtonId,
                                      AX_Images::GetBitmap("corner"), thickness);
    m_horizontalRuler = new AX_IndexBar(horizontalPanel, kHorizontalRulerId,
                                        AX_IndexBar::kHorizontal, wxPoint(0, 0),
                                        wxSize(kFarAway, thickness));
    m_verticalRuler = new AX_IndexBar(verticalPanel, kVerticalRulerId, AX_IndexBar::kVertical,
                                      wxPoint(0, 0), wxSize(thickness, kFarAway));
    m_horizontalRuler->SetBackgroundColour(*wxWHITE);
    m_verticalRuler->SetBackgroundColour(*wxWHITE);

    auto* horizontalSizer = new wxBoxSizer(wxHORIZONTAL);
    horizontalSizer->Add(m_horizontalRuler, 1, wxEXPAND);
    horizontalPanel->SetSizer(horizontalSizer);
    auto* verticalSizer = new wxBoxSizer(wxVERTICAL);
    verticalSizer->Add(m_cornerButton, 0);
    verticalSizer->Add(m_verticalRuler, 1, wxEXPAND);
    verticalPanel->SetSizer(verticalSizer);

    horizontalPane->Show();
    verticalPane->Show();
    m_horizontalRuler->Show();
    m_verticalRuler->Show();

    m_paletteToolBar = new AX_Toolbar(m_palettePane, kPaletteToolBarId, wxPoint(0, 0),
                                      wxDefaultSize, wxBORDER_NONE | wxTB_FLAT | wxTB_HORIZONTAL,
                                      true);
    m_paletteToolBar->SetDragEnabled(true);
    m_paletteToolBar->SetMargins(1, 1);
    m_paletteToolBar->SetToolBitmapSize(wxSize(22, 20));
    m_paletteToolBar->AddCommonTools();
    m_paletteToolBar->Show();
    m_paletteToolBar->Realize();
    FitPalettePane();
}

void AX_MainPanes::SizeSashes()
{
    std::vector<wxSashWindow*> sashes;
    CollectSashes(&m_frame, sashes);
    for (wxSashWindow* sash : sashes)
        sash->SendSizeEvent();
}

void AX_MainPanes::FitPalettePane()
{
    if (!m_palettePane || !m_paletteToolBar)
        return;
    // The toolkit draws a tool with padding around its 22-pixel picture; a
    // narrower pane cuts the pictures off.
    m_palettePaneWidth = std::max(kPalettePaneWidth, m_paletteToolBar->GetBestSize().x);
    m_palettePane->SetDefaultSize(wxSize(m_palettePaneWidth, 100));
}
