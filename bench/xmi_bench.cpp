// Saving and opening a generated model of about 100,000 elements (packages,
// classes with attributes and operations with parameters, generalizations and
// associations between neighbouring classes) through the XMI
// manager, against the own XML layer's write and parse of the same file.
// Prints open time / parse time and save time / write time.

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "persistence/AX_XmiManager.h"
#include "persistence/AX_XmlGenerator.h"
#include "persistence/AX_XmlParser.h"
#include "platform/TextFile.h"
#include "xmi_quiet_prompt.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

wxString s_file;
wxString s_copy;
std::unique_ptr<MModel> s_model;

// A model for a load: what a model operation makes before opening a file.
std::unique_ptr<MModel> FreshModel()
{
    auto model = std::make_unique<MModel>();
    MModel::SetCurrent(model.get());
    model->AddStandardStereotypes();
    return model;
}

// 40 packages x 10 subpackages x 20 classes, each class with 3 attributes and
// 2 operations of 2 parameters, and each class after the first of a
// subpackage with a generalization to its predecessor and an association (with
// its two ends) to it: about 100,000 elements.
std::unique_ptr<MModel> BuildModel()
{
    auto model = FreshModel();
    MPackage* root = model->GetRoot();
    root->NewUuid();
    root->SetName("Bench", true);
    model->RegisterElement(root);
    model->GetProperties().modelName = "Bench";
    for (int p = 0; p < 40; ++p) {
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

void Save(benchmark::State& state)
{
    for (auto _ : state) {
        AX_XmiManager manager;
        if (!manager.SaveModel(s_model.get(), s_model->GetRoot(), s_file, false, false))
            state.SkipWithError("save failed");
    }
}

void Open(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto model = FreshModel();
        state.ResumeTiming();
        AX_XmiManager manager;
        if (!manager.LoadModel(model.get(), model->GetRoot(), s_file, false))
            state.SkipWithError("open failed");
        state.PauseTiming();
        model->CloseFiles();
        model.reset();
        MModel::SetCurrent(s_model.get());
        state.ResumeTiming();
    }
}

void Parse(benchmark::State& state)
{
    for (auto _ : state) {
        std::string bytes;
        TextFile::ReadBytes(s_file, bytes);
        AX_XmlParser parser(std::move(bytes));
        auto document = parser.Parse();
        benchmark::DoNotOptimize(document.get());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

void Write(benchmark::State& state)
{
    std::string bytes;
    TextFile::ReadBytes(s_file, bytes);
    AX_XmlParser parser(std::move(bytes));
    auto document = parser.Parse();
    for (auto _ : state) {
        std::ofstream out(s_copy.ToStdString(), std::ios::binary | std::ios::trunc);
        WriteXmlDocument(*document, out);
    }
}

BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Open)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Parse)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Write)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the medians the runs report.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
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
    const wxString dir = wxFileName::CreateTempFileName("kvxmibench");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir);
    s_file = dir + "/bench.xkvd";
    s_copy = dir + "/written.xml";
    s_model = BuildModel();
    {
        AX_XmiManager manager;
        if (!manager.SaveModel(s_model.get(), s_model->GetRoot(), s_file, false, false)) {
            std::fprintf(stderr, "%s", static_cast<const char*>(manager.GetMessage().utf8_str()));
            return 1;
        }
    }
    std::printf("model file: %.1f MB\n",
                static_cast<double>(wxFileName::GetSize(s_file).GetValue()) / (1024.0 * 1024.0));

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double parse = reporter.Median("Parse");
    const double write = reporter.Median("Write");
    if (parse > 0 && write > 0)
        std::printf("open / parse = %.2f (target <= 3)\nsave / write = %.2f (target <= 3)\n",
                    reporter.Median("Open") / parse, reporter.Median("Save") / write);
    s_model->CloseFiles();
    s_model.reset();
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
