#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_Palette.h"
#include "diagrams/DiagramWindows.h"
#include "diagrams/InsertIds.h"
#include "model/AX_ModelManager.h"
#include "model/ElementStatusText.h"
#include "model/MAssociation.h"
#include "model/MDirectedRelationship.h"
#include "model/MDiagram.h"
#include "model/MElement.h"
#include "model/MGuard.h"
#include "model/MObject.h"
#include "model/MModel.h"
#include "platform/Prompt.h"
#include "shapes/AX_BaseRelationshipShape.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_ArtifactShape.h"
#include "shapes/AX_ComponentShape.h"
#include "shapes/AX_IconLabelShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_MessageShape.h"
#include "shapes/AX_NodeShape.h"
#include "shapes/AX_PackageShape.h"
#include "shapes/AX_PartShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeDialogs.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/ShapeSelection.h"
#include "shapes_framework/wxLineShape.h"

#include <wx/frame.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <optional>
#include <unordered_set>

wxIMPLEMENT_DYNAMIC_CLASS(AX_DiagramView, wxEvtHandler);

// Each entry calls a virtual operation, so a kind's view that overrides it
// receives the command without an entry of its own.
wxBEGIN_EVENT_TABLE(AX_DiagramView, wxEvtHandler)
    EVT_MENU(DiagramCommand::Cut, AX_DiagramView::OnCut)
    EVT_MENU(DiagramCommand::Copy, AX_DiagramView::OnCopy)
    EVT_MENU(DiagramCommand::Clear, AX_DiagramView::OnClear)
    EVT_MENU(DiagramCommand::Paste, AX_DiagramView::OnPaste)
    EVT_MENU(DiagramCommand::Delete, AX_DiagramView::OnDelete)
    EVT_MENU(DiagramCommand::Undo, AX_DiagramView::OnUndo)
    EVT_MENU(DiagramCommand::Redo, AX_DiagramView::OnRedo)
    EVT_MENU(DiagramCommand::HideDetails, AX_DiagramView::OnHideDetails)
    EVT_MENU(DiagramCommand::SwitchZoom, AX_DiagramView::OnSwitchZoom)
    EVT_MENU(DiagramCommand::ZoomOut, AX_DiagramView::OnZoomOut)
    EVT_MENU(DiagramCommand::ZoomIn, AX_DiagramView::OnZoomIn)
    EVT_MENU(DiagramCommand::SelectAll, AX_DiagramView::OnSelectAll)
    EVT_MENU(DiagramCommand::DeepCopy, AX_DiagramView::OnDeepCopy)
    EVT_MENU(DiagramCommand::DeepDelete, AX_DiagramView::OnDeepDelete)
    EVT_MENU(DiagramCommand::SummonRelated, AX_DiagramView::OnSummonRelated)
    EVT_MENU(DiagramCommand::DiagramProperties, AX_DiagramView::OnDiagramProperties)
    EVT_MENU(DiagramCommand::AssignFromModel, AX_DiagramView::OnAssignFromModel)
    EVT_MENU(DiagramCommand::EditProperties, AX_DiagramView::OnEditProperties)
    EVT_MENU(DiagramCommand::ExportDiagram, AX_DiagramView::OnExportDiagram)
    EVT_MENU(DiagramCommand::ExportAllDiagrams, AX_DiagramView::OnExportAllDiagrams)
    EVT_MENU(DiagramCommand::GenerateCode, AX_DiagramView::OnGenerateCode)
    EVT_MENU(DiagramCommand::AnalyzeCode, AX_DiagramView::OnAnalyzeCode)
    EVT_MENU(DiagramCommand::FindInModel, AX_DiagramView::OnFindInModel)
    EVT_MENU(DiagramCommand::DragFromTree, AX_DiagramView::OnDragFromTree)
    EVT_MENU(DiagramCommand::Straighten, AX_DiagramView::OnStraighten)
    EVT_MENU_RANGE(DiagramCommand::SendToBack, DiagramCommand::BringForward, AX_DiagramView::OnZOrder)
    EVT_MENU_RANGE(DiagramCommand::AlignTop, DiagramCommand::AlignRight, AX_DiagramView::OnAlign)
    EVT_UPDATE_UI(DiagramCommand::Straighten, AX_DiagramView::OnUpdateStraighten)
    EVT_MENU(250, AX_DiagramView::OnAddPort)
    EVT_MENU(251, AX_DiagramView::OnAddPart)
    EVT_MENU(AX_EvtHandler::kAutosizeMenuId, AX_DiagramView::OnAutosize)
    EVT_MENU(AX_EvtHandler::kIconModeMenuId, AX_DiagramView::OnIconMode)
    EVT_MENU(AX_EvtHandler::kLockInnerMenuId, AX_DiagramView::OnLockInnerElements)
    EVT_MENU(AX_EvtHandler::kHideAttributesMenuId, AX_DiagramView::OnHideAttributes)
    EVT_MENU(AX_EvtHandler::kHideOperationsMenuId, AX_DiagramView::OnHideOperations)
    EVT_MENU(AX_EvtHandler::kHideSignaturesMenuId, AX_DiagramView::OnHideSignatures)
    EVT_MENU(AX_EvtHandler::kHideNonPublicMenuId, AX_DiagramView::OnHideNonPublic)
    EVT_MENU(AX_EvtHandler::kHideNestedNameMenuId, AX_DiagramView::OnHideNestedName)
    EVT_MENU(AX_EvtHandler::kHideLocationMenuId, AX_DiagramView::OnHideLocation)
    EVT_MENU(AX_EvtHandler::kKeepStraightMenuId, AX_DiagramView::OnKeepStraight)
    EVT_MENU(AX_EvtHandler::kSplitLineMenuId, AX_DiagramView::OnSplitLine)
    EVT_MENU(AX_MessageShape::kNewOperationMenuId, AX_DiagramView::OnNewOperation)
    EVT_MENU_RANGE(AX_MessageShape::kFirstOperationMenuId, AX_MessageShape::kLastOperationMenuId,
                   AX_DiagramView::OnSetOperation)
    EVT_MENU_RANGE(DiagramCommand::FirstInsert, DiagramCommand::LastInsert, AX_DiagramView::OnInsertTool)
    EVT_UPDATE_UI(DiagramCommand::Cut, AX_DiagramView::OnUpdateCut)
    EVT_UPDATE_UI(DiagramCommand::Clear, AX_DiagramView::OnUpdateClear)
    EVT_UPDATE_UI(DiagramCommand::Copy, AX_DiagramView::OnUpdateCopy)
    EVT_UPDATE_UI(DiagramCommand::Paste, AX_DiagramView::OnUpdatePaste)
    EVT_UPDATE_UI(DiagramCommand::Delete, AX_DiagramView::OnUpdateDelete)
    EVT_UPDATE_UI(DiagramCommand::Undo, AX_DiagramView::OnUpdateUndo)
    EVT_UPDATE_UI(DiagramCommand::Redo, AX_DiagramView::OnUpdateRedo)
    EVT_UPDATE_UI(DiagramCommand::ZLevel, AX_DiagramView::OnUpdateCut)
    EVT_UPDATE_UI(DiagramCommand::AssignFromModel, AX_DiagramView::OnUpdateSelectionEdit)
    EVT_UPDATE_UI(DiagramCommand::EditProperties, AX_DiagramView::OnUpdateEditProperties)
    EVT_UPDATE_UI(DiagramCommand::DeepCopy, AX_DiagramView::OnUpdateSelectionEdit)
    EVT_UPDATE_UI(DiagramCommand::DeepDelete, AX_DiagramView::OnUpdateSelectionEdit)
    EVT_UPDATE_UI(DiagramCommand::SummonRelated, AX_DiagramView::OnUpdateSingleSelection)
