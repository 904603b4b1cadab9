#pragma once
// The parser of KorvantaScript: a hand-written recursive-descent parser over
// its own tokenizer that fills a KLCode with the program tree. It stops at the
// first error and keeps it with its line. Each parse procedure carries the
// grammar it reads in a comment.

#include "script/KLCode.h"
#include "script/ScriptLimits.h"

#include <wx/string.h>

class KLScript
{
public:
    KLScript(KLCode& code, const wxString& text, const ScriptLimits& limits = ScriptLimits());
    KLScript(const KLScript&) = delete;
    KLScript& operator=(const KLScript&) = delete;

    // Parses the whole text into the code object; false after an error.
    bool Parse();

    const wxString& GetError() const { return m_error; }
    int GetErrorLine() const { return m_errorLine; }

    // --- tokenizer ---
    // Reads the next token from the position; empty at the end of the text.
    wxString NextToken();
    // The last token read; the next look-ahead starts at the position again.
    wxString CurrentToken();
    // The token after the last look-ahead (or after the position), without
    // moving the position.
    wxString PeekToken();
    // 1 plus the number of line feeds before the position.
    int LineNumber();

private:
    bool CheckType(const wxString& token, bool allowCore);
    bool CheckId(const wxString& token);
    // Keeps the first error: the message with the argument in place of its
    // "%s" (a message without one gets " '%s'" appended first).
    void SetError(const wxString& message, const wxString& argument);

    bool ParseSub(SubDef& sub);
    bool ParseScriptArgs(SubDef& script);
    bool ParseSubArgs(SubDef& sub);
    bool ParseDeclare(OpList& list);
    bool ParseBlock(OpList& list, const wxString& close1, const wxString& close2);
    bool ParseStatement(OpList& list, const wxString& keyword);
    bool ParseVar(OpList& list);
    bool ParseSet(OpList& list);
    bool ParseExpression(SetOp& set);
    bool ParseRemove(OpList& list);
    bool ParseFor(OpList& list);
    bool ParseIf(OpList& list);
    bool ParseCondition(OpList& list);
    bool ParseDowncast(OpList& list);
    bool ParseCall(OpList& list);
    bool ParseCallArgs(CallOp& call);
    bool ParsePrint(OpList& list, bool newLine);
    bool ParseReturn(OpList& list);
    bool ParseExit(OpList& list);

    // Appends a node with the current line and returns it.
    template <typename T>
    T& Append(OpList& list, std::unique_ptr<T> node);

    KLCode& m_code;
    wxString m_text;
    ScriptLimits m_limits;
    size_t m_position = 0;
    size_t m_mark = 0;
    wxString m_token;
    wxString m_error;
    int m_errorLine = 1;
    int m_nesting = 0;
    // Line counting resumes from the last place counted.
    size_t m_countedTo = 0;
    int m_countedLines = 0;
};
