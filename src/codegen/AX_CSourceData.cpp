/*
 * Sets up the shared user-block reader for C sources. Headers and implementation files have one
 * scan description each, and a file on disk and bytes in memory go through the same one, so both
 * are cut alike.
 */
#include "codegen/AX_CSourceData.h"

namespace {

const UserBlockScan& HeaderScan()
{
    static const UserBlockScan scan{{"HEADERH", "GLOBALH"}, {"CLASSDEF"}, "", "/* METHOD=kv:"};
    return scan;
}

const UserBlockScan& ImplementationScan()
{
    static const UserBlockScan scan{{"HEADERC", "GLOBALC"}, {"METHOD"}, "METHOD", ""};
    return scan;
}

} // namespace

AX_CSourceData::AX_CSourceData() : AX_SourceData(UserBlockSyntax{"/*", "*/"}) {}

bool AX_CSourceData::ReadHeader(const wxString& path)
{
    return ReadFile(path, HeaderScan());
}

bool AX_CSourceData::ReadImplementation(const wxString& path)
{
    return ReadFile(path, ImplementationScan());
}

bool AX_CSourceData::ParseHeader(const std::string& bytes)
{
    return ParseBytes(bytes, HeaderScan());
}

bool AX_CSourceData::ParseImplementation(const std::string& bytes)
{
    return ParseBytes(bytes, ImplementationScan());
}

wxString AX_CSourceData::TakeHeaderMethod(const wxString& operationUuid)
{
    // The call matters only for its claim on the key line; a declaration has no text to hand back.
    ClaimKeyLine(operationUuid);
    return wxString();
}
