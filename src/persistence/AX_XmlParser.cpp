/*
 * Turns the bytes of an XML file into the node tree of an AX_XmlDocument, in one forward pass that
 * decodes references and line ends inside the text buffer, so nodes can view that buffer instead
 * of copying. Parse hands the input to the document, PrepareText brings it to validated UTF-8, and
 * ParseDocument then reads the prolog, the elements and what follows the root. The methods share a
 * cursor (m_position, m_end), a stack of entity texts being read, the text pieces of open
 * elements, and a line feed correction for messages. Validation must come before parsing, since
 * later steps take the characters as already checked. Failures set the message and line and return
 * false up the call chain.
 */
#include "persistence/AX_XmlParser.h"

#include "persistence/XmlText.h"

#include <wx/strconv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <iconv.h>
#endif

namespace {

// TokenAt gives this in place of a token when nothing but white space is left, and ParseElements
// uses it when an element is still open at the end.
constexpr std::string_view kEndOfFile = "end of file";
// A node counts as having text when its text pointer is not null, so an element whose text is
// empty needs a real address to point at. FinishText uses this one.
constexpr char kEmptyText[] = "";
// References nested deeper than this are refused before they can exhaust the
// stack of the expansion.
constexpr std::size_t kMaxEntityNesting = 64;

// --- characters ---

enum : unsigned char {
    kWhite = 1,
    kNameStart = 2,
    kNameChar = 4,
    kTokenEnd = 8,  // ends a word shown in a message
};

// One lookup gives the roles of a byte as bits that can be tested together. Bytes from 0x80 up
// have no bits set, which sends them to the UTF-8 decoder in ReadName.
struct CharClasses
{
    unsigned char of[256] = {};
    // Bits are added with |= because a character may belong to several groups. A blank ends up as
    // 1 | 8 = 9, 'a' as 2 | 4 = 6, and '5' as 4, so a digit may continue a name but not begin one.
    CharClasses()
    {
        for (const char c : {' ', '\t', '\r', '\n'})
            of[static_cast<unsigned char>(c)] |= kWhite | kTokenEnd;
        for (const char c : {'<', '>', '/', '='})
            of[static_cast<unsigned char>(c)] |= kTokenEnd;
        for (int c = 'a'; c <= 'z'; ++c)
            of[c] |= kNameStart | kNameChar;
        for (int c = 'A'; c <= 'Z'; ++c)
            of[c] |= kNameStart | kNameChar;
        for (int c = '0'; c <= '9'; ++c)
            of[c] |= kNameChar;
        for (const char c : {'_', ':'})
            of[static_cast<unsigned char>(c)] |= kNameStart | kNameChar;
        for (const char c : {'-', '.'})
            of[static_cast<unsigned char>(c)] |= kNameChar;
    }
};
const CharClasses kClass;

// The cast matters where char is signed: a byte such as 0xE9 would otherwise become a negative
// index into the table.
inline bool IsWhite(char c)
{
    return (kClass.of[static_cast<unsigned char>(c)] & kWhite) != 0;
}

// Name characters beyond ASCII, as XML 1.0 (fifth edition) lists them.
bool IsNameStartCode(char32_t cp)
{
    // ASCII is left out on purpose of this list, so callers must settle code points below 0x80
    // through kClass first. The gaps are meaningful too: 0xD7 and 0xF7, the multiplication and
    // division signs, are no name characters, nor is 0x37E.
    return (cp >= 0xC0 && cp <= 0xD6) || (cp >= 0xD8 && cp <= 0xF6) || (cp >= 0xF8 && cp <= 0x2FF) ||
           (cp >= 0x370 && cp <= 0x37D) || (cp >= 0x37F && cp <= 0x1FFF) || (cp >= 0x200C && cp <= 0x200D) ||
           (cp >= 0x2070 && cp <= 0x218F) || (cp >= 0x2C00 && cp <= 0x2FEF) || (cp >= 0x3001 && cp <= 0xD7FF) ||
           (cp >= 0xF900 && cp <= 0xFDCF) || (cp >= 0xFDF0 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0xEFFFF);
}

// Adds the characters that may continue a name but not start it: the middle dot, the combining
// marks from 0x300 to 0x36F, and 0x203F and 0x2040. Like the function above it says nothing about
// ASCII digits, '-' or '.'.
bool IsNameCode(char32_t cp)
{
    return IsNameStartCode(cp) || cp == 0xB7 || (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x203F && cp <= 0x2040);
}

// The rule applied both to raw characters in ValidateText and to numeric references in
// ReadReference. Tab, line feed and carriage return pass, other controls below 32 do not;
// surrogates, 0xFFFE, 0xFFFF and values past 0x10FFFF are refused, so 0x110000 can serve as a
// marker for a number that is too large.
bool IsXmlCode(char32_t cp)
{
    if (cp < 32)
        return cp == 9 || cp == 10 || cp == 13;
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return false;
    return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}

// A reference to a character that no XML document holds (a file of an older
// build may hold "&#xFFFE;") reads, where the reader is told to, as U+FFFD,
// as the writer writes such a character, and is counted so that the open can
// say so once. Every such reference is at least four bytes long, so decoding
// in place still never grows the value.
char32_t ReplacedCharacter()
{
    XmlReplacementCounter::Note();
    return 0xFFFD;
}

// Writes one to four bytes without a terminator and returns how many. The caller provides the
// room; during in-place decoding that is the reference itself, which is longer than its result.
// For 0x20AC the bytes are E2 82 AC, three bytes in place of the seven of "&#8364;".
std::size_t PutUtf8(char32_t cp, char* out)
{
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// The length is compared first, so looking ahead near the end of the input does not read past it.
// It needs p not to lie beyond end.
bool StartsWith(const char* p, const char* end, std::string_view text)
{
    return static_cast<std::size_t>(end - p) >= text.size() && std::memcmp(p, text.data(), text.size()) == 0;
}

// The position of the terminator's last character in the text, or npos.
std::size_t LastOfTerminator(std::string_view text, std::string_view terminator)
{
    // Returning the last character lets the caller continue at the result plus one, whatever the
    // terminator's length. In "<?a?>" the terminator is found at 3, the result is 4, and reading
    // goes on at 5.
    const std::size_t at = text.find(terminator);
    return at == std::string_view::npos ? at : at + terminator.size() - 1;
}

// Returns p unchanged when no white space stands there. Callers compare the result with the old
// position wherever the grammar demands at least one blank.
const char* SkipWhite(const char* p, const char* end)
{
    while (p < end && IsWhite(*p))
        ++p;
    return p;
}

// An empty text counts as white, which FinishText and the check for an empty file both rely on.
bool AllWhite(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), IsWhite);
}

// PubidChar ::= #x20 | #xD | #xA | [a-zA-Z0-9] | [-'()+,./:=?;!*#@$_%]
bool IsPublicId(std::string_view text)
{
    // Tab is not in the set although blank, CR and LF are. An empty identifier passes.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view(" \r\n-'()+,./:=?;!*#@$_%").find(c) != std::string_view::npos;
    });
}

// The result doubles as the answer to whether the name is one of the five, since 0 stands for any
// other name. The decoders use it to resolve a reference without a lookup, and
// ParseEntityDeclaration uses it to leave declarations of these names out of the table.
char Predefined(std::string_view name)
{
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    return 0;
}

// --- scanning ---

// The first of four characters from p on, or end.
const char* FindFirstOf(const char* p, const char* end, char a, char b, char c, char d)
{
#if defined(__SSE2__)
    // Four copies of the wanted characters let sixteen bytes be compared at once. The search is
    // used on long runs of plain text, where nearly all blocks contain no hit.
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    const __m128i vd = _mm_set1_epi8(d);
    // A block is loaded only while sixteen whole bytes remain, so the load stays inside the text.
    // The shorter rest falls to the plain loop below, which does the entire job where SSE2 is
    // absent.
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
        // The mask has one bit per byte, the lowest for the earliest byte, so counting trailing
        // zeros gives the first hit. Hits at bytes 5 and 9 make 0x220, and the count is 5.
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c && *p != d)
        ++p;
    return p;
}

// The first character of an attribute value that needs a look: its quote,
// '<', '&', or a control character (tab and line ends become blanks).
const char* FindValueStop(const char* p, const char* end, char quote)
{
#if defined(__SSE2__)
    const __m128i vq = _mm_set1_epi8(quote);
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i control = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // SSE2 has no unsigned byte comparison. The unsigned maximum with 0x1F equals 0x1F exactly
        // for bytes up to 0x1F; a signed comparison would also take bytes from 0x80 up, which
        // belong to UTF-8 sequences, for control characters.
        const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(v, control), control);
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, vq), _mm_cmpeq_epi8(v, lt)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, amp), low));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    // Must stop at the same characters as the block loop above. The cast keeps bytes from 0x80 up
    // out of the control range where char is signed.
    while (p < end && *p != quote && *p != '<' && *p != '&' && static_cast<unsigned char>(*p) >= 0x20)
        ++p;
    return p;
}

// The first character of character content that needs a look: '<', '&', CR,
// or the ']' of a "]]>" (which content may not hold).
const char* FindTextStop(const char* p, const char* end)
{
    // A single ']' is common in text and is stepped over. In "a[1]]]>" the ']' after the 1 is
    // followed by "]]", not by "]>", so it is passed, and the search stops at the next one, which
    // begins "]]>".
    for (;;) {
        p = FindFirstOf(p, end, '<', '&', '\r', ']');
        if (p == end || *p != ']' || StartsWith(p, end, "]]>"))
            return p;
        ++p;
    }
}

// The first byte from p on that is no character of an XML document by
// itself: a control character other than tab and line ends, or any byte
// above 127 (which the caller decodes).
const char* FindUnusualByte(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i control = _mm_set1_epi8(0x1F);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(v, control), control);
        const __m128i allowed = _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        // Two conditions share one mask. The first part holds control characters minus the three
        // allowed ones; the second takes the top bit of each byte directly, which is set exactly
        // for bytes from 0x80 up.
        const int mask = _mm_movemask_epi8(_mm_andnot_si128(allowed, low)) | _mm_movemask_epi8(v);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r'))
            return p;
        ++p;
    }
    return p;
}

// --- encodings ---

enum class Encoding { Utf8, Ascii, Latin1, Windows1252, Other };

// Maps the declared name to the conversions PrepareText does itself. The name is taken by value
// because it is folded to lower case, by plain ASCII arithmetic so that the user's locale cannot
// change the outcome. No declared name means UTF-8, the default of XML.
Encoding Classify(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (name.empty() || name == "utf-8" || name == "utf8")
        return Encoding::Utf8;
    // A file in 8-bit units that names UTF-16 has no byte-order mark and
    // holds the ASCII of its declaration: it is UTF-8 whatever it says.
    if (name == "utf-16" || name == "utf16")
        return Encoding::Utf8;
    if (name == "us-ascii" || name == "ascii")
        return Encoding::Ascii;
    // These bytes equal their code points, so no table is needed. The encoding is kept apart from
    // windows-1252 because the two differ from 0x80 to 0x9F: byte 0x80 is the control U+0080 here
    // and the euro sign there.
    if (name == "iso-8859-1" || name == "iso_8859-1" || name == "iso8859-1" || name == "latin1" ||
        name == "latin-1" || name == "l1")
        return Encoding::Latin1;
    if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252")
        return Encoding::Windows1252;
    // Not yet a refusal: PrepareText asks the system's converter about such a name before it gives
    // up.
    return Encoding::Other;
}

