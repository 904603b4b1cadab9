#pragma once
// Keeps an import from bringing in a second copy of a uuid the model already
// uses. Diagrams and diagram records keep the ids the document gives them, so
// importing the same file twice would otherwise put two diagrams, or two shape
// records, under one id into the model. This gives such an id a fresh uuid and
// moves the references that named the old one: the parent ids and tagged
// values ("sourceId", "targetId" ...) inside the diagram, the element uuids of
// records that show a diagram and the linked diagrams of the elements the
// import brought in.

#include <wx/string.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class MDiagram;
class MElement;
class MModel;

class XmiDiagramIdRenewal
{
public:
    explicit XmiDiagramIdRenewal(MModel& model) : m_model(model) {}

    // The id a diagram read under `id` keeps: `id` itself unless the model or
    // this import uses it already. An empty id stays empty.
    wxString TakeDiagramId(const wxString& id);
    // The same for a record of the diagram being read.
    wxString TakeRecordId(const wxString& id);
    // Gives the references between the records of a diagram just read the ids
    // their records now have; the next diagram starts afresh.
    void FinishDiagram(MDiagram& diagram);
    // Points the references to renewed diagrams at the new ids: the element
    // uuids of the records of the diagrams read, and the linked diagram (type
    // uuid) of each element the import brought in.
    void Finish(const std::vector<MDiagram*>& diagrams, const std::vector<MElement*>& elements);

    bool RenewedAny() const { return !m_diagrams.empty(); }

private:
    wxString Take(const wxString& id, std::unordered_map<wxString, wxString>& renewed);
    bool IsTaken(const wxString& id);
    // Collects the record ids of every diagram of the model (done once).
    void CollectRecordIds();

    MModel& m_model;
    bool m_collected = false;
    // Record ids of the model and every id given out during this import.
    std::unordered_set<wxString> m_taken;
    // Old id -> new id, for the diagrams of the whole import and for the
    // records of the diagram being read.
    std::unordered_map<wxString, wxString> m_diagrams;
    std::unordered_map<wxString, wxString> m_records;
};
