/*
 * Stands between the diagram windows and shapes on one side and the main window, the services and
 * the dialogs on the other. Install registers one object as both shape shell and diagram windows,
 * and Uninstall takes the registrations back. Calls that need the main window look it up through
 * AX_Services each time, so they do nothing or return null while there is none. The object keeps
 * one palette and the kind it was built for; creating or activating a diagram window leads to
 * SetDiagramKind, which refills the shared symbol table with prototypes and then rebuilds the
 * palette on the main window's toolbar.
 */
#include "app/AX_DiagramShell.h"

#include "app/AX_Frame.h"
#include "app/AX_MainPanes.h"
#include "app/AX_Services.h"
#include "app/AX_Toolbar.h"
#include "app/MainMenus.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_DropSourceAll.h"
#include "diagrams/AX_DropTargetCanvas.h"
#include "diagrams/IOperationTextParser.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "diagrams/AX_Palette.h"
#include "diagrams/DiagramKindClasses.h"
#include "diagrams/InsertIds.h"
#include "dialogs/AX_AskDialogs.h"
#include "dialogs/AX_DialogHelper.h"
#include "dialogs/ShapePropertyDialogs.h"
#include "dialogs/ModalRun.h"
#include "model/AX_ModelManager.h"
#include "model/MDiagramKind.h"
#include "model/MElement.h"
#include "platform/Prompt.h"
#include "reverse/MemberTextParser.h"
#include "shapes/AX_ActionShape.h"
#include "shapes/AX_ActivityShape.h"
#include "shapes/AX_ActorShape.h"
#include "shapes/AX_ArtifactShape.h"
#include "shapes/AX_BoundaryShape.h"
#include "shapes/AX_ClassShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_ControlNodeShape.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_FragmentShape.h"
#include "shapes/AX_InteractionUseShape.h"
#include "shapes/AX_NodeShape.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_PackageShape.h"
#include "shapes/AX_StopShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_TextShape.h"
#include "shapes/AX_TimelineShape.h"
#include "shapes/AX_UseCaseShape.h"
#include "shapes/LinePrototypes.h"
#include "shapes/ShapeClasses.h"
#include "shapes/ShapeDialogs.h"

#include "shapes/AX_ChoiceShape.h"
#include "shapes/AX_ForkShape.h"
#include "shapes/AX_StateShape.h"

#include <wx/menu.h>

