#include "persistence/AX_XmlParser.h"

#include "persistence/XmlText.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kEndMarker = "_X_EOF";
constexpr std::string_view kPropertyError = "PROP_ERR";
constexpr char kEmptyText[] = "";

enum : unsigned char {
    kWhite = 1,   // passed before a tag-mode token
    kTagEnd = 2,  // ends a tag-mode token
};

struct CharClasses
{
    unsigned char of[256] = {};
    CharClasses()
    {
        for (const char c : {' ', '\t', '\r', '\n'})
            of[static_cast<unsigned char>(c)] |= kWhite | kTagEnd;
        for (const char c : {'<', '>', '/', '='})
            of[static_cast<unsigned char>(c)] |= kTagEnd;
    }
};
const CharClasses kClass;

inline unsigned char ClassOf(char c)
{
    return kClass.of[static_cast<unsigned char>(c)];
}

// The first of four characters from p on, or end.
const char* FindFirstOf(const char* p, const char* end, char a, char b, char c, char d)
{
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    const __m128i vd = _mm_set1_epi8(d);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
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

// Passes characters up to one of `stop1` and `stop2`; tells whether any of
// them needs decoding ('&' or CR).
const char* ScanRun(const char* p, const char* end, char stop1, char stop2, bool& special)
{
    p = FindFirstOf(p, end, stop1, stop2, '&', '\r');
    special = p < end && (*p == '&' || *p == '\r');
    if (special)
        p = FindFirstOf(p, end, stop1, stop2, stop1, stop2);
    return p;
}

} // namespace

AX_XmlParser::AX_XmlParser(std::string input) : m_input(std::move(input))
{
    XmlWarningsEnabled = true;
}

std::unique_ptr<AX_XmlDocument> AX_XmlParser::Parse()
{
    auto document = std::make_unique<AX_XmlDocument>();
    document->m_source = std::move(m_input);
    std::string& source = document->m_source;
    document->m_arena.SetBlockSize(std::clamp<std::size_t>(source.size() / 8, 64 * 1024, 1024 * 1024));
    m_begin = source.data();
    m_position = m_begin;
    m_end = m_begin + source.size();
    m_document = document.get();
    m_keepText = true;
    m_errorText.clear();
    m_line = 0;
    m_addedLineFeeds = 0;
    const bool ok = ParseDocument();
    m_document = nullptr;
    std::vector<AX_XmlAttribute>().swap(m_attributes);
    if (!ok)
        return nullptr;
    return document;
}

AX_XmlParser::Token AX_XmlParser::NextToken()
{
    const char* p = m_position;
    while (p < m_end && (ClassOf(*p) & kWhite))
        ++p;
    Token token;
    if (p == m_end) {
        m_position = p;
        token.text = kEndMarker;
        token.eof = true;
        return token;
    }
    const char* const start = p;
    const char c = *p;
    if (c == '<' || c == '>' || c == '/' || c == '=') {
        ++p;
    } else {
        while (p < m_end && !(ClassOf(*p) & kTagEnd))
            ++p;
    }
    m_position = p;
    token.text = std::string_view(start, static_cast<std::size_t>(p - start));
    return token;
}

AX_XmlParser::Token AX_XmlParser::NextTextToken()
{
    Token token;
    const char* p = m_position;
    if (p == m_end) {
        token.text = kEndMarker;
        token.eof = true;
        return token;
    }
    p = ScanRun(p, m_end, '<', '>', token.special);
    token.text = std::string_view(m_position, static_cast<std::size_t>(p - m_position));
    m_position = p;
    return token;
}

wxString AX_XmlParser::Show(std::string_view text)
{
    return Utf8ToLatin1(text);
}

bool AX_XmlParser::Fail(const wxString& text)
{
    return FailAt(text, m_position);
}

std::size_t AX_XmlParser::LineAt(const char* where) const
{
    return static_cast<std::size_t>(std::count(static_cast<const char*>(m_begin), where, '\n')) -
           m_addedLineFeeds;
}

