#pragma once
// The property dialog of deployment nodes: the element dialog's pages with
// the Details page always present (fill colour and instance display). There
// is no clash box: a name a sibling already has is made unique by the model
// when the General page stores it.

#include "dialogs/AX_ElementDialog.h"

class AX_NodeDialog : public AX_ElementDialog
{
public:
    static constexpr int kNotebookId = 1017;

    // `shape` is the diagram's node shape, or none (from the model tree).
    AX_NodeDialog(wxWindow* parent, const wxString& title, AX_ElementShape* shape,
                  MElement* element);

    // The page shown when a dialog of this class was last confirmed.
    static int RememberedPage() { return s_rememberedPage; }
    static void SetRememberedPage(int index) { s_rememberedPage = index; }

private:
    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_NodeDialog);
};
