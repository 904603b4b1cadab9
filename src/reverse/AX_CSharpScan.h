#pragma once
// The scanner of C# sources: the base delimiter set; verbatim literals come from the base reader.
// A keyword escaped as a name ("@class") is read as the name itself.

#include "reverse/AX_LexScan.h"

class AX_CSharpScan : public AX_LexScan
{
public:
    AX_CSharpScan();
    bool IsDelimiter(wxChar c) const override;
    void ReadToken(wxString& out, int& p) override;
};
