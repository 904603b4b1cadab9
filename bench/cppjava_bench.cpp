// Parsing real sources against universal-ctags on the same files: the JDK's
// java.util and java.io (unzipped from openjdk-17-source) with the Java
// parser, and with the C++ parser the generated C++ headers of the test data
// and the installed pugixml and wxWidgets headers of the parser tests
// (preprocessed with their macro settings, which ctags gets as -D options).
// Each run reports the parser's time, the time of ctags and their ratio
// (aim: within three times the time of ctags).

#include "bench_measure.h"
#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AX_JavaParse.h"
#include "reverse/AX_JavaScan.h"

#include <benchmark/benchmark.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench::RunTool;

// The folders and files the corpora made in the temporary directory; all
// are removed when the benchmarks are done.
std::vector<wxString>& Temporaries()
{
    static std::vector<wxString> paths;
    return paths;
}

void RemoveTemporaries()
{
    for (const wxString& path : Temporaries()) {
        if (wxDirExists(path))
            wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
        else if (wxFileExists(path))
            wxRemoveFile(path);
    }
    Temporaries().clear();
}


double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Corpus
{
    wxArrayString files;
    wxString listPath;
    // Preprocessor macro settings; empty: the files are read unpreprocessed.
    wxString macros;
    std::vector<std::string> ctagsOptions;
};

wxString TestData()
{
    const char* data = std::getenv("KV_TEST_DATA");
    return data ? wxString::FromUTF8(data) : wxString("tests/data");
}

wxString ReadAll(const wxString& path)
{
    wxFFile in(path, "rb");
    wxString text;
    if (in.IsOpened())
        in.ReadAll(&text);
    return text;
}

const Corpus& JavaCorpus()
{
    static Corpus corpus = [] {
        Corpus c;
        const wxString dir = wxFileName::GetTempDir() + wxString::Format("/kv_jdk_bench_%d", static_cast<int>(getpid()));
        Temporaries().push_back(dir);
        RunTool({"unzip", "-q", "-o", "/usr/lib/jvm/java-17-openjdk-amd64/lib/src.zip", "java.base/java/util/*",
                 "java.base/java/io/*", "-d", dir.ToStdString()});
        wxDir::GetAllFiles(dir + "/java.base/java/util", &c.files, "*.java");
        wxDir::GetAllFiles(dir + "/java.base/java/io", &c.files, "*.java");
        c.listPath = dir + "/files.txt";
        return c;
    }();
    return corpus;
}

const Corpus& CppCorpus()
{
    static Corpus corpus = [] {
        Corpus c;
        wxDir::GetAllFiles(TestData() + "/codegen", &c.files, "*.h");
        c.listPath = wxFileName::CreateTempFileName("kvcppbench");
        Temporaries().push_back(c.listPath);
        return c;
    }();
    return corpus;
}

// The files the parser reads of the list in the test data ("fails" lines
// left out), with the macro settings as "-D name=value" options for ctags.
const Corpus& LibraryCorpus()
{
    static Corpus corpus = [] {
        Corpus c;
        for (const wxString& line : wxSplit(ReadAll(TestData() + "/reverse/cpp_library_files.txt"), '\n', 0)) {
            const wxArrayString fields = wxSplit(line, '\t', 0);
            if (line.empty() || line.StartsWith("#") || (fields.size() > 1 && fields[1] == "fails"))
                continue;
            c.files.push_back(fields[0]);
        }
        c.macros = ReadAll(TestData() + "/reverse/cpp_library_macros.txt");
        for (wxString line : wxSplit(c.macros, '\n', 0)) {
            line.Trim(true).Trim(false);
            if (line.empty())
                continue;
            size_t nameEnd = line.find(' ');
            const size_t open = line.find('(');
            if (open != wxString::npos && (nameEnd == wxString::npos || open < nameEnd))
                nameEnd = line.find(')', open) + 1;
            wxString value = nameEnd < line.length() ? line.Mid(nameEnd) : wxString();
            value.Trim(true).Trim(false);
            c.ctagsOptions.push_back("-D");
            c.ctagsOptions.push_back((line.Left(nameEnd) + "=" + value).ToStdString());
        }
        c.listPath = wxFileName::CreateTempFileName("kvcpplibbench");
        Temporaries().push_back(c.listPath);
        return c;
    }();
    return corpus;
}

void WriteList(const Corpus& corpus)
{
    wxString list;
    for (const wxString& f : corpus.files)
        list += f + "\n";
    wxFFile out(corpus.listPath, "wb");
    out.Write(list);
}

template <class Scan, class Parser>
void ParseAgainstCtags(benchmark::State& state, const Corpus& corpus, int language, const char* ctagsKinds,
                       const char* ctagsLanguage)
{
    if (corpus.files.empty()) {
        state.SkipWithError("no source files (openjdk-17-source or the test data missing)");
        return;
    }
    WriteList(corpus);
    double parseTime = 0;
    double ctagsTime = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const wxString& path : corpus.files) {
            Scan scan;
            scan.macros = corpus.macros;
            scan.LoadFile(path, !corpus.macros.empty(), language);
            scan.Reset();
            Parser parser(scan, wxEmptyString);
            benchmark::DoNotOptimize(parser.Parse());
        }
        parseTime += Seconds(start);
        start = std::chrono::steady_clock::now();
        std::vector<std::string> ctags = {"ctags", "-x", ctagsKinds, std::string("--language-force=") + ctagsLanguage};
        ctags.insert(ctags.end(), corpus.ctagsOptions.begin(), corpus.ctagsOptions.end());
        ctags.insert(ctags.end(), {"-L", corpus.listPath.ToStdString()});
        if (RunTool(ctags) != 0) {
            state.SkipWithError("universal-ctags failed or is not installed");
            return;
        }
        ctagsTime += Seconds(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["parse_s"] = parseTime / runs;
    state.counters["ctags_s"] = ctagsTime / runs;
    state.counters["ratio"] = ctagsTime > 0 ? parseTime / ctagsTime : 0;
}

void JavaUtilAndIo(benchmark::State& state)
{
    ParseAgainstCtags<AX_JavaScan, AX_JavaParse>(state, JavaCorpus(), 2, "--kinds-Java=cgi", "Java");
}

void GeneratedCppHeaders(benchmark::State& state)
{
    ParseAgainstCtags<AX_CppScan, AX_CppParse>(state, CppCorpus(), 1, "--kinds-C++=csgu", "C++");
}

void InstalledCppHeaders(benchmark::State& state)
{
    ParseAgainstCtags<AX_CppScan, AX_CppParse>(state, LibraryCorpus(), 1, "--kinds-C++=csgu", "C++");
}

} // namespace

BENCHMARK(JavaUtilAndIo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GeneratedCppHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InstalledCppHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveTemporaries();
    return 0;
}
