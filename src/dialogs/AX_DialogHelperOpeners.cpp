// The property dialog openers of AX_DialogHelper and the dispatcher that
// chooses a dialog by the shape's class or the element's kind.

#include "dialogs/AX_DialogHelper.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "dialogs/AX_ActionDialog.h"
#include "dialogs/AX_ArtifactDialog.h"
#include "dialogs/AX_AssociationEndDialog.h"
#include "dialogs/AX_BoundaryDialog.h"
#include "dialogs/AX_CTextBox.h"
#include "dialogs/AX_ClassDialog.h"
#include "dialogs/AX_ComponentDialog.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_DiagramDialog.h"
#include "model/CloneItems.h"
#include "dialogs/AX_ElementDialog.h"
#include "dialogs/AX_FragmentDialog.h"
#include "dialogs/AX_InteractionUseDialog.h"
#include "dialogs/AX_LinkDialog.h"
#include "dialogs/AX_MemberDialog.h"
#include "dialogs/AX_MessageDialog.h"
#include "dialogs/AX_NodeDialog.h"
#include "dialogs/AX_ObjectDialog.h"
#include "dialogs/AX_PackageDialog.h"
#include "dialogs/AX_RelationshipDialog.h"
#include "dialogs/AX_StateDialog.h"
#include "dialogs/AX_TextDialog.h"
#include "dialogs/AX_TimelineDialog.h"
#include "dialogs/AX_TransitionDialog.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/ModalRun.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MControlNode.h"
#include "model/MDatatype.h"
#include "model/MAssociationEnd.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MPseudoState.h"
#include "model/MStereotype.h"
#include "platform/Prompt.h"
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_ArtifactShape.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_InteractionUseShape.h"
#include "shapes/AX_LifeLineShape.h"
#include "shapes/AX_LinkShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_NodeShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_NotelinkShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_PackageShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_StateShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_TextShape.h"
#include "shapes/AX_TimelineShape.h"
#include "shapes/AX_TransitionShape.h"
#include "shapes/AX_UseCaseShape.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxDiagram.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/app.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <memory>

