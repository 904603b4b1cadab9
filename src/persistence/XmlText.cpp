/*
 * Converts between the program's wide text, UTF-8 bytes and the 7-bit escaped form used in XML
 * files. On writing, AppendUtf8 turns text into UTF-8 and escapeXml turns that into ASCII, copying
 * plain runs whole and replacing the bytes its table marks. On reading, DecodeXmlValue resolves
 * references into UTF-8 and Utf8ToLatin1 or its siblings widen the result. Two pieces of state are
 * shared: the warning flag, which goes down with the first box, and a per-thread chain of counters
 * that notes the characters replaced by U+FFFD.
 */
#include "persistence/XmlText.h"

#include "model/MText.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool XmlWarningsEnabled = true;

namespace {

void ShowXmlWarning(const wxString& text)
{
    if (!XmlWarningsEnabled)
        return;
    // Cleared before the box opens, so a further problem met while it is showing returns above
    // instead of opening a second one.
    XmlWarningsEnabled = false;
    Prompt().MessageBox(text, "WARNING", wxOK | wxCENTRE);
}

// Characters that a document may hold as references: TAB, LF, CR and every
// character from blank upwards except surrogates and the two non-characters
// U+FFFE and U+FFFF.
bool IsXmlChar(char32_t cp)
{
    if (cp < 32)
        return cp == 9 || cp == 10 || cp == 13;
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return false;
    // The upper bound also turns away 0x110000, the value DecodeXmlValue holds on to for numbers
    // that are too large.
    return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Innermost living counter of this thread, or null when nobody counts. It does not own the
// counter; the constructor and destructor of XmlReplacementCounter move it.
thread_local XmlReplacementCounter* s_replacementCounter = nullptr;

void CountReplacement()
{
    if (s_replacementCounter)
        s_replacementCounter->Add(1);
}

// A character that no XML document can hold: the replacement character in
// its place, so the reader still sees that something was there.
void AppendReplacement(std::string& out)
{
    out += "&#xFFFD;";
    CountReplacement();
}

void AppendHexReference(char32_t cp, std::string& out)
{
    // Digits come out lowest first and are then appended backwards: 0x20AC is stored as C, A, 0, 2
    // and written as "&#x20AC;". Eight places hold any 32-bit value, and the do loop gives zero
    // its one digit.
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kHexDigits[cp & 15];
        cp >>= 4;
    } while (cp != 0);
    out += "&#x";
    while (n > 0)
        out += digits[--n];
    out += ';';
}

void AppendDecimalReference(unsigned value, std::string& out)
{
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "&#%u;", value);
    out.append(buffer, static_cast<std::size_t>(n));
}

// What escaping does with each byte below 128: 0 copy, 1 replace (a control
// character no XML document can hold), 2 reference.
struct EscapeTable
{
    // Indexed by the raw byte. The scanners only ask whether an entry is zero; the two tables
    // differ in TAB and LF alone, which texts keep and attributes escape.
    unsigned char text[256];
    unsigned char attribute[256];
    EscapeTable()
    {
        for (int c = 0; c < 256; ++c) {
            unsigned char kind = 0;
            if (c < 32)
                kind = 1;
            // Comes after the control test so that CR, marked 1 there, ends up as 2. Bytes from
            // 128 upwards are marked too, so a plain run is always pure ASCII.
            if (c == '<' || c == '>' || c == '&' || c == '"' || c == '\r' || c >= 128)
                kind = 2;
            text[c] = (c == '\t' || c == '\n') ? 0 : kind;
            attribute[c] = (c == '\t' || c == '\n') ? 2 : kind;
        }
    }
};
const EscapeTable kEscape;

