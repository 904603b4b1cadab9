/*
 * Prints a printout on the chosen printer, or draws its pages into a given DC. Both ways first
 * give the printout the printer's measures, then let it prepare. Print settles the page range,
 * runs the dialog with a paper check and can start over when the paper does not match;
 * PrintPagesInto walks through copies and pages. The outcome of the last Print is kept in a static
 * member, and the wxWidgets abort flag stops the page loop.
 */
#include "diagrams/AX_Printer.h"

#include "diagrams/PrintDialogs.h"
#include "platform/Prompt.h"

#include <wx/log.h>

#include <algorithm>
#include <cstdlib>

wxPrinterError AX_Printer::s_lastError = wxPRINTER_NO_ERROR;

AX_Printer::AX_Printer(wxPrintDialogData* data)
{
    if (data)
        m_data = *data;
}

bool PaperDiffers(const wxPrintData& chosen, const wxPrintData& setup)
{
    if (chosen.GetOrientation() != setup.GetOrientation())
        return true;
    const wxSize one = PaperSizeMM(chosen);
    const wxSize other = PaperSizeMM(setup);
    // Allows 1 mm for rounding: 210 by 297 and 210 by 298 count as the same paper, while 2 mm on
    // either side does not.
    return std::abs(one.x - other.x) > 1 || std::abs(one.y - other.y) > 1;
}

void PreparePrintout(wxPrintout& printout, const PrinterMetrics& printer, const wxSize& screenPPI)
{
    printout.SetPPIScreen(screenPPI);
    printout.SetPPIPrinter(printer.ppi);
    printout.SetPageSizePixels(printer.pagePixels.x, printer.pagePixels.y);
    printout.SetPageSizeMM(printer.pageMM.x, printer.pageMM.y);
    // The paper rectangle equals the page area and starts at 0,0, so the printout sees no
    // unprintable border.
    printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), printer.pagePixels));
}

bool AX_Printer::Print(wxWindow* parent, wxPrintout* printout, bool prompt)
{
    // The flag is static and outlives a job; left set by a cancelled one, it would stop the next
    // at its first page.
    wxPrinterBase::sm_abortIt = false;
    if (!printout) {
        s_lastError = wxPRINTER_ERROR;
        return false;
    }
    IPrintDialogs& dialogs = PrintDialogs();
    const PrinterMetrics printer = dialogs.Printer(m_data.GetPrintData());
    if (printer.ppi.x <= 0 || printer.ppi.y <= 0) {
        s_lastError = wxPRINTER_ERROR;
        return false;
    }
    PreparePrintout(*printout, printer, dialogs.ScreenPPI());
    // Needs the measures set above and must precede GetPageInfo, as a printout may count its pages
    // here.
    printout->OnPreparePrinting();
    int minPage = 0;
    int maxPage = 0;
    int fromPage = 0;
    int toPage = 0;
    printout->GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
    if (maxPage == 0) {
        s_lastError = wxPRINTER_ERROR;
        return false;
    }
    m_data.SetMinPage(minPage);
    m_data.SetMaxPage(maxPage);
    // Zero means the printout has no wish, and the range already in the data stays.
    if (fromPage != 0)
        m_data.SetFromPage(fromPage);
    if (toPage != 0)
        m_data.SetToPage(toPage);
    if (minPage != 0) {
        m_data.EnablePageNumbers(true);
        // Keeps the range within the printout: for pages 1 to 5, a request for 3 to 9 becomes 3 to
        // 5.
        m_data.SetFromPage(std::clamp(m_data.GetFromPage(), minPage, maxPage));
        m_data.SetToPage(std::clamp(m_data.GetToPage(), minPage, maxPage));
    } else {
        m_data.EnablePageNumbers(false);
    }

    // The page setup is the printer's print data as it stands before the
    // dialog; only what the user picks in the dialog can differ from it.
    const wxPrintData setup = m_data.GetPrintData();
    // Without a dialog the paper is accepted unseen. The check refers to the local setup, so it
    // must not be kept after this call.
    const PaperCheck check = [&setup, prompt](const wxPrintData& chosen) {
        return !prompt || !PaperDiffers(chosen, setup);
    };
    bool refused = false;
    s_lastError = dialogs.RunPrinter(parent, *printout, m_data, prompt, check, refused);
    if (refused) {
        // Declining prints nothing and is no printer error.
        s_lastError = wxPRINTER_NO_ERROR;
        const int answer = Prompt().MessageBox(
            "Printer settings differ from page settings. Retry with adjusted page settings?",
            "Confirmation", wxYES_NO | wxICON_EXCLAMATION);
        // Starts from the top, so the printer is measured again for the print data now held and
        // the pages are laid out anew.
        if (answer == wxYES)
            return Print(parent, printout, prompt);
        return false;
    }
    return s_lastError == wxPRINTER_NO_ERROR;
}

void AX_Printer::ReportError(wxWindow* /*parent*/, wxPrintout* /*printout*/,
                             const wxString& message)
{
    Prompt().MessageBox(message, "Printing error", wxOK | wxCENTRE);
}

wxPrinterError PrintPagesInto(wxPrintout& printout, wxDC& dc, const PrinterMetrics& printer,
                              const wxSize& screenPPI, const wxPrintDialogData& data)
{
    if (printer.ppi.x <= 0 || printer.ppi.y <= 0 || !dc.IsOk())
        return wxPRINTER_ERROR;
    PreparePrintout(printout, printer, screenPPI);
    printout.SetDC(&dc);
    BusyScope busy;
    printout.OnPreparePrinting();
    printout.OnBeginPrinting();
    wxPrinterError error = wxPRINTER_NO_ERROR;
    // A copy count of zero or less still prints once.
    const int copies = std::max(1, data.GetNoCopies());
    for (int copy = 0; copy < copies && error == wxPRINTER_NO_ERROR; ++copy) {
        if (!printout.OnBeginDocument(data.GetFromPage(), data.GetToPage())) {
            wxLogError("%s", wxGetTranslation("Could not start printing."));
            error = wxPRINTER_ERROR;
            break;
        }
        // Copies come out as whole sets: pages 2 to 3 twice run 2, 3, 2, 3. A page the printout
        // lacks ends the set without an error.
        for (int page = data.GetFromPage(); page <= data.GetToPage() && printout.HasPage(page);
             ++page) {
            if (wxPrinterBase::sm_abortIt) {
                error = wxPRINTER_CANCELLED;
                break;
            }
            dc.StartPage();
            const bool printed = printout.OnPrintPage(page);
            dc.EndPage();
            // Tested after EndPage so that each started page is ended. A refused page counts as
            // cancelled, not as a printer error.
            if (!printed) {
                error = wxPRINTER_CANCELLED;
                break;
            }
        }
        // Also runs after a cancelled page, since that break leaves just the page loop; the error
        // then stops further copies.
        printout.OnEndDocument();
    }
    printout.OnEndPrinting();
    // The DC belongs to the caller, so the printout must not hold on to it.
    printout.SetDC(nullptr);
    return error;
}
