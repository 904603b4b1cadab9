// Imports the JDK's java.util (from its source archive, unpacked into a
// scratch folder) into empty models: once in two timed phases, parsing every
// file and building the model from the records, and once through the code
// manager's import run as the user starts it. Each run does so for the first
// half of the files and for all of them, and prints the import's time as a
// multiple of the parse time: a cost that grows faster than the code (one
// look-up per type name that walks every class) shows as a larger multiple
// for all the files than for half of them.
//
//   bench_engineering_import [--zip=PATH] [--runs=N]

#include "engineering/AX_AnalysisFrontEnds.h"
#include "engineering/AX_CodeManager.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/ProcessLauncher.h"
#include "reverse/AX_RelationsRec.h"
#include "reverse/AnalysisOptions.h"
#include "xmi_quiet_prompt.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

MPackage* DesignView(AX_ModelManager& models)
{
    for (MElement* member : models.GetModel()->GetRoot()->m_members)
        if (member->m_name == "DesignView")
            return static_cast<MPackage*>(member);
    return nullptr;
}

// Parses the files into records, then builds the model from them.
bool PhasedImport(AX_ModelManager& models, const wxString& root, const wxArrayString& files,
                  double& parsing, double& building, size_t& classes)
{
    AX_AnalysisFrontEnds frontEnds(models);
    frontEnds.BeginRun(ImportRunOptions(root, wxString(), true, false));
    MPackage* package = DesignView(models);
    std::vector<std::unique_ptr<AN_Class>> records;
    AX_RelationsTable table;
    auto start = std::chrono::steady_clock::now();
    for (const wxString& file : files) {
        wxString error;
        if (!frontEnds.ImportFile(2, *package, file, records, table, error)) {
            std::fprintf(stderr, "%s\n", static_cast<const char*>(error.utf8_str()));
            return false;
        }
    }
    parsing = Milliseconds(start);

    start = std::chrono::steady_clock::now();
    MModel::ClassIndexScope index(*models.GetModel());
    std::vector<MClass*> added;
    wxString error;
    if (!frontEnds.ImportParsedClasses(*package, records, table, added, error)) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(error.utf8_str()));
        return false;
    }
    classes = added.size();
    const size_t made = added.size();
    for (size_t i = 0; i < made; ++i)
        frontEnds.ResolveBaseClasses(*added[i], table, added);
    std::vector<MElement*> relationships;
    for (MClass* cls : added)
        frontEnds.ResolveRelationships(*cls, table, relationships);
    building = Milliseconds(start);
    return true;
}

wxString Option(int argc, char** argv, const char* name, const wxString& fallback)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0)
            return wxString::FromUTF8(argv[i] + length);
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    QuietPrompt prompt;
    SetPrompt(&prompt);
    const wxString zip = Option(argc, argv, "--zip=", "/usr/lib/jvm/java-17-openjdk-amd64/lib/src.zip");
    long runs = 3;
    Option(argc, argv, "--runs=", "3").ToLong(&runs);

    const wxString scratch = wxFileName::CreateTempFileName("bench_import");
    wxRemoveFile(scratch);
    int exitCode = -1;
    if (!ProcessLauncher::Run({"unzip", "-q", "-o", zip, "java.base/java/util/*", "-d", scratch}, true, &exitCode) ||
        exitCode != 0) {
        std::fprintf(stderr, "cannot unpack java.util from %s\n", static_cast<const char*>(zip.utf8_str()));
        return 1;
    }
    const wxString root = scratch + "/java.base";
    wxArrayString files;
    AX_CodeManager::CollectSourceFiles(root + "/java/util", "*.java", true, files);

    AX_ConfigRec settings;
    settings.sourceDir = scratch;
    AX_ConfigRec::SetCurrent(&settings);
    bool ok = true;
    wxArrayString half;
    for (size_t i = 0; i < files.size() / 2; ++i)
        half.Add(files[i]);
    std::printf("java.util: %zu files\n", files.size());
    std::printf("%-4s %6s %10s %10s %10s %12s %8s\n", "run", "files", "parse ms", "build ms", "import ms",
                "import/parse", "classes");
    std::vector<double> ratios[2];
    for (long run = 0; ok && run < runs; ++run) {
        for (int part = 0; ok && part < 2; ++part) {
            const wxArrayString& set = part == 0 ? half : files;
            double parsing = 0;
            double building = 0;
            size_t classes = 0;
            {
                AX_ModelManager models;
                ok = models.NewModel(false) && PhasedImport(models, root, set, parsing, building, classes);
            }
            double whole = 0;
            if (ok) {
                AX_ModelManager models;
                ok = models.NewModel(false);
                models.GetModel()->GetProperties().codeLanguage = 2;
                AX_CodeManager manager(&models);
                const auto start = std::chrono::steady_clock::now();
                ok = ok && manager.ImportCode(DesignView(models), root, wxString(), true, true, false, set);
                whole = Milliseconds(start);
            }
            const double ratio = parsing > 0 ? whole / parsing : 0;
            ratios[part].push_back(ratio);
            std::printf("%-4ld %6zu %10.1f %10.1f %10.1f %12.2f %8zu\n", run + 1, set.size(), parsing, building,
                        whole, ratio, classes);
        }
    }
    for (int part = 0; ok && part < 2; ++part) {
        std::sort(ratios[part].begin(), ratios[part].end());
        std::printf("import/parse, %s: median %.2f, %.2f to %.2f\n", part == 0 ? "half of the files" : "all files",
                    ratios[part][ratios[part].size() / 2], ratios[part].front(), ratios[part].back());
    }
    wxFileName::Rmdir(scratch, wxPATH_RMDIR_RECURSIVE);
    AX_ConfigRec::SetCurrent(nullptr);
    return ok ? 0 : 1;
}
