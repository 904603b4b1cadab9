#pragma once
// The element builder behind the petal reader: the reader recognises objects,
// properties and coordinate pairs and hands each one to the builder, which turns
// them into model elements and diagram records while the file is read. The Rose
// importer implements it; tests record the calls.

#include <wx/string.h>

class MElement;

// What the builder made for an object header, as far as the reader cares.
enum class PetalMade
{
    Element,        // any model element not listed below
    Diagram,        // starts a new list of records
    NodeRecord,     // a diagram record of a node view
    LineRecord,     // a diagram record of a line view
    Collaboration,  // may be named by a view reference
};

struct PetalStart
{
    MElement* element = nullptr;  // null when the object makes nothing
    PetalMade kind = PetalMade::Element;
};

class IPetalBuilder
{
public:
    virtual ~IPetalBuilder() = default;

    // Objects are only read into an open model.
    virtual bool HasModel() const = 0;
    // An object header: its class word and quoted name (empty when it has
    // none). The parent is the top of the reader's owner stack.
    virtual PetalStart StartObject(const wxString& classWord, const wxString& name) = 0;
    // A diagram object was made and its records start afresh.
    virtual void StartDiagram(MElement* diagram) = 0;
    // A property of the current element; false fails the object.
    virtual bool SetProperty(const wxString& name, const wxString& value) = 0;
    // A coordinate pair ("location"), already scaled to diagram coordinates.
    virtual bool SetPointProperty(const wxString& name, int x, int y) = 0;
    // The end of an object that made `element`, all its properties read: the
    // element is attached to its owner (it is still on top of the owner stack,
    // its parent below it). False fails the object.
    virtual bool FinishObject(MElement* element) = 0;
    // The object that made `element` failed; the element is not wanted.
    virtual void DiscardObject(MElement* element) = 0;
};
