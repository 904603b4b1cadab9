#pragma once
// The page of an element's tagged values: one row per tagged value, edited in
// the tagged-value dialog or in place as "name = value". Rows with an empty
// name are dropped when the page is saved; a later row of an equal name
// overwrites the earlier one's value and show flag.

#include "dialogs/AX_RecordListPanel.h"
#include "model/MTaggedValue.h"

class AX_TaggedValuePanel : public AX_RecordListPanel<MTaggedValue>
{
public:
    static constexpr int kListId = 6100;

    AX_TaggedValuePanel(wxWindow* parent, MElement* element,
                        const wxPoint& position = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize);

protected:
    std::vector<const MTaggedValue*> ElementItems() const override;
    MTaggedValue* CopyRecord(const MTaggedValue& record) const override { return record.Clone(); }
    void AssignRecord(MTaggedValue& target, const MTaggedValue& source) const override
    {
        target.Assign(source);
    }
    wxString RowText(const MTaggedValue& record) const override { return record.GetText(false); }
    bool RemoveElementItems() override;
    void AddElementItem(MTaggedValue* copy) override;
    MTaggedValue* NewRecord() const override;
    int RunItemDialog(MTaggedValue& working) override;
    bool ParseRow(const wxString& text, MTaggedValue& record) const override;
    void RelabelRows() override { GetList()->RelabelTaggedValues(); }
    MTaggedValue* CloneRecord(const MTaggedValue& record) const override;

    wxDECLARE_CLASS(AX_TaggedValuePanel);
};
