/*
 * Turns a source text held in memory into tokens and raw text pieces by moving integer offsets
 * over it. LoadFile or SetText fills the text and its cached length, but neither moves the
 * offsets, so Reset has to follow before a new text is read from its start. ReadToken and the raw
 * readers share two primitives: SkipComments passes over what a parser must not see, and
 * ReadQuoted takes literals whole so that brackets and stops inside them do not count. NextToken
 * and PeekToken run the same ReadToken over separate offsets, which CurrentToken brings together
 * again. The raw readers collect into the current token, so helpers that only look ahead save and
 * restore it.
 */
#include "reverse/AX_LexScan.h"

#include "platform/TextFile.h"
#include "reverse/AX_CPreProcessor.h"
#include "reverse/SourceText.h"

#include <wx/strconv.h>

#include <algorithm>
#include <vector>

// Code 1 counts as a blank, so no word or delimiter cut from a text can equal this token.
const wxString LEX_EOF_TOKEN = wxString(wxChar(1), 3);

// One switch for all scanners: setting it on behalf of one import silences ReadElementKey
// everywhere until it is cleared.
bool AX_LexScan::ignoreElementKeys = false;

using namespace SourceText;

namespace {

// ReadElementKey drops a candidate of any other length, which filters out words that merely stand
// where a key could.
constexpr int kElementKeyLength = 39;
// FindText gives up after this many line feeds, counted from its starting offset.
constexpr int kFindTextLineLimit = 1000;

} // namespace

// Compares character by character and checks the bound each time, so a marker cut off by the end
// of the text is no match and i may lie at or behind the end.
bool AX_LexScan::TextAt(int i, const char* what) const
{
    for (int k = 0; what[k]; ++k)
        if (i + k >= length || At(i + k) != static_cast<wxChar>(what[k]))
            return false;
    return true;
}

// A slash is not in the set, because it may start a comment and is looked at separately. As a
// result "a/b" comes out as one token, while "a+b" gives three.
bool AX_LexScan::IsDelimiter(wxChar c) const
{
    switch (c) {
    case '!': case '%': case '&': case '(': case ')': case '*': case '+': case ',':
    case '-': case '.': case ':': case ';': case '<': case '=': case '>': case '[':
    case ']': case '^': case '{': case '|': case '}': case '~':
        return true;
    default:
        return false;
    }
}

// The remembered "#" search holds offsets into the old text and has to be dropped with it. Offsets
// such as pos stay, and may then lie behind the end of a shorter text.
void AX_LexScan::SetText(const wxString& source)
{
    text = source;
    length = static_cast<int>(text.length());
    m_hashSearchFrom = -1;
    m_hashFoundAt = -1;
}

// Answers from the last search when it covers the question. If a search from 100 found a "#" at
// 500, a call from 300 returns 500 at once, while one from 501 scans again. A search without a hit
// stores the length, so later calls from further on are answered as well.
int AX_LexScan::NextHashFrom(int from)
{
    if (m_hashSearchFrom >= 0 && from >= m_hashSearchFrom && from <= m_hashFoundAt)
        return m_hashFoundAt;
    int i = from;
    while (i < length && At(i) != '#')
        ++i;
    m_hashSearchFrom = from;
    m_hashFoundAt = i;
    return i;
}

// The old text is cleared before reading, so a file that cannot be read leaves an empty text
// rather than the previous one.
bool AX_LexScan::LoadFile(const wxString& path, bool preprocess, int languageCode)
{
    fileName = path;
    text.clear();
    errorText.clear();
    length = 0;

    std::string bytes;
    if (!TextFile::ReadBytes(path, bytes)) {
        errorText = wxString::Format("Cannot read file %s\n", path);
        return false;
    }
    // The mark has to go before the ASCII test; its bytes are above 0x7F and would send a plain
    // file through the decoder.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    bytes = TextFile::FromCrLf(bytes);
    // Most sources are plain ASCII: each byte is its own character and no
    // decoder is needed.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    wxString loaded = ascii ? wxString(std::wstring(bytes.begin(), bytes.end()))
                            : wxString::FromUTF8(bytes.data(), bytes.size());
    // Decoding invalid UTF-8 yields an empty string, which the byte count tells apart from an
    // empty file. Latin-1 gives every byte a character, so this second attempt keeps the content.
    if (loaded.empty() && !bytes.empty())
        loaded = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    SetText(loaded);

    // The steps depend on this order, and the first failure ends the load with the preprocessor's
    // own message behind a heading in errorText.
    if (preprocess) {
        AX_CPreProcessor preprocessor(text, languageCode);
        preprocessor.SetMethodCodeInModel(methodCodeInModel);
        if (!preprocessor.ImportMacros(macros)) {
            errorText = "Importing macros failed.\n" + preprocessor.message;
            return false;
        }
        if (!preprocessor.Preprocess()) {
            errorText = "Pre-processing failed.\n" + preprocessor.message;
            return false;
        }
        if (!preprocessor.ApplyMacros()) {
            errorText = "Applying macros failed.\n" + preprocessor.message;
            return false;
        }
        // The readers stop at the cached length, so it must be taken again from the preprocessed
        // text. The "#" search needs no clearing here, since SetText has just done it.
        length = static_cast<int>(text.length());
    }
    return true;
}