// True when none of eight bytes needs escaping in any mode: no control byte, no
// byte above 127, none of the four markup characters. Lets clean text pass
// eight bytes at a time.
inline bool WordIsPlain(const unsigned char* p)
{
    std::uint64_t w;
    // Copied rather than read through a cast pointer, because p may have any alignment.
    std::memcpy(&w, p, sizeof w);
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    auto hasZeroByte = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    if (w & highs)
        return false;
    // Subtracting 0x20 from each byte sets the top bit where the byte was smaller: 0x09 gives
    // 0xE9, while 0x41 gives 0x21. A borrow can disturb only bytes above one that is already too
    // small, so the answer for the whole word stays right. TAB and LF fail here as well, and the
    // caller's table has to let them through.
    if ((w - ones * 0x20) & ~w & highs)
        return false;
    // XOR turns a byte equal to the sought character into zero, which hasZeroByte then finds.
    return !hasZeroByte(w ^ (ones * '"')) && !hasZeroByte(w ^ (ones * '&')) &&
           !hasZeroByte(w ^ (ones * '<')) && !hasZeroByte(w ^ (ones * '>'));
}

} // namespace

// Counters nest like a stack on one thread: each remembers the one it hides and puts it back when
// it dies. They must therefore die in reverse order, on the thread that made them. An inner count
// is not added to the outer counter.
XmlReplacementCounter::XmlReplacementCounter() : m_outer(s_replacementCounter)
{
    s_replacementCounter = this;
}

XmlReplacementCounter::~XmlReplacementCounter()
{
    s_replacementCounter = m_outer;
}

void XmlReplacementCounter::Note()
{
    CountReplacement();
}

// The lead byte fixes the length and the first payload bits, and each further byte adds six. E2 82
// AC starts with 2, becomes 0x82 and ends as 0x20AC. Narrowing the second byte's range is enough
// to refuse overlong forms, surrogates and values beyond U+10FFFF. On a result of 0, cp is left
// untouched.
std::size_t DecodeUtf8Sequence(const unsigned char* p, const unsigned char* end, char32_t& cp)
{
    const unsigned char lead = *p;
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // overlong below
        if (lead == 0xED)
            high = 0x9F;  // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // beyond U+10FFFF above
    } else {
        // Continuation bytes, C0 and C1 (which could only start overlong forms) and everything
        // from F5 upwards cannot lead a sequence.
        return 0;
    }
    // Must come before the loop, which reads the following bytes without looking at end.
    if (static_cast<std::size_t>(end - p) < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = p[i];
        if (i == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (c & 0x3F);
    }
    cp = value;
    return length;
}

namespace {

// Writes the UTF-8 sequence of cp to out; returns its length.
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

} // namespace

void AppendUtf8CodePoint(char32_t cp, std::string& out)
{
    char bytes[4];
    out.append(bytes, PutUtf8(cp, bytes));
}

void AppendUtf8(const wxString& text, std::string& out)
{
    const wchar_t* p = text.wc_str();
    const wchar_t* const end = p + text.length();
    for (; p < end; ++p) {
        char32_t cp = static_cast<char32_t>(*p);
        // Only where wchar_t has 16 bits does a character above U+FFFF arrive as two units. D83D
        // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step skips the second unit.
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp >= 0xD800 && cp <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
                ++p;
            }
        }
        // Joined pairs are past this range by now, so what is caught here is a lone surrogate or,
        // with a 32-bit wchar_t, any surrogate at all.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            cp = 0xFFFD;
            CountReplacement();
        }
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else
            AppendUtf8CodePoint(cp, out);
    }
}

std::string Latin1ToUtf8(const wxString& text)
{
    std::string out;
    // Exact for ASCII; other characters take more bytes and make the string grow.
    out.reserve(text.length());
    AppendUtf8(text, out);
    return out;
}

void AssignUtf8(wxString& text, std::string_view utf8)
{
    if (!MText::IsAsciiBytes(utf8.data(), utf8.size())) {
        text = Utf8ToLatin1(utf8);
        return;
    }
    // Widened in steps through a small buffer: the text keeps its room, so a
    // text reused for many values stops allocating.
    constexpr std::size_t kStep = 64;
    wchar_t wide[kStep];
    text.clear();
    // 150 bytes are appended as 64, 64 and 22 characters.
    for (std::size_t at = 0; at < utf8.size(); at += kStep) {
        const std::size_t n = std::min(kStep, utf8.size() - at);
        MText::WidenAscii(utf8.data() + at, n, wide);
        text.append(wide, n);
    }
}

