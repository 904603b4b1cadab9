/*
 * Sets up C scanning: cMode on, "." kept inside tokens.
 */
#include "reverse/AX_CScan.h"

AX_CScan::AX_CScan()
{
    cMode = true;
}

bool AX_CScan::IsDelimiter(wxChar c) const
{
    return c != '.' && AX_LexScan::IsDelimiter(c);
}
