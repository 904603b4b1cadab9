/*
 * Sets up the element dialog for components entirely through the Build options, adding no
 * behaviour of its own.
 */
#include "dialogs/AX_ComponentDialog.h"

wxIMPLEMENT_CLASS(AX_ComponentDialog, AX_ElementDialog);

// Static, so the page index outlives each dialog; the constructor hands its address to the base
// class.
int AX_ComponentDialog::s_rememberedPage = 0;

AX_ComponentDialog::AX_ComponentDialog(wxWindow* parent, const wxString& title,
                                       AX_ElementShape* shape, MElement* element)
    : AX_ElementDialog(parent, title, shape, element,
                       Build{.notebookId = kNotebookId,
                             .size = wxSize(425, 400),
                             .details = true,
                             .rememberedPage = &s_rememberedPage,
                             .checksName = true,
                             .remembersPageFirst = false,
                             .focusesPage = true})
{
}
