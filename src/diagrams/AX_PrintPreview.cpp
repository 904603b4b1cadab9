/*
 * Shows a printout on screen by drawing one page into a bitmap and copying that bitmap to the
 * canvas on each paint. Page sizes are kept in printer pixels and brought to screen size by the
 * scale factors and the zoom. Buttons and page keys change the page or zoom; a new page drops the
 * bitmap, and a paint that finds none renders it again. The frame builds the canvas and the
 * control bar, and closing it ends the preview.
 */
#include "diagrams/AX_PrintPreview.h"

#include "diagrams/AX_Printer.h"
#include "diagrams/PrintDialogs.h"
#include "platform/Prompt.h"
#include "shapes/ShapeServices.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/statusbr.h>

#include <algorithm>

namespace {

// These flags are shared by all previews. The first tells drawing code that a page is being
// rendered; the other two stop a paint handler from entering itself.
bool s_rendering = false;
bool s_paintingCanvas = false;
bool s_paintingBar = false;

// Sets the flag for the lifetime of the object.
class FlagScope
{
public:
    // The destructor writes false instead of the earlier value, so two scopes on one flag must not
    // nest: the inner one would clear it too early.
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// Cuts toward zero, so 158.72 becomes 158; the bitmap and the page frame both use it and so agree
// in size.
int Trunc(double value)
{
    return static_cast<int>(value);
}

} // namespace

// --- the preview ---

AX_PrintPreview::AX_PrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting,
                                 wxPrintDialogData* data)
    : wxPrintPreviewBase(printout, printoutForPrinting, data)
{
    // Has to come first: it sets the page size used below and gives both printouts their
    // resolutions, which a printout may need to work out its pages.
    DetermineScaling();
    if (m_previewPrintout) {
        m_previewPrintout->SetPageSizePixels(m_pageWidth, m_pageHeight);
        m_previewPrintout->OnPreparePrinting();
        int from = 0;
        int to = 0;
        // Asked after the preparation, when the printout can know its page count. The suggested
        // from and to pages are not used here.
        m_previewPrintout->GetPageInfo(&m_minPage, &m_maxPage, &from, &to);
    }
}

bool AX_PrintPreview::IsRendering()
{
    return s_rendering;
}

bool IsDrawingForOutput()
{
    return IsExportMode() || AX_PrintPreview::IsRendering();
}

void AX_PrintPreview::DetermineScaling()
{
    IPrintDialogs& dialogs = PrintDialogs();
    const wxSize screen = dialogs.ScreenPPI();
    const PrinterMetrics printer = dialogs.Printer(m_printDialogData.GetPrintData());
    // A missing resolution would make the divisions below meaningless, so the preview is marked
    // unusable and the sizes stay untouched.
    if (printer.ppi.x <= 0 || printer.ppi.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        m_isOk = false;
        return;
    }
    m_pageWidth = printer.pagePixels.x;
    m_pageHeight = printer.pagePixels.y;
    // Screen pixels per printer pixel: with 96 ppi on screen and 600 on the printer the factor is
    // 0.16, so a page 4960 pixels wide takes about 793 at full zoom.
    m_previewScaleX = static_cast<float>(screen.x) / printer.ppi.x;
    m_previewScaleY = static_cast<float>(screen.y) / printer.ppi.y;
    if (m_previewPrintout)
        PreparePrintout(*m_previewPrintout, printer, screen);
    if (m_printPrintout)
        PreparePrintout(*m_printPrintout, printer, screen);
}

bool AX_PrintPreview::SetCurrentPage(int page)
{
    if (page == m_currentPage)
        return true;
    m_currentPage = page;
    // RenderPage draws into a bitmap it finds, so the old page's one is dropped here. Before a
    // canvas exists only the number is kept, and the first paint renders the page.
    delete m_previewBitmap;
    m_previewBitmap = nullptr;
    if (m_previewCanvas) {
        RenderPage(page);
        m_previewCanvas->Refresh();
    }
    return true;
}

