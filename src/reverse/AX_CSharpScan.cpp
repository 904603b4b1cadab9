/*
 * Reads tokens through the base scanner and drops the "@" of an escaped name, so "@class" becomes
 * "class", while other "@" tokens stay unchanged.
 */
#include "reverse/AX_CSharpScan.h"

AX_CSharpScan::AX_CSharpScan()
{
}

bool AX_CSharpScan::IsDelimiter(wxChar c) const
{
    return AX_LexScan::IsDelimiter(c);
}

void AX_CSharpScan::ReadToken(wxString& out, int& p)
{
    AX_LexScan::ReadToken(out, p);
    if (out.length() < 2 || out[0] != '@' || !(wxIsalpha(out[1]) || out[1] == '_'))
        return;
    for (size_t i = 2; i < out.length(); ++i)
        if (!(wxIsalnum(out[i]) || out[i] == '_'))
            return;
    out.Remove(0, 1);
}
