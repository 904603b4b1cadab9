/*
 * Builds an HTML page as one growing byte string, with a stack of open elements that decides where
 * line breaks and end tags go. A page runs from Begin through nested Open and Close calls to
 * Finish, which closes whatever is still open. Open leaves the start tag without its '>', so
 * attributes can follow until the first child or the Close completes it. Text, comments and child
 * elements pass through BeginChild, which settles the line breaks from what the parent holds so
 * far. Texts are turned to UTF-8 and escaped on the way in, with characters above 127 ending up as
 * references or, in addresses, percent-encoded.
 */
#include "docgen/HtmlPageWriter.h"

#include "persistence/XmlText.h"
#include "platform/CharacterRule.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// --- characters ---

bool IsUriKept(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also finds the terminating NUL, hence the test for it. '%' is in the set, so an
    // address that is already encoded is not encoded twice: "%20" stays "%20".
    return c != '\0' && std::strchr("-_.!~*'()@/:=?;#%&,+", c) != nullptr;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The length of the UTF-8 sequence a lead byte starts; 1 for a stray byte.
size_t SequenceLength(unsigned char lead)
{
    // Continuation bytes, 0x80 to 0xBF, fall through to 1 as well, so a caller moves on by at
    // least one byte on malformed input.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

char32_t DecodeSequence(const unsigned char* bytes, size_t length)
{
    if (length == 1)
        return bytes[0];
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t cp = bytes[0] & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        cp = (cp << 6) | (bytes[i] & 0x3F);
    return cp;
}

void AppendReference(std::string& out, char32_t cp)
{
    // A character no page may hold, neither as itself nor as a reference,
    // stands as the replacement character, so the page stays valid and the
    // reader still sees that something was there.
    if (CharacterRule::IsUnwritable(cp))
        cp = CharacterRule::kReplacement;
    // A named entity where HTML has one, else the decimal reference.
    if (const htmlEntityDesc* entity = htmlEntityValueLookup(cp)) {
        out += '&';
        out += entity->name;
        out += ';';
        return;
    }
    char digits[16];
    // to_chars writes no terminator, so the returned end bounds the append. A 32-bit value has at
    // most ten digits, which fits the buffer.
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(cp)).ptr;
    out += "&#";
    out.append(digits, end);
    out += ';';
}

} // namespace

// --- the page ---

void HtmlPageWriter::Begin()
{
    m_bytes.clear();
    // Drops elements left open by an earlier page, so one writer can serve several pages. The
    // cached tag rules stay, as they do not depend on the page.
    m_open.clear();
    m_startTagOpen = false;
    m_bytes += "<!DOCTYPE html>\n";
}

const std::string& HtmlPageWriter::Finish()
{
    // The returned reference is the writer's own buffer, which the next Begin empties.
    while (!m_open.empty())
        Close();
    m_bytes += '\n';
    return m_bytes;
}

// --- elements ---

HtmlPageWriter::TagRules HtmlPageWriter::RulesOf(const char* tag)
{
    TagRules rules;
    // Only the first letter is tested, so "p", "pre" and any other tag starting with p get no line
    // breaks added inside.
    rules.breaksInside = tag[0] != 'p';
    // Browsers do not decode references inside these two elements, so '<' and '&' in their text
    // must be written as they are.
    rules.rawText = std::strcmp(tag, "style") == 0 || std::strcmp(tag, "script") == 0;
    const htmlElemDesc* description = htmlTagLookup(reinterpret_cast<const xmlChar*>(tag));
    if (!description) {
        // An element HTML does not know gets no line breaks of its own.
        rules.isInline = true;
        return rules;
    }
    rules.isInline = description->isinline != 0;
    rules.isVoid = description->empty != 0;
    // Matters only for an element closed without content: Close then leaves out its end tag. An
    // empty html or body still gets one.
    rules.endTagOptional = description->saveEndTag != 0 && std::strcmp(tag, "html") != 0 &&
                           std::strcmp(tag, "body") != 0;
    return rules;
}

