#pragma once
// The property dialog of packages and profiles: the General and Details
// pages of packages (a profile has no Details page), the tagged values, the
// constraints and, for the model's root package and managed packages, the
// stereotypes and datatypes the package owns. It writes into the package and
// the shape it is given only when the user confirms; Cancel leaves both as
// they were, also after a diagram was linked.

#include "dialogs/AX_Dialog.h"

#include <memory>

class AX_ConstraintPanel;
class AX_DatatypePanel;
class AX_PackageDetailsPanel;
class AX_PackageGeneralPanel;
class AX_PackageShape;
class AX_StereotypePanel;
class AX_TaggedValuePanel;
class MPackage;
class wxButton;
class wxNotebook;

class AX_PackageDialog : public AX_Dialog
{
public:
    static constexpr int kNotebookId = 1007;

    // `shape` is the diagram's package shape, or none (from the model tree).
    // A package whose stereotype is "profile" is shown as a profile, under
    // the title "Profile".
    AX_PackageDialog(wxWindow* parent, const wxString& title, AX_PackageShape* shape,
                     MPackage* package);
    ~AX_PackageDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;
    void EndWithCancel() override;
    void ApplyStereotype(const MElement* source) override;

    // Whether the package's dialog lists its stereotypes and datatypes: the
    // model's root package and managed packages.
    static bool HasProfileItemPages(const MPackage* package);

    // The page shown when a dialog of this class was last confirmed.
    static int RememberedPage();
    static void SetRememberedPage(int index);

    wxNotebook* GetNotebook() const { return m_notebook; }
    AX_PackageGeneralPanel* GetGeneralPage() const { return m_general; }
    AX_PackageDetailsPanel* GetDetailsPage() const { return m_details; }
    AX_StereotypePanel* GetStereotypesPage() const { return m_stereotypes; }
    AX_DatatypePanel* GetDatatypesPage() const { return m_datatypes; }
    AX_TaggedValuePanel* GetTagsPage() const { return m_tags; }
    AX_ConstraintPanel* GetConstraintsPage() const { return m_constraints; }

private:
    // Whether the name typed may be stored; the model manager shows the
    // clash box when a sibling has it.
    bool NameAccepted();

    AX_PackageGeneralPanel* m_general = nullptr;
    AX_PackageDetailsPanel* m_details = nullptr;
    AX_StereotypePanel* m_stereotypes = nullptr;
    AX_DatatypePanel* m_datatypes = nullptr;
    AX_TaggedValuePanel* m_tags = nullptr;
    AX_ConstraintPanel* m_constraints = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    AX_PackageShape* m_shape;
    MPackage* m_package;
    std::unique_ptr<MPackage> m_packageBackup;

    static int s_rememberedPage;

    wxDECLARE_CLASS(AX_PackageDialog);
    wxDECLARE_EVENT_TABLE();
};
