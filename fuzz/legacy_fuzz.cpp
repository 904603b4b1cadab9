// Feeds arbitrary bytes through the 2.x clause file reader (in the text mode
// of the 2.x versions) and, when they parse, converts them as a diagram file
// into a package of a fresh model, twice, so the second pass meets classes and
// packages that exist already. A text without a "diagram" clause is converted
// behind one of a class diagram. Every prompt is answered OK, so nothing
// waits. Besides crashes and leaks it checks that a rejected text keeps no
// clause, that every element the import filed is registered under its uuid
// (members of classes included), and that the model can be taken down
// afterwards.

#include "FuzzSupport.h"
#include "interchange/legacy/AX_ExtImporter.h"
#include "interchange/legacy/ClauseFile.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"

#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    static FuzzPrompt prompt;
    SetPrompt(&prompt);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = LegacyText(std::string(reinterpret_cast<const char*>(data), size));
    ClauseFile file;
    if (!file.Parse(text)) {
        Check(file.Clauses().empty());
        Check(!file.Error().empty());
        return 0;
    }
    if (!file.FirstClause("diagram")) {
        ClauseFile framed;
        Check(framed.Parse("diagram(type = \"Class Diagram\").\n" + text));
        file = std::move(framed);
    }

    MModel model;
    MModel* const before = MModel::SetCurrent(&model);
    model.InitNewModel();
    auto* package = new MPackage("Target");
    Check(model.GetRoot()->AddOwned(package, true));
    {
        AX_ExtImporter importer;
        importer.ImportDiagram(package, file, "First");
        importer.ImportDiagram(package, file, "Second");
    }
    model.ConnectAllRelationships();
    model.UpdateTypeNames();
    CheckRegistered(model, model.GetRoot(), UuidClash::KeepsTheFirstOfAnotherKind);
    model.GetRoot()->Clear();
    MModel::SetCurrent(before);
    return 0;
}