namespace {

// A state shape of the type, as the state tools place it.
template <unsigned char Type>
AX_ElementShape* MakeState()
{
    // The type is a template argument, not a parameter, so that each instantiation is a plain
    // function that fits PrototypeRow::make.
    auto* state = new AX_StateShape;
    state->SetStateType(Type);
    return state;
}

// Tested in order; each row gives one prototype. Kinds' own tools come with
// the palettes.
struct PrototypeRow
{
    // The name the finished prototype's symbol gets in the symbol table.
    const char* tool;
    AX_ElementShape* (*make)();
    // Set on the shape before its element is made. It tells rows of the same shape class apart:
    // Class and Interface both start as an AX_ClassShape.
    int symbolKind;
    // True switches icon mode on; false leaves the shape as its constructor made it.
    bool iconMode;
    // The stereotype to put on the new element, or "" to keep what the element comes with. It must
    // not be null, as MakePrototype reads its first character.
    const char* stereotype;
};

// Serves the rows whose shape needs nothing beyond its default constructor; the other makers set a
// type or a size first.
template <class T>
AX_ElementShape* Make()
{
    return new T;
}

template <unsigned char Type>
AX_ElementShape* MakeAction()
{
    auto* action = new AX_ActionShape;
    action->SetActionType(Type);
    return action;
}

template <unsigned char Type>
AX_ElementShape* MakeControlNode()
{
    auto* node = new AX_ControlNodeShape;
    node->SetNodeType(Type);
    return node;
}

// An activity gets the tool's own size here, because a row has no column for sizes.
AX_ElementShape* MakeActivity()
{
    auto* activity = new AX_ActivityShape;
    activity->SetSize(AX_ActivityShape::kToolWidth, AX_ActivityShape::kToolHeight, true);
    return activity;
}

// A tool may borrow another tool's shape and symbol kind and differ in the stereotype alone:
// Profile is a Package shape marked "profile", while Stereotype and Metaclass are Class shapes in
// icon mode with their own marks. Tools that show no element are not listed here, since
// MakePrototype gives each row's shape a new element; SetDiagramKind adds those by hand.
const PrototypeRow kPrototypes[] = {
    {"State", MakeState<AX_StateShape::kState>, SymbolKind::State, false, ""},
    {"Initial state", MakeState<AX_StateShape::kInitial>, SymbolKind::InitialState, false, ""},
    {"Final state", MakeState<AX_StateShape::kFinal>, SymbolKind::FinalState, false, ""},
    {"Shallow history", MakeState<AX_StateShape::kShallowHistory>, SymbolKind::ShallowHistory,
     false, ""},
    {"Deep history", MakeState<AX_StateShape::kDeepHistory>, SymbolKind::DeepHistory, false, ""},
    {"Junction", MakeState<AX_StateShape::kJunction>, SymbolKind::Junction, false, ""},
    {"Terminate", MakeState<AX_StateShape::kTerminate>, SymbolKind::Terminate, false, ""},
    {"Entry point", MakeState<AX_StateShape::kEntryPoint>, SymbolKind::EntryPoint, false, ""},
    {"Exit point", MakeState<AX_StateShape::kExitPoint>, SymbolKind::ExitPoint, false, ""},
    {"Class", Make<AX_ClassShape>, SymbolKind::Class, false, ""},
    {"Interface", Make<AX_ClassShape>, SymbolKind::Interface, true, ""},
    {"Actor", Make<AX_ActorShape>, SymbolKind::Actor, false, ""},
    {"Use case", Make<AX_UseCaseShape>, SymbolKind::UseCase, false, ""},
    {"Package", Make<AX_PackageShape>, SymbolKind::Package, false, ""},
    {"Collaboration", Make<AX_CollaborationShape>, SymbolKind::Collaboration, false, ""},
    {"Component", Make<AX_ComponentShape>, SymbolKind::Component, false, ""},
    {"Artifact", Make<AX_ArtifactShape>, SymbolKind::Artifact, false, ""},
    {"Node", Make<AX_NodeShape>, SymbolKind::Node, false, ""},
    {"Profile", Make<AX_PackageShape>, SymbolKind::Package, false, "profile"},
    {"Stereotype", Make<AX_ClassShape>, SymbolKind::Class, true, "stereotype"},
    {"Metaclass", Make<AX_ClassShape>, SymbolKind::Class, true, "metaclass"},
    {"Object", Make<AX_ObjectShape>, SymbolKind::Object, false, ""},
    {"Activity", MakeActivity, SymbolKind::Activity, false, ""},
    {"Action", MakeAction<AX_ActionShape::kPlainAction>, SymbolKind::Action, false, ""},
    {"Accept event action", MakeAction<AX_ActionShape::kAcceptEvent>,
     SymbolKind::AcceptEventAction, false, ""},
    {"Time event action", MakeAction<AX_ActionShape::kAcceptTimeEvent>,
     SymbolKind::TimeEventAction, false, ""},
    {"Send signal action", MakeAction<AX_ActionShape::kSendSignal>,
     SymbolKind::SendSignalAction, false, ""},
    {"Initial node", MakeControlNode<AX_ControlNodeShape::kInitialNode>, SymbolKind::InitialNode,
     false, ""},
    {"Activity final", MakeControlNode<AX_ControlNodeShape::kActivityFinal>,
     SymbolKind::ActivityFinal, false, ""},
    {"Flow final", MakeControlNode<AX_ControlNodeShape::kFlowFinal>, SymbolKind::FlowFinal, false,
     ""},
    {"Decision node", MakeControlNode<AX_ControlNodeShape::kDecisionNode>,
     SymbolKind::DecisionNode, false, ""},
    {"Object node", MakeControlNode<AX_ControlNodeShape::kObjectNode>, SymbolKind::ObjectNode,
     false, ""},
    {"Interaction use", Make<AX_InteractionUseShape>, SymbolKind::InteractionUse, false, ""},
};

// Turns a row into a shape ready to be a prototype. The order matters: the symbol kind is set
// first, then the constructor's element is deleted, and the new one is made, marked and stored.
AX_ElementShape* MakePrototype(const PrototypeRow& row)
{
    // Diagrams make the shapes of their records by class name: this keeps
    // every shape class, and its class record, in the program.
    static const std::vector<const wxClassInfo*> kBuilt = BuiltShapeClasses();
    AX_ElementShape* shape = row.make();
    shape->SetSymbolKind(row.symbolKind);
    // The element the constructor made is replaced by one of the row's kind;
    // only a row's own stereotype is set, so an interface stays an interface
    // and an actor keeps "actor".
    delete shape->GetSavedElement();
    // May be null, hence the test before the stereotype is set.
    MElement* element = shape->CreateMetaElement();
    if (element && *row.stereotype)
        element->SetStereotype(row.stereotype);
    // Stored even when null: the former element has been deleted, so the shape must not keep its
    // old pointer.
    shape->SetSavedElement(element);
    if (row.iconMode)
        shape->SetIconMode(true);
    return shape;
}

// Id 0 is what CreateDiagramFrame takes for a separator, so no real entry may use that id.
const InsertEntry kSeparator{0, ""};

// The kinds whose Object tool places object shapes; elsewhere (activity
// diagrams) the tool is not there yet.
bool ShowsObjects(int kind)
{
    // Sequence diagrams are included here, and SetDiagramKind then switches the lifeline on for
    // their objects alone.
    return kind == DiagramKind::Object || kind == DiagramKind::Sequence ||
           kind == DiagramKind::Communication;
}

} // namespace

