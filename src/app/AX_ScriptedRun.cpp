#include "app/AX_ScriptedRun.h"

#include "app/AX_Frame.h"
#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "app/AX_Services.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"

#include <wx/arrstr.h>
#include <wx/ffile.h>

#include <cstdio>

namespace {

void Report(const wxString& line)
{
    std::fprintf(stderr, "%s\n", static_cast<const char*>(line.utf8_str()));
}

void DumpItems(const AX_ProjectTree& tree, const wxTreeItemId& item, int depth, wxString& out)
{
    out << wxString(' ', 2 * depth) << tree.GetItemText(item) << " [" << tree.GetItemImage(item)
        << "]\n";
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
        DumpItems(tree, child, depth + 1, out);
}

MElement* FindPackage(MModel& model, const wxString& name)
{
    for (MElement* member : model.GetRoot()->m_members) {
        if (member->GetKind() == MKind::Package && member->m_name == name)
            return member;
    }
    return nullptr;
}

} // namespace

bool AX_ScriptedRun::Load(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text))
        return false;
    for (wxString line : wxSplit(text, '\n')) {
        line.Trim(true).Trim(false);
        if (!line.empty())
            m_steps.push_back(line);
    }
    // Prompt answers are taken in order as the steps meet them.
    for (const wxString& step : m_steps) {
        const wxString verb = step.BeforeFirst(' ');
        const wxString rest = step.AfterFirst(' ');
        if (verb == "file")
            m_files.push_back(rest);
        else if (verb == "answer")
            m_answers.push_back(rest == "yes" ? wxYES : rest == "no" ? wxNO
                                                  : rest == "cancel" ? wxCANCEL : wxOK);
    }
    return true;
}

bool AX_ScriptedRun::Run(AX_Frame& frame)
{
    for (const wxString& step : m_steps) {
        if (!Step(frame, step.BeforeFirst(' '), step.AfterFirst(' '))) {
            Report("step failed: " + step);
            return false;
        }
    }
    return true;
}

bool AX_ScriptedRun::Step(AX_Frame& frame, const wxString& verb, const wxString& rest)
{
    AX_ModelManager* models = ModelManager();
    MModel* model = models ? models->GetModel() : nullptr;
    if (verb == "file" || verb == "answer")
        return true;
    if (verb == "command") {
        long id = 0;
        if (!rest.ToLong(&id))
            return false;
        wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
        event.SetEventObject(&frame);
        frame.ProcessWindowEvent(event);
        return true;
    }
    if (verb == "add-package" && model) {
        MPackage package(rest);
        package.NewUuid();
        package.m_ownerUuid = model->GetRoot()->GetUuid();
        return models->AddElement(&package) != nullptr;
    }
    if (verb == "add-class" && model) {
        MElement* owner = FindPackage(*model, rest.BeforeFirst(' '));
        if (!owner)
            return false;
        MClass element(MKind::Class, rest.AfterFirst(' '));
        element.NewUuid();
        element.m_ownerUuid = owner->GetUuid();
        return models->AddElement(&element) != nullptr;
    }
    if (verb == "tree" && frame.GetPanes() && frame.GetPanes()->GetTree()) {
        const AX_ProjectTree& tree = *frame.GetPanes()->GetTree();
        wxString out;
        if (tree.GetRootItem().IsOk())
            DumpItems(tree, tree.GetRootItem(), 0, out);
        wxFFile file(rest, "wb");
        return file.IsOpened() && file.Write(out, wxConvUTF8);
    }
    return false;
}

int AX_ScriptedRun::MessageBox(const wxString& text, const wxString& title, long /*style*/)
{
    Report("message: " + title + "|" + text);
    if (m_answers.empty())
        return wxOK;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

wxString AX_ScriptedRun::FileSelector(const wxString& title, const wxString& /*defaultDir*/,
                                      const wxString& /*defaultFile*/,
                                      const wxString& /*wildcard*/, long /*style*/)
{
    Report("file: " + title);
    if (m_files.empty())
        return wxString();
    const wxString path = m_files.front();
    m_files.pop_front();
    return path;
}

wxString AX_ScriptedRun::DirSelector(const wxString& message, const wxString& /*defaultPath*/)
{
    Report("directory: " + message);
    return wxString();
}

bool AX_ScriptedRun::GetText(const wxString& message, const wxString& caption,
                             const wxString& /*defaultValue*/, wxString& /*result*/)
{
    Report("text: " + caption + "|" + message);
    return false;
}

int AX_ScriptedRun::GetSingleChoice(const wxString& message, const wxString& caption,
                                    const std::vector<wxString>& /*choices*/, int /*initial*/)
{
    Report("choice: " + caption + "|" + message);
    return -1;
}

void AX_ScriptedRun::SetStatusText(const wxString& text, int field)
{
    if (field == 0 && !text.empty())
        Report("status: " + text);
}
