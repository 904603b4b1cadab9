#pragma once
// Text conversion and escaping of the own XML layer. Text inside the program is
// Unicode (wxString); the tree keeps names and values as UTF-8 bytes; files are
// 7-bit: every character above 127 is written as a numeric character reference.

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <string_view>

class MText;

// While set, the first escaping or de-escaping problem of a load or save shows a
// "WARNING" box and clears the flag, so one run shows at most one such box. Every
// new parser and generator sets it again.
extern bool XmlWarningsEnabled;

// While one lives, counts the characters of written texts that no XML
// document can hold and that the conversion and escaping below wrote as
// U+FFFD (the innermost one counts, on its own thread), so that a save can
// tell the user which texts those were; and, on reading, the references to
// such characters that a file holds and that read as U+FFFD, so that an
// open can tell the user once.
class XmlReplacementCounter
{
public:
    XmlReplacementCounter();
    ~XmlReplacementCounter();
    XmlReplacementCounter(const XmlReplacementCounter&) = delete;
    XmlReplacementCounter& operator=(const XmlReplacementCounter&) = delete;

    std::size_t Count() const { return m_count; }
    void Add(std::size_t count) { m_count += count; }

    // Counts one on the innermost counter of this thread, when there is one.
    static void Note();

private:
    XmlReplacementCounter* m_outer;
    std::size_t m_count = 0;
};

// The UTF-8 form of a text. Characters up to 255 give the same bytes as a
// Latin-1 to UTF-8 conversion; every other character gives its own UTF-8
// sequence. A code unit that names no character (a lone surrogate) becomes
// U+FFFD (and is counted). Never fails, never cuts.
std::string Latin1ToUtf8(const wxString& text);
void AppendUtf8(const wxString& text, std::string& out);

// The text of UTF-8 bytes. A byte that does not start a well-formed sequence
// (a stray continuation byte, an overlong form, a surrogate, a sequence cut
// short) is taken as the Latin-1 character of that byte, so older files written
// in Latin-1 still read and nothing is lost.
wxString Utf8ToLatin1(std::string_view utf8);
// Sets `text` to the same text, keeping its storage where it is large enough
// (for a value assigned over and over).
void AssignUtf8(wxString& text, std::string_view utf8);
// The same text for an element's text field: ASCII bytes go into it as they
// are, without a wxString made first.
MText Utf8ToText(std::string_view utf8);

// Decodes one well-formed UTF-8 sequence at p (p < end). Returns its length and
// the code point, or 0 when the bytes are no well-formed sequence.
std::size_t DecodeUtf8Sequence(const unsigned char* p, const unsigned char* end, char32_t& cp);
// Appends the UTF-8 sequence of a code point (at most 0x10FFFF).
void AppendUtf8CodePoint(char32_t cp, std::string& out);

// Where an escaped value goes. Attribute values also escape TAB, LF and CR so
// that every XML reader keeps them; texts keep TAB and LF as they are.
enum class XmlEscapeMode { Text, Attribute };

// Appends the escaped form of UTF-8 bytes: the four markup characters as
// entity references, characters above 127 as "&#xHEX;", CR as "&#13;". The
// characters no XML document can hold, even as a reference (the other C0
// controls, U+FFFE and U+FFFF), become "&#xFFFD;" and are counted; DEL and the
// C1 controls, which XML holds, stay what they are. A byte that is no
// well-formed UTF-8 is written as "&#DEC;" of the byte (a warning is shown).
void escapeXml(std::string_view utf8, std::string& out, XmlEscapeMode mode = XmlEscapeMode::Text);
std::string escapeXml(std::string_view utf8, XmlEscapeMode mode = XmlEscapeMode::Text);
// The length of the start of `utf8` that escaping leaves as it is.
std::size_t PlainPrefixLength(std::string_view utf8, XmlEscapeMode mode);
// Copies that start to `out`, which must have room for utf8.size() bytes (what
// lies beyond the returned length there is unspecified). Returns its length.
std::size_t CopyPlainPrefix(std::string_view utf8, char* out, XmlEscapeMode mode);

// Resolves the references of a value read from a file (&lt; &gt; &amp; &quot;
// &apos;, decimal and hexadecimal character references) and turns CR LF and a
// lone CR into LF. Appends to `out`. An unknown or unterminated named reference
// stops the walk: the result is false, `out` holds the text before it and
// `badReference` (when given) its offset in `text`. Malformed numeric references
// are dropped with a warning, as are references to characters XML cannot hold.
bool deEscapeXml(std::string_view text, std::string& out, std::size_t* badReference = nullptr);

// What DecodeXmlValue reports besides the decoded bytes.
struct XmlDecodeInfo
{
    std::size_t badReference = 0;  // offset of an unknown named reference
    std::size_t addedLineFeeds = 0;  // line feeds written that were no line feed in the text
    std::size_t written = 0;  // bytes written before an unknown named reference
};

// Writes the decoded form of `text` to `out`, which must have room for
// text.size() bytes and may be text.data() itself (decoding never grows a value
// and never writes past what it has read). Returns the number of bytes written,
// or std::string_view::npos at an unknown named reference.
std::size_t DecodeXmlValue(std::string_view text, char* out, XmlDecodeInfo& info);

// The name of the entity reference that starts at `text` ('&' and the name
// characters after it, with its ';' when one follows), for error messages.
std::string_view EntityReferenceAt(std::string_view text);
