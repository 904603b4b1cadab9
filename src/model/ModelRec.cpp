#include "model/ModelRec.h"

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
}
