// Opening, saving and closing a generated model through the XMI manager,
// against the own XML layer's parse and write of the same file. The model has
// packages, classes with attributes and operations with parameters,
// generalizations and associations between neighbouring classes: about
// 100,000 elements, and about 1,000,000 with --large.
//
// Each step runs several times and the medians are printed, as CPU time of the
// process (the machine may be shared with other work) and as wall time (a
// flush to disk waits off the CPU):
//   open / parse            LoadModel against reading and parsing the file,
//                           read the same way the open reads it
//   save / (write + fsync)  SaveModel of the opened model into its held file
//                           against writing the parsed document and one fsync
//   close / parse           destroying the opened model against the parse
//   peak / file             the growth of the resident set during an open
//   model resident          the growth of the resident set by the opened
//                           model, after the file and its tree are gone
//   us / element            open time per element (xmi:id in the file), and
//                           the part the system spent for it
// With --large, the two sizes take turns run by run, and the open time per
// element at both is compared: whole, the process's own part, the system's
// part, and the parse's for reference.
// The opened model is saved with the clock fixed at the generated file's
// stamp, so its bytes must equal the generated file's; the benchmark fails
// when they do not.
//
// Usage: bench_xmi [--large] [--runs=N] [--saves=N] [--dir=PATH] [--model=PATH [--packages=N]]
//   --saves: how many times each opened model is saved (default 1); every
//            save counts towards the median.
//   --dir:   where the generated files go (default: a new folder in /tmp);
//            removed at the end.
//   --model: only writes the generated model (about 100,000 elements, or
//            2,770 per package given with --packages) to PATH, for
//            bench_xmi_roundtrip, and measures nothing.

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "persistence/AX_XmiManager.h"
#include "persistence/AX_XmlGenerator.h"
#include "persistence/AX_XmlParser.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/TextFile.h"
#include "bench_measure.h"
#include "xmi_quiet_prompt.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <malloc.h>

namespace {

using bench::ResetPeakMemory;
using bench::Stamp;
using bench::StatusKilobytes;
using bench::Times;

// A model for a load: what a model operation makes before opening a file.
std::unique_ptr<MModel> FreshModel()
{
    auto model = std::make_unique<MModel>();
    MModel::SetCurrent(model.get());
    model->AddStandardStereotypes();
    return model;
}

// `packages` packages x 10 subpackages x 20 classes, each class with 3
// attributes and 2 operations of 2 parameters, and each class after the first
// of a subpackage with a generalization to its predecessor and an association
// (with its two ends) to it: 40 packages make about 100,000 elements.
std::unique_ptr<MModel> BuildModel(int packages)
{
    auto model = FreshModel();
    MPackage* root = model->GetRoot();
    root->NewUuid();
    root->SetName("Bench", true);
    model->RegisterElement(root);
    model->GetProperties().modelName = "Bench";
    for (int p = 0; p < packages; ++p) {
        auto* package = new MPackage(wxString::Format("package%d", p));
        root->AddOwned(package, true);
        for (int s = 0; s < 10; ++s) {
            auto* sub = new MPackage(wxString::Format("sub%d_%d", p, s));
            package->AddOwned(sub, true);
            MClass* previous = nullptr;
            for (int c = 0; c < 20; ++c) {
                auto* cls = new MClass(MKind::Class, wxString::Format("Class%d_%d_%d", p, s, c));
                sub->AddOwned(cls, true);
                cls->SetDocumentation("A class of the benchmark model & its <members>.");
                for (int a = 0; a < 3; ++a) {
                    auto* attribute = new MAttribute(wxString::Format("attribute%d", a));
                    attribute->m_typeText = "int";
                    attribute->m_multiplicity = "0..*";
                    if (previous)
                        attribute->SetTypeUuid(previous->m_uuid, true);
                    cls->AddAttribute(attribute, true);
                }
                for (int o = 0; o < 2; ++o) {
                    auto* operation = new MOperation(wxString::Format("operation%d", o));
                    operation->m_typeText = "bool";
                    for (int q = 0; q < 2; ++q) {
                        auto* parameter = new MParameter(wxString::Format("arg%d", q));
                        parameter->NewUuid();
                        parameter->m_typeText = "long";
                        operation->AddParameter(parameter);
                    }
                    cls->AddOperation(operation, true);
                }
                if (previous) {
                    auto* generalization = new MGeneralization(MKind::Generalization, wxString());
                    generalization->m_sourceUuid = cls->m_uuid;
                    generalization->m_targetUuid = previous->m_uuid;
                    cls->AddOwned(generalization, true);
                    auto* association = new MAssociation(MKind::Association, wxString::Format("uses%d", c));
                    association->m_end1.SetTypeUuid(cls->m_uuid, false);
                    association->m_end2.SetTypeUuid(previous->m_uuid, false);
                    sub->AddOwned(association, true);
                }
                previous = cls;
            }
        }
    }
    return model;
}

std::size_t CountOf(const std::string& bytes, const char* text)
{
    std::size_t count = 0;
    const std::size_t length = std::strlen(text);
    for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + length))
        ++count;
    return count;
}

