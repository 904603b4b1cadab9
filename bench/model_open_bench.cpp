// The program's model-open road against the model-file open alone. The
// program is started as a user starts it (main window, model tree, diagram
// manager, in a home folder of its own), so run it under a display
// (xvfb-run). Its open is the model manager's OpenModel: the file read into a
// model, the tree and the open diagrams refreshed; its close is what Close
// Model does: the model closed and a new empty one shown in the tree.
// Against that stand the model-file open alone (the XMI manager's LoadModel
// into a fresh model) and the parse of the same bytes (the file read and its
// XML parsed, as the open reads it). Printed, as medians of the runs with
// their spread:
//   open   program / file open            (aim <= 1.5)
//   peak   growth of the resident set during the open, program / file open
//                                         (aim <= 1.2)
//   close  program close / parse          (aim <= 1)
//   with two model files, the open time per element of the larger against
//   the smaller's, program and file open  (aim <= 1.2)
// and how many items the tree holds after the open (it makes the items below
// a package only when they are needed). The bench fails when the program's
// tree shows nothing below the model's root.
//
// The model files come from bench_xmi (about 100,000 elements, or 2,770 per
// package given with --packages):
//   bench_xmi --model=/tmp/m100k.xkvd
//   bench_xmi --model=/tmp/m1m.xkvd --packages=400
//   xvfb-run -a bench_model_open [--runs=N] /tmp/m100k.xkvd [/tmp/m1m.xkvd]

#include "app/AX_Frame.h"
#include "app/AX_MainPanes.h"
#include "app/AX_ProjectTree.h"
#include "app/AX_Services.h"
#include "app/AX_Shell.h"
#include "bench_home.h"
#include "bench_measure.h"
#include "model/AX_ModelManager.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "persistence/AX_XmlParser.h"
#include "platform/FileIo.h"
#include "xmi_quiet_prompt.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <malloc.h>

