#include "diagrams/PrintDialogs.h"

#include <wx/dcscreen.h>
#include <wx/paper.h>
#include <wx/printdlg.h>
#if defined(__WXGTK__) && wxUSE_GTKPRINT
#include <wx/gtk/print.h>

#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

namespace {

// Stops the toolkit's print run of the printer's data before it sends a
// page, so that a refused run prints no blank sheet. The toolkit keeps its
// running job in the print data it shares with the printer.
void CancelToolkitJob(wxPrintDialogData* printerData)
{
#if defined(__WXGTK__) && wxUSE_GTKPRINT
    if (!printerData)
        return;
    auto* native = wxDynamicCast(printerData->GetPrintData().GetNativeData(), wxGtkPrintNativeData);
    if (!native || !native->GetPrintJob())
        return;
    // Looked up in the running program: the toolkit's library is loaded
    // with it, but its headers are not part of the build.
    using CancelFunction = void (*)(GtkPrintOperation*);
    if (auto cancel = reinterpret_cast<CancelFunction>(dlsym(RTLD_DEFAULT, "gtk_print_operation_cancel")))
        cancel(native->GetPrintJob());
#else
    (void)printerData;
#endif
}

// A printout that hands every step to the diagram's printout, first asking
// the paper check once the print dialog has chosen the page (the toolkit
// tells the printout its page before it prepares it). A refused run prints
// nothing: no page exists and none is drawn.
class CheckedPrintout : public wxPrintout
{
public:
    CheckedPrintout(wxPrintout& inner, const wxPrintData& setup, const PaperCheck& check)
        : wxPrintout(inner.GetTitle()), m_inner(inner), m_setup(setup), m_check(check)
    {
    }
    // The dialog data of the printer that runs this printout.
    void SetPrinterData(wxPrintDialogData* data) { m_printerData = data; }
    bool IsRefused() const { return m_refused; }

    void OnPreparePrinting() override
    {
        Share();
        // Asked at every preparation: the toolkit may prepare before its
        // dialog as well as after it.
        if (!m_refused) {
            int w = 0;
            int h = 0;
            GetPageSizeMM(&w, &h);
            if (m_check && !m_check(ChosenData(w, h))) {
                m_refused = true;
                CancelToolkitJob(m_printerData);
                return;
            }
        }
        if (!m_refused)
            m_inner.OnPreparePrinting();
    }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override
    {
        if (m_refused) {
            *minPage = *maxPage = *pageFrom = *pageTo = 1;
            return;
        }
        m_inner.GetPageInfo(minPage, maxPage, pageFrom, pageTo);
        // A printout of page 0 alone (from 0 to 0, fit to page) is one
        // sheet: the toolkit would print every page from the first to the
        // last it is told of, 0 and 1, so it is told of page 1, which is
        // page 0 of the printout.
        m_onlyPageZero = *minPage == 0 && *pageFrom == 0 && *pageTo == 0;
        if (m_onlyPageZero)
            *minPage = *maxPage = *pageFrom = *pageTo = 1;
    }
    bool HasPage(int page) override
    {
        const int inner = InnerPage(page);
        return !m_refused && inner >= 0 && m_inner.HasPage(inner);
    }
    void OnBeginPrinting() override
    {
        Share();
        if (!m_refused)
            m_inner.OnBeginPrinting();
    }
    void OnEndPrinting() override
    {
        if (!m_refused)
            m_inner.OnEndPrinting();
        m_inner.SetDC(nullptr);
    }
    bool OnBeginDocument(int startPage, int endPage) override
    {
        Share();
        return m_refused || m_inner.OnBeginDocument(startPage, endPage);
    }
    void OnEndDocument() override
    {
        if (!m_refused)
            m_inner.OnEndDocument();
    }
    bool OnPrintPage(int page) override
    {
        Share();
        return m_refused || m_inner.OnPrintPage(InnerPage(page));
    }

private:
    // The printout's page of the toolkit's page number.
    int InnerPage(int page) const
    {
        if (!m_onlyPageZero)
            return page;
        return page == 1 ? 0 : -1;
    }
    void Share()
    {
        m_inner.SetDC(GetDC());
        int x = 0;
        int y = 0;
        GetPPIScreen(&x, &y);
        m_inner.SetPPIScreen(x, y);
        GetPPIPrinter(&x, &y);
        m_inner.SetPPIPrinter(x, y);
        GetPageSizePixels(&x, &y);
        m_inner.SetPageSizePixels(x, y);
        GetPageSizeMM(&x, &y);
        m_inner.SetPageSizeMM(x, y);
        m_inner.SetPaperRectPixels(GetPaperRectPixels());
    }
    // The print data the dialog chose, as far as the page tells it: the
    // orientation from its sides, the paper from its size.
    wxPrintData ChosenData(int widthMM, int heightMM) const
    {
        wxPrintData chosen = m_setup;
        if (widthMM <= 0 || heightMM <= 0)
            return chosen;
        chosen.SetOrientation(widthMM > heightMM ? wxLANDSCAPE : wxPORTRAIT);
        const wxSize portrait(std::min(widthMM, heightMM), std::max(widthMM, heightMM));
        const wxSize setupPaper = PaperSizeMM(m_setup);
        if (std::abs(portrait.x - setupPaper.x) <= 1 && std::abs(portrait.y - setupPaper.y) <= 1)
            return chosen;
        wxPrintPaperType* paper =
            wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(portrait * 10)
                                    : nullptr;
        chosen.SetPaperId(paper ? paper->GetId() : wxPAPER_NONE);
        chosen.SetPaperSize(portrait);
        return chosen;
    }

