/*
 * Sorts a written type name into keyword, library class or neither. The name is first brought to
 * one form, with outer blanks and array suffixes off and dots turned into "::", and then split at
 * its last separator into a scope and a simple name. The language number picks the word lists that
 * the two halves are checked against, keywords before library classes. An unknown language number
 * gives None.
 */
#include "reverse/BuiltInTypes.h"

#include <initializer_list>

namespace {

constexpr int kLanguageCpp = 1;
constexpr int kLanguageJava = 2;
constexpr int kLanguageCSharp = 3;
constexpr int kLanguageC = 4;
constexpr int kLanguageVBNet = 5;

bool IsOneOf(const wxString& word, std::initializer_list<const char*> words)
{
    // The comparison respects letter case, so the VB.Net branch passes a lowered word to a
    // lower-case list.
    for (const char* candidate : words)
        if (word == candidate)
            return true;
    return false;
}

// The .NET classes behind the keyword types, as C# and VB.Net code names them
// in the System namespace.
bool IsSystemType(const wxString& name)
{
    return IsOneOf(name, {"Object", "String", "Boolean", "Byte", "SByte", "Char", "Decimal", "Double", "Single",
                          "Int16", "Int32", "Int64", "UInt16", "UInt32", "UInt64", "IntPtr", "UIntPtr", "Void"});
}

} // namespace

BuiltInType BuiltInTypeOf(int language, const wxString& name)
{
    wxString text = name;
    text.Trim(true).Trim(false);
    // Arrays of arrays carry several suffixes, so this loops: "int[] []" becomes "int[]", then
    // "int".
    while (text.EndsWith("[]")) {
        text.RemoveLast(2);
        text.Trim(true);
    }
    text.Replace(".", "::");
    wxString scope;
    wxString simple = text;
    // "System.String" is "System::String" by now and splits into scope "System" and simple name
    // "String"; a name without a separator keeps an empty scope.
    const size_t separator = text.rfind("::");
    if (separator != wxString::npos) {
        scope = text.Left(separator);
        simple = text.Mid(separator + 2);
    }

    switch (language) {
    case kLanguageCpp:
    case kLanguageC:
        if (scope.empty() &&
            IsOneOf(simple, {"void", "bool", "_Bool", "char", "wchar_t", "char8_t", "char16_t", "char32_t", "short",
                             "int", "long", "float", "double", "signed", "unsigned"}))
            return BuiltInType::Keyword;
        return BuiltInType::None;
    case kLanguageJava:
        if (scope.empty() &&
            IsOneOf(simple, {"boolean", "byte", "char", "short", "int", "long", "float", "double", "void"}))
            return BuiltInType::Keyword;
        // java.lang needs no import, so the bare name counts as well; any other scope, as in
        // "my.Object", gives None.
        if ((scope.empty() || scope == "java::lang") &&
            IsOneOf(simple, {"Object", "String", "Boolean", "Byte", "Character", "Short", "Integer", "Long",
                             "Float", "Double", "Void"}))
            return BuiltInType::Library;
        return BuiltInType::None;
    case kLanguageCSharp:
        if (scope.empty() &&
            IsOneOf(simple, {"bool", "byte", "sbyte", "char", "decimal", "double", "float", "int", "uint", "nint",
                             "nuint", "long", "ulong", "short", "ushort", "object", "string", "void", "dynamic"}))
            return BuiltInType::Keyword;
        if ((scope.empty() || scope == "System") && IsSystemType(simple))
            return BuiltInType::Library;
        return BuiltInType::None;
    case kLanguageVBNet: {
        // VB.Net's keywords are the same in any letter case.
        const wxString lower = simple.Lower();
        if (scope.empty() &&
            IsOneOf(lower, {"boolean", "byte", "sbyte", "char", "date", "decimal", "double", "single", "integer",
                            "uinteger", "long", "ulong", "short", "ushort", "object", "string"}))
            return BuiltInType::Keyword;
        // Only the scoped form counts here: bare "String" was already taken as a keyword above,
        // while bare "Int32" gives None.
        if (scope == "System" && IsSystemType(simple))
            return BuiltInType::Library;
        return BuiltInType::None;
    }
    default:
        return BuiltInType::None;
    }
}
