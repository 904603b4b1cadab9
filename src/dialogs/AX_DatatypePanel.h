#pragma once
// The page of the primitive datatypes a package owns: one row per datatype,
// sorted by name byte-wise, edited in the datatype dialog or in place;
// deleting asks first. A rename made in the dialog reaches every element
// typed by the datatype once the owning dialog is confirmed.

#include "dialogs/AX_RecordListPanel.h"
#include "model/MElement.h"

class AX_DatatypePanel : public AX_RecordListPanel<MElement>
{
public:
    static constexpr int kListId = 6107;

    AX_DatatypePanel(wxWindow* parent, MElement* package,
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
    void AfterSave() override;
    MElement* NewRecord() const override;
    int RunItemDialog(MElement& working) override;
    void AfterEdit(const MElement& before, const MElement& after) override;
    bool ParseRow(const wxString& text, MElement& record) const override;
    void RelabelRows() override { GetList()->RelabelItems(); }
    wxString DeleteQuestion(const MElement& record, wxString& title) const override;
    bool SortsRows() const override { return true; }

    wxDECLARE_CLASS(AX_DatatypePanel);
};
