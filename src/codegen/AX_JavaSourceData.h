#pragma once
// The user-block keepers of the one-file languages: Java and C# write
// "//#UBLK-BEG-" markers, VB.Net "'#UBLK-BEG-". A file holds HEADER, the
// CLASSDEF and CLASSMEMB blocks of its classes, one METHOD block per operation
// body and GLOBAL.

#include "codegen/AX_SourceData.h"

class AX_JavaSourceData : public AX_SourceData
{
public:
    AX_JavaSourceData() : AX_JavaSourceData(UserBlockSyntax{"//", ""}) {}

    bool ReadFile(const wxString& path);
    bool ParseFile(const std::string& bytes);

    wxString GetHeader() const { return UnkeyedText("HEADER"); }
    wxString GetGlobal() const { return UnkeyedText("GLOBAL"); }

    wxString GetClassDefBlock(const wxString& classUuid) { return ClaimBlock("CLASSDEF", classUuid); }
    wxString GetClassMembersBlock(const wxString& classUuid)
    {
        return ClaimBlock("CLASSMEMB", classUuid);
    }
    wxString TakeMethodBody(const wxString& operationUuid) { return ClaimBlock("METHOD", operationUuid); }

protected:
    explicit AX_JavaSourceData(const UserBlockSyntax& syntax) : AX_SourceData(syntax) {}
};

class AX_CSharpSourceData : public AX_JavaSourceData
{
};

class AX_VBNetSourceData : public AX_JavaSourceData
{
public:
    AX_VBNetSourceData() : AX_JavaSourceData(UserBlockSyntax{"'", ""}) {}
};
