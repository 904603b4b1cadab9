/*
 * Sets up the shared user-block reader for C++ sources, with one scan description for headers and
 * another for implementation files. Reading a path and parsing bytes differ only in where the text
 * comes from.
 */
#include "codegen/AX_CppSourceData.h"

namespace {

const UserBlockScan& HeaderScan()
{
    // Built once, at the first call, and then shared by all keepers through a const reference.
    static const UserBlockScan scan{{"HEADERH", "GLOBALH"}, {"CLASSDEF", "CLASSMEMB"}, "",
                                    "// METHOD=kv:"};
    return scan;
}

const UserBlockScan& ImplementationScan()
{
    static const UserBlockScan scan{{"HEADERC", "GLOBALC"}, {"METHOD"}, "METHOD", ""};
    return scan;
}

} // namespace

AX_CppSourceData::AX_CppSourceData() : AX_SourceData(UserBlockSyntax{"//", ""}) {}

bool AX_CppSourceData::ReadHeader(const wxString& path)
{
    return ReadFile(path, HeaderScan());
}

bool AX_CppSourceData::ReadImplementation(const wxString& path)
{
    return ReadFile(path, ImplementationScan());
}

bool AX_CppSourceData::ParseHeader(const std::string& bytes)
{
    return ParseBytes(bytes, HeaderScan());
}

bool AX_CppSourceData::ParseImplementation(const std::string& bytes)
{
    return ParseBytes(bytes, ImplementationScan());
}

wxString AX_CppSourceData::TakeHeaderMethod(const wxString& operationUuid)
{
    ClaimKeyLine(operationUuid);
    return wxString();
}
