#pragma once
// The character reader of the preprocessor: it delivers words, the rest of a
// line or a stretch up to a stop character from a text it does not own, and
// passes over what the preprocessor must not look at: comments, the code
// generators' user blocks other than method bodies and, for the macro reader,
// whole directive lines. Quoted literals are read whole, so comment starts
// inside them are text. Subclasses change only the characters that end a word.

#include <wx/string.h>

// Space, tab, line feed and carriage return.
inline bool IsCppWhitespace(wxChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class AX_CPPScanner
{
public:
    explicit AX_CPPScanner(const wxString& source);
    virtual ~AX_CPPScanner() = default;

    virtual bool IsStopChar(wxChar c) const { return c == '#'; }

    void SetOptions(bool vbMode, bool cMode);
    // Code 0 at or beyond the length.
    wxChar CharAt(int p) const { return p >= 0 && p < length ? text.wx_str()[p] : wxChar(0); }
    // Moves p over ignorable text; whether p is still inside the text.
    bool SkipIgnored(int& p) const;
    // The next word, or an empty text at the end of the text.
    wxString ReadWord();
    // The word ReadWord would give; the position stays.
    wxString PeekWord();
    // The rest of the current line; with join, continued lines become one.
    wxString ReadRestOfLine(bool join);
    // The text up to stop1 at depth 1 or stop0 at depth 0 (not consumed).
    wxString ReadDelimited(wxChar stop1, wxChar stop0, int depth);
    void SkipBlanks();

    int position = 0;
    int length = 0;
    bool quoteSeen = false;
    bool vbMode = false;
    bool cMode = false;
    bool skipDirectiveLines = false;
    wxString lastWord;
    const wxString& text;

protected:
    bool TextAt(int p, const char* what) const;
    // The end of a quoted literal starting at p, or -1 when none starts there.
    int LiteralEnd(int p) const;
};

// Reads the expression of a "#if" line: each of ! # & ( ) = | stands alone.
class AX_CPPIfScanner : public AX_CPPScanner
{
public:
    explicit AX_CPPIfScanner(const wxString& source) : AX_CPPScanner(source) {}
    bool IsStopChar(wxChar c) const override;
};

// Reads source text name by name when macros are applied; directive lines are
// passed over.
class AX_CPPMacScanner : public AX_CPPScanner
{
public:
    explicit AX_CPPMacScanner(const wxString& source);
    bool IsStopChar(wxChar c) const override;
};