// Gives the entries a kind adds to the Insert menu, in menu order. An ampersand marks the letter
// that picks the entry, and within one list no letter is used twice. That is why the same entry
// can have different letters: Association has "s" on class diagrams, where the list has no other
// "s", but "c" on use case diagrams, where "a" belongs to Actor and "s" to SystemBoundary. Check
// the whole list when adding an entry.
std::vector<InsertEntry> KindInsertEntries(int kind)
{
    switch (kind) {
    case DiagramKind::Class:
        return {{InsertId::kPackage, "&Package"}, {InsertId::kClass, "&Class"},
                {InsertId::kInterface, "&Interface"}, {InsertId::kCollaboration, "Collaboration"},
                kSeparator, {InsertId::kDependency, "&Dependency"},
                {InsertId::kAssociation, "A&ssociation"}, {InsertId::kAggregation, "Aggr&egation"},
                {InsertId::kComposition, "Co&mposition"},
                {InsertId::kGeneralization, "&Generalization"},
                {InsertId::kRealization, "&Realization"},
                {InsertId::kNestingLink, "Nesting &link"}};
    case DiagramKind::CompositeStructure:
        return {{InsertId::kClass, "&Class"}, {InsertId::kComponent, "Component"},
                {InsertId::kCollaboration, "Collaboration"}, {InsertId::kPort, "&Port"},
                {InsertId::kPart, "P&art"}, kSeparator, {InsertId::kDependency, "&Dependency"},
                {InsertId::kAssociation, "A&ssociation"}};
    case DiagramKind::Component:
        return {{InsertId::kComponent, "&Component"}, {InsertId::kArtifact, "Arti&fact"},
                {InsertId::kInterface, "&Interface"}, kSeparator,
                {InsertId::kDependency, "&Dependency"}, {InsertId::kRealization, "&Realization"},
                {InsertId::kNestingLink, "Nesting &link"}};
    case DiagramKind::Deployment:
        return {{InsertId::kNode, "&Node"}, {InsertId::kComponent, "&Component"},
                {InsertId::kArtifact, "Arti&fact"}, {InsertId::kInterface, "&Interface"},
                kSeparator, {InsertId::kAssociation, "&Association"},
                {InsertId::kDependency, "&Dependency"}, {InsertId::kDeployment, "Deplo&yment"},
                {InsertId::kManifestation, "&Manifestation"},
                {InsertId::kRealization, "&Realization"},
                {InsertId::kNestingLink, "Nesting &link"}};
    case DiagramKind::Object:
        return {{InsertId::kObject, "&Object"}, {InsertId::kClass, "&Class"}, kSeparator,
                {InsertId::kLink, "&Link"}, {InsertId::kAssociation, "A&ssociation"},
                {InsertId::kDependency, "&Dependency"}};
    case DiagramKind::Package:
        return {{InsertId::kPackage, "&Package"}, {InsertId::kInterface, "&Interface"}, kSeparator,
                {InsertId::kDependency, "&Dependency"}, {InsertId::kRealization, "&Realization"},
                {InsertId::kNestingLink, "Nesting &link"}};
    case DiagramKind::Activity:
        return {{InsertId::kActivity, "Acti&vity"}, {InsertId::kAction, "&Action"},
                {InsertId::kAcceptEventAction, "Accept event action"},
                {InsertId::kSendSignalAction, "Send signal action"},
                {InsertId::kInitialNode, "Initial node"},
                {InsertId::kActivityFinal, "Activity final"}, {InsertId::kFlowFinal, "Flow final"},
                {InsertId::kDecisionNode, "Decision node"},
                {InsertId::kHorizontalForkNode, "Horizontal fork node"},
                {InsertId::kVerticalForkNode, "Vertical fork node"},
                {InsertId::kObject, "&Object"}, {InsertId::kRegion, "Region"}, kSeparator,
                {InsertId::kControlFlow, "Control &flow"}, {InsertId::kObjectFlow, "Object flow"},
                {InsertId::kInterruptFlow, "Interrupt flow"},
                {InsertId::kDependency, "&Dependency"}, kSeparator,
                {InsertId::kSwimlane, "&Swimlane"}};
    // The State/Invariant entry has the same id as State on state machines; the difference comes
    // from SetDiagramKind, which turns the state prototype into an invariant for this kind.
    case DiagramKind::Sequence:
        return {{InsertId::kObject, "&Object"}, {InsertId::kInteractionUse, "Interaction &use"},
                kSeparator, {InsertId::kAsynchMessage, "&Message (asynch)"},
                {InsertId::kAsynchMessageToSelf, "Message to &self (asynch)"}, kSeparator,
                {InsertId::kMessage, "Message"}, {InsertId::kReturnMessage, "&Return message"},
                {InsertId::kMessageToSelf, "Message to self"}, kSeparator,
                {InsertId::kState, "State/Invariant"}, {InsertId::kStop, "Stop"},
                {InsertId::kCombinedFragment, "Combined &fragment"}};
    case DiagramKind::Communication:
        return {{InsertId::kObject, "&Object"}, {InsertId::kClass, "&Class"},
                {InsertId::kCollaboration, "Collaboration"}, kSeparator,
                {InsertId::kLink, "&Link"}, {InsertId::kDependency, "&Dependency"}};
    case DiagramKind::InteractionOverview:
        return {{InsertId::kInteractionUse, "Interaction &use"},
                {InsertId::kDecisionNode, "Decision node"},
                {InsertId::kInitialNode, "Initial node"},
                {InsertId::kActivityFinal, "Activity final"}, {InsertId::kFlowFinal, "Flow final"},
                {InsertId::kHorizontalForkNode, "Horizontal fork node"},
                {InsertId::kVerticalForkNode, "Vertical fork node"}, {InsertId::kRegion, "Region"},
                kSeparator, {InsertId::kControlFlow, "Control &flow"},
                {InsertId::kInterruptFlow, "Interrupt flow"}, kSeparator,
                {InsertId::kSwimlane, "&Swimlane"}};
    // Timing diagrams add two lifelines and no line entries, so this list needs no separator.
    case DiagramKind::Timing:
        return {{InsertId::kStateLifeline, "&State lifeline"},
                {InsertId::kValueLifeline, "&Value lifeline"}};
    case DiagramKind::UseCase:
        return {{InsertId::kActor, "&Actor"}, {InsertId::kUseCase, "&UseCase"},
                {InsertId::kSystemBoundary, "&SystemBoundary"}, kSeparator,
                {InsertId::kDependency, "&Dependency"}, {InsertId::kExtend, "&Extend"},
                {InsertId::kInclude, "&Include"}, {InsertId::kAssociation, "Asso&ciation"},
                {InsertId::kGeneralization, "&Generalization"},
                {InsertId::kRealization, "&Realization"}};
    case DiagramKind::StateMachine:
        return {{InsertId::kState, "&State"}, {InsertId::kInitialState, "&Initial state"},
                {InsertId::kFinalState, "&Final state"},
                {InsertId::kShallowHistory, "Shallow history"},
                {InsertId::kDeepHistory, "Deep history"}, {InsertId::kJunction, "&Junction"},
                {InsertId::kEntryPoint, "Entry point"}, {InsertId::kExitPoint, "Exit point"},
                {InsertId::kChoice, "&Choice"}, {InsertId::kTerminate, "Terminate"}, kSeparator,
                {InsertId::kTransition, "&Transition"}};
    case DiagramKind::Profile:
        return {{InsertId::kProfile, "&Profile"}, {InsertId::kStereotype, "&Stereotype"},
                {InsertId::kMetaclass, "&Metaclass"}, kSeparator,
                {InsertId::kExtension, "&Extension"}};
    // An unknown kind adds nothing, and its window keeps the Insert menu as CreateMainMenus made
    // it.
    default:
        return {};
    }
}

