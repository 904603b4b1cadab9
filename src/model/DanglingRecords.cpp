/*
 * Removes diagram items whose element or end shape is gone. Collect walks the element tree to
 * gather the diagrams and to learn whether a package is unloaded; Mend then marks and erases
 * items, one diagram at a time. The flag holds for the whole model, so the walk must finish before
 * the first Mend.
 */
#include "model/DanglingRecords.h"

#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/ModelInternals.h"

#include <set>

namespace {

// Every diagram of the model and whether a managed package is unloaded.
void Collect(MElement* element, std::vector<MDiagram*>& diagrams, bool& unloaded)
{
    if (auto* package = dynamic_cast<MPackage*>(element); package && !package->m_loaded)
        unloaded = true;
    auto* container = dynamic_cast<MContainer*>(element);
    if (!container || !element->IsContainer())
        return;
    for (MElement* diagram : container->m_diagrams)
        if (auto* found = dynamic_cast<MDiagram*>(diagram))
            diagrams.push_back(found);
    for (MElement* member : container->m_members)
        Collect(member, diagrams, unloaded);
}

// A line's end names a shape: "###" stands for a line stored without its
// ends, which the diagram drops when it opens.
bool EndMissing(const MDiagramItem& line, const char* tag, const std::set<wxString>& present)
{
    wxString id;
    if (!line.GetTag(tag, id) || id.empty() || id == "###")
        return false;
    return present.count(id) == 0;
}

int Mend(MModel& model, MDiagram& diagram, bool checkElements)
{
    auto& items = diagram.m_items;
    // Items are marked first and erased last, so indexes stay valid through the passes below.
    std::vector<bool> drop(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
        const wxString shown = items[i]->m_elementUuid;
        drop[i] = checkElements && !shown.empty() && !model.FindElement(shown);
    }
    // A line whose end shape goes may be the end of another line.
    for (bool more = true; more;) {
        // If line B ends on line A and A ends on a missing shape, the first pass marks A, the
        // second B, and the third finds nothing and stops.
        more = false;
        std::set<wxString> present;
        for (size_t i = 0; i < items.size(); ++i)
            if (!drop[i])
                present.insert(items[i]->GetUuid());
        for (size_t i = 0; i < items.size(); ++i) {
            if (drop[i] || items[i]->GetKind() != MKind::DiagramLine)
                continue;
            if (EndMissing(*items[i], "sourceId", present) ||
                EndMissing(*items[i], "targetId", present)) {
                drop[i] = true;
                more = true;
            }
        }
    }
    int dropped = 0;
    // Going backwards, an erase shifts only items already visited.
    for (size_t i = items.size(); i-- > 0;) {
        if (!drop[i])
            continue;
        // Unregistering must come before the erase, while the item still exists. Comparing
        // pointers spares a different element registered under the same uuid.
        if (model.FindElement(items[i]->GetUuid()) == items[i].get())
            model.UnregisterElement(items[i].get());
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        ++dropped;
    }
    return dropped;
}

} // namespace

int DropDanglingRecords(MModel& model)
{
    CurrentModelScope scope(&model);
    std::vector<MDiagram*> diagrams;
    bool unloaded = false;
    Collect(model.GetRoot(), diagrams, unloaded);
    int dropped = 0;
    for (MDiagram* diagram : diagrams)
        dropped += Mend(model, *diagram, !unloaded);
    return dropped;
}
