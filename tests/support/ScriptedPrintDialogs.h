#pragma once
// The scripted side of the print seam. Every page setup and print dialog must
// have been expected; it is answered from the script (OK with the paper and
// orientation the test picks, or Cancel). Printing goes into a recording
// context of the printer's page size, and what was drawn is kept for the
// test. An unexpected dialog fails the running test and ends as cancelled,
// so no test ever blocks on a print dialog.

#include "diagrams/PrintDialogs.h"
#include "shapes_framework/ShapeRecordingDC.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace kvtest {

class ScriptedPrintDialogs : public IPrintDialogs
{
public:
    struct PrintChoice
    {
        bool ok = true;
        std::optional<wxPrintOrientation> orientation;
        std::optional<wxPaperSize> paper;
    };

    // Installs itself; the destructor puts the earlier one back and fails the
    // test for every expected dialog that was not shown.
    ScriptedPrintDialogs();
    ~ScriptedPrintDialogs() override;
    ScriptedPrintDialogs(const ScriptedPrintDialogs&) = delete;
    ScriptedPrintDialogs& operator=(const ScriptedPrintDialogs&) = delete;

    // The next page setup dialog: `choose` changes the data as the user
    // would and OK is pressed; without it Cancel is pressed.
    ScriptedPrintDialogs& ExpectPageSetup(std::function<void(wxPageSetupDialogData&)> choose);
    ScriptedPrintDialogs& ExpectPrintDialog(PrintChoice choice);

    bool PageSetup(wxWindow* parent, wxPageSetupDialogData& data) override;
    wxPrinterError RunPrinter(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data,
                              bool prompt, const PaperCheck& check, bool& refused) override;
    wxSize ScreenPPI() override { return screenPPI; }
    PrinterMetrics Printer(const wxPrintData& data) override;

    // The printer's resolution (0: no printer) and the screen's.
    int printerPPI = 300;
    wxSize screenPPI{96, 96};
    // How many dialogs were shown, page setup and print.
    int dialogsShown = 0;
    // The print data each print dialog opened with, in order.
    std::vector<wxPrintData> dialogsOpenedWith;
    // What the last printing drew, and how many printings there were.
    std::vector<ShapeDrawOp> printed;
    int printings = 0;

private:
    std::deque<std::function<void(wxPageSetupDialogData&)>> m_pageSetups;
    std::deque<PrintChoice> m_prints;
    IPrintDialogs* m_previous = nullptr;
};

} // namespace kvtest
