#pragma once
// The RTF report of the whole model or of one package: a title page, a
// table-of-contents field, one numbered chapter per documented element with
// its tables, and a picture section per diagram. The document is assembled in
// memory and written at the end through a temporary file renamed over the
// target, so a failed run leaves an older document as it was.

#include "docgen/AX_DocGenerator.h"
#include "docgen/AX_RTFGenerator.h"

class MDiagram;

class AX_RTFDocGenerator : public AX_DocGenerator
{
public:
    bool Generate(MElement* root, const wxString& outputDirectory,
                  const wxString& fileName) override;
    // The kinds that get a chapter below the root, without "no_docgen".
    bool IncludeElement(const MElement* element) const override;

    void SetGenerateBitmaps(bool on) { m_generateBitmaps = on; }
    bool GetGenerateBitmaps() const { return m_generateBitmaps; }
    const wxString& GetOutputPath() const { return m_outputPath; }

    // The sibling order: "UseCaseView" first among packages, then by kind
    // (use cases before actors, packages last), then by scoped name.
    static bool CompareForReport(const MElement* a, const MElement* b);
    // The percentage at which a diagram of the width is exported.
    static int ExportScalePercent(int width);
    // The text an element's documentation cell shows.
    static wxString GetDocumentationText(const MElement* element, const wxString& text);

private:
    void PrepareDocument(const wxString& directory, const wxString& fileName);
    void WriteTitlePage(const MElement* root);
    void WriteTableOfContents();
    // The container's chapter at the heading level, then its content.
    bool WritePackage(const MElement* container, int level);
    bool WriteDiagram(const MDiagram* diagram);
    bool SaveDocument();

    // Chapters.
    void WriteElement(const MElement* element, int level);
    void WriteInheritance(const MElement* element);
    void WriteTagsAndConstraints(const MElement* element);
    void WriteMembers(const ElementList& members, const char* title);
    void WriteMemberRow(const MElement* member);
    void WriteAssociationEnd(const wxString& label, const MElement& end);
    void WriteRelationshipDetails(const MElement* relationship);
    void WriteDetailsTable(int column, const wxString& title,
                           const std::vector<std::pair<wxString, wxString>>& rows);

    AX_RTFGenerator m_rtf;
    wxString m_documentDirectory;
    wxString m_outputPath;
    bool m_generateBitmaps = true;
    wxString m_reportHeader;
    wxString m_headText;
    wxString m_bodyText;
    const MElement* m_root = nullptr;
};
