// Feeds arbitrary bytes through the XMI manager's import road with the XMI
// 1.x readers installed, into a fresh model: into the model root when the
// input has an even length, else into a sub-package. The uuid question is
// answered Yes or No by the first byte, every other prompt is answered OK or
// cancelled, so nothing waits. Besides crashes and leaks it checks that every
// element the import filed is registered under its uuid and that the model can
// be taken down afterwards.

#include "interchange/xmi1/AX_Xmi1Interchange.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "platform/Prompt.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class AnsweringPrompt : public IPrompt
{
public:
    int MessageBox(const wxString&, const wxString& title, long) override
    {
        return title == "Uuid length mismatch" ? (newUuids ? wxYES : wxNO) : wxOK;
    }
    wxString FileSelector(const wxString&, const wxString&, const wxString&, const wxString&, long) override
    {
        return wxString();
    }
    wxString DirSelector(const wxString&, const wxString&) override { return wxString(); }
    bool GetText(const wxString&, const wxString&, const wxString&, wxString&) override { return false; }
    int GetSingleChoice(const wxString&, const wxString&, const std::vector<wxString>&, int) override
    {
        return -1;
    }
    void SetStatusText(const wxString&, int) override {}
    void Yield() override {}
    void BeginBusy() override {}
    void EndBusy() override {}

    bool newUuids = true;
};

AnsweringPrompt& ThePrompt()
{
    static AnsweringPrompt prompt;
    return prompt;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every container member below the element is registered under its uuid.
void CheckRegistered(const MModel& model, const MElement* element, int depth)
{
    Check(depth < 10000);
    const auto* container = dynamic_cast<const MContainer*>(element);
    if (!container)
        return;
    for (const ChildList* list : {&container->m_members, &container->m_relationships, &container->m_diagrams,
                                  &container->m_ports}) {
        for (const MElement* child : *list) {
            Check(child != nullptr);
            Check(model.FindElement(child->GetUuid()) == child);
            CheckRegistered(model, child, depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    SetPrompt(&ThePrompt());
    SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const wxString path = wxFileName::GetTempDir() + wxString::Format("/xmi1_fuzz_%d.xmi", getpid());
    {
        std::ofstream file(path.utf8_string(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Check(file.good());
    }
    ThePrompt().newUuids = size == 0 || data[0] % 2 == 0;

    MModel model;
    MModel* const before = MModel::SetCurrent(&model);
    model.InitNewModel();
    MPackage* target = model.GetRoot();
    if (size % 2 == 1)
        target = dynamic_cast<MPackage*>(model.FindElement(model.NewSubPackage(target->GetUuid())));
    Check(target != nullptr);
    {
        AX_XmiManager manager;
        manager.ImportXmi(&model, target, path);
    }
    CheckRegistered(model, model.GetRoot(), 0);
    model.GetRoot()->Clear();
    MModel::SetCurrent(before);
    return 0;
}
