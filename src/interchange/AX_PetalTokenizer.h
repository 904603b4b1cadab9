#pragma once
// The token stream of a petal text: parentheses and commas, words and numbers,
// quoted strings and "|" blocks of continued lines. The text is read byte by
// byte; tokens become Unicode through the character set of the file. The
// tokenizer counts lines for the import log and can look ahead without moving.

#include "interchange/AX_PetalCharSet.h"

#include <wx/string.h>

#include <cstddef>
#include <string>

struct PetalToken
{
    enum class Kind { End, Open, Close, Comma, Text };
    Kind kind = Kind::End;
    // The token's bytes: the delimiter itself, or a text without its quotes
    // (a "|" block holds its lines with their line breaks, without the bars).
    std::string bytes;

    bool Is(Kind k) const { return kind == k; }
};

class AX_PetalTokenizer
{
public:
    // A place in the text to come back to after looking ahead.
    struct Mark
    {
        size_t position = 0;
        int line = 0;
    };
    // A text set aside while another one is read.
    struct Source
    {
        std::string text;
        size_t position = 0;
        AX_PetalCharSet charSet;
    };

    // Starts reading a new text from its beginning, in the ANSI character set,
    // and returns the text that was being read. The line counter goes on.
    Source SetText(std::string text);
    // Puts back a text set aside by SetText, where it was left.
    void Restore(Source source);

    PetalToken Next();
    PetalToken Peek();
    // The kind of the next token, found from its first character without
    // reading it; the position does not move.
    PetalToken::Kind PeekKind() const;
    // The next token as text; the empty text at the end.
    wxString NextToken() { return Text(Next()); }
    wxString PeekToken() { return Text(Peek()); }
    // True when only blanks are left.
    bool AtEnd();
    // Whether the next non-blank character is `c`; 'X' asks for a double quote
    // or an at sign. False at the end; the position does not move.
    bool NextCharIs(char c) const;
    // Passes over everything up to the parenthesis that closes the current
    // group, which stays unread. Quoted texts and blocks are passed whole.
    void SkipToClose();

    wxString Text(const PetalToken& token) const { return m_charSet.Decode(token.bytes); }
    void SetCharSet(int charSet) { m_charSet = AX_PetalCharSet(charSet); }
    const AX_PetalCharSet& CharSet() const { return m_charSet; }

    // Zero-based line of the text being read.
    int Line() const { return m_line; }
    Mark GetMark() const { return Mark{m_position, m_line}; }
    void SetMark(const Mark& mark);

    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool IsDelimiter(char c) { return c == '(' || c == ')' || c == ',' || c == '|'; }

private:
    void SkipBlanks();
    // The position of the first non-blank character from the current one on
    // (the end of the text when there is none). The readers look ahead from
    // the same place several times before they read on, over the deep
    // indentation of the files: the blanks are scanned once per place.
    size_t NextNonBlank() const;
    void ReadBlock(std::string& out);
    static bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
    // The position after the line break at `position` (CR, LF, CR LF or LF CR).
    size_t SkipLineBreak(size_t position) const;
    // Appends the line break at `position` to `out`; the position after it.
    size_t AppendLineBreak(size_t position, std::string& out) const;
    void ReadWord(std::string& out);

    std::string m_text;
    size_t m_position = 0;
    int m_line = 0;
    AX_PetalCharSet m_charSet;
    // The last scan of blanks: where it started, where they end and how many
    // line feeds they hold. It holds while the position stays there.
    static constexpr size_t kNoScan = static_cast<size_t>(-1);
    mutable size_t m_blanksFrom = kNoScan;
    mutable size_t m_blanksEnd = 0;
    mutable int m_blankLines = 0;
};
