#pragma once
// The tokenizer of reverse engineering. It holds a whole source text (a file or
// a one-line text typed by the user) and reads it by index: tokens on demand
// with a look-ahead that does not move the reading position, raw-text readers
// for bodies, initial values and argument lists, and readers of the comment
// that stands above a declaration. Comments and preprocessor lines never reach
// a parser as tokens. Language scanners set the delimiter set and the switches.

#include "reverse/TokenTests.h"

#include <wx/string.h>

// Delivered by ReadToken once the text is exhausted: three characters of code 1.
extern const wxString LEX_EOF_TOKEN;

// Space, tab, line feed, carriage return and every code below 30.
inline bool IsBlankChar(wxChar c)
{
    return c == ' ' || static_cast<unsigned>(c) < 30;
}

class AX_LexScan
{
public:
    AX_LexScan() = default;
    AX_LexScan(const AX_LexScan&) = default;
    AX_LexScan& operator=(const AX_LexScan&) = default;
    virtual ~AX_LexScan() = default;

    virtual bool IsDelimiter(wxChar c) const;
    // The text to scan; positions, tokens and flags stay.
    virtual void SetText(const wxString& source);
    // Reads a source file (CR LF becomes LF, a UTF-8 byte-order mark is passed
    // over, text that is not UTF-8 is read as Latin-1) and runs the
    // preprocessor over it when asked. False with `errorText` set on failure.
    virtual bool LoadFile(const wxString& path, bool preprocess, int languageCode);
    // Moves p over comments, preprocessor lines and foreign user blocks; with
    // `dropComments` off the skipped text is appended to out. True while p is
    // inside the text.
    virtual bool SkipComments(wxString& out, int& p);
    // Appends a whole quoted literal starting at p and moves behind it.
    virtual bool ReadQuoted(wxString& out, int& p);
    // Reads a "// name = value;" comment on the rest of the line.
    virtual void ReadTrailingMarker(wxString& name, wxString& value, bool afterBody);
    // Whether a "//+word" comment ("''+word" in Basic mode) follows on the line.
    virtual bool HasTrailingPlusComment(const wxString& word, bool afterBody);
    virtual void Reset();
    virtual wxString GetText() const { return text; }
    virtual void ReadToken(wxString& out, int& p);
    // The token readers return the scanner's own token, valid until the
    // next read: copy it to keep it.
    virtual const wxString& PeekToken();
    virtual const wxString& NextToken();
    // Rewinds the look-ahead to the current token and returns it.
    virtual const wxString& CurrentToken();
    // Moves back onto the blank or delimiter before the last word.
    virtual void StepBack();

    // Raw text up to either stop character (code 0 never stops).
    void ReadUntil(wxString& out, int& p, wxChar stop1, wxChar stop2);
    wxString ReadUntil(wxChar stop1, wxChar stop2);
    // Raw text into `token` up to a stop met at nesting depth 0.
    wxString ReadBalanced(int& p, wxChar stop1, wxChar stop2, wxChar stop3, wxChar open, wxChar close);
    wxString ReadBalanced(wxChar stop, wxChar open, wxChar close);
    wxString ReadBalanced(wxChar stop1, wxChar stop2, wxChar open, wxChar close);
    wxString ReadBalanced(wxChar stop1, wxChar stop2, wxChar stop3, wxChar open, wxChar close);
    // Raw text into `token` up to a stop met outside all three bracket pairs.
    wxString ReadNested(wxChar stop1, wxChar stop2, wxChar stop3, wxChar open1, wxChar close1,
                        wxChar open2, wxChar close2, wxChar open3, wxChar close3);
    // One parameter of a parameter list, up to "," or ")" at depth 0.
    wxString ReadArgument();
    // Basic block body up to "End" followed by the word; consumes the stop.
    wxString ReadUntilEnd(const wxString& word);
    // Skips blanks, comments and occurrences of c; whether c occurred.
    bool SkipPast(wxChar c, bool readNext);
    void SkipBlankChars();
    void SkipToLineEnd();
    void SetErrorPos(int position);
    int LineAt(int offset) const;
    int CurrentLine() const { return LineAt(pos); }
    int ErrorLine() const { return LineAt(errorPos); }
    int LastValidLine() const { return LineAt(lastValidPos); }
    // The element key that the code generators wrote at an operation.
    wxString ReadElementKey(bool fromPreviousLine);
    // Whether the tokens of the pattern follow each other ahead.
    bool SeekTokens(const wxString& pattern);
    bool FindText(int& p, const wxString& what);
    int SeekText(const wxString& what);
    bool HasMarkerComment(wxChar c);
    void SplitTypeAndName(wxString& type, wxString& name);
    static void JoinLines(wxString& value);
    static void MoveArraySuffix(wxString& type, wxString& name);
    static void StripComments(const wxString& source, wxString& out);

