#include "platform/CharacterRule.h"

namespace CharacterRule {

// The tests run upwards through the code points, and each relies on the lower ranges having
// returned already.
Kind KindOf(char32_t cp)
{
    if (cp < 0x20)
        return cp == '\t' || cp == '\n' || cp == '\r' ? Kind::LineControl : Kind::Control;
    if (cp < 0x7F)
        return Kind::Plain;
    if (cp == 0x7F)
        return Kind::Delete;
    if (cp <= 0x9F)
        return Kind::C1Control;
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return Kind::Surrogate;
    if (cp > 0x10FFFF)
        return Kind::BeyondUnicode;
    // The mask drops the plane and the lowest bit: 0x1FFFF gives 0xFFFE and matches, 0x1FFFD gives
    // 0xFFFC and does not. Values above 0x10FFFF have already returned, so 0x11FFFE counts as
    // BeyondUnicode.
    if ((cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE)
        return Kind::NonCharacter;
    return Kind::Plain;
}

namespace {

// Walks the characters of a text, joining the surrogate pairs of 16-bit
// units; calls `each(character, first unit, unit count)`.
template <typename Each>
void ForEachCharacter(const wxString& text, Each each)
{
    const wchar_t* p = text.wc_str();
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        char32_t cp = static_cast<char32_t>(p[i]);
        size_t units = 1;
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && p[i + 1] >= 0xDC00 &&
                p[i + 1] <= 0xDFFF) {
                // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(p[i + 1]) - 0xDC00);
                units = 2;
            }
        }
        each(cp, i, units);
        // Skips the second half of a pair; the loop's own step covers the first.
        i += units - 1;
    }
}

// Encodes whatever it is given, surrogates included, so the caller must replace unwritable
// characters first. U+FFFD becomes EF BF BD.
void AppendUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The text with every character for which `replace` holds as `stand`.
template <typename Replace>
wxString ReplacedBy(const wxString& text, wxUniChar stand, Replace replace)
{
    wxString out;
    const wchar_t* p = text.wc_str();
    bool changed = false;
    ForEachCharacter(text, [&](char32_t cp, size_t first, size_t units) {
        if (!replace(cp)) {
            if (changed)
                out.append(p + first, units);
            return;
        }
        // Copying starts at the first replaced character, taking over everything before it; a text
        // with nothing to replace is returned as it came.
        if (!changed) {
            out.reserve(text.length());
            out.append(p, first);
            changed = true;
        }
        out += stand;
    });
    return changed ? out : text;
}

} // namespace

bool Holds(const wxString& text)
{
    bool holds = false;
    ForEachCharacter(text, [&holds](char32_t cp, size_t, size_t) {
        if (!holds && IsUnwritable(cp))
            holds = true;
    });
    return holds;
}

wxString Replaced(const wxString& text)
{
    return ReplacedBy(text, wxUniChar(kReplacement), IsUnwritable);
}

std::string ToUtf8(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    ForEachCharacter(text, [&out](char32_t cp, size_t, size_t) {
        AppendUtf8(IsUnwritable(cp) ? kReplacement : cp, out);
    });
    return out;
}

wxString VisibleName(const wxString& text)
{
    // Line ends and tabs too: a name shown in a message stays on its line.
    return ReplacedBy(text, wxUniChar('?'), [](char32_t cp) {
        return IsUnwritable(cp) || KindOf(cp) == Kind::LineControl;
    });
}

} // namespace CharacterRule
