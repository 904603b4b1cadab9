#include "reverse/AX_VBScan.h"

AX_VBScan::AX_VBScan()
{
    basicMode = true;
}

bool AX_VBScan::IsDelimiter(wxChar c) const
{
    return AX_LexScan::IsDelimiter(c);
}

void AX_VBScan::ReadToken(wxString& out, int& p)
{
    AX_LexScan::ReadToken(out, p);
    if (out != wxS("["))
        return;
    // "[" name "]": VB.Net has no other use for square brackets outside
    // literals and comments.
    int end = p;
    while (end < length && (wxIsalnum(text[end]) || text[end] == '_'))
        ++end;
    if (end == p || end >= length || text[end] != ']')
        return;
    out = text.Mid(p, end - p);
    p = end + 1;
    while (p < length && IsBlankChar(text[p]))
        ++p;
}
