#pragma once
// The base of every line on a diagram: relationships, transitions, links,
// messages and note links. Like the model-bound boxes it keeps only the uuid
// of the element it shows, looks it up on each use, can hold a saved copy of
// the element while it lives in an undo record, and writes its layout into
// the diagram's line record. A line may show no element at all (note links).

#include "shapes_framework/wxLineShape.h"

class MDiagramLine;
class MElement;

class AX_MLineShape : public wxLineShape
{
public:
    AX_MLineShape();
    ~AX_MLineShape() override;

    void AssignNewIds() override;
    void Copy(wxShape& copy) override;

    // Element uuid, found, has-element, elided and source uuid all equal.
    virtual bool IsEqual(const AX_MLineShape& other) const;
    bool IsNotEqual(const AX_MLineShape& other) const { return !IsEqual(other); }

    // A new relationship element of the line's kind, not yet in the model.
    virtual MElement* CreateMetaElement() = 0;

    virtual void WriteLayout(MDiagramLine& record);
    virtual void ReadLayout(const MDiagramLine& record);

    // The element (the saved copy in metasave mode); the placeholder element
    // when there is none. Only the metasave lookups warn in the status bar.
    virtual MElement* GetMetaElement();
    virtual MElement* FindMetaElement();
    // Sets and returns the found flag; true for a line without an element.
    virtual bool CheckMetaElement();
    virtual void UpdateSavedElement();
    // Puts the saved copy's contents back into the model (filing a clone
    // when the element is gone) and the element back under its saved owner;
    // true without a saved copy or an element.
    virtual bool RestoreMetaElement();
    virtual void RemoveMetaElement();
    // Records (or removes) the relationship at the elements of its ends.
    virtual void ConnectMetaElement(MElement* element, bool connect);
    virtual void SetMetaSave(bool metaSave) { m_metaSave = metaSave; }
    virtual MElement* GetSavedElement() const { return m_savedElement; }
    // Takes ownership; a copy held before is the caller's to delete.
    virtual void SetSavedElement(MElement* element) { m_savedElement = element; }

    bool IsMetaSave() const { return m_metaSave; }
    const wxString& GetElementUuid() const { return m_elementUuid; }
    void SetElementUuid(const wxString& uuid)
    {
        m_elementUuid = uuid;
        m_elementUuidKey = wxShape::IdKeyOf(uuid);
    }
    // The number of the element uuid (see AX_MShape::GetElementUuidKey).
    std::size_t GetElementUuidKey() const { return m_elementUuidKey; }
    bool IsFound() const { return m_found; }
    const wxString& GetSourceUuid() const { return m_sourceUuid; }
    void SetSourceUuid(const wxString& uuid) { m_sourceUuid = uuid; }
    bool HasElement() const { return m_hasElement; }
    void SetHasElement(bool hasElement) { m_hasElement = hasElement; }
    bool IsElided() const { return m_elided; }
    void SetElided(bool elided) { m_elided = elided; }

protected:
    MElement* LookUpElement() const;

private:
    // Written only together (SetElementUuid, Copy).
    wxString m_elementUuid;
    std::size_t m_elementUuidKey = 0;

protected:
    bool m_found = false;
    MElement* m_savedElement = nullptr;
    wxString m_sourceUuid;
    bool m_hasElement = true;
    bool m_elided = true;
    bool m_metaSave = false;

    wxDECLARE_ABSTRACT_CLASS(AX_MLineShape);
};
