#pragma once
// The "Attributes" and "Operations" pages of the class dialog: one row per
// member with its one-line text, edited in the member dialog or typed into
// the row, and the "Visible" box of the shape's compartment. The Operations
// page also keeps the operation change list that the opener carries into the
// sequence messages calling the operations once the class dialog is
// confirmed: one entry per operation holding its final state, "U" + uuid +
// its new text after an edit or a typed rename, "D" + uuid + "???" after its
// deletion.

#include "dialogs/AX_MemberListPanel.h"

#include <vector>

class AX_ElementShape;
class MClass;
class wxCheckBox;

class AX_ClassMembersPanel : public AX_MemberListPanel
{
public:
    void LoadValues() override;
    void SaveValues() override;

    wxCheckBox* visible = nullptr;

protected:
    AX_ClassMembersPanel(wxWindow* parent, AX_ElementShape* shape, MClass* element,
                         bool operations, const wxSize& size);

    ElementList* MemberList() const override;
    wxString NewMemberBase() const override { return m_operations ? "newoper" : "newattr"; }

    AX_ElementShape* m_shape;
    MClass* m_class;
    bool m_operations;
};

class AX_ClassAttributesPanel : public AX_ClassMembersPanel
{
public:
    static constexpr int kListId = 6102;

    AX_ClassAttributesPanel(wxWindow* parent, AX_ElementShape* shape, MClass* element,
                            const wxSize& size = wxDefaultSize);

    wxDECLARE_CLASS(AX_ClassAttributesPanel);
};

class AX_ClassOperationsPanel : public AX_ClassMembersPanel
{
public:
    static constexpr int kListId = 6103;

    // `changes` (not owned, may be null) receives the operation changes.
    AX_ClassOperationsPanel(wxWindow* parent, std::vector<wxString>* changes,
                            AX_ElementShape* shape, MClass* element,
                            const wxSize& size = wxDefaultSize);

protected:
    MElement* NewRecord() const override;
    void AfterEdit(const MElement& before, const MElement& after) override;
    bool ParseRow(const wxString& text, MElement& record) const override;
    void BeforeDelete(const MElement& record) override;

private:
    std::vector<wxString>* m_changes;

    wxDECLARE_CLASS(AX_ClassOperationsPanel);
};

// Records the operation's final state in the change list: its "U" entry
// with its current text, or with `deleted` its "D" entry, replacing any
// entry of the same operation.
void RecordOperationChange(std::vector<wxString>& changes, const MElement& operation,
                           bool deleted);
