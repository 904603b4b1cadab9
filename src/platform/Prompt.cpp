/*
 * Sends user-facing calls through one replaceable prompt. Callers reach it through Prompt(), which
 * returns a forwarding object that looks up the installed prompt on each call and keeps a
 * PromptLoopScope alive around the calls that may run the event loop. SetPrompt swaps the target
 * and falls back to the silent prompt for null, so the forwarding object needs no null check. A
 * WrappingPrompt installs itself the same way and passes calls directly to the prompt it replaced,
 * so stacked wrappers hand a call inwards without going through Prompt() again.
 */
#include "platform/Prompt.h"

#include <cstdio>

namespace {

class SilentPrompt final : public IPrompt
{
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override
    {
        std::fprintf(stderr, "[%s] %s\n", title.utf8_str().data(), text.utf8_str().data());
        // A yes/no question gets the least committing answer on offer: wxYES_NO | wxCANCEL gives
        // wxCANCEL, wxYES_NO alone gives wxNO.
        if (style & wxYES_NO)
            return (style & wxCANCEL) ? wxCANCEL : wxNO;
        return wxOK;
    }
    wxString FileSelector(const wxString&, const wxString&, const wxString&, const wxString&,
                          long) override
    {
        return wxString();
    }
    wxString DirSelector(const wxString&, const wxString&) override { return wxString(); }
    bool GetText(const wxString&, const wxString&, const wxString&, wxString&) override
    {
        return false;
    }
    int GetSingleChoice(const wxString&, const wxString&, const std::vector<wxString>&,
                        int) override
    {
        return -1;
    }
    void SetStatusText(const wxString&, int) override {}
    void Yield() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
};

SilentPrompt s_silent;
IPrompt* s_prompt = &s_silent;
// Changed only by PromptLoopScope, one up and one down, so it is back at 0 once every scope has
// ended.
int s_loopDepth = 0;

// What Prompt() hands out: passes every call to the installed prompt and
// counts the calls that let the event loop run.
class LoopCountingPrompt final : public IPrompt
{
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override
    {
        // The scope outlives the forwarded call and ends even when that call throws, so the count
        // cannot stay raised.
        PromptLoopScope loop;
        return s_prompt->MessageBox(text, title, style);
    }
    wxString FileSelector(const wxString& title, const wxString& defaultDir,
                          const wxString& defaultFile, const wxString& wildcard,
                          long style) override
    {
        PromptLoopScope loop;
        return s_prompt->FileSelector(title, defaultDir, defaultFile, wildcard, style);
    }
    bool FilesSelector(const wxString& title, const wxString& defaultDir, const wxString& wildcard,
                       std::vector<wxString>& files) override
    {
        PromptLoopScope loop;
        return s_prompt->FilesSelector(title, defaultDir, wildcard, files);
    }
    wxString DirSelector(const wxString& message, const wxString& defaultPath) override
    {
        PromptLoopScope loop;
        return s_prompt->DirSelector(message, defaultPath);
    }
    bool GetText(const wxString& message, const wxString& caption, const wxString& defaultValue,
                 wxString& result) override
    {
        PromptLoopScope loop;
        return s_prompt->GetText(message, caption, defaultValue, result);
    }
    int GetSingleChoice(const wxString& message, const wxString& caption,
                        const std::vector<wxString>& choices, int initial) override
    {
        PromptLoopScope loop;
        return s_prompt->GetSingleChoice(message, caption, choices, initial);
    }
    bool ChooseColour(PromptColour& colour, bool hasInitial) override
    {
        PromptLoopScope loop;
        return s_prompt->ChooseColour(colour, hasInitial);
    }
    // Status text and the busy cursor are passed on without a PromptLoopScope, so they leave the
    // depth as it is.
    void SetStatusText(const wxString& text, int field) override
    {
        s_prompt->SetStatusText(text, field);
    }
    void Yield() override
    {
        PromptLoopScope loop;
        s_prompt->Yield();
    }
    void BeginBusy() override { s_prompt->BeginBusy(); }
    void EndBusy() override { s_prompt->EndBusy(); }
};

LoopCountingPrompt s_counting;

} // namespace

