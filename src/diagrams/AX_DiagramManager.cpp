/*
 * Keeps track of the open diagrams and links them with the project tree, the model and the status
 * bar. The documents and their uuids stand in two lists, and the current diagram is held as a uuid
 * that is looked up among the documents on each request. Opening and creating follow one order:
 * make the diagram, add it to the lists, fill it, then make it current. Closing asks the window to
 * close and leaves it to RemoveOpenDiagram to take the document off the lists. A history of opened
 * uuids serves the way back to the previous diagram.
 */
#include "diagrams/AX_DiagramManager.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramFactory.h"
#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_MDIChildFrame.h"
#include "diagrams/AX_Printout.h"
#include "diagrams/DiagramWindows.h"
#include "diagrams/IProjectTree.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_TagPacker.h"
#include "model/AX_ModelManager.h"
#include "model/MActivity.h"
#include "model/MContainer.h"
#include "model/MCollaboration.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStateMachine.h"
#include "model/MTextSieve.h"
#include "model/MTextUtil.h"
#include "model/MUuidMap.h"
#include "model/OwnedTree.h"
#include "platform/Prompt.h"
#include "shapes/ShapeServices.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include <wx/msgdlg.h>

#include <wx/cmndata.h>
#include <wx/event.h>

namespace {
AX_DiagramManager* g_current = nullptr;
}

// The first manager made becomes the current one, and later ones do not replace it while it lives.
AX_DiagramManager::AX_DiagramManager()
{
    if (!g_current)
        g_current = this;
}

// A manager that is not the current one leaves the pointer alone. When the current one goes, no
// other takes its place until a new one is constructed.
AX_DiagramManager::~AX_DiagramManager()
{
    if (g_current == this)
        g_current = nullptr;
}

AX_DiagramManager* AX_DiagramManager::Current()
{
    return g_current;
}

// Passes the event to the view of the current diagram. False means that there was no view to take
// it or that the view is closing, so the caller can go on with the event.
bool AX_DiagramManager::ProcessEvent(wxEvent& event)
{
    AX_Diagram* current = GetCurrentDiagram();
    AX_DiagramView* view = current ? current->GetDiagramView() : nullptr;
    if (!view || view->IsClosing())
        return false;
    return view->ProcessEvent(event);
}

void AX_DiagramManager::RefreshAll()
{
    if (m_projectTree)
        m_projectTree->Rebuild();
    if (AX_Diagram* current = GetCurrentDiagram()) {
        current->UpdateDynamicSize();
        if (current->GetDiagramView())
            current->GetDiagramView()->ReapplyZoom();
    }
    for (AX_Diagram* diagram : m_documents)
        diagram->Refresh(true);
    Prompt().SetStatusText(wxEmptyString, 0);
    ShowDiagramStatus("__X");
}

// Makes the uuid current even if it was listed before. This touches the uuid list alone: until
// AddOpenDiagram brings in the document, GetCurrentDiagram gives null for it.
void AX_DiagramManager::RegisterOpenDiagram(const wxString& uuid)
{
    if (std::find(m_openDiagrams.begin(), m_openDiagrams.end(), uuid) == m_openDiagrams.end())
        m_openDiagrams.push_back(uuid);
    m_currentDiagram = uuid;
}

// A uuid that is not in the list is ignored and the current diagram stays, so a diagram has to be
// added before it can be made current.
void AX_DiagramManager::SetCurrentDiagram(const wxString& uuid)
{
    if (std::find(m_openDiagrams.begin(), m_openDiagrams.end(), uuid) != m_openDiagrams.end())
        m_currentDiagram = uuid;
}

// When the current diagram goes, the last one in the list takes over. RemoveOpenDiagram differs
// here: it leaves no diagram current.
void AX_DiagramManager::UnregisterOpenDiagram(const wxString& uuid)
{
    std::erase(m_openDiagrams, uuid);
    if (m_currentDiagram == uuid)
        m_currentDiagram = m_openDiagrams.empty() ? wxString() : m_openDiagrams.back();
}

void AX_DiagramManager::AddTreeElementItem(MElement* element)
{
    if (m_projectTree && element)
        m_projectTree->AddElementItem(*element);
}

