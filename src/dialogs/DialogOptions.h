#pragma once
// The fixed option lists of the property pages' controls, the conversions
// between model codes and positions in those controls (a position is the
// index of an entry, from 0), and the filling and reading of the stereotype
// choices.

#include <wx/string.h>

#include <vector>

class MElement;
class wxChoice;
class wxComboBox;

// The option lists, each with its count.
extern const wxString VisibilityChoices[];
constexpr int kVisibilityChoiceCount = 4;
extern const wxString MultiplicityChoices[];
constexpr int kMultiplicityChoiceCount = 6;
// The widest of them, which a multiplicity box shows whole.
inline const char* const kWidestMultiplicity = "0..*";
extern const wxString AggregationChoices[];
constexpr int kAggregationChoiceCount = 3;
extern const wxString InteractionOperatorChoices[];
constexpr int kInteractionOperatorChoiceCount = 12;
extern const wxString NoneChoice[];
constexpr int kNoneChoiceCount = 1;

// Visibility 1 public, 2 protected, 3 private, 4 package; an unknown code
// shows "public" and an unknown position stores public.
int VisibilityToChoiceIndex(int visibility);
int VisibilityFromChoiceIndex(int position);
// Aggregation 0 none, 1 aggregation, 2 composition.
int AggregationToChoiceIndex(int aggregation);
int AggregationFromChoiceIndex(int position);
// Language 1 C++ to 5 VB.Net in a list without a "none" entry; 0 for
// anything else.
int LanguageToChoiceIndex(int language);
int LanguageFromChoiceIndex(int position);
// Action kinds 0 to 7 stand at their own positions.
int ActionKindToChoiceIndex(int kind);
int ActionKindFromChoiceIndex(int position);

// An empty entry, then the scoped names of the named elements in the list's
// order; where two share a scoped name, both show their qualified names.
void FillElementChoice(wxChoice* choice, const std::vector<MElement*>& elements);
// Selects the entry of the element's stereotype, or the empty first entry.
void ShowStereotypeInChoice(wxChoice* choice, const MElement* element);
// The element's stereotype becomes the selected entry ("" without one).
void ApplyStereotypeFromChoice(wxChoice* choice, MElement* element);

// The same walk into a type combo box, each entry after the empty first one
// carrying its element as client data.
void FillTypeChoice(wxComboBox* combo, const std::vector<MElement*>& elements);
// Selects the entry of the element's type text, appending the text (without
// an element) when no entry has it, and shows the text.
void ShowTypeInChoice(wxComboBox* combo, const MElement* element);
// The element's type text becomes the combo box's text. A type reference
// whose element's scoped name is no longer in the type name and text is
// cleared. Nothing without a model.
void ApplyTypeFromChoice(wxComboBox* combo, MElement* element);
// The "create" beside a type combo box: a class named after the typed type
// is recorded with the owning dialog and made in the element's nearest
// package, and put in the model tree, only when that dialog is confirmed;
// the box gains the name and the typed text as entries at once. When the
// model already has an element of that name its tree item is selected
// instead. Nothing for a read-only element, while another operation holds
// the model, or for a name that is empty or holds "::".
void CreateClassForType(wxComboBox* combo, MElement* element);
