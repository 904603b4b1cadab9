#pragma once
// A run of the program without a user, for end-to-end tests: when the
// environment variable "KV_SCRIPTED_RUN" names a script file, the program
// answers its prompts from the script instead of showing them and, once
// started, carries out the script's steps one after the other. Lines:
//   file <path>             the answer to the next file selector
//   answer ok|yes|no|cancel the answer to the next message box (else OK)
//   add-package <name>      a package under the model root
//   add-class <package> <name>  a class in that package
//   add-attribute <package> <class> <name>  an attribute of that class
//   command <id>            a menu command of the main window
//   tree <path>             writes the model tree, one item a line
//   add-diagram <package> <name>  a class diagram in that package
//   select <item path>      selects the model-tree item alone; the path is
//                           item texts joined by "/" below the root, folders
//                           left out ("Sales/Order")
//   select-add <item path>  adds the item to the selection
//   tree-command <id>       a command sent to the model tree, as its popup
//                           menu or its keys send it
//   popup <path>            writes the model tree's popup menu for the
//                           selection, one entry a line ("id label")
//   rename <item path>|<label>  edits the item's label in place
//   drop <item path>|move|copy|<item path or @tool>  drops on the item
//   diagrams <path>         writes the names of the open diagrams
//   drop-diagram <x> <y>|<item path or @tool>  drops on the current diagram's
//                           canvas at that device position
//   shapes <path>           writes the current diagram's model shapes, one a
//                           line: class, element name, centre, nesting
// Every message box and status text is also written to standard error. The
// program ends when the steps are done.

#include "platform/Prompt.h"

#include <wx/string.h>

#include <deque>
#include <vector>

class AX_Frame;

class AX_ScriptedRun : public IPrompt
{
public:
    static constexpr const char* kVariable = "KV_SCRIPTED_RUN";

    // False when the script file cannot be read.
    bool Load(const wxString& path);
    // Carries out the steps; false at the first step that fails.
    bool Run(AX_Frame& frame);

    int MessageBox(const wxString& text, const wxString& title, long style) override;
    wxString FileSelector(const wxString& title, const wxString& defaultDir,
                          const wxString& defaultFile, const wxString& wildcard,
                          long style) override;
    // A scripted "file" step answers a selector of several files with that one file.
    bool FilesSelector(const wxString& title, const wxString& defaultDir, const wxString& wildcard,
                       std::vector<wxString>& files) override;
    wxString DirSelector(const wxString& message, const wxString& defaultPath) override;
    bool GetText(const wxString& message, const wxString& caption, const wxString& defaultValue,
                 wxString& result) override;
    int GetSingleChoice(const wxString& message, const wxString& caption,
                        const std::vector<wxString>& choices, int initial) override;
    void SetStatusText(const wxString& text, int field) override;
    void Yield() override {}
    void BeginBusy() override {}
    void EndBusy() override {}

private:
    bool Step(AX_Frame& frame, const wxString& verb, const wxString& rest);

    std::vector<wxString> m_steps;
    std::deque<wxString> m_files;
    std::deque<int> m_answers;
};
