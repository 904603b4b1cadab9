/*
 * Answers page setup and print dialogs from two first-in, first-out queues that the test fills
 * beforehand, and draws printouts into a recording context. RunPrinter goes through dialog, paper
 * check and drawing in that order, and a cancel in either of the first two steps leaves `printed`
 * and `printings` as they were.
 */
#include "support/ScriptedPrintDialogs.h"

#include "diagrams/AX_Printer.h"

#include <gtest/gtest.h>

namespace kvtest {

// Nested objects must die in reverse order of creation, since each one puts back the pointer it
// found here.
ScriptedPrintDialogs::ScriptedPrintDialogs() : m_previous(SetPrintDialogs(this)) {}

ScriptedPrintDialogs::~ScriptedPrintDialogs()
{
    SetPrintDialogs(m_previous);
    EXPECT_TRUE(m_pageSetups.empty()) << m_pageSetups.size() << " page setup dialog(s) not shown";
    EXPECT_TRUE(m_prints.empty()) << m_prints.size() << " print dialog(s) not shown";
}

ScriptedPrintDialogs& ScriptedPrintDialogs::ExpectPageSetup(
    std::function<void(wxPageSetupDialogData&)> choose)
{
    m_pageSetups.push_back(std::move(choose));
    return *this;
}

ScriptedPrintDialogs& ScriptedPrintDialogs::ExpectPrintDialog(PrintChoice choice)
{
    m_prints.push_back(choice);
    return *this;
}

bool ScriptedPrintDialogs::PageSetup(wxWindow* /*parent*/, wxPageSetupDialogData& data)
{
    if (m_pageSetups.empty()) {
        ADD_FAILURE() << "unexpected page setup dialog";
        return false;
    }
    // A scripted Cancel counts as shown too.
    ++dialogsShown;
    auto choose = std::move(m_pageSetups.front());
    m_pageSetups.pop_front();
    if (!choose)
        return false;
    choose(data);
    return true;
}

wxPrinterError ScriptedPrintDialogs::RunPrinter(wxWindow* /*parent*/, wxPrintout& printout,
                                                wxPrintDialogData& data, bool prompt,
                                                const PaperCheck& check, bool& refused)
{
    // Both a Cancel in the dialog and a failed paper check return wxPRINTER_CANCELLED; this flag
    // tells them apart.
    refused = false;
    if (prompt) {
        if (m_prints.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return wxPRINTER_CANCELLED;
        }
        const PrintChoice choice = m_prints.front();
        m_prints.pop_front();
        ++dialogsShown;
        dialogsOpenedWith.push_back(data.GetPrintData());
        if (!choice.ok)
            return wxPRINTER_CANCELLED;
        // Choices the script leaves unset keep the values the dialog opened with. Writing the copy
        // back lets the check and the metrics below see the chosen paper.
        wxPrintData chosen = data.GetPrintData();
        if (choice.orientation)
            chosen.SetOrientation(*choice.orientation);
        if (choice.paper)
            chosen.SetPaperId(*choice.paper);
        data.SetPrintData(chosen);
    }
    if (check && !check(data.GetPrintData())) {
        refused = true;
        return wxPRINTER_CANCELLED;
    }
    const PrinterMetrics metrics = Printer(data.GetPrintData());
    ShapeRecordingDC dc(metrics.pagePixels);
    ++printings;
    const wxPrinterError result = PrintPagesInto(printout, dc, metrics, screenPPI, data);
    // Replaces the drawing of an earlier printing, whatever the result was.
    printed = dc.Ops();
    return result;
}

PrinterMetrics ScriptedPrintDialogs::Printer(const wxPrintData& data)
{
    return PaperMetrics(data, printerPPI);
}

} // namespace kvtest