AX_ModelManager* AX_DiagramShell::GetModelManager()
{
    return ModelManager();
}

// Null while no services exist, so callers have to test the result. The services are asked on each
// call and not remembered, as they can come and go during the life of this object.
AX_Settings* AX_DiagramShell::GetSettings()
{
    AX_Services* services = AX_Services::Get();
    return services ? services->GetSettings() : nullptr;
}

// Null without services; SetDiagramKind then skips the prototypes but still builds the palette.
AX_SymbolTable* AX_DiagramShell::GetSymbolTable()
{
    AX_Services* services = AX_Services::Get();
    return services ? services->GetSymbolTable() : nullptr;
}

// Goes through the current prompt and not straight to the main window, so that a prompt put in
// front, such as the one used while report pictures are drawn, can hold the text back.
void AX_DiagramShell::SetStatusText(const wxString& text)
{
    Prompt().SetStatusText(text, 0);
}

// Without a main window the text is dropped silently.
void AX_DiagramShell::SetDocumentation(const wxString& text)
{
    AX_Services* services = AX_Services::Get();
    if (AX_Frame* frame = services ? services->GetFrame() : nullptr)
        frame->SetDocumentation(text);
}

// The text is ignored: the main window is given the element itself.
void AX_DiagramShell::ShowDocumentationOf(const MElement& element, const wxString& /*text*/)
{
    AX_Services* services = AX_Services::Get();
    if (AX_Frame* frame = services ? services->GetFrame() : nullptr)
        frame->ShowDocumentationOf(element);
}

