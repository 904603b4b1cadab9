#pragma once
// The General and Details pages of the package dialog. General: the name, the
// stereotype (with the profile stereotype picker), the package shape's
// "Global" and "Autosize" flags and the documentation. Details: the file of a
// managed package, code generation for the owned classes, the shape's fill
// colour and the linked diagram. Both write into the package and the shape
// only when the dialog is confirmed; the diagram chosen with "select" is
// linked (and a new one made) then too.

#include "dialogs/AX_Panel.h"
#include "dialogs/DiagramLinkChoice.h"

class AX_Dialog;
class AX_PackageShape;
class AX_TextCtrl;
class MModel;
class MPackage;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;

class AX_PackageGeneralPanel : public AX_Panel
{
public:
    static constexpr int kProfileId = 6003;
    // The package whose documentation the diagnostic user name replaces by
    // the type-reference listing.
    static inline const char* const kListingPackageName = "UseCaseView";

    AX_PackageGeneralPanel(wxWindow* parent, AX_Dialog* dialog, AX_PackageShape* shape,
                           MPackage* package, const wxPoint& position = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnProfile(wxCommandEvent& event);

    // A package shown as a profile: its stereotype is exactly "profile".
    static bool IsProfile(const MPackage* package);
    // The model's type-reference index as the diagnostic listing shows it:
    // each type's users under a "map" line.
    static wxString TypeReferenceListing(const MModel& model);

    AX_TextCtrl* name = nullptr;
    wxChoice* stereotype = nullptr;
    wxButton* profile = nullptr;
    wxCheckBox* global = nullptr;
    wxCheckBox* autosize = nullptr;
    AX_TextCtrl* documentation = nullptr;

private:
    AX_PackageShape* m_shape;
    MPackage* m_package;
    AX_Dialog* m_dialog;
    // The documentation field shows the diagnostic listing, for looking
    // only: OK keeps the documentation.
    bool m_showsListing = false;

    wxDECLARE_CLASS(AX_PackageGeneralPanel);
    wxDECLARE_EVENT_TABLE();
};

class AX_PackageDetailsPanel : public AX_Panel
{
public:
    static constexpr int kManagedFileId = 6032;
    static constexpr int kSetColourId = 6035;
    static constexpr int kSelectDiagramId = 6043;

    AX_PackageDetailsPanel(wxWindow* parent, AX_PackageShape* shape, MPackage* package,
                           const wxPoint& position = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);

    void LoadValues() override;
    void SaveValues() override;
    void OnSetFillColour(wxCommandEvent& event);
    void OnSelectDiagram(wxCommandEvent& event);
    // Shows the managed file again; its label is enabled for a managed
    // package, the field only for one that is writable.
    void UpdateManagedFileRow();

    wxStaticText* managedFileLabel = nullptr;
    AX_TextCtrl* managedFile = nullptr;
    wxCheckBox* generateCode = nullptr;
    AX_TextCtrl* fillColour = nullptr;
    wxButton* setColour = nullptr;
    AX_TextCtrl* diagram = nullptr;
    wxButton* selectDiagram = nullptr;

private:
    AX_PackageShape* m_shape;
    MPackage* m_package;
    DiagramLinkChoice m_link;

    wxDECLARE_CLASS(AX_PackageDetailsPanel);
    wxDECLARE_EVENT_TABLE();
};