bool AX_XmlParser::FailAt(const wxString& text, const char* where)
{
    m_errorText = text;
    m_line = LineAt(where);
    return false;
}

bool AX_XmlParser::ParseDocument()
{
    // A UTF-8 byte-order mark is no part of the text.
    if (m_end - m_begin >= 3 && std::memcmp(m_begin, "\xEF\xBB\xBF", 3) == 0)
        m_position += 3;
    if (!ReadProlog())
        return false;
    const Token open = NextToken();
    if (!open.Is('<'))
        return Fail("xml tag structure corrupted, expected < token, got: " + Show(open.text) + ".");
    m_token = NextToken();
    // Whatever follows the root element is not read.
    return ParseElements();
}

bool AX_XmlParser::ReadProlog()
{
    const Token first = NextToken();
    const Token second = NextToken();
    if (!first.Is('<') || second.eof || second.text != "?xml")
        return Fail("not an XML file, starts with: " + Show(second.text));
    // The declaration's attributes are not examined: the text is always UTF-8.
    for (;;) {
        const Token token = NextToken();
        if (token.eof) {
            m_errorText.clear();
            m_line = LineAt(m_position);
            return false;
        }
        if (token.Is('>'))
            return true;
    }
}

bool AX_XmlParser::ParseElements()
{
    std::vector<AX_XmlNode*> open;
    bool opening = true;  // the current token names an element to open
    for (;;) {
        if (opening) {
            const Opened result = OpenElement(open);
            if (result == Opened::Failed)
                return false;
            if (result == Opened::HasChildren && !m_token.eof)
                continue;  // the current token names the first child
            if (result == Opened::Complete) {
                if (open.empty())
                    return true;
                if (m_token.Is('<'))
                    m_token = NextToken();
            }
            opening = false;
        }
        // The current token follows a complete child of the innermost open element.
        if (!m_token.Is('/') && !m_token.eof) {
            opening = true;
            continue;
        }
        AX_XmlNode* node = open.back();
        open.pop_back();
        if (!CloseElement(node))
            return false;
        if (open.empty())
            return true;
        if (m_token.Is('<'))
            m_token = NextToken();
    }
}

AX_XmlParser::Opened AX_XmlParser::OpenElement(std::vector<AX_XmlNode*>& open)
{
    const std::string_view name = m_token.text;
    if (open.size() >= kMaxDepth) {
        Fail(wxString::Format("element nesting deeper than %zu levels at tag: ", kMaxDepth) +
             Show(name));
        return Opened::Failed;
    }
    if (name.size() > 0xFFFFFFFFu) {
        Fail("element name longer than 4 GiB");
        return Opened::Failed;
    }
    if (m_keepText && name == "XMI.content")
        m_keepText = false;
    AX_XmlNode* parent = open.empty() ? nullptr : open.back();
    AX_XmlNode* node = m_document->NewNode(name, parent);
    if (parent)
        parent->Link(node);
    else
        m_document->m_root = node;

    if (!ParseProperties(node))
        return Opened::Failed;
    if (m_token.Is('/')) {
        const Token close = NextToken();
        if (!close.Is('>')) {
            Fail("expected > token at end of simple tag: " + Show(name) + ", got: " +
                 Show(close.text) + ".");
            return Opened::Failed;
        }
        m_token = NextToken();
        return Opened::Complete;
    }
    const bool keepText = m_keepText;
    const Token text = NextTextToken();
    const Token next = NextToken();
    if (!next.Is('<')) {
        Fail("expected < token at end of tag: " + Show(name) + ", got: " + Show(next.text) + ".");
        return Opened::Failed;
    }
    m_token = NextToken();
    if (!m_token.Is('/')) {
        // An element with children has an empty text; what stood before the
        // first child is dropped.
        node->m_text = kEmptyText;
        node->m_textLength = 0;
        open.push_back(node);
        return Opened::HasChildren;
    }
    if (keepText) {
        std::string_view stored;
        if (!StoreValue(node, text.text, text.special, stored))
            return Opened::Failed;
        node->m_text = stored.data() ? stored.data() : kEmptyText;
        node->m_textLength = stored.size();
    }
    return CloseElement(node) ? Opened::Complete : Opened::Failed;
}