wxEND_EVENT_TABLE()

namespace {

const char* const kReadOnlyStatus = "READ-ONLY diagram.";

// Insert menu ids and the tools they choose.
struct InsertTool
{
    int id;
    const char* tool;
};

// Tested in order; the row of the id names the tool the common insert command
// chooses.
const InsertTool kInsertTools[] = {
    {InsertId::kText, "Text"},
    {InsertId::kNote, "Note"},
    {InsertId::kNoteLink, "Note link"},
    {InsertId::kClass, "Class"},
    {InsertId::kInterface, "Interface"},
    {InsertId::kActor, "Actor"},
    {InsertId::kUseCase, "Use case"},
    {InsertId::kObject, "Object"},
    {InsertId::kPackage, "Package"},
    {InsertId::kState, "State"},
    {InsertId::kAction, "Action"},
    {InsertId::kInitialState, "Initial state"},
    {InsertId::kFinalState, "Final state"},
    {InsertId::kShallowHistory, "Shallow history"},
    {InsertId::kDeepHistory, "Deep history"},
    {InsertId::kHorizontalForkNode, "Horizontal fork node"},
    {InsertId::kVerticalForkNode, "Vertical fork node"},
    {InsertId::kChoice, "Choice"},
    {InsertId::kJunction, "Junction"},
    {InsertId::kEntryPoint, "Entry point"},
    {InsertId::kExitPoint, "Exit point"},
    {InsertId::kPort, "Port"},
    {InsertId::kPart, "Part"},
    {InsertId::kComponent, "Component"},
    {InsertId::kArtifact, "Artifact"},
    {InsertId::kNode, "Node"},
    {InsertId::kObjectFlow, "Object flow"},
    {InsertId::kSwimlane, "Swimlane"},
    {InsertId::kSystemBoundary, "System boundary"},
    {InsertId::kCombinedFragment, "Combined fragment"},
    {InsertId::kStop, "Stop"},
    {InsertId::kStateLifeline, "State lifeline"},
    {InsertId::kValueLifeline, "Value lifeline"},
    {InsertId::kDependency, "Dependency"},
    {InsertId::kAssociation, "Association"},
    {InsertId::kAggregation, "Aggregation"},
    {InsertId::kComposition, "Composition"},
    {InsertId::kGeneralization, "Generalization"},
    {InsertId::kRealization, "Realization"},
    {InsertId::kMessage, "Message"},
    {InsertId::kReturnMessage, "Return message"},
    {InsertId::kMessageToSelf, "Message to self"},
    {InsertId::kTransition, "Transition"},
    {InsertId::kLink, "Link"},
    {InsertId::kNestingLink, "Nesting link"},
    {InsertId::kCreateMessage, "Create message"},
    {InsertId::kDestroyMessage, "Destroy message"},
    {InsertId::kCommunicationPath, "Communication path"},
    {InsertId::kCollaboration, "Collaboration"},
    {InsertId::kActivity, "Activity"},
    {InsertId::kAcceptEventAction, "Accept event action"},
    {InsertId::kTimeEventAction, "Time event action"},
    {InsertId::kSendSignalAction, "Send signal action"},
    {InsertId::kRegion, "Region"},
    {InsertId::kControlFlow, "Control flow"},
    {InsertId::kInterruptFlow, "Interrupt flow"},
    {InsertId::kTerminate, "Terminate"},
    {InsertId::kDecisionNode, "Decision node"},
    {InsertId::kInitialNode, "Initial node"},
    {InsertId::kActivityFinal, "Activity final"},
    {InsertId::kFlowFinal, "Flow final"},
    {InsertId::kAsynchMessage, "Message (asynch)"},
    {InsertId::kAsynchMessageToSelf, "Message to self (asynch)"},
    {InsertId::kDeployment, "Deployment"},
    {InsertId::kManifestation, "Manifestation"},
    {InsertId::kExtend, "Extend"},
    {InsertId::kInclude, "Include"},
    {InsertId::kInteractionUse, "Interaction use"},
    {InsertId::kObjectNode, "Object node"},
    {InsertId::kProfile, "Profile"},
    {InsertId::kStereotype, "Stereotype"},
    {InsertId::kMetaclass, "Metaclass"},
    {InsertId::kExtension, "Extension"},
};

} // namespace

