#pragma once
// The one seam through which every part of the system talks to the user: message
// boxes and questions, file and directory selectors, text and choice prompts,
// status-bar text, yielding to the event loop and the busy cursor. The
// application installs the toolkit implementation at start-up; tests install a
// scripted fake, so no test can ever block on a modal dialog.

#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

// File selector styles; the same values as the toolkit's file dialog flags,
// which this GUI-free header cannot include.
constexpr long kFileOpen = 0x0001;
constexpr long kFileSave = 0x0002;
constexpr long kFileOverwritePrompt = 0x0004;
constexpr long kFileMustExist = 0x0010;

// A colour by its red, green and blue parts.
struct PromptColour
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};

// Style flags and answers are the toolkit's own (wxOK, wxYES_NO, wxCANCEL,
// wxICON_ERROR, wxICON_WARNING, wxICON_QUESTION, wxICON_INFORMATION; answers
// wxOK, wxYES, wxNO, wxCANCEL), so callers read like ordinary message-box code.
class IPrompt
{
public:
    virtual ~IPrompt() = default;

    // Shows a message box; returns the button pressed.
    virtual int MessageBox(const wxString& text, const wxString& title, long style) = 0;
    // Asks for a file; the empty text means the user cancelled. `style` takes
    // kFileOpen / kFileSave / kFileOverwritePrompt / kFileMustExist.
    virtual wxString FileSelector(const wxString& title, const wxString& defaultDir,
                                  const wxString& defaultFile, const wxString& wildcard,
                                  long style) = 0;
    // Asks for one or more existing files starting in `defaultDir`; false
    // when the user cancelled. A prompt that cannot ask answers as cancelled.
    virtual bool FilesSelector(const wxString& title, const wxString& defaultDir,
                               const wxString& wildcard, std::vector<wxString>& files)
    {
        return false;
    }
    // Asks for a directory; the empty text means the user cancelled.
    virtual wxString DirSelector(const wxString& message, const wxString& defaultPath) = 0;
    // Asks for one line of text; false when the user cancelled.
    virtual bool GetText(const wxString& message, const wxString& caption,
                         const wxString& defaultValue, wxString& result) = 0;
    // Asks for one of the choices; the index chosen, or -1 when cancelled.
    virtual int GetSingleChoice(const wxString& message, const wxString& caption,
                                const std::vector<wxString>& choices, int initial) = 0;
    // Asks for a colour, starting from `colour` when `hasInitial`; true with
    // the chosen colour in `colour`, false (colour unchanged) when the user
    // cancelled. A prompt that cannot ask answers as cancelled.
    virtual bool ChooseColour(PromptColour& colour, bool hasInitial) { return false; }
    // Text in a field of the main window's status bar.
    virtual void SetStatusText(const wxString& text, int field) = 0;
    // Lets the event loop run once (long loads and saves call it).
    virtual void Yield() = 0;
    // Shows or hides the busy cursor; calls nest.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
};

// The installed prompt. Without an installed one, a silent prompt answers every
// question with "cancel" (or "no") and writes the text to standard error, so
// nothing ever waits for a user who is not there.
IPrompt& Prompt();

// Asks for one line of text in a modal box over the main window; the empty
// text when the user cancelled.
wxString AskText(const wxString& label, const wxString& title, const wxString& initial);

// Tells the user that a command's work is not there yet: every command that
// cannot act yet says it with these same words, so none does nothing in silence.
void SayNotAvailableYet();

// Installs a prompt (not owned); null restores the silent one. Returns the one
// that was installed before.
IPrompt* SetPrompt(IPrompt* prompt);

// A prompt that stands in for the installed one for the lifetime of the
// object and passes every call a subclass does not change to the prompt it
// replaced. It keeps the object that was installed before it (the silent one
// when none was), never Prompt(): that hands every call to the installed
// prompt, which is this one, so the call would come back here without end.
// The object installs itself while it is built and restores the one it
// replaced when it goes; subclasses make no prompt calls while they are built.
class WrappingPrompt : public IPrompt
{
public:
    ~WrappingPrompt() override;
    WrappingPrompt(const WrappingPrompt&) = delete;
    WrappingPrompt& operator=(const WrappingPrompt&) = delete;

    int MessageBox(const wxString& text, const wxString& title, long style) override;
    wxString FileSelector(const wxString& title, const wxString& defaultDir,
                          const wxString& defaultFile, const wxString& wildcard,
                          long style) override;
    bool FilesSelector(const wxString& title, const wxString& defaultDir,
                       const wxString& wildcard, std::vector<wxString>& files) override;
    wxString DirSelector(const wxString& message, const wxString& defaultPath) override;
    bool GetText(const wxString& message, const wxString& caption,
                 const wxString& defaultValue, wxString& result) override;
    int GetSingleChoice(const wxString& message, const wxString& caption,
                        const std::vector<wxString>& choices, int initial) override;
    bool ChooseColour(PromptColour& colour, bool hasInitial) override;
    void SetStatusText(const wxString& text, int field) override;
    void Yield() override;
    void BeginBusy() override;
    void EndBusy() override;

protected:
    WrappingPrompt();
    // The prompt this one replaced.
    IPrompt& Replaced() const { return *m_replaced; }

private:
    IPrompt* m_restore;   // what SetPrompt gave back: null for the silent one
    IPrompt* m_replaced;  // never null
};

// How many event-loop runs started through the prompt are in progress: every
// yield and every modal prompt counts while it lasts. Code that runs at a
// deeper level than an operation was started at was reached from the event
// loop, not called by that operation (the operation guard tells the two apart
// this way).
int PromptLoopDepth();

// Counts one event-loop run for the lifetime of the object.
class PromptLoopScope
{
public:
    PromptLoopScope();
    ~PromptLoopScope();
    PromptLoopScope(const PromptLoopScope&) = delete;
    PromptLoopScope& operator=(const PromptLoopScope&) = delete;
};

// Shows the busy cursor for the lifetime of the object.
class BusyScope
{
public:
    BusyScope() { Prompt().BeginBusy(); }
    ~BusyScope() { Prompt().EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
