/*
 * Reads preprocessor input and hands it out as words, rests of lines or delimited stretches. The
 * reading methods share position and use SkipIgnored to move past comments, skipped user blocks
 * and, if asked for, directive lines. LiteralEnd lets them take quoted text as a unit, so that a
 * comment start inside it has no effect. The subclasses differ in IsStopChar, and the macro reader
 * also turns on the skipping of directive lines.
 */
#include "reverse/AX_CPPScanner.h"

#include "reverse/SourceText.h"

using namespace SourceText;

// The text is held by reference and its length taken once, so source must outlive the scanner and
// must not change meanwhile.
AX_CPPScanner::AX_CPPScanner(const wxString& source)
    : length(static_cast<int>(source.length())), text(source)
{
}

void AX_CPPScanner::SetOptions(bool vb, bool c)
{
    // In VB mode SkipIgnored returns before it looks at C comments and block markers, so c matters
    // there only while vb is false.
    vbMode = vb;
    cMode = c;
}

bool AX_CPPScanner::TextAt(int p, const char* what) const
{
    // CharAt gives 0 beyond the end, so a text cut off there cannot match and p needs no check.
    for (int k = 0; what[k]; ++k)
        if (CharAt(p + k) != static_cast<wxChar>(what[k]))
            return false;
    return true;
}

int AX_CPPScanner::LiteralEnd(int p) const
{
    const wxChar quote = CharAt(p);
    if (quote != '"' && (vbMode || quote != '\''))
        return -1;
    if (quote == '\'' && p > 0 && IsIdentifierChar(CharAt(p - 1)) && CharAt(p - 1) >= '0' &&
        CharAt(p - 1) <= '9')
        return -1;  // a digit separator, not a character literal
    // Literals end at their line: an unclosed one must not swallow the file.
    int q = p + 1;
    while (q < length) {
        const wxChar c = CharAt(q);
        // An unclosed double quote counts as a literal up to the line feed. An unclosed apostrophe
        // counts as none and stays an ordinary character.
        if (c == '\n')
            return quote == '\'' ? -1 : q;
        if (vbMode) {
            // A doubled quote stands for one quote in VB, so "a""b" is a single literal.
            if (c == '"' && CharAt(q + 1) == '"') {
                q += 2;
                continue;
            }
        } else if (c == '\\' && q + 1 < length) {
            // Step over the escaped character too, so that an escaped quote does not close the
            // literal.
            q += 2;
            continue;
        }
        if (c == quote)
            return q + 1;
        ++q;
    }
    return quote == '\'' ? -1 : length;
}

bool AX_CPPScanner::SkipIgnored(int& p) const
{
    // Loops because one ignorable stretch may follow another. A line comment is skipped up to its
    // line feed, which stays, since ReadRestOfLine needs it as the end of the line.
    while (p < length) {
        const wxChar c = CharAt(p);
        if (skipDirectiveLines && c == '#') {
            // A # starts a directive only when nothing but blanks stands before it on its line.
            int back = p - 1;
            while (back >= 0 && CharAt(back) != '\n' && IsCppWhitespace(CharAt(back)))
                --back;
            if (back < 0 || CharAt(back) == '\n') {
                while (p < length) {
                    const wxChar d = CharAt(p);
                    if (d == '\n') {
                        int before = p - 1;
                        // A backslash before the line end, with or without a carriage return
                        // between them, continues the directive on the next line.
                        while (before >= 0 && CharAt(before) == '\r')
                            --before;
                        if (before < 0 || CharAt(before) != '\\')
                            break;
                    }
                    if (d == '/' && CharAt(p + 1) == '*')
                        break;
                    const int end = LiteralEnd(p);
                    p = end > p ? end : p + 1;
                }
                if (p >= length || CharAt(p) == '\n')
                    continue;
            }
        }
        if (vbMode) {
            const bool remStart = p + 3 < length && IsRemComment(CharAt(p - 1), c, CharAt(p + 1), CharAt(p + 2),
                                                                 IsCppWhitespace(CharAt(p + 3)));
            if (c == '\'' || remStart) {
                while (p < length && CharAt(p) != '\n')
                    ++p;
                continue;
            }
            return p < length;
        }
        if (p + 1 >= length || c != '/')
            return p < length;
        const wxChar d = CharAt(p + 1);
        if (d == '/') {
            if (!cMode && TextAt(p, kCppBlockBegin) && !TextAt(p + kMarkerLength, kMethodBlock)) {
                p += kMarkerLength;
                while (p < length && !TextAt(p, kCppBlockEnd))
                    ++p;
            }
            while (p < length && CharAt(p) != '\n')
                ++p;
            continue;
        }
        if (d == '*') {
            if (cMode && TextAt(p, kCBlockBegin) && !TextAt(p + kMarkerLength, kMethodBlock)) {
                p += kMarkerLength;
                while (p < length && !TextAt(p, kCBlockEnd))
                    ++p;
                while (p < length && CharAt(p) != '\n')
                    ++p;
                continue;
            }
            p += 2;
            while (p < length && !(CharAt(p) == '*' && CharAt(p + 1) == '/'))
                ++p;
            p = std::min(p + 2, length);
            continue;
        }
        return true;
    }
    return false;
}

