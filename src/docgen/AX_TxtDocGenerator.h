#pragma once
// The plain-text report of a package: a title, the alphabetical index of the
// documented elements, then one framed block per documented element in model
// order with its documentation, inheritance and, for classes and interfaces,
// its attributes and operations. The report is assembled in memory and
// written as one UTF-8 file.

#include "docgen/AX_DocGenerator.h"

class AX_TxtDocGenerator : public AX_DocGenerator
{
public:
    bool Generate(MElement* root, const wxString& outputDirectory,
                  const wxString& fileName) override;
    bool IncludeElement(const MElement* element) const override
    {
        return IsDocumentedElement(element);
    }

    // The five-line framed box that heads an element's block.
    static wxString FormatBlockHeader(const MElement* element);
    // Writes the text as UTF-8 with CR LF line ends into a temporary file
    // beside the target, then renames it over the target, so a failed write
    // leaves an older report as it was.
    bool WriteFile(const wxString& path, const wxString& text);

private:
    void WriteElementIndex();
    void WriteElements(const MElement* element);
    void WriteElementBlock(const MElement* element);
    void WriteInheritance(const MElement* element);
    void WriteMembers(const ElementList& members);

    wxString m_text;
    wxString m_separator;
};
