// The view's code engineering commands: Generate Code and Analyze Code for
// the classes and interfaces shown on the diagram, run by the application's
// code manager after the user confirms.

#include "diagrams/AX_DiagramView.h"

#include "diagrams/AX_CodeDiagram.h"
#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "diagrams/DiagramWindows.h"
#include "engineering/AX_CodeManager.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MGuard.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_MShape.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/wxDiagram.h"

#include <wx/frame.h>

#include <memory>
#include <vector>

namespace {

constexpr long kHint = wxOK | wxICON_INFORMATION;

// Callers cast an accepted element to MClass*, so both kinds must be MClass objects. Null counts
// as a no, which lets a failed lookup be passed straight in.
bool IsClassOrInterface(const MElement* element)
{
    return element &&
           (element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface);
}

AX_CodeManager* CodeManager()
{
    AX_DiagramManager* diagrams = AX_DiagramManager::Current();
    return diagrams ? diagrams->GetCodeManager() : nullptr;
}

// The package the diagram's classes are generated into and analysed in;
// null after telling the user that there is none.
MElement* CodePackage(AX_Diagram& diagram)
{
    // Having an owner is not enough: a diagram that belongs to some other kind of element is
    // refused as well.
    MElement* owner = diagram.GetOwnerElement();
    if (!owner || owner->GetKind() != MKind::Package) {
        Prompt().MessageBox("No package found!", "Error", wxOK | wxICON_ERROR);
        return nullptr;
    }
    return owner;
}

} // namespace

// Common start of OnGenerateCode and OnAnalyzeCode. The selection is touched only once every check
// has passed, so a refused command leaves it as it was. The models argument is filled in even on
// failure and may then be null; callers must look at the returned code manager before using it.
AX_CodeManager* AX_DiagramView::PrepareCodeCommand(const MGuard& guard, AX_ModelManager*& models)
{
    models = ShapeModelManager();
    AX_CodeManager* code = CodeManager();
    if (!guard.MayProceed() || !models || !models->GetModel() || !code || !m_canvas ||
        !m_diagram)
        return nullptr;
    SelectShapesForCode();
    return code;
}

void AX_DiagramView::SelectShapesForCode()
{
    // No selection means the whole diagram. The loop below then drops what is not an element
    // shape, such as lines, whether the user or SelectAll selected it.
    if (m_selection.empty())
        SelectAll(true);
    // The loop works on a copy because SetShapeSelected changes m_selection, which would upset an
    // iteration over the member itself.
    const std::vector<wxShape*> selection = m_selection;
    for (wxShape* shape : selection) {
        if (!dynamic_cast<AX_ElementShape*>(shape)) {
            shape->Select(false);
            SetShapeSelected(shape, false);
        }
    }
    m_canvas->Refresh();
}

void AX_DiagramView::OnGenerateCode(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = nullptr;
    // Generating changes no shape: the selection the command widened to
    // every class (or narrowed to the element shapes) is given back as the
    // user left it, however the command ends.
    struct SelectionKept
    {
        AX_DiagramView& view;
        std::vector<wxShape*> kept;
        ~SelectionKept() { view.RestoreSelection(kept); }
    } selectionKept{*this, m_selection};
    // Has to come after selectionKept, which must copy the selection before this call widens or
    // narrows it. If the call refuses, the selection is unchanged and RestoreSelection finds
    // nothing to do.
    AX_CodeManager* code = PrepareCodeCommand(guard, models);
    if (!code)
        return;
    if (!DiagramWindows().AskEngineer(
            m_frame, "Generate Code",
            "Ready to generate code from the diagram.\nAll classes of diagram will be "
            "generated if none is selected.\nUser blocks for removed methods are copied "
            "at the end of file.\nGenerate code?",
            wxString(), nullptr))
        return;
    const int language = models->GetCodeLanguage();
    std::vector<MClass*> classes;
    for (wxShape* shape : m_selection) {
        auto* node = dynamic_cast<AX_MShape*>(shape);
        // The shape gives just the uuid and the element comes from the model. Shapes whose element
        // is not found, is of another kind or has m_generate off are passed over.
        MElement* element = node ? models->FindElement(node->GetElementUuid()) : nullptr;
        if (IsClassOrInterface(element) && element->m_generate)
            classes.push_back(static_cast<MClass*>(element));
    }
    MElement* package = CodePackage(*m_diagram);
    if (!package)
        return;
    if (classes.empty()) {
        Prompt().MessageBox("No elements which can be generated", "Hint", kHint);
        return;
    }
    // Starts after the last dialog, so the busy state covers just the generation, and it ends
    // before the selection is restored.
    BusyScope busy;
    code->GenerateCode(package, language, &classes);
}

