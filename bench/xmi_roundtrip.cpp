// Opens a model file through the XMI manager and saves it to a second path,
// printing the time of both steps. The copy keeps the model name and the
// modification stamp of the original, so an unchanged model gives the same
// bytes.

#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "platform/Clock.h"
#include "xmi_quiet_prompt.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// "Korvanta Model (name)" gives the name.
wxString ModelNameOf(const wxString& shortDescription)
{
    const wxString prefix = "Korvanta Model (";
    if (shortDescription.StartsWith(prefix) && shortDescription.EndsWith(")"))
        return shortDescription.Mid(prefix.length(), shortDescription.length() - prefix.length() - 1);
    return wxString();
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <model file> <copy>\n", argv[0]);
        return 2;
    }
    QuietPrompt quiet;
    SetPrompt(&quiet);
    const wxString input = wxString::FromUTF8(argv[1]);
    const wxString output = wxString::FromUTF8(argv[2]);

    MModel model;
    MModel::SetCurrent(&model);
    model.AddStandardStereotypes();
    model.SetFileName(input);
    AX_XmiManager manager;
    auto start = std::chrono::steady_clock::now();
    if (!manager.LoadModel(&model, model.GetRoot(), input, false)) {
        std::fprintf(stderr, "open failed:\n%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
        return 1;
    }
    const double openSeconds = SecondsSince(start);

    model.GetProperties().modelName = ModelNameOf(model.m_shortDescription);
    wxDateTime stamp;
    wxString::const_iterator end;
    if (stamp.ParseFormat(model.m_notice, "modified: %Y%m%d-%H:%M:%S", &end))
        Clock::SetNow([stamp] { return stamp; });
    start = std::chrono::steady_clock::now();
    if (!manager.SaveModel(&model, model.GetRoot(), output, false, true)) {
        std::fprintf(stderr, "save failed:\n%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
        return 1;
    }
    const double saveSeconds = SecondsSince(start);
    std::printf("open %.3f s, save %.3f s\n", openSeconds, saveSeconds);
    model.CloseFiles();
    MModel::SetCurrent(nullptr);
    return 0;
}
