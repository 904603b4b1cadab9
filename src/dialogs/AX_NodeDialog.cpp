/*
 * Passes a fixed set of build options to AX_ElementDialog, which does the rest of the work, and
 * defines the page index that dialogs of this class share.
 */
#include "dialogs/AX_NodeDialog.h"

wxIMPLEMENT_CLASS(AX_NodeDialog, AX_ElementDialog);

// Its address goes into the build options, so it has to outlive each dialog.
int AX_NodeDialog::s_rememberedPage = 0;

AX_NodeDialog::AX_NodeDialog(wxWindow* parent, const wxString& title,
                             AX_ElementShape* shape, MElement* element)
    : AX_ElementDialog(parent, title, shape, element,
                       Build{.notebookId = kNotebookId,
                             .size = wxSize(425, 400),
                             .details = true,
                             .rememberedPage = &s_rememberedPage,
                             .checksName = false,
                             .remembersPageFirst = false,
                             .focusesPage = false})
{
}