void AX_DiagramView::RestoreSelection(const std::vector<wxShape*>& shapes)
{
    // An unchanged selection returns here and costs no redraw. The comparison includes the order
    // of the shapes.
    if (!m_canvas || !m_diagram || m_selection == shapes)
        return;
    // Everything is deselected first, so that shapes the command added do not stay selected next
    // to the restored ones. For an empty list this is already the whole job.
    SelectAll(false);
    if (shapes.empty())
        return;
    ShapeCanvasDC dc(m_canvas);
    for (wxShape* shape : shapes) {
        // Only shapes still on the diagram.
        if (!shape || m_diagram->FindShape(shape->GetId()) != shape)
            continue;
        // A shape's own selected state and the view's list are separate, so both have to be set.
        shape->Select(true, &dc);
        SetShapeSelected(shape, true);
    }
    m_canvas->RefreshChanges();
}

void AX_DiagramView::OnAnalyzeCode(wxCommandEvent& /*event*/)
{
    MGuard guard;
    AX_ModelManager* models = nullptr;
    AX_CodeManager* code = PrepareCodeCommand(guard, models);
    if (!code)
        return;
    const wxString root = AX_CodeManager::CodeRootDirectory(*models);
    MElement* package = CodePackage(*m_diagram);
    if (!package)
        return;
    // Unlike generating, analysing writes into the model, so a read-only package is refused before
    // the user is asked anything.
    if (package->IsReadOnly(false)) {
        Prompt().MessageBox("Cannot analyze code for a read-only package!", "Rejected",
                            wxOK | wxICON_EXCLAMATION);
        return;
    }
    code->WarnIntegralCodeOnce();
    // Starts from the stored setting and is handed to the dialog by address, so the user's choice
    // comes back in it. It is stored again only after confirmation; cancelling leaves the setting
    // alone.
    bool resolve = code->GetResolveDependencies();
    if (!DiagramWindows().AskEngineer(m_frame, "Analyze Code",
                                      "Ready to analyze code to the diagram.\nAll classes of "
                                      "diagram will be analyzed if none is selected.\nAnalyze code?",
                                      "Resolve dependencies", &resolve)) {
        SelectAll(false);
        return;
    }
    code->SetResolveDependencies(resolve);

    // The shapes' present state goes into the step first, so that undoing
    // the analysis gives every analysed class shape its state from before.
    auto command = std::make_unique<AX_DiagramCommand>("Analyze", m_diagram);
    std::vector<MClass*> classes;
    for (wxShape* shape : m_selection) {
        auto* node = dynamic_cast<AX_MShape*>(shape);
        MElement* element = node ? node->GetMetaElement() : nullptr;
        // Read-only elements are skipped one by one, even though the package as a whole may be
        // changed.
        if (!IsClassOrInterface(element) || !element->m_generate || element->IsReadOnly(false))
            continue;
        wxShape* copy = shape->CreateNewCopy(true, true);
        auto* copyNode = dynamic_cast<AX_MShape*>(copy);
        // The command does not own the copy yet, so a copy that is not a node must be deleted
        // here.
        if (!copyNode) {
            delete copy;
            continue;
        }
        // The state needs a saved element to hold the class data from before the analysis. It is
        // created if the copy came without one, then brought up to date in either case.
        if (!copyNode->GetSavedElement())
            copyNode->SetSavedElement(copyNode->CreateMetaElement());
        copyNode->UpdateSavedElement();
        command->AddState(new AX_CommandState(kStateProperties, copy, shape));
        classes.push_back(static_cast<MClass*>(models->FindElement(element->GetUuid())));
    }
    // A shape's element may have no counterpart in the model, and the lookup then gave null. Of
    // three entries with one null, two go to the analysis.
    std::erase(classes, nullptr);
    if (command->GetStates().empty() || classes.empty()) {
        Prompt().MessageBox("No elements which can be analyzed", "Hint", kHint);
        m_diagram->Refresh(false);
        return;
    }
    models->SetModified(true);
    SelectInnerShapes(false);
    // Submitted before AnalyzeCode runs, since the step has to hold the earlier state. The
    // processor takes over the command, hence release().
    m_commandProcessor->Submit(command.release(), true);
    {
        // The inner block ends both the busy state and the target before the trees and diagrams
        // are refreshed below.
        BusyScope busy;
        AX_CodeDiagram target(*m_diagram);
        code->AnalyzeCode(package, root, resolve, models->GetCodeLanguage(), &classes, &target);
    }
    if (AX_DiagramManager* diagrams = AX_DiagramManager::Current()) {
        diagrams->RefreshAll();
        diagrams->RefreshDiagrams(true);
    }
    for (wxShape* shape : *m_diagram->GetShapeList())
        shape->SetHighlight(false, false);
}
