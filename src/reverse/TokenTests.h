#pragma once
// Fast tests of a token against one character or a few keywords: the tests the
// parsers make at every token, without the length count and the narrow-text
// conversion of a general text comparison.

#include <wx/string.h>

#include <cstddef>
#include <string_view>

// Whether a token is exactly the one character c: the parsers' most common
// test, without the length count and compare of a text comparison.
inline bool IsChar(const wxString& token, wxChar c)
{
    return token.length() == 1 && token.wx_str()[0] == c;
}

// Whether the token is one of the words (wide literals); each length is known
// when compiling, so a keyword list costs little for tokens that are none.
template <std::size_t... N>
bool IsOneOf(const wxString& token, const wchar_t (&... words)[N])
{
    const std::wstring_view t(token.wx_str(), token.length());
    return ((t == std::wstring_view(words, N - 1)) || ...);
}

// Whether the token is the word (a wide literal).
template <std::size_t N>
bool IsWord(const wxString& token, const wchar_t (&word)[N])
{
    return IsOneOf(token, word);
}
