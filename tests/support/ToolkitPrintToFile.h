#pragma once
// Prints through the toolkit's own print dialog into a PDF file with nobody
// at the screen. The print data name the toolkit's file printer and the
// file; only the file printer's backend is loaded, so no printer server is
// asked; a timer presses the dialog's Print button once the file printer is
// selected in it. After the deadline the dialog is cancelled instead, so no
// test can block on it. The toolkit's backends are put back afterwards.

#include <wx/cmndata.h>
#include <wx/string.h>
#include <wx/timer.h>

namespace kvtest {

class ToolkitPrintToFile : public wxTimer
{
public:
    explicit ToolkitPrintToFile(const wxString& pdfPath, int deadlineMs = 60000);
    ~ToolkitPrintToFile() override;
    ToolkitPrintToFile(const ToolkitPrintToFile&) = delete;
    ToolkitPrintToFile& operator=(const ToolkitPrintToFile&) = delete;

    // Points the print data at the file printer and the file.
    void Prepare(wxPrintData& data) const;
    // How many print dialogs were answered with Print, and with Cancel after
    // the deadline.
    int Printed() const { return m_printed; }
    int TimedOut() const { return m_timedOut; }

    void Notify() override;

private:
    wxString m_path;
    // The toolkit's printer backends before, put back at the end.
    wxString m_backendsBefore;
    bool m_backendsSet = false;
    int m_deadlineMs;
    long long m_seenSince = -1;
    int m_printed = 0;
    int m_timedOut = 0;
};

} // namespace kvtest