bool AX_PrintPreview::RenderPage(int page)
{
    BusyScope busy;
    if (!m_previewCanvas || !m_previewPrintout)
        return false;
    const double z = m_currentZoom * 0.01;
    // At zoom 20 and scale 0.16 a page of 4960 by 7016 printer pixels gives a bitmap of 158 by
    // 224.
    const int w = Trunc(m_pageWidth * z * m_previewScaleX);
    const int h = Trunc(m_pageHeight * z * m_previewScaleY);
    // An existing bitmap is reused at the size it has, so whoever changes the zoom must drop it
    // first.
    if (!m_previewBitmap) {
        m_previewBitmap = new wxBitmap;
        if (w <= 0 || h <= 0 || !m_previewBitmap->Create(w, h) || !m_previewBitmap->IsOk()) {
            // A null pointer is how PaintPage learns there is nothing to show; a half-made bitmap
            // must not remain.
            delete m_previewBitmap;
            m_previewBitmap = nullptr;
            Prompt().MessageBox(wxGetTranslation("Sorry, not enough memory to create a preview."),
                                wxGetTranslation("Print Preview Failure"), wxOK);
            return false;
        }
    }
    wxMemoryDC memory;
    memory.SelectObject(*m_previewBitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    // A new bitmap has undefined contents and a reused one still shows its last drawing, so the
    // page starts white.
    memory.Clear();
    m_previewPrintout->SetDC(&memory);
    m_previewPrintout->SetPageSizePixels(m_pageWidth, m_pageHeight);
    // The constructor does not set this flag, so the printout is prepared once more on the first
    // render, now with a DC attached; later pages skip it.
    if (!m_printingPrepared) {
        m_previewPrintout->OnPreparePrinting();
        m_printingPrepared = true;
    }
    m_previewPrintout->OnBeginPrinting();
    if (!m_previewPrintout->OnBeginDocument(m_printDialogData.GetFromPage(),
                                            m_printDialogData.GetToPage())) {
        m_previewPrintout->SetDC(nullptr);
        // The bitmap has to leave the memory DC before it is deleted.
        memory.SelectObject(wxNullBitmap);
        delete m_previewBitmap;
        m_previewBitmap = nullptr;
        Prompt().MessageBox(wxGetTranslation("Could not start document preview."),
                            wxGetTranslation("Print Preview Failure"), wxOK);
        return false;
    }
    {
        // Covers the drawing and the two end calls, so IsDrawingForOutput answers true there; the
        // preparation above runs with the flag off.
        FlagScope rendering(s_rendering);
        m_previewPrintout->OnPrintPage(page);
        m_previewPrintout->OnEndDocument();
        m_previewPrintout->OnEndPrinting();
    }
    // The memory DC dies with this call, so the printout must let go of it; the bitmap is
    // deselected so that PaintPage can draw it on another DC.
    m_previewPrintout->SetDC(nullptr);
    memory.SelectObject(wxNullBitmap);

    // A last page of 0 means the total is unknown, and the text then leaves it out.
    const wxString status =
        m_maxPage != 0 ? wxString::Format(wxGetTranslation("Page %d of %d"), page, m_maxPage)
                       : wxString::Format(wxGetTranslation("Page %d"), page);
    if (m_previewFrame && m_previewFrame->GetStatusBar())
        m_previewFrame->SetStatusText(status, 0);
    return true;
}

wxPoint AX_PrintPreview::PagePosition(int canvasWidth) const
{
    const double z = m_currentZoom * 0.01;
    // Centres the page: on a canvas 600 wide, a page of 158.72 starts at 220. A page wider than
    // the canvas gives a negative value, and the left margin takes over.
    const int x = Trunc((canvasWidth - m_pageWidth * z * m_previewScaleX) * 0.5);
    return wxPoint(std::max(x, m_leftMargin), m_topMargin);
}

bool AX_PrintPreview::PaintPage(wxPreviewCanvas* canvas, wxDC& dc)
{
    // Comes before the bitmap, which then covers the sheet's inside; if rendering fails, the empty
    // sheet still shows.
    DrawBlankPage(canvas, dc);
    if (!m_previewBitmap)
        RenderPage(m_currentPage);
    if (!m_previewBitmap || !canvas)
        return false;
    const wxPoint at = PagePosition(canvas->GetClientSize().x);
    dc.DrawBitmap(*m_previewBitmap, at.x, at.y);
    return true;
}

bool AX_PrintPreview::DrawBlankPage(wxPreviewCanvas* canvas, wxDC& dc)
{
    if (!canvas)
        return false;
    const double z = m_currentZoom * 0.01;
    const double w = m_pageWidth * z * m_previewScaleX;
    const double h = m_pageHeight * z * m_previewScaleY;
    const wxPoint at = PagePosition(canvas->GetClientSize().x);
    const int x = at.x;
    const int y = at.y;
    const int wi = Trunc(w);
    const int hi = Trunc(h);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    // Two black strips, 4 pixels thick and shifted by 4, form the shadow below and to the right.
    // The white sheet follows and covers their inner edge.
    dc.DrawRectangle(x + 4, y + hi + 1, wi, 4);
    dc.DrawRectangle(x + wi, y + 4, 4, hi);
    dc.SetBrush(*wxWHITE_BRUSH);
    // Slightly larger than the bitmap so that its black outline stays visible: with x 220 and
    // width 158 the outline runs from 218 to 378, while the bitmap fills 220 to 377.
    dc.DrawRectangle(x - 2, y - 1, wi + 3, hi + 2);
    return true;
}

bool AX_PrintPreview::Print(bool interactive)
{
    if (!m_printPrintout)
        return false;
    // The printer copies the dialog data, so changes it makes to its copy do not reach the
    // preview's own.
    AX_Printer printer(&m_printDialogData);
    return printer.Print(m_previewFrame, m_printPrintout, interactive);
}

// --- the canvas ---

wxIMPLEMENT_CLASS(AX_PreviewCanvas, wxPreviewCanvas);

wxBEGIN_EVENT_TABLE(AX_PreviewCanvas, wxPreviewCanvas)
    EVT_PAINT(AX_PreviewCanvas::OnPaintCanvas)
    EVT_SYS_COLOUR_CHANGED(AX_PreviewCanvas::OnColoursChanged)
wxEND_EVENT_TABLE()

AX_PreviewCanvas::AX_PreviewCanvas(wxPrintPreviewBase* preview, wxWindow* parent,
                                   const wxPoint& position, const wxSize& size, long style,
                                   const wxString& name)
    : wxPreviewCanvas(preview, parent, position, size, style, name)
{
    // 200 units of 20 pixels each way give a scroll area of 4000 by 4000.
    SetScrollbars(20, 20, 200, 200, 0, 0);
}

void AX_PreviewCanvas::OnPaintCanvas(wxPaintEvent& event)
{
    // Rendering inside a paint can open a message box, whose event loop may bring another paint.
    // The nested one only creates its paint DC, which marks the area as painted; without it
    // Windows would keep asking.
    if (s_paintingCanvas) {
        wxPaintDC skipped(this);
        return;
    }
    FlagScope painting(s_paintingCanvas);
    OnPaint(event);
}

void AX_PreviewCanvas::OnColoursChanged(wxSysColourChangedEvent& event)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    Refresh();
    event.Skip();
}

