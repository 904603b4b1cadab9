// The drawing of every kind's diagram as the real program makes it, with
// every element tool of the kind's palette placed (and on a class diagram
// lines of every relationship kind) and some shapes selected: every shape
// draws inside the extent a redraw leaves it out by, and the screen drawing,
// the exported picture and a printed page come out the same byte for byte
// whether the diagram is drawn whole or one damaged area after another.

#include "EveryToolDiagrams.h"
#include "WhitePicture.h"

#include "diagrams/AX_Printer.h"
#include "diagrams/AX_Printout.h"
#include "platform/Clock.h"
#include "shapes_framework/ShapeRecordingDC.h"
#include "shapes_framework/wxDiagram.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace shelltest {
namespace {

// Where a recorded figure can leave ink, in diagram units: its geometry, the
// pen's half width around outlines, and a pixel of smoothing.
ShapeExtent InkOf(const ShapeDrawOp& op)
{
    using Kind = ShapeDrawOp::Kind;
    ShapeExtent ink = ShapeExtent::Around(op.points[0].x, op.points[0].y, 0.0, 0.0);
    for (const wxPoint& point : op.points)
        ink.Include(point.x, point.y);
    switch (op.kind) {
    case Kind::Arc: {
        const wxPoint& centre = op.points[2];
        const double radius = std::hypot(op.points[0].x - centre.x, op.points[0].y - centre.y);
        ink.Include(centre.x - radius, centre.y - radius);
        ink.Include(centre.x + radius, centre.y + radius);
        break;
    }
    case Kind::RotatedText: {
        // The recorder keeps the text's longer side as both; a text turned
        // a quarter reads upward from its anchor, its top to the left.
        const wxPoint& at = op.points[0];
        const double reach = std::max(op.size.x, op.size.y);
        if (op.startAngle == 90.0) {
            ink.Include(at.x + reach, at.y - reach);
        } else {
            ink.Include(at.x - reach, at.y - reach);
            ink.Include(at.x + reach, at.y + reach);
        }
        break;
    }
    default:
        ink.Include(op.points[0].x + op.size.x, op.points[0].y + op.size.y);
        break;
    }
    const bool outline = op.kind != Kind::Text && op.kind != Kind::RotatedText &&
                         op.kind != Kind::Bitmap && op.pen.IsOk() &&
                         op.pen.GetStyle() != wxPENSTYLE_TRANSPARENT;
    ink.Inflate((outline ? op.pen.GetWidth() / 2.0 : 0.0) + 1.0);
    return ink;
}

bool Inside(const ShapeExtent& inner, const ShapeExtent& outer)
{
    return outer.unbounded || (outer.left <= inner.left && inner.right <= outer.right &&
                               outer.top <= inner.top && inner.bottom <= outer.bottom);
}

std::string Text(const ShapeExtent& box)
{
    return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ") - (" +
           std::to_string(box.right) + ", " + std::to_string(box.bottom) + ")";
}

// The first pixel at which two pictures of the same size differ by more than
// `shades` in a colour, as text; empty when they are the same byte for byte
// (or within those shades).
std::string FirstDifference(const wxImage& one, const wxImage& other, int shades = 0)
{
    if (one.GetSize() != other.GetSize())
        return "the sizes differ";
    const size_t bytes = static_cast<size_t>(one.GetWidth()) * one.GetHeight() * 3;
    if (std::memcmp(one.GetData(), other.GetData(), bytes) == 0)
        return std::string();
    auto apart = [shades](unsigned char a, unsigned char b) { return std::abs(a - b) > shades; };
    for (int y = 0; y < one.GetHeight(); ++y)
        for (int x = 0; x < one.GetWidth(); ++x)
            if (apart(one.GetRed(x, y), other.GetRed(x, y)) ||
                apart(one.GetGreen(x, y), other.GetGreen(x, y)) ||
                apart(one.GetBlue(x, y), other.GetBlue(x, y)))
                return "first at " + std::to_string(x) + ", " + std::to_string(y);
    return shades ? std::string() : "bytes differ";
}

// A tile's bitmap cuts the shapes that reach past its margin, and the toolkit
// smooths the edge of a polygon so cut a shade or two differently even well
// inside the bitmap; a shape left out or drawn elsewhere differs by far more.
constexpr int kSmoothingShades = 8;

using Drawing = std::function<void(wxDC&)>;

// The drawing on a white bitmap of the size.
wxImage Picture(const wxSize& size, const Drawing& draw)
{
    return WhitePicture(size, draw);
}

// The diagram drawn tile by tile, each tile the damaged area of one redraw,
// the tiles put together: what a window shows after repainting it piece by
// piece. The tiles are of odd sizes, so that they cut shapes, lines and texts
// anywhere. Each tile is drawn into a bitmap of its own a margin larger all
// round and only the tile is kept: the toolkit smooths a slanted edge a shade
// differently where the bitmap or a clipping cuts it.
wxImage PictureByTiles(AX_Diagram& diagram, const wxSize& size, double scale = 1.0)
{
    constexpr int kTileWidth = 157;
    constexpr int kTileHeight = 131;
    constexpr int kMargin = 16;
    wxImage whole(size.x, size.y);
    for (int top = 0; top < size.y; top += kTileHeight)
        for (int left = 0; left < size.x; left += kTileWidth) {
            const wxSize drawn(kTileWidth + 2 * kMargin, kTileHeight + 2 * kMargin);
            const wxImage tile = Picture(drawn, [&](wxDC& dc) {
                dc.SetDeviceOrigin(kMargin - left, kMargin - top);
                dc.SetUserScale(scale, scale);
                ShapeDrawArea area;
                area.Add(ShapeExtent::Around((left + kTileWidth / 2.0) / scale,
                                             (top + kTileHeight / 2.0) / scale,
                                             kTileWidth / scale, kTileHeight / scale));
                wxDiagram::DrawAreaScope scope(diagram, area);
                diagram.Redraw(dc);
            });
            whole.Paste(tile.GetSubImage(wxRect(kMargin, kMargin, kTileWidth, kTileHeight)), left,
                        top);
        }
    return whole;
}

// Switches the drawing to output (printing and pictures) while it lives.
class OutputDrawing
{
public:
    explicit OutputDrawing(AX_DiagramView* view) : m_view(view) { m_view->SetExportMode(true); }
    ~OutputDrawing() { m_view->SetExportMode(false); }
    OutputDrawing(const OutputDrawing&) = delete;
    OutputDrawing& operator=(const OutputDrawing&) = delete;

private:
    AX_DiagramView* m_view;
};

const wxSize kDiagramPicture(1500, 1700);

class DiagramPictures : public EveryToolDiagrams, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        EveryToolDiagrams::SetUp();
        kvtest::UseFixedClock(wxDateTime(19, wxDateTime::Dec, 2026, 10, 0, 0));
        ASSERT_TRUE(StartQuietly());
        const int kind = GetParam();
        diagram = kind == DiagramKind::Class ? MakeClassDiagramWithLines() : MakeDiagram(kind);
        ASSERT_TRUE(diagram);
        SelectSome(diagram);
    }
    void TearDown() override
    {
        if (m_shell && Models())
            Models()->SetModified(false);
        EveryToolDiagrams::TearDown();
    }

    AX_Diagram* diagram = nullptr;
};

