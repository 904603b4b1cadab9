#include "dialogs/TextFieldChoosers.h"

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
