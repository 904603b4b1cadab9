// Placing new shapes with the palette's tools: a click on empty canvas copies
// the chosen tool's prototype, gives the copy a new model element as its saved
// copy and submits one undoable command that puts both in.

#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_Palette.h"
#include "diagrams/DiagramWindows.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MDirectedRelationship.h"
#include "model/MElement.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "platform/Prompt.h"
#include "shapes/AX_BoxShape.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_EvtHandler.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_ObjectShape.h"
#include "shapes/AX_PartShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_StateShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/ShapeDialogs.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeSelection.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdint>

namespace {

// A tool whose shape the program cannot make yet says so once, on the click
// that would have placed it, and the palette goes back to the pointer.
void SayToolNotAvailable(IShapeShell& shell)
{
    shell.ResetTool();
    SayNotAvailableYet();
}

// A null shape gives false, because dynamic_cast of null is null. AddPortAt and AddPartAt use this
// to turn away a part as an owner.
bool IsPartShape(const wxShape* shape)
{
    return dynamic_cast<const AX_PartShape*>(shape) != nullptr;
}

// The first record of a step that made a new port or part element: undoing
// the step takes that element out of the model again once the shape is off
// the diagram; redoing it files the shape's saved copy back (the addition
// record does that).
class NewElementState : public AX_CommandState
{
public:
    // Filled once the add step has been submitted, and only for an element the step itself made,
    // never for one that was in the model before.
    explicit NewElementState(const wxString& uuid) : m_uuid(uuid) {}
    // Nothing to do: by the time this record joins the command, the element has been made and the
    // shape's own record has run.
    bool Do() override { return true; }
    bool Undo() override
    {
        AX_ModelManager* manager = ShapeModelManager();
        // The element is looked up again on each undo, and one that is already gone counts as
        // done, so the rest of the undo is not held up.
        if (manager && manager->FindElement(m_uuid))
            manager->RemoveElement(m_uuid, true);
        return true;
    }

private:
    // A uuid and not a pointer, as the element object may be replaced between undo and redo.
    wxString m_uuid;
};

} // namespace

// Sorts a click by the chosen tool, and the order matters: a read-only diagram and the line tools
// leave first, then the pointer, then the tools with their own placing methods. Whatever is left
// needs a prototype in the symbol table and goes to PlaceSymbol.
void AX_DiagramView::OnCanvasLeftClick(double x, double y, int /*keys*/)
{
    MGuard guard;
    AX_ModelManager* manager = ShapeModelManager();
    if (!guard.MayProceed() || !manager || !manager->GetModel() || !m_diagram || !m_canvas)
        return;
    // A click on a read-only diagram still clears the selection, whichever tool is chosen, but
    // places nothing.
    if (m_diagram->IsReadOnly()) {
        SelectAll(false);
        ShapeShell().SetStatusText("READ-ONLY diagram.");
        return;
    }
    IShapeShell& shell = ShapeShell();
    // Leaves before the status text and the selection are touched, so a click with a line tool
    // changes nothing here.
    if (shell.IsLineToolSelected())
        return;
    shell.SetStatusText(wxString());
    shell.SetDocumentation("<no selection>");
    if (AX_DiagramManager* diagrams = AX_DiagramManager::Current())
        diagrams->ShowDiagramStatus("__X");

    const wxString tool = shell.GetCurrentToolName();
    if (tool == "Pointer" || tool == "None" || tool.empty()) {
        // A chosen tool without a prototype is one whose shape is not built.
        const AX_Palette* palette = DiagramWindows().GetPalette();
        if (palette && !palette->GetChosenToolName().empty()) {
            SayToolNotAvailable(shell);
            return;
        }
        SelectAll(false);
        return;
    }
    // Snap changes x and y in place, so the hit test for ports and parts and every placement below
    // work with the snapped point.
    m_canvas->Snap(&x, &y);
    // Ports and parts need an owner under the click. FindShape may return null; both methods then
    // return without a word, and the tool is reset in either case.
    if (tool == "Port" || tool == "Part") {
        int attachment = 0;
        wxShape* shape = m_canvas->FindShape(x, y, &attachment);
        if (tool == "Port")
            AddPortAt(shape, x, y);
        else
            AddPartAt(shape, x, y);
        shell.ResetTool();
        return;
    }
    if (tool == "Text" || tool == "Note") {
        // The same box as the tool dropped here: a text starts as "{}", so
        // that it shows and can be double-clicked; a note starts empty.
        DropModelElement("@" + tool, x, y);
        m_diagram->RefreshChanges(true);
        return;
    }
    // A missing symbol table, an unknown tool name and a symbol without a prototype all end in the
    // same message.
    AX_SymbolTable* symbols = shell.GetSymbolTable();
    AX_Symbol* symbol = symbols ? symbols->FindByName(tool) : nullptr;
    if (!symbol || !symbol->GetPrototype()) {
        SayToolNotAvailable(shell);
        return;
    }
    // Checked after the prototype lookup, so Stop needs its symbol as well, although PlaceStopMark
    // makes no new shape and only changes an object already on the diagram.
    if (tool == "Stop") {
        PlaceStopMark(x, y);
        return;
    }
    PlaceSymbol(tool, symbol->GetPrototype(), x, y);
}