    wxPrintout& m_inner;
    wxPrintData m_setup;
    const PaperCheck& m_check;
    wxPrintDialogData* m_printerData = nullptr;
    bool m_refused = false;
    bool m_onlyPageZero = false;
};

// The toolkit's dialogs and printer.
class ToolkitPrintDialogs : public IPrintDialogs
{
public:
    bool PageSetup(wxWindow* parent, wxPageSetupDialogData& data) override
    {
        wxPageSetupDialog dialog(parent, &data);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        data = dialog.GetPageSetupDialogData();
        return true;
    }
    wxPrinterError RunPrinter(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data,
                              bool prompt, const PaperCheck& check, bool& refused) override
    {
        refused = false;
        CheckedPrintout checked(printout, data.GetPrintData(), check);
        wxPrinter printer(&data);
        checked.SetPrinterData(&printer.GetPrintDialogData());
        const bool printed = printer.Print(parent, &checked, prompt);
        data = printer.GetPrintDialogData();
        if (checked.IsRefused()) {
            refused = true;
            return wxPRINTER_CANCELLED;
        }
        if (printed)
            return wxPRINTER_NO_ERROR;
        return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? wxPRINTER_CANCELLED
                                                                 : wxPRINTER_ERROR;
    }
    wxSize ScreenPPI() override { return wxScreenDC().GetPPI(); }
    PrinterMetrics Printer(const wxPrintData& data) override
    {
        return PaperMetrics(data, QualityResolution(data.GetQuality()));
    }
};

ToolkitPrintDialogs s_toolkit;
IPrintDialogs* s_installed = nullptr;

} // namespace

IPrintDialogs& PrintDialogs()
{
    return s_installed ? *s_installed : s_toolkit;
}

IPrintDialogs* SetPrintDialogs(IPrintDialogs* dialogs)
{
    IPrintDialogs* before = s_installed;
    s_installed = dialogs;
    return before;
}

wxSize PaperSizeMM(const wxPrintData& data)
{
    wxSize size(210, 297);
    if (wxPrintPaperType* paper = data.GetPaperId() != wxPAPER_NONE && wxThePrintPaperDatabase
                                      ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId())
                                      : nullptr)
        size = paper->GetSizeMM();
    else if (data.GetPaperSize().x > 0 && data.GetPaperSize().y > 0)
        size = data.GetPaperSize();
    return wxSize(std::min(size.x, size.y), std::max(size.x, size.y));
}

PrinterMetrics PaperMetrics(const wxPrintData& data, int ppi)
{
    PrinterMetrics metrics;
    wxSize mm = PaperSizeMM(data);
    if (data.GetOrientation() == wxLANDSCAPE)
        mm = wxSize(mm.y, mm.x);
    metrics.ppi = wxSize(ppi, ppi);
    metrics.pageMM = mm;
    metrics.pagePixels = wxSize(static_cast<int>(mm.x * ppi / 25.4 + 0.5),
                                static_cast<int>(mm.y * ppi / 25.4 + 0.5));
    return metrics;
}

int QualityResolution(int quality)
{
    switch (quality) {
    case wxPRINT_QUALITY_HIGH:
        return 1200;
    case wxPRINT_QUALITY_MEDIUM:
        return 600;
    case wxPRINT_QUALITY_LOW:
        return 300;
    case wxPRINT_QUALITY_DRAFT:
        return 150;
    default:
        return quality > 0 ? quality : 600;
    }
}