wxString AX_CPPScanner::ReadWord()
{
    quoteSeen = false;
    wxString word;
    bool started = false;
    wxChar previous = 'X';
    // The blank that ends a word is consumed with it, even a line feed, but a stop character stays
    // and becomes the next word by itself.
    while (SkipIgnored(position)) {
        wxChar c = CharAt(position);
        // A backslash at a line end acts as a blank: it separates words and is part of none.
        if (c == '\\' && previous != '\\' && (CharAt(position + 1) == '\r' || CharAt(position + 1) == '\n')) {
            ++position;
            c = CharAt(position);
            previous = '\\';
        } else if (c == '"' || c == '\'') {
            const int end = LiteralEnd(position);
            if (end > position) {
                // A literal is read whole. A double-quoted one is delivered
                // without its quotes; a character literal stays as written.
                quoteSeen = true;
                if (started && IsStopChar(c))
                    break;  // the literal is a word of its own for the macro reader
                const int contentEnd = (end > position + 1 && CharAt(end - 1) == c) ? end - 1 : end;
                if (c == '"')
                    word += text.Mid(position + 1, contentEnd - position - 1);
                else
                    word += text.Mid(position, end - position);
                position = end;
                started = true;
                previous = c;
                if (IsStopChar(c)) {
                    // An empty literal is delivered as a dot, because an empty word means the end
                    // of the text.
                    if (word.empty())
                        word = ".";
                    break;
                }
                continue;
            }
            previous = c;
        } else {
            previous = c;
        }
        if (!started) {
            if (IsCppWhitespace(c)) {
                ++position;
                continue;
            }
            started = true;
        }
        if (IsCppWhitespace(c)) {
            ++position;
            break;
        }
        if (IsStopChar(c)) {
            if (word.empty()) {
                word += c;
                ++position;
            }
            break;
        }
        // The rest of a plain word needs none of the checks above and goes
        // at once.
        const int start = position++;
        // In VB mode each character has to go through SkipIgnored, because a Rem comment starts
        // with a letter.
        if (!vbMode) {
            while (position < length) {
                const wxChar d = CharAt(position);
                if (IsCppWhitespace(d) || d == '\\' || d == '"' || d == '\'' || d == '/' || d == '#' ||
                    IsStopChar(d))
                    break;
                ++position;
            }
        }
        word.append(text, start, position - start);
        previous = CharAt(position - 1);
    }
    if (started && word.empty() && quoteSeen)
        word = ".";
    lastWord = word;
    return word;
}

wxString AX_CPPScanner::PeekWord()
{
    // Only position is restored; lastWord and quoteSeen keep the values of the word just peeked.
    const int saved = position;
    const wxString word = ReadWord();
    position = saved;
    return word;
}

wxString AX_CPPScanner::ReadRestOfLine(bool join)
{
    wxString line;
    while (SkipIgnored(position)) {
        const wxChar c = CharAt(position);
        if (c == '\\' && position + 1 < length) {
            if (!join)
                line += c;
            ++position;
            bool broke = false;
            // Takes carriage return and line feed together. With join, "a \" and "b" on the next
            // line give "a b"; without it the backslash and the break stay in the result.
            while ((CharAt(position) == '\r' || CharAt(position) == '\n') && position + 1 < length) {
                broke = true;
                if (!join)
                    line += CharAt(position);
                ++position;
            }
            // A backslash that continued no line is kept, together with the character behind it.
            if (join && !broke)
                line += '\\';
            line += CharAt(position);
            ++position;
            continue;
        }
        if (c == '\r' || c == '\n')
            break;
        const int end = LiteralEnd(position);
        if (end > position) {
            line += text.Mid(position, end - position);
            position = end;
            continue;
        }
        line += c;
        ++position;
    }
    return line;
}

wxString AX_CPPScanner::ReadDelimited(wxChar stop1, wxChar stop0, int depth)
{
    wxString result;
    while (SkipIgnored(position)) {
        const wxChar c = CharAt(position);
        // Depth changes before the stops are tested. Started at depth 1 with the stops ',' and
        // ')', the text "f(x, y), b)" gives "f(x, y)", because the inner comma is at depth 2.
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        if (c == '\\' && position + 1 < length) {
            ++position;
            while ((CharAt(position) == '\r' || CharAt(position) == '\n') && position + 1 < length)
                ++position;
            result += CharAt(position);
            ++position;
            continue;
        }
        if ((depth == 1 && c == stop1 && stop1 != 0) || (depth == 0 && c == stop0))
            break;
        const int end = LiteralEnd(position);
        if (end > position) {
            result += text.Mid(position, end - position);
            position = end;
            continue;
        }
        result += c;
        ++position;
    }
    return result;
}

void AX_CPPScanner::SkipBlanks()
{
    while (position < length && IsCppWhitespace(CharAt(position)))
        ++position;
}

bool AX_CPPIfScanner::IsStopChar(wxChar c) const
{
    switch (c) {
    // Operators such as && and == therefore arrive as two words.
    case '!': case '#': case '&': case '(': case ')': case '=': case '|':
        return true;
    default:
        return false;
    }
}

AX_CPPMacScanner::AX_CPPMacScanner(const wxString& source) : AX_CPPScanner(source)
{
    skipDirectiveLines = true;
}

bool AX_CPPMacScanner::IsStopChar(wxChar c) const
{
    // "a+b" comes as three words, so a name is seen by itself whatever operator touches it.
    return !IsIdentifierChar(c);
}