// The characters of windows-1252 from 0x80 to 0x9F; 0 marks a byte the code
// page leaves undefined.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Whether the name is an encoding name of XML's grammar
// ([A-Za-z] ([A-Za-z0-9._] | '-')*) that the system's converter knows.
bool IsKnownEncodingName(const std::string& name)
{
    // The grammar is checked before the name reaches iconv_open, which on some systems reads more
    // than a name from its argument, such as a suffix after "//". A '/' fails the check below.
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.empty() || !letter(name[0]))
        return false;
    for (const char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-')
            return false;
    }
    // The converter is opened merely as a probe for the name and closed again. The conversion
    // itself is done by wxCSConv in PrepareText.
    const iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(converter);
    return true;
}

// The encoding named by the declaration at the start of the text, or empty.
std::string DeclaredEncoding(const char* p, const char* end)
{
    // White space must follow the five characters, or a processing instruction such as
    // "<?xml-stylesheet" would be taken for the declaration.
    if (!StartsWith(p, end, "<?xml") || end - p < 6 || !(IsWhite(p[5])))
        return {};
    // The search is limited to the first 4096 bytes, so a large file without a closing "?>" is not
    // scanned to its end. When the close is missing there, the whole of that stretch is searched.
    const char* const stop = std::min(end, p + 4096);
    const std::string_view head(p, static_cast<std::size_t>(stop - p));
    const std::size_t close = head.find("?>");
    const std::string_view declaration = head.substr(0, close);
    // This is a loose search, because the encoding must be known before the text can be parsed at
    // all. ParseDeclaration checks the exact form later, on the converted text. The 8 added below
    // is the length of the word.
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    const char* q = declaration.data() + at + 8;
    const char* const last = declaration.data() + declaration.size();
    q = SkipWhite(q, last);
    if (q == last || *q != '=')
        return {};
    q = SkipWhite(q + 1, last);
    if (q == last || (*q != '"' && *q != '\''))
        return {};
    const char quote = *q++;
    const char* const nameEnd = std::find(q, last, quote);
    if (nameEnd == last)
        return {};
    return std::string(q, nameEnd);
}

} // namespace

// Takes over the text but reads nothing yet. Parse moves it on into the document, so a parser
// object serves for one parse of its input.
AX_XmlParser::AX_XmlParser(std::string input) : m_input(std::move(input))
{
    XmlWarningsEnabled = true;
}

// The same for a text held in pages. Parse prefers the pages when they are not empty and otherwise
// takes the string.
AX_XmlParser::AX_XmlParser(FileIo::PagedText input) : m_pages(std::move(input))
{
    XmlWarningsEnabled = true;
}

// Finds one attribute of the root element without building a tree or checking the document, so a
// caller can look at a file cheaply. The value comes back as written, with its references
// unresolved. An empty result may mean an empty value, a missing attribute or a text this quick
// scan could not follow.
std::string AX_XmlParser::PeekRootAttribute(const char* text, std::size_t size, std::string_view name)
{
    const char* p = text;
    const char* const end = text + size;
    if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
        p += 3;
    // prolog ::= XMLDecl? Misc* (doctypedecl Misc*)?   Misc ::= Comment | PI | S
    for (;;) {
        p = SkipWhite(p, end);
        if (end - p < 2 || *p != '<')
            return {};
        std::string_view rest(p, static_cast<std::size_t>(end - p));
        // `close` is the position of the construct's last character.
        std::size_t close = std::string_view::npos;
        if (rest.starts_with("<?"))
            close = LastOfTerminator(rest, "?>");
        else if (rest.starts_with("<!--"))
            close = LastOfTerminator(rest, "-->");
        else if (rest.starts_with("<!DOCTYPE")) {
            // The internal subset may hold '>' of its own declarations.
            const std::size_t open = rest.find_first_of("[>");
            // A '[' before the first '>' means an internal subset. In "<!DOCTYPE r [<!ELEMENT r
            // ANY>]>" the '>' after ANY is passed over, because the search for the closing one
            // starts from the ']'.
            if (open != std::string_view::npos && rest[open] == '[') {
                const std::size_t subsetEnd = rest.find("]", open);
                close = subsetEnd == std::string_view::npos ? subsetEnd : rest.find('>', subsetEnd);
            } else {
                close = open;
            }
        } else
            break;
        if (close == std::string_view::npos)
            return {};
        p += close + 1;
    }
    // STag ::= '<' Name (S Attribute)* S? '>'
    ++p;
    // Passes the root's name, which is not compared with anything. The '/' ends it too, so that
    // "<root/>" reaches the loop below with no attributes.
    while (p < end && !IsWhite(*p) && *p != '>' && *p != '/')
        ++p;
    for (;;) {
        p = SkipWhite(p, end);
        if (p >= end || *p == '>' || *p == '/')
            return {};
        const char* const nameStart = p;
        while (p < end && !IsWhite(*p) && *p != '=' && *p != '>')
            ++p;
        const std::string_view attribute(nameStart, static_cast<std::size_t>(p - nameStart));
        p = SkipWhite(p, end);
        if (p >= end || *p != '=')
            return {};
        p = SkipWhite(p + 1, end);
        if (p >= end || (*p != '"' && *p != '\''))
            return {};
        const char quote = *p++;
        const char* const valueEnd = std::find(p, end, quote);
        if (valueEnd == end)
            return {};
        // The whole name is compared, prefix included, and the first match ends the search. Other
        // values are skipped from quote to quote, so a name that occurs inside a value is not
        // mistaken for an attribute.
        if (attribute == name)
            return std::string(p, valueEnd);
        p = valueEnd + 1;
    }
}

// Resets what an earlier run may have left, chooses the input, and runs the stages in order,
// stopping at the first that fails. The result is null on failure, with the message in m_errorText
// and the line in m_line. m_document is a borrowed pointer that holds just for the length of this
// call.
std::unique_ptr<AX_XmlDocument> AX_XmlParser::Parse()
{
    auto document = std::make_unique<AX_XmlDocument>();
    m_document = document.get();
    m_errorText.clear();
    m_line = 0;
    m_addedLineFeeds = 0;
    m_keepText = true;
    m_sawRoot = false;
    m_expanded = 0;
    m_unreadDeclarations = false;
    bool ok = false;
    // The document takes over the bytes before reading starts, because names, values and texts of
    // its nodes point into them and must live as long as it does.
    if (!m_pages.Empty()) {
        document->m_pages = std::move(m_pages);
        ok = UsePages() && PrepareText();
    } else {
        ok = UseText(std::move(m_input)) && PrepareText();
    }
    if (ok) {
        // Arena blocks are an eighth of the text, held between 64 KiB and 1 MiB: a text of 4 MiB
        // gets 512 KiB blocks and one of 100 KiB gets 64 KiB. This has to wait for PrepareText,
        // which may replace the text by a converted one of another length.
        document->m_arena.SetBlockSize(std::clamp<std::size_t>(static_cast<std::size_t>(m_end - m_begin) / 8,
                                                               64 * 1024, 1024 * 1024));
        ok = ParseDocument();
    }
    m_document = nullptr;
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity for
    // as long as the parser exists.
    std::vector<AX_XmlAttribute>().swap(m_attributes);
    std::vector<std::string_view>().swap(m_pieces);
    m_entities.clear();
    m_parameterEntities.clear();
    m_tokenized.clear();
    if (!ok)
        return nullptr;
    return document;
}

// Points the cursor at the document's pages. m_end later moves to the end of an entity's text
// while one is being read; m_sourceEnd stays at the end of the file's text, and LineAt uses it to
// tell the two kinds of position apart.
bool AX_XmlParser::UsePages()
{
    m_begin = m_document->m_pages.Data();
    m_position = m_begin;
    m_end = m_begin + m_document->m_pages.Size();
    m_sourceEnd = m_end;
    return true;
}

// Makes the given text the document's source and restarts the cursor at its beginning. After a
// conversion this drops the earlier bytes, so pointers into them, including the old m_begin, must
// not be used once it has been called.
bool AX_XmlParser::UseText(std::string text)
{
    // A text converted from the file's encoding takes the place of the file's.
    m_document->m_pages.Reset();
    std::string& source = m_document->m_source;
    source = std::move(text);
    // A buffer filled by appending may hold far more room than text; the tree
    // keeps the buffer as long as it lives.
    if (source.capacity() - source.size() > source.size() / 8 + 4096)
        source.shrink_to_fit();
    // The addresses are taken last, since both the move and the shrink above can change where the
    // characters lie.
    m_begin = source.data();
    m_position = m_begin;
    m_end = m_begin + source.size();
    m_sourceEnd = m_end;
    return true;
}