// A node tool is one that has a name and is not a line tool. With no palette or no chosen tool
// both this and IsLineToolSelected answer false, so a false here does not mean that a line tool is
// active.
bool AX_DiagramShell::IsNodeToolSelected()
{
    AX_Palette* palette = GetPalette();
    return palette && !palette->GetCurrentToolName().empty() && !palette->IsLineTool();
}

bool AX_DiagramShell::IsLineToolSelected()
{
    AX_Palette* palette = GetPalette();
    return palette && palette->IsLineTool();
}

// Empty both when there is no palette and when the palette has no tool chosen.
wxString AX_DiagramShell::GetCurrentToolName()
{
    AX_Palette* palette = GetPalette();
    return palette ? palette->GetCurrentToolName() : wxString();
}

void AX_DiagramShell::ResetTool()
{
    if (AX_Palette* palette = GetPalette())
        palette->ResetTool();
}

// Has no effect without a palette; the name is not kept for a palette built later.
void AX_DiagramShell::SelectTool(const wxString& toolName)
{
    if (AX_Palette* palette = GetPalette())
        palette->SetCurrentToolName(toolName);
}

// Follows the chain from services to main window to panes to toolbar and gives null as soon as one
// link is missing. GetPalette compares the result with the palette's own toolbar, so it has to be
// looked up afresh and not cached.
AX_Toolbar* AX_DiagramShell::PaletteControl() const
{
    AX_Services* services = AX_Services::Get();
    AX_Frame* frame = services ? services->GetFrame() : nullptr;
    AX_MainPanes* panes = frame ? frame->GetPanes() : nullptr;
    return panes ? panes->GetPaletteToolBar() : nullptr;
}

