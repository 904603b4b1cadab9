// The view's two zoom settings ("in" and "out", each with its own scroll
// position) and the switch between drawing for the screen and for output.

#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_ActivityDiagram.h"
#include "diagrams/AX_Diagram.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_Settings.h"

#include <algorithm>

namespace {

constexpr int kMinZoom = 5;
constexpr int kMaxZoom = 200;
constexpr int kPixelsPerUnit = 20;

} // namespace

void AX_DiagramView::SetZooms(int inZoom, int outZoom, bool inActive)
{
    m_inZoom = inZoom;
    m_outZoom = outZoom;
    m_inZoomActive = inActive;
}

void AX_DiagramView::OnZoomIn(wxCommandEvent& /*event*/)
{
    int& zoom = m_inZoomActive ? m_inZoom : m_outZoom;
    if (!m_canvas || zoom >= kMaxZoom)
        return;
    zoom = std::min(zoom + 4, kMaxZoom);
    int& x = m_inZoomActive ? m_inScrollX : m_outScrollX;
    int& y = m_inZoomActive ? m_inScrollY : m_outScrollY;
    m_canvas->GetViewStart(&x, &y);
    // The view keeps its vertical place as the diagram grows.
    y += static_cast<int>(y * 0.01 * 4.0);
    SetZoom(zoom, x, y);
}

void AX_DiagramView::OnZoomOut(wxCommandEvent& /*event*/)
{
    int& zoom = m_inZoomActive ? m_inZoom : m_outZoom;
    if (!m_canvas || zoom <= kMinZoom)
        return;
    zoom = std::max(zoom - 4, kMinZoom);
    int& x = m_inZoomActive ? m_inScrollX : m_outScrollX;
    int& y = m_inZoomActive ? m_inScrollY : m_outScrollY;
    m_canvas->GetViewStart(&x, &y);
    y -= static_cast<int>(y * 0.01 * 4.0);
    SetZoom(zoom, x, y);
}

void AX_DiagramView::OnSwitchZoom(wxCommandEvent& /*event*/)
{
    if (!m_canvas)
        return;
    m_inZoomActive = !m_inZoomActive;
    ApplyZoomMode();
}

namespace {

// The scroll units of a diagram at the zoom: one unit of 20 pixels per 20
// diagram units at 100 %.
int ScrollUnits(int length, int zoom)
{
    return static_cast<int>(static_cast<int>(length * 0.05) * (zoom * 0.01));
}

} // namespace

void AX_DiagramView::SetZoom(int percent, int scrollX, int scrollY)
{
    if (!m_canvas || !m_diagram)
        return;
    const int zoom = std::clamp(percent, kMinZoom, kMaxZoom);
    const double scale = zoom * 0.01;
    const int unitsX = ScrollUnits(m_diagram->GetWidth(), zoom);
    const int unitsY = ScrollUnits(m_diagram->GetHeight(), zoom);
    const int x = std::clamp(scrollX, 0, std::max(unitsX, 0));
    const int y = std::clamp(scrollY, 0, std::max(unitsY, 0));
    // The texts do not depend on the zoom: they are measured in diagram
    // units. A zoom and place the window has already leave it as it is;
    // any other shows everything anew, painted once.
    int ppuX = 0;
    int ppuY = 0;
    m_canvas->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    int shownX = 0;
    int shownY = 0;
    m_canvas->GetViewStart(&shownX, &shownY);
    int lengthX = 0;
    int lengthY = 0;
    m_canvas->GetVirtualSize(&lengthX, &lengthY);
    if (m_canvas->GetScaleX() == scale && m_canvas->GetScaleY() == scale &&
        ppuX == kPixelsPerUnit && ppuY == kPixelsPerUnit && shownX == x && shownY == y &&
        lengthX == unitsX * kPixelsPerUnit && lengthY == unitsY * kPixelsPerUnit) {
        m_canvas->RefreshChanges();
        return;
    }
    m_canvas->SetScale(scale, scale);
    m_canvas->SetScrollbars(kPixelsPerUnit, kPixelsPerUnit, unitsX, unitsY, x, y, true);
    // A zoom changes no shape's place or look in diagram units: what the
    // diagram last noted as shown stays true, and every command compares
    // the diagram with it when it ends. Only the window's picture is new.
    m_canvas->Refresh(false);
}

