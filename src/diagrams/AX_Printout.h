#pragma once
// Prints one diagram for the printer and the print preview, page by page:
// either the whole diagram scaled to fit one page, or cut into page tiles at
// the diagram's print zoom, each tile on its own sheet with optional corner
// marks. Every page carries a two-line header (product and model, diagram
// kind and name, date and page number) over a rule. The module also keeps the
// printable page size and margins the page setup yields, which the diagram's
// page breaks on screen use too.

#include <wx/font.h>
#include <wx/pen.h>
#include <wx/print.h>

#include <vector>

class AX_DiagramView;
class wxPageSetupDialogData;
class wxPrintData;

// A page tile in diagram units.
struct PrintPageRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PrintPageRect&) const = default;
};

// What a printer reports of itself for a set of print data: its resolution
// and its page in pixels and millimetres. A resolution of 0 means there is
// no usable printer.
struct PrinterMetrics
{
    wxSize ppi;
    wxSize pagePixels;
    wxSize pageMM;
};

class AX_Printout : public wxPrintout
{
public:
    explicit AX_Printout(AX_DiagramView* view);
    ~AX_Printout() override;

    // Recomputes the module's page size and margins in diagram units from
    // the printer the print data name and the page setup's margins (in
    // millimetres); nothing changes when there is no usable printer.
    static void ComputePageSize(const wxPrintData& printData, const wxPageSetupDialogData& pageSetup);
    // The same from given printer figures and margins.
    static void ComputePageSize(const PrinterMetrics& printer, int screenPPI,
                                const wxPoint& marginTopLeft, const wxPoint& marginBottomRight);
    static void GetPageSize(int& width, int& height);
    static void GetMargins(int& left, int& top, int& right, int& bottom);
    // Back to the size before any page setup: 50 x 50, no margins.
    static void ResetPageSize();
    // Only three print zooms exist: 32 %, 68 % and 100 %.
    static void QuantizeZoom(double& zoom);

    void ClearPages();
    void FitToPage(wxDC* dc);
    void ScaleToPage(wxDC* dc);
    void DrawPage(wxDC* dc, int page);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnBeginDocument(int startPage, int endPage) override;
    void OnEndDocument() override;

    // The document title: the product word, " - " and the diagram's name.
    wxString DocumentTitle() const;
    int GetPageCount() const { return m_pageCount; }
    const std::vector<PrintPageRect>& GetPages() const { return m_pages; }
    bool IsFitToPage() const { return m_fitToPage; }
    bool GetPrintBorders() const { return m_printBorders; }
    double GetZoom() const { return m_zoom; }
    double GetScale() const { return m_scale; }
    bool IsSimpleHeader() const { return m_simpleHeader; }
    int GetDrawingWidth() const { return m_drawingWidth; }
    int GetDrawingHeight() const { return m_drawingHeight; }

    // The tiles that cut a drawing of the size at the tile size: rows from
    // the top, tiles from the left, the last of each cut to what remains; at
    // most `limit` tiles.
    static std::vector<PrintPageRect> CutIntoTiles(int drawingWidth, int drawingHeight,
                                                   int tileWidth, int tileHeight, int limit);
    static constexpr int kMaxPages = 100;

private:
    // Draws the diagram once for output into a recording context and keeps
    // the largest x and y drawn, plus 4.
    void MeasureDrawing();
    void DrawHeader(wxDC& dc, int page);

    AX_DiagramView* m_view;
    bool m_fitToPage = false;
    bool m_printBorders = true;
    double m_zoom = 1.0;
    int m_pageCount = 0;
    int m_drawingWidth = 0;
    int m_drawingHeight = 0;
    double m_scale = 0.0;
    bool m_simpleHeader = false;
    std::vector<PrintPageRect> m_pages;
    wxPen m_pen;
    wxFont m_smallFont;
    wxFont m_mediumFont;
    wxFont m_largeFont;
};
