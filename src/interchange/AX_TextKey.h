#pragma once
// Texts as keys of the import's hash tables. The identifiers that files carry
// (quids, uuids) are short ASCII texts: as bytes they fit in a std::string
// without a heap block of their own (or in a small one) and hash quickly,
// where a wide text always takes a block four times as large. A text with
// other letters is keyed by its UTF-8 bytes.

#include <wx/string.h>

#include <string>

inline std::string TextKey(const wxString& text)
{
    const wxStringCharType* wide = text.wx_str();
    const size_t length = text.length();
    std::string key(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned long>(wide[i]) >= 0x80)
            return text.utf8_string();
        key[i] = static_cast<char>(wide[i]);
    }
    return key;
}