wxString InsertCommandToolName(int id)
{
    for (const InsertTool& entry : kInsertTools)
        if (entry.id == id)
            return entry.tool;
    return wxString();
}

AX_DiagramView::AX_DiagramView() : m_commandProcessor(std::make_unique<AX_CommandProcessor>(100))
{
}

AX_DiagramView::~AX_DiagramView()
{
    // The commands hold shapes of the document: they go before it does.
    m_commandProcessor->ClearCommands();
    m_commandProcessor.reset();
    m_selection.clear();
    m_selectionSet.clear();
    // A window destroyed with the main window never closed its view.
    if (AX_DiagramManager* manager = AX_DiagramManager::Current(); manager && m_diagram)
        manager->RemoveOpenDiagram(m_diagram);
    delete m_diagram;
    m_diagram = nullptr;
    if (m_canvas) {
        m_canvas->SetDiagram(nullptr);
        m_canvas->Destroy();
        m_canvas = nullptr;
    }
    m_frame = nullptr;
}

void AX_DiagramView::SetDiagram(AX_Diagram* diagram)
{
    m_diagram = diagram;
    if (m_diagram)
        m_diagram->SetDiagramView(this);
}

void AX_DiagramView::SetCanvas(AX_Canvas* canvas)
{
    m_canvas = canvas;
}

bool AX_DiagramView::ProcessEvent(wxEvent& event)
{
    if (m_closing)
        return true;
    return wxEvtHandler::ProcessEvent(event);
}

void AX_DiagramView::Activate(bool active)
{
    AX_DiagramManager* manager = AX_DiagramManager::Current();
    if (!manager || !m_diagram)
        return;
    if (active && !m_closing) {
        manager->SetCurrentDiagram(m_diagram->GetUuid());
        // The status bar names the diagram whose window is in front.
        manager->ShowDiagramStatus("__X");
    } else if (manager->GetCurrentDiagramUuid() == m_diagram->GetUuid()) {
        manager->SetCurrentDiagram(wxString());
    }
}

bool AX_DiagramView::Close()
{
    if (m_closing)
        return true;
    if (!m_diagram)
        return false;
    m_closing = true;
    // A diagram tab goes with its frame; hiding it first is not possible
    // here (the toolkit hides only windows of their own).
    if (m_frame && !dynamic_cast<wxMDIChildFrame*>(m_frame))
        m_frame->Hide();
    m_diagram->StoreToModel();
    if (AX_DiagramManager* manager = AX_DiagramManager::Current()) {
        manager->SelectTreeItem(m_diagram->GetUuid(), false);
        manager->RemoveOpenDiagram(m_diagram);
    }
    m_diagram->SetCanvas(nullptr);
    return true;
}