// Works in a fixed order: copy the prototype, give the copy its element, submit the add step, then
// nest the shape in its container. Until Submit the copy belongs to this method, so each early
// return deletes it; from then on it belongs to the command.
void AX_DiagramView::PlaceSymbol(const wxString& tool, wxShape* prototype, double x, double y)
{
    wxShape* shape = prototype->CreateNewCopy(true, true);
    if (!shape)
        return;
    AX_EvtHandler::Install(shape);
    if (!shape->GetFont(0)) {
        Prompt().MessageBox("Font problems.", "Problem", wxOK | wxICON_ERROR);
        delete shape;
        return;
    }
    // A copy keeps the id of its original (KeepContainerBefore finds the live shape that way), so
    // a newly placed shape must get ids of its own.
    shape->AssignNewIds();
    // Positions are shape centres and are kept from going below zero. A combined fragment clicked
    // at x = 40 is centred at 168; one at x = -200 would come to -72 and is held at 0. Other tools
    // use the click's x as it is.
    shape->SetX(std::max(0.0, tool == "Combined fragment" ? x + 128.0 : x));
    shape->SetY(std::max(0.0, y));
    // Only the owner asked for: a surrounding profile may replace it just below, and
    // CreateShapeElement lets the model choose the owner that is finally used.
    wxString ownerUuid = m_diagram->GetOwnerElement()->GetUuid();

    // Box shapes get no model element and go straight to the add step.
    if (!dynamic_cast<AX_BoxShape*>(shape)) {
        auto* node = dynamic_cast<AX_MShape*>(shape);
        auto* model = dynamic_cast<AX_MShape*>(prototype);
        // The framework's copy leaves the saved element behind; the new shape
        // starts from a copy of the prototype's, stereotype included.
        if (node && model && !node->GetSavedElement() && model->GetSavedElement())
            node->SetSavedElement(model->GetSavedElement()->Clone());
        if (node && model && node->GetSavedElement() && model->GetSavedElement()) {
            const wxString stereotype = model->GetSavedElement()->m_stereotype;
            node->GetSavedElement()->SetStereotype(stereotype);
            if (stereotype == "stereotype" || stereotype == "metaclass") {
                // Stereotypes and metaclasses drawn inside a profile belong to it.
                auto* profile = dynamic_cast<AX_ElementShape*>(
                    m_diagram->FindContainerAt(shape, 0, 0, 0));
                // Both tests must hold. In any other container the diagram's owner stays for now,
                // and NestNewShape moves the element after the step has run.
                if (profile && profile->GetSavedElement() &&
                    profile->GetSavedElement()->m_stereotype == "profile")
                    ownerUuid = profile->GetElementUuid();
            }
        }
        // Must come before the stereotype calls below, since they rewrite the name that is given
        // here.
        if (!CreateShapeElement(shape, ownerUuid, true)) {
            delete shape;
            return;
        }
        if (tool == "Profile")
            ApplyProfileStereotype(shape, "profile", "Package", "Profile");
        else if (tool == "Stereotype")
            ApplyProfileStereotype(shape, "stereotype", "Class", "Stereotype");
        else if (tool == "Metaclass")
            ApplyProfileStereotype(shape, "metaclass", "Class", "Metaclass");
    }

    auto* command = new AX_DiagramCommand("Add " + tool, m_diagram,
                                          new AX_CommandState(kStateAddSelected, shape, nullptr));
    // Borrowed from the command, which owns it. It is fetched now because the code after nesting
    // has to ask this record whether the shape is still its live one.
    AX_CommandState* state = command->GetStates().front().get();
    // The processor deletes a command that fails, and with it the shape;
    // nothing after this may touch a shape that never reached the diagram.
    if (!m_commandProcessor->Submit(command)) {
        Prompt().MessageBox("The new " + tool + " could not be added to the model.", "Problem",
                            wxOK | wxICON_ERROR);
        return;
    }
    // Reached only after a successful step; when the placing fails, the tool stays chosen.
    ShapeShell().ResetTool();

    // Only invariants take this branch. Other states go on to the next one and are nested like any
    // other model shape.
    if (auto* invariant = dynamic_cast<AX_StateShape*>(shape); invariant && invariant->IsInvariant()) {
        // A state invariant goes onto the lifeline it was placed on.
        AX_ObjectShape::AlignToLifeline(shape);
    } else if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
        AX_ModelManager* manager = ShapeModelManager();
        // The container is looked up once: copying it changes nothing on the
        // diagram (it is looked up again should the shapes or the selection
        // have changed).
        wxShape* container = nullptr;
        // Remembers the selection's change count. If it is still the same after the copy, the
        // container found is passed on; otherwise NestNewShape gets null and searches again.
        const std::uint64_t listed = ShapeSelectionChanges();
        wxShape* containerBefore = CopyContainerBefore(shape, &container);
        // The submitted step has filed the element by now. If the model does not have it, the
        // shape is neither nested nor is its saved copy updated.
        if (MElement* element = manager ? manager->FindElement(node->GetElementUuid()) : nullptr) {
            NestNewShape(shape, element, true,
                         ShapeSelectionChanges() == listed ? &container : nullptr);
            // An entry or exit point placed in a state goes onto its border.
            if (auto* point = dynamic_cast<AX_StateShape*>(shape))
                point->SnapToParentBorder(true);
            // The stored step keeps the element as it now is, so that a redo
            // files it under its container with its new name.
            if (state->GetLiveShape() == shape)
                node->UpdateSavedElement();
        }
        // Fitting can change the container's size, which is why the copy for undo was made before
        // the nesting.
        TuneContainerSize(shape);
        KeepContainerBefore(command, shape, containerBefore);
    }
    m_diagram->RefreshChanges(true);
    RefreshCurrentDiagram();
}

