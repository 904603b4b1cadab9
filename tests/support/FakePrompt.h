#pragma once
// A scripted prompt for tests. Every modal prompt (message box, selector, text
// or choice prompt) must have been expected, with its exact text and title; it
// is answered from the script. Anything unexpected fails the running test.
// Status texts and yields are recorded for inspection.

#include "platform/Prompt.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace kvtest {

class FakePrompt : public IPrompt
{
public:
    enum class Kind { Message, File, Files, Dir, Text, Choice, Colour };

    struct Expectation
    {
        Kind kind;
        wxString text;   // message text (or the selector's title / message)
        wxString title;  // title or caption; ignored for selectors
        int answer = wxOK;  // button for messages, index for choices
        wxString reply;  // file, directory or text returned; empty = cancel
        std::vector<wxString> replies;  // files chosen; none = cancel
        bool accept = true;  // text prompts: false = cancelled
    };

    // Expect a message box with exactly this text and title, answered `answer`.
    FakePrompt& ExpectMessage(const wxString& text, const wxString& title, int answer = wxOK);
    // Expect a message box whose text contains `fragment` (for texts that carry
    // system error details).
    FakePrompt& ExpectMessageContaining(const wxString& fragment, const wxString& title,
                                        int answer = wxOK);
    FakePrompt& ExpectFile(const wxString& title, const wxString& reply);
    // Expect a selector of several files with this title, answered with the
    // files (none: cancelled).
    FakePrompt& ExpectFiles(const wxString& title, const std::vector<wxString>& replies);
    FakePrompt& ExpectDir(const wxString& message, const wxString& reply);
    FakePrompt& ExpectText(const wxString& message, const wxString& caption,
                           const wxString& reply, bool accept = true);
    FakePrompt& ExpectChoice(const wxString& message, const wxString& caption, int answer);
    // Expect a colour question starting from `initial` ("r,g,b", or empty for
    // no starting colour), answered with `reply` ("r,g,b"; empty = cancel).
    FakePrompt& ExpectColour(const wxString& initial, const wxString& reply);

    // Fails the running test for every expectation not met, then forgets them.
    void VerifyAndClear();
    // Forgets expectations and records.
    void Reset();
    bool AllMet() const { return m_expected.empty(); }

    // What happened, in order (every modal prompt as "title|text").
    const std::vector<wxString>& Shown() const { return m_shown; }
    const std::vector<wxString>& StatusTexts() const { return m_status; }
    // What the status bar's field shows now: the last text set into it.
    wxString StatusText(int field) const;
    // The folder each file or folder selector started in, in order.
    const std::vector<wxString>& FileSelectorFolders() const { return m_fileFolders; }
    // The style (open or save) each single-file selector was asked with, in
    // order.
    const std::vector<long>& FileSelectorStyles() const { return m_fileStyles; }
    // The file filter the last selector of several files offered.
    const wxString& LastFilesWildcard() const { return m_lastWildcard; }
    // The entries the last choice question offered.
    const std::vector<wxString>& LastChoices() const { return m_lastChoices; }
    int YieldCount() const { return m_yields; }
    int BusyDepth() const { return m_busy; }

    int MessageBox(const wxString& text, const wxString& title, long style) override;
    wxString FileSelector(const wxString& title, const wxString& defaultDir,
                          const wxString& defaultFile, const wxString& wildcard,
                          long style) override;
    bool FilesSelector(const wxString& title, const wxString& defaultDir, const wxString& wildcard,
                       std::vector<wxString>& files) override;
    wxString DirSelector(const wxString& message, const wxString& defaultPath) override;
    bool GetText(const wxString& message, const wxString& caption,
                 const wxString& defaultValue, wxString& result) override;
    int GetSingleChoice(const wxString& message, const wxString& caption,
                        const std::vector<wxString>& choices, int initial) override;
    bool ChooseColour(PromptColour& colour, bool hasInitial) override;
    void SetStatusText(const wxString& text, int field) override;
    void Yield() override;
    void BeginBusy() override { ++m_busy; }
    void EndBusy() override { --m_busy; }

private:
    struct Pending : Expectation
    {
        bool containing = false;
    };
    const Pending* Next(Kind kind, const wxString& text, const wxString& title);

    std::deque<Pending> m_expected;
    Pending m_current;
    std::vector<wxString> m_shown;
    std::vector<wxString> m_status;
    std::map<int, wxString> m_fields;
    std::vector<wxString> m_fileFolders;
    std::vector<long> m_fileStyles;
    std::vector<wxString> m_lastChoices;
    wxString m_lastWildcard;
    int m_yields = 0;
    int m_busy = 0;
};

// The fake installed for every test by the test mains; reset between tests,
// and a test that leaves an expectation unmet fails.
FakePrompt& ThePrompt();

} // namespace kvtest