// Use this and not m_palette wherever the palette is to be worked with, since the check for a
// replaced toolbar is made here. With no main window PaletteControl gives null, so a palette that
// still names a toolbar is dropped as well.
AX_Palette* AX_DiagramShell::GetPalette()
{
    // A palette whose control went with its main window is of no use: the
    // next window shows its kind afresh.
    if (m_palette && m_palette->GetToolbar() != PaletteControl()) {
        m_palette.reset();
        // Kind and palette are cleared together, so that no kind counts as shown without its
        // palette.
        m_kind = 0;
    }
    return m_palette.get();
}

// Makes the child window for a diagram, gives it a menu bar of its own with the kind's Insert
// entries, and shows the kind's palette. Returns null when there is no main window or no frame
// could be made for the kind. The editMenu argument may be null; otherwise it is set to null
// first, so that a failed call never leaves an old pointer in it.
AX_MDIChildFrame* AX_DiagramShell::CreateDiagramFrame(int kind, AX_DiagramView* view,
                                                      wxMenu** editMenu)
{
    AX_Services* services = AX_Services::Get();
    AX_Frame* main = services ? services->GetFrame() : nullptr;
    if (editMenu)
        *editMenu = nullptr;
    if (!main)
        return nullptr;
    // Child windows are tabs here: no size or place of their own.
    AX_MDIChildFrame* frame = CreateKindFrame(kind, view, main, wxID_ANY, wxString(),
                                              wxDefaultPosition, wxDefaultSize,
                                              wxDEFAULT_FRAME_STYLE);
    if (!frame)
        return nullptr;
    // The menus are made after the last early return, as up to the point where the bar takes them
    // nobody would delete them.
    MainMenuSet menus = CreateMainMenus(true, nullptr);
    // Appended behind whatever the Insert menu already holds. For a class diagram this adds four
    // element entries, a separator and seven line entries.
    for (const InsertEntry& entry : KindInsertEntries(kind)) {
        if (entry.id == 0)
            menus.insert->AppendSeparator();
        else
            menus.insert->Append(entry.id, entry.label);
    }
    // The bar owns the menus appended to it, and the frame owns the bar once it is set, so nothing
    // is deleted here.
    auto* bar = new wxMenuBar;
    bar->Append(menus.file, "&File");
    bar->Append(menus.diagram, "&Diagram");
    bar->Append(menus.edit, "&Edit");
    bar->Append(menus.view, "&View");
    bar->Append(menus.insert, "&Insert");
    bar->Append(menus.tools, "&Tools");
    bar->Append(menus.help, "&Help");
    frame->SetMenuBar(bar);
    // The window's own Recent Models lists the recent models; the main
    // window fills it again whenever the list changes.
    FillRecentModels(*bar);
    // The caller only borrows this menu: it goes away with the frame's menu bar.
    if (editMenu)
        *editMenu = menus.edit;
    // Called last, when the window is complete. If the palette already shows this kind, it stays
    // untouched.
    SetDiagramKind(kind);
    return frame;
}

void AX_DiagramShell::LayoutPanes()
{
    AX_Services* services = AX_Services::Get();
    if (AX_Frame* frame = services ? services->GetFrame() : nullptr)
        frame->LayoutPanes();
}

// Moving between two windows of the same kind keeps the palette as it is; a change of kind
// rebuilds it.
void AX_DiagramShell::DiagramActivated(int kind)
{
    SetDiagramKind(kind);
}