// Brings the text to UTF-8 and checks that every character may stand in XML.
bool AX_XmlParser::PrepareText()
{
    // The encoding is settled in a fixed order: a UTF-8 mark, a UTF-16 mark or the UTF-16 shape of
    // "<?", and then the declared name. What the bytes themselves show thus outranks what the
    // declaration claims.
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_begin);
    const std::size_t size = static_cast<std::size_t>(m_end - m_begin);
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        // The cursor moves past the mark while m_begin stays. The mark holds no line feed, so line
        // counts from m_begin are not disturbed.
        m_position += 3;
        return ValidateText();
    }
    const bool bomLittle = size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    const bool bomBig = size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    // Without a mark, UTF-16 is recognised from the first two characters: "<?" is 3C 00 3F 00 in
    // little endian and 00 3C 00 3F in big endian.
    const bool bareLittle = size >= 4 && bytes[0] == '<' && bytes[1] == 0 && bytes[2] == '?' && bytes[3] == 0;
    const bool bareBig = size >= 4 && bytes[0] == 0 && bytes[1] == '<' && bytes[2] == 0 && bytes[3] == '?';
    if (bomLittle || bomBig || bareLittle || bareBig) {
        const bool little = bomLittle || bareLittle;
        std::string utf8;
        // A first guess at the room: ASCII content shrinks to half, and an eighth is added for
        // longer characters. For 1000 bytes that is 625, and the string grows when more is needed.
        utf8.reserve(size / 2 + size / 8);
        std::size_t i = (bomLittle || bomBig) ? 2 : 0;
        std::size_t lines = 0;
        auto unit = [&](std::size_t at) -> char32_t {
            return little ? static_cast<char32_t>(bytes[at] | (bytes[at + 1] << 8))
                          : static_cast<char32_t>((bytes[at] << 8) | bytes[at + 1]);
        };
        for (; i + 1 < size; i += 2) {
            char32_t cp = unit(i);
            // A high surrogate is joined with the low one after it when a whole second unit
            // remains. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i takes an
            // extra step of two for the second unit.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < size) {
                const char32_t low = unit(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            }
            // A surrogate still here has no partner: a high one without a low one behind it, or a
            // low one on its own. UTF-8 has no form for it, so the text is refused.
            if (cp >= 0xD800 && cp <= 0xDFFF)
                return FailLine("bytes not valid in the encoding UTF-16 at: " +
                                    Show(std::string_view(m_begin + i, 2)),
                                lines);
            // Lines are counted per character, because counting bytes of value 0x0A would also hit
            // halves of other characters, such as U+010A.
            if (cp == '\n')
                ++lines;
            AppendUtf8CodePoint(cp, utf8);
        }
        // One byte is left over when the text has an odd length, so the last character is
        // incomplete.
        if (i < size)
            return FailLine("bytes not valid in the encoding UTF-16: the text ends inside a character", lines);
        // The old bytes are gone after this call, which is why the function returns straight away.
        // The declaration inside the text still names UTF-16, but from here on its form alone is
        // checked.
        UseText(std::move(utf8));
        return ValidateText();
    }
    const std::string name = DeclaredEncoding(m_begin, m_end);
    const Encoding encoding = Classify(name);
    if (encoding == Encoding::Utf8)
        return ValidateText();
    if (encoding == Encoding::Ascii) {
        // ValidateText would accept high bytes that happen to form UTF-8, so a file declared as
        // ASCII is checked for them here first.
        const char* high = std::find_if(m_position, m_end, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (high != m_end)
            return FailAt("bytes not valid in the encoding " + Show(name) + " at: " + Show(std::string_view(high, 1)),
                          high);
        return ValidateText();
    }
    if (encoding == Encoding::Latin1 || encoding == Encoding::Windows1252) {
        const bool windows = encoding == Encoding::Windows1252;
        // Counting the high bytes first gives an upper bound for the result: such a byte becomes
        // at most three, that is, two more than it was. The string then does not have to grow
        // during the loop.
        std::size_t high = 0;
        for (const char* p = m_begin; p < m_end; ++p)
            high += static_cast<unsigned char>(*p) >= 0x80 ? 1 : 0;
        std::string utf8;
        utf8.reserve(size + high * 2);
        for (const char* p = m_begin; p < m_end; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
                continue;
            }
            char32_t cp = c;
            // Bytes from 0x80 to 0x9F go through the table: 0x80 is entry 0 and becomes U+20AC,
            // while 0x81 is entry 1, holds 0 and is refused. From 0xA0 up the byte is its own code
            // point, as in Latin-1.
            if (windows && c < 0xA0) {
                cp = kWindows1252High[c - 0x80];
                if (cp == 0)
                    return FailAt("bytes not valid in the encoding " + Show(name) + " at: " +
                                      Show(std::string_view(p, 1)),
                                  p);
            }
            AppendUtf8CodePoint(cp, utf8);
        }
        UseText(std::move(utf8));
        return ValidateText();
    }
    // Only an encoding known by exactly the name given: the toolkit's
    // converter also takes names it merely guesses at ("iso8859-1xyz").
    if (!IsKnownEncodingName(name))
        return Fail("unsupported encoding: " + Show(name));
    wxCSConv converter(wxString::FromUTF8(name.data(), name.size()));
    if (!converter.IsOk())
        return Fail("unsupported encoding: " + Show(name));
    std::string utf8;
    utf8.reserve(size + size / 4);
    // Converted a line at a time, so bytes the encoding cannot hold are found
    // with their line.
    std::size_t lines = 0;
    for (const char* p = m_begin; p < m_end; ++lines) {
        const char* lineEnd = std::find(p, m_end, '\n');
        if (lineEnd < m_end)
            ++lineEnd;
        const std::size_t length = static_cast<std::size_t>(lineEnd - p);
        // The first call has no destination and just measures, or reports that the line cannot be
        // converted; the second fills a buffer of that size. The source length is given
        // explicitly, so no terminating zero is part of the count.
        const std::size_t wide = converter.ToWChar(nullptr, 0, p, length);
        if (wide == wxCONV_FAILED)
            return FailLine("bytes not valid in the encoding " + Show(name) + " at: " +
                                Show(std::string_view(p, length)),
                            lines);
        std::wstring text(wide, L'\0');
        converter.ToWChar(text.data(), wide, p, length);
        AppendUtf8(wxString(text.data(), wide), utf8);
        p = lineEnd;
    }
    UseText(std::move(utf8));
    return ValidateText();
}

// Checks the text from the cursor to its end, leaping from one unusual byte to the next, so a
// plain ASCII file is a single fast sweep. After success the parser can copy bytes through without
// checking them again. It changes nothing but the error state.
bool AX_XmlParser::ValidateText()
{
    const char* p = m_position;
    for (;;) {
        p = FindUnusualByte(p, m_end);
        if (p == m_end)
            return true;
        const auto c = static_cast<unsigned char>(*p);
        // A byte below 0x80 that stopped the search can only be a forbidden control character, a
        // zero byte included.
        if (c < 0x80)
            return FailAt("character not allowed in XML: " + Show(std::string_view(p, 1)), p);
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8Sequence(reinterpret_cast<const unsigned char*>(p),
                                                      reinterpret_cast<const unsigned char*>(m_end), cp);
        if (length == 0) {
            // Four bytes are the longest UTF-8 sequence, so more would not help the message; the
            // minimum keeps the view inside the text.
            const std::size_t shown = std::min<std::size_t>(4, static_cast<std::size_t>(m_end - p));
            return FailAt("bytes not valid in the encoding UTF-8 at: " + Show(std::string_view(p, shown)), p);
        }
        // Well-formed UTF-8 may still encode a forbidden character: EF BF BE decodes to 0xFFFE and
        // fails here. The option to replace such characters applies to numeric references, not to
        // raw ones.
        if (!IsXmlCode(cp))
            return FailAt("character not allowed in XML: " + Show(std::string_view(p, length)), p);
        p += length;
    }
}

// --- messages ---

