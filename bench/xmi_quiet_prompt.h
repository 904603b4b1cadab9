#pragma once
// A prompt for the command-line tools: no status texts on the console, no
// questions asked (every question is answered "no").

#include "platform/Prompt.h"

class QuietPrompt : public IPrompt
{
public:
    int MessageBox(const wxString&, const wxString&, long style) override
    {
        return (style & wxYES_NO) ? wxNO : wxOK;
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
    int GetSingleChoice(const wxString&, const wxString&, const std::vector<wxString>&, int) override
    {
        return -1;
    }
    void SetStatusText(const wxString&, int) override {}
    void Yield() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
};