// Makes the symbol table and the palette match the kind. Prototypes are put in the table first,
// then the old palette goes and the new one adds its tools. A number outside the known kinds, such
// as 0 for no diagram, is allowed: it empties the table and leaves the common tools.
void AX_DiagramShell::SetDiagramKind(int kind)
{
    // The same kind alone is not enough to return: GetPalette also drops a palette whose toolbar
    // is gone, and then everything has to be built again.
    if (kind == m_kind && GetPalette())
        return;
    // Checked before anything is changed, so that after the message the former kind and symbols
    // are still in place and a later call can try again.
    AX_Toolbar* toolbar = PaletteControl();
    if (!toolbar) {
        Prompt().MessageBox("Toolbar not initialized.", "Problem", wxOK | wxICON_ERROR);
        return;
    }
    m_kind = kind;
    // Relies on Class being the lowest and Profile the highest number of the kinds. A new kind
    // outside this range would get neither prototypes nor palette tools.
    const bool isKind = kind >= DiagramKind::Class && kind <= DiagramKind::Profile;
    if (AX_SymbolTable* symbols = GetSymbolTable()) {
        // Cleared for unknown kinds too, so that no prototype of the former diagram stays behind.
        symbols->Clear();
        if (isKind) {
            for (const PrototypeRow& row : kPrototypes) {
                // This is the one row that depends on the kind. An activity diagram, for example,
                // gets every row of the table except Object.
                if (row.symbolKind == SymbolKind::Object && !ShowsObjects(kind))
                    continue;
                if (AX_ElementShape* prototype = MakePrototype(row)) {
                    // Objects carry a lifeline on sequence diagrams only.
                    if (auto* object = dynamic_cast<AX_ObjectShape*>(prototype))
                        object->m_lifelineOn = kind == DiagramKind::Sequence;
                    // A state on a sequence diagram is a state invariant.
                    auto* state = dynamic_cast<AX_StateShape*>(prototype);
                    // The table also makes initial states, histories and other types of the same
                    // class; the test keeps pseudo-states from becoming invariants.
                    if (state && kind == DiagramKind::Sequence && !state->IsPseudoState())
                        state->SetInvariant(true);
                    symbols->Append(new AX_Symbol(row.tool, prototype));
                }
            }
            // Choices and fork bars show no element box.
            symbols->Append(new AX_Symbol("Choice", new AX_ChoiceShape));
            // Both bars are the same class, and the constructor's argument sets the direction, so
            // each needs a symbol of its own.
            symbols->Append(
                new AX_Symbol("Horizontal fork node", new AX_ForkShape(AX_ForkShape::kHorizontal)));
            symbols->Append(
                new AX_Symbol("Vertical fork node", new AX_ForkShape(AX_ForkShape::kVertical)));
        }
        // Texts and notes show no element: their prototypes are plain boxes.
        if (isKind) {
            symbols->Append(new AX_Symbol("Text", new AX_TextShape));
            symbols->Append(new AX_Symbol("Note", new AX_NoteShape));
            // Boundaries show no element either.
            symbols->Append(new AX_Symbol("System boundary", new AX_SystemBoundaryShape));
            symbols->Append(new AX_Symbol("Region", new AX_RegionShape));
            symbols->Append(new AX_Symbol("Combined fragment", new AX_CombinedFragmentShape));
            // A stop mark is placed on an object's lifeline, not copied.
            symbols->Append(new AX_Symbol("Stop", new AX_StopShape));
            // Timing lifelines hold their texts themselves; the value
            // lifeline is the same shape of the other type.
            symbols->Append(new AX_Symbol("State lifeline", new AX_TimelineShape));
            auto* valueLifeline = new AX_TimelineShape;
            valueLifeline->m_lifelineType = AX_TimelineShape::kValueLifeline;
            symbols->Append(new AX_Symbol("Value lifeline", valueLifeline));
            // The same two kinds offer Swimlane in KindInsertEntries; keep the two places in step.
            if (kind == DiagramKind::Activity || kind == DiagramKind::InteractionOverview)
                symbols->Append(new AX_Symbol("Swimlane", new AX_SwimlaneShape));
            AppendLinePrototypes(*symbols, kind);
        }
    }
    // Hidden while its tools are exchanged, so that the half-filled toolbar is not seen.
    toolbar->Hide();
    // Released before the new palette is made. With the assignment below alone, the new palette
    // would be created on the toolbar while the old one still existed, and the old one would be
    // destroyed after it.
    m_palette.reset();
    // A palette is expected for unknown kinds as well, as it is used at once.
    m_palette = CreateKindPalette(kind, toolbar);
    m_palette->AddTools();
    toolbar->Show();
    // Tools added to a toolbar take their place only when it is realized, so this follows AddTools
    // and comes before the panes are laid out.
    toolbar->Realize();
    LayoutPanes();
    if (!isKind) {
        // The empty palette's one tool goes again: only the common tools stay.
        toolbar->DeletePaletteTools();
        // Laid out a second time, because the toolbar has changed since the call above.
        LayoutPanes();
    }
}