wxString AX_XmlParser::Show(std::string_view text)
{
    // Bytes that are no text are shown as escapes, and a long text is cut,
    // so a message box never fills with binary junk.
    constexpr std::size_t kShown = 40;
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    // Counts displayed items, not bytes: an accented letter is one, and so is an escape, although
    // that takes four places in the message.
    std::size_t characters = 0;
    while (p < end) {
        // Tested before another item is added, so a text of exactly 40 items is shown whole and
        // the dots appear from the 41st on.
        if (characters == kShown) {
            out += "...";
            break;
        }
        ++characters;
        if (*p >= 0x20 && *p < 0x7F) {
            out += static_cast<char>(*p++);
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = *p >= 0x80 ? DecodeUtf8Sequence(p, end, cp) : 0;
        // Valid characters are shown as they are, except those a reader could not see: the
        // controls from 0x80 to 0x9F and the zero-width U+FEFF come out as escapes.
        if (length > 0 && cp >= 0xA0 && cp != 0xFEFF && IsXmlCode(cp)) {
            out.append(reinterpret_cast<const char*>(p), length);
            p += length;
            continue;
        }
        // The escape takes four characters and the terminator. One byte is consumed at a time, so
        // after a broken sequence decoding is tried again at the very next byte.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(*p));
        out += escape;
        ++p;
    }
    return wxString::FromUTF8(out.data(), out.size());
}

// Picks what to quote in a message about position p. After white space, a delimiter stands alone
// and anything else runs to the next delimiter: "<b>" gives "<" and "abc=1" gives "abc". The word
// is cut at 65 bytes, because Show shortens it further anyway.
wxString AX_XmlParser::TokenAt(const char* p) const
{
    p = SkipWhite(p, m_end);
    if (p >= m_end)
        return wxString(kEndOfFile.data(), kEndOfFile.size());
    const char* q = p + 1;
    if (!(kClass.of[static_cast<unsigned char>(*p)] & kTokenEnd)) {
        const char* const stop = m_end - q > 64 ? q + 64 : m_end;
        while (q < stop && !(kClass.of[static_cast<unsigned char>(*q)] & kTokenEnd))
            ++q;
    }
    return Show(std::string_view(p, static_cast<std::size_t>(q - p)));
}

// Gives the line of a position, counted from 0. Decoding in place changes the number of line feeds
// in the buffer, so m_addedLineFeeds holds the net change so far and is subtracted. A position
// inside an entity's text is replaced by the place where the outermost reference ends, which lies
// in the file.
std::size_t AX_XmlParser::LineAt(const char* where) const
{
    // Inside an entity's text the line is the one of its reference.
    if (!(where >= m_begin && where <= m_sourceEnd))
        where = m_inputs.empty() ? m_position : m_inputs.front().resume;
    // A position that still belongs to neither has no line of its own, and the first line stands
    // in for it.
    if (!(where >= m_begin && where <= m_sourceEnd))
        return 0;
    // A decoded "&#10;" adds a line feed the file did not have and counts +1; a line break in an
    // attribute value turned into a blank counts -1, so the subtraction restores it. The count
    // runs from the start of the text, so its cost grows with the position.
    const long long count = std::count(static_cast<const char*>(m_begin), where, '\n') - m_addedLineFeeds;
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

// Reports at the cursor, so callers first move m_position to the place they complain about. Like
// its two companions it returns false, which lets a caller write the report and the return as one
// statement.
bool AX_XmlParser::Fail(const wxString& text)
{
    return FailAt(text, m_position);
}

// For a fault that lies elsewhere than the cursor, such as a repeated attribute found after its
// tag has been read.
bool AX_XmlParser::FailAt(const wxString& text, const char* where)
{
    return FailLine(text, LineAt(where));
}

// The place where the message and its line are stored. The line arrives counted from 0. A later
// call replaces the earlier message, so callers should return at once after a failure.
bool AX_XmlParser::FailLine(const wxString& text, std::size_t line)
{
    m_errorText = text;
    // Lines are counted from 1, as other XML tools count them.
    m_line = line + 1;
    return false;
}

// --- names and references ---

std::size_t AX_XmlParser::ReadName(const char* p, const char* end) const
{
    // A null end stands for the end of the current input, which may be an entity's text. The
    // result is the name's length in bytes, or 0 when no name starts at p: "a-1=" gives 3, "-a"
    // gives 0. Neither the cursor nor the error state is touched.
    if (!end)
        end = m_end;
    const char* const start = p;
    bool first = true;
    while (p < end) {
        // ASCII name characters in a tight run; anything else is looked at
        // one character at a time.
        if (!first) {
            // The quick run waits for the first character to be accepted, because that one has the
            // stricter rule.
            while (p < end && (kClass.of[static_cast<unsigned char>(*p)] & kNameChar))
                ++p;
            if (p == end)
                break;
        }
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (!(kClass.of[c] & (first ? kNameStart : kNameChar)))
                break;
            ++p;
        } else {
            char32_t cp = 0;
            const std::size_t length = DecodeUtf8Sequence(reinterpret_cast<const unsigned char*>(p),
                                                          reinterpret_cast<const unsigned char*>(end), cp);
            // A character that cannot be decoded, or may not stand in a name, just ends it. The
            // caller then finds it where a delimiter should be and words the message.
            if (length == 0 || !(first ? IsNameStartCode(cp) : IsNameCode(cp)))
                break;
            p += length;
        }
        first = false;
    }
    return static_cast<std::size_t>(p - start);
}

// Reads the reference at p ('&'): a character reference gives its value, an
// entity reference its name. Returns the length up to and with the ';', or 0
// when no well-formed reference stands there; `bad` tells a character
// reference to a character XML cannot hold.
std::size_t AX_XmlParser::ReadReference(const char* p, const char* end, char32_t& value, std::string_view& name,
                                        bool& bad) const
{
    // Callers tell the two kinds apart by the name: it is empty for a character reference, and
    // value is set for that kind alone. "&#x41;" gives the value 0x41 and length 6; "&amp;" gives
    // the name "amp" and length 5. Whether an entity is declared is not looked at here.
    const char* q = p + 1;
    name = {};
    bad = false;
    if (q < end && *q == '#') {
        ++q;
        const bool hex = q < end && *q == 'x';
        if (hex)
            ++q;
        const char* const digits = q;
        std::uint64_t number = 0;
        for (; q < end; ++q) {
            int digit = -1;
            if (*q >= '0' && *q <= '9')
                digit = *q - '0';
            else if (hex && *q >= 'a' && *q <= 'f')
                digit = *q - 'a' + 10;
            else if (hex && *q >= 'A' && *q <= 'F')
                digit = *q - 'A' + 10;
            if (digit < 0)
                break;
            // Capping at 0x110000 after every digit keeps a very long number from wrapping round
            // to a valid character. The capped value lies just past the last code point, so
            // IsXmlCode refuses it.
            number = std::min<std::uint64_t>(number * (hex ? 16 : 10) + static_cast<unsigned>(digit), 0x110000);
        }
        // Catches a reference without digits, such as "&#;" or "&#x;", and one broken off before
        // its ';'.
        if (q == digits || q == end || *q != ';')
            return 0;
        value = static_cast<char32_t>(number);
        bad = !IsXmlCode(value);
        return static_cast<std::size_t>(q + 1 - p);
    }
    // Names are read up to the end of the current input only.
    const std::size_t length = q < end ? ReadName(q, end) : 0;
    // The length plus two counts the '&' and the ';'. The bound is tested before the character
    // behind the name is read, since the name may reach to the end of the input.
    if (length == 0 || q + length >= end || q[length] != ';')
        return 0;
    name = std::string_view(q, length);
    return length + 2;
}

bool AX_XmlParser::CheckEntity(const AX_XmlNode* node, std::string_view reference, std::string_view name,
                               const Entity*& entity)
{
    // Decides whether a reference may be expanded and hands out the entity when it may. The
    // predefined names must be handled before the call, as they are not in the table. A null node
    // leaves the tag in the message empty.
    const wxString at = node ? Show(node->Name()) : wxString();
    const auto found = m_entities.find(name);
    if (found == m_entities.end())
        return Fail("unknown entity reference at tag: " + at + ", got: " + Show(reference) + ".");
    if (found->second.external)
        return Fail("external entity not loaded at tag: " + at + ", got: " + Show(reference) + ".");
    // m_expanding lists the entities being read at this moment, from the outermost in. If a refers
    // to b and b refers back to a, the second a is found in the list and refused.
    if (std::find(m_expanding.begin(), m_expanding.end(), name) != m_expanding.end())
        return Fail("recursive entity reference at tag: " + at + ", got: " + Show(reference) + ".");
    if (m_expanding.size() >= kMaxEntityNesting)
        return Fail("entity references nested too deep at tag: " + at + ", got: " + Show(reference) + ".");
    // The sum runs over the whole document and does not shrink when an entity ends: one of 1000
    // bytes referred to three times counts 3000. Entities that are small themselves but multiply
    // through nesting are stopped this way before their text is built.
    m_expanded += found->second.text.size();
    if (m_expanded > kMaxEntityExpansion)
        return Fail(wxString::Format("entity expansion beyond %zu bytes at tag: ", kMaxEntityExpansion) + at +
                    ", got: " + Show(reference) + ".");
    entity = &found->second;
    return true;
}

// --- document and prolog ---

// document ::= XMLDecl? Misc* (doctypedecl Misc*)? element Misc*
bool AX_XmlParser::ParseDocument()
{
    // Kept to choose between the messages below: whether the file holds nothing but white space,
    // and whether the offending character is the first one of substance.
    const char* const start = m_position;
    // The declaration is recognised before white space is skipped, because it may stand only at
    // the very start. If a blank precedes it, it is read as a processing instruction and refused
    // there. "<?xml-stylesheet" fails the test on the sixth character.
    if (StartsWith(m_position, m_end, "<?xml") && m_end - m_position > 5 &&
        (IsWhite(m_position[5]) || m_position[5] == '?')) {
        if (!ParseDeclaration())
            return false;
    }
    bool sawDoctype = false;
    for (;;) {
        m_position = SkipWhite(m_position, m_end);
        if (m_position == m_end) {
            if (AllWhite(std::string_view(start, static_cast<std::size_t>(m_end - start))))
                return Fail("the file is empty");
            return Fail("no root element in the file");
        }
        if (*m_position != '<') {
            // When the first character that is not white space is no '<', the file is probably of
            // another kind, and the message says so. Later on the same finding means stray text in
            // the prolog.
            if (m_position == SkipWhite(start, m_end))
                return Fail("not an XML file, starts with: " + TokenAt(m_position));
            return Fail("xml tag structure corrupted, expected < token, got: " + TokenAt(m_position) + ".");
        }
        if (StartsWith(m_position, m_end, "<!--")) {
            m_position += 4;
            if (!ParseComment())
                return false;
        } else if (StartsWith(m_position, m_end, "<?")) {
            m_position += 2;
            if (!ParseProcessingInstruction())
                return false;
        } else if (StartsWith(m_position, m_end, "<!DOCTYPE")) {
            if (sawDoctype)
                return Fail("second document type declaration");
            sawDoctype = true;
            m_position += 9;
            if (!ParseDoctype())
                return false;
        } else {
            break;
        }
    }
    // Steps over the '<', since ParseStartTag expects the cursor on the element's name.
    ++m_position;
    if (!ParseElements())
        return false;
    // Set as soon as the root is closed, so it stays true when it is just the text after the root
    // that fails.
    m_sawRoot = true;
    // Misc*: only white space, comments and processing instructions follow.
    for (;;) {
        m_position = SkipWhite(m_position, m_end);
        if (m_position == m_end)
            return true;
        if (StartsWith(m_position, m_end, "<!--")) {
            m_position += 4;
            if (!ParseComment())
                return false;
        } else if (StartsWith(m_position, m_end, "<?")) {
            m_position += 2;
            if (!ParseProcessingInstruction())
                return false;
        } else if (*m_position == '<') {
            return Fail("element after the root element: " + TokenAt(m_position + 1));
        } else {
            return Fail("text after the root element: " + TokenAt(m_position));
        }
    }
}

// XMLDecl ::= '<?xml' VersionInfo EncodingDecl? SDDecl? S? '?>'   VersionNum ::= '1.' [0-9]+
bool AX_XmlParser::ParseDeclaration()
{
    // The declared encoding has been acted on by PrepareText, so here just the form is checked.
    // The pieces are tried once each in their fixed order; one that is out of place is left unread
    // and trips over the test for "?>".
    const char* p = m_position + 5;
    auto malformed = [&](const char* at) {
        m_position = at;
        if (at >= m_end)
            return Fail("unclosed XML declaration");
        return Fail("malformed XML declaration, got: " + TokenAt(at) + ".");
    };
    // One pseudo-attribute: S name S? '=' S? quoted value.
    auto pseudo = [&](std::string_view name, std::string_view& value) {
        // p moves on success only, so a failed attempt at an optional part leaves it in place for
        // the next. White space in front is required, which is why q equal to p fails.
        const char* q = SkipWhite(p, m_end);
        if (q == p || !StartsWith(q, m_end, name))
            return false;
        q = SkipWhite(q + name.size(), m_end);
        if (q == m_end || *q != '=')
            return false;
        q = SkipWhite(q + 1, m_end);
        if (q == m_end || (*q != '"' && *q != '\''))
            return false;
        const char quote = *q++;
        const char* const close = std::find(q, m_end, quote);
        if (close == m_end)
            return false;
        value = std::string_view(q, static_cast<std::size_t>(close - q));
        p = close + 1;
        return true;
    };
    std::string_view version;
    if (!pseudo("version", version))
        return malformed(SkipWhite(p, m_end));
    // The dot must be at index 1, which also ensures that version[0] exists. "1.0" and "1.10"
    // pass; "2.0", "1." and "10.0" do not.
    const std::size_t dot = version.find('.');
    auto digits = [](std::string_view text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dot != 1 || version[0] != '1' || !digits(version.substr(dot + 1)))
        return malformed(version.data());
    std::string_view value;
    if (pseudo("encoding", value)) {
        const bool good = !value.empty() && std::isalpha(static_cast<unsigned char>(value[0])) &&
                          std::all_of(value.begin(), value.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
                          });
        if (!good)
            return malformed(value.data());
    }
    if (pseudo("standalone", value) && value != "yes" && value != "no")
        return malformed(value.data());
    p = SkipWhite(p, m_end);
    if (!StartsWith(p, m_end, "?>"))
        return malformed(p);
    m_position = p + 2;
    return true;
}

// Comment ::= '<!--' ((Char - '-') | ('-' (Char - '-')))* '-->'
bool AX_XmlParser::ParseComment()
{
    // Kept so that an unclosed comment is reported where it opens and not at the end of the file.
    // The cursor is already behind the "<!--", and the comment's text is not stored.
    const char* const start = m_position;
    const char* p = m_position;
    for (;;) {
        p = static_cast<const char*>(std::memchr(p, '-', static_cast<std::size_t>(m_end - p)));
        if (!p || m_end - p < 2) {
            m_position = start;
            return Fail("unclosed comment");
        }
        if (p[1] != '-') {
            ++p;
            continue;
        }
        if (m_end - p < 3) {
            m_position = start;
            return Fail("unclosed comment");
        }
        // Two hyphens may stand only in the closing mark. This also refuses a comment that ends in
        // "--->", because the first two hyphens are followed by a third.
        if (p[2] != '>') {
            m_position = p;
            return Fail("'--' inside a comment");
        }
        m_position = p + 3;
        return true;
    }
}

// PI ::= '<?' PITarget (S (Char* - (Char* '?>' Char*)))? '?>'
bool AX_XmlParser::ParseProcessingInstruction()
{
    const std::size_t length = ReadName(m_position);
    if (length == 0)
        return Fail("bad processing instruction, got: " + TokenAt(m_position) + ".");
    const std::string_view target(m_position, length);
    // Setting bit 0x20 folds the ASCII letters to lower case, so "XML" and "Xml" are caught as
    // well. The length must be exactly 3, which lets "xml-stylesheet" through.
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
        return Fail("XML declaration allowed only at the start of the document");
    const char* p = m_position + length;
    // The target may be followed directly by the close; otherwise white space must separate it
    // from the data. The cursor stays on the target until the close is found, so messages point at
    // the instruction's start.
    if (!StartsWith(p, m_end, "?>")) {
        if (p == m_end || !IsWhite(*p))
            return Fail("bad processing instruction, got: " + TokenAt(m_position) + ".");
        const std::string_view rest(p, static_cast<std::size_t>(m_end - p));
        const std::size_t close = rest.find("?>");
        if (close == std::string_view::npos)
            return Fail("unclosed processing instruction: " + Show(target));
        p += close;
    }
    m_position = p + 2;
    return true;
}

// doctypedecl ::= '<!DOCTYPE' S Name (S ExternalID)? S? ('[' intSubset ']' S?)? '>'
// Nothing the declaration names outside the file is read.
bool AX_XmlParser::ParseDoctype()
{
    // The cursor stands behind the keyword, and a name without white space in front is treated as
    // missing. The name is checked for form but not compared with the root element.
    const char* p = SkipWhite(m_position, m_end);
    const std::size_t length = p > m_position ? ReadName(p) : 0;
    if (length == 0) {
        m_position = p;
        return Fail("bad document type declaration, got: " + TokenAt(p) + ".");
    }
    m_position = p + length;
    p = SkipWhite(m_position, m_end);
    std::string_view literal;
    const bool system = StartsWith(p, m_end, "SYSTEM");
    const bool isPublic = StartsWith(p, m_end, "PUBLIC");
    if ((system || isPublic) && p > m_position) {
        m_position = p + 6;
        if (!ReadLiteral(literal))
            return false;
        // PUBLIC takes two literals, the public identifier and then the system one. The same
        // variable receives both, so the first has to be checked before the second is read over
        // it.
        if (isPublic && !IsPublicId(literal))
            return Fail("bad public identifier in document type declaration: " + Show(literal));
        if (isPublic && !ReadLiteral(literal))
            return false;
        // Declarations outside the file exist but stay unread. ParseSubset therefore tolerates a
        // parameter entity it does not know from here on.
        m_unreadDeclarations = true;
        p = SkipWhite(m_position, m_end);
    }
    if (p < m_end && *p == '[') {
        m_position = p + 1;
        if (!ParseSubset(false))
            return false;
        p = SkipWhite(m_position, m_end);
    }
    m_position = p;
    if (p == m_end || *p != '>')
        return Fail("bad document type declaration, got: " + TokenAt(p) + ".");
    ++m_position;
    return true;
}

