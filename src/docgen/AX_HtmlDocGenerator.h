#pragma once
// The HTML report of a package: one page per documented element and per
// diagram of a documented container (with the diagram as a PNG picture), the
// main index page with the alphabetical index of all documented elements and
// its letter row, the package index page and the icon picture. Pages are
// made one at a time by the page writer and handed to a pool of writing
// threads, which create and write the files while the next pages are made;
// every text from the model enters a page as text, so names are shown
// literally.

#include "docgen/AX_DocGenerator.h"

#include "docgen/HtmlPageWriter.h"

#include "platform/FileWriterPool.h"

#include <memory>
#include <string>
#include <unordered_set>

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
    // A link of a container's page to a member's or diagram's page.
    struct PageLink
    {
        wxString kindName;
        const MElement* element;
        std::string fileName;
    };

    // --- page frame ---
    // The frame of every page; the subject, what the page documents, leads
    // its title.
    void StartPage(const wxString& subject);
    void WritePageHeader();
    // Hands the page to the writing threads; false once a page could not be
    // written.
    bool SavePage(const wxString& path);
    // Waits for every page handed over; false, with the error text of the
    // first page that could not be written, when one failed.
    bool FinishPages();

    // --- element and diagram pages ---
    // "Class Shape", "Class Diagram Shapes overview": the page's title.
    static wxString PageSubject(const MElement* element);
    // The anchor of an attribute or operation on its class's page: unique,
    // since it comes from the member's uuid, and a valid fragment.
    static std::string MemberAnchor(const MElement* member);
    // "ELEM-" + the uuid as a safe file name + ".html": the element's page
    // as links name it.
    static std::string PageName(const MElement* element);
    // The prefix, the element's uuid as a safe file name and the suffix.
    static std::string SafeName(const char* prefix, const MElement* element, const char* suffix);
    // The signatures of a class's attributes or operations, in their order
    // (empty for a missing member): each is made once for the page's index
    // and details.
    static std::vector<wxString> Signatures(const ElementList& members);
    // Whether this report writes a page for the element.
    bool HasPage(const MElement* element) const;
    bool WriteElementPages(const MElement* element);
    void WriteElementBody(const MElement* element);
    void WriteInheritance(const MElement* element);
    void WriteTagsAndConstraints(const MElement* element);
    void WriteMemberIndex(const ElementList& members, const std::vector<wxString>& signatures,
                          const char* title, bool finalBreak);
    void WriteMemberDetails(const ElementList& members, const std::vector<wxString>& signatures,
                            const char* title);
    void WriteMemberDetail(const MElement* member, const wxString& signature);
    void WriteDiagramBody(const MDiagram* diagram);
    // Writes the text as lines: "\n", then each line followed by a "br"
    // and "\n".
    void WriteTextLines(std::string_view utf8);
    void WriteTextLines(const MText& text);
    // An "a" holding the text, with "href"; an empty "span" with "id", the
    // target of a link's fragment.
    template <typename Text, typename Href> void WriteLink(const Text& text, const Href& href)
    {
        m_page.Open("a");
        m_page.Attribute("href", href);
        m_page.Text(text);
        m_page.Close();
    }
    template <typename Id> void WriteAnchor(const Id& id)
    {
        m_page.Open("span");
        m_page.Attribute("id", id);
        m_page.Close();
    }

    // --- index pages ---
    bool WriteMainIndex(const MElement* root);
    bool WritePackageIndex(const MElement* root);
    void WriteElementIndex();
    void WriteIndexEntry(const AXDOC_ItemRec& record);
    void WritePackageTree(const MElement* package, int level);

    wxString m_mainIndexPath;
    wxString m_packageIndexPath;
    wxString m_reportHeader;
    // The header and links every page starts with, made once per run.
    wxString m_pageHeader;
    wxString m_modelName;
    wxString m_mainIndexLink;
    wxString m_packageIndexLink;
    bool m_hasModel = false;
    bool m_diagramPages = true;
    const MElement* m_root = nullptr;
    HtmlPageWriter m_page;
    // Writes the pages of a run.
    std::unique_ptr<FileIo::FileWriterPool> m_pages;
    // The names in the output folder when the run began: a page not among
    // them is written without looking its name up first.
    std::unordered_set<std::string> m_existingFiles;
};