MText Utf8ToText(std::string_view utf8)
{
    return MText::IsAsciiBytes(utf8.data(), utf8.size()) ? MText::FromUtf8(utf8.data(), utf8.size())
                                                          : MText(Utf8ToLatin1(utf8));
}

wxString Utf8ToLatin1(std::string_view utf8)
{
    // Most values are short: they are decoded on the stack and copied into the
    // text once.
    constexpr std::size_t kShort = 128;
    if (utf8.size() <= kShort && MText::IsAsciiBytes(utf8.data(), utf8.size())) {
        wchar_t shortText[kShort];
        MText::WidenAscii(utf8.data(), utf8.size(), shortText);
        return wxString(shortText, utf8.size());
    }
    std::wstring wide;
    // Enough for every input, since no sequence gives more wide units than it has bytes: four
    // bytes make at most two units.
    wide.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            wide += static_cast<wchar_t>(*p++);
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8Sequence(p, end, cp);
        // Only the one byte is taken as Latin-1, and decoding starts afresh at the next. A lone E9
        // thus reads as U+00E9 without swallowing the text behind it.
        if (length == 0) {
            cp = *p;
            p += 1;
        } else {
            p += length;
        }
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp >= 0x10000) {
                // The reverse of the joining in AppendUtf8: 0x1F600 less 0x10000 is 0xF600, whose
                // upper bits give D83D and whose lower ten bits give DE00.
                wide += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
                wide += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
                continue;
            }
        }
        wide += static_cast<wchar_t>(cp);
    }
    return wxString(wide.data(), wide.size());
}

namespace {

// Returns the first byte whose table entry is not zero, or end. The wide tests know nothing of the
// mode and also stop at TAB and LF, so the table has the last word on each hit.
const unsigned char* SkipPlain(const unsigned char* p, const unsigned char* end, const unsigned char* table)
{
#if defined(__SSE2__)
    // Sixteen bytes at a time: a signed compare below blank catches both the
    // control bytes and every byte above 127.
    const __m128i blank = _mm_set1_epi8(0x20);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(v, blank), _mm_cmpeq_epi8(v, quote)),
            _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, gt))));
        const int mask = _mm_movemask_epi8(hit);
        if (mask == 0) {
            p += 16;
            continue;
        }
        // The lowest set bit belongs to the earliest byte: a mask of 0x0028 moves p on by 3.
        p += __builtin_ctz(static_cast<unsigned>(mask));
        if (table[*p] != 0)
            return p;
        ++p;  // a tab or line feed that texts keep
    }
#endif
    for (;;) {
        while (end - p >= 8 && WordIsPlain(p))
            p += 8;
        // A word that failed is walked bytewise for at most eight bytes. If only a kept TAB or LF
        // was in the way, the outer loop goes back to whole words.
        const unsigned char* const stop = end - p >= 8 ? p + 8 : end;
        while (p < stop && table[*p] == 0)
            ++p;
        // The end test has to come first, as there is no byte to look up at end.
        if (p == end || table[*p] != 0)
            return p;
    }
}

} // namespace

std::size_t PlainPrefixLength(std::string_view utf8, XmlEscapeMode mode)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    return static_cast<std::size_t>(
        SkipPlain(p, p + utf8.size(), mode == XmlEscapeMode::Attribute ? kEscape.attribute : kEscape.text) - p);
}

