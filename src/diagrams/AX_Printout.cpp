/*
 * Lays a diagram out on paper and draws each sheet with its header. OnPreparePrinting measures the
 * drawing through a recording context and either plans one fitted sheet or cuts the drawing into
 * tiles; GetPageInfo and HasPage report that plan. For a sheet, OnPrintPage first sets the scale
 * with FitToPage or ScaleToPage, because DrawPage and DrawHeader both work from it. The page size
 * and margins belong to the module, not to a printout: ComputePageSize sets them, and both the
 * cutting and the placing of tiles read the margins, so they should not change between planning
 * and drawing.
 */
#include "diagrams/AX_Printout.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/PrintDialogs.h"
#include "model/MDiagramKind.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/ShapeTextMeasurer.h"

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cmath>

namespace {

// Shared by all printouts, in diagram units. A computation without a usable printer keeps the
// values of the last one that worked.
int s_pageWidth = 50;
int s_pageHeight = 50;
int s_marginLeft = 0;
int s_marginTop = 0;
int s_marginRight = 0;
int s_marginBottom = 0;

constexpr const char* kProductWord = "Korvanta";
constexpr const char* kProductLine = "KORVANTA";
constexpr const char* kProductVersion = "6.1";

int Trunc(double value)
{
    return static_cast<int>(value);
}

int Round(double value)
{
    return static_cast<int>(value + 0.5);
}

// The largest x and y a drawing reached, in logical units, from what a
// recording context kept of it.
wxSize LargestPointDrawn(const std::vector<ShapeDrawOp>& ops)
{
    // Starting from 0 means that parts at negative coordinates do not count and a recording
    // without points gives 0 by 0.
    int maxX = 0;
    int maxY = 0;
    for (const ShapeDrawOp& op : ops) {
        if (op.kind == ShapeDrawOp::Kind::Clear || op.points.empty())
            continue;
        for (const wxPoint& p : op.points) {
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        // An arc is taken as its full circle around points[2], so the result may reach past the
        // visible arc. A point at (30, 40) around (0, 0) gives a radius of 50.
        if (op.kind == ShapeDrawOp::Kind::Arc) {
            const wxPoint c = op.points[2];
            const double dx = op.points[0].x - c.x;
            const double dy = op.points[0].y - c.y;
            const int r = static_cast<int>(std::sqrt(dx * dx + dy * dy));
            maxX = std::max(maxX, c.x + r);
            maxY = std::max(maxY, c.y + r);
        } else if (op.size != wxSize()) {
            // Rectangles, ellipses, texts and bitmaps reach their far corner.
            maxX = std::max(maxX, op.points[0].x + op.size.x);
            maxY = std::max(maxY, op.points[0].y + op.size.y);
        }
    }
    return wxSize(maxX, maxY);
}

// The print/export drawing mode for the lifetime of the object.
class OutputModeScope
{
public:
    // The view must not be null and must outlive the scope. The end turns the mode off rather than
    // back to what it was, so an inner scope would end the mode of an outer one.
    explicit OutputModeScope(AX_DiagramView* view) : m_view(view) { m_view->SetExportMode(true); }
    ~OutputModeScope() { m_view->SetExportMode(false); }
    OutputModeScope(const OutputModeScope&) = delete;
    OutputModeScope& operator=(const OutputModeScope&) = delete;

private:
    AX_DiagramView* m_view;
};

} // namespace

AX_Printout::AX_Printout(AX_DiagramView* view)
    : wxPrintout(wxString()), m_view(view),
      m_pen(*wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID)),
      m_smallFont(*wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                   wxFONTWEIGHT_NORMAL, false)),
      m_mediumFont(*wxTheFontList->FindOrCreateFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                    wxFONTWEIGHT_NORMAL, false)),
      m_largeFont(*wxTheFontList->FindOrCreateFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                   wxFONTWEIGHT_NORMAL, false))
{
    // Without a view or diagram the defaults stay: tiles, corner marks and zoom 1.0.
    if (m_view && m_view->GetDiagram()) {
        AX_DiagramRec settings;
        m_view->GetDiagram()->GetSettings(settings);
        m_fitToPage = settings.fitToPage;
        m_printBorders = settings.showRectangle;
        // The setting is a percentage: 75 becomes 0.75, which QuantizeZoom then turns into 0.68.
        m_zoom = settings.printZoom * 0.01;
        QuantizeZoom(m_zoom);
    }
    if (MModel* model = MModel::Current()) {
        wxString header;
        if (MPackage* root = model->GetRoot(); root && root->GetTag("prn_header", header))
            m_simpleHeader = header == "simple";
    }
}