// Copies the outermost container around the shape but reports the direct one through found: for a
// class in package B inside package A, found gets B and the copy is of A. The result is null when
// nothing surrounds the shape. The caller owns the copy and passes it to KeepContainerBefore.
wxShape* AX_DiagramView::CopyContainerBefore(wxShape* shape, wxShape** found) const
{
    wxShape* container = m_diagram ? m_diagram->FindContainerAt(shape, 0, 0, 0) : nullptr;
    if (found)
        *found = container;
    if (!container)
        return nullptr;
    wxShape* top = m_diagram->GetTopContainer(container);
    return (top ? top : container)->CreateNewCopy(true, true);
}

// Takes over the copy in every case: it goes into the command or is deleted. Deleting null is
// harmless, so a shape without a container needs no special care.
void AX_DiagramView::KeepContainerBefore(AX_DiagramCommand* command, wxShape* shape,
                                         wxShape* copy)
{
    auto* node = dynamic_cast<AX_MShape*>(shape);
    // The copy has the same id as the container it was taken from, so the id leads back to the
    // live shape.
    wxShape* live = copy && m_diagram ? m_diagram->FindShape(copy->GetId()) : nullptr;
    // An empty container id means the shape was not nested, for instance because the model refused
    // the move; the container then needs no record. Otherwise the record joins the step already
    // submitted, and one undo covers both.
    if (command && node && live && !node->GetContainerId().empty())
        command->AddState(new AX_CommandState(kStateMove, copy, live));
    else
        delete copy;
}