std::string Bytes(const wxString& path)
{
    std::string bytes;
    TextFile::ReadBytes(path, bytes);
    return bytes;
}

// "Korvanta Model (name)" gives the name.
wxString ModelNameOf(const wxString& shortDescription)
{
    const wxString prefix = "Korvanta Model (";
    if (shortDescription.StartsWith(prefix) && shortDescription.EndsWith(")"))
        return shortDescription.Mid(prefix.length(), shortDescription.length() - prefix.length() - 1);
    return wxString();
}

struct Figures
{
    int packages = 0;
    std::size_t elements = 0;
    double fileMb = 0;
    Times parse, write, open, save, close;
    double peakMb = 0;
    double modelMb = 0;  // resident growth with the opened model alone
};

// A generated model file and what its runs measured.
struct Subject
{
    wxString file;
    wxString written;  // the XML layer's write of the same document
    std::string original;
    wxDateTime stamp;  // the modification stamp in the file
    Figures figures;
};

// Generates the model file of `packages` packages; false when that fails.
bool Prepare(const wxString& dir, int packages, Subject& subject)
{
    Figures& figures = subject.figures;
    figures.packages = packages;
    const wxString& file = subject.file = wxString::Format("%s/bench%d.xkvd", dir, packages);
    subject.written = wxString::Format("%s/written%d.xml", dir, packages);
    {
        std::unique_ptr<MModel> built = BuildModel(packages);
        AX_XmiManager manager;
        if (!manager.SaveModel(built.get(), built->GetRoot(), file, false, false)) {
            std::fprintf(stderr, "%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
            return false;
        }
        built->CloseFiles();
        built.reset();
        MModel::SetCurrent(nullptr);
    }
    const std::string& original = subject.original = Bytes(file);
    figures.fileMb = static_cast<double>(original.size()) / (1024.0 * 1024.0);
    figures.elements = CountOf(original, "xmi:id=\"");

    wxDateTime& stamp = subject.stamp;
    {
        const std::size_t at = original.find("modified: ");
        wxString::const_iterator end;
        if (at == std::string::npos ||
            !stamp.ParseFormat(wxString(original.substr(at, 27)), "modified: %Y%m%d-%H:%M:%S", &end)) {
            std::fprintf(stderr, "no modification stamp in the generated file\n");
            return false;
        }
    }
    return true;
}

// Measures every step once into the subject's figures; false when a step
// fails or a resave changes the file.
bool MeasureOnce(Subject& subject, int saves)
{
    Figures& figures = subject.figures;
    const wxString& file = subject.file;
    // Saves carry the stamp of the generated file, so they write its bytes.
    struct FixedClock
    {
        Clock::NowFunction old;
        explicit FixedClock(wxDateTime stamp) : old(Clock::SetNow([stamp] { return stamp; })) {}
        ~FixedClock() { Clock::SetNow(old); }
    } fixed(subject.stamp);
    {
        malloc_trim(0);
        Stamp start = Stamp::Now();
        // The same read as the open's: the whole file into pages of its own.
        FileIo::PagedText text;
        {
            FileIo::Descriptor in(FileIo::Open(file, O_RDONLY));
            if (in.Get() < 0 || !FileIo::ReadWhole(in.Get(), text)) {
                std::fprintf(stderr, "cannot read the model file\n");
                return false;
            }
        }
        AX_XmlParser parser(std::move(text));
        std::unique_ptr<AX_XmlDocument> document = parser.Parse();
        figures.parse.Add(start, Stamp::Now());
        if (!document) {
            std::fprintf(stderr, "parse failed\n");
            return false;
        }
        start = Stamp::Now();
        {
            std::ofstream out(subject.written.ToStdString(), std::ios::binary | std::ios::trunc);
            WriteXmlDocument(*document, out);
        }
        FileIo::Descriptor fd(FileIo::Open(subject.written, O_RDONLY));
        FileIo::Sync(fd.Get());
        figures.write.Add(start, Stamp::Now());
    }

    malloc_trim(0);
    auto model = FreshModel();
    model->SetFileName(file);
    const long before = StatusKilobytes("VmRSS");
    ResetPeakMemory();
    AX_XmiManager manager;
    Stamp start = Stamp::Now();
    bool ok = manager.LoadModel(model.get(), model->GetRoot(), file, false);
    figures.open.Add(start, Stamp::Now());
    figures.peakMb = std::max(figures.peakMb, static_cast<double>(StatusKilobytes("VmHWM") - before) / 1024.0);
    malloc_trim(0);
    figures.modelMb = std::max(figures.modelMb, static_cast<double>(StatusKilobytes("VmRSS") - before) / 1024.0);
    if (!ok) {
        std::fprintf(stderr, "open failed:\n%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
        return false;
    }

    model->GetProperties().modelName = ModelNameOf(model->m_shortDescription);
    for (int save = 0; save < saves && ok; ++save) {
        start = Stamp::Now();
        ok = manager.SaveModel(model.get(), model->GetRoot(), file, false, false);
        figures.save.Add(start, Stamp::Now());
        if (!ok)
            std::fprintf(stderr, "save failed:\n%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
        else if (Bytes(file) != subject.original) {
            std::fprintf(stderr, "the resaved model file differs from the generated one\n");
            ok = false;
        }
    }

    start = Stamp::Now();
    model->CloseFiles();
    model.reset();
    figures.close.Add(start, Stamp::Now());
    MModel::SetCurrent(nullptr);
    return ok;
}

void Print(const Figures& f)
{
    const double parse = f.parse.Cpu();
    const double write = f.write.Cpu();
    std::printf("\n%zu elements (%d packages), file %.1f MB\n", f.elements, f.packages, f.fileMb);
    std::printf("  %-16s %10s %10s\n", "median ms", "cpu", "wall");
    auto row = [](const char* name, const Times& t) {
        std::printf("  %-16s %10.1f %10.1f\n", name, t.Cpu(), t.Wall());
    };
    row("parse", f.parse);
    row("open", f.open);
    row("write + fsync", f.write);
    row("save", f.save);
    row("close", f.close);
    std::printf("  open / parse           %6.2f cpu  %6.2f wall  (target <= 3)\n",
                f.open.Cpu() / parse, f.open.Wall() / f.parse.Wall());
    std::printf("  save / (write + fsync) %6.2f cpu  %6.2f wall  (target <= 3)\n",
                f.save.Cpu() / write, f.save.Wall() / f.write.Wall());
    std::printf("  close / parse          %6.2f cpu  %6.2f wall  (target <= 1)\n",
                f.close.Cpu() / parse, f.close.Wall() / f.parse.Wall());
    std::printf("  peak / file            %6.2f (%.0f MB; target <= 4)\n", f.peakMb / f.fileMb, f.peakMb);
    std::printf("  model resident         %6.0f MB, %.0f bytes / element\n", f.modelMb,
                f.modelMb * 1024.0 * 1024.0 / static_cast<double>(f.elements));
    std::printf("  open us / element      %6.2f cpu  %6.2f wall  (system %.2f)\n",
                f.open.Cpu() * 1000.0 / static_cast<double>(f.elements),
                f.open.Wall() * 1000.0 / static_cast<double>(f.elements),
                f.open.System() * 1000.0 / static_cast<double>(f.elements));
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    QuietPrompt quiet;
    SetPrompt(&quiet);
    bool large = false;
    int runs = 5;
    int saves = 1;
    wxString dir;
    wxString modelPath;
    int modelPackages = 40;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--large")
            large = true;
        else if (argument.rfind("--runs=", 0) == 0)
            runs = std::max(1, std::atoi(argument.c_str() + 7));
        else if (argument.rfind("--saves=", 0) == 0)
            saves = std::max(1, std::atoi(argument.c_str() + 8));
        else if (argument.rfind("--dir=", 0) == 0)
            dir = wxString::FromUTF8(argument.substr(6));
        else if (argument.rfind("--packages=", 0) == 0)
            modelPackages = std::max(1, std::atoi(argument.c_str() + 11));
        else if (argument.rfind("--model=", 0) == 0)
            modelPath = wxString::FromUTF8(argument.substr(8));
        else {
            std::fprintf(stderr, "usage: %s [--large] [--runs=N] [--saves=N] [--dir=PATH] [--model=PATH [--packages=N]]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!modelPath.empty()) {
        std::unique_ptr<MModel> built = BuildModel(modelPackages);
        AX_XmiManager manager;
        const bool saved = manager.SaveModel(built.get(), built->GetRoot(), modelPath, false, false);
        if (!saved)
            std::fprintf(stderr, "%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
        built->CloseFiles();
        built.reset();
        MModel::SetCurrent(nullptr);
        return saved ? 0 : 1;
    }
    wxString folder;
    if (dir.empty()) {
        folder = wxFileName::CreateTempFileName("kvxmibench");
        wxRemoveFile(folder);
    } else {
        folder = dir + "/kvxmibench";
    }
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        std::fprintf(stderr, "cannot make %s\n", static_cast<const char*>(folder.utf8_str()));
        return 1;
    }

    // The sizes take turns run by run, so that a busy spell of the machine
    // falls on both alike and the time per element compares like with like.
    std::vector<Subject> subjects(large ? 2 : 1);
    bool ok = true;
    for (std::size_t i = 0; i < subjects.size() && ok; ++i)
        ok = Prepare(folder, i == 0 ? 40 : 400, subjects[i]);
    for (int run = 0; run < runs && ok; ++run)
        for (Subject& subject : subjects)
            if (ok)
                ok = MeasureOnce(subject, saves);
    for (const Subject& subject : subjects) {
        for (const wxString& path : {subject.file, subject.written})
            if (wxFileExists(path))
                wxRemoveFile(path);
        if (ok)
            Print(subject.figures);
    }
    if (ok && subjects.size() == 2) {
        const Figures& smaller = subjects[0].figures;
        const Figures& larger = subjects[1].figures;
        const double elements = static_cast<double>(larger.elements) / static_cast<double>(smaller.elements);
        const auto ratio = [&](double large, double small) { return large / small / elements; };
        const Times& small = smaller.open;
        const Times& large = larger.open;
        // The parts of the open that the process and the system spend grow
        // apart, and the XML layer's parse of the same files grows too: a
        // yardstick for what the larger size costs the machine itself.
        std::printf("\nopen time per element, 1M / 100k: %.2f (target <= 1.2)\n"
                    "  the process's own work %.2f, the system's for it %.2f; the parse alone %.2f\n",
                    ratio(large.Cpu(), small.Cpu()), ratio(large.Cpu() - large.System(), small.Cpu() - small.System()),
                    ratio(large.System(), small.System()), ratio(larger.parse.Cpu(), smaller.parse.Cpu()));
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return ok ? 0 : 1;
}