namespace {

const wxString kReadOnlySuffix = "  (readonly)";
// The line kinds that have no dialog of their own.
constexpr int kNoteLinkKind = 1;
constexpr int kNestingLinkKind = 15;

wxWindow* MainWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

wxString Suffix(bool readOnly)
{
    return readOnly ? kReadOnlySuffix : wxString();
}

template <class T>
bool IsA(const wxShape* shape)
{
    return dynamic_cast<const T*>(shape) != nullptr;
}

bool AnyShape(const wxShape*)
{
    return true;
}

// What a row of the dispatch opens.
enum class Opens {
    ElementDialog,  // the actor, use case and collaboration dialog
    ClassDialog,    // the class dialog, with the operation change list
    PackageDialog,  // packages and profiles
    ComponentDialog,
    ArtifactDialog,
    NodeDialog,
    InteractionUseDialog,
    PortLabel,      // the text box for a port's label
    SubElement,     // the member dialog, through the sub-element opener
    MessageDialog,  // the message dialog of the three message kinds
    LinkDialog,     // the link dialog, with the messages beside a link line
    ActionDialog,   // the action and activity dialog
    ShapeDialog,    // the generic shape dialog: a name and a documentation
    ObjectDialog,   // the object dialog
    StateDialog,    // the state dialog (states, and the pseudostates it serves)
    RelationshipDialog,  // generalizations to object flows, drawn as lines
    TransitionDialog,
    NotYet,         // a dialog still to come: says so
    Nothing,        // an element without a dialog: false, in silence
};

// Tested in order; the first row of the element's kind decides. `shapeFits`
// tells whether the diagram shape is handed to the dialog (otherwise it gets
// none); an empty title takes the kind's name.
struct KindRow
{
    MElementKind kind;
    Opens opens;
    DialogGroup group;
    const char* title;
    bool (*shapeFits)(const wxShape*);
};

const KindRow kKindRows[] = {
    {MKind::Package, Opens::PackageDialog, DialogGroup::Package, "Package",
     IsA<AX_PackageShape>},
    {MKind::Class, Opens::ClassDialog, DialogGroup::Class, "", IsA<AX_ClassShape>},
    {MKind::Interface, Opens::ClassDialog, DialogGroup::Class, "", IsA<AX_ClassShape>},
    {MKind::Actor, Opens::ElementDialog, DialogGroup::Actor, "Actor", IsA<AX_ActorShape>},
    {MKind::UseCase, Opens::ElementDialog, DialogGroup::UseCase, "Use case", IsA<AX_UseCaseShape>},
    {MKind::Collaboration, Opens::ElementDialog, DialogGroup::UseCase, "Collaboration",
     IsA<AX_CollaborationShape>},
    {MKind::Object, Opens::ObjectDialog, DialogGroup::Object, "Object", IsA<AX_ObjectShape>},
    {MKind::Message, Opens::MessageDialog, DialogGroup::Message, "", IsA<AX_MessageShape>},
    {MKind::SelfMessage, Opens::MessageDialog, DialogGroup::Message, "", IsA<AX_MessageShape>},
    {MKind::ReturnMessage, Opens::MessageDialog, DialogGroup::Message, "",
     IsA<AX_MessageShape>},
    {MKind::State, Opens::StateDialog, DialogGroup::State, "State", IsA<AX_StateShape>},
    {MKind::PseudoState, Opens::StateDialog, DialogGroup::State, "", IsA<AX_StateShape>},
    {MKind::ControlNode, Opens::ShapeDialog, DialogGroup::ControlNode, "", IsA<AX_MShape>},
    {MKind::Action, Opens::ActionDialog, DialogGroup::State, "", IsA<AX_ElementShape>},
    {MKind::Activity, Opens::ActionDialog, DialogGroup::State, "", IsA<AX_ElementShape>},
    {MKind::Transition, Opens::TransitionDialog, DialogGroup::Line, "Transition",
     IsA<AX_TransitionShape>},
    {MKind::Link, Opens::LinkDialog, DialogGroup::Line, "Link", IsA<AX_LinkShape>},
    {MKind::Generalization, Opens::RelationshipDialog, DialogGroup::Line, "",
     IsA<AX_BaseRelationshipShape>},
    {MKind::Realization, Opens::RelationshipDialog, DialogGroup::Line, "Realization",
     IsA<AX_BaseRelationshipShape>},
    // Extensions are dependencies: the dialog retitles them.
    {MKind::Dependency, Opens::RelationshipDialog, DialogGroup::Line, "",
     IsA<AX_BaseRelationshipShape>},
    {MKind::Association, Opens::RelationshipDialog, DialogGroup::Line, "",
     IsA<AX_BaseRelationshipShape>},
    {MKind::CommunicationPath, Opens::RelationshipDialog, DialogGroup::Line, "",
     IsA<AX_BaseRelationshipShape>},
    {MKind::ControlFlow, Opens::RelationshipDialog, DialogGroup::Line, "Control flow",
     IsA<AX_BaseRelationshipShape>},
    {MKind::ObjectFlow, Opens::RelationshipDialog, DialogGroup::Line, "Object flow",
     IsA<AX_BaseRelationshipShape>},
    {MKind::Component, Opens::ComponentDialog, DialogGroup::Component, "Component",
     IsA<AX_ComponentShape>},
    {MKind::Artifact, Opens::ArtifactDialog, DialogGroup::Artifact, "Artifact",
     IsA<AX_ArtifactShape>},
    {MKind::Node, Opens::NodeDialog, DialogGroup::Node, "Node", IsA<AX_NodeShape>},
    {MKind::InteractionUse, Opens::InteractionUseDialog, DialogGroup::InteractionUse,
     "InteractionUse", IsA<AX_InteractionUseShape>},
    {MKind::Attribute, Opens::SubElement, DialogGroup::Member, "", AnyShape},
    {MKind::Operation, Opens::SubElement, DialogGroup::Member, "", AnyShape},
    {MKind::Port, Opens::PortLabel, DialogGroup::Boxes, "Label", AnyShape},
    {MKind::Statemachine, Opens::Nothing, DialogGroup::State, "", AnyShape},
};

// The pseudostates that the state dialog does not take (choice, junction,
// terminate, entry and exit point) get the generic shape dialog, in the
// state dialog's group.
const KindRow kOtherPseudoStateRow = {MKind::PseudoState, Opens::ShapeDialog, DialogGroup::State,
                                      "", IsA<AX_MShape>};

bool PseudoStateOpensStateDialog(int subKind);

const KindRow* FindKindRow(int kind)
{
    for (const KindRow& row : kKindRows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// The row for the element: its kind's, or for a pseudostate of the other
// sub-kinds the generic shape dialog's.
const KindRow* FindElementRow(const MElement& element)
{
    if (const auto* pseudo = dynamic_cast<const MPseudoState*>(&element);
        pseudo && !PseudoStateOpensStateDialog(pseudo->m_subKind))
        return &kOtherPseudoStateRow;
    return FindKindRow(element.GetKind());
}

// What a confirmed edit carries into the rest of the model once the edited
// copy stands in the model: the new name into the type texts that named the
// element, and the operation changes into the messages that call them.
struct Propagation
{
    wxString oldName;
    std::vector<wxString> operationChanges;
};

void Propagate(MElement* element, Propagation& propagation)
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!element || !manager)
        return;
    // An element that had no name was named by nobody's type text.
    if (!propagation.oldName.empty() && propagation.oldName != element->GetName())
        manager->RenameTypeReferences(element->GetUuid(), element->GetScopedName());
    if (!propagation.operationChanges.empty())
        manager->ApplyOperationChangesToMessages(propagation.operationChanges);
}

// The diagram window that shows the diagram, or null.
AX_MDIChildFrame* DiagramWindowOf(wxDiagram* diagram)
{
    wxShapeCanvas* canvas = diagram ? diagram->GetCanvas() : nullptr;
    return canvas ? dynamic_cast<AX_MDIChildFrame*>(canvas->GetParent()) : nullptr;
}

// Switches the diagram window's shortcuts off while a dialog runs over it,
// so that no diagram command fires under the dialog.
class AcceleratorsOff
{
public:
    explicit AcceleratorsOff(AX_MDIChildFrame* window) : m_window(window)
    {
        if (m_window)
            m_window->SetAccelerators(false);
    }
    ~AcceleratorsOff()
    {
        if (m_window)
            m_window->SetAccelerators(true);
    }
    AcceleratorsOff(const AcceleratorsOff&) = delete;
    AcceleratorsOff& operator=(const AcceleratorsOff&) = delete;

private:
    AX_MDIChildFrame* m_window;
};

// Runs the dialog at its group's remembered place; true unless cancelled.
bool RunPlaced(wxDialog& dialog, DialogGroup group, wxDiagram* diagram)
{
    RestoreDialogPlacement(&dialog, group);
    int result = kDialogCancel;
    {
        AcceleratorsOff off(DiagramWindowOf(diagram));
        result = RunModal(dialog);
    }
    SaveDialogPlacement(&dialog, group);
    return result != kDialogCancel;
}

// A text or a note box: its text is edited in the shape.
template <class Dialog, class Shape>
bool EditBoxText(Shape* shape, const wxString& title, wxDiagram* diagram)
{
    Dialog dialog(MainWindow(), title, shape);
    return RunPlaced(dialog, DialogGroup::TextAndNote, diagram);
}

// A combined fragment's operator and operands are edited in the shape. Its
// operand labels go first: the fragment makes them again on its next drawing,
// from the operands as the dialog leaves them.
bool EditFragment(AX_FragmentShape& fragment, const wxString& title, wxDiagram* diagram)
{
    fragment.ShowLabels(false);
    AX_FragmentDialog dialog(MainWindow(), title, &fragment);
    return RunPlaced(dialog, DialogGroup::Boxes, diagram);
}

// A system boundary or a region: its label and documentation are edited in
// the shape.
bool EditBoundary(AX_BoundaryShape* shape, const wxString& title, const wxString& label,
                  wxDiagram* diagram)
{
    AX_BoundaryDialog dialog(MainWindow(), title, label, shape);
    return RunPlaced(dialog, DialogGroup::Boxes, diagram);
}

// The diagnostic listing of a port for the diagnostic user name.
void ShowPortListing(const MElement& element, wxShape* shape)
{
    wxString text;
    if (auto* port = dynamic_cast<AX_PortShape*>(shape)) {
        text << "suuid=" << port->GetId() << "\n";
        text << "ownersuuid=" << port->GetContainerId() << "\n";
        text << "shape.muuid=" << port->GetElementUuid() << "\n";
        const MElement* found = port->FindMetaElement();
        text << "getmel.uuid=" << (found ? found->GetUuid() + ", " + found->GetName() : wxString())
             << "\n";
    }
    text << "metaelem.uuid=" << element.GetUuid() << ", " << element.GetName() << "\n";
    text << "metaelem.ownerid=" << element.GetOwnerUuid() << "\n";
    text << "---assids---\n" << element.FormatLinkList();
    Prompt().MessageBox(text, "PORT DEBUG", wxOK | wxCENTRE);
}

bool IsDiagnosticUser()
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return settings && settings->userName == AX_ConfigRec::kDiagnosticUserName;
}