// Gives the shape a new element as its saved copy and sets the matching uuid, but does not put the
// element into the model; the add step does that later. On false the shape stays with the caller,
// who deletes it.
bool AX_DiagramView::CreateShapeElement(wxShape* shape, const wxString& ownerUuid, bool nameIt)
{
    AX_ModelManager* manager = ShapeModelManager();
    MModel* model = manager ? manager->GetModel() : nullptr;
    if (!model || !shape)
        return false;
    MElement* saved = nullptr;
    // Joins a created element to the shape in one of two ways. If the shape already has a saved
    // element, that object stays and takes over the new values, and the created one is freed on
    // return. Otherwise the shape receives the created one. Either way the shape gets the new
    // uuid.
    auto adopt = [&](MElement* created, MElement* current, auto setUuid, auto setSaved) {
        if (!created)
            return;
        std::unique_ptr<MElement> element(created);
        element->NewUuid();
        // Set before Assign copies the new element over the current one, which would otherwise
        // lose the prototype's stereotype.
        if (current)
            element->SetStereotype(current->m_stereotype);
        // Asked only when the stereotype is in place, as the model is given the element itself to
        // judge by. The answer may differ from the owner asked for.
        const wxString owner = model->FindAllowedOwner(ownerUuid, element.get());
        element->m_ownerUuid = owner;
        setUuid(element->GetUuid());
        if (current) {
            current->Assign(*element);
            saved = current;
        } else {
            setSaved(element.release());
        }
    };
    if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
        adopt(node->CreateMetaElement(), node->GetSavedElement(),
              [&](const wxString& uuid) { node->SetElementUuid(uuid); },
              [&](MElement* element) { node->SetSavedElement(element); });
        // Read back from the shape, because adopt sets saved only when the shape had an element
        // before.
        saved = node->GetSavedElement();
    } else if (auto* line = dynamic_cast<AX_MLineShape*>(shape); line && line->HasElement()) {
        adopt(line->CreateMetaElement(), line->GetSavedElement(),
              [&](const wxString& uuid) { line->SetElementUuid(uuid); },
              [&](MElement* element) { line->SetSavedElement(element); });
        saved = line->GetSavedElement();
        // Comes after adopt, so that Assign cannot overwrite the ends.
        UpdateLineElementEnds(line);
    }
    // Reached for a shape that is neither a model shape nor a line with an element, and when no
    // element could be created and the shape had none.
    if (!saved) {
        Prompt().MessageBox("Meta-save element points to NULL!", "Problem", wxOK | wxICON_ERROR);
        return false;
    }
    // Naming waits until the owner is settled, because the generated name depends on it. Ports and
    // parts pass false: they get no name here and do not count as the last element created.
    if (nameIt) {
        if (auto* element = dynamic_cast<AX_ElementShape*>(shape)) {
            auto* state = dynamic_cast<AX_StateShape*>(shape);
            if (state && state->IsInvariant())
                saved->SetName("invariant", true);
            else if (AX_SymbolTable::KeepsNameOnCopy(element->GetSymbolKind()))
                saved->SetName(wxString(), true);
            else
                saved->SetName(manager->MakeNewElementName(saved, saved->GetOwnerUuid()), true);
        }
        manager->SetLastCreatedUuid(saved->GetUuid());
    }
    return true;
}

// Copies the uuids of the shapes at both ends into the line's saved element: the from shape
// becomes the first end or the source, the to shape the second end or the target. Unless both ends
// are model shapes, nothing is written.
void AX_DiagramView::UpdateLineElementEnds(wxShape* shape)
{
    auto* line = dynamic_cast<AX_MLineShape*>(shape);
    if (!line || !line->HasElement() || !line->GetSavedElement())
        return;
    auto* from = dynamic_cast<AX_MShape*>(line->GetFrom());
    auto* to = dynamic_cast<AX_MShape*>(line->GetTo());
    if (!from || !to)
        return;
    MElement* element = line->GetSavedElement();
    if (auto* association = dynamic_cast<MAssociation*>(element)) {
        association->m_end1.SetTypeUuid(from->GetElementUuid(), false);
        association->m_end2.SetTypeUuid(to->GetElementUuid(), false);
    } else if (auto* directed = dynamic_cast<MDirectedRelationship*>(element)) {
        directed->m_sourceUuid = from->GetElementUuid();
        directed->m_targetUuid = to->GetElementUuid();
    }
}

