/*
 * Sets up AX_ElementDialog for artifacts: the constructor only fills a Build record with this
 * dialog's options and hands it to the base class.
 */
#include "dialogs/AX_ArtifactDialog.h"

wxIMPLEMENT_CLASS(AX_ArtifactDialog, AX_ElementDialog);

// Static, so the index survives each dialog and is there for the next.
int AX_ArtifactDialog::s_rememberedPage = 0;

AX_ArtifactDialog::AX_ArtifactDialog(wxWindow* parent, const wxString& title,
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