namespace {

// The scroll position (in units) that centres the shape at the zoom.
void CenterShape(wxShapeCanvas& canvas, wxShape& shape, int zoom, int& x, int& y)
{
    int ppx = 0;
    int ppy = 0;
    canvas.GetScrollPixelsPerUnit(&ppx, &ppy);
    // A canvas that was never scrolled has no units yet: the zoom's own.
    if (ppx <= 0)
        ppx = kPixelsPerUnit;
    if (ppy <= 0)
        ppy = kPixelsPerUnit;
    int w = 0;
    int h = 0;
    canvas.GetClientSize(&w, &h);
    int cx = static_cast<int>(shape.GetX());
    int cy = static_cast<int>(shape.GetY());
    if (auto* node = dynamic_cast<AX_MShape*>(&shape)) {
        // A shape larger than the window shows its top left part.
        const int width = static_cast<int>(node->GetWidth());
        const int height = static_cast<int>(node->GetHeight());
        if (width > w)
            cx = cx + w / 2 - width / 2 - 20;
        if (height > h)
            cy = cy + h / 2 - height / 2 - 80;
    }
    x = std::max(0, static_cast<int>((cx - w / 2) / ppx * (zoom * 0.01)));
    y = std::max(0, static_cast<int>((cy - h / 2) / ppy * (zoom * 0.01)));
}

} // namespace

wxShape* AX_DiagramView::FirstSelectedShape()
{
    std::vector<wxShape*> selected;
    GetSelectedShapes(selected, wxCLASSINFO(wxShape));
    return selected.empty() ? nullptr : selected.front();
}

void AX_DiagramView::CenterOnSelection(int zoom, int& x, int& y)
{
    if (!m_canvas)
        return;
    if (wxShape* shape = FirstSelectedShape())
        CenterShape(*m_canvas, *shape, zoom, x, y);
}

void AX_DiagramView::ApplyZoomMode()
{
    if (!m_canvas || !m_diagram)
        return;
    if (m_inZoomActive) {
        m_canvas->GetViewStart(&m_outScrollX, &m_outScrollY);
        CenterOnSelection(m_inZoom, m_inScrollX, m_inScrollY);
        SetZoom(m_inZoom, m_inScrollX, m_inScrollY);
        ShapeShell().SetStatusText("Switch to zoom in.");
    } else {
        m_canvas->GetViewStart(&m_inScrollX, &m_inScrollY);
        CenterOnSelection(m_outZoom, m_outScrollX, m_outScrollY);
        SetZoom(m_outZoom, m_outScrollX, m_outScrollY);
        ShapeShell().SetStatusText("Switch to zoom out.");
    }
}

void AX_DiagramView::CenterInBothZooms()
{
    if (!m_canvas || !m_diagram)
        return;
    // The other setting ends as its own showing would leave it: centred,
    // within the diagram at its zoom.
    int& otherX = m_inZoomActive ? m_outScrollX : m_inScrollX;
    int& otherY = m_inZoomActive ? m_outScrollY : m_inScrollY;
    const int otherZoom = m_inZoomActive ? m_outZoom : m_inZoom;
    // Both settings centre the same shape: the selection is looked up once.
    wxShape* first = FirstSelectedShape();
    if (first)
        CenterShape(*m_canvas, *first, otherZoom, otherX, otherY);
    const int shownZoom = std::clamp(otherZoom, kMinZoom, kMaxZoom);
    otherX = std::clamp(otherX, 0, std::max(ScrollUnits(m_diagram->GetWidth(), shownZoom), 0));
    otherY = std::clamp(otherY, 0, std::max(ScrollUnits(m_diagram->GetHeight(), shownZoom), 0));
    int& x = m_inZoomActive ? m_inScrollX : m_outScrollX;
    int& y = m_inZoomActive ? m_inScrollY : m_outScrollY;
    const int zoom = m_inZoomActive ? m_inZoom : m_outZoom;
    if (first)
        CenterShape(*m_canvas, *first, zoom, x, y);
    SetZoom(zoom, x, y);
    ShapeShell().SetStatusText(m_inZoomActive ? "Switch to zoom in." : "Switch to zoom out.");
}

void AX_DiagramView::ReapplyZoom()
{
    if (!m_canvas)
        return;
    if (m_inZoomActive) {
        m_canvas->GetViewStart(&m_inScrollX, &m_inScrollY);
        SetZoom(m_inZoom, m_inScrollX, m_inScrollY);
    } else {
        m_canvas->GetViewStart(&m_outScrollX, &m_outScrollY);
        SetZoom(m_outZoom, m_outScrollX, m_outScrollY);
    }
}

void AX_DiagramView::UseInZoom()
{
    if (!m_canvas)
        return;
    m_inZoomActive = true;
    m_canvas->GetViewStart(&m_outScrollX, &m_outScrollY);
    SetZoom(m_inZoom, m_inScrollX, m_inScrollY);
}

void AX_DiagramView::SetExportMode(bool on)
{
    // Output is drawn on white; an activity diagram first measures the
    // length its swimlanes get in output.
    ::SetExportMode(on);
    if (on)
        if (auto* activity = dynamic_cast<AX_ActivityDiagram*>(m_diagram))
            AX_ActivityDiagram::SetSwimlaneOutputLength(activity->ComputeSwimlaneOutputLength());
    wxColour background = *wxWHITE;
    if (!on)
        if (AX_Settings* settings = AX_Settings::Current())
            background = settings->GetColour(AX_Settings::kBackgroundColour);
    if (m_canvas)
        m_canvas->SetBackgroundColour(background);
}
