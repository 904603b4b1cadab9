#pragma once
// The print preview of a diagram: the preview renders one page at a time
// into a bitmap at its zoom, the frame shows it on its canvas under a control
// bar with Previous, Next, Zoom-, Zoom+, Print... and Close, and the status
// bar names the page ("Page 2 of 5"). Page Up and Page Down on the bar turn
// the pages; printing from the preview goes through the same printer as the
// Print command, with its paper check.

#include <wx/print.h>

class AX_PrintPreview : public wxPrintPreviewBase
{
public:
    // Takes both printouts; the viewing one is prepared for the preview's
    // page and gives the page range.
    AX_PrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting,
                    wxPrintDialogData* data);

    bool SetCurrentPage(int page) override;
    bool PaintPage(wxPreviewCanvas* canvas, wxDC& dc) override;
    bool DrawBlankPage(wxPreviewCanvas* canvas, wxDC& dc) override;
    bool RenderPage(int page) override;
    bool Print(bool interactive) override;
    void DetermineScaling() override;

    // The rendered page (null when none is kept).
    const wxBitmap* GetPreviewBitmap() const { return m_previewBitmap; }
    // Where PaintPage puts the page on a canvas of the client width.
    wxPoint PagePosition(int canvasWidth) const;
    // True while a preview page is drawn.
    static bool IsRendering();
};

// True while diagrams are drawn for output: printed or exported (the export
// mode) or drawn as a print preview page. Screen-only marks (the page breaks)
// are left out then, and texts stand on white.
bool IsDrawingForOutput();

class AX_PreviewCanvas : public wxPreviewCanvas
{
public:
    AX_PreviewCanvas(wxPrintPreviewBase* preview, wxWindow* parent,
                     const wxPoint& position = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = "canvas");

private:
    void OnPaintCanvas(wxPaintEvent& event);
    void OnColoursChanged(wxSysColourChangedEvent& event);

    wxDECLARE_CLASS(AX_PreviewCanvas);
    wxDECLARE_EVENT_TABLE();
};

class AX_PreviewControlBar : public wxPreviewControlBar
{
public:
    // The bar's button ids.
    enum : int {
        kClose = 1,
        kNext = 2,
        kPrevious = 3,
        kPrint = 4,
        kZoomIn = 5,
        kZoomOut = 6,
    };

    AX_PreviewControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent,
                         const wxPoint& position = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                         const wxString& name = "panel");

    void CreateButtons() override;
    // The bar has no zoom list or page field: the preview keeps both.
    void SetPageInfo(int minPage, int maxPage) override;
    void SetZoomControl(int zoom) override;
    int GetZoomControl() override;

    void NextPage();
    void PreviousPage();
    void ZoomIn();
    void ZoomOut();

private:
    void OnButton(wxCommandEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnPaintBar(wxPaintEvent& event);
    void OnUpdateButton(wxUpdateUIEvent& event);

    wxDECLARE_CLASS(AX_PreviewControlBar);
    wxDECLARE_EVENT_TABLE();
};

class AX_PreviewFrame : public wxPreviewFrame
{
public:
    AX_PreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                    const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
                    const wxString& name = "frame");

    void Initialize() override;
    void CreateCanvas() override;
    void CreateControlBar() override;

private:
    void OnClose(wxCloseEvent& event);
    // Page Up and Page Down turn the pages wherever the focus is in the
    // frame, as they do on the control bar.
    void OnKey(wxKeyEvent& event);

    wxDECLARE_CLASS(AX_PreviewFrame);
    wxDECLARE_EVENT_TABLE();
};
