#pragma once
// The common base of the code generators: indentation, the three comment
// styles, default types, the removed-methods section that keeps the code of
// operations that left the model, visibility keywords, include and import
// lines, the layout of operation bodies, the output that replaces its target
// only once it is complete, and the loading of the language's code template.
// A generator overrides the default types and the association attribute
// writer; everything else it takes from here.

#include "codegen/AX_CodeTemplate.h"
#include "codegen/AX_SourceData.h"
#include "codegen/TypeReferences.h"

#include <wx/string.h>

#include <memory>
#include <utility>
#include <vector>

class AX_ModelManager;
class MClass;
class MElement;
class MAssociationEnd;

class AX_GeneModuleBase
{
public:
    AX_GeneModuleBase(int language, const AX_ModelManager& models);
    virtual ~AX_GeneModuleBase();
    AX_GeneModuleBase(const AX_GeneModuleBase&) = delete;
    AX_GeneModuleBase& operator=(const AX_GeneModuleBase&) = delete;

    // --- virtual operations ---
    // Inserts the prefix after every line feed of the text.
    virtual void IndentLines(wxString& text, const wxString& prefix) const;
    virtual wxString FormatDocComment(const wxString& prefix, const wxString& text) const;
    virtual wxString FormatSlashComment(const wxString& prefix, const wxString& text) const;
    virtual wxString FormatQuoteComment(const wxString& prefix, const wxString& text) const;
    virtual wxString DefaultAttributeType(const MElement& attribute) const;
    virtual wxString DefaultReturnType(const MElement& operation) const;
    // True when the body holds nothing but blanks, line ends and braces.
    virtual bool IsEmptyBody(const wxString& text) const;
    // The removed-methods section of Java, C# and VB.Net: entries whose body
    // holds code. Sets or clears the removed-methods flag.
    virtual wxString AppendRemovedMethods(const std::vector<RemovedEntry>& entries,
                                          const wxString& prefix);
    // The section of C++ ("//") and C ("/**/"): every entry with its
    // signature, and its body when that holds code.
    virtual wxString AppendRemovedMethodsC(const std::vector<RemovedEntry>& entries,
                                           const wxString& prefix);
    virtual wxString VisibilityKeyword(int visibility) const;
    // Moves the bracket groups ("[10][20]") from the text to the end of `suffix`.
    virtual void SplitArraySuffix(wxString& text, wxString& suffix) const;
    virtual wxString FormatImports(const wxString& prefix, const wxString& keyword,
                                   const wxString& kind, const wxString& list) const;
    virtual wxString AssociationAttribute(const MAssociationEnd& own, const MAssociationEnd& far);

    // --- state ---
    // A generation run over many classes: the model's class names are
    // gathered once for all its files (the model does not change during the
    // run); without a run every file, or single call, gathers them itself.
    // A run begins with no names reported (CheckNames).
    void BeginRun();
    void EndRun();
    // Names of the run's elements that the language does not accept, one
    // line per element in the order met: "Class 'Bit of': not a valid C#
    // name".
    const std::vector<wxString>& GetNameProblems() const { return m_nameProblems; }
    // Checks every name the class's file writes for the class, its packages
    // (where the language writes them), nested classes, attributes,
    // operations, parameters and association members.
    void CheckNames(const MClass& cls);
    void SetIndent(int width);
    int GetLanguage() const { return m_language; }
    int GetMarkerLevel() const { return m_markerLevel; }
    void SetMarkerLevel(int level) { m_markerLevel = level; }
    bool HasRemovedMethods() const { return m_removedMethods; }
    const wxString& GetLastFile() const { return m_lastFile; }
    // Why the last commit failed; empty after a success.
    const wxString& GetLastError() const { return m_lastError; }
    // Whether the last output was refused because an earlier class of the
    // run was written to the same file: the second would overwrite it.
    bool HasFileClash() const { return m_fileClash; }
    const wxString& GetIndent() const { return m_indent; }
    const wxString& GetIndentUnit() const { return m_indentUnit; }

    static bool SameText(const wxString& a, const wxString& b) { return a == b; }
    static bool IsDestructorName(const wxString& className, const wxString& operationName);
    // "Full", "Medium" or "No".
    wxString MarkerLevelName() const;

