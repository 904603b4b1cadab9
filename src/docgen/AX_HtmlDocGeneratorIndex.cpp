// The HTML report's two index pages and its icon picture.

#include "docgen/AX_HtmlDocGenerator.h"

#include "docgen/KvIcon.h"
#include "model/MContainer.h"
#include "platform/FileIo.h"

namespace {

// The package index shows at most this many levels below the root.
constexpr int kMaxPackageLevels = 100;

} // namespace

bool AX_HtmlDocGenerator::WriteMainIndex(const MElement* root)
{
    StartPage("Index of all elements");
    WriteElementIndex();
    // The result is that of saving the page alone; the icon written afterwards does not change it.
    const bool ok = SavePage(m_mainIndexPath);
    // A missing icon only shows as a missing picture in the page headers.
    FileIo::UpdateFile(m_outputDirectory + "/kvicon.png", KvIconPng(), FileIo::kReportRoad, false);
    return ok;
}

void AX_HtmlDocGenerator::WriteElementIndex()
{
    m_page.Comment("Element index documentation starts here");
    m_page.Text("\n");
    // The letter row and the sections below walk the same IndexKeys() and build the same "Thumb-"
    // + key string, so for key "A" the link "#Thumb-A" meets the anchor "Thumb-A". Change both
    // together.
    for (const wxString& key : IndexKeys()) {
        WriteLink(key, "#Thumb-" + key);
        m_page.Text("\n");
    }
    m_page.EmptyElement("hr");
    m_page.TextElement("h2", "Index of all elements");
    for (const wxString& key : IndexKeys()) {
        const AXDOC_ItemList* list = FindIndexList(key);
        if (list && !list->empty()) {
            m_page.TextElement("h2", " " + key + " ");
            WriteAnchor("Thumb-" + key);
            m_page.Text("\n");
            for (const AXDOC_ItemRec& record : *list)
                WriteIndexEntry(record);
            m_page.EmptyElement("hr");
        } else {
            // Every link of the letter row keeps its target.
            WriteAnchor("Thumb-" + key);
            m_page.Text("\n");
        }
    }
}

// Shared by both indexes. A record with an owner reads like "Foo.  Class from Package Bar", with
// links on Foo and Bar; an empty ownerName gives " (root)" instead.
void AX_HtmlDocGenerator::WriteIndexEntry(const AXDOC_ItemRec& record)
{
    // Links lead to the pages themselves: a name is no valid fragment.
    m_page.Open("div");
    WriteLink(record.name, record.fileName);
    m_page.Text(".  ");
    m_page.Text(record.kindName);
    if (!record.ownerName.empty()) {
        m_page.Text(" from ");
        m_page.Text(record.ownerKindName);
        m_page.Text(" ");
        WriteLink(record.ownerName, record.ownerFileName);
    } else {
        m_page.Text(" (root)");
    }
    m_page.Close();
}

bool AX_HtmlDocGenerator::WritePackageIndex(const MElement* root)
{
    StartPage("Package Index");
    WritePackageTree(root, 0);
    return SavePage(m_packageIndexPath);
}

// Writes the subpackages by recursion; the call with level 0 also writes the heading, the entry of
// the package itself and the closing rule. The package must not be null.
void AX_HtmlDocGenerator::WritePackageTree(const MElement* package, int level)
{
    if (level == 0) {
        m_page.Comment("Package index documentation starts here");
        m_page.Text("\n");
        m_page.TextElement("h2", "Package Index");
        if (const wxString* file = FindFileName(package->GetUuid())) {
            AXDOC_ItemRec record;
            record.name = package->GetName();
            record.kindName = "Package";
            record.fileName = *file;
            m_page.Open("ul");
            m_page.Open("li");
            WriteIndexEntry(record);
            m_page.Close();
            m_page.Close();
        }
    }
    // Level 0 lists the packages one step below the root and level 99 those 100 steps below, so
    // the call with level 100 adds nothing.
    if (level >= kMaxPackageLevels)
        return;
    if (package->IsContainer()) {
        const wxString* ownerFile = FindFileName(package->GetUuid());
        for (const MElement* member : static_cast<const MContainer*>(package)->m_members) {
            if (!member || member->GetKind() != MKind::Package)
                continue;
            const wxString* file = FindFileName(member->GetUuid());
            // A package without a file name has no page to link to; skipping it here also leaves
            // out the packages nested in it.
            if (!file)
                continue;
            AXDOC_ItemRec record;
            record.name = member->GetName();
            record.kindName = "Package";
            record.fileName = *file;
            // Without a page for the owner the owner fields stay empty, and the entry then reads "
            // (root)".
            if (ownerFile) {
                record.ownerName = package->GetName();
                record.ownerKindName = "Package";
                record.ownerFileName = *ownerFile;
            }
            m_page.Open("ul");
            m_page.Open("li");
            WriteIndexEntry(record);
            // The recursion runs before the list item is closed, so nested lists lie inside their
            // parent's item.
            WritePackageTree(member, level + 1);
            m_page.Close();
            m_page.Close();
        }
    }
    if (level == 0)
        m_page.EmptyElement("hr");
}
