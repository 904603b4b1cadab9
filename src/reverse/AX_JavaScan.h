#pragma once
// The scanner of Java sources: only brackets, separators, "=" and "." delimit,
// so operators and annotations stay inside tokens.

#include "reverse/AX_LexScan.h"

class AX_JavaScan : public AX_LexScan
{
public:
    AX_JavaScan();
    bool IsDelimiter(wxChar c) const override;
};