// Puts a shape into the container under it, on the diagram through the container id and in the
// model through MoveElement. A null found means "search for the container"; a found that points to
// null means the search was made and there is none.
void AX_DiagramView::NestNewShape(wxShape* shape, MElement* element, bool rename,
                                  wxShape* const* found)
{
    auto* node = dynamic_cast<AX_MShape*>(shape);
    AX_ModelManager* manager = ShapeModelManager();
    if (!node || !element || !m_diagram || !manager || !manager->GetModel() ||
        m_diagram->LocksInnerElements() || m_droppingFromTree)
        return;
    auto* container =
        dynamic_cast<AX_MShape*>(found ? *found : m_diagram->FindContainerAt(shape, 0, 0, 0));
    if (!container)
        return;
    // Read before the move changes it; ShowMovedElement needs the earlier owner at the end.
    const wxString oldOwner = element->GetOwnerContainerUuid(false);
    node->SetContainerId(container->GetId());
    container->SetAutosize(false);
    wxString description;
    MElement* moved = manager->GetModel()->MoveElement(element->GetUuid(),
                                                       container->GetElementUuid(), true, description);
    // The model refused the move, so the container id is cleared again and the diagram does not
    // show a nesting that the model lacks.
    if (!moved) {
        node->SetContainerId(wxString());
        return;
    }
    // The container draws what it holds (and is fitted around it): it
    // learns of the new shape.
    m_diagram->CollectInnerShapes(container);
    auto* elementShape = dynamic_cast<AX_ElementShape*>(shape);
    // The first name was made for the owner the element had at creation; under the container a new
    // one is made. Kinds that keep their name are left alone.
    if (rename && elementShape && !AX_SymbolTable::KeepsNameOnCopy(elementShape->GetSymbolKind()))
        moved->SetName(manager->GetModel()->MakeNewElementName(moved, moved->GetOwnerUuid(), true),
                       true);
    if (m_canvas) {
        ShapeCanvasDC dc(m_canvas);
        shape->Select(false, &dc);
        SetShapeSelected(shape, false);
        shape->Select(true, &dc);
        SetShapeSelected(shape, true);
    }
    if (AX_DiagramManager* diagrams = AX_DiagramManager::Current())
        diagrams->ShowMovedElement(moved->GetUuid(), oldOwner);
}

// Changes only the shape's saved element, so it has to run before the add step files that element.
// A name "Class3" with "Class" and "Metaclass" becomes "Metaclass3"; a name without the old word
// stays, and an empty old word skips the renaming.
void AX_DiagramView::ApplyProfileStereotype(wxShape* shape, const wxString& stereotype,
                                            const wxString& oldWord, const wxString& newWord)
{
    auto* node = dynamic_cast<AX_MShape*>(shape);
    if (!node || !node->GetSavedElement())
        return;
    MElement* element = node->GetSavedElement();
    element->SetStereotype(stereotype);
    if (!oldWord.empty()) {
        wxString name = element->GetName();
        name.Replace(oldWord, newWord);
        element->SetName(name, true);
    }
}

void AX_DiagramView::OnAddPort(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed() || !m_canvas || !m_diagram || !m_commandProcessor ||
        m_diagram->IsReadOnly())
        return;
    wxShape* shape = GetFirstSelectedShape();
    if (shape)
        AddPortAt(shape, shape->GetX(), shape->GetY());
}

// The part is placed at the middle of the first selected shape. The read-only test belongs here,
// since AddPartAt does not make one; the click handler makes its own.
void AX_DiagramView::OnAddPart(wxCommandEvent& /*event*/)
{
    MGuard guard;
    if (!guard.MayProceed() || !m_canvas || !m_diagram || !m_commandProcessor ||
        m_diagram->IsReadOnly())
        return;
    wxShape* shape = GetFirstSelectedShape();
    if (shape)
        AddPartAt(shape, shape->GetX(), shape->GetY());
}