void AX_DiagramView::RefreshWindows()
{
    if (m_canvas)
        m_canvas->Refresh();
}

void AX_DiagramView::Redraw(wxDC* dc)
{
    if (m_canvas && m_diagram && dc)
        m_diagram->Redraw(*dc);
}

void AX_DiagramView::RefreshCurrentDiagram()
{
    if (AX_DiagramManager* manager = AX_DiagramManager::Current())
        manager->RefreshCurrentDiagram();
}

// --- commands ---

void AX_DiagramView::OnUndo(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed() || !m_commandProcessor)
        return;
    // The steps of an undo each ask for what changed to be repainted; the
    // diagram is compared with what the window showed once, as it ends.
    std::optional<wxShapeCanvas::ChangesHold> hold;
    if (m_canvas)
        hold.emplace(*m_canvas);
    const AX_DiagramCommand* command = m_commandProcessor->GetCurrentCommand();
    const StepReach reach = ReachOf(command);
    std::optional<AX_EvtHandler::CallerBuildsTexts> texts;
    if (BuildsTouchedTexts(reach, command))
        texts.emplace();
    m_commandProcessor->Undo();
    RefreshCurrentDiagram();
    RefreshAfterStep(reach, command);
}

void AX_DiagramView::OnRedo(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed() || !m_commandProcessor)
        return;
    std::optional<wxShapeCanvas::ChangesHold> hold;
    if (m_canvas)
        hold.emplace(*m_canvas);
    const AX_DiagramCommand* command = m_commandProcessor->GetRedoCommand();
    const StepReach reach = ReachOf(command);
    std::optional<AX_EvtHandler::CallerBuildsTexts> texts;
    if (BuildsTouchedTexts(reach, command))
        texts.emplace();
    m_commandProcessor->Redo();
    RefreshAfterStep(reach, command);
}

AX_DiagramView::StepReach AX_DiagramView::ReachOf(const AX_DiagramCommand* command)
{
    if (!command)
        return StepReach::kShapes;
    if (command->ChangesProperties())
        return StepReach::kLooks;
    return command->MovesShapesOnly() ? StepReach::kPlaces : StepReach::kShapes;
}

bool AX_DiagramView::BuildsTouchedTexts(StepReach reach, const AX_DiagramCommand* command)
{
    return reach == StepReach::kShapes && command && AX_Diagram::TellsWhatItTouches(*command);
}

void AX_DiagramView::RefreshAfterStep(StepReach reach, const AX_DiagramCommand* command)
{
    if (m_diagram) {
        // A step that added or removed shapes builds again the texts of
        // what it touched once its containers are fitted to what they hold,
        // or all of them when it cannot say what that was.
        const bool touched = BuildsTouchedTexts(reach, command);
        SelectInnerShapes(false);
        m_diagram->RebuildInnerShapes();
        m_diagram->TuneSizes();
        // A step that moved shapes alone left every text as it was; a step
        // that exchanged properties may change how any shape of their
        // elements looks, so all the window shows is painted again.
        if (reach == StepReach::kLooks) {
            m_diagram->Refresh(true);
        } else {
            if (touched)
                m_diagram->RebuildTextsTouchedBy(*command);
            else if (reach == StepReach::kShapes)
                m_diagram->RebuildTexts();
            m_diagram->RefreshChanges(false);
        }
    }
    // The tree names relationships by their ends: a step that moved shapes
    // alone or says what it touched renamed no element, and an element it
    // moved to another owner had the names that show it made again as it
    // moved.
    if (reach == StepReach::kPlaces || BuildsTouchedTexts(reach, command))
        return;
    if (AX_DiagramManager* manager = AX_DiagramManager::Current())
        manager->RefreshTreeItemTexts(true, nullptr);
}

void AX_DiagramView::OnSelectAll(wxCommandEvent& /*event*/)
{
    SelectAll(true);
}

void AX_DiagramView::OnHideDetails(wxCommandEvent& /*event*/)
{
    if (!m_canvas || !m_diagram)
        return;
    m_diagram->SetHideDetails(!m_diagram->GetHideDetails());
    if (m_frame && m_frame->GetMenuBar())
        if (wxMenuItem* item = m_frame->GetMenuBar()->FindItem(DiagramCommand::HideDetails))
            if (item->IsCheckable())
                item->Check(m_diagram->GetHideDetails());
    m_diagram->Refresh(true);
    m_canvas->Refresh();
}

void AX_DiagramView::OnDiagramProperties(wxCommandEvent& /*event*/)
{
    // Not while another operation holds the model.
    MGuard guard;
    if (!guard.MayProceed())
        return;
    EditDiagramSettings();
}

