#pragma once
// The page of the stereotypes a package owns: one row per stereotype, edited
// in the stereotype dialog or in place; deleting asks first. A rename made in
// the dialog (base kind unchanged) renames the stereotype of every element
// that carries it, once the owning dialog is confirmed.

#include "dialogs/AX_RecordListPanel.h"
#include "model/MElement.h"

class AX_StereotypePanel : public AX_RecordListPanel<MElement>
{
public:
    static constexpr int kListId = 6106;

    AX_StereotypePanel(wxWindow* parent, MElement* package,
                       const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);

protected:
    std::vector<const MElement*> ElementItems() const override;
    MElement* CopyRecord(const MElement& record) const override { return record.Clone(); }
    void AssignRecord(MElement& target, const MElement& source) const override
    {
        target.Assign(source);
    }
    wxString RowText(const MElement& record) const override { return record.GetName(); }
    bool RemoveElementItems() override;
    void AddElementItem(MElement* copy) override;
    MElement* NewRecord() const override;
    int RunItemDialog(MElement& working) override;
    void AfterEdit(const MElement& before, const MElement& after) override;
    bool ParseRow(const wxString& text, MElement& record) const override;
    void RelabelRows() override { GetList()->RelabelItems(); }
    wxString DeleteQuestion(const MElement& record, wxString& title) const override;

    wxDECLARE_CLASS(AX_StereotypePanel);
};

// The question before a stereotype or datatype row is deleted, with its title.
wxString ProfileItemDeleteQuestion(const MElement& record, wxString& title);
// Whether the package is the one the open model holds (so its profile items
// belong in the model's lookup maps), rather than a working copy.
bool IsPackageInModel(const MElement* package);