// intSubset ::= (markupdecl | PEReference | S)*
// A parameter entity's reference stands for its declarations, which are read
// in its place; one declared outside the file is not read.
bool AX_XmlParser::ParseSubset(bool inEntity)
{
    // Runs once for the subset itself and once more, by recursion, for each parameter entity being
    // read. The subset ends at its ']', an entity's text at the end of its input, and inEntity
    // tells which rule holds.
    for (;;) {
        m_position = SkipWhite(m_position, m_end);
        if (m_position == m_end) {
            if (inEntity)
                return true;
            return Fail("unclosed document type declaration");
        }
        if (*m_position == ']' && !inEntity) {
            ++m_position;
            return true;
        }
        if (StartsWith(m_position, m_end, "<!ENTITY")) {
            m_position += 8;
            if (!ParseEntityDeclaration())
                return false;
        } else if (StartsWith(m_position, m_end, "<!--")) {
            m_position += 4;
            if (!ParseComment())
                return false;
        } else if (StartsWith(m_position, m_end, "<?")) {
            m_position += 2;
            if (!ParseProcessingInstruction())
                return false;
        } else if (StartsWith(m_position, m_end, "<!ATTLIST")) {
            m_position += 9;
            if (!ParseAttributeListDeclaration())
                return false;
        } else if (StartsWith(m_position, m_end, "<!ELEMENT") || StartsWith(m_position, m_end, "<!NOTATION")) {
            // SkipDeclaration wants the cursor still on the '<', unlike the other readers here,
            // because it serves two keywords and has to see which one it is.
            if (!SkipDeclaration())
                return false;
        } else if (*m_position == '%') {
            const std::size_t length = ReadName(m_position + 1);
            if (length == 0 || m_position + 1 + length >= m_end || m_position[1 + length] != ';')
                return Fail("bad document type declaration, got: " + TokenAt(m_position) + ".");
            const std::string_view name(m_position + 1, length);
            const std::string_view reference(m_position, length + 2);
            m_position += length + 2;
            const auto found = m_parameterEntities.find(name);
            if (found == m_parameterEntities.end()) {
                // Declarations not read may have declared it.
                if (m_unreadDeclarations)
                    continue;
                return Fail("unknown entity reference in document type declaration, got: " + Show(reference) + ".");
            }
            if (found->second.external) {
                // The entity's declarations are outside the file, and any of the names used later
                // might have been declared there.
                m_unreadDeclarations = true;
                continue;
            }
            // The '%' keeps parameter entities apart from general ones of the same name in
            // m_expanding, which both kinds share. The two kinds have separate name spaces in XML.
            std::string key(1, '%');
            key.append(name.data(), name.size());
            if (std::find(m_expanding.begin(), m_expanding.end(), std::string_view(key)) != m_expanding.end() ||
                m_expanding.size() >= kMaxEntityNesting)
                return Fail("recursive entity reference in document type declaration, got: " + Show(reference) + ".");
            m_expanded += found->second.text.size();
            if (m_expanded > kMaxEntityExpansion)
                return Fail(wxString::Format("entity expansion beyond %zu bytes in document type declaration, got: ",
                                             kMaxEntityExpansion) +
                            Show(reference) + ".");
            const std::string_view keyText = m_document->m_arena.CopyString(key);
            const std::string_view text = found->second.text;
            // The old cursor and end are saved, pointed at the entity's text for the recursion,
            // and put back afterwards. The entry in m_inputs lets LineAt report the line of the
            // reference. Its last number is 0 because no element is open yet in the prolog. The
            // text needs no copy, as reading declarations does not write into it.
            const char* const resume = m_position;
            const char* const end = m_end;
            m_inputs.push_back({resume, end, name, 0});
            m_expanding.push_back(keyText);
            m_position = text.data();
            m_end = text.data() + text.size();
            const bool ok = ParseSubset(true);
            // Both stacks are popped before the result is looked at, so they stay balanced when
            // the recursion fails.
            m_expanding.pop_back();
            m_inputs.pop_back();
            if (!ok)
                return false;
            m_position = resume;
            m_end = end;
        } else {
            return Fail("bad document type declaration, got: " + TokenAt(m_position) + ".");
        }
    }
}

// Passes a quoted literal after white space.
bool AX_XmlParser::ReadLiteral(std::string_view& literal)
{
    // Demands white space and then either kind of quote; the literal runs to the next quote of the
    // same kind. The view excludes the quotes and is not decoded. On failure the cursor is left at
    // the opening place, so an unclosed literal is reported where it starts.
    const char* p = SkipWhite(m_position, m_end);
    if (p == m_position || p == m_end || (*p != '"' && *p != '\'')) {
        m_position = p;
        return Fail("expected quoted literal in document type declaration, got: " + TokenAt(p) + ".");
    }
    const char* const close = std::find(p + 1, m_end, *p);
    if (close == m_end) {
        m_position = p;
        return Fail("unclosed literal in document type declaration");
    }
    literal = std::string_view(p + 1, static_cast<std::size_t>(close - p - 1));
    m_position = close + 1;
    return true;
}

// AttlistDecl ::= '<!ATTLIST' S Name AttDef* S? '>'
// AttDef ::= S Name S AttType S DefaultDecl
// Values of attributes declared with a tokenized type read with their blanks
// collapsed, as every XML reader that reads the declaration reads them.
bool AX_XmlParser::ParseAttributeListDeclaration()
{
    // What remains of the declaration is a flag for each attribute of the element in m_tokenized,
    // saying whether its blanks are to be collapsed. Default values are checked for form but not
    // stored, so they do not appear in the tree.
    auto bad = [&]() { return Fail("bad attribute list declaration, got: " + TokenAt(m_position) + "."); };
    auto name = [&](std::string_view& out) {
        const char* const p = SkipWhite(m_position, m_end);
        if (p == m_position)
            return false;
        m_position = p;
        const std::size_t length = ReadName(p);
        if (length == 0)
            return false;
        out = std::string_view(p, length);
        m_position = p + length;
        return true;
    };
    // Nmtoken ('|' Nmtoken)* between parentheses.
    auto enumeration = [&]() {
        m_position = SkipWhite(m_position, m_end);
        if (m_position == m_end || *m_position != '(')
            return false;
        for (;;) {
            // The step of one passes the '(' in the first round and a '|' in later ones. In
            // "(a|b)" the first round reads a and stops at the '|', the second reads b and leaves
            // behind the ')'.
            m_position = SkipWhite(m_position + 1, m_end);
            const char* p = m_position;
            // Tokens here may begin with a digit or a hyphen, unlike names, so the table is used
            // directly. Bytes from 0x80 up are accepted without being decoded.
            while (p < m_end && (kClass.of[static_cast<unsigned char>(*p)] & kNameChar || static_cast<unsigned char>(*p) >= 0x80))
                ++p;
            if (p == m_position)
                return false;
            m_position = SkipWhite(p, m_end);
            if (m_position < m_end && *m_position == ')') {
                ++m_position;
                return true;
            }
            if (m_position == m_end || *m_position != '|')
                return false;
        }
    };
    std::string_view element;
    if (!name(element))
        return bad();
    for (;;) {
        const char* p = SkipWhite(m_position, m_end);
        if (p < m_end && *p == '>') {
            m_position = p + 1;
            return true;
        }
        std::string_view attribute;
        if (!name(attribute))
            return bad();
        const char* const typeStart = SkipWhite(m_position, m_end);
        if (typeStart == m_position)
            return bad();
        m_position = typeStart;
        bool tokenized = true;
        if (*typeStart == '(') {
            if (!enumeration())
                return bad();
        } else {
            std::string_view type;
            m_position = typeStart;
            const std::size_t length = ReadName(typeStart);
            type = std::string_view(typeStart, length);
            m_position = typeStart + length;
            static constexpr std::string_view kTypes[] = {"CDATA",  "ID",       "IDREF",   "IDREFS",  "ENTITY",
                                                          "ENTITIES", "NMTOKEN", "NMTOKENS", "NOTATION"};
            if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes))
                return bad();
            // CDATA is the one type whose values keep their blanks. An enumeration in parentheses
            // has no type name and keeps the flag's starting value, true.
            tokenized = type != "CDATA";
            // NOTATION must be followed by white space and a list of names in parentheses, which
            // has the same shape as an enumeration.
            if (type == "NOTATION") {
                if (SkipWhite(m_position, m_end) == m_position || !enumeration())
                    return bad();
            }
        }
        p = SkipWhite(m_position, m_end);
        if (p == m_position)
            return bad();
        m_position = p;
        if (StartsWith(p, m_end, "#REQUIRED")) {
            m_position = p + 9;
        } else if (StartsWith(p, m_end, "#IMPLIED")) {
            m_position = p + 8;
        } else {
            if (StartsWith(p, m_end, "#FIXED")) {
                m_position = SkipWhite(p + 6, m_end);
                if (m_position == p + 6)
                    return bad();
                p = m_position;
            }
            if (p == m_end || (*p != '"' && *p != '\''))
                return bad();
            const char* const close = std::find(p + 1, m_end, *p);
            // A default must be closed by its own kind of quote and, like a written attribute
            // value, may not hold a '<'.
            if (close == m_end || std::find(p + 1, close, '<') != close)
                return bad();
            m_position = close + 1;
        }
        // The first declaration of an attribute holds.
        auto& declared = m_tokenized[std::string(element)];
        // Entries for CDATA are kept too, although they ask for no work: without them a later
        // tokenized declaration of the same attribute would look like the first.
        const bool known = std::any_of(declared.begin(), declared.end(),
                                       [&](const auto& entry) { return entry.first == attribute; });
        if (!known)
            declared.emplace_back(std::string(attribute), tokenized);
    }
}

