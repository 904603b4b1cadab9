#pragma once
// A diagram as the model stores it: its kind, size and zoom texts and one record
// per shape (MDiagramElement for nodes, MDiagramLine for lines) in the order
// they were added. The diagram owns its records.

#include "model/MDiagramItem.h"

#include <memory>
#include <vector>

class MDiagram : public MElement
{
public:
    MDiagram(int diagramKind, const wxString& name)
        : MElement(MKind::Diagram, name), m_diagramKind(diagramKind)
    {
    }

    MElement* Clone() const override { return CloneElement(*this, m_diagramKind, wxString()); }
    MElement* Assign(const MElement& other) override;
    bool IsEqual(const MElement& other) const override;

    // Takes ownership; null is ignored.
    void AddDiagramElement(MDiagramItem* item);
    // Unlinks the record without deleting it; the caller owns it then.
    void RemoveDiagramElement(MDiagramItem* item);
    void ClearDiagramElements() { m_items.clear(); }
    wxString GetKindName() const;

    int m_diagramKind;
    wxString m_geometry;
    wxString m_zoom;
    std::vector<std::unique_ptr<MDiagramItem>> m_items;
};
