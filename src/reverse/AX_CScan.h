#pragma once
// The scanner of C and Pro*C sources: user blocks carry their "/*#UBLK" markers,
// and the full stop is no delimiter, so a member access "a.b" is one token.

#include "reverse/AX_LexScan.h"

class AX_CScan : public AX_LexScan
{
public:
    AX_CScan();
    bool IsDelimiter(wxChar c) const override;
};
