#pragma once
// The page of an element's constraints: one row per constraint, edited in
// the constraint dialog or in place. Rows with an empty text are dropped when
// the page is saved; equal texts are all kept.

#include "dialogs/AX_RecordListPanel.h"
#include "model/MElement.h"

class AX_ConstraintPanel : public AX_RecordListPanel<MElement>
{
public:
    static constexpr int kListId = 6105;

    AX_ConstraintPanel(wxWindow* parent, MElement* element,
                       const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);

protected:
    std::vector<const MElement*> ElementItems() const override;
    MElement* CopyRecord(const MElement& record) const override { return record.Clone(); }
    void AssignRecord(MElement& target, const MElement& source) const override
    {
        target.Assign(source);
    }
    wxString RowText(const MElement& record) const override
    {
        return record.GetDisplayText(false);
    }
    bool RemoveElementItems() override;
    void AddElementItem(MElement* copy) override;
    MElement* NewRecord() const override;
    int RunItemDialog(MElement& working) override;
    bool ParseRow(const wxString& text, MElement& record) const override;
    void RelabelRows() override { GetList()->RelabelItems(); }
    MElement* CloneRecord(const MElement& record) const override;

    wxDECLARE_CLASS(AX_ConstraintPanel);
};
