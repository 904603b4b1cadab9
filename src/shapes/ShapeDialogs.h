#pragma once
// The dialogs the shape handlers open: the property dialog of a shape's
// element, the chooser of another element for "Assign from Model", the
// attribute picker that placing a part asks and the diagram picker. The
// dialogs live above the shapes, so the shapes reach them through this seam;
// until the application installs its dialogs (and in tests that install
// none) both say through the prompt that they are not available yet and
// answer "no change", so no command is ever made from them.

#include "platform/ScopedService.h"

#include <wx/string.h>

class wxDiagram;
class wxShape;

class IShapeDialogs
{
public:
    virtual ~IShapeDialogs() = default;

    // Runs the property dialog that fits the shape on `copy` (a copy of the
    // live shape holding a saved copy of its element); true when the user
    // changed something.
    virtual bool EditShapeElementProperties(wxShape* copy, wxDiagram* diagram);
    // Lets the user choose another element of the kind of the shape's
    // element in the model ("Assign from Model"); true with the chosen
    // element's uuid, false when cancelled or when there is none to choose.
    virtual bool SelectElementFromModel(wxShape* shape, wxString& uuid);
    // Lets the user pick an attribute of the classifier, or with `allowNew`
    // the "<NEW>" entry; the chosen attribute's uuid, empty for "<NEW>".
    // Until a picker is installed every pick is "<NEW>".
    virtual wxString SelectAttribute(const wxString& classifierUuid, bool allowNew);
    // Lets the user pick a diagram of the model (the element kind decides the
    // kind shown first; `offerEntries` adds "< new diagram >" and "< none >");
    // true when confirmed, with the diagram's uuid and name (empty for none).
    virtual bool BrowseDiagram(const wxString& title, const wxString& message, int kind,
                               bool offerEntries, wxString& uuid, wxString& name);
};

// The installed dialogs (the "not available yet" ones when none is installed).
IShapeDialogs& ShapeDialogs();
// Installs dialogs (not owned); null restores the default. Returns the ones
// installed before.
IShapeDialogs* SetShapeDialogs(IShapeDialogs* dialogs);
using ScopedShapeDialogs = ScopedService<&SetShapeDialogs>;