// --- the control bar ---

wxIMPLEMENT_CLASS(AX_PreviewControlBar, wxPreviewControlBar);

wxBEGIN_EVENT_TABLE(AX_PreviewControlBar, wxPreviewControlBar)
    EVT_BUTTON(AX_PreviewControlBar::kClose, AX_PreviewControlBar::OnButton)
    EVT_BUTTON(AX_PreviewControlBar::kNext, AX_PreviewControlBar::OnButton)
    EVT_BUTTON(AX_PreviewControlBar::kPrevious, AX_PreviewControlBar::OnButton)
    EVT_BUTTON(AX_PreviewControlBar::kPrint, AX_PreviewControlBar::OnButton)
    EVT_BUTTON(AX_PreviewControlBar::kZoomIn, AX_PreviewControlBar::OnButton)
    EVT_BUTTON(AX_PreviewControlBar::kZoomOut, AX_PreviewControlBar::OnButton)
    EVT_UPDATE_UI_RANGE(AX_PreviewControlBar::kClose, AX_PreviewControlBar::kZoomOut,
                        AX_PreviewControlBar::OnUpdateButton)
    EVT_CHAR_HOOK(AX_PreviewControlBar::OnKey)
    EVT_PAINT(AX_PreviewControlBar::OnPaintBar)
