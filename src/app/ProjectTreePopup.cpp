/*
 * Builds the menu in one pass from top to bottom, with two early exits: a filled clipboard yields
 * just the completion entries, and a missing element or model leaves just Refresh. After that the
 * element's kind, stereotype and root status are worked out once, and the sections test them in
 * turn. newEntries and keepUnder carry the outcome of earlier sections down to later ones, so the
 * sections cannot be reordered freely. No command runs here: the entries hold command ids for
 * whoever handles the menu event, and a submenu belongs to the menu it is appended to.
 */
#include "app/ProjectTreePopup.h"

#include "app/CommandIds.h"
#include "model/MClass.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"

namespace {

using namespace CommandId;

constexpr int kSeparator = -1;

void Add(wxMenu& menu, int id, const char* label)
{
    if (id == kSeparator)
        menu.AppendSeparator();
    else
        menu.Append(id, label, wxString());
}

// An item with one of these stereotypes gets no code engineering submenu. The section for new
// entries treats "profile" separately, ahead of the other two.
bool IsProfileLike(const wxString& stereotype)
{
    return stereotype == "profile" || stereotype == "stereotype" || stereotype == "metaclass";
}

// "Reload" and "Unload" for a loaded managed package, "Load" for one that is
// not; the protection entry for every managed package; "Manage" otherwise.
wxMenu* NewPackageSubmenu(const MPackage& package)
{
    // The caller receives a raw pointer and hands it to wxMenu::Append, which makes the parent
    // menu its owner.
    auto* submenu = new wxMenu;
    if (package.m_managed) {
        if (package.m_loaded) {
            Add(*submenu, kLoadPackage, "Reload");
            Add(*submenu, kUnloadPackage, "Unload");
            // Saving and unmanaging are withheld from a read-only package: when loaded it gets
            // Reload, Unload and Unprotect, while a writable one gets Reload, Unload, Save,
            // Unmanage and Protect.
            if (!package.m_readOnly) {
                Add(*submenu, kSavePackage, "Save");
                Add(*submenu, kUnmanagePackage, "Unmanage");
            }
        } else {
            Add(*submenu, kLoadPackage, "Load");
        }
        submenu->AppendSeparator();
        if (package.m_readOnly)
            Add(*submenu, kUnprotectPackage, "Unprotect");
        else
            Add(*submenu, kProtectPackage, "Protect");
    } else {
        Add(*submenu, kManagePackage, "Manage");
    }
    return submenu;
}

} // namespace

std::unique_ptr<wxMenu> NewTreePopup(const MModel* model, const MElement* element,
                                     bool clipboardFilled, bool cut)
{
    auto menu = std::make_unique<wxMenu>();
    if (clipboardFilled) {
        if (cut)
            Add(*menu, kTreeMoveHere, "Move Here");
        else
            Add(*menu, kTreeCopyHere, "Copy Here");
        Add(*menu, kTreeCancelMove, "Cancel");
        return menu;
    }
    if (!element || !model) {
        menu->AppendSeparator();
        Add(*menu, kTreeRefresh, "Refresh");
        return menu;
    }
    const MElementKind kind = element->GetKind();
    const wxString& stereotype = element->m_stereotype;
    const bool profileLike = IsProfileLike(stereotype);
    const MPackage* rootPackage = model->GetRootConst();
    // The root is recognised by its uuid, not by its address. A true isRoot also implies a
    // non-null rootPackage, which the root's submenu below relies on when it reads m_readOnly.
    const bool isRoot = rootPackage && element->GetUuid() == rootPackage->GetUuid();

    // New entries.
    bool newEntries = true;
    // The order of these tests matters: the view package is matched by name before any stereotype
    // is looked at, and a "profile" element is caught before the profileLike test, which would
    // leave it without New Diagram.
    if (kind == MKind::Package && element->GetName() == "ProfileView") {
        Add(*menu, kTreeNewPackage, "New Profile");
        Add(*menu, kNewDiagram, "New Diagram");
    } else if (!element->IsRelationship() && stereotype == "profile") {
        Add(*menu, kNewDiagram, "New Diagram");
    } else if (element->IsRelationship() || kind == MKind::Attribute ||
               kind == MKind::Operation || profileLike) {
        newEntries = false;
    } else {
        Add(*menu, kTreeNewPackage, "New Package");
        Add(*menu, kNewDiagram, "New Diagram");
    }

    // Package, model and inner-class entries.
    if (kind == MKind::Package && !isRoot) {
        menu->AppendSeparator();
        menu->Append(kTreePackageMenu, "Managed Package",
                     NewPackageSubmenu(static_cast<const MPackage&>(*element)), wxString());
    } else if (isRoot) {
        auto* submenu = new wxMenu;
        if (rootPackage->m_readOnly)
            Add(*submenu, kUnprotectPackage, "Unprotect");
        else
            Add(*submenu, kProtectPackage, "Protect");
        menu->AppendSeparator();
        menu->Append(kTreePackageMenu, "Model", submenu, wxString());
    } else if ((kind == MKind::Class || kind == MKind::Interface) &&
               dynamic_cast<const MClass*>(element) &&
               dynamic_cast<const MClass*>(element)->IsInnerClass()) {
        menu->AppendSeparator();
        Add(*menu, kMergeInnerClass, "Merge Members to Owner");
    }

    // The separator closes the group of new entries; without that group it is left out, so that a
    // relationship's menu starts with Open and not with a line.
    if (newEntries)
        menu->AppendSeparator();
    Add(*menu, kTreeOpen, "Open");
    menu->AppendSeparator();

    // Changing entries: only where the packages above let the element change.
    bool keepUnder = false;
    if (!isRoot && !element->IsReadOnly(false)) {
        // The command's number is also a toolkit stock id, which would show
        // that stock item's own shortcut; the tree's own key is shown instead.
        Add(*menu, kCopy, "Copy\tCtrl+C");
        Add(*menu, kTreeMove, "Move");
        Add(*menu, kTreeRename, "Rename");
        Add(*menu, kDelete, "Delete");
        if (kind == MKind::Diagram) {
            menu->AppendSeparator();
            bool checked = false;
            // The flag is preset to false, so the box stays clear if the call leaves it untouched.
            element->GetTagBool("keep_under", checked);
            menu->AppendCheckItem(kKeepUnder, "Keep Under", wxString())->Check(checked);
            keepUnder = true;
        }
    }

    if (kind == MKind::Operation) {
        menu->AppendSeparator();
        Add(*menu, kSequenceFromCode, "Reverse to Sequence Diagram");
    } else if ((kind == MKind::Package || kind == MKind::Class || kind == MKind::Interface ||
                kind == MKind::Collaboration) &&
               !profileLike) {
        auto* code = new wxMenu;
        Add(*code, kTreeGenerateCode, "Generate Code");
        Add(*code, kTreeAnalyzeCode, "Analyze Code");
        Add(*code, kEditCode, "Edit Code");
        menu->AppendSeparator();
        menu->Append(kTreeCodeMenu, "Code Engineering", code, wxString());
    }

    // The root gets Organize Relationships in place of Find in Diagram; members and relationships
    // get neither, because newEntries is false for them.
    if (keepUnder || isRoot || !newEntries) {
        if (isRoot) {
            menu->AppendSeparator();
            Add(*menu, kOrganizeRelationships, "Organize Relationships");
        }
    } else {
        menu->AppendSeparator();
        Add(*menu, kFindInDiagram, "Find in Diagram");
    }

    menu->AppendSeparator();
    Add(*menu, kTreeRefresh, "Refresh");
    return menu;
}