// elementdecl ::= '<!ELEMENT' S Name S contentspec S? '>'
// NotationDecl ::= '<!NOTATION' S Name S (ExternalID | PublicID) S? '>'
// Their content is not needed, only their form is checked.
bool AX_XmlParser::SkipDeclaration()
{
    const bool element = StartsWith(m_position, m_end, "<!ELEMENT");
    // The two numbers are the lengths of "<!ELEMENT" and "<!NOTATION", so p stands behind the
    // keyword.
    const char* p = m_position + (element ? 9 : 10);
    auto bad = [&](const char* at) {
        m_position = at;
        return Fail("bad declaration in document type declaration, got: " + TokenAt(at) + ".");
    };
    const char* q = SkipWhite(p, m_end);
    if (q == p || ReadName(q) == 0)
        return bad(q);
    p = q + ReadName(q);
    q = SkipWhite(p, m_end);
    if (q == p || q == m_end)
        return bad(q);
    if (element) {
        if (StartsWith(q, m_end, "EMPTY")) {
            q += 5;
        } else if (StartsWith(q, m_end, "ANY")) {
            q += 3;
        } else if (*q == '(') {
            // The content model is passed by counting parentheses, not understood. For
            // "(a,(b|c)*)+" the depth goes 1, 2, 1, 0, and the '+' behind the last parenthesis is
            // taken as well. Quotes and angle brackets cannot occur in a model, so they show that
            // its end is missing.
            int depth = 0;
            for (; q < m_end; ++q) {
                if (*q == '(')
                    ++depth;
                else if (*q == ')' && --depth == 0)
                    break;
                else if (*q == '>' || *q == '<' || *q == '"' || *q == '\'')
                    return bad(q);
            }
            if (q == m_end)
                return bad(q);
            ++q;
            if (q < m_end && (*q == '?' || *q == '*' || *q == '+'))
                ++q;
        } else {
            return bad(q);
        }
    } else {
        const bool system = StartsWith(q, m_end, "SYSTEM");
        if (!system && !StartsWith(q, m_end, "PUBLIC"))
            return bad(q);
        m_position = q + 6;
        std::string_view literal;
        if (!ReadLiteral(literal))
            return false;
        if (!system && !IsPublicId(literal))
            return Fail("bad public identifier in document type declaration: " + Show(literal));
        q = SkipWhite(m_position, m_end);
        // A notation with a public identifier may leave out the system one, so the second literal
        // is read only when a quote follows white space. The cursor is still behind the first
        // literal, as ReadLiteral checks for that white space itself.
        if (!system && q > m_position && q < m_end && (*q == '"' || *q == '\'')) {
            if (!ReadLiteral(literal))
                return false;
            q = SkipWhite(m_position, m_end);
        }
    }
    q = SkipWhite(q, m_end);
    if (q == m_end || *q != '>')
        return bad(q);
    m_position = q + 1;
    return true;
}

// EntityDecl ::= '<!ENTITY' S ('%' S)? Name S (EntityValue | ExternalID NDataDecl?) S? '>'
bool AX_XmlParser::ParseEntityDeclaration()
{
    auto bad = [&]() { return Fail("bad entity declaration, got: " + TokenAt(m_position) + "."); };
    const char* p = SkipWhite(m_position, m_end);
    if (p == m_position)
        return bad();
    bool parameter = false;
    // The '%' must be followed by white space to mark a parameter entity; written together with a
    // name it would be a reference.
    if (p < m_end && *p == '%') {
        parameter = true;
        m_position = p + 1;
        p = SkipWhite(m_position, m_end);
        if (p == m_position)
            return bad();
    }
    m_position = p;
    const std::size_t length = ReadName(p);
    if (length == 0)
        return bad();
    const std::string_view name(p, length);
    m_position = p + length;
    p = SkipWhite(m_position, m_end);
    if (p == m_position || p == m_end)
        return bad();
    Entity entity;
    if (*p == '"' || *p == '\'') {
        // EntityValue: character references are resolved now, entity
        // references stay for the place of use.
        const char quote = *p;
        const char* q = p + 1;
        // The value is gathered in the shared scratch buffer and not decoded in place. It goes to
        // the arena when complete, because the next use overwrites the buffer.
        m_scratch.clear();
        while (q < m_end && *q != quote) {
            if (*q == '%') {
                m_position = q;
                return Fail("parameter entity reference inside an entity value");
            }
            // CR LF and a lone CR both become one LF, so the stored text has uniform line ends
            // when it is used later.
            if (*q == '\r') {
                m_scratch += '\n';
                ++q;
                if (q < m_end && *q == '\n')
                    ++q;
                continue;
            }
            if (*q != '&') {
                m_scratch += *q++;
                continue;
            }
            char32_t value = 0;
            std::string_view reference;
            bool badChar = false;
            const std::size_t n = ReadReference(q, m_end, value, reference, badChar);
            m_position = q;
            if (n == 0)
                return Fail("unknown entity reference in entity value, got: " + Show(EntityReferenceAt(
                                std::string_view(q, static_cast<std::size_t>(m_end - q)))) + ".");
            if (badChar && !m_replaceUnholdable)
                return Fail("bad character reference in entity value, got: " + Show(std::string_view(q, n)) + ".");
            if (badChar)
                value = ReplacedCharacter();
            // The difference shows at the place of use. "&#60;b/>" is stored as "<b/>" and read as
            // an element in content, while "&lt;b/>" is kept as written and later yields the plain
            // characters. Entities named here need not be declared yet.
            if (reference.empty())
                AppendUtf8CodePoint(value, m_scratch);
            else
                m_scratch.append(q, n);
            q += n;
        }
        if (q == m_end) {
            // Reported at the opening quote, since the search has run to the end of the input.
            m_position = p;
            return Fail("unclosed entity value");
        }
        entity.text = m_document->m_arena.CopyString(m_scratch);
        m_position = q + 1;
    } else {
        std::string_view literal;
        const bool system = StartsWith(p, m_end, "SYSTEM");
        if (!system && !StartsWith(p, m_end, "PUBLIC"))
            return bad();
        m_position = p + 6;
        if (!ReadLiteral(literal))
            return false;
        if (!system && !IsPublicId(literal))
            return Fail("bad public identifier in document type declaration: " + Show(literal));
        if (!system && !ReadLiteral(literal))
            return false;
        // An entity's system identifier names a whole resource.
        if (literal.find('#') != std::string_view::npos)
            return Fail("fragment in an entity's system identifier: " + Show(literal));
        // The entity is entered with an empty text and this mark. Declaring it is no fault; a
        // general entity marked so is refused by CheckEntity once content or a value refers to it.
        entity.external = true;
        p = SkipWhite(m_position, m_end);
        if (p > m_position && StartsWith(p, m_end, "NDATA")) {
            m_position = SkipWhite(p + 5, m_end);
            if (m_position == p + 5 || ReadName(m_position) == 0)
                return bad();
            m_position += ReadName(m_position);
        }
    }
    m_position = SkipWhite(m_position, m_end);
    if (m_position == m_end || *m_position != '>')
        return bad();
    ++m_position;
    // The first declaration of a name holds; the five predefined ones stay.
    if (parameter)
        m_parameterEntities.emplace(std::string(name), entity);
    else if (!Predefined(name))
        m_entities.emplace(std::string(name), entity);
    return true;
}

// --- elements ---

// element ::= EmptyElemTag | STag content ETag
// content ::= CharData? ((element | Reference | CDSect | PI | Comment) CharData?)*
bool AX_XmlParser::ParseElements()
{
    // Open elements are kept in a vector and not in nested calls, so deep documents do not use up
    // the call stack. The cursor is on the root's name at the start, and the loop ends when the
    // root is closed.
    std::vector<OpenElement> open;
    bool empty = false;
    if (!ParseStartTag(open, empty))
        return false;
    if (empty)
        return true;
    for (;;) {
        // An index is used because ParseStartTag may append to the vector and move its entries. It
        // is worked out afresh in every round.
        const std::size_t top = open.size() - 1;
        std::string_view piece;
        if (!ReadText(open[top], piece))
            return false;
        // Pieces of the open elements lie one behind another in m_pieces. A child's pieces come
        // after those its parent has so far and are cut off when it closes, so an element's own
        // pieces always form one run at the end when it is finished.
        if (open[top].keepText && !piece.empty())
            m_pieces.push_back(piece);
        if (m_position == m_end) {
            // The end of the input is the end of the file only when no entity is being read.
            // Otherwise reading goes on behind its reference.
            if (!m_inputs.empty()) {
                if (!LeaveEntity(open))
                    return false;
                continue;
            }
            return Fail("block end mismatch for tag: " + Show(open[top].node->Name()) + ", got: " +
                        wxString(kEndOfFile.data(), kEndOfFile.size()) + ".");
        }
        // ReadText resolves character references and predefined names itself, so a '&' left at the
        // cursor is a well-formed reference to some other entity.
        if (*m_position == '&') {
            if (!EnterEntity(open, std::string_view()))
                return false;
            continue;
        }
        const char* const p = m_position + 1;
        if (p < m_end && *p == '/') {
            m_position = p + 1;
            if (!ParseEndTag(open))
                return false;
            if (open.empty())
                return true;
        } else if (StartsWith(p, m_end, "!--")) {
            m_position = p + 3;
            if (!ParseComment())
                return false;
        } else if (StartsWith(p, m_end, "![CDATA[")) {
            m_position = p + 8;
            if (!ReadCdata(open[top], piece))
                return false;
            if (open[top].keepText && !piece.empty())
                m_pieces.push_back(piece);
        } else if (p < m_end && *p == '?') {
            m_position = p + 1;
            if (!ParseProcessingInstruction())
                return false;
        } else {
            // Marked before the child is read, while the index is still valid. FinishText then
            // treats white space around children as layout.
            open[top].hasChildren = true;
            m_position = p;
            if (!ParseStartTag(open, empty))
                return false;
        }
    }
}