AX_Printout::~AX_Printout() = default;

// --- the module's page size ---

void AX_Printout::QuantizeZoom(double& zoom)
{
    // Each limit belongs to the next step: 0.45 becomes 0.32, but 0.46 already becomes 0.68.
    if (zoom < 0.46)
        zoom = 0.32;
    else if (zoom < 0.8)
        zoom = 0.68;
    else
        zoom = 1.0;
}

void AX_Printout::GetPageSize(int& width, int& height)
{
    width = s_pageWidth;
    height = s_pageHeight;
}

void AX_Printout::GetMargins(int& left, int& top, int& right, int& bottom)
{
    left = s_marginLeft;
    top = s_marginTop;
    right = s_marginRight;
    bottom = s_marginBottom;
}

void AX_Printout::ResetPageSize()
{
    s_pageWidth = 50;
    s_pageHeight = 50;
    s_marginLeft = s_marginTop = s_marginRight = s_marginBottom = 0;
}

void AX_Printout::ComputePageSize(const wxPrintData& printData,
                                  const wxPageSetupDialogData& pageSetup)
{
    IPrintDialogs& dialogs = PrintDialogs();
    ComputePageSize(dialogs.Printer(printData), dialogs.ScreenPPI().x,
                    pageSetup.GetMarginTopLeft(), pageSetup.GetMarginBottomRight());
}

void AX_Printout::ComputePageSize(const PrinterMetrics& printer, int screenPPI,
                                  const wxPoint& marginTopLeft, const wxPoint& marginBottomRight)
{
    // The check comes before any assignment, so the six module values stay a consistent set. The
    // millimetres and the horizontal resolution are divisors below.
    if (printer.ppi.x <= 0 || printer.ppi.y <= 0 || printer.pageMM.x <= 0 ||
        printer.pageMM.y <= 0)
        return;
    const int w = printer.pagePixels.x;
    const int h = printer.pagePixels.y;
    const double px = static_cast<double>(w) / printer.pageMM.x;
    const double py = static_cast<double>(h) / printer.pageMM.y;
    const int left = Trunc(marginTopLeft.x * px);
    const int top = Trunc(marginTopLeft.y * py);
    const int right = Trunc(marginBottomRight.x * px);
    const int bottom = Trunc(marginBottomRight.y * py);
    // Turns printer pixels into diagram units. With 600 ppi and a screen of 96 it is 122 / 600: a
    // page 4960 pixels and 210 mm wide is 1008 units, a margin of 10 mm is 236 pixels or 47 units,
    // and two such margins leave a page width of 914.
    const double f = (screenPPI + 26.0) / printer.ppi.x;
    s_pageWidth = Trunc(w * f) - (Trunc(left * f) + Trunc(right * f));
    s_pageHeight = Trunc(h * f) - (Trunc(top * f) + Trunc(bottom * f));
    s_marginLeft = Trunc(left * f);
    s_marginTop = Trunc(top * f);
    s_marginRight = Trunc(right * f);
    s_marginBottom = Trunc(bottom * f);
}

// --- pages ---

void AX_Printout::ClearPages()
{
    m_pages.clear();
    m_pageCount = 0;
}