void AX_DiagramView::EditDiagramSettings()
{
    if (!m_canvas || !m_diagram)
        return;
    AX_DiagramRec settings;
    m_diagram->GetSettings(settings);
    const AX_DiagramRec before = settings;
    const bool confirmed = DiagramWindows().EditDiagramProperties(*m_diagram, settings);
    AX_DiagramManager* manager = AX_DiagramManager::Current();
    if (confirmed && SettingsDiffer(settings, before)) {
        MDiagram* record = m_diagram->GetDiagramElement();
        if (!record) {
            Prompt().MessageBox("Cannot find diagram in the model. uuid: " + m_diagram->GetUuid(),
                                "Problem", wxOK | wxICON_ERROR);
            return;
        }
        if (!m_diagram->IsReadOnly() && !record->IsReadOnly(true)) {
            m_diagram->SetSettings(settings);
            ReapplyZoom();
            if (m_frame) {
                if (manager)
                    manager->UpdateDiagramTitle(m_diagram);
                if (wxMenuBar* bar = m_frame->GetMenuBar())
                    if (wxMenuItem* item = bar->FindItem(DiagramCommand::HideDetails);
                        item && item->IsCheckable())
                        item->Check(m_diagram->GetHideDetails());
            }
            m_diagram->WriteSettings(*record);
            m_diagram->SetModified(true);
            if (AX_ModelManager* models = ShapeModelManager())
                models->SetModified(true);
            m_diagram->Refresh(true);
            if (manager)
                manager->UpdateTreeItem(m_diagram->GetUuid());
        }
    }
    if (manager)
        manager->RefreshDiagrams(true);
    else
        m_diagram->Refresh(true);
}

void AX_DiagramView::OnEditProperties(wxCommandEvent& event)
{
    MGuard guard;
    if (!guard.MayProceed())
        return;
    // The first selected shape in the diagram's order, whatever order the
    // shapes were selected in.
    wxShape* shape = GetFirstSelectedShape();
    auto* handler = shape ? dynamic_cast<AX_EvtHandler*>(shape->GetEventHandler()) : nullptr;
    if (!m_canvas || !m_diagram || !handler) {
        event.Skip();
        return;
    }
    handler->EditProperties(wxString());
}

void AX_DiagramView::OnUpdateEditProperties(wxUpdateUIEvent& event)
{
    if (m_selection.empty()) {
        event.Skip();
        return;
    }
    event.Enable(m_diagram != nullptr);
}

void AX_DiagramView::OnAssignFromModel(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!m_canvas || !m_diagram || m_selection.empty())
        return;
    wxShape* shape = m_selection.front();
    MElement* element = nullptr;
    if (auto* node = dynamic_cast<AX_MShape*>(shape))
        element = node->FindMetaElement();
    else if (auto* line = dynamic_cast<AX_MLineShape*>(shape))
        element = line->FindMetaElement();
    else
        return;
    wxString uuid;
    if (!ShapeDialogs().SelectElementFromModel(shape, uuid) || uuid.empty())
        return;
    AX_ModelManager* models = ShapeModelManager();
    if (auto* object = dynamic_cast<MObject*>(element)) {
        // An object shows an instance: the pick names what it is an instance of.
        MElement* classifier = models ? models->FindElement(uuid) : nullptr;
        object->m_classUuid = classifier ? uuid : wxString();
        if (classifier)
            object->SetStereotype(classifier->m_stereotype);
        if (models)
            models->SetModified(true);
    } else if (auto* handler = dynamic_cast<AX_EvtHandler*>(shape->GetEventHandler())) {
        handler->AssignFromModel(uuid);
    }
    if (AX_DiagramManager* manager = AX_DiagramManager::Current())
        manager->RefreshDiagrams(true);
    else
        m_diagram->Refresh(true);
}

void AX_DiagramView::OnInsertTool(wxCommandEvent& event)
{
    AX_Palette* palette = DiagramWindows().GetPalette();
    if (!palette)
        return;
    // Text, note and note link have buttons of their own in every palette.
    for (size_t index = 1; index < CommonPaletteTools().size(); ++index) {
        if (CommonPaletteTools()[index].insertId == event.GetId()) {
            palette->SelectTool(PaletteToolId::Pointer + static_cast<int>(index));
            return;
        }
    }
    const wxString tool = InsertCommandToolName(event.GetId());
    if (!tool.empty())
        palette->SetCurrentToolName(tool);
}

void AX_DiagramView::OnInsertKindTool(wxCommandEvent& event)
{
    AX_Palette* palette = DiagramWindows().GetPalette();
    if (!palette || !m_diagram)
        return;
    const std::vector<PaletteTool>& tools = KindPaletteTools(m_diagram->GetKind());
    for (size_t index = 0; index < tools.size(); ++index) {
        if (tools[index].insertId == event.GetId()) {
            palette->SelectTool(PaletteToolId::FirstKindTool + static_cast<int>(index));
            return;
        }
    }
    const wxString tool = InsertCommandToolName(event.GetId());
    if (!tool.empty())
        palette->SetCurrentToolName(tool);
}

