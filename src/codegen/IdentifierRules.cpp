#include "codegen/IdentifierRules.h"

#include "codegen/SourceLanguages.h"

#include <utility>

namespace {

const char* const kCppWords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
    "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const",
    "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return",
    "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
    "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int",
    "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or",
    "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires", "return",
    "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch",
    "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
    "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};

const char* const kCWords[] = {
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
    "extern", "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return",
    "short", "signed", "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void",
    "volatile", "while", "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex", "_Generic",
    "_Imaginary", "_Noreturn", "_Static_assert", "_Thread_local"};

const char* const kJavaWords[] = {
    "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const",
    "continue", "default", "do", "double", "else", "enum", "extends", "final", "finally", "float",
    "for", "goto", "if", "implements", "import", "instanceof", "int", "interface", "long", "native",
    "new", "package", "private", "protected", "public", "return", "short", "static", "strictfp",
    "super", "switch", "synchronized", "this", "throw", "throws", "transient", "try", "void",
    "volatile", "while", "true", "false", "null", "_"};

const char* const kCSharpWords[] = {
    "abstract", "as", "base", "bool", "break", "byte", "case", "catch", "char", "checked", "class",
    "const", "continue", "decimal", "default", "delegate", "do", "double", "else", "enum", "event",
    "explicit", "extern", "false", "finally", "fixed", "float", "for", "foreach", "goto", "if",
    "implicit", "in", "int", "interface", "internal", "is", "lock", "long", "namespace", "new", "null",
    "object", "operator", "out", "override", "params", "private", "protected", "public", "readonly",
    "ref", "return", "sbyte", "sealed", "short", "sizeof", "stackalloc", "static", "string", "struct",
    "switch", "this", "throw", "true", "try", "typeof", "uint", "ulong", "unchecked", "unsafe",
    "ushort", "using", "virtual", "void", "volatile", "while"};

const char* const kVBNetWords[] = {
    "AddHandler", "AddressOf", "Alias", "And", "AndAlso", "As", "Boolean", "ByRef", "Byte", "ByVal",
    "Call", "Case", "Catch", "CBool", "CByte", "CChar", "CDate", "CDbl", "CDec", "Char", "CInt",
    "Class", "CLng", "CObj", "Const", "Continue", "CSByte", "CShort", "CSng", "CStr", "CType",
    "CUInt", "CULng", "CUShort", "Date", "Decimal", "Declare", "Default", "Delegate", "Dim",
    "DirectCast", "Do", "Double", "Each", "Else", "ElseIf", "End", "EndIf", "Enum", "Erase", "Error",
    "Event", "Exit", "False", "Finally", "For", "Friend", "Function", "Get", "GetType",
    "GetXMLNamespace", "Global", "GoSub", "GoTo", "Handles", "If", "Implements", "Imports", "In",
    "Inherits", "Integer", "Interface", "Is", "IsNot", "Let", "Lib", "Like", "Long", "Loop", "Me",
    "Mod", "Module", "MustInherit", "MustOverride", "MyBase", "MyClass", "Namespace", "Narrowing",
    "New", "Next", "Not", "Nothing", "NotInheritable", "NotOverridable", "Object", "Of", "On",
    "Operator", "Option", "Optional", "Or", "OrElse", "Overloads", "Overridable", "Overrides",
    "ParamArray", "Partial", "Private", "Property", "Protected", "Public", "RaiseEvent", "ReadOnly",
    "ReDim", "REM", "RemoveHandler", "Resume", "Return", "SByte", "Select", "Set", "Shadows",
    "Shared", "Short", "Single", "Static", "Step", "Stop", "String", "Structure", "Sub", "SyncLock",
    "Then", "Throw", "To", "True", "Try", "TryCast", "TypeOf", "UInteger", "ULong", "UShort", "Using",
    "Variant", "Wend", "When", "While", "Widening", "With", "WithEvents", "WriteOnly", "Xor"};

template <size_t N>
bool InList(const char* const (&words)[N], const wxString& name, bool caseSensitive)
{
    for (const char* word : words)
        if (name.IsSameAs(word, caseSensitive))
            return true;
    return false;
}

bool IsAsciiLetter(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Characters beyond ASCII count as letters (every one of the languages
// takes letters of other scripts in identifiers), except the blanks,
// punctuation and symbols of Latin-1 and the blocks of punctuation, symbols,
// arrows and drawing signs. Decided by code point, whatever the locale.
bool IsWideLetter(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    if (code < 0xC0)
        return false;
    if (code == 0xD7 || code == 0xF7)
        return false;
    const std::pair<wxUint32, wxUint32> kNoLetters[] = {
        {0x2000, 0x2BFF}, {0x3000, 0x303F}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF20}, {0xFFF0, 0xFFFF}};
    for (const auto& [from, to] : kNoLetters)
        if (code >= from && code <= to)
            return false;
    return true;
}

// The plain name behind a language's escape ("@class", "[Class]").
wxString Unescaped(int language, const wxString& name)
{
    if (language == kLanguageCSharp && name.StartsWith("@"))
        return name.Mid(1);
    if (language == kLanguageVBNet && name.length() > 2 && name.StartsWith("[") && name.EndsWith("]"))
        return name.Mid(1, name.length() - 2);
    return name;
}

} // namespace

bool HasIdentifierShape(int language, const wxString& name)
{
    const wxString plain = Unescaped(language, name);
    if (plain.empty())
        return false;
    const bool dollar = language == kLanguageJava;
    for (size_t i = 0; i < plain.length(); ++i) {
        const wxUniChar c = plain[i];
        const bool letter = IsAsciiLetter(c) || IsWideLetter(c) || c == '_' || (dollar && c == '$');
        if (!letter && (i == 0 || !IsDigit(c)))
            return false;
    }
    // A lone "_" names nothing in VB.Net (it continues a line).
    return !(language == kLanguageVBNet && plain == "_");
}

bool IsReservedWord(int language, const wxString& name)
{
    switch (language) {
    case kLanguageCpp: return InList(kCppWords, name, true);
    case kLanguageJava: return InList(kJavaWords, name, true);
    case kLanguageCSharp: return InList(kCSharpWords, name, true);
    case kLanguageC: return InList(kCWords, name, true);
    case kLanguageVBNet: return InList(kVBNetWords, name, false);
    default: return false;
    }
}

bool IsLegalIdentifier(int language, const wxString& name)
{
    if (!HasIdentifierShape(language, name))
        return false;
    return Unescaped(language, name) != name || !IsReservedWord(language, name);
}