wxEND_EVENT_TABLE()

AX_PreviewControlBar::AX_PreviewControlBar(wxPrintPreviewBase* preview, long buttons,
                                           wxWindow* parent, const wxPoint& position,
                                           const wxSize& size, long style, const wxString& name)
    : wxPreviewControlBar(preview, buttons, parent, position, size, style, name)
{
}

void AX_PreviewControlBar::CreateButtons()
{
    SetSize(400, 38);
    int x = 5;
    // Places each button 5 pixels after the last and moves x on. With all of them shown they start
    // at 5, 75, 145, 205, 265 and 335, and x ends at 405, the bar's minimum width.
    const auto add = [this, &x](int id, const wxString& label, int width) {
        auto* button = new wxButton(this, id, label, wxPoint(x, 5), wxSize(width, 24));
        x += width + 5;
        return button;
    };
    if (m_buttonFlags & wxPREVIEW_PREVIOUS)
        add(kPrevious, "Previous", 65);
    if (m_buttonFlags & wxPREVIEW_NEXT)
        add(kNext, "Next", 65);
    if (m_buttonFlags & wxPREVIEW_ZOOM) {
        add(kZoomOut, "Zoom-", 55);
        add(kZoomIn, "Zoom+", 55);
        // With zoom buttons the preview starts at 20 percent, from which steps of 10 lead to 10 at
        // the low end and 80 at the high end.
        if (m_printPreview)
            m_printPreview->SetZoom(20);
    }
    if (m_buttonFlags & wxPREVIEW_PRINT)
        add(kPrint, wxGetTranslation("Print..."), 65);
    m_closeButton = add(kClose, wxGetTranslation("Close"), 65);
    m_closeButton->SetDefault();
    m_closeButton->SetFocus();
    // The frame's sizer keeps the bar at the buttons' height.
    SetMinSize(wxSize(x, 38));
}

void AX_PreviewControlBar::SetPageInfo(int /*minPage*/, int /*maxPage*/) {}

void AX_PreviewControlBar::SetZoomControl(int /*zoom*/) {}

int AX_PreviewControlBar::GetZoomControl()
{
    return m_printPreview ? m_printPreview->GetZoom() : 0;
}

void AX_PreviewControlBar::NextPage()
{
    wxPrintPreviewBase* preview = m_printPreview;
    if (!preview || !preview->GetPrintout())
        return;
    const int current = preview->GetCurrentPage();
    // A last page of 0, an unknown range, keeps the page where it is, as does standing on the last
    // page.
    if (preview->GetMaxPage() > 0 && current < preview->GetMaxPage() &&
        preview->GetPrintout()->HasPage(current + 1))
        preview->SetCurrentPage(current + 1);
}

void AX_PreviewControlBar::PreviousPage()
{
    wxPrintPreviewBase* preview = m_printPreview;
    if (!preview || !preview->GetPrintout())
        return;
    const int current = preview->GetCurrentPage();
    // The mirror of NextPage: a first page of 0 blocks turning back.
    if (preview->GetMinPage() > 0 && current > preview->GetMinPage() &&
        preview->GetPrintout()->HasPage(current - 1))
        preview->SetCurrentPage(current - 1);
}

void AX_PreviewControlBar::ZoomIn()
{
    // The limit is tested before the step, so 70 goes to 80 and 80 stays.
    if (m_printPreview && m_printPreview->GetZoom() < 80)
        m_printPreview->SetZoom(m_printPreview->GetZoom() + 10);
}

void AX_PreviewControlBar::ZoomOut()
{
    if (m_printPreview && m_printPreview->GetZoom() > 10)
        m_printPreview->SetZoom(m_printPreview->GetZoom() - 10);
}

void AX_PreviewControlBar::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kClose:
        // The parent is the preview frame. The forced close cannot be vetoed and reaches its
        // OnClose handler.
        if (wxWindow* frame = GetParent())
            frame->Close(true);
        break;
    case kNext:
        NextPage();
        break;
    case kPrevious:
        PreviousPage();
        break;
    case kPrint:
        if (m_printPreview)
            m_printPreview->Print(true);
        break;
    case kZoomIn:
        ZoomIn();
        break;
    case kZoomOut:
        ZoomOut();
        break;
    default:
        event.Skip();
    }
}

