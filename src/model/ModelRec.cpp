#include "model/ModelRec.h"

namespace {

// The words that the headers of widely used C libraries (zlib, bzip2, sqlite,
// libxml2) put around their declarations, defined as a plain build of those
// libraries defines them: export and calling-convention words stand for
// nothing, zlib's prototype wrappers OF((...)) for their argument lists.
// Without them the first such declaration stops the import of the header.
const char* const kNewModelMacros =
    "ZEXTERN extern\n"
    "ZEXPORT\n"
    "ZEXPORTVA\n"
    "FAR\n"
    "z_const\n"
    "OF(args) args\n"
    "Z_ARG(args) args\n"
    "BZ_API(func) func\n"
    "BZ_EXTERN extern\n"
    "SQLITE_API\n"
    "SQLITE_EXTERN extern\n"
    "SQLITE_DEPRECATED\n"
    "SQLITE_EXPERIMENTAL\n"
    "SQLITE_SYSAPI\n"
    "SQLITE_CDECL\n"
    "SQLITE_APICALL\n"
    "SQLITE_STDCALL\n"
    "SQLITE_CALLBACK\n"
    "XMLPUBFUN\n"
    "XMLPUBVAR extern\n"
    "XMLCALL\n"
    "XMLCDECL\n"
    "XML_DEPRECATED\n"
    "LIBXML_ATTR_FORMAT(fmt,args)\n"
    "LIBXML_ATTR_ALLOC_SIZE(x)\n"
    "ATTRIBUTE_UNUSED\n";

} // namespace

void ModelRec::SetNewModel(const wxString& fileName)
{
    SetBlank();
    modelName = "new_model";
    modelFile = fileName;
    mpacksDir = "${BASEMPACKSDIR}";
    sourceDir = "${BASESOURCEDIR}";
    documsDir = "${BASEDOCUMSDIR}";
    scriptDir = "${BASESCRIPTDIR}";
    exportDir = "${BASEEXPORTDIR}";
    headerExtension = ".h";
    // A new model's to-many members use the standard container, which the
    // generated header includes; a model file keeps the setting it holds.
    listCpp = "std::list<*>";
    preprocessorMacros = kNewModelMacros;
}
