/*
 * Answers with the base class's delimiter set, adding no delimiters itself.
 */
#include "reverse/AX_CppScan.h"

AX_CppScan::AX_CppScan()
{
}

bool AX_CppScan::IsDelimiter(wxChar c) const
{
    return AX_LexScan::IsDelimiter(c);
}
