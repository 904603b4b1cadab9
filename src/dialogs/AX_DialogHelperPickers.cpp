// The pickers of AX_DialogHelper: an element, an operation, an attribute, a
// diagram kind, a diagram and a profile stereotype.

#include "dialogs/AX_DialogHelper.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramManager.h"
#include "dialogs/AX_BrowseDiagDialog.h"
#include "dialogs/AX_BrowseListDialog.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_ListSelectDialog.h"
#include "dialogs/AX_ModelSelectDialog.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/ModalRun.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDiagramKind.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MTaggedValue.h"
#include "platform/Prompt.h"
#include "shapes_framework/wxShape.h"

#include <wx/choice.h>

#include <map>
#include <memory>

namespace {

// The diagram kinds in the order the user sees them.
const char* const kDiagramKindNames[] = {
    "Class Diagram",         "Composite Structure Diagram", "Component Diagram",
    "Deployment Diagram",    "Object Diagram",              "Package Diagram",
    "Profile Diagram",       "Activity Diagram",            "Sequence Diagram",
    "Communication Diagram", "Interaction Overview Diagram", "Timing Diagram",
    "Use Case Diagram",      "State Machine Diagram"};

// The two ends of a relationship between which others of its kind are
// looked for; false for kinds that have no such pair here (messages,
// communication paths and flows).
bool RelationshipEnds(const MElement& relationship, wxString& source, wxString& target)
{
    // The kind picks the class to cast to: an association stores its ends as the type uuids of
    // m_end1 and m_end2, the directed kinds store a source and a target uuid. When the answer is
    // false, source and target are left untouched.
    switch (relationship.GetKind()) {
    case MKind::Association:
        if (const auto* association = dynamic_cast<const MAssociation*>(&relationship)) {
            source = association->m_end1.m_typeUuid;
            target = association->m_end2.m_typeUuid;
            return true;
        }
        return false;
    case MKind::Generalization:
    case MKind::Realization:
    case MKind::Dependency:
    case MKind::Link:
    case MKind::Transition:
        if (const auto* directed = dynamic_cast<const MDirectedRelationship*>(&relationship)) {
            source = directed->m_sourceUuid;
            target = directed->m_targetUuid;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The texts of the candidates: the scoped name (a relationship's followed by
// its uuid); a text met twice is replaced by the package-qualified names of
// both elements, so two classes of one name in two packages can be told
// apart.
std::vector<wxString> CandidateTexts(const std::vector<MElement*>& candidates)
{
    // texts stays parallel to candidates, one entry pushed per pass, so texts[i] always belongs to
    // candidates[i]. firstUse maps a scoped text to the index where it first appeared.
    std::vector<wxString> texts;
    std::map<wxString, size_t> firstUse;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const MElement& element = *candidates[i];
        // Relationships offered together run between the same two ends and may share a name, or
        // have none, so the uuid is what tells them apart in the list.
        const wxString uuidPart = element.IsRelationship() ? " " + element.GetUuid() : wxString();
        const wxString text = element.GetScopedName() + uuidPart;
        // emplace leaves an existing entry alone and hands it back. With "Order" at 0 and again at
        // 2, the second call yields fresh == false and used->second == 0, so texts[0] is rewritten
        // with its qualified name and texts[2] gets its own. A third "Order" rewrites texts[0]
        // with the same value, which does no harm.
        const auto [used, fresh] = firstUse.emplace(text, i);
        if (fresh) {
            texts.push_back(text);
            continue;
        }
        const MElement& earlier = *candidates[used->second];
        texts[used->second] = earlier.GetQualifiedName() +
                              (earlier.IsRelationship() ? " " + earlier.GetUuid() : wxString());
        texts.push_back(element.GetQualifiedName());
    }
    return texts;
}

// Runs the element list and answers the chosen record's uuid, or empty.
wxString RunModelSelect(wxWindow* parent, const wxString& message, const wxString& title,
                        const std::vector<wxString>& texts,
                        std::vector<AX_MetaListBoxRec>& records, const wxSize& size,
                        bool overFrame)
{
    // The dialog receives a pointer to the caller's records, so that vector must outlive it and
    // must not be changed while the dialog is open.
    AX_ModelSelectDialog dialog(parent, message, title, texts, &records, wxOK | wxCANCEL);
    dialog.SetSize(size);
    if (overFrame)
        PlaceDialogOverFrame(&dialog);
    if (RunModal(dialog) != kDialogOK)
        return wxString();
    // The uuid is copied out while the dialog still exists. Cancel, no selected record and a
    // record with an empty uuid, such as "<EMPTY>" or "<NEW>", all come back as the same empty
    // string.
    const AX_MetaListBoxRec* chosen = dialog.GetSelectedRecord();
    return chosen ? chosen->uuid : wxString();
}

// Makes one list record; index is meant to be the position the record will have in its vector, so
// callers pass records.size() before the push.
AX_MetaListBoxRec Record(const wxString& uuid, const wxString& name, size_t index)
{
    AX_MetaListBoxRec record;
    record.uuid = uuid;
    record.name = name;
    record.index = static_cast<int>(index);
    return record;
}

} // namespace

// Answers the uuid of the chosen element and changes neither the element nor the shape. The lines
// the warning speaks of are not removed here; that is left to the caller, who acts on a non-empty
// uuid.
wxString AX_DialogHelper::SelectElementFromModel(wxWindow* parent, MElement* element,
                                                 wxShape* shape, bool allowEmpty)
{
    MModel* model = MModel::Current();
    if (!model || !element)
        return wxString();
    // Asked before any candidates are gathered, so declining costs nothing. Any answer other than
    // yes stops the selection. Objects are exempt, and so is a shape without lines.
    if (shape && !shape->GetLines().empty() && element->GetKind() != MKind::Object &&
        Prompt().MessageBox("Current element has relationships. Selecting new element from "
                            "model\nwill remove them from diagram. \nOk to continue?",
                            "Select from model", wxYES_NO | wxICON_EXCLAMATION) != wxYES)
        return wxString();

    // The search normally spans the whole model from its root. For a state vertex it is narrowed
    // to the owning package, and if that uuid does not lead to a package there is nothing sensible
    // to search, so the selection ends without a message.
    const MElement* scope = model->GetRoot();
    if (element->IsStateVertex()) {
        scope = model->FindElement(element->GetOwnerPackageUuid());
        if (!scope || scope->GetKind() != MKind::Package)
            return wxString();
    }
    std::vector<MElement*> candidates;
    // A relationship can only be swapped for one of its kind between the same ends. For a kind
    // without such ends candidates stays empty, and the check below then shows the notice or, with
    // allowEmpty, a list holding just "<EMPTY>".
    if (element->IsRelationship()) {
        wxString source;
        wxString target;
        if (RelationshipEnds(*element, source, target))
            model->CollectRelationshipsBetween(source, target, element->GetKind(), candidates);
    } else {
        model->CollectElementsOfKind(scope, element->GetKind(), candidates);
    }
    // Sorting must come before the texts and records are built, since both follow the order of
    // candidates.
    SortElementsByQualifiedName(candidates);
    if (candidates.empty() && !allowEmpty) {
        Prompt().MessageBox("No selectable elements available for " + element->GetKindName() +
                                "\n",
                            "Select from model", wxOK | wxICON_INFORMATION);
        return wxString();
    }
    std::vector<wxString> texts;
    std::vector<AX_MetaListBoxRec> records;
    // The "<EMPTY>" entry goes into both vectors at position 0, which keeps them parallel. The
    // candidates then start at index 1, because records.size() is already 1 when the first of them
    // is added.
    if (allowEmpty) {
        texts.push_back("<EMPTY>");
        records.push_back(Record(wxString(), "<EMPTY>", 0));
    }
    const std::vector<wxString> shown = CandidateTexts(candidates);
    for (size_t i = 0; i < candidates.size(); ++i) {
        texts.push_back(shown[i]);
        records.push_back(
            Record(candidates[i]->GetUuid(), candidates[i]->GetName(), records.size()));
    }
    return RunModelSelect(parent, "Select element", "Select element from model", texts, records,
                          wxSize(360, 394), true);
}

// Returns a pointer to an operation the model owns, or null on cancel, without a model, or when
// the element is not an MClass. A class without operations still opens the dialog, with an empty
// list.
MOperation* AX_DialogHelper::SelectOperation(wxWindow* parent, MElement* classElement)
{
    MModel* model = MModel::Current();
    auto* cls = dynamic_cast<MClass*>(classElement);
    if (!model || !cls)
        return nullptr;
    std::vector<MOperation*> operations;
    for (const auto& operation : cls->m_operations)
        operations.push_back(static_cast<MOperation*>(operation.get()));
    // The inherited ones follow the class's own (the collector starts its
    // list afresh).
    std::vector<MOperation*> inherited;
    // Collected into a separate vector and appended afterwards; passing operations itself would
    // lose the class's own entries already in it.
    cls->CollectInheritedOperations(inherited);
    operations.insert(operations.end(), inherited.begin(), inherited.end());
    std::vector<wxString> texts;
    std::vector<AX_MetaListBoxRec> records;
    for (MOperation* operation : operations) {
        texts.push_back(operation->GetDisplayText(false));
        records.push_back(Record(operation->GetUuid(), operation->GetName(), records.size()));
    }
    const wxString uuid = RunModelSelect(parent, "Class " + cls->GetScopedName(),
                                         "Select method", texts, records, wxSize(480, 354), false);
    // The choice travels as a uuid and is looked up in the model again. An empty uuid skips the
    // lookup, and the cast turns anything that is not an operation into null.
    return dynamic_cast<MOperation*>(uuid.empty() ? nullptr : model->FindElement(uuid));
}

// Offers the attributes found under a class, interface or component; any other kind of element
// gives an empty result at once.
wxString AX_DialogHelper::SelectAttribute(wxWindow* parent, MElement* classifier, bool allowNew)
{
    MModel* model = MModel::Current();
    if (!model || !classifier ||
        (classifier->GetKind() != MKind::Class && classifier->GetKind() != MKind::Interface &&
         classifier->GetKind() != MKind::Component))
        return wxString();
    std::vector<MElement*> candidates;
    model->CollectElementsOfKind(classifier, MKind::Attribute, candidates);
    SortElementsByQualifiedName(candidates);
    // With allowNew and no attributes the list would hold "<NEW>" alone, so it is skipped: the
    // empty uuid returned is the same answer that picking "<NEW>" gives. Without allowNew the user
    // is told why no list appears.
    if (candidates.empty()) {
        if (!allowNew)
            Prompt().MessageBox("No attributes available for " + classifier->GetScopedName() +
                                    "\n",
                                "Select attribute", wxOK | wxICON_INFORMATION);
        return wxString();
    }
    std::vector<wxString> texts;
    std::vector<AX_MetaListBoxRec> records;
    if (allowNew) {
        texts.push_back("<NEW>");
        records.push_back(Record(wxString(), "<NEW>", 0));
    }
    for (MElement* attribute : candidates) {
        texts.push_back(attribute->GetScopedName());
        records.push_back(Record(attribute->GetUuid(), attribute->GetName(), records.size()));
    }
    return RunModelSelect(parent, "Select property", "Select property", texts, records,
                          wxSize(360, 394), false);
}

// Returns the kind number for the chosen name, or 0 when nothing is to be created, whether by
// cancel or because a profile diagram was picked.
int AX_DialogHelper::SelectDiagramKind(wxWindow* parent)
{
    std::vector<wxString> names(std::begin(kDiagramKindNames), std::end(kDiagramKindNames));
    AX_ListSelectDialog dialog(parent, "Select diagram kind", "New UML diagram", names,
                               wxCAPTION | wxSYSTEM_MENU | wxCENTRE);
    dialog.SetSize(wxSize(360, 354));
    PlaceDialogOverFrame(&dialog);
    if (RunModal(dialog) != kDialogOK)
        return 0;
    // The choice is carried as its visible text, so the entries of kDiagramKindNames must stay
    // spelled the way DiagramKindFromName and the comparison below expect them.
    const wxString chosen = dialog.GetSelectedText();
    if (chosen == "Profile Diagram") {
        Prompt().MessageBox("A profile diagram can only be added under ProfileView or a profile.\n",
                            "Hint", wxOK | wxICON_INFORMATION);
        return 0;
    }
    return DiagramKindFromName(chosen);
}

// Selects the name in the choice, appending it first if it is missing, so repeated calls add no
// duplicates. Names starting with "__K_" never enter the list.
void AX_DialogHelper::AddStereotypeToChoice(const wxString& name, wxChoice* choice)
{
    if (!MModel::Current() || !choice || name.empty() || name.StartsWith("__K_"))
        return;
    // The comparison is case-sensitive in both lookups: "Entity" and "entity" are two entries, and
    // the one selected is exactly the one passed in.
    if (choice->FindString(name, true) == wxNOT_FOUND)
        choice->Append(name);
    choice->SetSelection(choice->FindString(name, true));
}

// The element serves to find the stereotypes that fit it and is not written to. The result goes to
// the dialog, through ApplyStereotype, and to the choice.
void AX_DialogHelper::SelectProfileStereotype(wxWindow* parent, AX_Dialog* dialog,
                                              wxChoice* choice, MElement* element)
{
    MModel* model = MModel::Current();
    if (!model || !choice || !element)
        return;
    std::vector<MElement*> candidates;
    model->CollectProfileStereotypesFor(element, candidates);
    AX_BrowseListDialog browse(parent,
                               "Select stereotype. Sets documentation, tags and constraints.",
                               "Profile / Stereotype", "MElement");
    browse.FillList(candidates);
    if (RunModal(browse) != kDialogOK)
        return;
    const MElement* stereotype = model->FindElement(browse.GetResultUuid());
    if (!stereotype)
        return;
    // A stand-in that carries what the stereotype hands on to the element.
    MClass carrier(MKind::Class, wxString());
    // Tagged values and constraints are copied into the carrier, so the profile's own stereotype
    // is not handed out. The carrier is a local object: ApplyStereotype must take what it needs
    // during the call and keep no pointer to it.
    carrier.m_stereotype = stereotype->GetName();
    carrier.SetDocumentation(stereotype->m_documentation);
    MElement::CopyTaggedValues(stereotype->m_taggedValues, carrier.m_taggedValues);
    MElement::CopyConstraintList(stereotype->m_constraints, carrier.m_constraints);
    if (dialog)
        dialog->ApplyStereotype(&carrier);
    AddStereotypeToChoice(stereotype->GetName(), choice);
}

// False means the user cancelled, with uuid and name cleared. True means any other ending, and
// both may still be empty when a new diagram was asked for but none was made, so callers should
// look at uuid too.
bool AX_DialogHelper::BrowseDiagram(wxWindow* parent, const wxString& title,
                                    const wxString& message, int kind, bool offerEntries,
                                    wxString& uuid, wxString& name)
{
    uuid.clear();
    name.clear();
    AX_BrowseDiagDialog dialog(parent, message, title, kind, offerEntries);
    if (RunModal(dialog) == kDialogCancel)
        return false;
    uuid = dialog.GetResultUuid();
    name = dialog.GetName();
    if (dialog.GetNewDiagramKind()) {
        // The confirmation of this choice is the picker's own: the diagram
        // asked for is made at once.
        AX_DiagramManager* diagrams = AX_DiagramManager::Current();
        // The diagram object is owned by this pointer and released at the end of the block, so its
        // uuid and name are read before that. They replace those taken from the dialog, as the
        // name given on creation may differ from the typed one.
        std::unique_ptr<AX_Diagram> made(diagrams ? diagrams->MakeNewDiagram(
                                                        dialog.GetNewDiagramKind(),
                                                        dialog.GetNewDiagramName(), false)
                                                  : nullptr);
        uuid = made ? made->GetUuid() : wxString();
        name = made ? made->GetName() : wxString();
    }
    return true;
}