void AX_DiagramView::BindKindInsertIds(int kind)
{
    for (const PaletteTool& tool : KindPaletteTools(kind))
        if (tool.insertId)
            Bind(wxEVT_MENU, &AX_DiagramView::OnInsertKindTool, this, tool.insertId);
}

void AX_DiagramView::OnUpdateUndo(wxUpdateUIEvent& event)
{
    event.Enable(m_diagram && m_commandProcessor && !m_diagram->IsReadOnly() &&
                 m_commandProcessor->CanUndo());
}

void AX_DiagramView::OnUpdateRedo(wxUpdateUIEvent& event)
{
    event.Enable(m_diagram && m_commandProcessor && !m_diagram->IsReadOnly() &&
                 m_commandProcessor->CanRedo());
}

// --- selection ---

std::vector<wxShape*> AX_DiagramView::PrimaryShapes() const
{
    std::vector<wxShape*> shapes;
    if (m_diagram)
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (shape && IsPrimaryShape(shape))
                shapes.push_back(shape);
    return shapes;
}

void AX_DiagramView::SetShapeSelected(wxShape* shape, bool selected)
{
    if (!shape)
        return;
    if (selected) {
        if (m_selectionSet.insert(shape).second)
            m_selection.push_back(shape);
    } else if (m_selectionSet.erase(shape) != 0) {
        m_selection.erase(std::find(m_selection.begin(), m_selection.end(), shape));
    }
}

void AX_DiagramView::GetSelectedShapes(std::vector<wxShape*>& out, wxClassInfo* filter)
{
    if (!m_diagram)
        return;
    // Lines and boxes first, in reverse document order, then the rest.
    for (wxShape* shape : *m_diagram->GetShapeList()) {
        // Most shapes are not selected: that is asked before their kind.
        if (!shape || !shape->Selected() || shape->GetParent() || !IsPrimaryShape(shape))
            continue;
        if (filter && !shape->GetClassInfo()->IsKindOf(filter))
            continue;
        if (dynamic_cast<wxLineShape*>(shape) || dynamic_cast<AX_BoxShape*>(shape))
            out.insert(out.begin(), shape);
        else
            out.push_back(shape);
    }
}

wxShape* AX_DiagramView::GetFirstSelectedShape() const
{
    if (!m_diagram)
        return nullptr;
    for (wxShape* shape : *m_diagram->GetShapeList())
        if (shape && shape->Selected() && !shape->GetParent() && IsPrimaryShape(shape))
            return shape;
    return nullptr;
}

void AX_DiagramView::SelectAll(bool select)
{
    if (!m_canvas || !m_diagram)
        return;
    m_bulkSelecting = true;
    {
        // The shapes are marked one by one without drawing; the window then
        // paints once where they changed.
        wxShapeCanvas::DrawingHold hold(*m_canvas);
        ShapeCanvasDC dc(m_canvas);
        // Selecting a line with labels adds label shapes to the shape list:
        // the walk goes over the primary shapes as they were (only the
        // selected ones when deselecting, which are all it changes).
        std::vector<wxShape*> shapes;
        if (select) {
            shapes = PrimaryShapes();
            m_selectionSet.reserve(m_selectionSet.size() + shapes.size());
            m_selection.reserve(m_selection.size() + shapes.size());
        } else {
            for (wxShape* shape : *m_diagram->GetShapeList())
                if (shape && shape->Selected() && IsPrimaryShape(shape))
                    shapes.push_back(shape);
        }
        bool anyDeselected = false;
        for (wxShape* shape : shapes) {
            if (shape->GetParent())
                continue;
            if (select) {
                // A shape selected with its handles already keeps them:
                // selecting it again would give it a second set.
                if (!shape->Selected() || !shape->HasControlPoints())
                    shape->Select(true, &dc);
                SetShapeSelected(shape, true);
            } else if (shape->Selected()) {
                shape->Select(false, &dc);
                anyDeselected = m_selectionSet.erase(shape) != 0 || anyDeselected;
            }
        }
        // The deselected shapes leave the selection together at the end
        // (one by one, each would move all the others up): they are those
        // no longer in the set, which holds exactly the listed ones.
        if (m_selectionSet.empty())
            m_selection.clear();
        else if (anyDeselected)
            std::erase_if(m_selection,
                          [&](const wxShape* shape) { return m_selectionSet.count(shape) == 0; });
    }
    m_canvas->RefreshChanges();
    m_bulkSelecting = false;
}

