#include "reverse/AX_VBScan.h"

AX_VBScan::AX_VBScan()
{
    basicMode = true;
}

bool AX_VBScan::IsDelimiter(wxChar c) const
{
    return AX_LexScan::IsDelimiter(c);
}