namespace {

// Builds again, on each diagram, the texts of the shapes that show an element
// of `shown`.
void RebuildTextsShowing(const std::vector<AX_Diagram*>& documents,
                         const std::unordered_set<wxString, UuidTextHash>& shown)
{
    // Most shapes show none of them: the sieve turns those away without
    // hashing their uuids.
    MTextSieve sieve;
    for (const wxString& uuid : shown)
        sieve.Mark(uuid);
    // The tests run from cheap to dear. A sieve that answers yes may be mistaken, so the set has
    // the last word; a no is final.
    const auto shows = [&shown, &sieve](const wxString& shapeUuid) {
        return !shapeUuid.empty() && sieve.MayHold(shapeUuid) && shown.count(shapeUuid) != 0;
    };
    // A diagram on which no text was rebuilt is not redrawn.
    for (AX_Diagram* diagram : documents)
        if (diagram->RebuildTextsShowing(shows))
            diagram->RefreshChanges(false);
}

} // namespace

// Without a project tree nothing is done, and the shapes are not rebuilt either. Relationships and
// diagrams stop after their own tree item.
void AX_DiagramManager::UpdateTreeItem(const wxString& uuid)
{
    if (!m_projectTree)
        return;
    m_projectTree->UpdateItem(uuid);
    // Relationship items name their ends: those ending at the element, or at
    // what it holds by a scoped name, show its name as it is now (a class
    // renamed in its property dialog).
    MModel* model = MModel::Current();
    const MElement* element = model ? model->FindElement(uuid) : nullptr;
    if (!element || element->IsRelationship() || element->GetKind() == MKind::Diagram)
        return;
    m_projectTree->RefreshItemTexts(true, element);
    // The shapes of what it holds name it in their scoped names, on every
    // open diagram: the step that renamed it builds its own diagram only.
    std::unordered_set<wxString, UuidTextHash> shown;
    VisitOwnedTree(*element, [&shown](const MElement& below) { shown.insert(below.GetUuid()); });
    RebuildTextsShowing(m_documents, shown);
}

void AX_DiagramManager::RefreshTreeSubtree(const wxString& uuid)
{
    if (m_projectTree)
        m_projectTree->RefreshSubtree(uuid);
}

void AX_DiagramManager::ShowMovedElement(const wxString& uuid, const wxString& oldOwnerUuid)
{
    MModel* model = MModel::Current();
    const MElement* element = model ? model->FindElement(uuid) : nullptr;
    // The element may have left the model, in which case there is no new owner to show and the old
    // owner's branch is all that needs a refresh.
    if (!element) {
        RefreshTreeSubtree(oldOwnerUuid);
        return;
    }
    const wxString newOwnerUuid = element->GetOwnerContainerUuid(false);
    if (m_projectTree)
        m_projectTree->ShowMovedElement(uuid, oldOwnerUuid, newOwnerUuid);
    // What a shape shows of the move: its element's scoped name and the
    // package it is "from" (of the moved element and all it holds), and the
    // compartments of the two owners. Other shapes name elements by their
    // plain names, which a move leaves alone.
    std::unordered_set<wxString, UuidTextHash> shown;
    VisitOwnedTree(*element, [&shown](const MElement& below) { shown.insert(below.GetUuid()); });
    // The container and the direct owner may be the same element or two different ones; the set
    // drops the repeat. An empty uuid is kept out, since it names no element.
    for (const wxString& owner : {oldOwnerUuid, newOwnerUuid, element->GetOwnerUuid()})
        if (!owner.empty())
            shown.insert(owner);
    RebuildTextsShowing(m_documents, shown);
}

void AX_DiagramManager::RefreshTreeItemTexts(bool keepDecorations, const MElement* element)
{
    if (m_projectTree)
        m_projectTree->RefreshItemTexts(keepDecorations, element);
}

void AX_DiagramManager::SelectTreeItem(const wxString& uuid, bool scroll)
{
    if (m_projectTree)
        m_projectTree->SelectElementItem(uuid, scroll);
}

MElement* AX_DiagramManager::GetSelectedElement() const
{
    return m_projectTree ? m_projectTree->GetSelectedElement() : nullptr;
}

wxString AX_DiagramManager::GetSelectedUuid() const
{
    return m_projectTree ? m_projectTree->GetSelectedUuid() : wxString();
}

// The text "__X" is a signal, not a message: it asks for the kind and name of the current diagram,
// or for an empty field when none is current. Any other text, the empty one included, is shown as
// it is.
void AX_DiagramManager::ShowDiagramStatus(const wxString& text)
{
    if (text != "__X") {
        Prompt().SetStatusText(text, 2);
        return;
    }
    AX_Diagram* current = GetCurrentDiagram();
    Prompt().SetStatusText(
        current ? DiagramKindAbbreviation(current->GetKind()) + " " + current->GetName() : wxString(), 2);
}

