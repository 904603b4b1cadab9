// Feeds arbitrary bytes through the XMI manager's import road with the XMI
// 1.x readers installed, into a fresh model: into the model root when the
// input has an even length, else into a sub-package. The uuid question is
// answered Yes or No by the first byte, every other prompt is answered OK or
// cancelled, so nothing waits. Besides crashes and leaks it checks that every
// element the import filed is registered under its uuid and that the model can
// be taken down afterwards.

#include "FuzzSupport.h"
#include "interchange/xmi1/AX_Xmi1Interchange.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The uuid question of the input being read is answered Yes or No by its
// first byte; every other message box OK.
bool s_newUuids = true;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer initializer;
    static FuzzPrompt prompt([](const wxString& title) {
        return title == "Uuid length mismatch" ? (s_newUuids ? wxYES : wxNO) : wxOK;
    });
    SetPrompt(&prompt);
    SetXmi1Interchange(&AX_Xmi1Interchange::Instance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const wxString path = wxFileName::GetTempDir() + wxString::Format("/xmi1_fuzz_%d.xmi", getpid());
    {
        std::ofstream file(path.utf8_string(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Check(file.good());
    }
    s_newUuids = size == 0 || data[0] % 2 == 0;

    MModel model;
    MModel* const before = MModel::SetCurrent(&model);
    model.InitNewModel();
    MPackage* target = model.GetRoot();
    if (size % 2 == 1)
        target = dynamic_cast<MPackage*>(model.FindElement(model.NewSubPackage(target->GetUuid())));
    Check(target != nullptr);
    {
        AX_XmiManager manager;
        manager.ImportXmi(&model, target, path);
    }
    CheckRegistered(model, model.GetRoot(), UuidClash::Forbidden);
    model.GetRoot()->Clear();
    MModel::SetCurrent(before);
    return 0;
}
