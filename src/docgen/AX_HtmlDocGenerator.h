#pragma once
// The HTML report of a package: one page per documented element and per
// diagram of a documented container (with the diagram as a PNG picture), the
// main index page with the alphabetical index of all documented elements and
// its letter row, the package index page and the icon picture. Pages are
// libxml2 HTML trees built one at a time and freed when saved. Every text
// from the model enters a tree as a text node, so names are shown literally.

#include "docgen/AX_DocGenerator.h"

#include <libxml/tree.h>

class MDiagram;

class AX_HtmlDocGenerator : public AX_DocGenerator
{
public:
    bool Generate(MElement* root, const wxString& outputDirectory,
                  const wxString& fileName) override;
    // output directory + "/ELEM-" + the uuid as a safe file name + ".html".
    wxString GetElementFileName(const MElement* element) const override;
    bool IncludeElement(const MElement* element) const override
    {
        return IsDocumentedElement(element);
    }

    // Diagram pages and pictures are written while this is set (the
    // default).
    void SetDiagramPages(bool on) { m_diagramPages = on; }
    bool GetDiagramPages() const { return m_diagramPages; }

    // A uuid as part of a file name: letters, digits, "-" and "_" stay, every
    // other character becomes "_", so no uuid can lead out of the directory.
    static wxString SafeFileNamePart(const wxString& uuid);

    const wxString& GetMainIndexPath() const { return m_mainIndexPath; }
    const wxString& GetPackageIndexPath() const { return m_packageIndexPath; }

private:
    // --- page frame ---
    xmlDocPtr NewPage();
    // The frame of every page; the subject, what the page documents, leads
    // its title.
    xmlNodePtr StartPage(xmlDocPtr document, const wxString& subject);
    void WritePageHeader(xmlNodePtr body);
    // Saves and frees the page; false when the serialiser failed.
    bool SavePage(xmlDocPtr document, const wxString& path);

    // --- element and diagram pages ---
    // "Class Shape", "Class Diagram Shapes overview": the page's title.
    static wxString PageSubject(const MElement* element);
    // The anchor of an attribute or operation on its class's page: unique,
    // since it comes from the member's uuid, and a valid fragment.
    static wxString MemberAnchor(const MElement* member);
    // The visibility sign and the signature on one line.
    static wxString MemberSignature(const MElement* member);
    // Whether this report writes a page for the element.
    bool HasPage(const MElement* element) const;
    bool WriteElementPages(const MElement* element);
    void WriteElementBody(xmlNodePtr parent, const MElement* element);
    void WriteInheritance(xmlNodePtr parent, const MElement* element);
    void WriteTagsAndConstraints(xmlNodePtr parent, const MElement* element);
    void WriteMemberIndex(xmlNodePtr parent, const ElementList& members, const char* title,
                          bool finalBreak);
    void WriteMemberDetails(xmlNodePtr parent, const ElementList& members, const char* title);
    void WriteMemberDetail(xmlNodePtr parent, const MElement* member);
    void WriteMemberLink(xmlNodePtr list, const MElement* member, const wxString& path);
    void WriteDiagramLink(xmlNodePtr list, const MDiagram* diagram, const wxString& path);
    void WriteDiagramBody(xmlNodePtr parent, const MDiagram* diagram);

    // --- index pages ---
    bool WriteMainIndex(const MElement* root);
    bool WritePackageIndex(const MElement* root);
    void WriteElementIndex(xmlNodePtr body);
    void WriteIndexEntry(xmlNodePtr parent, const AXDOC_ItemRec& record);
    void WritePackageTree(xmlNodePtr parent, const MElement* package, int level);

    wxString m_mainIndexPath;
    wxString m_packageIndexPath;
    wxString m_reportHeader;
    bool m_diagramPages = true;
    const MElement* m_root = nullptr;
};

// Tree helpers shared by the page writers. Texts are converted to UTF-8 and
// added as text nodes or plain attribute values, never parsed for entities.
namespace HtmlTree {

xmlNodePtr AddElement(xmlNodePtr parent, const char* name);
xmlNodePtr AddTextElement(xmlNodePtr parent, const char* name, const wxString& text);
void AddText(xmlNodePtr parent, const wxString& text);
void AddComment(xmlNodePtr parent, const wxString& text);
void SetAttribute(xmlNodePtr node, const char* name, const wxString& value);
// An "a" holding the text, with "href".
xmlNodePtr AddLink(xmlNodePtr parent, const wxString& text, const wxString& href);
// An empty "span" with "id", the target of a link's fragment.
xmlNodePtr AddAnchor(xmlNodePtr parent, const wxString& id);
// "\n", then each line of the text followed by a "br" and "\n".
void WriteTextLines(xmlNodePtr parent, const wxString& text);

} // namespace HtmlTree
