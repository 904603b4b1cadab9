// Writing a generated model of about 10,000 elements (20 packages of 50
// classes, each class with 6 documented attributes, 3 operations of 2
// parameters and a generalization to its predecessor) as linked HTML pages,
// into a fresh folder and over the same report written before, against saving
// the same model as a model file. Prints both HTML times / save time (medians
// of five runs each).

#include "docgen/AX_HtmlDocGenerator.h"
#include "model/MClass.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "persistence/AX_XmiManager.h"
#include "xmi_quiet_prompt.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The benchmark functions take only the state object, so main hands them the paths and the model
// through these three variables, which must be set before the benchmarks run.
wxString s_file;
wxString s_pages;
std::unique_ptr<MModel> s_model;

// Makes the new model current before adding elements, then fills it top-down, attaching each
// package and class to its owner before giving it contents. The caller owns the returned model.
std::unique_ptr<MModel> BuildModel()
{
    auto model = std::make_unique<MModel>();
    MModel::SetCurrent(model.get());
    model->AddStandardStereotypes();
    MPackage* root = model->GetRoot();
    root->NewUuid();
    root->SetName("Bench", true);
    model->RegisterElement(root);
    model->GetProperties().modelName = "Bench";
    for (int p = 0; p < 20; ++p) {
        auto* package = new MPackage(wxString::Format("package%d", p));
        root->AddOwned(package, true);
        package->SetDocumentation("A package of the benchmark model.");
        // Starts again at null for each package, so the first class of a package has no
        // generalization: 50 classes give 49 of them, and no chain crosses packages.
        MClass* previous = nullptr;
        for (int c = 0; c < 50; ++c) {
            auto* cls = new MClass(MKind::Class, wxString::Format("Class%d_%d", p, c));
            package->AddOwned(cls, true);
            // The ampersand, the angle brackets and the line break have a meaning of their own in
            // HTML and XML, so the text is not just plain letters for either writer.
            cls->SetDocumentation("A class of the benchmark model & its <members>.\nSecond line.");
            for (int a = 0; a < 6; ++a) {
                auto* attribute = new MAttribute(wxString::Format("attribute%d", a));
                attribute->m_typeText = "int";
                // Cycles through three values: a = 0 to 5 gives 1, 2, 3, 1, 2, 3.
                attribute->m_visibility = static_cast<unsigned char>(1 + a % 3);
                attribute->SetDocumentation("What the attribute holds.");
                cls->AddAttribute(attribute, true);
            }
            for (int o = 0; o < 3; ++o) {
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
                // The ends are held as uuids, not pointers: the source is the later class, the
                // target the one before it, as from Class0_1 to Class0_0.
                generalization->m_sourceUuid = cls->m_uuid;
                generalization->m_targetUuid = previous->m_uuid;
                package->AddOwned(generalization, true);
            }
            previous = cls;
        }
    }
    return model;
}

bool WriteReport(const wxString& folder)
{
    // A new generator for each report, so no member state of an earlier run carries over; its
    // construction is part of the measured time.
    AX_HtmlDocGenerator generator;
    return generator.Generate(s_model->GetRoot(), folder, "kvindex.html");
}

// Into a folder made empty for each run (making and removing it is not timed).
void HtmlFresh(benchmark::State& state)
{
    // Lies beside the s_pages folder inside main's scratch folder, so the last run's pages go when
    // main removes that.
    const wxString folder = s_pages + "-fresh";
    for (auto _ : state) {
        state.PauseTiming();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder);
        state.ResumeTiming();
        if (!WriteReport(folder))
            state.SkipWithError("report failed");
    }
}

// Over the report of the same model written before.
void HtmlOver(benchmark::State& state)
{
    // Runs before the timed loop, so even the first measured write finds a complete report in
    // place.
    if (!WriteReport(s_pages))
        state.SkipWithError("report failed");
    for (auto _ : state) {
        if (!WriteReport(s_pages))
            state.SkipWithError("report failed");
    }
}

void Save(benchmark::State& state)
{
    for (auto _ : state) {
        AX_XmiManager manager;
        if (!manager.SaveModel(s_model.get(), s_model->GetRoot(), s_file, false, false))
            state.SkipWithError("save failed");
    }
}

// One iteration repeated five times calls each function five times, giving five separate timings
// to take the median from; only the aggregates reach the reporter.
BENCHMARK(HtmlFresh)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(HtmlOver)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the medians the runs report.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregates arrive as runs of their own. The bare function name is the key because the
        // full run name also carries the iteration and repetition settings, and Median("Save")
        // would not match it.
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        // Without this call the usual console table would not be printed.
        ConsoleReporter::ReportRuns(runs);
    }
    // Gives 0 for a benchmark that reported no median, for example one left out by a filter on the
    // command line.
    double Median(const std::string& name) const
    {
        const auto found = m_medians.find(name);
        return found == m_medians.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    QuietPrompt quiet;
    SetPrompt(&quiet);
    // The call creates an empty file to reserve a unique name; the file has to go before a folder
    // can take that name.
    const wxString dir = wxFileName::CreateTempFileName("kvdocbench");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir);
    s_file = dir + "/bench.xkvd";
    s_pages = dir + "/html";
    wxFileName::Mkdir(s_pages);
    s_model = BuildModel();

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double save = reporter.Median("Save");
    // Save is the divisor of both ratios, so nothing is printed without its median. With 100 ms
    // for Save and 250 ms for HtmlFresh the first ratio is 2.50.
    if (save > 0) {
        std::printf("\nmedians: save %.1f ms, html fresh %.1f ms, html over existing %.1f ms\n", save,
                    reporter.Median("HtmlFresh"), reporter.Median("HtmlOver"));
        std::printf("html into a fresh folder / save = %.2f (aim <= 3)\n",
                    reporter.Median("HtmlFresh") / save);
        std::printf("html over an existing report / save = %.2f (aim <= 3)\n",
                    reporter.Median("HtmlOver") / save);
    }
    s_model->CloseFiles();
    // Released here because a namespace-scope pointer would otherwise destroy the model after main
    // has returned, when the toolkit and the prompt are already gone.
    s_model.reset();
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
