// The program's model-open road against the model-file open alone: the model
// file read into a model, then the model tree filled in the program's own tree
// control (a real window, so run it under a display: xvfb-run), and closing
// both again. Opening, the peak of the resident set and closing are compared
// with the file open alone; with two model files the open time per element of
// the larger is compared with the smaller's.
//
// The model files come from bench_xmi (about 100,000 elements, or 2,770 per
// package given with --packages):
//   bench_xmi --model=/tmp/m100k.xkvd
//   bench_xmi --model=/tmp/m1m.xkvd --packages=400
//   xvfb-run -a bench_model_open [--runs=N] /tmp/m100k.xkvd [/tmp/m1m.xkvd]

#include "app/AX_ProjectTree.h"
#include "bench_measure.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "persistence/AX_XmiManager.h"
#include "xmi_quiet_prompt.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/menu.h>

#include <cstdio>
#include <memory>

#include <malloc.h>

namespace {

using bench::Stamp;
using bench::Times;

struct Figures
{
    Times fileOpen, fileClose, programOpen, programClose;
    double filePeakMb = 0;
    double programPeakMb = 0;
    long elements = 0;
};

std::unique_ptr<MModel> FreshModel()
{
    auto model = std::make_unique<MModel>();
    MModel::SetCurrent(model.get());
    model->AddStandardStereotypes();
    return model;
}

long CountElements(const MElement& element)
{
    long count = 1;
    if (element.IsContainer()) {
        const auto& container = static_cast<const MContainer&>(element);
        for (const ChildList* list : {&container.m_members, &container.m_relationships,
                                      &container.m_diagrams, &container.m_ports})
            for (const MElement* child : *list)
                count += CountElements(*child);
    }
    return count;
}

// One open and close; with a tree, the tree is filled after the file is read
// and emptied before the model goes.
bool Run(const wxString& file, AX_ProjectTree* tree, Figures& figures)
{
    malloc_trim(0);
    const long before = bench::StatusKilobytes("VmRSS");
    bench::ResetPeakMemory();
    auto model = FreshModel();
    model->SetFileName(file);
    AX_XmiManager manager;
    Stamp start = Stamp::Now();
    if (!manager.LoadModel(model.get(), model->GetRoot(), file, false)) {
        std::fprintf(stderr, "open failed:\n%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
        return false;
    }
    if (tree)
        tree->Rebuild();
    (tree ? figures.programOpen : figures.fileOpen).Add(start, Stamp::Now());
    const double peak = static_cast<double>(bench::StatusKilobytes("VmHWM") - before) / 1024.0;
    (tree ? figures.programPeakMb : figures.filePeakMb) =
        std::max(tree ? figures.programPeakMb : figures.filePeakMb, peak);
    if (!figures.elements)
        figures.elements = CountElements(*model->GetRoot());

    start = Stamp::Now();
    if (tree)
        tree->DeleteAllItems();
    model->CloseFiles();
    model.reset();
    MModel::SetCurrent(nullptr);
    (tree ? figures.programClose : figures.fileClose).Add(start, Stamp::Now());
    return true;
}

void Print(const wxString& file, const Figures& f)
{
    std::printf("%s: %ld elements\n", static_cast<const char*>(file.utf8_str()), f.elements);
    std::printf("  open   file %9.1f ms  program %9.1f ms  program/file %5.2f\n", f.fileOpen.Wall(),
                f.programOpen.Wall(), f.programOpen.Wall() / f.fileOpen.Wall());
    std::printf("  peak   file %9.1f MB  program %9.1f MB  program/file %5.2f\n", f.filePeakMb,
                f.programPeakMb, f.programPeakMb / f.filePeakMb);
    std::printf("  close  file %9.1f ms  program %9.1f ms  program/file %5.2f\n", f.fileClose.Wall(),
                f.programClose.Wall(), f.programClose.Wall() / f.fileClose.Wall());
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
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run it under xvfb-run\n");
        return 2;
    }
    QuietPrompt quiet;
    SetPrompt(&quiet);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* tree = new AX_ProjectTree(frame, AX_ProjectTree::kWindowId);
    frame->Show();

    std::vector<Figures> figures(files.size());
    bool ok = true;
    // The steps take turns so that a change in the machine's load meets all.
    for (int run = 0; run < runs && ok; ++run)
        for (std::size_t i = 0; i < files.size() && ok; ++i)
            ok = Run(files[i], nullptr, figures[i]) && Run(files[i], tree, figures[i]);
    if (!ok)
        return 1;
    std::printf("medians of %d runs (wall time)\n", runs);
    for (std::size_t i = 0; i < files.size(); ++i)
        Print(files[i], figures[i]);
    if (files.size() == 2) {
        const auto perElement = [](const Times& t, long n) { return t.Wall() / static_cast<double>(n); };
        const double program = perElement(figures[1].programOpen, figures[1].elements) /
                               perElement(figures[0].programOpen, figures[0].elements);
        const double file = perElement(figures[1].fileOpen, figures[1].elements) /
                            perElement(figures[0].fileOpen, figures[0].elements);
        std::printf("open time per element, larger/smaller: program %.2f  file %.2f\n", program, file);
    }
    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