// Expects p on the opening marker. Leaves p on the line feed after the closing marker's line, or
// at the end of the text when the closing marker is absent.
void AX_LexScan::SkipUserBlock(int& p, const char* endMarker) const
{
    p += kMarkerLength;
    while (p < length && !TextAt(p, endMarker))
        ++p;
    while (p < length && At(p) != '\n')
        ++p;
}

// Keeps going while one skipped piece directly follows another, and stops at the first other
// character, blanks included: skipping those is up to the caller. Directives set directiveSeen,
// which is cleared by the readers and not here.
bool AX_LexScan::SkipComments(wxString& out, int& p)
{
    const int start = p;
    while (p < length) {
        const wxChar c = At(p);
        if (c == '#') {
            // A "#" starts a directive only when nothing but blanks precedes it on its line. The
            // line feed needs its own test because it is a blank too.
            int back = p - 1;
            while (back >= 0 && At(back) != '\n' && IsBlankChar(At(back)))
                --back;
            if (back < 0 || At(back) == '\n') {
                directiveSeen = true;
                const wxChar continuation = basicMode ? '_' : '\\';
                while (p < length) {
                    const wxChar d = At(p);
                    if (d == '\n' && (p == 0 || At(p - 1) != continuation))
                        break;
                    // A block comment opened on a directive line is left to the outer loop, so
                    // that one ending several lines further down is passed over whole.
                    if (d == '/' && p + 1 < length && At(p + 1) == '*')
                        break;
                    ++p;
                }
                continue;
            }
        }
        if (basicMode) {
            const bool remStart = p + 3 < length &&
                                  IsRemComment(p > 0 ? At(p - 1) : wxChar(' '), c, At(p + 1), At(p + 2),
                                               IsBlankChar(At(p + 3)));
            if (c == '\'' || remStart) {
                while (p < length && At(p) != '\n')
                    ++p;
                continue;
            }
            // The slash forms below do not apply in Basic, so "//" is left for the caller there.
            break;
        }
        if (p + 1 >= length)
            break;
        const wxChar d = At(p + 1);
        if (c == '/' && d == '/') {
            // A user block is passed over with its contents, except for a method block: there just
            // the marker line goes, as an ordinary comment, and the code below it is still
            // scanned. C mode makes the same choice with its own markers in the block comment
            // branch.
            if (!cMode && TextAt(p, kCppBlockBegin) && !TextAt(p + kMarkerLength, kMethodBlock)) {
                SkipUserBlock(p, kCppBlockEnd);
            } else {
                while (p < length && At(p) != '\n')
                    ++p;
            }
            continue;
        }
        if (c == '/' && d == '*') {
            if (cMode && TextAt(p, kCBlockBegin) && !TextAt(p + kMarkerLength, kMethodBlock)) {
                SkipUserBlock(p, kCBlockEnd);
            } else {
                p += 2;
                while (p < length && !(At(p) == '*' && p + 1 < length && At(p + 1) == '/'))
                    ++p;
                // An unclosed comment ends at p == length, where adding 2 would overshoot; the
                // limit keeps p usable as an offset.
                p = std::min(p + 2, length);
            }
            continue;
        }
        break;
    }
    if (!dropComments && p > start)
        out.append(text, start, p - start);
    return p < length;
}