std::vector<PrintPageRect> AX_Printout::CutIntoTiles(int drawingWidth, int drawingHeight,
                                                     int tileWidth, int tileHeight, int limit)
{
    std::vector<PrintPageRect> tiles;
    // With a tile size of 0 the loops below would not move on across the drawing.
    if (tileWidth <= 0 || tileHeight <= 0)
        return tiles;
    for (int y = 0;; y += tileHeight) {
        // Equality counts as the last row or column, so an exact multiple gets no empty extra
        // tile. A width of 250 at tile width 100 gives columns of 100, 100 and 50; a width of 200
        // gives just two.
        const bool lastRow = y + tileHeight >= drawingHeight;
        const int height = lastRow ? drawingHeight - y : tileHeight;
        for (int x = 0;; x += tileWidth) {
            // Tiles are made row by row, so a drawing over the limit loses its lower part, and the
            // last row kept may be incomplete.
            if (static_cast<int>(tiles.size()) >= limit)
                return tiles;
            const bool lastColumn = x + tileWidth >= drawingWidth;
            tiles.push_back({x, y, lastColumn ? drawingWidth - x : tileWidth, height});
            if (lastColumn)
                break;
        }
        if (lastRow)
            break;
    }
    return tiles;
}

// Needs a view, which OnPreparePrinting checks first. Because of the extra 4, even a recording
// without points measures 4 by 4 and still yields one tile.
void AX_Printout::MeasureDrawing()
{
    // The canvas draws nothing outside its paint events, so the diagram is
    // drawn into a recording context at scale 1 and what it reached is read
    // back from there.
    OutputModeScope output(m_view);
    ShapeRecordingDC recorder;
    recorder.SetDeviceOrigin(0, 0);
    m_view->Redraw(&recorder);
    const wxSize largest = LargestPointDrawn(recorder.Ops());
    m_drawingWidth = largest.x + 4;
    m_drawingHeight = largest.y + 4;
}

void AX_Printout::OnPreparePrinting()
{
    if (!m_view || !m_view->GetCanvas())
        return;
    if (m_fitToPage) {
        // FitToPage derives its scale from the measured size, so the single sheet needs measuring
        // too; m_pages plays no part in this mode.
        MeasureDrawing();
        m_pageCount = 1;
        return;
    }
    // Emptied first, so that the early returns below leave no pages rather than an older plan.
    ClearPages();
    int screenX = 0;
    int screenY = 0;
    GetPPIScreen(&screenX, &screenY);
    int printerX = 0;
    int printerY = 0;
    GetPPIPrinter(&printerX, &printerY);
    int pageW = 0;
    int pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    // Printer pixels per diagram unit, and a divisor below, hence the check for 0. At 600 ppi, a
    // screen of 96 and zoom 1.0 it is about 4.92, so 4960 pixels hold 1008 units before the
    // margins come off. A smaller zoom gives larger tiles and fewer sheets.
    const double k = printerX / (screenX + 26.0) * m_zoom;
    if (k <= 0.0)
        return;
    const int tileWidth = Trunc(pageW / k) - (s_marginLeft + s_marginRight);
    const int tileHeight = Trunc(pageH / k) - (s_marginTop + s_marginBottom);
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    MeasureDrawing();
    m_pages = CutIntoTiles(m_drawingWidth, m_drawingHeight, tileWidth, tileHeight, kMaxPages);
    m_pageCount = static_cast<int>(m_pages.size());
}

// Fit-to-page reports the range 0 to 0, so its only sheet goes by the number 0, while tiles count
// from 1.
void AX_Printout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    if (m_fitToPage) {
        *minPage = 0;
        *maxPage = 1;
        *pageFrom = 0;
        *pageTo = 0;
        m_pageCount = 1;
        return;
    }
    *minPage = 1;
    *maxPage = m_pageCount;
    *pageFrom = 1;
    *pageTo = m_pageCount;
}

bool AX_Printout::HasPage(int page)
{
    // Page 0 has to pass because fit-to-page uses it.
    return page >= 0 && page <= m_pageCount;
}

wxString AX_Printout::DocumentTitle() const
{
    wxString title = wxString(kProductWord) + " - ";
    if (m_view && m_view->GetDiagram())
        title += m_view->GetDiagram()->GetName();
    return title;
}