const HtmlPageWriter::TagRules& HtmlPageWriter::CachedRules(const char* tag)
{
    // Tags are literals, mostly the same few pointers; a page uses about
    // twenty tags, so a short list beats a look-up in HTML's whole table.
    for (const auto& [known, rules] : m_rules)
        if (known == tag)
            return rules;
    // The same tag text under another pointer gets an entry of its own, so the next look-up with
    // that pointer succeeds in the first loop. The pointers are kept, so a tag must outlive the
    // writer.
    for (const auto& [known, rules] : m_rules) {
        if (std::strcmp(known, tag) == 0) {
            // Copied first, because adding an entry may move the one this reference names.
            const TagRules same = rules;
            m_rules.emplace_back(tag, same);
            return m_rules.back().second;
        }
    }
    m_rules.emplace_back(tag, RulesOf(tag));
    return m_rules.back().second;
}

void HtmlPageWriter::EndStartTag()
{
    if (!m_startTagOpen)
        return;
    m_bytes += '>';
    // Remembered because BeginChild may have to insert a line break here later, once a second
    // child arrives.
    m_open.back().contentStart = m_bytes.size();
    m_startTagOpen = false;
}

// Must run before any byte of the child is written. A div with one p stays "<div><p>a</p></div>";
// a second p first inserts the break after "<div>", then adds one between the two, and Close adds
// the last: "<div>\n<p>a</p>\n<p>b</p>\n</div>".
void HtmlPageWriter::BeginChild(Child kind)
{
    if (m_open.empty())
        return;
    EndStartTag();
    OpenElement& parent = m_open.back();
    // Adjacent texts are one text.
    if (kind == Child::Text && parent.children > 0 && parent.lastIsText)
        return;
    const bool breaks = !parent.rules.isInline && parent.rules.breaksInside;
    // A block element whose content is more than one child and starts with
    // markup has its content begin on a new line.
    if (breaks && parent.children == 1 && !parent.firstIsText)
        m_bytes.insert(parent.contentStart, 1, '\n');
    if (parent.breakBeforeMarkup && kind == Child::Markup)
        m_bytes += '\n';
    // Cleared even when text follows, so a block, a text and then markup run on without a break.
    parent.breakBeforeMarkup = false;
    if (parent.children == 0)
        parent.firstIsText = kind == Child::Text;
    parent.lastIsText = kind == Child::Text;
    ++parent.children;
}

void HtmlPageWriter::Open(const char* tag)
{
    // Runs before the push, since it must complete the start tag and count the child of the
    // parent, not of the new element.
    BeginChild(Child::Markup);
    m_open.push_back(OpenElement{tag, CachedRules(tag)});
    m_bytes += '<';
    m_bytes += tag;
    m_startTagOpen = true;
}

void HtmlPageWriter::Close()
{
    // A copy, because the pop destroys the stack entry while its tag and rules are still needed.
    // An element must be open.
    const OpenElement element = m_open.back();
    m_open.pop_back();
    // A start tag still open means that no child was written, so the element is empty.
    if (m_startTagOpen) {
        m_startTagOpen = false;
        if (element.rules.isVoid || element.rules.endTagOptional) {
            m_bytes += '>';
        } else {
            m_bytes += "></";
            m_bytes += element.tag;
            m_bytes += '>';
        }
    } else {
        if (!element.rules.isInline && element.rules.breaksInside && !element.lastIsText &&
            element.children > 1)
            m_bytes += '\n';
        m_bytes += "</";
        m_bytes += element.tag;
        m_bytes += '>';
    }
    // A block element is followed by a line break when markup follows it.
    if (!m_open.empty())
        m_open.back().breakBeforeMarkup = !element.rules.isInline && m_open.back().rules.breaksInside;
}

void HtmlPageWriter::TextElement(const char* tag, const wxString& text)
{
    Open(tag);
    Text(text);
    Close();
}

void HtmlPageWriter::TextElement(const char* tag, const char* text)
{
    Open(tag);
    Text(text);
    Close();
}

