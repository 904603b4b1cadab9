#pragma once
// The page setup and print dialogs, the printer run and the resolutions of
// screen and printer behind one replaceable seam. The program uses the
// toolkit's own (the GTK print dialog drives the printout); tests install a
// scripted one that answers the dialogs and prints into a memory or
// recording context, so no test can block on a print dialog.

#include "diagrams/AX_Printout.h"

#include <wx/cmndata.h>

#include <functional>

class wxWindow;

// Asked after the print dialog with the print data the user chose and before
// anything is printed; false stops the run with nothing printed.
using PaperCheck = std::function<bool(const wxPrintData& chosen)>;

class IPrintDialogs
{
public:
    virtual ~IPrintDialogs() = default;

    // The page setup dialog on the data; true on OK with the choices in it.
    virtual bool PageSetup(wxWindow* parent, wxPageSetupDialogData& data) = 0;
    // Shows the print dialog over the parent when `prompt` is set, asks the
    // check with the chosen settings and prints the printout with them; the
    // dialog data take the chosen settings. The answer is the printer's
    // error state: wxPRINTER_NO_ERROR, wxPRINTER_CANCELLED or
    // wxPRINTER_ERROR; a refusal of the check answers wxPRINTER_CANCELLED
    // with `refused` set.
    virtual wxPrinterError RunPrinter(wxWindow* parent, wxPrintout& printout,
                                      wxPrintDialogData& data, bool prompt,
                                      const PaperCheck& check, bool& refused) = 0;
    // Dots per inch of the screen.
    virtual wxSize ScreenPPI() = 0;
    // What the printer of the print data reports of itself.
    virtual PrinterMetrics Printer(const wxPrintData& data) = 0;
};

// The installed dialogs (the toolkit's unless replaced).
IPrintDialogs& PrintDialogs();
// Installs dialogs (not owned); null restores the toolkit's. Returns the
// ones installed before.
IPrintDialogs* SetPrintDialogs(IPrintDialogs* dialogs);

// The paper of the print data in millimetres, portrait (the shorter side
// first): the named paper, else the data's own size, else A4.
wxSize PaperSizeMM(const wxPrintData& data);
// The printer figures of a page of the print data at the resolution: the
// paper in the data's orientation.
PrinterMetrics PaperMetrics(const wxPrintData& data, int ppi);
// The resolution a print quality asks for: the named qualities 1200, 600,
// 300 and 150 dots per inch, a positive value as it is.
int QualityResolution(int quality);
