#pragma once
// The property dialog of classes and interfaces, and of the profile's
// stereotype definitions and metaclasses: General, Details, Attributes,
// Operations, ExtraData, Tags, Constraints and Code for a class, General, Tags
// and Constraints for a stereotype definition, General alone for a metaclass.
// It writes into the class and the shape only when the user confirms; Cancel
// leaves both as they were when it opened. Operation edits, renames and
// deletions are recorded in the caller's change list, which the caller
// applies only after OK.

#include "dialogs/AX_Dialog.h"

#include <memory>
#include <vector>

class AX_ClassAttributesPanel;
class AX_ClassCodePanel;
class AX_ClassDetailsPanel;
class AX_ClassExtraCompPanel;
class AX_ClassOperationsPanel;
class AX_ConstraintPanel;
class AX_ElementGeneralPanel;
class AX_ElementShape;
class AX_TaggedValuePanel;
class MClass;
class MElement;
class wxButton;
class wxNotebook;
class wxShape;

class AX_ClassDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1003;

    // `changes` (not owned, may be null) receives the operation changes.
    AX_ClassDialog(wxWindow* parent, const wxString& title, AX_ElementShape* shape,
                   MClass* element, std::vector<wxString>* changes);
    ~AX_ClassDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnCancel(wxCommandEvent& event) override;
    void EndWithOK() override;
    void EndWithCancel() override;
    void ApplyStereotype(const MElement* source) override;

    // The page shown when a class dialog was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_ElementGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_ClassDetailsPanel* GetDetailsPage() const { return m_details; }
    AX_ClassAttributesPanel* GetAttributesPage() const { return m_attributes; }
    AX_ClassOperationsPanel* GetOperationsPage() const { return m_operations; }
    AX_ClassExtraCompPanel* GetExtraDataPage() const { return m_extraData; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }
    AX_ClassCodePanel* GetCodePage() const { return m_code; }

private:
    // The "vc_preclass" tag follows the class's visibility.
    void UpdatePreclassTag();
    void RestoreBackups();

    AX_ElementGeneralPanel* m_general = nullptr;
    AX_ClassDetailsPanel* m_details = nullptr;
    AX_ClassAttributesPanel* m_attributes = nullptr;
    AX_ClassOperationsPanel* m_operations = nullptr;
    AX_ClassExtraCompPanel* m_extraData = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    AX_ClassCodePanel* m_code = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_ElementShape* m_shape;
    MClass* m_element;
    std::unique_ptr<wxShape> m_shapeBackup;
    std::unique_ptr<MElement> m_elementBackup;
    std::vector<wxString>* m_changes;
    // The shape's icon was held back for the stereotype when the dialog
    // opened: "Icon mode" shows ticked, and OK gives the icon back first.
    bool m_openedSuspended = false;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_ClassDialog);
    wxDECLARE_EVENT_TABLE();
};