// With existingPort the shape stands for a port already in the model; without it a new element is
// made. The add step is submitted first, and the owner link and the further undo records follow
// only if it succeeds.
void AX_DiagramView::AddPortAt(wxShape* shape, double /*x*/, double /*y*/, MElement* existingPort)
{
    auto* owner = dynamic_cast<AX_ElementShape*>(shape);
    if (!m_canvas || !m_diagram || !m_commandProcessor || m_diagram->IsReadOnly() || !owner ||
        IsPartShape(owner))
        return;
    auto* port = new AX_PortShape(nullptr);
    port->AssignNewIds();
    AX_EvtHandler::Install(port);
    if (!port->GetFont(0)) {
        Prompt().MessageBox("Port font problems.", "Problem", wxOK | wxICON_ERROR);
        delete port;
        return;
    }
    // The middle of the owner's left edge; the click only chose the owner.
    port->SetX(std::max(0.0, owner->GetX() - 0.5 * owner->GetWidth()));
    // An owner centred at (200, 150) and 120 wide gives (140, 150); one centred at x = 30 would
    // give -30 and is held at 0. SnapToOwner adjusts the place later.
    port->SetY(std::max(0.0, owner->GetY()));
    if (!CreateShapeElement(port, owner->GetElementUuid(), false)) {
        delete port;
        return;
    }
    // The values of the given port replace those of the element just made, and the shape takes its
    // uuid. existingPort itself is only read.
    if (existingPort) {
        port->GetSavedElement()->Assign(*existingPort);
        port->SetElementUuid(existingPort->GetUuid());
    }
    // The owner as it was: the step gives it back on undo.
    wxShape* ownerBefore = owner->CreateNewCopy(true, true);
    auto* command = new AX_DiagramCommand("Add Port", m_diagram,
                                          new AX_CommandState(kStateAddShape, port, nullptr));
    AX_CommandState* state = command->GetStates().front().get();
    // The given port was in the model before this step, so undo must leave it there. For the same
    // reason no NewElementState is added for it below.
    if (existingPort)
        state->SetElementFlag(false);
    // A failed command takes the port with it, but ownerBefore has not been handed to any record
    // yet and must be freed here.
    if (!m_commandProcessor->Submit(command)) {
        delete ownerBefore;
        Prompt().MessageBox("The new Port could not be added to the model.", "Problem",
                            wxOK | wxICON_ERROR);
        return;
    }
    // The owner relation follows the step; undo and redo rebuild it from the
    // port's container id.
    port->SetOwner(owner);
    // Both directions of the link are set before SnapToOwner, which needs the owner to place the
    // port.
    owner->AddPort(port);
    {
        ShapeCanvasDC dc(m_canvas);
        owner->Select(false, &dc);
        SetShapeSelected(owner, false);
        port->SnapToOwner(true);
        port->Select(true, &dc);
        SetShapeSelected(port, true);
    }
    owner->SetAutosize(false);
    if (ownerBefore)
        command->AddState(new AX_CommandState(kStateMove, ownerBefore, owner));
    if (!existingPort)
        command->InsertState(new NewElementState(port->GetElementUuid()));
    ShapeShell().ResetTool();
    if (AX_DiagramManager* diagrams = AX_DiagramManager::Current())
        diagrams->RefreshTreeSubtree(owner->GetElementUuid());
    RefreshCurrentDiagram();
}

// Places a part for an attribute chosen in the dialog or, when none is chosen, for a newly made
// one. attributeUuid tells the two cases apart down to the last undo record.
void AX_DiagramView::AddPartAt(wxShape* shape, double x, double y)
{
    AX_ModelManager* manager = ShapeModelManager();
    if (!m_canvas || !m_diagram || !m_commandProcessor || !manager || !manager->GetModel() ||
        !shape)
        return;
    // Tested before the cast so that the user is told why; other unsuitable shapes are passed over
    // silently.
    if (IsPartShape(shape)) {
        Prompt().MessageBox("Cannot nest parts. Create composite structure for \n"
                            "the part's class instead.\n",
                            "Warning", wxOK | wxCENTRE);
        return;
    }
    auto* owner = dynamic_cast<AX_ElementShape*>(shape);
    if (!owner)
        return;
    // Stays empty when the owner's element is not in the model, as the dialog is not opened then;
    // a new attribute is made in that case.
    wxString attributeUuid;
    if (manager->FindElement(owner->GetElementUuid()))
        attributeUuid = ShapeDialogs().SelectAttribute(owner->GetElementUuid(), true);

    auto* part = new AX_PartShape;
    AX_EvtHandler::Install(part);
    if (!part->GetFont(0)) {
        Prompt().MessageBox("Part font problems.", "Problem", wxOK | wxICON_ERROR);
        delete part;
        return;
    }
    part->AssignNewIds();
    part->SetX(std::max(0.0, x));
    part->SetY(std::max(0.0, y));
    if (!attributeUuid.empty()) {
        MElement* attribute = manager->FindElement(attributeUuid);
        if (!attribute) {
            Prompt().MessageBox("Part assignment problems.", "Problem", wxOK | wxICON_ERROR);
            delete part;
            return;
        }
        part->GetSavedElement()->Assign(*attribute);
        part->SetElementUuid(attribute->GetUuid());
    } else {
        if (!CreateShapeElement(part, owner->GetElementUuid(), false)) {
            delete part;
            return;
        }
        // The name must be unique under the owner that CreateShapeElement settled on, which is why
        // it is read from the saved element and not from the owner shape.
        MElement* saved = part->GetSavedElement();
        saved->SetName(manager->GetModel()->MakeUniqueName("part", saved->GetOwnerUuid(),
                                                           MKind::Attribute, nullptr),
                       true);
    }
    // The owner as it was: the step gives it back on undo.
    wxShape* ownerBefore = owner->CreateNewCopy(true, true);
    auto* command = new AX_DiagramCommand("Add Part", m_diagram,
                                          new AX_CommandState(kStateAddShape, part, nullptr));
    AX_CommandState* state = command->GetStates().front().get();
    // A chosen attribute is already in the model and stays there on undo.
    if (!attributeUuid.empty())
        state->SetElementFlag(false);
    if (!m_commandProcessor->Submit(command)) {
        delete ownerBefore;
        Prompt().MessageBox("The new Part could not be added to the model.", "Problem",
                            wxOK | wxICON_ERROR);
        return;
    }
    ShapeCanvasDC dc(m_canvas);
    owner->Select(false, &dc);
    SetShapeSelected(owner, false);
    // Set only after the step has succeeded and the owner has been copied, so ownerBefore shows
    // the owner without the part.
    part->SetContainerId(owner->GetId());
    // The owner's contents include the part before it is fitted around them,
    // as they do when the step is redone.
    m_diagram->CollectInnerShapes(owner);
    owner->SetAutosize(false);
    part->RebuildText(dc);
    TuneContainerSize(part);
    part->RebuildText(dc);
    m_diagram->RefreshChanges(true);
    part->Select(true, &dc);
    SetShapeSelected(part, true);
    if (ownerBefore)
        command->AddState(new AX_CommandState(kStateMove, ownerBefore, owner));
    // Only a newly made attribute is removed on undo; a chosen one was there before the step.
    if (attributeUuid.empty())
        command->InsertState(new NewElementState(part->GetElementUuid()));
    ShapeShell().ResetTool();
    RefreshCurrentDiagram();
}