// Returns false with p and out untouched when no literal starts at p, so callers can try it at any
// position. A literal that is never closed runs to the end of the text.
bool AX_LexScan::ReadQuoted(wxString& out, int& p)
{
    if (p >= length)
        return false;
    // The apostrophe starts a comment in Basic, so it quotes only in the other modes.
    auto isQuote = [this](wxChar c) { return c == '"' || (!basicMode && c == '\''); };
    bool escapes = !basicMode;
    int q = p;
    if (!basicMode && At(q) == '@' && q + 1 < length && isQuote(At(q + 1))) {
        // After "@" a backslash is plain text, so @"C:\" ends at its second quote. A doubled quote
        // inside is read as two adjoining literals, which the callers append one after the other
        // to the same text.
        escapes = false;
        ++q;
    }
    if (!isQuote(At(q)))
        return false;
    // The literal is copied as it stands, prefix and quotes included, so the
    // scan only finds where it ends.
    const wxChar quote = At(q);
    ++q;
    while (q < length) {
        const wxChar c = At(q);
        ++q;
        // In Basic a doubled quote stands for one quote inside the literal: "a""b" is a single
        // literal and the scan goes on behind the pair.
        if (basicMode && c == '"' && q < length && At(q) == '"') {
            ++q;
            continue;
        }
        if (escapes && c == '\\') {
            if (q < length)
                ++q;
            continue;
        }
        if (c == quote)
            break;
    }
    // The letter c behind a closing quote marks a Basic character literal and belongs to it.
    if (basicMode && q < length && (At(q) == 'c' || At(q) == 'C'))
        ++q;
    out.append(text, p, q - p);
    p = q;
    return true;
}

void AX_LexScan::ReadToken(wxString& out, int& p)
{
    out.clear();
    directiveSeen = false;
    bool done = false;
    while (!done) {
        if (!SkipComments(out, p))
            break;
        if (p >= length)
            break;
        wxChar c = At(p);
        // A Basic line continuation acts as a blank. p moves onto the line feed, which the blank
        // branch below then skips together with the indentation of the next line.
        if (basicMode && c == '_' && p + 1 < length && At(p + 1) == '\n') {
            c = ' ';
            ++p;
        }
        const bool blank = IsBlankChar(c);
        const bool delimiter = IsDelimiter(c);
        done = blank || delimiter;
        // Literals join what stands next to them, so a prefix as in L"abc" stays in the same
        // token. done is cleared because the character it was computed from has now been consumed.
        if (ReadQuoted(out, p)) {
            done = false;
            continue;
        }
        if (!done) {
            // The rest of a plain word needs none of the checks above: no
            // comment, directive or literal starts inside it.
            const int start = p++;
            // Basic words advance one character per round, because a run would pass over an
            // underscore that continues the line.
            if (!basicMode)
                while (p < length && IsPlainWordChar(At(p)))
                    ++p;
            out.append(text, start, p - start);
        } else if (blank) {
            while (p < length && IsBlankChar(At(p)))
                ++p;
            // Leading blanks do not finish a token; only blanks behind collected text do.
            if (out.empty())
                done = false;
        } else {
            if (out.empty()) {
                out = c;
                ++p;
            }
        }
    }
    // Text collected before the end is delivered first; the end token comes with the next call.
    if (p >= length && out.empty())
        out = LEX_EOF_TOKEN;
}

void AX_LexScan::Reset()
{
    pos = 0;
    peekPos = 0;
    errorPos = 0;
    lastValidPos = 0;
    directiveSeen = false;
}

// Repeated calls look further ahead, one token each. The call also overwrites directiveSeen, so
// read that flag for the current token before peeking.
const wxString& AX_LexScan::PeekToken()
{
    ReadToken(peekToken, peekPos);
    return peekToken;
}

const wxString& AX_LexScan::NextToken()
{
    ReadToken(token, pos);
    return token;
}

// NextToken leaves peekPos behind, so call this before the first peek after it; otherwise the
// look-ahead goes on from its old place.
const wxString& AX_LexScan::CurrentToken()
{
    peekPos = pos;
    peekToken.clear();
    return token;
}

// In "int foo" with pos at the end, the first loop moves onto the last "o" and the second back to
// the blank at 3, so the next token is "foo" again.
void AX_LexScan::StepBack()
{
    if (pos > length)
        pos = length;
    while (pos > 0 && (pos >= length || IsBlankChar(At(pos))))
        --pos;
    while (pos > 0 && !IsBlankChar(At(pos)) && !IsDelimiter(At(pos)))
        --pos;
}

