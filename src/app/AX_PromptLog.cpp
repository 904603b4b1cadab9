#include "app/AX_PromptLog.h"

#include "platform/Prompt.h"

#include <cstdio>

namespace {

void WriteToErrorStream(const wxString& text)
{
    std::fprintf(stderr, "%s\n", text.utf8_str().data());
}

}  // namespace

AX_PromptLog::~AX_PromptLog()
{
    // At shutdown nobody is left to answer a box.
    for (const wxString& text : m_pending)
        WriteToErrorStream(text);
}

void AX_PromptLog::DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info)
{
    if (level > wxLOG_Warning) {
        // Formatted with its time stamp, then written by DoLogTextAtLevel.
        wxLog::DoLogRecord(level, text, info);
        return;
    }
    m_pending.push_back(text);
    if (level <= wxLOG_Error)
        m_pendingError = true;
}

void AX_PromptLog::DoLogTextAtLevel(wxLogLevel, const wxString& text)
{
    WriteToErrorStream(text);
}

void AX_PromptLog::Flush()
{
    wxLog::Flush();
    if (m_pending.empty())
        return;
    // Taken first: showing the box runs the event loop, which flushes again.
    std::vector<wxString> texts;
    texts.swap(m_pending);
    const bool error = m_pendingError;
    m_pendingError = false;
    wxString message;
    for (const wxString& text : texts) {
        if (!message.empty())
            message += "\n";
        message += text;
    }
    Prompt().MessageBox(message, error ? "Error" : "Warning",
                        wxOK | (error ? wxICON_ERROR : wxICON_WARNING));
}
