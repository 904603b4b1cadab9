#pragma once
// The types each source language gives every program without a declaration
// of its own: its keyword types (int, C#'s byte and object, VB.Net's Integer)
// and the library classes that every file sees (Java's java.lang.Object,
// String and the primitive wrappers, .NET's System.Object and System.String).
// Reverse engineering never makes model classes or relationships for them.

#include <wx/string.h>

enum class BuiltInType
{
    None,
    // A word of the language: it never names a class of the model.
    Keyword,
    // A class of the language's own library: a model class of that name is
    // the user's own, but none is made for it.
    Library,
};

// What the type name written in code of the language (1 C++ ... 5 VB.Net)
// is; "::" or "." may separate its scopes ("java::lang::Object",
// "System.String"), and a trailing array suffix "[]" is ignored.
BuiltInType BuiltInTypeOf(int language, const wxString& name);
