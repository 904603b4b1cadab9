#include "reverse/AX_CSharpScan.h"

AX_CSharpScan::AX_CSharpScan()
{
}

bool AX_CSharpScan::IsDelimiter(wxChar c) const
{
    return AX_LexScan::IsDelimiter(c);
}