namespace {

using bench::Stamp;
using bench::Times;

struct Figures
{
    Times parse, fileOpen, fileClose, programOpen, programClose;
    double filePeakMb = 0;
    double programPeakMb = 0;
    long elements = 0;
    double fileMb = 0;
    // The items of the program's tree after the open.
    unsigned treeItems = 0;
};

// The elements of a model file: its xmi:id attributes.
bool CountElements(const wxString& file, Figures& figures)
{
    std::string bytes;
    FileIo::Descriptor in(FileIo::Open(file, O_RDONLY));
    if (in.Get() < 0 || !FileIo::ReadWhole(in.Get(), bytes))
        return false;
    figures.fileMb = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    const std::string id = "xmi:id=\"";
    for (std::size_t at = bytes.find(id); at != std::string::npos; at = bytes.find(id, at + id.size()))
        ++figures.elements;
    return true;
}

// A growth of the resident set from `before` (kB) to the peak, in MB.
double PeakMbSince(long before)
{
    return static_cast<double>(bench::StatusKilobytes("VmHWM") - before) / 1024.0;
}

// The file read and its XML parsed, the same way the open reads it.
bool Parse(const wxString& file, Figures& figures)
{
    malloc_trim(0);
    const Stamp start = Stamp::Now();
    FileIo::PagedText text;
    {
        FileIo::Descriptor in(FileIo::Open(file, O_RDONLY));
        if (in.Get() < 0 || !FileIo::ReadWhole(in.Get(), text))
            return false;
    }
    AX_XmlParser parser(std::move(text));
    const bool parsed = parser.Parse() != nullptr;
    figures.parse.Add(start, Stamp::Now());
    if (!parsed)
        std::fprintf(stderr, "parse failed\n");
    return parsed;
}

// The model-file open alone into a fresh model, and its close.
bool OpenFile(const wxString& file, Figures& figures)
{
    malloc_trim(0);
    const long before = bench::StatusKilobytes("VmRSS");
    bench::ResetPeakMemory();
    MModel* const shown = MModel::Current();
    auto model = std::make_unique<MModel>();
    MModel::SetCurrent(model.get());
    model->AddStandardStereotypes();
    model->SetFileName(file);
    AX_XmiManager manager;
    Stamp start = Stamp::Now();
    if (!manager.LoadModel(model.get(), model->GetRoot(), file, false)) {
        std::fprintf(stderr, "open failed:\n%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
        MModel::SetCurrent(shown);
        return false;
    }
    figures.fileOpen.Add(start, Stamp::Now());
    figures.filePeakMb = std::max(figures.filePeakMb, PeakMbSince(before));

    start = Stamp::Now();
    model->CloseFiles();
    model.reset();
    figures.fileClose.Add(start, Stamp::Now());
    MModel::SetCurrent(shown);
    return true;
}

// The program's open and Close Model. The open must have filled the tree
// with the items below the model's root.
bool OpenInProgram(AX_ModelManager& models, const wxTreeCtrl& tree, const wxString& file,
                   Figures& figures)
{
    malloc_trim(0);
    const long before = bench::StatusKilobytes("VmRSS");
    bench::ResetPeakMemory();
    Stamp start = Stamp::Now();
    if (!models.OpenModel(file)) {
        std::fprintf(stderr, "the program did not open %s\n", static_cast<const char*>(file.utf8_str()));
        return false;
    }
    // The open is over for the user once the window has shown the tree.
    wxYield();
    figures.programOpen.Add(start, Stamp::Now());
    figures.programPeakMb = std::max(figures.programPeakMb, PeakMbSince(before));
    const wxTreeItemId root = tree.GetRootItem();
    if (!root.IsOk() || tree.GetChildrenCount(root, false) == 0) {
        std::fprintf(stderr, "the program's tree shows nothing below the root\n");
        return false;
    }
    figures.treeItems = tree.GetCount();

    start = Stamp::Now();
    const bool closed = models.NewModel(false);
    wxYield();
    figures.programClose.Add(start, Stamp::Now());
    return closed;
}

// How far the runs lie apart: (largest - smallest) / median, in percent.
double Spread(const std::vector<double>& values)
{
    const double median = bench::Median(values);
    if (values.empty() || median <= 0)
        return 0;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return (*high - *low) / median * 100.0;
}

// The median CPU time of the runs outside the system.
double UserMs(const Times& t)
{
    std::vector<double> user;
    for (std::size_t i = 0; i < t.cpu.size() && i < t.system.size(); ++i)
        user.push_back(t.cpu[i] - t.system[i]);
    return bench::Median(user);
}

void PrintTimes(const char* label, const Times& t)
{
    std::printf("  %-14s %9.1f ms wall (spread %3.0f%%)  %9.1f ms cpu (spread %3.0f%%)\n", label,
                t.Wall(), Spread(t.wall), t.Cpu(), Spread(t.cpu));
}

void PrintRatio(const char* label, const Times& over, const Times& under, const char* aim)
{
    std::printf("  %-22s %5.2f wall  %5.2f cpu  (aim %s)\n", label, over.Wall() / under.Wall(),
                over.Cpu() / under.Cpu(), aim);
}

void Print(const wxString& file, const Figures& f)
{
    std::printf("%s: %ld elements, %.1f MB; %u tree items after the open\n",
                static_cast<const char*>(file.utf8_str()), f.elements, f.fileMb, f.treeItems);
    PrintTimes("parse", f.parse);
    PrintTimes("file open", f.fileOpen);
    PrintTimes("program open", f.programOpen);
    PrintTimes("file close", f.fileClose);
    PrintTimes("program close", f.programClose);
    PrintRatio("open   program/file", f.programOpen, f.fileOpen, "<= 1.5");
    std::printf("  %-22s %5.2f       (file %.1f MB, program %.1f MB; aim <= 1.2)\n",
                "peak   program/file", f.programPeakMb / f.filePeakMb, f.filePeakMb, f.programPeakMb);
    PrintRatio("close  program/parse", f.programClose, f.parse, "<= 1");
    PrintRatio("close  file/parse", f.fileClose, f.parse, "for reference");
}

int Measure(const std::vector<wxString>& files, int runs)
{
    std::vector<Figures> figures(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!CountElements(files[i], figures[i])) {
            std::fprintf(stderr, "cannot read %s\n", static_cast<const char*>(files[i].utf8_str()));
            return 1;
        }

    bench::BenchHome home("/tmp/bench-model-open-XXXXXX");
    if (!home.IsOk()) {
        std::fprintf(stderr, "cannot make a home folder in /tmp\n");
        return 1;
    }
    AX_Shell shell;
    AX_Shell::Options options;
    options.startDirectory = home.Path();
    options.showSplash = false;
    if (!shell.Start(options)) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    wxYield();
    AX_ModelManager& models = *shell.GetServices()->GetModelManager();
    const wxTreeCtrl* tree = shell.GetFrame() && shell.GetFrame()->GetPanes()
                                 ? shell.GetFrame()->GetPanes()->GetTree()
                                 : nullptr;
    if (!tree) {
        std::fprintf(stderr, "the program shows no model tree\n");
        return 1;
    }

    bool ok = true;
    // The steps take turns so that a change in the machine's load meets all,
    // and the program's open and the file open swap places run by run: the
    // second of two opens finds the memory the first gave back.
    for (int run = 0; run < runs && ok; ++run)
        for (std::size_t i = 0; i < files.size() && ok; ++i) {
            // The file open runs while the program holds no model, as the
            // program's own open reads its file after closing the one before.
            const auto fileOpen = [&] {
                return models.CloseModel(false) && OpenFile(files[i], figures[i]) &&
                       models.NewModel(false);
            };
            ok = Parse(files[i], figures[i]);
            if (run % 2 == 0)
                ok = ok && fileOpen() && OpenInProgram(models, *tree, files[i], figures[i]);
            else
                ok = ok && OpenInProgram(models, *tree, files[i], figures[i]) && fileOpen();
        }
    if (AX_Frame* frame = shell.GetFrame())
        frame->Close(true);
    wxYield();
    shell.Stop();
    if (!ok)
        return 1;

    std::printf("medians of %d runs\n", runs);
    for (std::size_t i = 0; i < files.size(); ++i)
        Print(files[i], figures[i]);
    if (files.size() == 2) {
        const auto perElement = [&](const Times& larger, const Times& smaller, bool cpu) {
            const double elements =
                static_cast<double>(figures[1].elements) / static_cast<double>(figures[0].elements);
            return (cpu ? larger.Cpu() / smaller.Cpu() : larger.Wall() / smaller.Wall()) / elements;
        };
        std::printf("open time per element, larger/smaller (aim <= 1.2):\n");
        std::printf("  program %5.2f wall  %5.2f cpu\n",
                    perElement(figures[1].programOpen, figures[0].programOpen, false),
                    perElement(figures[1].programOpen, figures[0].programOpen, true));
        std::printf("  file    %5.2f wall  %5.2f cpu\n",
                    perElement(figures[1].fileOpen, figures[0].fileOpen, false),
                    perElement(figures[1].fileOpen, figures[0].fileOpen, true));
        std::printf("  parse   %5.2f wall  %5.2f cpu  (for reference)\n",
                    perElement(figures[1].parse, figures[0].parse, false),
                    perElement(figures[1].parse, figures[0].parse, true));
        // The process's own work and the system's for it (page faults, the
        // zeroing and compaction of fresh memory, file reads) grow apart.
        const double elements =
            static_cast<double>(figures[1].elements) / static_cast<double>(figures[0].elements);
        for (const auto& [label, larger, smaller] :
             {std::tuple{"program", &figures[1].programOpen, &figures[0].programOpen},
              std::tuple{"file", &figures[1].fileOpen, &figures[0].fileOpen}})
            std::printf("  %-7s the process's own work %5.2f, the system's for it %5.2f\n", label,
                        UserMs(*larger) / UserMs(*smaller) / elements,
                        larger->System() / smaller->System() / elements);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    std::vector<wxString> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--runs=", 0) == 0)
            runs = std::max(1, std::atoi(arg.c_str() + 7));
        else
            files.push_back(wxString::FromUTF8(argv[i]));
    }
    if (files.empty() || files.size() > 2) {
        std::fprintf(stderr, "usage: bench_model_open [--runs=N] MODEL [LARGER_MODEL]\n");
        return 2;
    }
    for (wxString& file : files)
        file = wxFileName(file).GetAbsolutePath();
    wxApp::SetInstance(new wxApp);
    // The toolkit sees the program's name alone: the bench's own options are
    // not its to parse.
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run it under xvfb-run\n");
        return 2;
    }
    QuietPrompt quiet;
    SetPrompt(&quiet);
    const int result = Measure(files, runs);
    SetPrompt(nullptr);
    wxEntryCleanup();
    return result;
}