// Null without a main window, so the caller must be ready to show no menu.
wxMenu* AX_DiagramShell::PopupShapeMenu(wxShape* shape)
{
    AX_Services* services = AX_Services::Get();
    AX_Frame* frame = services ? services->GetFrame() : nullptr;
    return frame ? frame->PopupShapeMenu(shape) : nullptr;
}

wxMenu* AX_DiagramShell::PopupDiagramMenu(AX_Diagram* diagram)
{
    AX_Services* services = AX_Services::Get();
    AX_Frame* frame = services ? services->GetFrame() : nullptr;
    return frame ? frame->PopupDiagramMenu(diagram) : nullptr;
}

bool AX_DiagramShell::EditDiagramProperties(AX_Diagram& diagram, AX_DiagramRec& settings)
{
    return AX_DialogHelper().EditDiagramProperties(&diagram, settings);
}

bool AX_DiagramShell::AskEngineer(wxWindow* parent, const wxString& title,
                                  const wxString& message, const wxString& checkLabel,
                                  bool* checked)
{
    // The leading colons pick the free function; without them the method would call itself without
    // end.
    return ::AskEngineer(parent, title, message, checkLabel, checked);
}

namespace {

// The diagrams read operation texts with the source analysis's reader.
class MemberTextOperationParser : public IOperationTextParser
{
public:
    bool ParseOperationText(const wxString& text, MOperation* operation) override
    {
        // Here too the colons matter, as the method has the same name and the same arguments as
        // the function it passes them to.
        return ::ParseOperationText(text, operation);
    }
};

// Lives as long as the program, so the registered pointer stays valid, and its address lets
// Uninstall recognize it.
MemberTextOperationParser s_operationParser;



} // namespace

// Only pointers are handed over, so the shell has to live until Uninstall has been called with it.
void AX_DiagramShell::Install(AX_DiagramShell* shell)
{
    SetShapeShell(shell);
    SetDiagramWindows(shell);
    // Dragging: diagram canvases take texts from the model tree and the
    // palette, and the palette's tools drag out in the same format.
    SetCanvasDropTargetFactory(&AX_DropTargetCanvas::Make);
    AX_Toolbar::SetDragRunner(&AX_DropSourceAll::DragText);
    SetOperationTextParser(&s_operationParser);
    // The shapes run the dialogs library's property dialogs and pickers.
    SetShapeDialogs(&ShapePropertyDialogs());
}

// Takes back a registration only if it is still this one: a shell, dialog set or text parser that
// something else has put in place since then stays. The drop target factory and the drag runner
// are emptied without such a test. Call it before the shell is destroyed, as the shapes and
// diagrams would otherwise keep a pointer to it.
void AX_DiagramShell::Uninstall(AX_DiagramShell* shell)
{
    if (&ShapeShell() == shell)
        SetShapeShell(nullptr);
    if (&DiagramWindows() == shell)
        SetDiagramWindows(nullptr);
    SetCanvasDropTargetFactory({});
    AX_Toolbar::SetDragRunner({});
    // Compares with the shared dialog set and not with the shell, as that set is what Install
    // registered.
    if (&ShapeDialogs() == &ShapePropertyDialogs())
        SetShapeDialogs(nullptr);
    if (OperationTextParser() == &s_operationParser)
        SetOperationTextParser(nullptr);
}
