#pragma once
// The user-block keeper of C files, whose markers are block comments closed on
// their own line ("/*#UBLK-BEG-HEADERH*/"). The header holds HEADERH, the
// module's CLASSDEF block, the "/* METHOD=" key lines and GLOBALH; the
// implementation file (".c" or ".pc") HEADERC, the METHOD blocks and GLOBALC.

#include "codegen/AX_SourceData.h"

class AX_CSourceData : public AX_SourceData
{
public:
    AX_CSourceData();

    bool ReadHeader(const wxString& path);
    bool ReadImplementation(const wxString& path);
    bool ParseHeader(const std::string& bytes);
    bool ParseImplementation(const std::string& bytes);

    wxString GetHeaderH() const { return UnkeyedText("HEADERH"); }
    wxString GetGlobalH() const { return UnkeyedText("GLOBALH"); }
    wxString GetHeaderC() const { return UnkeyedText("HEADERC"); }
    wxString GetGlobalC() const { return UnkeyedText("GLOBALC"); }

    wxString GetClassDefBlock(const wxString& classUuid) { return ClaimBlock("CLASSDEF", classUuid); }
    wxString TakeHeaderMethod(const wxString& operationUuid);
    wxString TakeMethodBody(const wxString& operationUuid) { return ClaimBlock("METHOD", operationUuid); }
};
