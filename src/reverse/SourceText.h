#pragma once
// Character tests and marker texts shared by the readers of source text: the
// code generators' user-block markers and the method block's name.

#include <wx/string.h>

namespace SourceText {

constexpr const char* kMethodBlock = "METHOD";
constexpr const char* kCppBlockBegin = "//#UBLK-BEG-";
constexpr const char* kCppBlockEnd = "//#UBLK-END-";
constexpr const char* kCBlockBegin = "/*#UBLK-BEG-";
constexpr const char* kCBlockEnd = "/*#UBLK-END-";
constexpr int kMarkerLength = 12;

// Letters, digits and "_" of the ASCII range.
inline bool IsIdentifierChar(wxChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// ASCII letters folded to lower case; everything else unchanged.
inline wxChar LowerAscii(wxChar c)
{
    return (c >= 'A' && c <= 'Z') ? wxChar(c - 'A' + 'a') : c;
}

// Whether c0 c1 c2 spell "rem" in any letter case as a word of its own that a
// blank follows (before is the character in front of c0): a Basic comment.
inline bool IsRemComment(wxChar before, wxChar c0, wxChar c1, wxChar c2, bool followedByBlank)
{
    return followedByBlank && LowerAscii(c0) == 'r' && LowerAscii(c1) == 'e' && LowerAscii(c2) == 'm' &&
           !IsIdentifierChar(before);
}

} // namespace SourceText
