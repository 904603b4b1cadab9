/*
 * Lets the user edit the primitive datatypes of a package as list rows. Saving deletes the
 * package's old datatypes, adds the row copies one by one and finally sorts the package's list by
 * qualified name. A rename made in the item dialog is also recorded as a model change, so that
 * uses of the old type name can follow. If the element is not a package, the page lists nothing
 * and saves nothing.
 */
#include "dialogs/AX_DatatypePanel.h"

#include "dialogs/AX_DatatypeSingleDialog.h"
#include "dialogs/AX_Dialog.h"
#include "dialogs/AX_StereotypePanel.h"
#include "dialogs/ModalRun.h"
#include "model/MDatatype.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "reverse/MemberTextParser.h"

#include <algorithm>
#include <memory>

wxIMPLEMENT_CLASS(AX_DatatypePanel, AX_ListPanel);

AX_DatatypePanel::AX_DatatypePanel(wxWindow* parent, MElement* package, const wxPoint& position,
                                   const wxSize& size)
    : AX_RecordListPanel(parent, package, position, size, kListId, "Primitive Datatype", false)
{
}

std::vector<const MElement*> AX_DatatypePanel::ElementItems() const
{
    std::vector<const MElement*> items;
    if (const auto* package = dynamic_cast<const MPackage*>(GetElement()))
        items.assign(package->m_datatypes.begin(), package->m_datatypes.end());
    return items;
}

bool AX_DatatypePanel::RemoveElementItems()
{
    auto* package = dynamic_cast<MPackage*>(GetElement());
    // Without a model nothing could be added back: the package keeps its own.
    if (!package || !MModel::Current())
        return false;
    // Loops over a copy of the list, since RemoveDatatype alters the original. A datatype is
    // deleted only if the package really let go of it.
    const std::vector<MDatatype*> old = package->m_datatypes;
    for (MDatatype* datatype : old)
        if (package->RemoveDatatype(datatype, true))
            delete datatype;
    return true;
}

void AX_DatatypePanel::AddElementItem(MElement* copy)
{
    auto* package = dynamic_cast<MPackage*>(GetElement());
    auto* datatype = dynamic_cast<MDatatype*>(copy);
    if (!package || !datatype) {
        delete copy;
        return;
    }
    package->AddDatatype(datatype, IsPackageInModel(package));
    const auto& list = package->m_datatypes;
    // If the package did not take the datatype, nobody else owns it, so it is deleted here.
    if (std::find(list.begin(), list.end(), datatype) == list.end())
        delete datatype;
}

void AX_DatatypePanel::AfterSave()
{
    auto* package = dynamic_cast<MPackage*>(GetElement());
    if (!package)
        return;
    std::vector<MElement*> sorted(package->m_datatypes.begin(), package->m_datatypes.end());
    SortElementsByQualifiedName(sorted);
    // Only the order changes: the same pointers go back into the same number of slots, and the
    // cast holds because each came from this list.
    for (size_t i = 0; i < sorted.size(); ++i)
        package->m_datatypes[i] = static_cast<MDatatype*>(sorted[i]);
}

MElement* AX_DatatypePanel::NewRecord() const
{
    auto* datatype = new MDatatype(MakeUniqueItemName(GetList(), "newdatatype"));
    datatype->NewUuid();
    datatype->m_ownerUuid = GetElement()->GetUuid();
    return datatype;
}

int AX_DatatypePanel::RunItemDialog(MElement& working)
{
    AX_DatatypeSingleDialog dialog(GetParent(), dynamic_cast<MDatatype*>(&working));
    return RunModal(dialog);
}

void AX_DatatypePanel::AfterEdit(const MElement& before, const MElement& after)
{
    // References go by type name here, so an edit that keeps the name needs no model change.
    if (before.GetName() == after.GetName())
        return;
    // The recorded change can run after this call has ended, so it holds its own clones instead of
    // references to the two records.
    std::shared_ptr<MElement> oldDatatype(before.Clone());
    std::shared_ptr<MElement> newDatatype(after.Clone());
    RecordModelChange(this, wxString(), [oldDatatype, newDatatype] {
        if (MModel* model = MModel::Current())
            model->ReplaceTypeName(oldDatatype.get(), newDatatype.get());
    });
}

bool AX_DatatypePanel::ParseRow(const wxString& text, MElement& record) const
{
    return ParseDatatypeText(text, &record);
}

wxString AX_DatatypePanel::DeleteQuestion(const MElement& record, wxString& title) const
{
    return ProfileItemDeleteQuestion(record, title);
}
