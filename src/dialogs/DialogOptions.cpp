/*
 * Moves values between model elements and the controls of property pages. Numeric codes go through
 * paired index functions that fall back to a default outside their range. Stereotype and type
 * lists are filled from ChoiceEntries and then matched by text, so a list has to be filled before
 * its Show function runs. Creating a class takes two stages: CreateClassForType checks the request
 * and queues it with the owning dialog, and MakeClassForType later carries it out against the
 * model as it stands then.
 */
#include "dialogs/DialogOptions.h"

#include "model/MElement.h"
#include "dialogs/AX_Dialog.h"
#include "model/IDiagramStore.h"
#include "model/MClass.h"
#include "model/MGuard.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MTextUtil.h"

#include <wx/choice.h>
#include <wx/combobox.h>

#include <map>

const wxString VisibilityChoices[] = {"public", "protected", "private", "package"};
const wxString MultiplicityChoices[] = {"", "1", "0..1", "1..*", "0..*", "*"};
const wxString AggregationChoices[] = {"none", "aggregation", "composition"};
const wxString InteractionOperatorChoices[] = {"alt", "opt",      "loop",   "break",
                                               "par", "seq",      "strict", "critical",
                                               "ignore", "consider", "neg", "assert"};
const wxString NoneChoice[] = {"<none>"};

// Each list and its count in the header are edited separately; the build stops here when they
// differ.
static_assert(std::size(VisibilityChoices) == kVisibilityChoiceCount);
static_assert(std::size(MultiplicityChoices) == kMultiplicityChoiceCount);
static_assert(std::size(AggregationChoices) == kAggregationChoiceCount);
static_assert(std::size(InteractionOperatorChoices) == kInteractionOperatorChoiceCount);

int VisibilityToChoiceIndex(int visibility)
{
    // Codes start at 1 and positions at 0, so code 3 (private) is entry 2. Code 1 needs no case of
    // its own, as it shares entry 0 with the unknown codes.
    return visibility >= 2 && visibility <= 4 ? visibility - 1 : 0;
}

int VisibilityFromChoiceIndex(int position)
{
    // With nothing selected a control reports -1, which falls outside the range and gives 1.
    return position >= 1 && position <= 3 ? position + 1 : 1;
}

int AggregationToChoiceIndex(int aggregation)
{
    return aggregation == 1 || aggregation == 2 ? aggregation : 0;
}

int AggregationFromChoiceIndex(int position)
{
    return position == 1 || position == 2 ? position : 0;
}

int LanguageToChoiceIndex(int language)
{
    return language >= 1 && language <= 5 ? language - 1 : 0;
}

int LanguageFromChoiceIndex(int position)
{
    return position >= 0 && position <= 4 ? position + 1 : 0;
}

int ActionKindToChoiceIndex(int kind)
{
    return kind >= 0 && kind <= 7 ? kind : 0;
}

int ActionKindFromChoiceIndex(int position)
{
    return position >= 0 && position <= 7 ? position : 0;
}

namespace {

struct ChoiceEntry
{
    wxString shown;
    MElement* element;
};

// The entries of a stereotype or type list after its empty first entry: the
// named elements in the list's order by scoped name, where two or more share
// a scoped name each by its qualified name.
std::vector<ChoiceEntry> ChoiceEntries(const std::vector<MElement*>& elements)
{
    std::vector<ChoiceEntry> entries;
    // The entry that first showed each scoped name.
    std::map<wxString, size_t> firstByName;
    const MModel* model = MModel::Current();
    for (MElement* element : elements) {
        if (!element || element->GetName().empty())
            continue;
        const wxString scoped = element->GetScopedName();
        wxString shown = scoped;
        // When a second element has the scoped name A::B, the map leads back to the first one's
        // entry, which is switched to its qualified name, and the second is added under its own. A
        // third only writes the same text into the first again.
        if (const auto first = firstByName.find(scoped); first != firstByName.end()) {
            ChoiceEntry& earlier = entries[first->second];
            // The earlier element is looked up again by uuid; without a model, or when it is not
            // found there, its entry keeps the scoped name.
            if (const MElement* found =
                    model ? model->FindElement(earlier.element->GetUuid()) : nullptr)
                earlier.shown = found->GetQualifiedName();
            shown = element->GetQualifiedName();
        } else {
            // Taken before the push below, so this is the index the new entry is about to get. An
            // index stays valid when the vector grows, where a pointer would not.
            firstByName[scoped] = entries.size();
        }
        entries.push_back({shown, element});
    }
    return entries;
}

} // namespace

void FillElementChoice(wxChoice* choice, const std::vector<MElement*>& elements)
{
    if (!choice)
        return;
    choice->Clear();
    // ShowStereotypeInChoice falls back to position 0, so the empty entry has to stay first.
    choice->Append(wxString());
    for (const ChoiceEntry& entry : ChoiceEntries(elements))
        choice->Append(entry.shown);
}

void FillTypeChoice(wxComboBox* combo, const std::vector<MElement*>& elements)
{
    if (!combo)
        return;
    combo->Clear();
    // A bare nullptr would be ambiguous between the untyped and the wxClientData overloads of
    // Append, hence the cast.
    combo->Append(wxString(), static_cast<void*>(nullptr));
    // Untyped client data is not owned by the combo box: clearing the box leaves the elements
    // alone, and a deleted element would leave a dangling pointer in its entry.
    for (const ChoiceEntry& entry : ChoiceEntries(elements))
        combo->Append(entry.shown, static_cast<void*>(entry.element));
}