void AX_DiagramView::SelectInnerShapes(bool select)
{
    if (!m_canvas || !m_diagram)
        return;
    // Only a selected container (selecting), a selected nested shape
    // (deselecting) or a selected shape with ports has anything to do here.
    // Those are looked for among the selected shapes of every diagram, which
    // are far fewer than the shapes of this one.
    const bool anyToDo = std::any_of(
        SelectedShapes().begin(), SelectedShapes().end(), [select](wxShape* shape) {
            if (auto* node = KindCast<AX_MShape>(shape))
                if (select ? !node->GetInnerShapes().empty() : !node->GetContainerId().empty())
                    return true;
            auto* element = KindCast<AX_ElementShape>(shape);
            return element && !element->GetPorts().empty();
        });
    if (!anyToDo)
        return;
    ShapeCanvasDC dc(m_canvas);
    auto mark = [&](wxShape* shape, bool on) {
        if (shape && shape->Selected() != on) {
            shape->Select(on, &dc);
            SetShapeSelected(shape, on);
        }
    };
    // Selecting takes in shapes further on, which are then looked at too;
    // deselecting looks only at shapes selected now.
    std::vector<wxShape*> shapes;
    if (select) {
        shapes = PrimaryShapes();
    } else if (m_diagram) {
        for (wxShape* shape : *m_diagram->GetShapeList())
            if (shape && shape->Selected() && IsPrimaryShape(shape))
                shapes.push_back(shape);
    }
    for (wxShape* shape : shapes) {
        if (!shape || !shape->Selected() || KindCast<wxLineShape>(shape) ||
            !IsPrimaryShape(shape))
            continue;
        if (auto* node = KindCast<AX_MShape>(shape)) {
            if (select && !node->GetInnerShapes().empty()) {
                std::vector<wxShape*> nested;
                std::vector<wxShape*> visited{shape};
                CollectNestedShapes(shape, nested, visited);
                for (wxShape* inner : nested)
                    mark(inner, true);
            } else if (!select && !node->GetContainerId().empty()) {
                mark(node, false);
            }
        }
        // Ports go with the shape they hang on.
        if (auto* element = KindCast<AX_ElementShape>(shape))
            for (wxShape* port : element->GetPorts())
                if (port && port->GetCanvas())
                    mark(port, select && element->Selected());
    }
}

void AX_DiagramView::SelectEnclosedShapes()
{
    if (!m_canvas || !m_diagram)
        return;
    ShapeCanvasDC dc(m_canvas);
    // Every shape of the snapshot is a primary shape. What the pairs below
    // ask of a shape (its kind and extent) is worked out once per shape:
    // selecting shapes changes neither.
    const std::vector<wxShape*> shapes = PrimaryShapes();
    struct Facts
    {
        AX_MShape* node = nullptr;
        bool box = false;
        bool line = false;
        double width = 0;
        double height = 0;
    };
    std::vector<Facts> facts(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        Facts& f = facts[i];
        f.node = KindCast<AX_MShape>(shapes[i]);
        auto* box = KindCast<AX_BoxShape>(shapes[i]);
        f.box = box != nullptr;
        f.line = KindCast<wxLineShape>(shapes[i]) != nullptr;
        if (f.node) {
            f.width = f.node->GetWidth();
            f.height = f.node->GetHeight();
        } else if (box) {
            f.width = box->GetWidth();
            f.height = box->GetHeight();
        }
    }
    // The places of the boxes, and of the shapes a folder may take.
    std::vector<size_t> boxes;
    std::vector<size_t> takenByFolders;
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (facts[i].line)
            continue;
        if (facts[i].box)
            boxes.push_back(i);
        if (facts[i].box || facts[i].node)
            takenByFolders.push_back(i);
    }
    auto strictlyInside = [&](size_t o, size_t i) {
        const wxShape* outer = shapes[o];
        const wxShape* inner = shapes[i];
        const long oLeft = std::lround(outer->GetX() - facts[o].width * 0.5);
        const long oRight = std::lround(outer->GetX() + facts[o].width * 0.5);
        const long oTop = std::lround(outer->GetY() - facts[o].height * 0.5);
        const long oBottom = std::lround(outer->GetY() + facts[o].height * 0.5);
        const long ix = static_cast<long>(inner->GetX());
        const long iy = static_cast<long>(inner->GetY());
        const long hw = static_cast<long>(facts[i].width * 0.5);
        const long hh = static_cast<long>(facts[i].height * 0.5);
        return oLeft < ix - hw && ix + hw < oRight && oTop < iy - hh && iy + hh < oBottom;
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        wxShape* outer = shapes[s];
        if (!outer->Selected())
            continue;
        const AX_MShape* node = facts[s].node;
        const bool topNode = node && node->GetContainerId().empty();
        // A folder-like shape takes the model-bound shapes inside it; any
        // shape with an extent takes the boxes inside it.
        const bool folder = topNode && (dynamic_cast<AX_PackageShape*>(outer) ||
                                        dynamic_cast<AX_ComponentShape*>(outer) ||
                                        dynamic_cast<AX_ArtifactShape*>(outer) ||
                                        dynamic_cast<AX_NodeShape*>(outer));
        const bool hasExtent = topNode || facts[s].box;
        if (!folder && !hasExtent)
            continue;
        // Only shapes of a kind the outer one takes are looked at, in order.
        const std::vector<size_t>& kinds = folder ? takenByFolders : boxes;
        for (auto at = std::upper_bound(kinds.begin(), kinds.end(), s); at != kinds.end(); ++at) {
            const size_t v = *at;
            wxShape* inner = shapes[v];
            if (!((folder && facts[v].node) || (hasExtent && facts[v].box)))
                continue;
            if (!inner->Selected() && strictlyInside(s, v)) {
                inner->Select(true, &dc);
                SetShapeSelected(inner, true);
            }
        }
    }
}

