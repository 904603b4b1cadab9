#pragma once
// The scanner of VB.Net sources: apostrophe and rem comments, "_" line continuation,
// doubled quotes inside literals and no backslash escapes. An escaped name
// ("[Alias]", a keyword used as a name) is read as the name itself.

#include "reverse/AX_LexScan.h"

class AX_VBScan : public AX_LexScan
{
public:
    AX_VBScan();
    bool IsDelimiter(wxChar c) const override;
    void ReadToken(wxString& out, int& p) override;
};
