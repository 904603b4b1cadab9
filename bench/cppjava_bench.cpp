// Parsing real sources against universal-ctags on the same files: the JDK's
// java.util and java.io (unzipped from openjdk-17-source) with the Java
// parser, and the generated C++ headers of the test data with the C++ parser.
// Each run reports the parser's time, the time of ctags and their ratio
// (aim: within three times the time of ctags).

#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AX_JavaParse.h"
#include "reverse/AX_JavaScan.h"

#include <benchmark/benchmark.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

int RunTool(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Corpus
{
    wxArrayString files;
    wxString listPath;
};

const Corpus& JavaCorpus()
{
    static Corpus corpus = [] {
        Corpus c;
        const wxString dir = wxFileName::GetTempDir() + wxString::Format("/kv_jdk_bench_%d", static_cast<int>(getpid()));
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
        const char* data = std::getenv("KV_TEST_DATA");
        wxDir::GetAllFiles(wxString(data ? data : "tests/data") + "/codegen", &c.files, "*.h");
        c.listPath = wxFileName::CreateTempFileName("kvcppbench");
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
            scan.LoadFile(path, false, language);
            scan.Reset();
            Parser parser(scan, wxEmptyString);
            benchmark::DoNotOptimize(parser.Parse());
        }
        parseTime += Seconds(start);
        start = std::chrono::steady_clock::now();
        if (RunTool({"ctags", "-x", ctagsKinds, std::string("--languages=") + ctagsLanguage, "-L",
                     corpus.listPath.ToStdString()}) != 0) {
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

} // namespace

BENCHMARK(JavaUtilAndIo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GeneratedCppHeaders)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
