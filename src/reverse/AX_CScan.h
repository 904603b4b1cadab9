#pragma once
// The scanner of C and Pro*C sources: user blocks carry their "/*#UBLK" markers.

#include "reverse/AX_LexScan.h"

class AX_CScan : public AX_LexScan
{
public:
    AX_CScan();
    bool IsDelimiter(wxChar c) const override;
};
