#include "interchange/AX_PetalTokenizer.h"

#include <utility>

AX_PetalTokenizer::Source AX_PetalTokenizer::SetText(std::string text)
{
    Source previous{std::move(m_text), m_position, m_charSet};
    m_text = std::move(text);
    m_position = 0;
    m_charSet = AX_PetalCharSet();
    m_blanksFrom = kNoScan;
    return previous;
}

void AX_PetalTokenizer::Restore(Source source)
{
    m_text = std::move(source.text);
    m_position = source.position;
    m_charSet = source.charSet;
    m_blanksFrom = kNoScan;
}

void AX_PetalTokenizer::SetMark(const Mark& mark)
{
    m_position = mark.position;
    m_line = mark.line;
}

size_t AX_PetalTokenizer::NextNonBlank() const
{
    if (m_blanksFrom != m_position) {
        size_t scan = m_position;
        int lines = 0;
        while (scan < m_text.size() && IsBlank(m_text[scan])) {
            if (m_text[scan] == '\n')
                ++lines;
            ++scan;
        }
        m_blanksFrom = m_position;
        m_blanksEnd = scan;
        m_blankLines = lines;
    }
    return m_blanksEnd;
}

void AX_PetalTokenizer::SkipBlanks()
{
    const size_t end = NextNonBlank();
    m_line += m_blankLines;
    m_position = end;
}

bool AX_PetalTokenizer::AtEnd()
{
    return NextNonBlank() >= m_text.size();
}

bool AX_PetalTokenizer::NextCharIs(char c) const
{
    const size_t scan = NextNonBlank();
    if (scan >= m_text.size())
        return false;
    const char next = m_text[scan];
    if (c == 'X')
        return next == '"' || next == '@';
    return next == c;
}

PetalToken AX_PetalTokenizer::Next()
{
    PetalToken token;
    SkipBlanks();
    if (m_position >= m_text.size())
        return token;
    const char c = m_text[m_position];
    switch (c) {
    case '(':
        token.kind = PetalToken::Kind::Open;
        break;
    case ')':
        token.kind = PetalToken::Kind::Close;
        break;
    case ',':
        token.kind = PetalToken::Kind::Comma;
        break;
    default:
        token.kind = PetalToken::Kind::Text;
        if (c == '|')
            ReadBlock(token.bytes);
        else
            ReadWord(token.bytes);
        return token;
    }
    token.bytes.assign(1, c);
    ++m_position;
    return token;
}

PetalToken::Kind AX_PetalTokenizer::PeekKind() const
{
    const size_t scan = NextNonBlank();
    if (scan >= m_text.size())
        return PetalToken::Kind::End;
    switch (m_text[scan]) {
    case '(':
        return PetalToken::Kind::Open;
    case ')':
        return PetalToken::Kind::Close;
    case ',':
        return PetalToken::Kind::Comma;
    default:
        return PetalToken::Kind::Text;
    }
}

PetalToken AX_PetalTokenizer::Peek()
{
    const Mark mark = GetMark();
    PetalToken token = Next();
    SetMark(mark);
    return token;
}

// Lines that begin with "|" in their first column, one after another: their
// texts with the line breaks that end them. A line break is CR, LF, CR LF or
// LF CR. Empty lines between two such lines belong to the text (a paragraph
// break of a documentation text); empty lines after the last one do not.
void AX_PetalTokenizer::ReadBlock(std::string& out)
{
    while (m_position < m_text.size() && m_text[m_position] == '|') {
        ++m_position;
        const size_t start = m_position;
        while (m_position < m_text.size() && !IsLineBreak(m_text[m_position]))
            ++m_position;
        out.append(m_text, start, m_position - start);
        if (m_position >= m_text.size())
            return;
        m_position = AppendLineBreak(m_position, out);
        ++m_line;
        // Empty lines are taken only when another "|" line follows them.
        size_t scan = m_position;
        int breaks = 0;
        while (scan < m_text.size() && IsLineBreak(m_text[scan])) {
            scan = SkipLineBreak(scan);
            ++breaks;
        }
        if (breaks == 0 || scan >= m_text.size() || m_text[scan] != '|')
            continue;
        while (m_position < scan)
            m_position = AppendLineBreak(m_position, out);
        m_line += breaks;
    }
}

size_t AX_PetalTokenizer::SkipLineBreak(size_t position) const
{
    const char first = m_text[position++];
    if (position < m_text.size() && IsLineBreak(m_text[position]) && m_text[position] != first)
        ++position;
    return position;
}

size_t AX_PetalTokenizer::AppendLineBreak(size_t position, std::string& out) const
{
    const size_t end = SkipLineBreak(position);
    out.append(m_text, position, end - position);
    return end;
}

// A word, a number or a quoted string, possibly several of them joined without
// blanks. Inside quotes, a backslash followed by a backslash or a double quote
// stands for that character, which is how the files carry Windows paths and
// quotes; any other backslash is an ordinary character.
void AX_PetalTokenizer::ReadWord(std::string& out)
{
    bool quoted = false;
    while (m_position < m_text.size()) {
        const char c = m_text[m_position];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && m_position + 1 < m_text.size() &&
                       (m_text[m_position + 1] == '\\' || m_text[m_position + 1] == '"')) {
                out += m_text[++m_position];
            } else {
                out += c;
            }
            ++m_position;
            continue;
        }
        if (c == '"') {
            quoted = true;
            ++m_position;
            continue;
        }
        if (IsBlank(c)) {
            if (c == '\n')
                ++m_line;
            ++m_position;
            return;
        }
        if (IsDelimiter(c))
            return;
        out += c;
        ++m_position;
    }
}

void AX_PetalTokenizer::SkipToClose()
{
    int depth = 0;
    for (;;) {
        const Mark mark = GetMark();
        const PetalToken token = Next();
        if (token.Is(PetalToken::Kind::End))
            return;
        if (token.Is(PetalToken::Kind::Close)) {
            if (depth == 0) {
                SetMark(mark);
                return;
            }
            --depth;
        } else if (token.Is(PetalToken::Kind::Open)) {
            ++depth;
        }
    }
}
