#pragma once
// A property dialog as the dialogs build them, for the page tests: a notebook
// with a type page (a type combo box with its "create"), the tagged-value and
// constraint pages over an element and, for a package, the stereotype and
// datatype pages over that package. OK writes every page back; Cancel none.

#include "dialogs/AX_ConstraintPanel.h"
#include "dialogs/AX_DatatypePanel.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_StereotypePanel.h"
#include "dialogs/AX_TaggedValuePanel.h"
#include "dialogs/DialogOptions.h"
#include "model/MModel.h"
#include "support/ScriptedDialogs.h"
#include "model/MPackage.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

namespace dialogtest {

// Presses a button of a list page after its update-UI handlers ran, as the
// idle time before a click would run them.
inline void PressListButton(wxWindow& page, int id)
{
    page.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    kvtest::PressButton(page, id);
}

// The type of the element in a combo box, as the member pages show it.
class TypePage : public AX_Panel
{
public:
    TypePage(wxWindow* parent, MElement* element)
        : AX_Panel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
          m_element(element)
    {
        combo = new wxComboBox(this, wxID_ANY, wxString(), wxPoint(5, 5), wxSize(200, -1), 1,
                               NoneChoice, 0, wxDefaultValidator, "WFIRST");
        create = new wxButton(this, wxID_ANY, "create", wxPoint(220, 5), wxDefaultSize, 0,
                              wxDefaultValidator, "WLAST");
        create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CreateClassForType(combo, m_element); });
        std::vector<MElement*> types;
        if (MModel* model = MModel::Current())
            model->CollectTypes(types, true);
        FillTypeChoice(combo, types);
    }
    void LoadValues() override { ShowTypeInChoice(combo, m_element); }
    void SaveValues() override { ApplyTypeFromChoice(combo, m_element); }

    wxComboBox* combo = nullptr;
    wxButton* create = nullptr;

private:
    MElement* m_element;
};

class PagesTestDialog : public AX_Dialog
{
public:
    PagesTestDialog(MElement* element, MElement* package)
        : AX_Dialog(nullptr, wxID_ANY, "Properties", wxPoint(0, 0), wxSize(480, 360),
                    wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialogBox")
    {
        notebook = new wxNotebook(this, wxID_ANY, wxPoint(5, 5), wxSize(460, 280));
        if (element) {
            types = new TypePage(notebook, element);
            tags = new AX_TaggedValuePanel(notebook, element);
            constraints = new AX_ConstraintPanel(notebook, element);
            notebook->AddPage(types, "Type");
            notebook->AddPage(tags, "Tagged values");
            notebook->AddPage(constraints, "Constraints");
        }
        if (package) {
            stereotypes = new AX_StereotypePanel(notebook, package);
            datatypes = new AX_DatatypePanel(notebook, package);
            notebook->AddPage(stereotypes, "Stereotypes");
            notebook->AddPage(datatypes, "Datatypes");
        }
        new wxButton(this, kDialogOK, "OK", wxPoint(5, 300));
        new wxButton(this, kDialogCancel, "Cancel", wxPoint(120, 300));
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { OnCharHook(event); });
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnOK(event); }, kDialogOK);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnCancel(event); }, kDialogCancel);
    }
    bool TransferDataToWindow() override
    {
        for (wxWindow* page : Pages())
            if (auto* panel = dynamic_cast<AX_Panel*>(page))
                panel->LoadValues();
            else if (auto* list = dynamic_cast<AX_ListPanel*>(page))
                list->LoadValues();
        return true;
    }
    bool TransferDataFromWindow() override
    {
        for (wxWindow* page : Pages())
            if (auto* panel = dynamic_cast<AX_Panel*>(page))
                panel->SaveValues();
            else if (auto* list = dynamic_cast<AX_ListPanel*>(page))
                list->SaveValues();
        return true;
    }
    std::vector<wxWindow*> Pages() const
    {
        return {types, tags, constraints, stereotypes, datatypes};
    }

    wxNotebook* notebook = nullptr;
    TypePage* types = nullptr;
    AX_TaggedValuePanel* tags = nullptr;
    AX_ConstraintPanel* constraints = nullptr;
    AX_StereotypePanel* stereotypes = nullptr;
    AX_DatatypePanel* datatypes = nullptr;
};

} // namespace dialogtest
