#pragma once
// The scanner of C++ sources: the base delimiter set, so "a::b" gives four tokens.

#include "reverse/AX_LexScan.h"

class AX_CppScan : public AX_LexScan
{
public:
    AX_CppScan();
    bool IsDelimiter(wxChar c) const override;
};