// --- content ---

std::string_view HtmlPageWriter::Utf8(const wxString& text)
{
    // The buffer is shared by all conversions, so a returned view holds only until the next call.
    m_utf8.clear();
    AppendUtf8(text, m_utf8);
    // A text ends at its first NUL.
    return std::string_view(m_utf8.c_str());
}

void HtmlPageWriter::Text(std::string_view utf8)
{
    // A text ends at its first NUL.
    utf8 = utf8.substr(0, utf8.find('\0'));
    // An empty text is no child at all: the start tag stays open, and TextElement("td", "") gives
    // "<td></td>". Any other text needs an open element, whose rules choose the escaping.
    if (utf8.empty())
        return;
    BeginChild(Child::Text);
    if (m_open.back().rules.rawText)
        AppendReferences(m_bytes, utf8);
    else
        AppendEscaped(m_bytes, utf8, true);
}

void HtmlPageWriter::Text(const wxString& text)
{
    if (!text.empty())
        Text(Utf8(text));
}

void HtmlPageWriter::Text(const char* text)
{
    Text(std::string_view(text));
}

void HtmlPageWriter::Text(const MText& text)
{
    // ASCII data goes to the byte version directly, which saves the conversion through wxString.
    if (const char* ascii = text.AsciiData())
        Text(std::string_view(ascii, text.length()));
    else if (!text.empty())
        Text(text.ToString());
}

void HtmlPageWriter::Comment(const wxString& text)
{
    const std::string_view utf8 = Utf8(text);
    // A comment counts as markup for the line breaks but asks for none after itself, so markup
    // that follows continues on the same line.
    BeginChild(Child::Markup);
    m_bytes += "<!--";
    AppendReferences(m_bytes, utf8);
    m_bytes += "-->";
}

// Attributes belong between Open and the first child, while the start tag still lacks its '>',
// because they are appended at the end of the page.
void HtmlPageWriter::Attribute(const char* name, const wxString& value)
{
    AppendAttributeValue(name, Utf8(value));
}

void HtmlPageWriter::Attribute(const char* name, const char* value)
{
    AppendAttributeValue(name, value);
}

void HtmlPageWriter::Attribute(const char* name, std::string_view utf8)
{
    AppendAttributeValue(name, utf8.substr(0, utf8.find('\0')));
}

// --- escaping ---

void HtmlPageWriter::AppendEscaped(std::string& out, std::string_view utf8, bool references)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    for (size_t at = 0; at < size;) {
        // Plain characters are copied a run at a time.
        size_t plain = at;
        while (plain < size && bytes[plain] >= 0x20 && bytes[plain] < 0x7F && bytes[plain] != '&' &&
               bytes[plain] != '<' && bytes[plain] != '>')
            ++plain;
        out.append(utf8.data() + at, plain - at);
        at = plain;
        if (at == size)
            break;
        const unsigned char c = bytes[at];
        if (c < 0x80) {
            ++at;
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else if (!CharacterRule::IsUnwritable(c))
                out += static_cast<char>(c);
            else if (references)
                AppendReference(out, c);
            else
                out += "\xEF\xBF\xBD";
            continue;
        }
        // Limited to the bytes left, so a sequence cut off at the end of the text is not read past
        // it.
        const size_t length = std::min(SequenceLength(c), size - at);
        const char32_t cp = DecodeSequence(bytes + at, length);
        if (references)
            AppendReference(out, cp);
        else if (CharacterRule::IsUnwritable(cp))
            out += "\xEF\xBF\xBD";
        else
            out.append(utf8.data() + at, length);
        at += length;
    }
}

