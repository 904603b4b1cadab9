// The diagram manager's page setup, print and print preview commands.

#include "diagrams/AX_DiagramManager.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_PrintPreview.h"
#include "diagrams/AX_Printer.h"
#include "diagrams/AX_Printout.h"
#include "diagrams/PrintDialogs.h"
#include "platform/Prompt.h"

#include <wx/app.h>
#include <wx/cmndata.h>

#include <memory>

namespace {

// Null before the application object exists or while it has no top window; the dialogs then open
// without a parent.
wxWindow* MainWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

} // namespace

void AX_DiagramManager::PageSetup()
{
    if (!m_printData || !m_pageSetupData)
        return;
    // The margins stay as they were set; only the paper comes from the
    // print data.
    m_pageSetupData->SetPrintData(*m_printData);
    m_pageSetupData->EnableMargins(true);
    // The dialog edits a copy, so cancelling leaves the stored paper and margins as they were.
    wxPageSetupDialogData chosen(*m_pageSetupData);
    if (PrintDialogs().PageSetup(MainWindow(), chosen)) {
        *m_printData = chosen.GetPrintData();
        *m_pageSetupData = chosen;
        // The page size depends on both objects, so it is worked out only after both have been
        // replaced.
        AX_Printout::ComputePageSize(*m_printData, *m_pageSetupData);
    }
    RefreshDiagrams(false);
}

void AX_DiagramManager::Print()
{
    AX_Diagram* diagram = GetCurrentDiagram();
    AX_DiagramView* view = diagram ? diagram->GetDiagramView() : nullptr;
    if (!view || !m_printData || !m_pageSetupData)
        return;
    view->SelectAll(false);
    std::unique_ptr<AX_Printout> printout(view->CreatePrintout());
    if (!printout)
        return;
    // Choices made in the print dialog land in this copy and reach m_printData only when printing
    // succeeds.
    wxPrintDialogData dialogData(*m_printData);
    AX_Printer printer(&dialogData);
    // False covers a cancelled dialog as well as a failure, so the last error decides whether a
    // message is shown.
    if (printer.Print(MainWindow(), printout.get(), true)) {
        *m_printData = printer.GetPrintDialogData().GetPrintData();
        AX_Printout::ComputePageSize(*m_printData, *m_pageSetupData);
    } else if (AX_Printer::GetLastError() == wxPRINTER_ERROR) {
        Prompt().MessageBox("A printing problem occurred.\nCheck the status and settings of the printer",
                            "Print", wxOK);
    }
    // The printout stays owned here throughout, and is destroyed before the diagrams are redrawn.
    printout.reset();
    RefreshDiagrams(false);
}

void AX_DiagramManager::PrintPreview()
{
    AX_Diagram* diagram = GetCurrentDiagram();
    AX_DiagramView* view = diagram ? diagram->GetDiagramView() : nullptr;
    if (!view || !m_printData)
        return;
    view->SelectAll(false);
    wxPrintDialogData dialogData(*m_printData);
    AX_Printout* viewing = view->CreatePrintout();
    if (!viewing)
        return;
    // The first printout draws the preview pages and the second serves printing from the preview
    // window. The preview owns both, hence the raw pointers.
    auto* preview = new AX_PrintPreview(viewing, view->CreatePrintout(), &dialogData);
    if (!preview->IsOk()) {
        // No frame has taken over the preview yet, so it is deleted here, and its printouts go
        // with it.
        delete preview;
        Prompt().MessageBox("Problem occurred in previewing.\nVerify the settings on your current printer.",
                            "Problem", wxOK | wxICON_EXCLAMATION);
        return;
    }
    auto* frame = new AX_PreviewFrame(preview, MainWindow(), wxGetTranslation("Print Preview"),
                                      wxPoint(100, 100), wxSize(600, 650), wxDEFAULT_FRAME_STYLE,
                                      "frame");
    frame->Centre(wxBOTH);
    // Builds the frame's canvas and control bar, so it has to run before Show.
    frame->Initialize();
    frame->Show();
    RefreshDiagrams(false);
}
