// The HTML report's two index pages and its icon picture.

#include "docgen/AX_HtmlDocGenerator.h"

#include "docgen/KvIcon.h"
#include "model/MContainer.h"
#include "platform/FileIo.h"

using namespace HtmlTree;

namespace {

// The package index shows at most this many levels below the root.
constexpr int kMaxPackageLevels = 100;

} // namespace

bool AX_HtmlDocGenerator::WriteMainIndex(const MElement* root)
{
    BuildIndex(root, 0);
    xmlDocPtr page = NewPage();
    if (!page) {
        FreeIndex();
        return false;
    }
    WriteElementIndex(StartPage(page, "Index of all elements"));
    const bool ok = SavePage(page, m_mainIndexPath);
    FreeIndex();
    // A missing icon only shows as a missing picture in the page headers.
    FileIo::UpdateFile(m_outputDirectory + "/kvicon.png", KvIconPng(), FileIo::kReportRoad, false);
    return ok;
}

void AX_HtmlDocGenerator::WriteElementIndex(xmlNodePtr body)
{
    AddComment(body, "Element index documentation starts here");
    AddText(body, "\n");
    for (const wxString& key : IndexKeys()) {
        AddLink(body, key, "#Thumb-" + key);
        AddText(body, "\n");
    }
    AddElement(body, "hr");
    AddTextElement(body, "h2", "Index of all elements");
    for (const wxString& key : IndexKeys()) {
        const AXDOC_ItemList* list = FindIndexList(key);
        if (list && !list->empty()) {
            AddTextElement(body, "h2", " " + key + " ");
            AddAnchor(body, "Thumb-" + key);
            AddText(body, "\n");
            for (const AXDOC_ItemRec& record : *list)
                WriteIndexEntry(body, record);
            AddElement(body, "hr");
        } else {
            // Every link of the letter row keeps its target.
            AddAnchor(body, "Thumb-" + key);
            AddText(body, "\n");
        }
    }
}

void AX_HtmlDocGenerator::WriteIndexEntry(xmlNodePtr parent, const AXDOC_ItemRec& record)
{
    // Links lead to the pages themselves: a name is no valid fragment.
    xmlNodePtr entry = AddElement(parent, "div");
    AddLink(entry, record.name, record.fileName);
    if (!record.ownerName.empty()) {
        AddText(entry, ".  " + record.kindName + " from " + record.ownerKindName + " ");
        AddLink(entry, record.ownerName, record.ownerFileName);
    } else {
        AddText(entry, ".  " + record.kindName + " (root)");
    }
}

bool AX_HtmlDocGenerator::WritePackageIndex(const MElement* root)
{
    BuildIndex(root, MKind::Package);
    xmlDocPtr page = NewPage();
    if (!page) {
        FreeIndex();
        return false;
    }
    WritePackageTree(StartPage(page, "Package Index"), root, 0);
    const bool ok = SavePage(page, m_packageIndexPath);
    FreeIndex();
    return ok;
}

void AX_HtmlDocGenerator::WritePackageTree(xmlNodePtr parent, const MElement* package,
                                           int level)
{
    if (level == 0) {
        AddComment(parent, "Package index documentation starts here");
        AddText(parent, "\n");
        AddTextElement(parent, "h2", "Package Index");
        if (const wxString* file = FindFileName(package->GetUuid())) {
            AXDOC_ItemRec record;
            record.name = package->GetName();
            record.kindName = "Package";
            record.fileName = *file;
            WriteIndexEntry(AddElement(AddElement(parent, "ul"), "li"), record);
        }
    }
    if (level >= kMaxPackageLevels)
        return;
    if (package->IsContainer()) {
        const wxString* ownerFile = FindFileName(package->GetUuid());
        for (const MElement* member : static_cast<const MContainer*>(package)->m_members) {
            if (!member || member->GetKind() != MKind::Package)
                continue;
            const wxString* file = FindFileName(member->GetUuid());
            if (!file)
                continue;
            AXDOC_ItemRec record;
            record.name = member->GetName();
            record.kindName = "Package";
            record.fileName = *file;
            if (ownerFile) {
                record.ownerName = package->GetName();
                record.ownerKindName = "Package";
                record.ownerFileName = *ownerFile;
            }
            xmlNodePtr item = AddElement(AddElement(parent, "ul"), "li");
            WriteIndexEntry(item, record);
            WritePackageTree(item, member, level + 1);
        }
    }
    if (level == 0)
        AddElement(parent, "hr");
}