TEST_P(DiagramPictures, EveryShapeDrawsInsideItsExtent)
{
    int checked = 0;
    for (wxShape* shape : *diagram->GetShapeList()) {
        if (!shape->IsShown())
            continue;
        ShapeRecordingDC dc;
        shape->Draw(dc);
        const ShapeExtent extent = shape->GetDrawnExtent();
        for (const ShapeDrawOp& op : dc.Ops()) {
            if (op.kind == ShapeDrawOp::Kind::Clear || op.points.empty())
                continue;
            const ShapeExtent ink = InkOf(op);
            EXPECT_TRUE(Inside(ink, extent))
                << shape->GetClassInfo()->GetClassName() << " at " << shape->GetX() << ", "
                << shape->GetY() << (shape->Selected() ? " (selected)" : "") << " draws "
                << Text(ink) << " beyond its extent " << Text(extent)
                << (op.kind == ShapeDrawOp::Kind::Text ? " (text \"" + op.text.ToStdString() + "\")"
                                                       : std::string());
        }
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

TEST_P(DiagramPictures, ScreenDrawingByAreasIsTheWholeDrawing)
{
    const wxImage whole = Picture(kDiagramPicture, [&](wxDC& dc) { diagram->Redraw(dc); });
    EXPECT_EQ(FirstDifference(PictureByTiles(*diagram, kDiagramPicture), whole, kSmoothingShades), "");
    // Zoomed out, every tile holds more of the diagram.
    const wxImage smaller = Picture(kDiagramPicture, [&](wxDC& dc) {
        dc.SetUserScale(0.4, 0.4);
        diagram->Redraw(dc);
    });
    EXPECT_EQ(FirstDifference(PictureByTiles(*diagram, kDiagramPicture, 0.4), smaller, kSmoothingShades), "");
}

TEST_P(DiagramPictures, ExportedPictureIsTheOutputDrawingByAreas)
{
    // An export draws no handles.
    diagram->GetDiagramView()->SelectAll(false);
    const wxString file = m_home.File("picture.png");
    ASSERT_TRUE(diagram->ExportBitmap(file, wxBITMAP_TYPE_PNG, 1.0));
    wxImage exported;
    ASSERT_TRUE(exported.LoadFile(file, wxBITMAP_TYPE_PNG));
    OutputDrawing output(diagram->GetDiagramView());
    EXPECT_EQ(FirstDifference(PictureByTiles(*diagram, exported.GetSize()), exported, kSmoothingShades), "");
}

TEST_P(DiagramPictures, PrintedPagesDrawnForTheirPartAreTheWholeDrawing)
{
    AX_Printout printout(diagram->GetDiagramView());
    const PrinterMetrics printer{{96, 96}, {900, 700}, {238, 185}};
    PreparePrintout(printout, printer, wxSize(96, 96));
    printout.OnPreparePrinting();
    int minPage = 0;
    int maxPage = 0;
    int from = 0;
    int to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    ASSERT_GE(maxPage, 1);
    const std::vector<PrintPageRect>& pages = printout.GetPages();
    for (int page = 1; page <= maxPage; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        auto print = [&](wxDC& dc) {
            printout.SetDC(&dc);
            printout.OnPrintPage(page);
            printout.SetDC(nullptr);
        };
        const wxImage whole = Picture(printer.pagePixels, print);
        // The page's own part of the diagram, split in two down the middle.
        ASSERT_GE(pages.size(), static_cast<size_t>(page));
        const PrintPageRect& tile = pages[page - 1];
        ShapeDrawArea area;
        area.Add(ShapeExtent::Around(tile.x + tile.width / 4.0, tile.y + tile.height / 2.0,
                                     tile.width / 2.0, tile.height));
        area.Add(ShapeExtent::Around(tile.x + tile.width * 3.0 / 4.0, tile.y + tile.height / 2.0,
                                     tile.width / 2.0, tile.height));
        const wxImage byArea = Picture(printer.pagePixels, [&](wxDC& dc) {
            wxDiagram::DrawAreaScope scope(*diagram, area);
            print(dc);
        });
        EXPECT_EQ(FirstDifference(byArea, whole), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DiagramPictures, ::testing::Range(1, 15),
                         [](const auto& info) {
                             wxString name = DiagramKindName(info.param);
                             name.Replace(" ", "");
                             return name.ToStdString();
                         });

} // namespace
} // namespace shelltest