    // Starts the new text of the target; it is written by CloseOutput.
    // False inside a run for a file the run wrote already.
    bool OpenOutput(const wxString& targetPath);
    // Line ends of the new text: CR LF when the old file used them.
    void SetOutputCrLf(bool crLf) { m_outputCrLf = crLf; }
    void Write(const wxString& text);
    // Replaces the target with the complete text; false without an open
    // output or when the file could not be written (target then unchanged).
    bool CloseOutput();

    void FormatMethodBody(wxString& body, const wxString& indentation) const;
    // 1 the header (or only) template, anything else the implementation one.
    void LoadTemplate(const wxString& templateName, int which);
    AX_CodeTemplate& HeaderTemplate() { return m_headerTemplate; }
    AX_CodeTemplate& ImplementationTemplate() { return m_implementationTemplate; }

protected:
    const AX_ModelManager& Models() const { return m_models; }
    // Records the element once when `written`, the text its name becomes in
    // the file, is no legal identifier of the language.
    void CheckName(const MElement& element, const wxString& written, bool escaped = false);
    // Records, once for the pair, that two elements write one name into one
    // scope ("Attribute 'Red': a literal of both enumerations ..."); false
    // when the pair was reported before.
    bool ReportCollision(const MElement& one, const MElement& other, const wxString& why);
    // C and C++: literals an enumeration shares with another of its scope,
    // or holds twice.
    void CheckLiteralCollisions(const MClass& cls);
    // C: the variables a module shares by name with another C module.
    void CheckVariableCollisions(const MClass& cls);
    // The element's type text; "???" (no type) for the id of another tool's
    // type without a name that an import left as the text, and a language
    // type's own name for such an id that carries one ("EAJava_int": "int").
    wxString TypeText(const MElement& typed) const;
    // The model's class names; valid inside a ClassNameScope on m_names.
    const ClassNameIndex& Names() const { return *m_names; }
    // C# and VB.Net: whether a static read-only member of the type may be a
    // constant: a built-in number, character, text or truth type, or an
    // enumeration of the model. An array, a class or a generic type is a
    // static read-only field instead, which the languages take for any type.
    bool IsConstantType(const MClass& cls, const wxString& type) const;
    // Finishes a removed-methods section whose entries are in `text`.
    wxString FinishRemovedSection(const wxString& text, const wxString& prefix,
                                  const char* dateFormat);

    int m_indentWidth = 3;
    int m_nestingDepth = 0;
    wxString m_indent;
    wxString m_indentUnit;
    int m_language;
    int m_markerLevel = 2;
    bool m_removedMethods = false;
    wxString m_lastFile;
    wxString m_lastError;
    // The files a run has written so far, each with the uuid of the class
    // written into it, and whether another class met one of them again.
    bool m_inRun = false;
    std::vector<std::pair<wxString, wxString>> m_runFiles;
    bool m_fileClash = false;
    // The class whose files are being written (set as its names are
    // checked) and how deep the check is in its nested classes.
    wxString m_fileClass;
    int m_checkDepth = 0;
    // The model's class names while a run, a file or a single call lasts.
    mutable std::shared_ptr<const ClassNameIndex> m_names;
    std::vector<wxString> m_nameProblems;
    std::vector<wxString> m_reportedNames;

private:
    const AX_ModelManager& m_models;
    bool m_outputOpen = false;
    bool m_outputCrLf = false;
    wxString m_output;
    AX_CodeTemplate m_headerTemplate;
    AX_CodeTemplate m_implementationTemplate;
};

// Model text (documentation, bodies, tag texts) as it may go into a
// generated file: its user-block markers neutralised, so that the next read
// of the file does not cut a block there.
wxString NeutralText(const wxString& text);

// Saves the generator's indentation and extends it by one unit for its
// lifetime (the members of a nested class).
class NestedIndent
{
public:
    NestedIndent(wxString& indent, const wxString& unit) : m_indent(indent), m_saved(indent)
    {
        m_indent += unit;
    }
    ~NestedIndent() { m_indent = m_saved; }
    NestedIndent(const NestedIndent&) = delete;
    NestedIndent& operator=(const NestedIndent&) = delete;

private:
    wxString& m_indent;
    wxString m_saved;
};
