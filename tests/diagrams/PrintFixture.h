#pragma once
// A diagram test that prints: a shape of known extent, the texts a printing
// drew, the scripted print seam and a fixed date for the page headers.

#include "DiagramFixture.h"
#include "diagrams/AX_Printer.h"
#include "diagrams/AX_Printout.h"
#include "diagrams/PrintDialogs.h"
#include "platform/Clock.h"
#include "support/ScriptedPrintDialogs.h"
#include "support/TestEnvironment.h"

#include <functional>
#include <memory>

namespace kv_test_i22 {

// A shape that draws one line from the origin to the point it reaches, so
// that the drawing's extent is known exactly.
class ReachShape : public wxShape
{
public:
    ReachShape(int x, int y) : m_x(x), m_y(y) {}
    void OnDraw(wxDC& dc) override
    {
        dc.SetPen(*wxBLUE_PEN);
        dc.DrawLine(0, 0, m_x, m_y);
    }
    void OnDrawContents(wxDC&) override {}
    void GetBoundingBoxMin(double* width, double* height) override
    {
        *width = m_x;
        *height = m_y;
    }

private:
    int m_x;
    int m_y;
};

// The texts a printing drew, in order.
inline std::vector<wxString> Texts(const std::vector<ShapeDrawOp>& ops)
{
    std::vector<wxString> texts;
    for (const ShapeDrawOp& op : ops)
        if (op.kind == ShapeDrawOp::Kind::Text)
            texts.push_back(op.text);
    return texts;
}

class PrintoutTest : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        AX_Printout::ResetPageSize();
        kvtest::UseFixedClock(wxDateTime(19, wxDateTime::Dec, 2026, 10, 0, 0));
        Root()->SetName("Shop", true);  // the model is named after its root
        // The diagram's frame label would add its text to the header's.
        m_settings.showU2Rect = false;
        // 122 dots per inch on a screen of 96: one diagram unit per printer
        // pixel at 100 %.
        dialogs.printerPPI = 122;
    }
    void TearDown() override
    {
        AX_Printout::ResetPageSize();
        wxPrinterBase::sm_abortIt = false;
        DiagramFixture::TearDown();
    }

    void Reach(int x, int y)
    {
        auto* shape = new ReachShape(x, y);
        shape->Show(true);
        view->GetCanvas()->AddShape(shape);
    }
    void SetDiagram(const std::function<void(AX_DiagramRec&)>& change)
    {
        AX_DiagramRec settings;
        Document().GetSettings(settings);
        change(settings);
        Document().SetSettings(settings);
    }
    // A printout prepared for a page of the size in printer pixels.
    std::unique_ptr<AX_Printout> Prepared(int pageWidth, int pageHeight)
    {
        auto printout = std::make_unique<AX_Printout>(view);
        PrinterMetrics printer{{122, 122}, {pageWidth, pageHeight}, {pageWidth / 5, pageHeight / 5}};
        PreparePrintout(*printout, printer, wxSize(96, 96));
        printout->OnPreparePrinting();
        return printout;
    }
    // Prints the diagram without a dialog; the texts of every page.
    std::vector<wxString> PrintedTexts()
    {
        AX_Printout printout(view);
        wxPrintDialogData data;
        AX_Printer printer(&data);
        EXPECT_TRUE(printer.Print(nullptr, &printout, false));
        return Texts(dialogs.printed);
    }
    wxString Today() const { return Clock::Now().Format("%x"); }

    kvtest::ScriptedPrintDialogs dialogs;
};

} // namespace kv_test_i22
