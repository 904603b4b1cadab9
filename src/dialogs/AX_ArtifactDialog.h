#pragma once
// The property dialog of artifacts: the element dialog's pages with the
// Details page always present (fill colour and instance display). OK refuses
// a name a sibling has.

#include "dialogs/AX_ElementDialog.h"

class AX_ArtifactDialog : public AX_ElementDialog
{
public:
    static constexpr int kNotebookId = 1021;

    // `shape` is the diagram's artifact shape, or none (from the model tree).
    AX_ArtifactDialog(wxWindow* parent, const wxString& title, AX_ElementShape* shape,
                      MElement* element);

    // The page shown when a dialog of this class was last confirmed.
    static int RememberedPage() { return s_rememberedPage; }
    static void SetRememberedPage(int index) { s_rememberedPage = index; }

private:
    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_ArtifactDialog);
};