// The page setup data takes a copy of the print data, so a later change to one does not reach the
// other. LoadPageSetup therefore sets the print data on it again.
void AX_DiagramManager::CreatePrintData()
{
    m_printData = std::make_unique<wxPrintData>();
    m_pageSetupData = std::make_unique<wxPageSetupDialogData>(*m_printData);
}

void AX_DiagramManager::LoadPageSetup(const wxString& stored)
{
    // Without print data the text is kept as it came and given back
    // unchanged, so a run that could not print loses no page setup.
    m_pageSetup = stored;
    if (!m_printData || !m_pageSetupData)
        return;
    *m_printData = wxPrintData();
    if (!stored.empty()) {
        // The keys and their types must match those written by SavePageSetup, or a stored setup is
        // not read back. The four margins are joined in pairs: ml and mt make the top left point,
        // mr and mb the bottom right one.
        AX_TagPacker packer;
        packer.Parse(stored);
        bool colour = false;
        bool landscape = false;
        int paper = 0;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        packer.GetBool("color", colour);
        packer.GetBool("landscape", landscape);
        packer.GetInt("paper", paper);
        packer.GetInt("ml", left);
        packer.GetInt("mr", right);
        packer.GetInt("mt", top);
        packer.GetInt("mb", bottom);
        m_printData->SetColour(colour);
        m_printData->SetOrientation(landscape ? wxLANDSCAPE : wxPORTRAIT);
        m_printData->SetPaperId(static_cast<wxPaperSize>(paper));
        m_pageSetupData->SetMarginTopLeft(wxPoint(left, top));
        m_pageSetupData->SetMarginBottomRight(wxPoint(right, bottom));
    }
    // This has to follow the changes above, because the page setup holds its own copy; the page
    // size is then computed from both.
    m_pageSetupData->SetPrintData(*m_printData);
    AX_Printout::ComputePageSize(*m_printData, *m_pageSetupData);
}

// The counterpart of LoadPageSetup. Without print data it returns the text kept there, not an
// empty one.
wxString AX_DiagramManager::SavePageSetup() const
{
    if (!m_printData || !m_pageSetupData)
        return m_pageSetup;
    const wxPoint topLeft = m_pageSetupData->GetMarginTopLeft();
    const wxPoint bottomRight = m_pageSetupData->GetMarginBottomRight();
    AX_TagPacker packer;
    packer.AddBool("color", m_printData->GetColour());
    packer.AddBool("landscape", m_printData->GetOrientation() == wxLANDSCAPE);
    packer.AddInt("paper", static_cast<int>(m_printData->GetPaperId()));
    packer.AddInt("ml", topLeft.x);
    packer.AddInt("mr", bottomRight.x);
    packer.AddInt("mt", topLeft.y);
    packer.AddInt("mb", bottomRight.y);
    return packer.Serialize();
}

void AX_DiagramManager::Exit() {}

// --- open documents ---

void AX_DiagramManager::AddOpenDiagram(AX_Diagram* diagram)
{
    // Null and a diagram already listed are ignored, so a second call does no harm. The uuid may
    // be listed before its document, which is why it is looked for separately below.
    if (!diagram || std::find(m_documents.begin(), m_documents.end(), diagram) != m_documents.end())
        return;
    m_documents.push_back(diagram);
    if (std::find(m_openDiagrams.begin(), m_openDiagrams.end(), diagram->GetUuid()) ==
        m_openDiagrams.end())
        m_openDiagrams.push_back(diagram->GetUuid());
}

void AX_DiagramManager::RemoveOpenDiagram(AX_Diagram* diagram)
{
    if (!diagram)
        return;
    // The comparison has to come before the erasing, because GetCurrentDiagram searches the
    // documents and would no longer find this one.
    if (GetCurrentDiagram() == diagram)
        m_currentDiagram.clear();
    std::erase(m_documents, diagram);
    std::erase(m_openDiagrams, diagram->GetUuid());
}

AX_Diagram* AX_DiagramManager::FindOpenDiagram(const wxString& uuid) const
{
    for (AX_Diagram* diagram : m_documents)
        if (diagram->GetUuid() == uuid)
            return diagram;
    return nullptr;
}

