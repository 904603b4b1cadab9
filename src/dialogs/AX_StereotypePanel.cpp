/*
 * Supplies the stereotype side of an editable record list for a package. ElementItems gives the
 * rows, while NewRecord, RunItemDialog and ParseRow create a record and change it.
 * RemoveElementItems empties the package and AddElementItem puts one record into it, so together
 * they replace its list. AfterEdit carries a rename into the rest of the model.
 */
#include "dialogs/AX_StereotypePanel.h"

#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_StereotypeSingleDialog.h"
#include "dialogs/ModalRun.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MStereotype.h"
#include "reverse/MemberTextParser.h"

#include <algorithm>
#include <memory>

wxIMPLEMENT_CLASS(AX_StereotypePanel, AX_ListPanel);

wxString ProfileItemDeleteQuestion(const MElement& record, wxString& title)
{
    title = "Delete " + record.GetKindName();
    return "Are you sure you want to delete  " + record.GetName() + "\nDelete it?";
}

// The lookup must return this very object: a clone with the same uuid is not in the model, nor is
// a package with an empty uuid.
bool IsPackageInModel(const MElement* package)
{
    const MModel* model = MModel::Current();
    return model && package && !package->GetUuid().empty() &&
           model->FindElement(package->GetUuid()) == package;
}

AX_StereotypePanel::AX_StereotypePanel(wxWindow* parent, MElement* package,
                                       const wxPoint& position, const wxSize& size)
    : AX_RecordListPanel(parent, package, position, size, kListId, "Stereotype", false)
{
}

std::vector<const MElement*> AX_StereotypePanel::ElementItems() const
{
    std::vector<const MElement*> items;
    if (const auto* package = dynamic_cast<const MPackage*>(GetElement()))
        items.assign(package->m_stereotypes.begin(), package->m_stereotypes.end());
    return items;
}

bool AX_StereotypePanel::RemoveElementItems()
{
    auto* package = dynamic_cast<MPackage*>(GetElement());
    // Without a model nothing could be added back: the package keeps its own.
    if (!package || !MModel::Current())
        return false;
    // The loop walks a copy, because removing entries from m_stereotypes while iterating over it
    // would break the iterators. A stereotype is deleted only when RemoveStereotype returns true.
    const std::vector<MStereotype*> old = package->m_stereotypes;
    for (MStereotype* stereotype : old)
        if (package->RemoveStereotype(stereotype, true))
            delete stereotype;
    return true;
}

// Takes ownership of the copy: it ends up in the package or is deleted here, also when the element
// is no package or the copy no stereotype.
void AX_StereotypePanel::AddElementItem(MElement* copy)
{
    auto* package = dynamic_cast<MPackage*>(GetElement());
    auto* stereotype = dynamic_cast<MStereotype*>(copy);
    if (!package || !stereotype) {
        delete copy;
        return;
    }
    package->AddStereotype(stereotype, IsPackageInModel(package));
    // Membership in the list shows whether the package took the pointer. If it did not, this
    // method still owns the stereotype and must free it.
    const auto& list = package->m_stereotypes;
    if (std::find(list.begin(), list.end(), stereotype) == list.end())
        delete stereotype;
}

MElement* AX_StereotypePanel::NewRecord() const
{
    auto* stereotype = new MStereotype(MakeUniqueItemName(GetList(), "newstereotype"), 0);
    stereotype->NewUuid();
    // Only the owner's uuid is set; the record is not added to the package here. GetElement must
    // not be null.
    stereotype->m_ownerUuid = GetElement()->GetUuid();
    return stereotype;
}

int AX_StereotypePanel::RunItemDialog(MElement& working)
{
    AX_StereotypeSingleDialog dialog(GetParent(), dynamic_cast<MStereotype*>(&working));
    return RunModal(dialog);
}

void AX_StereotypePanel::AfterEdit(const MElement& before, const MElement& after)
{
    if (before.GetName() == after.GetName())
        return;
    // The lambda can outlive this call, so it holds clones instead of references to before and
    // after. It is copyable, hence shared pointers, and it asks for the current model only when it
    // runs.
    std::shared_ptr<MElement> oldStereotype(before.Clone());
    std::shared_ptr<MElement> newStereotype(after.Clone());
    RecordModelChange(this, wxString(), [oldStereotype, newStereotype] {
        if (MModel* model = MModel::Current())
            model->ReplaceStereotypeName(oldStereotype.get(), newStereotype.get());
    });
}

bool AX_StereotypePanel::ParseRow(const wxString& text, MElement& record) const
{
    return ParseStereotypeText(text, &record);
}

wxString AX_StereotypePanel::DeleteQuestion(const MElement& record, wxString& title) const
{
    return ProfileItemDeleteQuestion(record, title);
}
