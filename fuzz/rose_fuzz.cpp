// Feeds arbitrary bytes through the Rose import into a fresh model: into the
// model root when the input has an even length, else into a sub-package that
// stands for the file's first package. The uuid question is answered Yes, the
// unit question No (units are never read), every other prompt is cancelled,
// so nothing waits. Besides crashes and leaks it checks that every element the
// import filed under the root is registered under its uuid and that the model
// can be taken down afterwards.

#include "interchange/rose/AX_RoseImport.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"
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
    int MessageBox(const wxString& text, const wxString& title, long) override
    {
        return title == "Non-standard uuid found" ? wxYES : title == "Import CAT files" ? wxNO : wxOK;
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
};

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
    for (const ChildList* list : {&container->m_members, &container->m_relationships, &container->m_diagrams}) {
        for (const MElement* child : *list) {
            Check(child != nullptr);
            const MElement* found = model.FindElement(child->GetUuid());
            // A uuid clash with an element of another kind keeps the first.
            Check(found == child || (found && found->m_kind != child->m_kind));
            CheckRegistered(model, child, depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    static AnsweringPrompt prompt;
    SetPrompt(&prompt);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const wxString path = wxFileName::GetTempDir() + wxString::Format("/rose_fuzz_%d.mdl", getpid());
    {
        // Written without a flush to disk: the run reads it back at once.
        std::ofstream file(path.utf8_string(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Check(file.good());
    }

    MModel model;
    MModel* const before = MModel::SetCurrent(&model);
    model.InitNewModel();
    MPackage* target = model.GetRoot();
    if (size % 2 == 1) {
        auto* package = new MPackage("Target");
        Check(target->AddOwned(package, true));
        package->SetTag("load_quid", "");
        target = package;
    }
    {
        AX_RoseImport importer;
        importer.Import(&model, target, path);
    }
    CheckRegistered(model, model.GetRoot(), 0);
    model.GetRoot()->Clear();
    MModel::SetCurrent(before);
    return 0;
}