AX_Diagram* AX_DiagramManager::GetCurrentDiagram() const
{
    return m_currentDiagram.empty() ? nullptr : FindOpenDiagram(m_currentDiagram);
}

void AX_DiagramManager::UpdateDiagramTitle(AX_Diagram* diagram)
{
    AX_DiagramView* view = diagram ? diagram->GetDiagramView() : nullptr;
    // A read-only diagram named Orders gets the title "Orders (R)".
    if (view && view->GetFrame())
        view->GetFrame()->SetTitle(diagram->GetName() + (diagram->IsReadOnly() ? " (R)" : ""));
}

void AX_DiagramManager::ActivateDiagramWindow(AX_Diagram* diagram)
{
    AX_DiagramView* view = diagram ? diagram->GetDiagramView() : nullptr;
    if (auto* frame = view ? dynamic_cast<AX_MDIChildFrame*>(view->GetFrame()) : nullptr)
        frame->Activate();
}

// --- opening ---

bool AX_DiagramManager::OpenDiagram(MElement* diagram)
{
    return diagram && OpenDiagram(diagram->GetUuid());
}

// For the kinds listed here m_typeUuid is taken as the uuid of a linked diagram; an element of
// another kind gives false even if the field is filled. A diagram that is already open counts as
// found without asking the model.
bool AX_DiagramManager::OpenLinkedDiagram(MElement* element)
{
    if (!element || element->m_typeUuid.empty())
        return false;
    switch (element->GetKind()) {
    case MKind::Package:
    case MKind::UseCase:
    case MKind::State:
    case MKind::Collaboration:
    case MKind::Activity:
    case MKind::InteractionUse:
    {
        // A link to a diagram the model no longer holds is no link: the
        // caller then edits the element as for one without.
        AX_ModelManager* models = ShapeModelManager();
        if (!FindOpenDiagram(element->m_typeUuid) &&
            !(models && models->FindDiagram(element->m_typeUuid)))
            return false;
        return OpenDiagram(element->m_typeUuid);
    }
    default:
        return false;
    }
}

