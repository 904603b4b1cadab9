/*
 * Splits Java text at its four kinds of brackets and at ; , . and = signs.
 */
#include "reverse/AX_JavaScan.h"

AX_JavaScan::AX_JavaScan()
{
}

bool AX_JavaScan::IsDelimiter(wxChar c) const
{
    switch (c) {
    case '{': case '}': case ';': case ',': case '.': case '=':
    case '(': case ')': case '<': case '>': case '[': case ']':
        return true;
    default:
        return false;
    }
}