// STag ::= '<' Name (S Attribute)* S? '>'     EmptyElemTag ::= '<' Name (S Attribute)* S? '/>'
// Attribute ::= Name S? '=' S? AttValue
bool AX_XmlParser::ParseStartTag(std::vector<OpenElement>& open, bool& empty)
{
    // Reads from the element's name to the '>' and makes the node. The node is linked into the
    // tree as soon as its name is known, so the messages for its attributes can name it. An
    // element that stays open is pushed on the stack; an empty one is complete at once.
    const char* const nameStart = m_position;
    const std::size_t nameLength = ReadName(nameStart);
    if (nameLength == 0)
        return Fail("invalid element name, got: " + TokenAt(nameStart) + ".");
    const std::string_view name(nameStart, nameLength);
    // The stack holds the ancestors, so with kMaxDepth of them open this element would be one
    // level too deep. That applies to an empty element as well.
    if (open.size() >= kMaxDepth)
        return Fail(wxString::Format("element nesting deeper than %zu levels at tag: ", kMaxDepth) + Show(name));
    // The node keeps the length of its name in 32 bits.
    if (nameLength > 0xFFFFFFFFu)
        return Fail("element name longer than 4 GiB");
    // From this element on, leaf elements keep no text. The switch is not turned back when the
    // element closes, so it covers the rest of the document; Parse sets it again for a new run.
    if (m_keepText && name == "XMI.content")
        m_keepText = false;
    AX_XmlNode* parent = open.empty() ? nullptr : open.back().node;
    AX_XmlNode* node = m_document->NewNode(name, parent);
    if (parent)
        parent->Link(node);
    else
        m_document->m_root = node;

    m_attributes.clear();
    m_position = nameStart + nameLength;
    // Each way out after the node exists passes through here, failures included, so the node holds
    // the attributes read up to that point. The vector itself is reused for the next tag.
    auto store = [&]() { node->StoreParsedAttributes(m_attributes.data(), m_attributes.size(), m_end); };
    for (;;) {
        const char* p = SkipWhite(m_position, m_end);
        // White space must stand before an attribute but is optional before '>' and '/'. In a tag
        // such as <a b="1"c="2"> the missing blank before c is what fails.
        const bool white = p > m_position;
        m_position = p;
        if (p == m_end) {
            store();
            return Fail("corrupted properties at tag: " + Show(name));
        }
        if (*p == '>') {
            m_position = p + 1;
            empty = false;
            break;
        }
        if (*p == '/') {
            m_position = p + 1;
            if (m_position == m_end || *m_position != '>') {
                store();
                return Fail("expected > token at end of simple tag: " + Show(name) + ", got: " + TokenAt(m_position) +
                            ".");
            }
            ++m_position;
            empty = true;
            break;
        }
        const std::size_t attributeLength = ReadName(p);
        if (!white || attributeLength == 0) {
            store();
            // A '<' inside a tag suggests that the tag was not closed, so the message is about the
            // tag as a whole and not about a bad attribute name.
            if (*p == '<' || (!white && attributeLength > 0))
                return Fail("corrupted properties at tag: " + Show(name));
            return Fail("invalid attribute name at tag: " + Show(name) + ", got: " + TokenAt(p) + ".");
        }
        const std::string_view attribute(p, attributeLength);
        p = SkipWhite(p + attributeLength, m_end);
        m_position = p;
        if (p == m_end || *p != '=') {
            store();
            return Fail("expected = token in properties at tag: " + Show(name) + ", got: " + TokenAt(p) + ".");
        }
        p = SkipWhite(p + 1, m_end);
        m_position = p;
        if (p == m_end || (*p != '"' && *p != '\'')) {
            store();
            return Fail("expected quoted value in properties at tag: " + Show(name) + ", got: " + TokenAt(p) + ".");
        }
        m_position = p + 1;
        std::string_view value;
        if (!ReadAttributeValue(node, attribute, *p, value)) {
            store();
            return false;
        }
        m_attributes.push_back({attribute, value});
    }
    // Has to run before the attributes are stored in the node, because it shortens the values and
    // the node keeps their lengths.
    if (!m_tokenized.empty())
        CollapseTokenizedValues(name);
    // Attribute names are unique within a tag.
    const std::size_t count = m_attributes.size();
    const AX_XmlAttribute* duplicate = nullptr;
    // Up to 32 attributes are compared in pairs, which takes at most 32 * 31 / 2 = 496 comparisons
    // and no memory. The first name that repeats an earlier one is reported.
    if (count <= 32) {
        for (std::size_t i = 1; i < count && !duplicate; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (m_attributes[i].name == m_attributes[j].name) {
                    duplicate = &m_attributes[i];
                    break;
                }
            }
        }
    } else {
        std::vector<std::string_view> names;
        names.reserve(count);
        for (const AX_XmlAttribute& a : m_attributes)
            names.push_back(a.name);
        // Larger tags sort a separate list of names, so that equal ones become neighbours while
        // the attributes keep their document order. The loop below runs on after a match and so
        // ends at the last attribute of that name.
        std::sort(names.begin(), names.end());
        const auto same = std::adjacent_find(names.begin(), names.end());
        if (same != names.end()) {
            for (const AX_XmlAttribute& a : m_attributes) {
                if (a.name == *same)
                    duplicate = &a;
            }
        }
    }
    if (duplicate) {
        const wxString message = "duplicate attribute at tag: " + Show(name) + ", got: " + Show(duplicate->name) + ".";
        const char* const where = duplicate->name.data();
        store();
        return FailAt(message, where);
    }
    store();
    // Records how many pieces and inputs there are now, which FinishText and ParseEndTag compare
    // with later. An empty element is not pushed and so does not reach FinishText: its text
    // pointer stays null, which tells <a/> from <a></a>.
    if (!empty)
        open.push_back({node, m_pieces.size(), m_inputs.size(), m_keepText, false, false});
    return true;
}

// Values of attributes declared with a tokenized type lose their leading and
// trailing blanks, and each run of blanks inside becomes one.
void AX_XmlParser::CollapseTokenizedValues(std::string_view element)
{
    // Elements without declared attributes leave here at once. Elsewhere an attribute is touched
    // only if it was declared with a type other than CDATA.
    const auto found = m_tokenized.find(element);
    if (found == m_tokenized.end())
        return;
    for (AX_XmlAttribute& attribute : m_attributes) {
        const bool tokenized = std::any_of(found->second.begin(), found->second.end(), [&](const auto& entry) {
            return entry.second && entry.first == attribute.name;
        });
        if (!tokenized || attribute.value.empty())
            continue;
        // Values live in writable memory: the kept file text or the arena.
        char* const start = const_cast<char*>(attribute.value.data());
        // The write position stays at or behind the one being read, since blanks are dropped and
        // none is added. "  a   b " becomes "a b", and the rest of its place is filled with
        // blanks.
        char* o = start;
        bool blank = false;
        for (const char c : attribute.value) {
            if (c == ' ') {
                // A blank is merely noted, and only once something has been written, which drops
                // the leading ones. It is written when another character follows, so trailing ones
                // disappear. Checking for ' ' is enough: literal tabs and line ends have become
                // blanks by now, and those from references are meant to stay.
                blank = o != start;
                continue;
            }
            if (blank)
                *o++ = ' ';
            blank = false;
            *o++ = c;
        }
        // Moved characters would otherwise remain in the tail as well, and a line feed among them
        // would be counted twice by LineAt.
        std::fill(o, start + attribute.value.size(), ' ');
        attribute.value = std::string_view(start, static_cast<std::size_t>(o - start));
    }
}

// ETag ::= '</' Name S? '>'
bool AX_XmlParser::ParseEndTag(std::vector<OpenElement>& open)
{
    // The cursor is behind the "</". The name must equal that of the innermost open element, so
    // tags that overlap are refused here.
    OpenElement& element = open.back();
    const std::string_view name = element.node->Name();
    const std::size_t length = ReadName(m_position);
    if (std::string_view(m_position, length) != name)
        return Fail("block end mismatch for tag: " + Show(name) + ", got: " + TokenAt(m_position) + ".");
    // The element must close in the same input it was opened in. An entity whose text is "</a>"
    // cannot close an a that was opened outside it; the opposite case is caught in LeaveEntity.
    if (element.inputs != m_inputs.size())
        return Fail("entity text not well-formed at tag: " + Show(name) + ", got: &" + Show(m_inputs.back().name) +
                    ";.");
    m_position = SkipWhite(m_position + length, m_end);
    if (m_position == m_end || *m_position != '>')
        return Fail("expected > token at end of tag: " + Show(name) + ", got: " + TokenAt(m_position) + ".");
    ++m_position;
    // The text is built from the pieces before they are cut off. The reference to the element ends
    // with pop_back and must not be used after it.
    FinishText(element);
    m_pieces.resize(element.firstPiece);
    open.pop_back();
    return true;
}

// The element's text from the pieces of character content read for it: an
// element with child elements keeps its own text, in order, only when some of
// it is not white space (an indented file's line breaks are no text).
void AX_XmlParser::FinishText(OpenElement& element)
{
    // The outcome depends on two things: whether text is kept for the element and whether it has
    // children. Pieces are either pointed at or joined, and they must still lie at the end of
    // m_pieces when this runs.
    AX_XmlNode* node = element.node;
    const std::size_t first = element.firstPiece;
    const std::size_t count = m_pieces.size() - first;
    bool keep = element.keepText && count > 0;
    if (keep && element.hasChildren) {
        keep = std::any_of(m_pieces.begin() + static_cast<std::ptrdiff_t>(first), m_pieces.end(),
                           [](std::string_view piece) { return !AllWhite(piece); });
    }
    if (!keep) {
        // An element written with separate start and end tags gets an empty text, not a missing
        // one. A leaf for which text is not kept stays without text, even if characters stood in
        // it.
        if (element.keepText || element.hasChildren) {
            node->m_text = kEmptyText;
            node->m_textLength = 0;
        }
        return;
    }
    // The usual case needs no copy: the node points at the piece, which lies in the file's text or
    // in the arena and lives as long as the document.
    if (count == 1) {
        node->m_text = m_pieces[first].data();
        node->m_textLength = m_pieces[first].size();
        return;
    }
    // Several pieces arise when comments, CDATA sections, children or entities interrupt the text:
    // in "a<!-- c -->b" they are "a" and "b" and join to "ab". Empty pieces are not collected, so
    // the total is above zero. No terminator is written, as the length is kept beside the pointer.
    std::size_t total = 0;
    for (std::size_t i = first; i < m_pieces.size(); ++i)
        total += m_pieces[i].size();
    char* text = m_document->m_arena.AllocateChars(total);
    char* o = text;
    for (std::size_t i = first; i < m_pieces.size(); ++i) {
        std::memcpy(o, m_pieces[i].data(), m_pieces[i].size());
        o += m_pieces[i].size();
    }
    node->m_text = text;
    node->m_textLength = total;
}

// AttValue with its references resolved and normalised: literal tab, CR and LF
// become blanks, the characters of references stay what they are.
bool AX_XmlParser::ReadAttributeValue(AX_XmlNode* node, std::string_view name, char quote, std::string_view& value)
{
    // The cursor is on the first character behind the opening quote. A value without references or
    // control characters is returned as a view and the text is left untouched; decoding starts at
    // the first character that needs it, with what lies before it already in place.
    char* const start = const_cast<char*>(m_position);
    const char* p = FindValueStop(start, m_end, quote);
    if (p < m_end && *p == quote) {
        value = std::string_view(start, static_cast<std::size_t>(p - start));
        m_position = p + 1;
        return true;
    }
    // Decoding never makes a value longer, so it is done in place; the unused
    // end is blanked.
    char* o = const_cast<char*>(p);
    // The net change in line feeds caused by this value: +1 for one that came from a reference, -1
    // for a literal one that became a blank.
    long long added = 0;
    auto rawLineFeedsRead = [&]() {
        // Line feeds now in the decoded part minus the net change give the literal ones passed so
        // far. With a line break, then "b&#10;", the decoded part holds one and the change is -1 +
        // 1 = 0, so the result is 1, the real number of lines gone by.
        return static_cast<long long>(std::count(static_cast<const char*>(start), static_cast<const char*>(o), '\n')) -
               added;
    };
    auto failInside = [&](const wxString& message) {
        return FailLine(message, LineAt(start) + static_cast<std::size_t>(std::max(0LL, rawLineFeedsRead())));
    };
    while (p < m_end && *p != quote) {
        const char c = *p;
        if (c == '<')
            return failInside("'<' in attribute value at tag: " + Show(node->Name()) + ", attribute: " + Show(name) +
                              ".");
        if (c == '\r') {
            *o++ = ' ';
            // CR LF makes a single blank. A lone CR makes one too but leaves the count alone,
            // because lines are counted by line feeds.
            ++p;
            if (p < m_end && *p == '\n') {
                ++p;
                --added;
            }
        } else if (c == '\n') {
            *o++ = ' ';
            ++p;
            --added;
        } else if (c == '\t') {
            *o++ = ' ';
            ++p;
        } else if (c == '&') {
            char32_t cp = 0;
            std::string_view entity;
            bool bad = false;
            const std::size_t n = ReadReference(p, m_end, cp, entity, bad);
            if (n == 0)
                return failInside("unknown entity reference at tag: " + Show(node->Name()) + ", got: " +
                                  Show(EntityReferenceAt(std::string_view(p, static_cast<std::size_t>(m_end - p)))) +
                                  ".");
            if (bad && !m_replaceUnholdable)
                return failInside("bad character reference at tag: " + Show(node->Name()) + ", got: " +
                                  Show(std::string_view(p, n)) + ".");
            if (bad)
                cp = ReplacedCharacter();
            if (entity.empty()) {
                // The character is written over its own reference or earlier, so nothing unread is
                // lost. A quote or '<' obtained this way is plain data and is not looked at again.
                o += PutUtf8(cp, o);
                if (cp == '\n')
                    ++added;
            } else if (const char predefined = Predefined(entity)) {
                *o++ = predefined;
            } else {
                // A declared entity may be longer than its reference: the
                // value is built apart.
                const char* const close = std::find(p, m_end, quote);
                if (close == m_end)
                    return failInside("unclosed attribute value at tag: " + Show(node->Name()) + ", attribute: " +
                                      Show(name) + ".");
                // The whole value is about to be blanked, so its literal line feeds are counted
                // first, in the part already decoded and in the part up to the closing quote.
                const long long rawLineFeeds =
                    rawLineFeedsRead() + std::count(p, close, '\n');
                // What has been decoded so far starts the new value, and ExpandInAttribute appends
                // the remainder, so the rest of this loop is not needed. The scratch buffer is
                // given away for the time of the expansion.
                m_scratch.assign(start, o);
                std::string built = std::move(m_scratch);
                m_scratch.clear();
                const std::size_t line = LineAt(start);
                const char* const savedPosition = m_position;
                // During the expansion the cursor stands at the start of the value, so that a
                // failure inside the entity is reported on the value's line.
                m_position = start;
                const bool ok = ExpandInAttribute(node, std::string_view(p, static_cast<std::size_t>(close - p)),
                                                  built, 0);
                m_position = savedPosition;
                if (!ok) {
                    m_line = line + 1;
                    return false;
                }
                // The value moves to the arena and its old place becomes blanks, line feeds
                // included. Taking them off m_addedLineFeeds keeps later line numbers right.
                // Inside an entity nothing is adjusted, because that copy is not part of the text
                // LineAt counts.
                std::fill(start, const_cast<char*>(close), ' ');
                if (m_inputs.empty())
                    m_addedLineFeeds -= rawLineFeeds;
                value = m_document->m_arena.CopyString(built);
                m_position = close + 1;
                return true;
            }
            p += n;
        } else {
            // A plain run is moved as a block. The places overlap when little has been saved so
            // far, which memmove allows and memcpy does not.
            const char* const stop = FindValueStop(p + 1, m_end, quote);
            const std::size_t length = static_cast<std::size_t>(stop - p);
            std::memmove(o, p, length);
            o += length;
            p = stop;
        }
    }
    if (p == m_end)
        return failInside("unclosed attribute value at tag: " + Show(node->Name()) + ", attribute: " + Show(name) +
                          ".");
    // Blanks over the unused end remove leftovers of moved text, so that no line feed is counted
    // twice afterwards.
    std::fill(o, const_cast<char*>(p), ' ');
    if (m_inputs.empty())
        m_addedLineFeeds += added;
    value = std::string_view(start, static_cast<std::size_t>(o - start));
    m_position = p + 1;
    return true;
}