void AX_PreviewControlBar::OnKey(wxKeyEvent& event)
{
    // A page key handled here is not skipped, so the frame's own key handler does not turn a
    // second page. Other keys are skipped to keep Tab and Return working on the buttons.
    switch (event.GetKeyCode()) {
    case WXK_PAGEUP:
        PreviousPage();
        break;
    case WXK_PAGEDOWN:
        NextPage();
        break;
    default:
        event.Skip();
    }
}

void AX_PreviewControlBar::OnPaintBar(wxPaintEvent& /*event*/)
{
    // Created before the guard, because a paint event needs its paint DC even when nothing is
    // drawn.
    wxPaintDC dc(this);
    if (s_paintingBar)
        return;
    FlagScope painting(s_paintingBar);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
}

void AX_PreviewControlBar::OnUpdateButton(wxUpdateUIEvent& event)
{
    // Buttons stay enabled on the first and last page too; the page and zoom methods check their
    // limits themselves.
    event.Enable(true);
}

// --- the frame ---

wxIMPLEMENT_CLASS(AX_PreviewFrame, wxPreviewFrame);

wxBEGIN_EVENT_TABLE(AX_PreviewFrame, wxPreviewFrame)
    EVT_CLOSE(AX_PreviewFrame::OnClose)
    EVT_CHAR_HOOK(AX_PreviewFrame::OnKey)
wxEND_EVENT_TABLE()

AX_PreviewFrame::AX_PreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent,
                                 const wxString& title, const wxPoint& position,
                                 const wxSize& size, long style, const wxString& name)
    : wxPreviewFrame(preview, parent, title, position, size, style, name)
{
}

void AX_PreviewFrame::Initialize()
{
    // The standard initialisation makes the status bar that names the page.
    wxPreviewFrame::Initialize();
    // The bar exists only after the base initialisation, which calls CreateControlBar. Giving it
    // the focus lets the page keys work at once.
    if (m_controlBar) {
        m_controlBar->Show();
        m_controlBar->SetFocus();
    }
}

void AX_PreviewFrame::CreateCanvas()
{
    m_previewCanvas = new AX_PreviewCanvas(m_printPreview, this, wxDefaultPosition,
                                           wxDefaultSize, 0, "canvas");
}

void AX_PreviewFrame::CreateControlBar()
{
    long buttons = wxPREVIEW_PREVIOUS | wxPREVIEW_NEXT | wxPREVIEW_ZOOM;
    // Without a printout for printing, Print would just return false, so the button is left out.
    if (m_printPreview && m_printPreview->GetPrintoutForPrinting())
        buttons |= wxPREVIEW_PRINT;
    m_controlBar = new AX_PreviewControlBar(m_printPreview, buttons, this, wxPoint(0, 0),
                                            wxSize(400, 40), wxTAB_TRAVERSAL, "panel");
    // Called after construction, since a virtual call from the base constructor would not reach
    // this bar's version.
    m_controlBar->CreateButtons();
}

void AX_PreviewFrame::OnKey(wxKeyEvent& event)
{
    // The member has the base type, which lacks the bar's own page methods.
    auto* bar = dynamic_cast<AX_PreviewControlBar*>(m_controlBar);
    if (bar && event.GetKeyCode() == WXK_PAGEDOWN)
        bar->NextPage();
    else if (bar && event.GetKeyCode() == WXK_PAGEUP)
        bar->PreviousPage();
    else
        event.Skip();
}

void AX_PreviewFrame::OnClose(wxCloseEvent& event)
{
    // The base deletes the preview with both printouts and destroys the
    // frame; the main window takes the keyboard back.
    OnCloseWindow(event);
    // From here on the preview must not be used. The focus moves only if there is another top
    // window to take it.
    if (wxTheApp && wxTheApp->GetTopWindow() && wxTheApp->GetTopWindow() != this)
        wxTheApp->GetTopWindow()->SetFocus();
}