// A diagram that is already open is brought to the front instead of being loaded a second time.
// Either way a successful opening adds to the history, even when the uuid is there already, and a
// failed one leaves it as it was.
bool AX_DiagramManager::OpenDiagram(const wxString& uuid)
{
    ShowDiagramStatus(wxString());
    if (AX_Diagram* open = FindOpenDiagram(uuid)) {
        ActivateDiagramWindow(open);
        SetCurrentDiagram(uuid);
        m_history.push_back(uuid);
        return true;
    }
    AX_ModelManager* manager = ShapeModelManager();
    auto* record = manager ? dynamic_cast<MDiagram*>(manager->FindDiagram(uuid)) : nullptr;
    const bool readOnly = record && manager->GetModel() && manager->GetModel()->IsReadOnly(record, false);
    if (readOnly)
        Prompt().SetStatusText("READ-ONLY diagram!", 0);
    AX_Diagram* diagram = record ? AX_DiagramFactory::CreateDiagram(record->m_diagramKind, uuid) : nullptr;
    if (!diagram) {
        Prompt().MessageBox("Failed to create a diagram!", "Problem", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // This comes before AddOpenDiagram, so a diagram without a canvas does not enter the open
    // lists.
    if (!diagram->GetCanvas())
        return false;
    diagram->SetReadOnly(readOnly);
    // Adding comes before SetCurrentDiagram, which ignores a uuid that is not listed.
    AddOpenDiagram(diagram);
    diagram->LoadFromModel();
    UpdateDiagramTitle(diagram);
    diagram->RebuildInnerShapes();
    diagram->TuneSizes();
    diagram->UpdateDynamicSize();
    diagram->Refresh(true);
    ActivateDiagramWindow(diagram);
    SetCurrentDiagram(uuid);
    m_history.push_back(uuid);
    ShowDiagramStatus("__X");
    return true;
}

// The newest entry is the diagram being left, the one before it the goal. With A, B, C in the
// history, C is dropped, B is taken out, and OpenDiagram puts B back, which leaves A, B. With a
// single entry the history ends up empty and nothing opens.
void AX_DiagramManager::OpenPreviousDiagram()
{
    if (m_history.empty())
        return;
    m_history.pop_back();
    if (m_history.empty())
        return;
    // A copy, not a reference, since the entry is removed before the uuid is used.
    const wxString previous = m_history.back();
    m_history.pop_back();
    OpenDiagram(previous);
}

// --- new diagrams ---

namespace {

// The element kind that owns diagrams of the kind; 0 for kinds any
// namespace may own.
MElementKind RequiredOwnerKind(int kind)
{
    switch (kind) {
    case DiagramKind::Object:
    case DiagramKind::Sequence:
    case DiagramKind::Communication:
        return MKind::Collaboration;
    case DiagramKind::Activity:
    case DiagramKind::InteractionOverview:
        return MKind::Activity;
    case DiagramKind::StateMachine:
        return MKind::Statemachine;
    default:
        return 0;
    }
}

// The name "main" is the one EnsureDiagramOwner searches for, so an element made here is found and
// used again for the next diagram. The caller owns the result.
MElement* NewOwnerElement(MElementKind kind)
{
    switch (kind) {
    case MKind::Collaboration:
        return new MCollaboration("main");
    case MKind::Activity:
        return new MActivity("main");
    case MKind::Statemachine:
        return new MStateMachine("main");
    default:
        return nullptr;
    }
}

} // namespace

// Returns the uuid under which a diagram of the kind can be filed, adding a "main" element where
// the kind needs an owner that is not there yet. For a sequence diagram on a package that may own
// it, this is the package's collaboration "main", found or newly made. An empty string means that
// no owner was found.
wxString AX_DiagramManager::EnsureDiagramOwner(MElement* element, int kind)
{
    AX_ModelManager* manager = ShapeModelManager();
    MModel* model = manager ? manager->GetModel() : nullptr;
    if (!model || !element)
        return wxString();
    // The probe serves only to ask the model where a diagram of this kind may go; it is not added
    // to the model.
    MDiagram probe(kind, "test");
    wxString owner = model->FindAllowedOwner(element->GetUuid(), &probe);
    MElement* candidate = element;
    if (!owner.empty() && owner != element->GetUuid()) {
        candidate = model->FindElement(owner);
        if (!candidate)
            return wxString();
    }
    const MElementKind required = RequiredOwnerKind(kind);
    // Kinds without a required owner, and elements that already are of the required kind, need no
    // "main" in between.
    if (!required || candidate->GetKind() == required)
        return owner;
    MElement* container = nullptr;
    if (candidate->GetKind() == MKind::Package) {
        container = model->FindElement(owner);
    } else if (candidate->GetKind() == MKind::Class || candidate->GetKind() == MKind::Interface ||
               candidate->GetKind() == MKind::UseCase) {
        // Classes, interfaces and use cases hold the "main" element themselves. Other kinds use
        // their parent if it is of the required kind, and otherwise the package they belong to.
        container = candidate;
    } else {
        MElement* parent = model->FindElement(candidate->GetOwnerUuid());
        if (!parent)
            return wxString();
        if (parent->GetKind() == required)
            return parent->GetUuid();
        owner = candidate->GetOwnerPackageUuid();
        container = model->FindElement(owner);
    }
    // In a read-only container nothing may be added, so the owner found so far is returned even
    // though it is not of the required kind.
    if (!container || container->IsReadOnly(false))
        return owner;
    auto* members = dynamic_cast<MContainer*>(container);
    if (members)
        for (const MElement* member : members->m_members)
            if (member->GetKind() == required && member->GetName() == "main")
                return member->GetUuid();
    // The local object is freed on return, so the uuid is read from the element that AddElement
    // hands back.
    std::unique_ptr<MElement> main(NewOwnerElement(required));
    if (!main)
        return owner;
    main->NewUuid();
    main->m_ownerUuid = container->GetUuid();
    MElement* added = manager->AddElement(main.get());
    return added ? added->GetUuid() : owner;
}

AX_Diagram* AX_DiagramManager::NewDiagram(bool withWindow)
{
    return MakeNewDiagram(0, wxString(), withWindow);
}

// Asks the questions ahead of time, so the answers can be passed to MakeNewDiagram, which puts
// none of its own when it is given a kind. False means that a question was cancelled. The name may
// come back empty, and MakeNewDiagram then forms one.
bool AX_DiagramManager::AskNewDiagram(int& kind, wxString& name) const
{
    kind = DiagramWindows().SelectDiagramKind(false);
    if (!kind)
        return false;
    name.clear();
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    return !settings || !settings->askNewDGName ||
           Prompt().GetText("Enter name", "New " + DiagramKindName(kind), wxString(), name);
}

AX_Diagram* AX_DiagramManager::MakeNewDiagram(int askedKind, const wxString& askedName,
                                              bool withWindow)
{
    if (withWindow)
        ShowDiagramStatus(wxString());
    AX_ModelManager* manager = ShapeModelManager();
    MModel* model = manager ? manager->GetModel() : nullptr;
    if (!model)
        return nullptr;
    MElement* element = GetSelectedElement();
    if (!element)
        element = model->GetRoot();
    // The selection comes from the tree, so the model is asked whether it still knows the element
    // before anything is built on it.
    if (!element || !model->FindElement(element->GetUuid())) {
        Prompt().MessageBox("Cannot access current element.\nChoose element in the model tree.",
                            "Warning", wxOK | wxICON_WARNING);
        return nullptr;
    }
    int kind = askedKind;
    if (!kind && element->GetKind() == MKind::Package) {
        if (element->IsReadOnly(false)) {
            Prompt().MessageBox("Cannot add to this package!\nPackage belongs to a read-only package.\n",
                                "Problem", wxOK | wxICON_EXCLAMATION);
            return nullptr;
        }
        // In a profile package the kind is settled and the selection window does not appear.
        if (element->m_stereotype == "profile" || element->GetName() == "ProfileView")
            kind = DiagramKind::Profile;
    }
    if (!kind)
        kind = DiagramWindows().SelectDiagramKind(false);
    if (!kind)
        return nullptr;
    // The name is asked before the owner is looked for: finding the owner may
    // add a "main" behaviour to the model, which a cancelled name question
    // must not leave behind.
    wxString name = askedName;
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    if (!askedKind && settings && settings->askNewDGName &&
        !Prompt().GetText("Enter name", "New " + DiagramKindName(kind), wxString(), name))
        return nullptr;
    // This looks at the element the user selected, not at the owner found for it: an activity
    // diagram made on an activity gets the tag, one made on a package does not.
    const bool keepUnder = RequiredOwnerKind(kind) && element->GetKind() == RequiredOwnerKind(kind);
    const wxString owner = EnsureDiagramOwner(element, kind);
    if (owner.empty()) {
        Prompt().MessageBox("Cannot determine owner element.\nChoose element in the model tree.",
                            "Warning", wxOK | wxICON_WARNING);
        return nullptr;
    }
    MDiagram record(kind, wxString());
    record.NewUuid();
    // The record in the model and the diagram on the screen share this uuid; it is how FindDiagram
    // and FindOpenDiagram lead to the two sides of one diagram.
    const wxString uuid = record.GetUuid();
    if (name.empty())
        name = StripWhitespace("New" + DiagramKindName(kind), false);
    record.SetName(name, true);
    record.m_ownerUuid = owner;

    auto addRecord = [&]() {
        MElement* added = manager->AddElement(&record);
        if (added && keepUnder)
            added->SetTagBool("keep_under", true);
        return added;
    };
    // Without a window the diagram has no view and is not added to the open ones, so
    // FindOpenDiagram does not find it and the current diagram stays as it is. Its settings go to
    // the record held by the model, which is looked up anew, not to the local one.
    if (!withWindow) {
        if (!addRecord())
            return nullptr;
        auto* diagram = new AX_Diagram(nullptr, kind);
        diagram->SetUuid(uuid);
        diagram->SetName(name);
        if (auto* added = dynamic_cast<MDiagram*>(manager->FindDiagram(uuid)))
            diagram->WriteSettings(*added);
        return diagram;
    }
    AX_Diagram* diagram = AX_DiagramFactory::CreateDiagram(kind, uuid);
    if (!diagram)
        return nullptr;
    AddOpenDiagram(diagram);
    m_history.push_back(uuid);
    diagram->SetName(name);
    addRecord();
    UpdateDiagramTitle(diagram);
    // StoreToModel decides whether the diagram counts as saved. After a failure the user is told,
    // but the window stays open and the diagram is still made current and returned.
    if (diagram->StoreToModel())
        SelectTreeItem(uuid, false);
    else
        Prompt().MessageBox("Adding diagram to model failed!", "Problem", wxOK | wxICON_ERROR);
    SetCurrentDiagram(uuid);
    // The window scrolls over the diagram's own area from the start, as it
    // does once the diagram is opened again; what is drawn down the whole
    // area (swimlanes) then has the same length both times.
    if (AX_DiagramView* view = diagram->GetDiagramView())
        view->ReapplyZoom();
    ShowDiagramStatus("__X");
    return diagram;
}

// --- closing ---

void AX_DiagramManager::CloseDiagram(AX_Diagram* diagram)
{
    if (!diagram)
        return;
    // The history's newest entry of this diagram goes, not whatever was
    // opened last.
    const wxString uuid = diagram->GetUuid();
    auto newest = std::find(m_history.rbegin(), m_history.rend(), uuid);
    // A reverse iterator's base() points one past its element, so it is advanced by one first to
    // hit the entry itself. Closing A with the history A, B, A, C removes the third entry and
    // leaves A, B, C.
    if (newest != m_history.rend())
        m_history.erase(std::next(newest).base());
    if (GetCurrentDiagram() == diagram)
        m_currentDiagram.clear();
    AX_DiagramView* view = diagram->GetDiagramView();
    // Close(false) lets the window refuse, so the diagram may still be open afterwards;
    // DeleteCurrentDiagram checks for this.
    if (view && view->GetFrame())
        view->GetFrame()->Close(false);
    ShowDiagramStatus(wxString());
}

AX_Diagram* AX_DiagramManager::CloseCurrentDiagram(bool keep)
{
    AX_Diagram* current = GetCurrentDiagram();
    if (!current)
        return nullptr;
    // This has to be set before closing, as the diagram would otherwise be stored on the way.
    if (!keep)
        current->SetStoreOnClose(false);
    CloseDiagram(current);
    return current;
}

void AX_DiagramManager::CloseDiagramByUuid(const wxString& uuid)
{
    // A uuid that is not open gives null, which CloseDiagram ignores.
    CloseDiagram(FindOpenDiagram(uuid));
}

void AX_DiagramManager::CloseDiagramsOf(const wxString& packageUuid)
{
    // The loop runs over a copy, because closing a window can take its diagram out of m_documents.
    const std::vector<AX_Diagram*> open = m_documents;
    for (AX_Diagram* diagram : open) {
        // An empty uuid closes the diagrams of all packages. Otherwise the owning package decides,
        // not the direct owner, so a diagram filed under a "main" collaboration goes with the
        // package around it.
        if (!packageUuid.empty()) {
            const MDiagram* record = diagram->GetDiagramElement();
            if (!record || record->GetOwnerPackageUuid() != packageUuid)
                continue;
        }
        CloseDiagram(diagram);
    }
}

void AX_DiagramManager::DeleteCurrentDiagram()
{
    AX_Diagram* current = GetCurrentDiagram();
    if (!current || !current->GetDiagramElement())
        return;
    if (Prompt().MessageBox("Are you sure you want to delete the current diagram?\n",
                            "Delete diagram", wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    // Taken before closing, after which the diagram object should no longer be touched.
    const wxString uuid = current->GetUuid();
    CloseDiagram(current);
    // A window that refused to close keeps its diagram in the model.
    if (FindOpenDiagram(uuid))
        return;
    if (AX_ModelManager* manager = ShapeModelManager())
        manager->RemoveElement(uuid, true);
}

void AX_DiagramManager::StoreOpenDiagrams()
{
    wxString failed;
    bool failure = false;
    for (AX_Diagram* diagram : m_documents) {
        // StoreToModel stands first in the condition so that the remaining diagrams are stored
        // after a failure too. The message names the first one that failed.
        if (!diagram->StoreToModel() && !failure) {
            failure = true;
            failed = diagram->GetName();
        }
    }
    if (failure)
        Prompt().MessageBox("Storing diagram meta elements failed!\nDiagram: " + failed, "Problem",
                            wxOK | wxICON_ERROR);
}

// The current diagram is refreshed once more at the end, as that call also updates its size and
// the status text.
void AX_DiagramManager::RefreshDiagrams(bool rebuildTexts)
{
    for (AX_Diagram* diagram : m_documents)
        diagram->Refresh(rebuildTexts);
    RefreshCurrentDiagram();
}

void AX_DiagramManager::RefreshCurrentDiagram()
{
    if (AX_Diagram* current = GetCurrentDiagram()) {
        current->UpdateDynamicSize();
        current->RefreshChanges(false);
    }
    // Outside the test on purpose of the status field: with no current diagram it is emptied.
    ShowDiagramStatus("__X");
}
