#include "platform/Prompt.h"

#include <cstdio>

namespace {

class SilentPrompt final : public IPrompt
{
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override
    {
        std::fprintf(stderr, "[%s] %s\n", title.utf8_str().data(), text.utf8_str().data());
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

} // namespace

IPrompt& Prompt()
{
    return *s_prompt;
}

IPrompt* SetPrompt(IPrompt* prompt)
{
    IPrompt* old = s_prompt == &s_silent ? nullptr : s_prompt;
    s_prompt = prompt ? prompt : &s_silent;
    return old;
}