// A port is only named: the label is asked in a text box. An empty answer
// (also a cancelled box) keeps the name and counts as no change, so nothing
// is marked modified and no undo step is made for it.
bool EditPortLabel(MElement& port, wxShape* shape, bool readOnly)
{
    if (IsDiagnosticUser())
        ShowPortListing(port, shape);
    const wxString text =
        AskText("Enter port label", "Label" + Suffix(readOnly), port.GetName(), MainWindow());
    if (text.empty())
        return false;
    port.SetName(text);
    return true;
}

// The pseudostates that open the state dialog (initial, the two histories
// and the final state); the others (choice, junction, terminate, entry and
// exit point) open the generic shape dialog.
bool PseudoStateOpensStateDialog(int subKind)
{
    return subKind == 0 || subKind == 1 || subKind == 2 || subKind == 6;
}

// A dialog of the element dialog's family, over the element and the shape.
template <class Dialog>
bool RunElementFamilyDialog(const KindRow& row, MElement& element, wxShape* shape,
                            wxDiagram* diagram, const wxString& title, bool& confirmed)
{
    Dialog dialog(MainWindow(), title, dynamic_cast<AX_ElementShape*>(shape), &element);
    confirmed = RunPlaced(dialog, row.group, diagram);
    return true;
}

// Runs the dialog the row names; `confirmed` tells how it ended. False when
// no dialog was made.
bool RunKindDialog(const KindRow& row, MElement& element, wxShape* shape, wxDiagram* diagram,
                   const wxString& title, std::vector<wxString>& operationChanges,
                   bool& confirmed)
{
    wxShape* handed = shape && row.shapeFits(shape) ? shape : nullptr;
    switch (row.opens) {
    case Opens::ElementDialog: {
        AX_ElementDialog dialog(MainWindow(), title, dynamic_cast<AX_ElementShape*>(handed),
                                &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::ClassDialog: {
        auto* cls = dynamic_cast<MClass*>(&element);
        if (!cls)
            return false;
        AX_ClassDialog dialog(MainWindow(), title, dynamic_cast<AX_ElementShape*>(handed), cls,
                              &operationChanges);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::MessageDialog: {
        AX_MessageDialog dialog(MainWindow(), title, dynamic_cast<AX_MessageShape*>(handed),
                                &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::LinkDialog: {
        AX_LinkDialog dialog(MainWindow(), title, dynamic_cast<AX_LinkShape*>(handed), &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::ActionDialog: {
        AX_ActionDialog dialog(MainWindow(), title, dynamic_cast<AX_ElementShape*>(handed),
                               &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::ObjectDialog: {
        AX_ObjectDialog dialog(MainWindow(), title, dynamic_cast<AX_ObjectShape*>(handed),
                               &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::ShapeDialog: {
        AX_MShapeDialog dialog(MainWindow(), title, handed, &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::StateDialog: {
        AX_StateDialog dialog(MainWindow(), title, dynamic_cast<AX_StateShape*>(handed),
                              &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::RelationshipDialog: {
        AX_RelationshipDialog dialog(MainWindow(), title,
                                     dynamic_cast<AX_BaseRelationshipShape*>(handed), &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::TransitionDialog: {
        AX_TransitionDialog dialog(MainWindow(), title,
                                   dynamic_cast<AX_BaseRelationshipShape*>(handed), &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::PackageDialog: {
        auto* package = dynamic_cast<MPackage*>(&element);
        if (!package)
            return false;
        AX_PackageDialog dialog(MainWindow(), title, dynamic_cast<AX_PackageShape*>(handed),
                                package);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::ComponentDialog:
        return RunElementFamilyDialog<AX_ComponentDialog>(row, element, handed, diagram, title,
                                                          confirmed);
    case Opens::ArtifactDialog:
        return RunElementFamilyDialog<AX_ArtifactDialog>(row, element, handed, diagram, title,
                                                         confirmed);
    case Opens::NodeDialog:
        return RunElementFamilyDialog<AX_NodeDialog>(row, element, handed, diagram, title,
                                                     confirmed);
    case Opens::InteractionUseDialog: {
        AX_InteractionUseDialog dialog(MainWindow(), title,
                                       dynamic_cast<AX_InteractionUseShape*>(handed), &element);
        confirmed = RunPlaced(dialog, row.group, diagram);
        return true;
    }
    case Opens::NotYet:
        SayNotAvailableYet();
        return false;
    default:
        return false;
    }
}

bool RunElementDialog(MElement* element, wxShape* shape, wxDiagram* diagram, bool readOnly,
                      Propagation& propagation)
{
    const wxString suffix = Suffix(readOnly);
    if (shape) {
        if (auto* box = dynamic_cast<AX_TextShape*>(shape))
            return EditBoxText<AX_TextDialog>(box, "Text" + suffix, diagram);
        if (auto* note = dynamic_cast<AX_NoteShape*>(shape))
            return EditBoxText<AX_NoteDialog>(note, "Note" + suffix, diagram);
        if (auto* fragment = dynamic_cast<AX_FragmentShape*>(shape))
            return EditFragment(*fragment, "Combined fragment" + suffix, diagram);
        if (auto* boundary = dynamic_cast<AX_SystemBoundaryShape*>(shape))
            return EditBoundary(boundary, "System boundary" + suffix, "Name", diagram);
        if (auto* region = dynamic_cast<AX_RegionShape*>(shape))
            return EditBoundary(region, "Region" + suffix, "Label", diagram);
        if (auto* timeline = dynamic_cast<AX_TimelineShape*>(shape)) {
            AX_TimelineDialog dialog(MainWindow(), "Lifeline" + suffix, timeline);
            return RunPlaced(dialog, DialogGroup::Boxes, diagram);
        }
        if (IsA<AX_NotelinkShape>(shape) || IsA<AX_StopShape>(shape))
            return false;
        if (auto* line = dynamic_cast<AX_RelationshipShape*>(shape);
            line && (line->GetLineKind() == kNoteLinkKind ||
                     line->GetLineKind() == kNestingLinkKind))
            return false;
    }
    if (!element)
        return false;
    const KindRow* row = FindElementRow(*element);
    if (!row) {
        Prompt().MessageBox("Unrecognised base element", "Problem", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    if (row->opens == Opens::Nothing)
        return false;
    if (row->opens == Opens::SubElement)
        return AX_DialogHelper().EditSubElementProperties(MainWindow(), element, wxString());
    if (row->opens == Opens::PortLabel)
        return EditPortLabel(*element, shape, readOnly);

    propagation.oldName = element->GetName();
    bool confirmed = false;
    const wxString title = AX_DialogHelper::PropertyDialogTitle(*element, readOnly);
    if (!RunKindDialog(*row, *element, shape, diagram, title, propagation.operationChanges,
                       confirmed))
        return false;
    return confirmed;
}

// A writable package that is not kept in a file of its own keeps its
// stereotypes and datatypes in its storage package; the dialog's confirmed
// lists go there, registered in the model's lookup maps.
void StoreProfileItems(MPackage& package)
{
    MModel* model = MModel::Current();
    if (!model || package.m_managed)
        return;
    MPackage* storage = model->FindStoragePackage(&package, false);
    if (!storage || storage == &package)
        return;
    package.MoveProfileItems(storage, false);
    storage->RegisterProfileItems();
}

} // namespace

wxString AX_DialogHelper::PropertyDialogTitle(const MElement& element, bool readOnly)
{
    const int kind = element.GetKind();
    wxString title;
    if (const auto* pseudo = dynamic_cast<const MPseudoState*>(&element))
        title = PseudoStateKindName(pseudo->m_subKind);
    else if (const auto* node = dynamic_cast<const MControlNode*>(&element))
        title = ControlNodeKindName(node->m_nodeKind);
    else if (const KindRow* row = FindKindRow(kind); row && row->title[0])
        title = row->title;
    else
        title = element.GetKindName();
    if (kind == MKind::Class || kind == MKind::Interface)
        if (const auto* cls = dynamic_cast<const MClass*>(&element); cls && cls->IsInnerClass())
            title = "Inner " + title;
    return title + Suffix(readOnly);
}

bool AX_DialogHelper::PseudoStateUsesStateDialog(int subKind)
{
    return PseudoStateOpensStateDialog(subKind);
}

bool AX_DialogHelper::EditElementByKind(MElement* element, wxShape* shape, wxDiagram* diagram,
                                        bool readOnly)
{
    Propagation propagation;
    const bool confirmed = RunElementDialog(element, shape, diagram, readOnly, propagation);
    if (confirmed && !readOnly)
        Propagate(element, propagation);
    return confirmed;
}

bool AX_DialogHelper::EditElementProperties(MElement* element)
{
    if (!element)
        return false;
    auto* package = dynamic_cast<MPackage*>(element);
    if (package && !package->m_loaded)
        return false;
    MModel* model = MModel::Current();
    const bool wasModified = model && model->IsModified();
    const bool readOnly = element->IsReadOnly(true);

    std::unique_ptr<MElement> copy;
    {
        BusyScope busy;
        copy.reset(element->Clone());
    }
    auto* packageCopy = dynamic_cast<MPackage*>(copy.get());
    if (package && packageCopy) {
        // While the copy's lists are edited only the package's own items
        // stand in the lookup maps, and not even those.
        package->UnregisterProfileItems();
        CloneItems(package->m_stereotypes, packageCopy->m_stereotypes);
        CloneItems(package->m_datatypes, packageCopy->m_datatypes);
    }

    Propagation propagation;
    const bool confirmed = RunElementDialog(copy.get(), nullptr, nullptr, readOnly, propagation);
    const bool applied = confirmed && !readOnly;
    if (applied) {
        BusyScope busy;
        element->Assign(*copy);
        element->AdoptMembers(false, true, nullptr);
        if (package && packageCopy) {
            CloneItems(packageCopy->m_stereotypes, package->m_stereotypes);
            CloneItems(packageCopy->m_datatypes, package->m_datatypes);
        }
        Propagate(element, propagation);
    }
    copy.reset();
    if (package) {
        package->RegisterProfileItems();
        if (applied)
            StoreProfileItems(*package);
    }
    // Taking the profile items out of the lookup maps and back is no change
    // of the model; only an applied edit leaves it modified.
    if (model)
        model->SetModified(applied || wasModified);
    return applied;
}

bool AX_DialogHelper::EditShapeElementProperties(wxShape* shape, wxDiagram* diagram)
{
    if (!shape || !diagram || !diagram->GetCanvas())
        return false;
    // A lifeline stands for the object it hangs under.
    if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(shape); lifeline && lifeline->GetOwner())
        shape = lifeline->GetOwner();
    MElement* element = nullptr;
    MElement* edited = nullptr;
    if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
        element = node->FindMetaElement();
        edited = node->GetSavedElement();
        if (!edited) {
            node->SetSavedElement(node->CreateMetaElement());
            node->UpdateSavedElement();
            edited = node->GetSavedElement();
        }
    } else if (auto* line = dynamic_cast<AX_MLineShape*>(shape)) {
        element = line->FindMetaElement();
        edited = line->GetSavedElement();
        if (!edited) {
            line->SetSavedElement(line->CreateMetaElement());
            line->UpdateSavedElement();
            edited = line->GetSavedElement();
        }
    }
    auto* package = dynamic_cast<MPackage*>(element);
    if (package && !package->m_loaded)
        return false;
    const bool readOnly = element && element->IsReadOnly(true);

    if (package)
        package->UnregisterProfileItems();
    auto* packageCopy = dynamic_cast<MPackage*>(edited);
    if (package && packageCopy && packageCopy != package) {
        CloneItems(package->m_stereotypes, packageCopy->m_stereotypes);
        CloneItems(package->m_datatypes, packageCopy->m_datatypes);
    }
    const bool confirmed = EditElementByKind(edited, shape, diagram, readOnly);
    if (wxShapeCanvas* canvas = diagram->GetCanvas()) {
        wxClientDC dc(canvas);
        canvas->PrepareDC(dc);
        diagram->Redraw(dc);
    }
    const bool applied = confirmed && !readOnly;
    // The lists of a package that keeps its own items stay in the copy: the
    // shape's undoable command puts them into the package. Any other package
    // shows no lists to edit and hands its items to its storage package.
    const bool keepsOwnItems = package && AX_ProfileItemsState::KeepsOwnItems(*package);
    if (package && packageCopy && packageCopy != package && applied && !keepsOwnItems) {
        CloneItems(packageCopy->m_stereotypes, package->m_stereotypes);
        CloneItems(packageCopy->m_datatypes, package->m_datatypes);
    }
    if (package) {
        package->RegisterProfileItems();
        if (applied && !keepsOwnItems)
            StoreProfileItems(*package);
    }
    return applied;
}

bool AX_DialogHelper::EditDiagramProperties(AX_Diagram* diagram, AX_DiagramRec& settings)
{
    wxShapeCanvas* canvas = diagram ? diagram->GetCanvas() : nullptr;
    if (!canvas)
        return false;
    MModel* model = MModel::Current();
    const MElement* record = model ? model->FindElement(diagram->GetUuid()) : nullptr;
    const bool readOnly = record && record->IsReadOnly(true);
    AX_DiagramDialog dialog(canvas->GetParent(), diagram->GetKindName() + Suffix(readOnly),
                            &settings);
    return RunPlaced(dialog, DialogGroup::Diagram, diagram);
}

bool AX_DialogHelper::EditSubElementProperties(wxWindow* parent, MElement* element,
                                               const wxString& title)
{
    if (!element)
        return false;
    const bool readOnly = element->IsReadOnly(true);
    std::unique_ptr<wxDialog> dialog;
    DialogGroup group = DialogGroup::Member;
    switch (element->GetKind()) {
    case MKind::Attribute:
    case MKind::Operation:
        dialog = std::make_unique<AX_MemberDialog>(parent, element->GetKindName(), element);
        break;
    case MKind::Parameter:
        dialog = std::make_unique<AX_MemberDialog>(parent, element->GetKindName(), element);
        // A parameter has one short page: the dialog is as low as the page
        // allows, 210 where the toolkit's font leaves room for that.
        dialog->SetSize(-1, -1, -1, std::max(210, dialog->GetBestSize().y),
                        wxSIZE_USE_EXISTING);
        group = DialogGroup::Parameter;
        break;
    case MKind::AssociationEnd:
        if (auto* end = dynamic_cast<MAssociationEnd*>(element))
            dialog = std::make_unique<AX_AssociationEndDialog>(parent, title, end);
        group = DialogGroup::AssociationEnd;
        break;
    default:
        break;
    }
    if (!dialog) {
        Prompt().MessageBox("Unrecognised sub-element", "Problem", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // The shortcuts of the diagram window in front stay off meanwhile.
    AX_MDIChildFrame* window = nullptr;
    if (AX_DiagramManager* diagrams = AX_DiagramManager::Current())
        window = DiagramWindowOf(diagrams->GetCurrentDiagram());
    RestoreDialogPlacement(dialog.get(), group);
    int result = kDialogCancel;
    {
        AcceleratorsOff off(window);
        result = RunModal(*dialog);
    }
    SaveDialogPlacement(dialog.get(), group);
    return result != kDialogCancel && !readOnly;
}