// The stop is left unread with p on it. Stops inside comments and literals do not count, and with
// both stops 0 the rest of the text is taken.
void AX_LexScan::ReadUntil(wxString& out, int& p, wxChar stop1, wxChar stop2)
{
    out.clear();
    directiveSeen = false;
    while (SkipComments(out, p)) {
        if (ReadQuoted(out, p))
            continue;
        const wxChar c = At(p);
        if ((stop1 != 0 && c == stop1) || (stop2 != 0 && c == stop2))
            break;
        out += c;
        ++p;
    }
}

wxString AX_LexScan::ReadUntil(wxChar stop1, wxChar stop2)
{
    ReadUntil(token, pos, stop1, stop2);
    return token;
}

// Writes into the current token even when p is not pos, so a caller that only looks ahead has to
// save it. The stop stays unread, and without one the text is read to its end.
wxString AX_LexScan::ReadBracketed(int& p, const wxChar (&stops)[3], const wxChar (&opens)[3],
                                   const wxChar (&closes)[3], bool escapesInBasic)
{
    token.clear();
    directiveSeen = false;
    int depths[3] = {0, 0, 0};
    wxChar previous = ' ';
    auto special = [&](wxChar c) {
        if (c == '/' || c == '#' || c == '"' || c == '\'' || c == '@' || c == '\\')
            return true;
        // Unused slots hold 0, and without this test a character of code 0 in the text would match
        // them.
        if (c == 0)
            return false;
        for (int k = 0; k < 3; ++k)
            if (c == stops[k] || c == opens[k] || c == closes[k])
                return true;
        return false;
    };
    while (SkipComments(token, p)) {
        if (ReadQuoted(token, p)) {
            previous = token.Last();
            continue;
        }
        const wxChar c = At(p);
        if (!basicMode && !special(c)) {
            // A run of characters that start no comment, literal or
            // bracket and stop nothing is copied at once.
            const int start = p++;
            while (p < length && !special(At(p)))
                ++p;
            token.append(text, start, p - start);
            // The bracket test below needs the character directly before a bracket, here the last
            // one of the run.
            previous = At(p - 1);
            continue;
        }
        const bool outside = depths[0] == 0 && depths[1] == 0 && depths[2] == 0;
        // Stops are tested before brackets are counted. With stop "," and the pair "()", reading
        // "f(a, b), c" passes the first comma at depth 1 and ends on the second. A backslash does
        // not protect a stop.
        if (outside && c != 0 && (c == stops[0] || c == stops[1] || c == stops[2]))
            break;
        if ((basicMode && !escapesInBasic) || previous != '\\') {
            // A pair counts only while the other two are closed; a close
            // without its open is text, so a depth never goes below zero.
            for (int k = 0; k < 3; ++k) {
                // In "([)]" the "[" is ignored while "(" is open, ")" closes it, and the last "]"
                // finds no open partner and is plain text.
                if (depths[(k + 1) % 3] != 0 || depths[(k + 2) % 3] != 0)
                    continue;
                if (opens[k] != 0 && c == opens[k])
                    ++depths[k];
                else if (closes[k] != 0 && c == closes[k] && depths[k] > 0)
                    --depths[k];
            }
        }
        token += c;
        previous = c;
        ++p;
    }
    return token;
}

// Moves the caller's p and leaves pos alone; the shorter overloads read from pos and repeat a stop
// to fill the three slots.
wxString AX_LexScan::ReadBalanced(int& p, wxChar stop1, wxChar stop2, wxChar stop3, wxChar open, wxChar close)
{
    return ReadBracketed(p, {stop1, stop2, stop3}, {open, 0, 0}, {close, 0, 0}, false);
}

wxString AX_LexScan::ReadBalanced(wxChar stop, wxChar open, wxChar close)
{
    return ReadBalanced(pos, stop, stop, stop, open, close);
}

wxString AX_LexScan::ReadBalanced(wxChar stop1, wxChar stop2, wxChar open, wxChar close)
{
    return ReadBalanced(pos, stop1, stop2, stop2, open, close);
}

wxString AX_LexScan::ReadBalanced(wxChar stop1, wxChar stop2, wxChar stop3, wxChar open, wxChar close)
{
    return ReadBalanced(pos, stop1, stop2, stop3, open, close);
}

