#pragma once
// What the fuzz targets share: a prompt that shows nothing, answers message
// boxes by their title and cancels every other question; a check that aborts,
// so the fuzzer reports it; and the walk that finds every element below a
// container registered in its model.

#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "platform/Prompt.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

class FuzzPrompt : public IPrompt
{
public:
    // The button a message box with this title is answered with.
    using Answer = std::function<int(const wxString& title)>;

    explicit FuzzPrompt(Answer answer = {}) : m_answer(std::move(answer)) {}

    int MessageBox(const wxString&, const wxString& title, long) override
    {
        return m_answer ? m_answer(title) : wxOK;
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

private:
    Answer m_answer;
};

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// How strictly the registration walk matches an element's uuid.
enum class UuidClash
{
    // Every element is found under its own uuid.
    Forbidden,
    // A uuid clash with an element of another kind keeps the first.
    KeepsTheFirstOfAnotherKind,
};

inline void CheckFound(const MModel& model, const MElement* element, UuidClash clash)
{
    const MElement* found = model.FindElement(element->GetUuid());
    if (clash == UuidClash::Forbidden)
        Check(found == element);
    else
        Check(found == element || (found && found->m_kind != element->m_kind));
}

// Every member, relationship, diagram and port below the element, and every
// attribute and operation of a class, is registered under its uuid.
inline void CheckRegistered(const MModel& model, const MElement* element, UuidClash clash, int depth = 0)
{
    Check(depth < 10000);
    if (const auto* cls = dynamic_cast<const MClass*>(element)) {
        for (const auto* list : {&cls->m_attributes, &cls->m_operations})
            for (const auto& member : *list) {
                Check(member->GetOwnerUuid() == cls->GetUuid());
                CheckFound(model, member.get(), clash);
            }
    }
    const auto* container = dynamic_cast<const MContainer*>(element);
    if (!container)
        return;
    for (const ChildList* list : {&container->m_members, &container->m_relationships, &container->m_diagrams,
                                  &container->m_ports}) {
        for (const MElement* child : *list) {
            Check(child != nullptr);
            CheckFound(model, child, clash);
            CheckRegistered(model, child, clash, depth + 1);
        }
    }
}