std::size_t CopyPlainPrefix(std::string_view utf8, char* out, XmlEscapeMode mode)
{
    const unsigned char* table = mode == XmlEscapeMode::Attribute ? kEscape.attribute : kEscape.text;
    const auto* const start = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* p = start;
    const auto* const end = p + utf8.size();
#if defined(__SSE2__)
    // Scans and copies in one pass; a chunk holding a byte to escape is copied
    // whole, and what follows that byte is left for the caller to overwrite.
    const __m128i blank = _mm_set1_epi8(0x20);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Stores all sixteen bytes before knowing how many are plain. This stays inside out
        // because as many bytes are left in the input at the same offset. After a kept TAB or LF
        // the next chunk starts right behind it and rewrites some bytes with the same values.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (p - start)), v);
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(v, blank), _mm_cmpeq_epi8(v, quote)),
            _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, gt))));
        const int mask = _mm_movemask_epi8(hit);
        if (mask == 0) {
            p += 16;
            continue;
        }
        p += __builtin_ctz(static_cast<unsigned>(mask));
        if (table[*p] != 0)
            return static_cast<std::size_t>(p - start);
        ++p;  // a tab or line feed that texts keep
    }
    // Fewer than sixteen bytes are left, so a whole chunk would reach past both buffers.
    while (p < end && table[*p] == 0) {
        out[p - start] = static_cast<char>(*p);
        ++p;
    }
    return static_cast<std::size_t>(p - start);
#else
    const std::size_t n = static_cast<std::size_t>(SkipPlain(p, end, table) - p);
    std::memcpy(out, utf8.data(), n);
    return n;
#endif
}

// Alternates between copying a plain run and writing one replacement for the byte or sequence that
// ended it. utf8 must not point into out, since appending may move the storage of out.
void escapeXml(std::string_view utf8, std::string& out, XmlEscapeMode mode)
{
    const unsigned char* table =
        mode == XmlEscapeMode::Attribute ? kEscape.attribute : kEscape.text;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        // Copy the run of bytes that need nothing in one piece.
        const unsigned char* run = p;
        p = SkipPlain(p, end, table);
        if (p != run)
            out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            // TAB and LF get here only in attribute mode; the text table counts them as plain.
            switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default:
                // No XML 1.0 document holds the other control characters,
                // not even as references.
                AppendReplacement(out);
                break;
            }
            ++p;
            continue;
        }
        // A continuation byte without a lead: 0x80 is written as "&#128;".
        if (c < 0xC0) {
            ShowXmlWarning("A text to be written is no valid UTF-8: its bytes were written as "
                           "character references.\n");
            AppendDecimalReference(c, out);
            ++p;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8Sequence(p, end, cp);
        // Only the lead byte is used up. C3 followed by "(" gives "&#195;(", and the bracket goes
        // through the normal path.
        if (length == 0) {
            ShowXmlWarning("A text to be written is no valid UTF-8: its bytes were written as "
                           "character references.\n");
            AppendDecimalReference(c, out);
            ++p;
        } else if (!IsXmlChar(cp)) {
            // U+FFFE and U+FFFF cannot stand in any XML document.
            AppendReplacement(out);
            p += length;
        } else {
            AppendHexReference(cp, out);
            p += length;
        }
    }
}

std::string escapeXml(std::string_view utf8, XmlEscapeMode mode)
{
    std::string out;
    out.reserve(utf8.size());
    escapeXml(utf8, out, mode);
    return out;
}

namespace {

bool IsEntityNameChar(unsigned char c)
{
    // Bytes from 0x80 upwards count as name characters, so a name with non-ASCII letters is quoted
    // whole in an error message.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '-' || c == '_' || c == ':' || c >= 0x80;
}

} // namespace

std::string_view EntityReferenceAt(std::string_view text)
{
    // Takes the first character to be the '&' without checking it. At most 40 bytes and a
    // semicolon are returned, which keeps a message short when no semicolon follows; "&foo;bar"
    // gives "&foo;".
    std::size_t n = 1;
    while (n < text.size() && n < 40 && IsEntityNameChar(static_cast<unsigned char>(text[n])))
        ++n;
    if (n < text.size() && text[n] == ';')
        ++n;
    return text.substr(0, n);
}

