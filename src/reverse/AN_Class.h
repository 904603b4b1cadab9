#pragma once
// The record in which a source parser hands over one class-like declaration
// (class, struct, union, enum, interface, module or typedef) with its members,
// bases, realizations, dependencies and the texts code generation needs. The
// record owns its member records; nested classes are separate records that
// point to it through `outer`.

#include "reverse/AN_Argument.h"
#include "reverse/AN_Method.h"
#include "reverse/AN_Variable.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class AN_Class
{
public:
    // A base class as written, with the inheritance modifier words before it.
    struct BaseClass
    {
        wxString name;
        wxString modifier;
    };

    explicit AN_Class(unsigned char languageCode) : language(languageCode) {}
    virtual ~AN_Class() = default;
    AN_Class(const AN_Class&) = delete;
    AN_Class& operator=(const AN_Class&) = delete;

    void AddModifier(const wxString& text) { modifiers.push_back(text); }
    void AddBaseClass(const wxString& baseName, const wxString& modifier);
    void AddRealization(const wxString& text) { realizations.push_back(text); }
    void AddDependency(const wxString& text) { dependencies.push_back(text); }
    void AddAttribute(std::unique_ptr<AN_Variable> variable);
    void AddOperation(std::unique_ptr<AN_Method> method);
    void AddTemplateParameter(std::unique_ptr<AN_Argument> argument);
    // Takes the record out of the list and hands it back to the caller; null
    // when it is not listed.
    std::unique_ptr<AN_Variable> RemoveAttribute(const AN_Variable* variable);
    std::unique_ptr<AN_Method> RemoveOperation(const AN_Method* method);
    // Exact, case-sensitive.
    bool HasModifier(const wxString& text) const;

    // Outer names and the outermost record's package path, "::"-separated.
    wxString GetQualifiedName() const;
    // Outer names only.
    wxString GetScopedName() const;

    wxString name;
    wxString keyword;
    wxString namespaceText;
    wxString packagePath;
    wxString imports;
    // The files a C++ header includes itself, each as written after
    // "#include" ("<string>", "\"node.h\""), separated by ";".
    wxString headerIncludes;
    // The header's own preprocessor lines that stood before the class,
    // "#define" lines with the conditionals around them, as written; split
    // at the header's first include, so each half comes back on its side.
    wxString directivesBeforeIncludes;
    wxString directivesAfterIncludes;
    // Those that stood after the class, up to the next class of the header.
    wxString directivesAfterClass;
    wxString usings;
    wxString friends;
    wxString documentation;
    wxString typedefValue;
    wxString preClassText;
    wxString postKeywordText;
    wxString declaredQualifiedName;
    std::vector<wxString> modifiers;
    std::vector<std::unique_ptr<AN_Variable>> attributes;
    std::vector<std::unique_ptr<AN_Method>> operations;
    std::vector<BaseClass> baseClasses;
    std::vector<wxString> realizations;
    std::vector<wxString> dependencies;
    // The packages the class's package depends on, by qualified name, as the
    // class key line of generated code names them.
    std::vector<wxString> packageDependencies;
    std::vector<std::unique_ptr<AN_Argument>> templateParameters;
    unsigned char language;
    AN_Class* outer = nullptr;  // not owned
    wxString modelUuid;
    wxString annotations;
    wxString precedingText;
    wxString forwardDeclarations;
    // Where the declaration begins and just after the "}" that closes its
    // body, in the text read (C++); -1 when unknown.
    int sourceStart = -1;
    int sourceEnd = -1;
};
