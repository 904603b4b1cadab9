#pragma once
// The preprocessor macros of a new model, written out as a user reads them in
// the model's properties: the declaration words of the zlib, bzip2, sqlite and
// libxml2 headers.

inline const char* NewModelMacros()
{
    return "ZEXTERN extern\nZEXPORT\nZEXPORTVA\nFAR\nz_const\nOF(args) args\nZ_ARG(args) args\n"
           "BZ_API(func) func\nBZ_EXTERN extern\n"
           "SQLITE_API\nSQLITE_EXTERN extern\nSQLITE_DEPRECATED\nSQLITE_EXPERIMENTAL\nSQLITE_SYSAPI\n"
           "SQLITE_CDECL\nSQLITE_APICALL\nSQLITE_STDCALL\nSQLITE_CALLBACK\n"
           "XMLPUBFUN\nXMLPUBVAR extern\nXMLCALL\nXMLCDECL\nXML_DEPRECATED\n"
           "LIBXML_ATTR_FORMAT(fmt,args)\nLIBXML_ATTR_ALLOC_SIZE(x)\nATTRIBUTE_UNUSED\n";
}
