#pragma once
// The dialog functions that the rest of the system calls instead of building
// dialogs itself. A stateless object: callers make one on the stack. It also
// serves the model operations (IModelDialogs) with the model properties
// dialog and the choice of a model template.

#include "model/IModelDialogs.h"

#include <wx/string.h>

#include <functional>

class AX_Diagram;
class AX_Dialog;
struct AX_DiagramRec;
class MElement;
class MOperation;
class MPackage;
struct ModelRec;
class wxChoice;
class wxDiagram;
class wxShape;
class wxWindow;

class AX_DialogHelper : public IModelDialogs
{
public:
    AX_DialogHelper() = default;

    // Edits the project settings and a working copy of the root package with
    // its stereotypes and datatypes; true unless the dialog was cancelled.
    // When confirmed and the root is writable, the root takes over the copy
    // and the model is marked modified; the record is the caller's.
    bool EditModelProperties(ModelRec& record, MPackage* root) override;
    // The template files of the models directory to choose from; the chosen
    // file's path, or empty for an empty model.
    wxString SelectModelTemplate() override;

    // The modal run of the model properties dialog over the record and the
    // working copy of the root; returns the command that ended it (the OK or
    // Cancel command). The dialog installs itself here; while none is
    // installed the user is told that it is not available.
    using ModelDialogRun =
        std::function<int(const wxString& title, ModelRec& record, MPackage& root)>;
    static ModelDialogRun SetModelDialogRun(ModelDialogRun run);

    // --- property dialogs ---
    // The dialog of an element chosen in the model tree, run on a copy that
    // is assigned back when the user confirms and the element is writable
    // (the model is then marked modified). False for an unloaded managed
    // package (no dialog), a cancelled dialog and a read-only element.
    bool EditElementProperties(MElement* element);
    // The dialog of the element behind a shape, run on `shape` and the
    // element copy it keeps; nothing reaches the model here: the shape's
    // handler passes a copy of the live shape and applies it as one undoable
    // step when this answers true. The stereotypes and datatypes of the root
    // or a managed package stay edited in the copy for that step as well.
    // A lifeline edits the object it belongs to.
    bool EditShapeElementProperties(wxShape* shape, wxDiagram* diagram);
    // Chooses the dialog by the shape's class, else by the element's kind,
    // runs it at its group's remembered place with the diagram window's
    // shortcuts off, and answers whether the user confirmed. A confirmed
    // rename of a writable element reaches every type text that names it.
    bool EditElementByKind(MElement* element, wxShape* shape, wxDiagram* diagram, bool readOnly);
    // The diagram properties dialog over the diagram's settings record, in
    // the diagram window with the kind's name as title ("  (readonly)" after
    // it for a diagram of a read-only part of the model); true unless
    // cancelled, also for a read-only diagram: the caller compares the record
    // with what it was and applies it. False without a diagram or canvas.
    bool EditDiagramProperties(AX_Diagram* diagram, AX_DiagramRec& settings);
    // The dialog of an attribute, operation, parameter or association end,
    // edited in place (the caller holds the copy); true when confirmed and
    // writable.
    bool EditSubElementProperties(wxWindow* parent, MElement* element, const wxString& title);
    // The title of the element's property dialog: the kind's name (of the
    // pseudostate or control node kind for those), "Inner " before that of
    // a class nested in a classifier, and "  (readonly)" after a read-only
    // element's.
    static wxString PropertyDialogTitle(const MElement& element, bool readOnly);
    // Whether a pseudostate of the sub-kind opens the state dialog (initial,
    // shallow and deep history, final) rather than the generic shape dialog.
    static bool PseudoStateUsesStateDialog(int subKind);

    // --- pickers ---
    // The uuid of another element of the element's kind, chosen from the
    // model (for a relationship: one between the same two ends); empty when
    // cancelled or when there is nothing to choose. With `allowEmpty` the
    // list starts with "<EMPTY>", which answers empty too.
    wxString SelectElementFromModel(wxWindow* parent, MElement* element, wxShape* shape,
                                    bool allowEmpty);
    // One of the class's own or inherited operations; null when cancelled.
    MOperation* SelectOperation(wxWindow* parent, MElement* classElement);
    // The uuid of an attribute under a class, interface or component; empty
    // when cancelled, for "<NEW>", or when there is none.
    wxString SelectAttribute(wxWindow* parent, MElement* classifier, bool allowNew);
    // A diagram kind 1 to 14, never the profile kind; 0 when cancelled.
    int SelectDiagramKind(wxWindow* parent);
    // Lets the user pick a profile stereotype for the element; the dialog
    // takes over its documentation, tagged values and constraints, and the
    // choice shows its name.
    void SelectProfileStereotype(wxWindow* parent, AX_Dialog* dialog, wxChoice* choice,
                                 MElement* element);
    // Adds the stereotype's name to the choice when it is missing and selects
    // it; empty names and the tool's own "__K_" names are left out.
    void AddStereotypeToChoice(const wxString& name, wxChoice* choice);
    // A diagram of the model chosen in the diagram picker: true when the
    // user confirmed, with the diagram's uuid and name (both empty for
    // "< none >"). With `offerEntries` the list starts with "< new diagram >"
    // and "< none >"; a new diagram's kind and name are asked at once and it
    // is made only when the user confirms. `kind` is the kind of the element
    // whose diagram is chosen (it decides the kind shown first).
    bool BrowseDiagram(wxWindow* parent, const wxString& title, const wxString& message, int kind,
                       bool offerEntries, wxString& uuid, wxString& name);
};
