#pragma once
// One parsed operation with its parameters. Plain data filled by the source
// parsers; the model builder makes an operation of it. The record owns its
// parameter records.

#include "reverse/AN_Argument.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class AN_Method
{
public:
    AN_Method() = default;
    virtual ~AN_Method() = default;
    AN_Method(const AN_Method&) = delete;
    AN_Method& operator=(const AN_Method&) = delete;

    void SetName(const wxString& text);
    void SetReturnType(const wxString& text);
    // Stored stripped and with user-block markers neutralised, so a body taken
    // into the model can never cut a user block when code is generated again.
    void SetBody(const wxString& text);
    void SetConstructor() { isConstructor = true; }
    void SetDestructor() { isDestructor = true; }
    void AddModifier(const wxString& text) { modifiers.push_back(text); }
    void AddArgument(std::unique_ptr<AN_Argument> argument);
    // The first argument of that name gets the type (old-style C parameter lists).
    void SetArgumentType(const wxString& argumentName, const wxString& argumentType);
    // The argument types in order, joined by ", "; empty without arguments.
    wxString GetArgumentTypes() const;

    bool IsEqual(const AN_Method& other) const;
    bool IsNotEqual(const AN_Method& other) const { return !IsEqual(other); }

    wxString name;
    wxString returnType;
    wxString body;
    wxString comment;
    bool isConstructor = false;
    bool isDestructor = false;
    std::vector<wxString> modifiers;
    std::vector<std::unique_ptr<AN_Argument>> arguments;
    wxString uuid;              // element key of the generated code, or empty
    wxString attributeText;     // annotation above the declaration
    wxString initializer;       // constructor initializer text
    wxString throws;            // exceptions the operation declares
    wxString implements;        // interface members it implements
    wxString handles;           // events it handles
    wxString externalLibrary;   // library of an external declaration
    wxString functionTemplate;  // its own generic parameter list
};