wxString AX_LexScan::ReadNested(wxChar stop1, wxChar stop2, wxChar stop3, wxChar open1, wxChar close1,
                                wxChar open2, wxChar close2, wxChar open3, wxChar close3)
{
    return ReadBracketed(pos, {stop1, stop2, stop3}, {open1, open2, open3}, {close1, close2, close3}, false);
}

// From "int a = f(1, 2), int b)" this gives "int a = f(1, 2)" and leaves pos on the comma, so the
// caller can tell whether another parameter follows.
wxString AX_LexScan::ReadArgument()
{
    return ReadBracketed(pos, {',', ')', ')'}, {'(', 0, 0}, {')', 0, 0}, true);
}

// Decides by what follows the parameter list: "Sub(x)" at the end of its line gives true, "Sub(x)
// Foo(x)" gives false. Nothing in the scanner moves, and keyword is set as soon as the word fits,
// even if the answer is then false.
bool AX_LexScan::IsBlockLambdaAt(int p, wxString& keyword) const
{
    const auto wordChar = [](wxChar c) { return wxIsalnum(c) || c == '_'; };
    // Rejects the tail of a longer word, a member name behind a dot and a name in square brackets.
    if (p > 0 && (wordChar(At(p - 1)) || At(p - 1) == '.' || At(p - 1) == '['))
        return false;
    int q = p;
    while (q < length && wordChar(At(q)))
        ++q;
    // Compared in place: this runs at every word of a Basic body.
    const auto wordIs = [&](const char* lower) {
        int i = 0;
        for (; lower[i] != '\0'; ++i)
            if (p + i >= q || LowerAscii(At(p + i)) != static_cast<wxChar>(lower[i]))
                return false;
        return p + i == q;
    };
    if (wordIs("sub"))
        keyword = wxS("sub");
    else if (wordIs("function"))
        keyword = wxS("function");
    else
        return false;
    while (q < length && (At(q) == ' ' || At(q) == '\t'))
        ++q;
    // A named declaration such as "Sub Foo(" fails here, since a lambda has its parenthesis
    // directly after the keyword.
    if (q >= length || At(q) != '(')
        return false;
    // The parameter list, then an optional "As" clause.
    for (int depth = 0; q < length; ++q) {
        const wxChar c = At(q);
        if (c == '"') {
            ++q;
            while (q < length && At(q) != '"' && At(q) != '\n')
                ++q;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            ++q;
            // Depth is needed because a parameter can carry its own parentheses, as in "Sub(x() As
            // Integer)"; only the outer one ends the list.
            break;
        } else if (c == '\n' && (q == 0 || At(q - 1) != '_')) {
            return false;
        }
    }
    const auto skipBlanks = [&] {
        while (q < length && (At(q) == ' ' || At(q) == '\t'))
            ++q;
    };
    skipBlanks();
    if (q + 2 < length && LowerAscii(At(q)) == 'a' && LowerAscii(At(q + 1)) == 's' && !wordChar(At(q + 2))) {
        q += 2;
        skipBlanks();
        for (int depth = 0; q < length; ++q) {
            const wxChar c = At(q);
            if (c == '(')
                ++depth;
            else if (c == ')' && depth > 0)
                --depth;
            else if (depth == 0 && !wordChar(c) && c != '.')
                break;
        }
        skipBlanks();
    }
    // A lambda whose statements follow on later lines ends with its own
    // "End Sub" or "End Function"; one with a statement on its own line does not.
    return q >= length || At(q) == '\n' || At(q) == '\r' || At(q) == '\'';
}