IPrompt& Prompt()
{
    // The forwarding object, not s_prompt itself, so a reference that a caller keeps follows later
    // SetPrompt calls.
    return s_counting;
}

void SayNotAvailableYet()
{
    Prompt().MessageBox("This command is not available yet.", "Information",
                        wxOK | wxICON_INFORMATION);
}

// A confirmed empty line and a cancelled box both come back as empty text; a caller that must tell
// them apart needs GetText.
wxString AskText(const wxString& label, const wxString& title, const wxString& initial)
{
    wxString answer;
    if (!Prompt().GetText(label, title, initial, answer))
        return wxString();
    return answer;
}

// A yield made through Prompt() while a message box opened through it is still up gives 2.
int PromptLoopDepth()
{
    return s_loopDepth;
}

PromptLoopScope::PromptLoopScope()
{
    ++s_loopDepth;
}

PromptLoopScope::~PromptLoopScope()
{
    --s_loopDepth;
}

IPrompt* SetPrompt(IPrompt* prompt)
{
    // The silent prompt is reported as null, so handing the result back to SetPrompt restores
    // either kind: null brings the silent one back.
    IPrompt* old = s_prompt == &s_silent ? nullptr : s_prompt;
    s_prompt = prompt ? prompt : &s_silent;
    return old;
}

// m_restore is declared before m_replaced, so SetPrompt has run by the time m_replaced copies its
// result. Over the silent prompt m_restore stays null while m_replaced becomes the silent object,
// which gives the forwarding methods a target in both cases.
WrappingPrompt::WrappingPrompt() : m_restore(SetPrompt(this)), m_replaced(m_restore)
{
    if (!m_replaced)
        m_replaced = &s_silent;
}

WrappingPrompt::~WrappingPrompt()
{
    // A wrapper that is no longer the installed one (another replaced it
    // and has not gone yet) leaves the installed prompt alone.
    if (s_prompt == this)
        SetPrompt(m_restore);
}

// Goes to the replaced object without a PromptLoopScope, since a call that came in through
// Prompt() has been counted there already.
int WrappingPrompt::MessageBox(const wxString& text, const wxString& title, long style)
{
    return m_replaced->MessageBox(text, title, style);
}

wxString WrappingPrompt::FileSelector(const wxString& title, const wxString& defaultDir,
                                      const wxString& defaultFile, const wxString& wildcard,
                                      long style)
{
    return m_replaced->FileSelector(title, defaultDir, defaultFile, wildcard, style);
}

bool WrappingPrompt::FilesSelector(const wxString& title, const wxString& defaultDir,
                                   const wxString& wildcard, std::vector<wxString>& files)
{
    return m_replaced->FilesSelector(title, defaultDir, wildcard, files);
}

wxString WrappingPrompt::DirSelector(const wxString& message, const wxString& defaultPath)
{
    return m_replaced->DirSelector(message, defaultPath);
}

bool WrappingPrompt::GetText(const wxString& message, const wxString& caption,
                             const wxString& defaultValue, wxString& result)
{
    return m_replaced->GetText(message, caption, defaultValue, result);
}

int WrappingPrompt::GetSingleChoice(const wxString& message, const wxString& caption,
                                    const std::vector<wxString>& choices, int initial)
{
    return m_replaced->GetSingleChoice(message, caption, choices, initial);
}

bool WrappingPrompt::ChooseColour(PromptColour& colour, bool hasInitial)
{
    return m_replaced->ChooseColour(colour, hasInitial);
}

void WrappingPrompt::SetStatusText(const wxString& text, int field)
{
    m_replaced->SetStatusText(text, field);
}

void WrappingPrompt::Yield()
{
    m_replaced->Yield();
}

void WrappingPrompt::BeginBusy()
{
    m_replaced->BeginBusy();
}

void WrappingPrompt::EndBusy()
{
    m_replaced->EndBusy();
}