bool AX_Printout::OnBeginDocument(int /*startPage*/, int /*endPage*/)
{
    wxDC* dc = GetDC();
    return dc && dc->StartDoc(DocumentTitle());
}

// The export mode is cleared even when there is no context to close.
void AX_Printout::OnEndDocument()
{
    if (wxDC* dc = GetDC())
        dc->EndDoc();
    ::SetExportMode(false);
    // The screen drawing comes back with the canvas's next paint.
    if (m_view && m_view->GetCanvas())
        m_view->GetCanvas()->Refresh();
}

bool AX_Printout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !m_view)
        return false;
    m_view->SetExportMode(true);
    dc->SetDeviceOrigin(0, 0);
    if (m_fitToPage)
        FitToPage(dc);
    else
        ScaleToPage(dc);
    DrawPage(dc, page);
    // The origin still stands where the page's drawing needed it. The header's positions count
    // from the sheet's corner, with the page scale still in force.
    dc->SetDeviceOrigin(0, 0);
    DrawHeader(*dc, page);
    dc->SetPen(wxNullPen);
    dc->SetBrush(wxNullBrush);
    dc->SetFont(wxNullFont);
    m_view->SetExportMode(false);
    return true;
}

void AX_Printout::DrawHeader(wxDC& dc, int page)
{
    // A larger font makes up for a smaller scale: 14 points at 1.9, 12 at 2.2, and 10 from 2.3 on.
    const wxFont& font = m_scale < 2.0 ? m_largeFont : m_scale < 2.3 ? m_mediumFont : m_smallFont;
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    // Texts are measured as the shapes measure theirs, so the header keeps
    // the same proportions in the preview and on paper.
    wxCoord unused = 0;
    wxCoord h = 0;
    oglGetTextExtent(dc, "ABCDEF0123456789", &unused, &h);
    int dcWidth = 0;
    int dcHeight = 0;
    dc.GetSize(&dcWidth, &dcHeight);
    // Dividing device pixels by the scale gives logical units: 4960 pixels at scale 4 are 1240,
    // which puts the right edge at 1184. The scale must not be 0 here.
    const int r = Trunc(dcWidth / m_scale - 56);

    AX_Diagram* diagram = m_view ? m_view->GetDiagram() : nullptr;
    MModel* model = MModel::Current();
    const wxString modelName = model && diagram ? model->GetProperties().modelName : "###";
    const wxString kind = diagram ? DiagramKindAbbreviation(diagram->GetKind()) : wxString();
    wxString diagramName = "###";
    if (model && diagram)
        if (MElement* element = model->FindElement(diagram->GetUuid()))
            diagramName = element->GetName();

    dc.DrawText(m_simpleHeader ? modelName
                               : wxString::Format("%s %s -- %s", kProductLine, kProductVersion,
                                                  modelName),
                60, 36);
    int y = 36 + h + 2;
    dc.DrawText(wxString::Format("Diagram: [%s] %s", kind, diagramName), 60, y);

    wxString right = Clock::Now().Format("%x");
    // Page 0, the fitted sheet, takes the page count 1 as its number, and a lone page shows no
    // number. The second of three tiles reads "Page 2/3".
    const int number = page == 0 ? m_pageCount : page;
    if (!(number == 1 && m_pageCount == 1))
        right = wxString::Format("%s  Page %d/%d", right, number, m_pageCount);
    wxCoord rightWidth = 0;
    wxCoord rightHeight = 0;
    oglGetTextExtent(dc, right, &rightWidth, &rightHeight);
    dc.DrawText(right, r - rightWidth, y);

    y += h + 2;
    dc.SetPen(m_pen);
    dc.DrawLine(60, y, r, y);
}

void AX_Printout::FitToPage(wxDC* dc)
{
    int w = 0;
    int h = 0;
    dc->GetSize(&w, &h);
    // The 220 and 700 are units kept free around the drawing. A drawing of 780 by 1300 on 4960 by
    // 7016 pixels gives 4.96 and 3.508; the smaller serves both directions, so the drawing fits
    // without being stretched.
    const double sx = static_cast<double>(w) / (m_drawingWidth + 220);
    const double sy = static_cast<double>(h) / (m_drawingHeight + 700);
    m_scale = std::min(sx, sy);
    dc->SetUserScale(m_scale, m_scale);
    dc->SetDeviceOrigin(Trunc(80 * m_scale), Trunc(80 * m_scale + 15));
}