wxString AX_LexScan::ReadUntilEnd(const wxString& word)
{
    const wxString stop = word.Lower();
    // The multi-line lambdas ("Sub(x)", "Function(x)" ending their line) open
    // inside the body: each "End" of their keyword closes the innermost one
    // and stays in the body.
    std::vector<wxString> lambdas;
    wxString pending;
    bool endPending = false;
    // The caller may already have read "End" as the current token. It is taken over here, before
    // token is cleared to collect the body.
    if (token.Lower() == wxS("end")) {
        pending = token;
        endPending = true;
    }
    token.clear();
    directiveSeen = false;
    while (true) {
        if (!SkipComments(token, pos))
            break;
        // An "End" needs three letters and a blank, so the search is over when fewer than four
        // characters remain.
        if (pos + 3 >= length)
            break;
        if (!endPending) {
            if (LowerAscii(At(pos)) == 'e' && LowerAscii(At(pos + 1)) == 'n' && LowerAscii(At(pos + 2)) == 'd' &&
                IsBlankChar(At(pos + 3))) {
                pending = text.Mid(pos, 3);
                pos += 3;
            } else {
                const wxChar first = LowerAscii(At(pos));
                wxString lambda;
                if ((first == 's' || first == 'f') && IsBlockLambdaAt(pos, lambda))
                    lambdas.push_back(lambda);
                token += At(pos);
                ++pos;
                continue;
            }
        }
        // An "End" taken over from the current token lost its blank to the
        // tokenizer; one read here keeps its blanks in `blanks`.
        wxString blanks = endPending ? wxString(" ") : wxString();
        endPending = false;
        while (pos < length && IsBlankChar(At(pos)))
            blanks += At(pos++);
        wxString found;
        while (pos < length && !IsBlankChar(At(pos)) && !IsDelimiter(At(pos)))
            found += At(pos++);
        const wxString closed = found.Lower();
        // When reading up to "End Sub" with a "Sub(x)" block inside, the first "End Sub" removes
        // the lambda from the list and stays in the body; the second finds the list empty and
        // stops. Neither word of that final statement enters the body.
        if (!lambdas.empty() && lambdas.back() == closed)
            lambdas.pop_back();
        else if (closed == stop)
            break;
        // A nested End statement stays in the body exactly as written.
        token += pending + blanks + found;
        pending.clear();
    }
    return token;
}

// Runs of c are taken together, so ";; ;" counts as one. The next token is read only when c
// occurred; otherwise the current one is kept.
bool AX_LexScan::SkipPast(wxChar c, bool readNext)
{
    bool found = false;
    while (true) {
        // The result can be ignored because the end of the text is tested right after.
        SkipComments(token, pos);
        if (pos >= length)
            break;
        const wxChar d = At(pos);
        if (d == c || IsBlankChar(d)) {
            if (d == c)
                found = true;
            ++pos;
        } else {
            break;
        }
    }
    if (found && readNext)
        ReadToken(token, pos);
    return found;
}

void AX_LexScan::SkipBlankChars()
{
    while (pos < length && IsBlankChar(At(pos)))
        ++pos;
}

void AX_LexScan::SkipToLineEnd()
{
    while (pos < length && At(pos) != '\n')
        ++pos;
}

// Zero or a negative value stands for the current reading position.
void AX_LexScan::SetErrorPos(int position)
{
    errorPos = position > 0 ? position : pos;
}

int AX_LexScan::LineAt(int offset) const
{
    const int end = std::min(std::max(offset, 0), length);
    int line = 1;
    for (int i = 0; i < end; ++i)
        if (At(i) == '\n')
            ++line;
    return line;
}

// Looks ahead without moving pos. "// Foo = Bar;" gives "Foo" and "Bar"; without "=" the whole
// rest of the line becomes the name and the value stays empty.
void AX_LexScan::ReadTrailingMarker(wxString& name, wxString& value, bool afterBody)
{
    const wxString savedToken = token;
    const bool savedDirective = directiveSeen;
    name.clear();
    value.clear();
    int i = pos;
    if (afterBody) {
        int p = pos;
        // pos has to be behind the opening brace: the read then ends on the brace that closes the
        // body, nested pairs being counted. It overwrites token and directiveSeen, hence the
        // copies above.
        ReadBalanced(p, '}', '}', '}', '{', '}');
        i = p + 1;
    }
    bool found = false;
    while (i + 1 < length) {
        if (At(i) == '/' && At(i + 1) == '/') {
            found = true;
            i += 2;
            break;
        }
        // The line feed is itself a blank and needs its own test, or a comment on the next line
        // would be taken for this one.
        if (At(i) == '\n' || !IsBlankChar(At(i)))
            break;
        ++i;
    }
    if (found) {
        while (i < length && At(i) != '=' && At(i) != '\n')
            name += At(i++);
        if (i < length && At(i) == '=') {
            ++i;
            while (i < length && At(i) != ';' && At(i) != '\n')
                value += At(i++);
        }
    }
    name.Trim(true).Trim(false);
    value.Trim(true).Trim(false);
    token = savedToken;
    directiveSeen = savedDirective;
}

