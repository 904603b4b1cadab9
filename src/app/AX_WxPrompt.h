#pragma once
// The toolkit's side of the prompt seam: real message boxes, selectors and
// status text in the main window. Installed by the application at start-up.

#include "platform/Prompt.h"

#include <chrono>

class AX_WxPrompt : public IPrompt
{
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override;
    wxString FileSelector(const wxString& title, const wxString& defaultDir,
                          const wxString& defaultFile, const wxString& wildcard,
                          long style) override;
    bool FilesSelector(const wxString& title, const wxString& defaultDir,
                       const wxString& wildcard, std::vector<wxString>& files) override;
    wxString DirSelector(const wxString& message, const wxString& defaultPath) override;
    bool GetText(const wxString& message, const wxString& caption, const wxString& defaultValue,
                 wxString& result) override;
    int GetSingleChoice(const wxString& message, const wxString& caption,
                        const std::vector<wxString>& choices, int initial) override;
    bool ChooseColour(PromptColour& colour, bool hasInitial) override;
    void SetStatusText(const wxString& text, int field) override;
    // Lets the event loop run, at most once every kYieldInterval: each time
    // disables and enables every window, which repaints the whole main
    // window, and a long read or save asks every few hundred elements.
    void Yield() override;
    void BeginBusy() override;
    void EndBusy() override;

    static constexpr std::chrono::milliseconds kYieldInterval{100};

protected:
    // Lets the event loop handle what is waiting (a safe yield: windows take
    // no input meanwhile).
    virtual void RunWaitingEvents();

private:
    bool m_yielded = false;
    std::chrono::steady_clock::time_point m_lastYield;
};
