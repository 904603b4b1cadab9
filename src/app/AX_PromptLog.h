#pragma once
// The toolkit's own log target for a normal run: errors and warnings that the
// toolkit logs (a file it could not open, an image it could not read) reach the
// user through the prompt seam like every other message, instead of through a
// message box of the toolkit's own that nothing else can answer or replace.
// They are collected and shown together when the log is flushed (the
// application does that when it becomes idle), so no box interrupts the code
// that logged them. Informational and debug messages go to the error stream.

#include <wx/log.h>

#include <vector>

class AX_PromptLog : public wxLog
{
public:
    ~AX_PromptLog() override;
    void Flush() override;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override;
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override;

private:
    std::vector<wxString> m_pending;
    bool m_pendingError = false;
};
