#pragma once
// The property dialog of components: the element dialog's General page (its
// disabled "Icon mode" box showing the shape's UML 1.x icon), the Details
// page with the fill colour, the UML 1.x icon and the instance display, the
// tagged values and the constraints. OK refuses a name a sibling has.

#include "dialogs/AX_ElementDialog.h"

class AX_ComponentDialog : public AX_ElementDialog
{
public:
    static constexpr int kNotebookId = 1011;

    // `shape` is the diagram's component shape, or none (from the model tree).
    AX_ComponentDialog(wxWindow* parent, const wxString& title, AX_ElementShape* shape,
                       MElement* element);

    // The page shown when a dialog of this class was last confirmed.
    static int RememberedPage() { return s_rememberedPage; }
    static void SetRememberedPage(int index) { s_rememberedPage = index; }

private:
    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_ComponentDialog);
};