// Makes a single pass with separate read and write positions, and never reads its own output
// again: "&amp;lt;" becomes "&lt;" and not "<". Line feeds that did not stand in the source are
// counted in info, which is added to and not reset here.
std::size_t DecodeXmlValue(std::string_view text, char* out, XmlDecodeInfo& info)
{
    const char* const begin = text.data();
    const char* p = begin;
    const char* const end = p + text.size();
    char* o = out;
    while (p < end) {
        const char c = *p;
        if (c == '\r') {
            *o++ = '\n';
            ++p;
            // CR LF already holds a line feed, so only a lone CR counts as an added one.
            if (p < end && *p == '\n')
                ++p;
            else
                ++info.addedLineFeeds;
            continue;
        }
        if (c != '&') {
            *o++ = c;
            ++p;
            continue;
        }
        const char* const amp = p;
        ++p;
        if (p < end && *p != '#') {
            // The semicolon is part of each name, so "&lt" without it is treated as unknown.
            static constexpr struct { std::string_view name; char value; } kNamed[] = {
                {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
            const std::string_view rest(p, static_cast<std::size_t>(end - p));
            bool known = false;
            for (const auto& entity : kNamed) {
                if (rest.starts_with(entity.name)) {
                    *o++ = entity.value;
                    p += entity.name.size();
                    known = true;
                    break;
                }
            }
            if (!known) {
                // The offset is that of the '&' in the source, while written counts output bytes;
                // the two drift apart once a reference has been decoded.
                info.badReference = static_cast<std::size_t>(amp - begin);
                info.written = static_cast<std::size_t>(o - out);
                return std::string_view::npos;
            }
            continue;
        }
        if (p == end) {
            info.badReference = static_cast<std::size_t>(amp - begin);
            info.written = static_cast<std::size_t>(o - out);
            return std::string_view::npos;
        }
        // A character reference: "&#" and decimal digits, or "&#x" and hex digits.
        ++p;
        // Only a small x starts a hexadecimal number; a capital X is taken as a malformed digit.
        const bool hex = p < end && *p == 'x';
        if (hex)
            ++p;
        std::uint64_t value = 0;
        bool bad = false;
        while (p < end && *p != ';') {
            const char d = *p;
            int digit = -1;
            if (d >= '0' && d <= '9')
                digit = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                digit = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                digit = d - 'A' + 10;
            if (digit < 0) {
                // A single byte above 127 is no sequence of its own, so the conversion yields its
                // Latin-1 character and index 0 always exists.
                ShowXmlWarning(wxString(hex ? "The file holds a character reference whose "
                                              "hexadecimal number is malformed "
                                            : "The file holds a character reference whose "
                                              "number is malformed ") +
                               wxString::Format("(at '%c'); it was left out.\n",
                                                Utf8ToLatin1(std::string_view(p, 1))[0]));
                // In "&#12z4;" everything up to the z is dropped and "4;" stays as text.
                ++p;  // the reference is dropped, the walk goes on after the bad character
                bad = true;
                break;
            }
            value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
            // Holding the value just past the last code point keeps a long row of digits from
            // wrapping round to a valid character.
            if (value > 0x10FFFF)
                value = 0x110000;  // stays out of range however many digits follow
            ++p;
        }
        if (bad)
            continue;
        if (IsXmlChar(static_cast<char32_t>(value))) {
            o += PutUtf8(static_cast<char32_t>(value), o);
            // "&#10;" puts a line feed where the source had none.
            if (value == '\n')
                ++info.addedLineFeeds;
        } else {
            // What the writer writes for such a character; the reference is
            // never shorter than its three bytes.
            o += PutUtf8(0xFFFD, o);
            CountReplacement();
        }
        if (p < end)
            ++p;  // the ';'
    }
    return static_cast<std::size_t>(o - out);
}

// Decodes straight into the tail of out: it grows by the source length, because DecodeXmlValue
// does not check for room, and is then cut to what was written. Earlier content of out stays. text
// must not point into out, as the resize may move it.
bool deEscapeXml(std::string_view text, std::string& out, std::size_t* badReference)
{
    const std::size_t start = out.size();
    out.resize(start + text.size());
    XmlDecodeInfo info;
    const std::size_t n = DecodeXmlValue(text, out.data() + start, info);
    if (n == std::string_view::npos) {
        // Keep what was decoded before the bad reference; that part holds none.
        out.resize(start + info.written);
        // Set only on failure, and counted from the start of text, not of out.
        if (badReference)
            *badReference = info.badReference;
        return false;
    }
    out.resize(start + n);
    return true;
}