// The text behind the plus sign, up to a semicolon or line end, is trimmed and must equal the word
// exactly, case included. pos does not move.
bool AX_LexScan::HasTrailingPlusComment(const wxString& word, bool afterBody)
{
    const wxString savedToken = token;
    const bool savedDirective = directiveSeen;
    int i = pos;
    if (afterBody) {
        int p = pos;
        if (basicMode) {
            wxString scratch;
            ReadUntil(scratch, p, '\'', '\'');
        } else {
            ReadBalanced(p, '}', '}', '}', '{', '}');
        }
        i = p + 1;
    }
    const wxChar mark = basicMode ? '\'' : '/';
    bool found = false;
    while (i + 2 < length) {
        if (At(i) == mark && At(i + 1) == mark && At(i + 2) == '+') {
            found = true;
            i += 3;
            break;
        }
        if (At(i) == '\n' || !IsBlankChar(At(i)))
            break;
        ++i;
    }
    wxString commentText;
    if (found) {
        while (i < length && At(i) != ';' && At(i) != '\r' && At(i) != '\n')
            commentText += At(i++);
        commentText.Trim(true).Trim(false);
    }
    token = savedToken;
    directiveSeen = savedDirective;
    return found && commentText == word;
}

// Unlike the other comment tests, a hit moves pos behind the marker character, ready to read what
// follows; a miss leaves it in place.
bool AX_LexScan::HasMarkerComment(wxChar c)
{
    for (int i = pos; i + 2 < length; ++i) {
        if (At(i) == '/' && At(i + 1) == '/' && At(i + 2) == c) {
            pos = i + 3;
            return true;
        }
        if (At(i) == '\n' || !IsBlankChar(At(i)))
            return false;
    }
    return false;
}

// A key is accepted only behind a word ending in "D": on the previous line after "D=", otherwise
// as the word following the next word that begins at a "#". That "#" may lie any distance ahead.
wxString AX_LexScan::ReadElementKey(bool fromPreviousLine)
{
    if (ignoreElementKeys || length == 0)
        return wxString();
    wxString key;
    const int start = std::min(pos, length);
    if (fromPreviousLine) {
        int i = start;
        while (i > 0 && (i >= length || At(i) != '\n'))
            --i;
        // i is on the line feed ending the previous line, so end is that line's last character;
        // the walk back then stops at its last "=" or at its start.
        const int end = std::max(i - 1, 0);
        i = end;
        while (i > 0 && At(i) != '\n' && At(i) != '=')
            --i;
        if (i > 0 && i < length - 1 && At(i) == '=' && At(i - 1) == 'D')
            key = text.Mid(i + 1, end - i);
    } else {
        int i = NextHashFrom(start);
        while (i < length && !IsBlankChar(At(i)))
            ++i;
        if (i > 0 && i < length - 1 && At(i - 1) == 'D') {
            // Exactly one blank may separate the key from the word before it; with two, the key is
            // empty and fails the length test.
            int e = i + 1;
            while (e < length && !IsBlankChar(At(e)))
                ++e;
            key = text.Mid(i + 1, e - i - 1);
        }
    }
    key.Trim(true).Trim(false);
    if (static_cast<int>(key.length()) != kElementKeyLength)
        key.clear();
    return key;
}

bool AX_LexScan::SeekTokens(const wxString& pattern)
{
    // The pattern is split by the base class with default switches, whatever language this scanner
    // reads, so its tokens must come out the same under both rules.
    AX_LexScan patternScan;
    patternScan.SetText(pattern);
    patternScan.Reset();
    const wxString first = patternScan.NextToken();
    if (first == LEX_EOF_TOKEN)
        return false;
    bool matching = false;
    while (pos < length) {
        if (!matching) {
            if (NextToken() == first) {
                matching = true;
                // Aligning the look-ahead first lets the peek show whether the pattern has just
                // one token, without consuming its second.
                patternScan.CurrentToken();
                if (patternScan.PeekToken() == LEX_EOF_TOKEN)
                    return true;
            }
        } else {
            const wxString expected = patternScan.NextToken();
            if (expected == LEX_EOF_TOKEN)
                return true;
            // The first place where the opening token fits decides: for the pattern "a b" the text
            // "a c a b" gives false, with pos behind "c".
            if (NextToken() != expected)
                return false;
        }
    }
    // When the match ends together with the text, the loop stops before it sees the end of the
    // pattern, so that is checked here.
    return matching && patternScan.NextToken() == LEX_EOF_TOKEN;
}

