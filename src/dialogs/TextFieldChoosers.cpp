#include "dialogs/TextFieldChoosers.h"

#include "model/AX_ConfigRec.h"
#include "platform/Prompt.h"

#include <wx/textctrl.h>

bool ChooseDirectoryForText(wxWindow* /*parent*/, wxTextCtrl* field, const wxString& prompt)
{
    if (!field)
        return false;
    const wxString chosen = Prompt().DirSelector(prompt, field->GetValue());
    if (chosen.empty())
        return false;
    field->SetValue(chosen);
    return true;
}

bool ChooseColourForText(wxWindow* /*parent*/, wxTextCtrl* field)
{
    if (!field)
        return false;
    PromptColour colour;
    const bool hasInitial =
        !field->GetValue().empty() &&
        AX_ConfigRec::ParseColourText(field->GetValue(), colour.red, colour.green, colour.blue);
    if (!Prompt().ChooseColour(colour, hasInitial))
        return false;
    // Black is a colour like any other; only an empty field stands for the
    // class default.
    field->SetValue(AX_ConfigRec::FormatColourText(colour.red, colour.green, colour.blue));
    return true;
}