bool AX_XmlParser::CloseElement(AX_XmlNode* node)
{
    const Token name = NextToken();
    if (name.text != node->Name())
        return Fail("block end mismatch for tag: " + Show(node->Name()) + ", got: " +
                    Show(name.text) + ".");
    const Token close = NextToken();
    if (!close.Is('>'))
        return Fail("expected > token at end of tag: " + Show(node->Name()) + ", got: " +
                    Show(close.text) + ".");
    m_token = NextToken();
    return true;
}

bool AX_XmlParser::ParseProperties(AX_XmlNode* node)
{
    m_token = NextToken();
    if (m_token.Is('/') || m_token.Is('>'))
        return true;
    m_attributes.clear();
    bool ended = false;
    for (;;) {
        const Token equals = NextToken();
        if (!equals.Is('=')) {
            return Fail("expected = token in properties at tag: " + Show(node->Name()) +
                        ", got: " + Show(equals.text) + ".");
        }
        std::string_view raw;
        bool special = false;
        const bool quoted = ReadQuotedValue(raw, special);
        if (!quoted)
            m_token.text = kPropertyError;
        std::string_view value;
        if (!StoreValue(node, raw, special, value))
            return false;
        m_attributes.push_back({m_token.text, value});
        m_token = NextToken();
        if (m_token.eof)
            break;
        const char first = m_token.text[0];
        if (first == '/' || first == '>') {
            ended = true;
            break;
        }
        if (first == '<')
            break;
    }
    node->StoreParsedAttributes(m_attributes.data(), m_attributes.size(), m_end);
    if (!ended)
        return Fail("corrupted properties at tag: " + Show(node->Name()));
    return true;
}

bool AX_XmlParser::ReadQuotedValue(std::string_view& value, bool& special)
{
    const char* p = m_position;
    while (p < m_end && (ClassOf(*p) & kWhite))
        ++p;
    if (p == m_end || *p != '"') {
        m_position = p;
        value = kPropertyError;
        special = false;
        return false;
    }
    const char* const start = ++p;
    p = ScanRun(p, m_end, '"', '"', special);
    value = std::string_view(start, static_cast<std::size_t>(p - start));
    if (p == m_end && start == m_end)
        value = kEndMarker;
    m_position = p < m_end ? p + 1 : p;
    return true;
}

bool AX_XmlParser::StoreValue(AX_XmlNode* node, std::string_view raw, bool special,
                              std::string_view& stored)
{
    if (!special) {
        stored = raw;
        return true;
    }
    // Decoding never makes a value longer, so it is done in place in the kept
    // file text; the unused end is blanked so it adds no line feeds.
    char* const start = m_begin + (raw.data() - m_begin);
    XmlDecodeInfo info;
    const std::size_t length = DecodeXmlValue(raw, start, info);
    if (length == std::string_view::npos) {
        const std::string_view reference = EntityReferenceAt(raw.substr(info.badReference));
        const wxString message = "unknown entity reference at tag: " + Show(node->Name()) + ", got: " +
                                 Show(reference) + ".";
        // The text before the reference may have been rewritten already.
        std::fill(start + info.written, start + info.badReference, ' ');
        m_addedLineFeeds += info.addedLineFeeds;
        return FailAt(message, raw.data() + info.badReference);
    }
    std::fill(start + length, start + raw.size(), ' ');
    m_addedLineFeeds += info.addedLineFeeds;
    stored = std::string_view(start, length);
    return true;
}