// The rest of an attribute value, or an entity's replacement text inside
// one, appended to `out` as the value reads.
bool AX_XmlParser::ExpandInAttribute(AX_XmlNode* node, std::string_view text, std::string& out, std::size_t depth)
{
    // Works on text that cannot be decoded in place, because an entity may be longer than its
    // reference. Nested references are resolved by recursion into the same output. For an entity
    // stored as "x &lt; y" the value reads "x < y", whereas one that holds a bare '<' is refused.
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char c = *p;
        if (c == '<')
            return Fail("'<' in attribute value at tag: " + Show(node->Name()) + ".");
        if (c == '\r' || c == '\n' || c == '\t') {
            out += ' ';
            ++p;
            if (c == '\r' && p < end && *p == '\n')
                ++p;
            continue;
        }
        if (c != '&') {
            out += c;
            ++p;
            continue;
        }
        char32_t cp = 0;
        std::string_view name;
        bool bad = false;
        const std::size_t n = ReadReference(p, end, cp, name, bad);
        const std::string_view reference(p, n);
        if (n == 0)
            return Fail("unknown entity reference at tag: " + Show(node->Name()) + ", got: " +
                        Show(EntityReferenceAt(std::string_view(p, static_cast<std::size_t>(end - p)))) + ".");
        if (bad && !m_replaceUnholdable)
            return Fail("bad character reference at tag: " + Show(node->Name()) + ", got: " + Show(reference) + ".");
        if (bad)
            cp = ReplacedCharacter();
        p += n;
        if (name.empty()) {
            AppendUtf8CodePoint(cp, out);
            continue;
        }
        // Tested before the lookup, so the five names work without a declaration and do not count
        // towards the expansion limit.
        if (const char predefined = Predefined(name)) {
            out += predefined;
            continue;
        }
        const Entity* entity = nullptr;
        if (!CheckEntity(node, reference, name, entity))
            return false;
        // The name stays on the list just while its own text is read. The same entity may thus
        // occur twice side by side, but not inside itself.
        m_expanding.push_back(name);
        const bool ok = ExpandInAttribute(node, entity->text, out, depth + 1);
        m_expanding.pop_back();
        if (!ok)
            return false;
    }
    return true;
}

// CharData with its references resolved and line ends normalised, up to the
// next markup, a declared entity's reference, or the end of the input.
bool AX_XmlParser::ReadText(OpenElement& element, std::string_view& piece)
{
    // Returns one stretch of text, which may be empty. When nothing needs decoding, the piece is a
    // view of the untouched text, and this covers most content without references.
    char* const start = const_cast<char*>(m_position);
    const char* p = FindTextStop(start, m_end);
    if (p == m_end || *p == '<') {
        piece = std::string_view(start, static_cast<std::size_t>(p - start));
        m_position = p;
        return true;
    }
    char* o = const_cast<char*>(p);
    long long added = 0;
    auto failInside = [&](const wxString& message) {
        const long long read =
            static_cast<long long>(std::count(static_cast<const char*>(start), static_cast<const char*>(o), '\n')) -
            added;
        return FailLine(message, LineAt(start) + static_cast<std::size_t>(std::max(0LL, read)));
    };
    while (p < m_end && *p != '<') {
        const char c = *p;
        // CR LF becomes one LF, which leaves the number of line feeds as it was. A lone CR becomes
        // an LF the file did not have, so it is counted as added.
        if (c == '\r') {
            *o++ = '\n';
            ++p;
            if (p < m_end && *p == '\n')
                ++p;
            else
                ++added;
        } else if (c == ']' && StartsWith(p, m_end, "]]>")) {
            return failInside("']]>' in text at tag: " + Show(element.node->Name()));
        } else if (c == '&') {
            char32_t cp = 0;
            std::string_view entity;
            bool bad = false;
            const std::size_t n = ReadReference(p, m_end, cp, entity, bad);
            if (n == 0)
                return failInside(
                    "unknown entity reference at tag: " + Show(element.node->Name()) + ", got: " +
                    Show(EntityReferenceAt(std::string_view(p, static_cast<std::size_t>(m_end - p)))) + ".");
            if (bad && !m_replaceUnholdable)
                return failInside("bad character reference at tag: " + Show(element.node->Name()) + ", got: " +
                                  Show(std::string_view(p, n)) + ".");
            if (bad)
                cp = ReplacedCharacter();
            if (entity.empty()) {
                o += PutUtf8(cp, o);
                if (cp == '\n')
                    ++added;
            } else if (const char predefined = Predefined(entity)) {
                *o++ = predefined;
            } else {
                // The cursor stays on the '&', where ParseElements sees it and calls EnterEntity.
                // What was decoded before it is returned as a piece of its own.
                break;  // a declared entity: its text is read as content
            }
            p += n;
        } else {
            const char* const stop = FindTextStop(p + 1, m_end);
            const std::size_t length = static_cast<std::size_t>(stop - p);
            std::memmove(o, p, length);
            o += length;
            p = stop;
        }
    }
    // The gap between the decoded text and the cursor is blanked. It is not read again, but LineAt
    // still counts through it.
    std::fill(o, const_cast<char*>(p), ' ');
    if (m_inputs.empty())
        m_addedLineFeeds += added;
    piece = std::string_view(start, static_cast<std::size_t>(o - start));
    m_position = p;
    return true;
}

// CDSect ::= '<![CDATA[' (Char* - (Char* ']]>' Char*)) ']]>'
bool AX_XmlParser::ReadCdata(OpenElement& element, std::string_view& piece)
{
    // References mean nothing in here, so just the line ends are changed. The result becomes a
    // piece like other text and joins its neighbours in FinishText.
    char* const start = const_cast<char*>(m_position);
    const std::string_view rest(start, static_cast<std::size_t>(m_end - start));
    const std::size_t close = rest.find("]]>");
    if (close == std::string_view::npos)
        return Fail("unclosed CDATA section at tag: " + Show(element.node->Name()));
    char* const end = start + close;
    char* o = start;
    long long added = 0;
    // The loop is bounded by the closing mark found beforehand, so a CR right before it is not
    // paired with anything behind it.
    for (char* p = start; p < end;) {
        if (*p == '\r') {
            *o++ = '\n';
            ++p;
            if (p < end && *p == '\n')
                ++p;
            else
                ++added;
        } else {
            *o++ = *p++;
        }
    }
    std::fill(o, end, ' ');
    if (m_inputs.empty())
        m_addedLineFeeds += added;
    piece = std::string_view(start, static_cast<std::size_t>(o - start));
    m_position = end + 3;
    return true;
}

// A declared entity's reference in content: its replacement text is read as
// content in place of the reference.
bool AX_XmlParser::EnterEntity(std::vector<OpenElement>& open, std::string_view)
{
    // ReadText has stopped at this very reference and found it well formed, so it is read again
    // for its name and length without a test for failure.
    char32_t cp = 0;
    std::string_view name;
    bool bad = false;
    const std::size_t n = ReadReference(m_position, m_end, cp, name, bad);
    const std::string_view reference(m_position, n);
    const Entity* entity = nullptr;
    if (!CheckEntity(open.back().node, reference, name, entity))
        return false;
    const std::string_view text = entity->text;
    // Plain text needs no reading: it is a piece of the element's text.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '<' || c == '&' || c == '\r' || c == ']'; })) {
        // The stored entity text serves as the piece directly. Nothing is nested in it, so neither
        // stack is needed, and the limit on expansion has already been charged in CheckEntity.
        if (open.back().keepText && !text.empty())
            m_pieces.push_back(text);
        m_position += n;
        return true;
    }
    // Reading decodes in place, so it reads a copy.
    const std::string_view copy = m_document->m_arena.CopyString(text);
    // Decoding the stored text itself would change what the next reference to the entity finds,
    // hence the copy. The entry notes where to go on behind the ';', the end of the outer input,
    // and the number of open elements that LeaveEntity expects to find again.
    m_inputs.push_back({m_position + n, m_end, name, open.size()});
    m_expanding.push_back(name);
    m_position = copy.data();
    m_end = copy.data() + copy.size();
    return true;
}

// Returns to the input the reference stood in. An entity must close the elements it opens: one
// whose text is "<b>" arrives here with one element more than on entry and is refused.
bool AX_XmlParser::LeaveEntity(std::vector<OpenElement>& open)
{
    const Input input = m_inputs.back();
    if (open.size() != input.openElements)
        return Fail("entity text not well-formed at tag: " + Show(open.back().node->Name()) + ", got: &" +
                    Show(input.name) + ";.");
    m_inputs.pop_back();
    m_expanding.pop_back();
    // Both ends of the outer input are restored together. Text behind the reference then becomes
    // another piece of the same element.
    m_position = input.resume;
    m_end = input.end;
    return true;
}
