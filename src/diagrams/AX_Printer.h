#pragma once
// Prints a printout on the printer of its print dialog data. After the print
// dialog it checks whether the paper or orientation chosen there differs
// from the page setup and offers to print again with the chosen settings.
// The dialogs and the printer run go through the print seam; the abort flag
// is the toolkit's printer abort flag.

#include <wx/cmndata.h>
#include <wx/print.h>

struct PrinterMetrics;
class wxWindow;

class AX_Printer
{
public:
    explicit AX_Printer(wxPrintDialogData* data = nullptr);

    // True when the printout was printed; the last error tells why not
    // (wxPRINTER_CANCELLED also when the user declined the retry).
    bool Print(wxWindow* parent, wxPrintout* printout, bool prompt);
    // A message box with the message, titled "Printing error".
    void ReportError(wxWindow* parent, wxPrintout* printout, const wxString& message);

    wxPrintDialogData& GetPrintDialogData() { return m_data; }
    static wxPrinterError GetLastError() { return s_lastError; }

private:
    wxPrintDialogData m_data;
    static wxPrinterError s_lastError;
};

// Whether the chosen print data name another paper or orientation than the
// page setup's; papers count as the same when their sizes are.
bool PaperDiffers(const wxPrintData& chosen, const wxPrintData& setup);

// Tells the printout the resolutions and the page it prints on.
void PreparePrintout(wxPrintout& printout, const PrinterMetrics& printer, const wxSize& screenPPI);

// Prints the printout's pages from the dialog data's from page to its to
// page, as often as it asks, into the context: the way to print into a file
// or memory context. The printer's abort flag stops it between pages. The
// answer is the error state.
wxPrinterError PrintPagesInto(wxPrintout& printout, wxDC& dc, const PrinterMetrics& printer,
                              const wxSize& screenPPI, const wxPrintDialogData& data);
