#pragma once
// An element deleted so that it can come back: the element leaves its
// owner's list (its place there is noted) with everything it holds, every
// element of that tree leaves the model's uuid maps, and every diagram
// record that shows one of them leaves its diagram. Nothing is destroyed
// while the object holds the tree, so putting it back restores the very
// elements with their uuids, relationships and places in the diagrams.
// Undo records of deletions keep one; a record dropped from the history
// deletes the tree for good.

#include <wx/string.h>

#include <memory>
#include <vector>

class MDiagram;
class MDiagramItem;
class MElement;
class MModel;

class MDetachedElement
{
public:
    // Takes the element out of the model, or null (nothing changed) when
    // the model cannot delete it: unknown, read-only, the root, or an owner
    // that is no container. A package's stereotypes and datatypes stay in
    // the model, handed to its storage package as a deletion hands them.
    static std::unique_ptr<MDetachedElement> Detach(MModel& model, const wxString& uuid);
    // The uuids of the element and of everything below it (what Detach
    // takes out); none for an unknown uuid.
    static std::vector<wxString> TreeUuids(const MModel& model, const wxString& uuid);
    // The relationships kept outside the trees of the given elements that
    // connect an element of those trees: deleting the trees alone would leave
    // them pointing at nothing, so they go first (and come back last).
    static std::vector<wxString> AttachedRelationships(const MModel& model,
                                                       const std::vector<wxString>& uuids);
    // What deleting the element takes, in the order it goes: the
    // relationships kept elsewhere that connect its tree first, then the
    // element, then, for a sequence diagram, the elements that live only in
    // it (its shapes show them). Empty for an unknown uuid.
    static std::vector<wxString> DeletionOrder(const MModel& model, const wxString& uuid);
    // Deletes for good what DeletionOrder names, each as Detach takes it
    // (with the records of every diagram that show it); `owners` gets the
    // owner uuid of each element that went. False, with nothing changed,
    // when the model cannot delete the element itself.
    static bool DeleteForGood(MModel& model, const wxString& uuid, std::vector<wxString>& owners);
    // Deletes for good every record of the model's diagrams that shows one
    // of the elements, with the lines that end on such a record, as Detach
    // takes them; returns how many went.
    static int DropRecordsShowing(MModel& model, const std::vector<wxString>& uuids);
    // Deletes the held tree when it was not put back.
    ~MDetachedElement();
    MDetachedElement(const MDetachedElement&) = delete;
    MDetachedElement& operator=(const MDetachedElement&) = delete;

    // Files the element under its owner at its old place, registers its tree
    // and puts the diagram records back; false (nothing changed) when the
    // owner is gone or a uuid of the tree is taken meanwhile.
    bool PutBack(MModel& model);

    const wxString& GetUuid() const { return m_uuid; }
    const wxString& GetOwnerUuid() const { return m_ownerUuid; }
    // The uuids of the element and of every element below it.
    const std::vector<wxString>& GetTreeUuids() const { return m_treeUuids; }
    bool IsHeld() const { return m_element != nullptr; }

private:
    MDetachedElement() = default;

    // A diagram record taken out, with the diagram and its place there.
    struct TakenRecord
    {
        wxString diagramUuid;
        size_t index = 0;
        std::unique_ptr<MDiagramItem> record;
        bool registered = false;
    };

    wxString m_uuid;
    wxString m_ownerUuid;
    size_t m_index = 0;
    MElement* m_element = nullptr;
    // The elements that were in the uuid maps, in the order they go back.
    std::vector<MElement*> m_registered;
    std::vector<wxString> m_treeUuids;
    std::vector<TakenRecord> m_records;
};