void HtmlPageWriter::AppendReferences(std::string& out, std::string_view utf8)
{
    // Leaves '&', '<' and '>' alone, which suits raw text, comments and attribute values that
    // AppendEscaped has already handled; escaping again would turn "&amp;" into "&amp;amp;".
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    for (size_t at = 0; at < size;) {
        size_t plain = at;
        while (plain < size && bytes[plain] < 0x80 && !CharacterRule::IsUnwritable(bytes[plain]))
            ++plain;
        out.append(utf8.data() + at, plain - at);
        at = plain;
        if (at == size)
            break;
        const unsigned char c = bytes[at];
        if (c < 0x80) {
            AppendReference(out, c);
            ++at;
            continue;
        }
        const size_t length = std::min(SequenceLength(c), size - at);
        AppendReference(out, DecodeSequence(bytes + at, length));
        at += length;
    }
}

void HtmlPageWriter::AppendAttributeValue(const char* name, std::string_view utf8)
{
    // The value as text, then, for the attributes that hold an address,
    // without leading blanks and with every character outside the
    // address's own set percent-encoded.
    const char* tag = m_open.back().tag;
    // "name" holds an address only on an a element, where it is an anchor; elsewhere it is plain
    // text.
    const bool address = std::strcmp(name, "href") == 0 || std::strcmp(name, "src") == 0 ||
                         std::strcmp(name, "action") == 0 ||
                         (std::strcmp(name, "name") == 0 && std::strcmp(tag, "a") == 0);
    m_bytes += ' ';
    m_bytes += name;
    m_bytes += '=';
    // Most values (file names, anchors, class names) are written as they
    // are.
    const bool asItIs = std::all_of(utf8.begin(), utf8.end(), [address](char c) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '&')
            return false;
        if (address)
            return IsUriKept(byte);
        return byte >= 0x20 && byte < 0x7F && byte != '<' && byte != '>' && byte != '"';
    });
    if (asItIs) {
        m_bytes += '"';
        m_bytes.append(utf8);
        m_bytes += '"';
        return;
    }
    // A buffer separate from m_utf8, because the value may be a view into that one.
    m_scratch.clear();
    // Characters above 127 stay UTF-8 here because an address needs their bytes: é is C3 A9 and
    // becomes "%C3%A9". Other attributes get their references from AppendReferences below.
    AppendEscaped(m_scratch, utf8, false);
    if (address) {
        size_t start = 0;
        while (start < m_scratch.size() && IsBlank(m_scratch[start]))
            ++start;
        static const char kHex[] = "0123456789ABCDEF";
        m_bytes += '"';
        for (size_t i = start; i < m_scratch.size(); ++i) {
            const auto c = static_cast<unsigned char>(m_scratch[i]);
            // The characters of "&amp;" are all in the kept set, so the escaping survives: "a b&c"
            // becomes "a%20b&amp;c". A double quote is not in it and becomes "%22", so it cannot
            // end the value.
            if (IsUriKept(c)) {
                m_bytes.push_back(static_cast<char>(c));
            } else {
                m_bytes += '%';
                m_bytes += kHex[c >> 4];
                m_bytes += kHex[c & 0xF];
            }
        }
        m_bytes += '"';
        return;
    }
    // Double quotes, unless the value holds one and no single quote.
    const bool hasDouble = m_scratch.find('"') != std::string::npos;
    const bool hasSingle = m_scratch.find('\'') != std::string::npos;
    if (hasDouble && !hasSingle) {
        m_bytes += '\'';
        AppendReferences(m_bytes, m_scratch);
        m_bytes += '\'';
        return;
    }
    m_bytes += '"';
    // Reached with a double quote only when the value holds a single quote too: a"b'c is written
    // as "a&quot;b'c". The pieces between the double quotes are copied one by one, and the rest
    // after the last one follows the loop.
    if (hasDouble) {
        size_t from = 0;
        for (size_t quote; (quote = m_scratch.find('"', from)) != std::string::npos; from = quote + 1) {
            AppendReferences(m_bytes, std::string_view(m_scratch).substr(from, quote - from));
            m_bytes += "&quot;";
        }
        AppendReferences(m_bytes, std::string_view(m_scratch).substr(from));
    } else {
        AppendReferences(m_bytes, m_scratch);
    }
    m_bytes += '"';
}
