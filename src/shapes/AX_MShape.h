#pragma once
// The base of every box that shows a model element. The shape keeps only the
// uuid of its element and looks it up on each use; a lookup that fails gives
// the placeholder element named "ERR" and a warning in the status bar, never
// null. While the shape is kept in an undo record it can hold a saved copy of
// its element and answer lookups from that copy (metasave mode). The shape
// knows the id of the container shape that holds it and stores its place and
// size in the diagram's layout record of it.

#include "shapes_framework/wxShape.h"

#include <memory>
#include <vector>

class MDiagramElement;
class MElement;
class MPackage;

class AX_MShape : public wxShape
{
public:
    AX_MShape();
    ~AX_MShape() override;

    void AssignNewIds() override;
    void Copy(wxShape& copy) override;

    // Element uuid, found flag, source uuid, container id, size, corner
    // radius and autosize all equal.
    virtual bool IsEqual(const AX_MShape& other) const;
    bool IsNotEqual(const AX_MShape& other) const { return !IsEqual(other); }

    // A new model element of the shape's kind, not yet filed in the model.
    virtual MElement* CreateMetaElement() = 0;

    virtual void WriteLayout(MDiagramElement& record);
    virtual void ReadLayout(const MDiagramElement& record);

    // The element (the saved copy in metasave mode); the placeholder element
    // after a status-bar warning when there is none. Only GetMetaElement
    // records the outcome in the found flag.
    virtual MElement* GetMetaElement();
    virtual MElement* FindMetaElement();
    // The package nearest above the element; the placeholder package when
    // there is none (at once in metasave mode).
    virtual MPackage* GetMetaPackage();
    // Whether the element exists (as a saved copy in metasave mode); sets the
    // found flag. No message.
    virtual bool CheckMetaElement();
    // The saved copy takes the model element's current contents.
    virtual void UpdateSavedElement();
    // Puts the saved copy's contents back into the model, filing a clone of
    // it first when the element is gone; true without a saved copy.
    virtual bool RestoreMetaElement();
    // Deletes the model element that has a saved copy.
    virtual void RemoveMetaElement();
    virtual void SetMetaSave(bool metaSave) { m_metaSave = metaSave; }
    virtual MElement* GetSavedElement() const { return m_savedElement; }
    // Takes ownership of the element; a copy held before is not deleted (the
    // caller looks after it).
    virtual void SetSavedElement(MElement* element) { m_savedElement = element; }

    bool IsMetaSave() const { return m_metaSave; }
    const wxString& GetElementUuid() const { return m_elementUuid; }
    void SetElementUuid(const wxString& uuid)
    {
        m_elementUuid = uuid;
        m_elementUuidKey = wxShape::IdKeyOf(uuid);
    }
    // A number that equal element uuids share, kept with the uuid through
    // every change (as wxShape::GetIdKey is with the id): a walk that looks
    // for a few elements turns the other shapes away by it, without reading
    // their uuids' text. The empty uuid's number is 0.
    std::size_t GetElementUuidKey() const { return m_elementUuidKey; }
    bool IsFound() const { return m_found; }
    const wxString& GetSourceUuid() const { return m_sourceUuid; }
    void SetSourceUuid(const wxString& uuid) { m_sourceUuid = uuid; }
    const wxString& GetContainerId() const { return m_containerId; }
    void SetContainerId(const wxString& id) { m_containerId = id; }
    std::vector<wxShape*>& GetInnerShapes() { return m_innerShapes; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    void SetWidth(double width) { m_width = width; }
    void SetHeight(double height) { m_height = height; }
    double GetCornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(double radius) { m_cornerRadius = radius; }
    bool GetAutosize() const { return m_autosize; }
    void SetAutosize(bool autosize) { m_autosize = autosize; }

    // The placeholders that failed lookups return: an element and a package
    // named "ERR", alive for the whole run and never filed in a model.
    static MElement* PlaceholderElement();
    static MPackage* PlaceholderPackage();

protected:
    // The model's element of the uuid (or the saved copy in metasave mode);
    // null when there is none.
    MElement* LookUpElement() const;

private:
    // Written only together (SetElementUuid, Copy).
    wxString m_elementUuid;
    std::size_t m_elementUuidKey = 0;

protected:
    bool m_found = false;
    MElement* m_savedElement = nullptr;
    bool m_metaSave = false;
    wxString m_sourceUuid;
    wxString m_containerId;
    std::vector<wxShape*> m_innerShapes;
    double m_width = 10.0;
    double m_height = 10.0;
    double m_cornerRadius = 0.0;
    bool m_autosize = true;

    wxDECLARE_ABSTRACT_CLASS(AX_MShape);
};