void AX_DiagramView::TuneContainerSize(wxShape* shape)
{
    if (!m_diagram)
        return;
    auto* top = dynamic_cast<AX_ElementShape*>(m_diagram->GetTopContainer(shape));
    if (top && !top->GetInnerShapes().empty())
        top->FitToInnerShapes();
}

// --- the container under a dragged shape ---

namespace {

// The highlighted drop container: its shape id and the shape itself.
struct DropTarget
{
    wxString id;
    wxShape* shape = nullptr;
};

DropTarget& TheDropTarget()
{
    static DropTarget target;
    return target;
}

} // namespace

void ResetDropTarget(bool removeHighlight)
{
    DropTarget& target = TheDropTarget();
    if (removeHighlight && target.shape)
        target.shape->SetHighlight(false);
    target.id.clear();
    target.shape = nullptr;
}

wxShape* GetDropTargetShape()
{
    return TheDropTarget().shape;
}

void AX_DiagramView::ResetDropTarget(bool removeHighlight)
{
    ::ResetDropTarget(removeHighlight);
}

void AX_DiagramView::HighlightDropContainer(wxDC& dc, wxShape* shape, double x, double y)
{
    if (!m_canvas || !m_diagram || m_diagram->IsReadOnly() || m_diagram->LocksInnerElements())
        return;
    auto* element = dynamic_cast<AX_ElementShape*>(shape);
    if ((element && element->m_lockInner) || !dynamic_cast<AX_MShape*>(shape) ||
        dynamic_cast<AX_PortShape*>(shape) || dynamic_cast<AX_PartShape*>(shape))
        return;
    wxShape* container = m_diagram->FindContainerAt(shape, x, y, -10.0);
    DropTarget& target = TheDropTarget();
    if (container && container->GetId() != target.id) {
        if (target.shape)
            target.shape->SetHighlight(false);
        target.shape = container;
        target.id = container->GetId();
        container->SetHighlight(true);
    } else if (!container && target.shape) {
        target.shape->SetHighlight(false);
        target.id.clear();
        target.shape = nullptr;
    } else {
        return;
    }
    // The drag outline is drawn in exclusive-or mode: the diagram is drawn
    // afresh under it and the context given back as it was.
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    const wxRasterOperationMode function = dc.GetLogicalFunction();
    dc.SetLogicalFunction(wxCOPY);
    m_diagram->Clear(dc);
    m_diagram->Redraw(dc);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    dc.SetLogicalFunction(function);
}

void AX_DiagramView::ShowShapeInfo(wxShape* shape)
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!shape || !manager || !manager->GetModel())
        return;
    // Icon labels and ports show their own status (so will the message
    // arrows beside communication links, when their class comes).
    if (dynamic_cast<AX_IconLabelShape*>(shape) || dynamic_cast<AX_PortShape*>(shape))
        return;
    wxString uuid;
    // Element shapes always lead to their tree item; a line only while its
    // own flag allows (a sequence message clears it).
    bool selectInTree = false;
    if (auto* element = dynamic_cast<AX_ElementShape*>(shape)) {
        uuid = element->GetElementUuid();
        selectInTree = true;
    } else if (auto* line = dynamic_cast<AX_BaseRelationshipShape*>(shape)) {
        uuid = line->GetElementUuid();
        selectInTree = line->m_selectInTree;
    }
    MElement* element = uuid.empty() ? nullptr : manager->FindElement(uuid);
    if (!element) {
        ShapeShell().SetStatusText("...");
        return;
    }
    ShapeShell().SetStatusText(ElementStatusText(*element));
    if (element->GetKind() == MKind::Diagram) {
        wxString documentation;
        element->GetTag("documentation", documentation);
        ShapeShell().ShowDocumentationOf(*element, documentation);
    } else {
        ShapeShell().ShowDocumentationOf(*element, element->m_documentation);
    }
    if (selectInTree)
        if (AX_DiagramManager* diagrams = AX_DiagramManager::Current())
            diagrams->SelectTreeItem(element->GetUuid(), false);
}