void AX_Printout::ScaleToPage(wxDC* dc)
{
    int screenX = 0;
    int screenY = 0;
    GetPPIScreen(&screenX, &screenY);
    int printerX = 0;
    int printerY = 0;
    GetPPIPrinter(&printerX, &printerY);
    int pageW = 0;
    int pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    int w = 0;
    int h = 0;
    dc->GetSize(&w, &h);
    // The ratio w / pageW shrinks the scale for a context narrower than the printer page: 600 ppi,
    // a screen of 96 and zoom 1.0 give 4.35 at full width and 0.87 at a fifth of it. The 42,
    // against 26 when the tiles are cut, draws a tile smaller than the page and so leaves room for
    // its offset.
    m_scale = pageW > 0 ? printerX / (screenX + 42.0) * m_zoom * (static_cast<double>(w) / pageW)
                        : 0.0;
    // DrawHeader divides by the scale, so it must stay above 0.
    m_scale = std::max(m_scale, 0.1);
    dc->SetUserScale(m_scale, m_scale);
    dc->SetDeviceOrigin(Trunc(80 * m_scale), Trunc(80 * m_scale));
}

void AX_Printout::DrawPage(wxDC* dc, int page)
{
    if (!dc) {
        Prompt().MessageBox("Cannot access drawing context.", "Problem", wxOK | wxICON_EXCLAMATION);
        return;
    }
    if (!m_view || !m_view->GetDiagram()) {
        Prompt().MessageBox("Cannot access diagram view or diagram.", "Problem",
                            wxOK | wxICON_EXCLAMATION);
        return;
    }
    if (m_fitToPage) {
        m_view->Redraw(dc);
        return;
    }
    // Tiles are numbered from 1; a number without a tile draws nothing.
    if (page < 1 || page > static_cast<int>(m_pages.size()))
        return;
    const PrintPageRect& tile = m_pages[page - 1];
    const double s = m_scale;
    // Moves the tile's corner to (60, 110) plus the margins on the sheet, whatever its place in
    // the diagram. At scale 2 with a left margin of 10, a tile at x 300 gets the origin -460, so
    // its edge lands on pixel 600 - 460 = 140, which is 70 units.
    dc->SetDeviceOrigin(Round((60 - tile.x) * s + s_marginLeft * s),
                        Round((110 - tile.y) * s + s_marginTop * s));
    // Keeps the neighbouring tiles off the sheet, with 2 units to spare on each side for strokes
    // on the edge. The region is in diagram units, so the origin and scale have to be set before
    // it.
    dc->SetClippingRegion(tile.x - 2, tile.y - 2, tile.width + 4, tile.height + 4);
    if (m_printBorders) {
        // Two strokes of 40 at each corner, along the tile's edges and
        // pointing into it.
        dc->SetPen(*wxThePenList->FindOrCreatePen(*wxLIGHT_GREY, 1, wxPENSTYLE_SOLID));
        const int left = tile.x;
        const int top = tile.y;
        const int right = tile.x + tile.width;
        const int bottom = tile.y + tile.height;
        dc->DrawLine(left, top, left + 40, top);
        dc->DrawLine(left, top, left, top + 40);
        dc->DrawLine(right, top, right - 40, top);
        dc->DrawLine(right, top, right, top + 40);
        dc->DrawLine(left, bottom, left + 40, bottom);
        dc->DrawLine(left, bottom, left, bottom - 40);
        dc->DrawLine(right, bottom, right - 40, bottom);
        dc->DrawLine(right, bottom, right, bottom - 40);
    }
    m_view->Redraw(dc);
    // OnPrintPage draws the header next, outside the tile, where this region would cut it off.
    dc->DestroyClippingRegion();
}