void ShowStereotypeInChoice(wxChoice* choice, const MElement* element)
{
    if (!choice || !element)
        return;
    // The second argument makes the match case sensitive.
    const int found = choice->FindString(element->m_stereotype, true);
    choice->SetSelection(found == wxNOT_FOUND ? 0 : found);
}

void ApplyStereotypeFromChoice(wxChoice* choice, MElement* element)
{
    if (!choice || !element)
        return;
    element->SetStereotype(choice->GetSelection() == wxNOT_FOUND ? wxString()
                                                                 : choice->GetStringSelection());
}

void ShowTypeInChoice(wxComboBox* combo, const MElement* element)
{
    if (!combo || !element)
        return;
    const wxString text = element->m_typeText;
    int position = combo->FindString(text, true);
    if (position == wxNOT_FOUND)
        position = combo->Append(text, static_cast<void*>(nullptr));
    if (position < 0)
        position = 0;
    if (position < static_cast<int>(combo->GetCount()))
        combo->SetSelection(position);
    // Set after the selection, so the field ends up with the element's own text whichever entry
    // was selected.
    combo->SetValue(text);
}

void ApplyTypeFromChoice(wxComboBox* combo, MElement* element)
{
    const MModel* model = MModel::Current();
    if (!model || !combo || !element)
        return;
    element->m_typeText = combo->GetValue();
    // A type reference that the text no longer names is dropped, so the
    // element does not stay typed by an element the user typed away. A uuid
    // the model does not know (a type in an unloaded package) is kept.
    if (element->m_typeUuid.empty())
        return;
    const MElement* type = model->FindElement(element->m_typeUuid);
    if (!type)
        return;
    const wxString scoped = type->GetScopedName();
    // This is a substring test on both texts. For a type A::B whose name is still in m_typeName,
    // typing "const A::B&" keeps the reference and typing "int" drops it.
    if (!element->m_typeName.Contains(scoped) || !element->m_typeText.Contains(scoped)) {
        element->SetTypeUuid(wxString(), false);
        element->m_typeName.clear();
    }
}

namespace {

// The nearest package above the element, when the model has it.
MPackage* OwnerPackageOf(const MModel& model, const MElement& element)
{
    MElement* owner = model.FindElement(element.GetOwnerPackageUuid());
    if (!owner || owner->GetKind() != MKind::Package)
        return nullptr;
    return static_cast<MPackage*>(owner);
}

// Makes the class of a "create" once the owning dialog is confirmed: filed in
// the element's nearest package and shown in the model tree. The element then
// loses its type reference, as its type text now names the new class.
void MakeClassForType(MElement* element, const wxString& name, const wxString& typed)
{
    MModel* model = MModel::Current();
    if (!model || !element)
        return;
    MGuard guard;
    if (!guard.MayProceed())
        return;
    // Looked up again because the model may have gained the name between the press of "create" and
    // the confirmation.
    if (MElement* existing = model->FindElementByName(name)) {
        DiagramStore().SelectTreeItem(existing->GetUuid(), false);
        return;
    }
    MPackage* package = OwnerPackageOf(*model, *element);
    if (!package)
        return;
    auto* cls = new MClass(MKind::Class, name);
    // The uuid has to be there before the tree is told to select the class by it.
    cls->NewUuid();
    // After a refusal the class still belongs to this function, so it is deleted here; otherwise
    // the package owns it.
    if (!package->AddOwned(cls, true)) {
        delete cls;
        return;
    }
    model->SetModified(true);
    DiagramStore().AddTreeElementItem(cls);
    DiagramStore().SelectTreeItem(cls->GetUuid(), false);
    // Only an element whose text still names the new class loses its old reference; one given
    // another type text in the meantime keeps it.
    if (element->m_typeText == typed || element->m_typeText == name) {
        element->SetTypeUuid(wxString(), false);
        element->m_typeName.clear();
    }
}

} // namespace

void CreateClassForType(wxComboBox* combo, MElement* element)
{
    const MModel* model = MModel::Current();
    if (!model || !combo || !element)
        return;
    MGuard guard;
    if (!guard.MayProceed())
        return;
    if (element->IsReadOnly(false))
        return;
    const wxString typed = combo->GetValue();
    const wxString name = NormalizeTypeName(typed);
    if (name.empty() || name.Contains("::"))
        return;
    if (const MElement* existing = model->FindElementByName(name)) {
        DiagramStore().SelectTreeItem(existing->GetUuid(), false);
        return;
    }
    // Checked now so that no class is queued without a package to file it in; MakeClassForType
    // looks the package up again.
    if (!OwnerPackageOf(*model, *element))
        return;
    // The class name is part of the key, so a second press for the same name finds the pending
    // change and stops, while another name is queued on its own.
    const wxString key = "class:" + name;
    if (const AX_Dialog* dialog = OwningDialog(combo); dialog && dialog->HasPendingChange(key))
        return;
    // The lambda holds copies of both texts but only a raw pointer to the element, which therefore
    // has to outlive the pending change.
    RecordModelChange(combo, key, [element, name, typed] { MakeClassForType(element, name, typed); });
    if (name != typed && combo->FindString(name, true) == wxNOT_FOUND)
        combo->Append(name, static_cast<void*>(nullptr));
    if (combo->FindString(typed, true) == wxNOT_FOUND)
        combo->Append(typed, static_cast<void*>(nullptr));
    // The last entry is the typed text only when that was just appended; SetValue then puts the
    // typed text in the field in either case.
    combo->SetSelection(combo->GetCount() - 1);
    combo->SetValue(typed);
}
