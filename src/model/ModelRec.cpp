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
}
