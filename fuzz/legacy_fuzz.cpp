// Feeds arbitrary bytes through the 2.x clause file reader (in the text mode
// of the 2.x versions) and, when they parse, converts them as a diagram file
// into a package of a fresh model, twice, so the second pass meets classes and
// packages that exist already. A text without a "diagram" clause is converted
// behind one of a class diagram. Every prompt is answered OK, so nothing
// waits. Besides crashes and leaks it checks that a rejected text keeps no
// clause, that every element the import filed is registered under its uuid
// (members of classes included), and that the model can be taken down
// afterwards.

#include "interchange/legacy/AX_ExtImporter.h"
#include "interchange/legacy/ClauseFile.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/Prompt.h"

#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class OkPrompt : public IPrompt
{
public:
    int MessageBox(const wxString&, const wxString&, long) override { return wxOK; }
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

void CheckFound(const MModel& model, const MElement* child)
{
    const MElement* found = model.FindElement(child->GetUuid());
    // A uuid clash with an element of another kind keeps the first.
    Check(found == child || (found && found->m_kind != child->m_kind));
}

// Every member below the element is registered under its uuid.
void CheckRegistered(const MModel& model, const MElement* element, int depth)
{
    Check(depth < 10000);
    if (const auto* cls = dynamic_cast<const MClass*>(element)) {
        for (const auto* list : {&cls->m_attributes, &cls->m_operations})
            for (const auto& member : *list) {
                Check(member->GetOwnerUuid() == cls->GetUuid());
                CheckFound(model, member.get());
            }
    }
    const auto* container = dynamic_cast<const MContainer*>(element);
    if (!container)
        return;
    for (const ChildList* list : {&container->m_members, &container->m_relationships, &container->m_diagrams}) {
        for (const MElement* child : *list) {
            Check(child != nullptr);
            CheckFound(model, child);
            CheckRegistered(model, child, depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    static OkPrompt prompt;
    SetPrompt(&prompt);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = LegacyText(std::string(reinterpret_cast<const char*>(data), size));
    ClauseFile file;
    if (!file.Parse(text)) {
        Check(file.Clauses().empty());
        Check(!file.Error().empty());
        return 0;
    }
    if (!file.FirstClause("diagram")) {
        ClauseFile framed;
        Check(framed.Parse("diagram(type = \"Class Diagram\").\n" + text));
        file = std::move(framed);
    }

    MModel model;
    MModel* const before = MModel::SetCurrent(&model);
    model.InitNewModel();
    auto* package = new MPackage("Target");
    Check(model.GetRoot()->AddOwned(package, true));
    {
        AX_ExtImporter importer;
        importer.ImportDiagram(package, file, "First");
        importer.ImportDiagram(package, file, "Second");
    }
    model.ConnectAllRelationships();
    model.UpdateTypeNames();
    CheckRegistered(model, model.GetRoot(), 0);
    model.GetRoot()->Clear();
    MModel::SetCurrent(before);
    return 0;
}
