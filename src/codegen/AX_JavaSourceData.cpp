/*
 * Both readers hand the base parser one shared block list: HEADER and GLOBAL without keys, the
 * rest keyed, with METHOD also keeping its declaration line.
 */
#include "codegen/AX_JavaSourceData.h"

namespace {

const UserBlockScan& FileScan()
{
    static const UserBlockScan scan{{"HEADER", "GLOBAL"}, {"CLASSDEF", "METHOD", "CLASSMEMB"},
                                    "METHOD", ""};
    return scan;
}

} // namespace

bool AX_JavaSourceData::ReadFile(const wxString& path)
{
    return AX_SourceData::ReadFile(path, FileScan());
}

bool AX_JavaSourceData::ParseFile(const std::string& bytes)
{
    return ParseBytes(bytes, FileScan());
}
