#pragma once
// The base of the report writers (HTML pages, text file, RTF document): the
// output directory, the alphabetical element index with the map from element
// uuids to output file names that the index pages and links use, and the text
// forms and sort orders every report shares.

#include "model/MElement.h"

#include <wx/string.h>

#include <map>
#include <vector>

// One entry of the element index. The owner texts stay empty when the
// element's owner is not found.
struct AXDOC_ItemRec
{
    wxString name;
    wxString kindName;
    wxString fileName;
    wxString ownerName;
    wxString ownerKindName;
    wxString ownerFileName;
};

using AXDOC_ItemList = std::vector<AXDOC_ItemRec>;

class AX_DocGenerator
{
public:
    AX_DocGenerator() = default;
    virtual ~AX_DocGenerator() = default;
    AX_DocGenerator(const AX_DocGenerator&) = delete;
    AX_DocGenerator& operator=(const AX_DocGenerator&) = delete;

    // Writes the whole report of `root` (in practice a package); true when
    // everything was written.
    virtual bool Generate(MElement* root, const wxString& outputDirectory,
                          const wxString& fileName) = 0;
    // The path of the file that documents the element; empty here.
    virtual wxString GetElementFileName(const MElement* element) const { return wxString(); }
    // Whether the element gets an entry (page, block or section) of its own.
    virtual bool IncludeElement(const MElement* element) const { return true; }
    // Fills the letter index and the file-name map from the element's members,
    // recursively; a kind filter other than 0 applies to the first level only
    // and lets containers through.
    virtual void BuildIndex(const MElement* element, int kindFilter);
    virtual void FreeIndex();

    // The documented-element rule of the HTML and text reports: one of the
    // thirteen documented kinds, without the constraint "no_docgen".
    static bool IsDocumentedElement(const MElement* element);
    // "A" ... "Z" for a name beginning with that letter in either case;
    // "other" for anything else and for an empty name.
    static wxString IndexKey(const wxString& name);
    // The index keys in report order: the letters A to Z, then "other".
    static const std::vector<wxString>& IndexKeys();

    // "{ protected abstract }" and the like; empty when no word applies.
    static wxString FormatModifiers(const MElement* element);
    // The one- or two-line signature of a class, attribute or operation; the
    // name of anything else.
    static wxString FormatSignature(const MElement* element);
    // Name, "." and extension of the last part of a path ("." for "").
    static wxString GetFileNamePart(const wxString& path);
    // Three-way orders: members of a container (kind, then scoped name with
    // the letters folded) and members of a class (visibility, unset counted
    // as private). Both are used with stable sorts.
    static int CompareElements(const MElement* a, const MElement* b);
    static int CompareVisibility(const MElement* a, const MElement* b);
    // The documented members of an element, stably sorted by CompareElements.
    std::vector<MElement*> SortedDocumentedMembers(const MElement* element) const;
    // The extends and realizes lists of an element: targets of the
    // generalizations and realizations it is the source of, each target once,
    // each followed by the relationship's modifiers.
    static void CollectInheritance(const MElement* element, wxString& extends,
                                   wxString& realizes);
    // The same targets one by one, in the order of those lists: the target
    // (null when the model does not hold it), its name as listed (empty for
    // a missing target) and the relationship's modifiers.
    struct InheritanceTarget
    {
        bool realization = false;
        const MElement* target = nullptr;
        wxString name;
        wxString modifiers;
    };
    static std::vector<InheritanceTarget> InheritanceTargets(const MElement* element);
    // The attributes (or operations) of a class in a copy sorted stably by
    // CompareVisibility.
    static std::vector<MElement*> SortedMembers(const ElementList& members);

    // Index access: the key's list, or null when it has none.
    const AXDOC_ItemList* FindIndexList(const wxString& key) const;
    // The file name of an element's output file, or null when the map does
    // not know the uuid.
    const wxString* FindFileName(const wxString& uuid) const;
    const wxString& GetOutputDirectory() const { return m_outputDirectory; }
    // Why the last run failed: the file and the system's reason; empty when
    // nothing failed.
    const wxString& GetErrorText() const { return m_errorText; }

protected:
    // Writes a whole output file through a temporary file beside it that is
    // renamed over it, so that no file of a report is ever left torn. The file
    // keeps the permission bits of the one it replaces. With `onlyChanged`, a
    // file that already holds the bytes is left alone; `sync` flushes the file
    // to disk before the rename. False with the error text set on failure.
    bool WriteOutputFile(const wxString& path, const std::string& bytes, bool onlyChanged = false,
                         bool sync = true);
    // Keeps the file that could not be written and the system's reason as the
    // error text, unless an earlier failure of the run is kept already: the
    // first one is the one the user is shown.
    void NoteWriteFailure(const wxString& path, int error);

    wxString m_outputDirectory;
    wxString m_errorText;

private:
    std::map<wxString, AXDOC_ItemList> m_letterIndex;
    // An entry is never replaced: the first text stays.
    std::map<wxString, wxString> m_fileNames;
};