// On success p is the offset of the match; on failure it has still moved, so pass a copy if the
// start is needed again.
bool AX_LexScan::FindText(int& p, const wxString& what)
{
    if (p < 0 || what.empty())
        return false;
    const int whatLength = static_cast<int>(what.length());
    int lineFeeds = 0;
    while (p < length) {
        if (lineFeeds >= kFindTextLineLimit)
            return false;
        if (At(p) == '\n')
            ++lineFeeds;
        if (p + whatLength <= length && text.compare(p, whatLength, what) == 0)
            return true;
        ++p;
    }
    return false;
}

// Searches from the start of the text whatever pos is. A hit at the very beginning returns 0, so
// compare with -1; a miss also rewinds pos to 0.
int AX_LexScan::SeekText(const wxString& what)
{
    const size_t found = text.find(what);
    if (found == wxString::npos) {
        pos = 0;
        return -1;
    }
    pos = static_cast<int>(found);
    return pos;
}

// Repairs a split where the name starts with a delimiter. "int foo" and "[3]" are joined and cut
// at the last blank, giving "int" and "foo[3]".
void AX_LexScan::SplitTypeAndName(wxString& type, wxString& name)
{
    if (name.empty() || !IsDelimiter(name[0]))
        return;
    const wxString joined = type + name;
    int blank = static_cast<int>(joined.length()) - 1;
    while (blank >= 0 && !IsBlankChar(joined[blank]))
        --blank;
    // With no blank to cut at, as in "int*", everything is the type and the name gets a
    // placeholder.
    if (blank <= 0) {
        type = joined;
        name = "_x";
        return;
    }
    name = joined.Mid(blank);
    type = joined.Left(blank);
    name.Trim(true).Trim(false);
    type.Trim(true).Trim(false);
}

// Only line feeds turn into blanks; tabs and other codes below 30 vanish, so "a\tb\nc" becomes "ab
// c".
void AX_LexScan::JoinLines(wxString& value)
{
    wxString joined;
    joined.reserve(value.length());
    for (wxChar c : value) {
        if (c == '\n')
            joined += ' ';
        else if (static_cast<unsigned>(c) >= 30)
            joined += c;
    }
    joined.Trim(true).Trim(false);
    value = joined;
}

// Moves the bracket groups in front of trailing "*" and "&": type "int*" with name "a[2][3]"
// becomes "int[2][3]*" and "a". A group without its closing bracket takes the rest of the name.
void AX_LexScan::MoveArraySuffix(wxString& type, wxString& name)
{
    const size_t open = name.find('[');
    if (open == wxString::npos)
        return;
    size_t end = open;
    while (end < name.length() && name[end] == '[') {
        const size_t close = name.find(']', end);
        if (close == wxString::npos) {
            end = name.length();
            break;
        }
        end = close + 1;
    }
    const wxString groups = name.Mid(open, end - open);
    name.Remove(open, end - open);
    size_t keep = type.length();
    while (keep > 0 && (type[keep - 1] == '*' || type[keep - 1] == '&'))
        --keep;
    type = type.Left(keep) + groups + type.Mid(keep);
}

void AX_LexScan::StripComments(const wxString& source, wxString& out)
{
    out.clear();
    const size_t n = source.length();
    size_t i = 0;
    while (i < n) {
        const wxChar c = source[i];
        if (c == '"' || c == '\'') {
            // A literal is copied whole: comment starts inside it are text.
            out += c;
            ++i;
            // A literal ends at the line feed at the latest, so a stray apostrophe affects just
            // its own line.
            while (i < n && source[i] != '\n') {
                const wxChar d = source[i];
                out += d;
                ++i;
                if (d == '\\' && i < n) {
                    out += source[i];
                    ++i;
                } else if (d == c) {
                    break;
                }
            }
            continue;
        }
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            while (i < n && source[i] != '\n')
                ++i;
            // The line feed goes with the comment, so "a // x" and a following line "b" come out
            // as "a b" on one line.
            if (i < n)
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            i += 2;
            while (i < n && !(source[i] == '*' && i + 1 < n && source[i + 1] == '/'))
                ++i;
            i = std::min(i + 2, n);
            continue;
        }
        out += c;
        ++i;
    }
}
