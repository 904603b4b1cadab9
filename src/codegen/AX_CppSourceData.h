#pragma once
// The user-block keeper of C++ files. The header holds HEADERH, the CLASSDEF
// and CLASSMEMB blocks of its classes, the "// METHOD=" key lines above the
// operation declarations and GLOBALH; the implementation file HEADERC, one
// METHOD block per operation body and GLOBALC.

#include "codegen/AX_SourceData.h"

class AX_CppSourceData : public AX_SourceData
{
public:
    AX_CppSourceData();

    // Each read empties the keeper first; false when the file cannot be read
    // whole or its user-block structure is invalid.
    bool ReadHeader(const wxString& path);
    bool ReadImplementation(const wxString& path);
    bool ParseHeader(const std::string& bytes);
    bool ParseImplementation(const std::string& bytes);

    wxString GetHeaderH() const { return UnkeyedText("HEADERH"); }
    wxString GetGlobalH() const { return UnkeyedText("GLOBALH"); }
    wxString GetHeaderC() const { return UnkeyedText("HEADERC"); }
    wxString GetGlobalC() const { return UnkeyedText("GLOBALC"); }

    // Each claims the block (or key line) of the element uuid it returns.
    wxString GetClassDefBlock(const wxString& classUuid) { return ClaimBlock("CLASSDEF", classUuid); }
    wxString GetClassMembersBlock(const wxString& classUuid)
    {
        return ClaimBlock("CLASSMEMB", classUuid);
    }
    // Always "": a declaration has no block, only its key is claimed.
    wxString TakeHeaderMethod(const wxString& operationUuid);
    wxString TakeMethodBody(const wxString& operationUuid) { return ClaimBlock("METHOD", operationUuid); }
};