// Ends the lifeline of an object near the click. No shape is added: the step swaps the object's
// properties for those of a changed copy, so undo can bring the earlier ones back.
void AX_DiagramView::PlaceStopMark(double x, double y)
{
    ShapeShell().ResetTool();
    if (!m_diagram || !m_canvas || !m_commandProcessor)
        return;
    AX_ObjectShape* object = nullptr;
    // Only x counts, strictly within 20 units: a click at x = 100 accepts centres above 80 and
    // below 120, at any height. The first match in the list wins, even if a later one is closer.
    for (wxShape* shape : *m_diagram->GetShapeList()) {
        auto* candidate = dynamic_cast<AX_ObjectShape*>(shape);
        if (candidate && candidate->GetCanvas() && candidate->GetX() > x - 20.0 &&
            candidate->GetX() < x + 20.0) {
            object = candidate;
            break;
        }
    }
    if (!object)
        return;
    // Either sign is enough: the mark is switched on, or an end position other than zero is
    // stored. An object gets one stop at most.
    if (object->m_stopOn || object->m_stopY != 0.0) {
        Prompt().MessageBox("Object already has end of life line.", "Rejected",
                            wxOK | wxICON_WARNING);
        return;
    }
    if (!object->CheckMetaElement()) {
        Prompt().MessageBox("Meta element object cannot be found in the model.\nUuid: " +
                                object->GetElementUuid(),
                            "Meta element missing", wxOK | wxICON_WARNING);
        return;
    }
    // The changes go into a copy, and the live object keeps its present properties until the step
    // runs.
    auto* copy = dynamic_cast<AX_ObjectShape*>(object->CreateNewCopy(true, true));
    if (!copy)
        return;
    // The step exchanges the object's properties: its element goes with
    // them as the model has it now.
    if (AX_ModelManager* manager = ShapeModelManager())
        if (MElement* element = manager->FindElement(object->GetElementUuid())) {
            if (copy->GetSavedElement())
                copy->GetSavedElement()->Assign(*element);
            else
                copy->SetSavedElement(element->Clone());
        }
    copy->m_stopOn = true;
    copy->m_stopY = y;
    if (AX_ModelManager* manager = ShapeModelManager())
        manager->SetModified(true);
    // The copy holds the new properties and object is the live shape they are meant for; the
    // command takes over the copy.
    m_commandProcessor->Submit(new AX_DiagramCommand(
        "Add stop", m_diagram, new AX_CommandState(kStateProperties, copy, object)));
    m_diagram->RefreshChanges(false);
}