    // The element key line that code generation wrote above the declaration
    // at start ("attr=kv:...", "asse=kv:...", "class=kv:..." with the words
    // after the key), from its key word to the end of the line; empty when
    // there is none.
    wxString KeyLineAbove(int start) const;
    // Comment readers: the comment directly above the declaration at start.
    void GetCommentWithAnnotations(int start, wxString& comment, wxString& annotations) const;
    void GetBlockComment(int start, wxString& comment, bool skipElementKey) const;
    void GetLineComment(int start, wxString& comment, wxString& attributes) const;
    void GetVBComment(int start, wxString& comment, wxString& attributes) const;

    // While set, ReadElementKey gives nothing: imported code never binds to
    // existing model elements through keys.
    static bool ignoreElementKeys;

    wxString token;
    wxString peekToken;
    wxString text;
    wxString fileName;
    int pos = 0;
    int peekPos = 0;
    int errorPos = 0;
    int length = 0;
    int lastValidPos = 0;
    int internalCode = 1;
    bool directiveSeen = false;
    bool cMode = false;
    bool dropComments = true;
    bool basicMode = false;
    wxString macros;
    wxString errorText;
    // The model keeps operation bodies itself: the preprocessor then resolves
    // no conditional sections (front ends copy the model setting here).
    bool methodCodeInModel = false;

protected:
    wxChar At(int i) const { return text.wx_str()[i]; }
    // A character that may stand inside a word without ending it or
    // starting a comment, directive or literal.
    bool IsPlainWordChar(wxChar c) const
    {
        return !IsBlankChar(c) && c != '/' && c != '#' && c != '"' && c != '\'' && c != '@' &&
               !IsDelimiter(c);
    }
    bool TextAt(int i, const char* what) const;

private:
    // The raw readers' common loop: up to a stop met outside all pairs. A
    // backslash before a bracket keeps it from counting (in Basic mode only
    // with escapesInBasic).
    wxString ReadBracketed(int& p, const wxChar (&stops)[3], const wxChar (&opens)[3], const wxChar (&closes)[3],
                           bool escapesInBasic);
    void BlockCommentAbove(int start, wxString& comment, bool skipElementKey, bool annotationRule) const;
    void LineCommentAbove(int start, wxString& comment, wxString& attributes, bool basic) const;
    void SkipUserBlock(int& p, const char* endMarker) const;
    // Whether a Basic lambda whose statements stand on the lines below it
    // ("Sub(x)" or "Function(x) As T" at the end of its line) begins at p;
    // `keyword` receives "sub" or "function".
    bool IsBlockLambdaAt(int p, wxString& keyword) const;
    // The first "#" at or after `from`, or `length`.
    int NextHashFrom(int from);

    // The last search for a "#": none lies from m_hashSearchFrom up to
    // m_hashFoundAt, so the operations of a file without user blocks do not
    // each read the rest of the file again.
    int m_hashSearchFrom = -1;
    int m_hashFoundAt = -1;
};
