// Feeds arbitrary bytes through the Rose import into a fresh model: into the
// model root when the input has an even length, else into a sub-package that
// stands for the file's first package. The uuid question is answered Yes, the
// unit question No (units are never read), every other prompt is cancelled,
// so nothing waits. Besides crashes and leaks it checks that every element the
// import filed under the root is registered under its uuid and that the model
// can be taken down afterwards.

#include "FuzzSupport.h"
#include "interchange/rose/AX_RoseImport.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    // Yes to the uuid question, No to reading unit files, OK to the rest.
    static FuzzPrompt prompt([](const wxString& title) {
        return title == "Non-standard uuid found" ? wxYES : title == "Import CAT files" ? wxNO : wxOK;
    });
    SetPrompt(&prompt);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const wxString path = wxFileName::GetTempDir() + wxString::Format("/rose_fuzz_%d.mdl", getpid());
    {
        // Written without a flush to disk: the run reads it back at once.
        std::ofstream file(path.utf8_string(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Check(file.good());
    }

    MModel model;
    MModel* const before = MModel::SetCurrent(&model);
    model.InitNewModel();
    MPackage* target = model.GetRoot();
    if (size % 2 == 1) {
        auto* package = new MPackage("Target");
        Check(target->AddOwned(package, true));
        package->SetTag("load_quid", "");
        target = package;
    }
    {
        AX_RoseImport importer;
        importer.Import(&model, target, path);
    }
    CheckRegistered(model, model.GetRoot(), UuidClash::KeepsTheFirstOfAnotherKind);
    model.GetRoot()->Clear();
    MModel::SetCurrent(before);
    return 0;
}
