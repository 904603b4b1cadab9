#pragma once
// The one rule for characters that no file or message of this system holds as
// they are: the control characters other than tab, line feed and carriage
// return (C0, DEL and C1), surrogates standing alone, the non-characters
// (U+FDD0 to U+FDEF and the last two code points of every plane) and whatever
// lies beyond Unicode. Every writer (the reports, the model files, the script
// output) asks this rule; it writes such a character as the replacement
// character U+FFFD, or as an escape where its format carries that character
// (an XML file carries DEL and the C1 controls as references). A message shows
// "?" in its place.

#include <wx/string.h>

#include <string>
#include <string_view>

namespace CharacterRule {

inline constexpr char32_t kReplacement = 0xFFFD;

enum class Kind
{
    Plain,         // any character a file holds as it is
    LineControl,   // tab, line feed, carriage return
    Control,       // the other C0 controls
    Delete,        // U+007F
    C1Control,     // U+0080 to U+009F
    Surrogate,     // U+D800 to U+DFFF standing alone
    NonCharacter,  // U+FDD0 to U+FDEF, U+xxFFFE and U+xxFFFF
    BeyondUnicode  // above U+10FFFF
};

Kind KindOf(char32_t cp);

// True for every character of the rule: neither Plain nor LineControl.
inline bool IsUnwritable(char32_t cp)
{
    // The common case first: printable ASCII and most of the rest.
    if (cp >= 0x20 && cp < 0x7F)
        return false;
    const Kind kind = KindOf(cp);
    return kind != Kind::Plain && kind != Kind::LineControl;
}

// The text with every character of the rule as U+FFFD; a surrogate pair of a
// text of 16-bit units stays the character it makes.
wxString Replaced(const wxString& text);
// Whether the text holds a character of the rule.
bool Holds(const wxString& text);
// The UTF-8 form of the text with every character of the rule as U+FFFD:
// always valid UTF-8.
std::string ToUtf8(const wxString& text);

// The text as a message shows a name or a path: every character of the rule,
// and tab and line ends, as "?", so the message shows the whole name and no control character acts
// on the display.
wxString VisibleName(const wxString& text);

} // namespace CharacterRule
