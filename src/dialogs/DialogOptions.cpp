#include "dialogs/DialogOptions.h"

#include "model/MElement.h"
#include "model/MModel.h"

#include <wx/choice.h>

#include <map>

const wxString VisibilityChoices[] = {"public", "protected", "private", "package"};
const wxString MultiplicityChoices[] = {"", "1", "0..1", "1..*", "0..*", "*"};
const wxString AggregationChoices[] = {"none", "aggregation", "composition"};
const wxString InteractionOperatorChoices[] = {"alt", "opt",      "loop",   "break",
                                               "par", "seq",      "strict", "critical",
                                               "ignore", "consider", "neg", "assert"};
const wxString NoneChoice[] = {"<none>"};

static_assert(std::size(VisibilityChoices) == kVisibilityChoiceCount);
static_assert(std::size(MultiplicityChoices) == kMultiplicityChoiceCount);
static_assert(std::size(AggregationChoices) == kAggregationChoiceCount);
static_assert(std::size(InteractionOperatorChoices) == kInteractionOperatorChoiceCount);

int VisibilityToChoiceIndex(int visibility)
{
    return visibility >= 2 && visibility <= 4 ? visibility - 1 : 0;
}

int VisibilityFromChoiceIndex(int position)
{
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

void FillElementChoice(wxChoice* choice, const std::vector<MElement*>& elements)
{
    if (!choice)
        return;
    choice->Clear();
    choice->Append(wxString());
    struct Entry
    {
        wxString shown;
        wxString uuid;
    };
    std::vector<Entry> entries;
    // The entry that first showed each scoped name.
    std::map<wxString, size_t> firstByName;
    const MModel* model = MModel::Current();
    for (const MElement* element : elements) {
        if (!element || element->GetName().empty())
            continue;
        const wxString scoped = element->GetScopedName();
        wxString shown = scoped;
        if (const auto first = firstByName.find(scoped); first != firstByName.end()) {
            Entry& earlier = entries[first->second];
            if (const MElement* found = model ? model->FindElement(earlier.uuid) : nullptr)
                earlier.shown = found->GetQualifiedName();
            shown = element->GetQualifiedName();
        } else {
            firstByName[scoped] = entries.size();
        }
        entries.push_back({shown, element->GetUuid()});
    }
    for (const Entry& entry : entries)
        choice->Append(entry.shown);
}

void ShowStereotypeInChoice(wxChoice* choice, const MElement* element)
{
    if (!choice || !element)
        return;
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
