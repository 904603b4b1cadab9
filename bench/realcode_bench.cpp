// The Java and C++ parsers on real code beside universal-ctags: java/util of
// openjdk-17-source and the first 200 wxWidgets headers, read with the
// settings a new model has (no macro list; the C++ headers through the
// preprocessor). For each corpus it prints the class-likes the parser found
// and those ctags lists, the files the parser could not read, both times
// (medians of three runs) and their ratios. Aims: equal counts for java/util,
// within 5% for the headers, time within three times that of ctags.

#include "bench_measure.h"
#include "reverse/AX_CppParse.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AX_JavaParse.h"
#include "reverse/AX_JavaScan.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::RunTool;
using bench::Median;



double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Outcome
{
    int classLikes = 0;
    int failedFiles = 0;
};

// Class-likes ctags writes for the files (kind letters in `kinds`) and the
// median time of three runs; -1 when ctags cannot be run.
int CtagsCount(const std::vector<std::string>& options, const wxString& list, const wxString& tags, double& time)
{
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        std::vector<std::string> argv = {"ctags", "--sort=no", "--fields=k", "-f", tags.ToStdString()};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.insert(argv.end(), {"-L", list.ToStdString()});
        int code = 0;
        times.push_back(Seconds([&] { code = RunTool(argv); }));
        if (code != 0)
            return -1;
    }
    time = Median(times);
    wxFFile in(tags, "rb");
    wxString text;
    in.ReadAll(&text);
    int count = 0;
    for (const wxString& line : wxSplit(text, '\n', 0))
        if (!line.empty() && !line.StartsWith("!_"))
            ++count;
    return count;
}

template <class Scan, class Parser>
Outcome ParseAll(const wxArrayString& files, int language, bool preprocess,
                 const std::vector<wxString>& keywords, double& time)
{
    Outcome outcome;
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        outcome = Outcome();
        times.push_back(Seconds([&] {
            for (const wxString& path : files) {
                Scan scan;
                if (!scan.LoadFile(path, preprocess, language)) {
                    ++outcome.failedFiles;
                    continue;
                }
                scan.Reset();
                Parser parser(scan, wxEmptyString);
                if (!parser.Parse()) {
                    ++outcome.failedFiles;
                    // KV_BENCH_VERBOSE=1 names each failing file once.
                    if (run == 0 && std::getenv("KV_BENCH_VERBOSE"))
                        std::printf("  fails: %s line %d code %d token %s\n", path.utf8_str().data(),
                                    scan.ErrorLine(), scan.internalCode, scan.token.utf8_str().data());
                }
                for (const auto& record : parser.classes)
                    if (std::find(keywords.begin(), keywords.end(), record->keyword) != keywords.end())
                        ++outcome.classLikes;
            }
        }));
    }
    time = Median(times);
    return outcome;
}

void Report(const char* name, size_t files, const Outcome& parsed, int tagged, double parseTime, double ctagsTime)
{
    const double countRatio = tagged > 0 ? static_cast<double>(parsed.classLikes) / tagged : 0;
    std::printf("%-22s files %4zu  failed %3d  class-likes %5d  ctags %5d  (%.3f)  time %.3f s  ctags %.3f s"
                "  ratio %.2f\n",
                name, files, parsed.failedFiles, parsed.classLikes, tagged, countRatio, parseTime, ctagsTime,
                ctagsTime > 0 ? parseTime / ctagsTime : 0);
}

wxString WriteList(const wxArrayString& files, const wxString& dir)
{
    wxString text;
    for (const wxString& f : files)
        text += f + "\n";
    const wxString path = dir + "/files.txt";
    wxFFile out(path, "wb");
    out.Write(text);
    return path;
}

} // namespace

int main()
{
    wxInitializer init;
    const wxString dir = wxFileName::GetTempDir() + wxString::Format("/kv_realcode_%d", static_cast<int>(getpid()));
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    // java/util (and its subpackages) of the JDK.
    RunTool({"unzip", "-q", "-o", "/usr/lib/jvm/java-17-openjdk-amd64/lib/src.zip", "java.base/java/util/*", "-d",
             dir.ToStdString()});
    wxArrayString java;
    if (wxDir::Exists(dir + "/java.base/java/util"))
        wxDir::GetAllFiles(dir + "/java.base/java/util", &java, "*.java");
    java.Sort();
    if (java.empty()) {
        std::printf("java/util: openjdk-17-source is not installed\n");
    } else {
        double parseTime = 0;
        double ctagsTime = 0;
        const Outcome parsed =
            ParseAll<AX_JavaScan, AX_JavaParse>(java, 2, false, {"class", "interface", "enum"}, parseTime);
        const int tagged = CtagsCount({"--languages=Java", "--kinds-Java=cgi"}, WriteList(java, dir),
                                      dir + "/java.tags", ctagsTime);
        Report("java/util", java.size(), parsed, tagged, parseTime, ctagsTime);
    }

    // The first 200 wxWidgets headers, as a new model reads them.
    wxArrayString headers;
    if (wxDir::Exists("/usr/include/wx-3.2/wx"))
        wxDir::GetAllFiles("/usr/include/wx-3.2/wx", &headers, "*.h", wxDIR_FILES);
    headers.Sort();
    while (headers.size() > 200)
        headers.RemoveAt(headers.size() - 1);
    if (headers.empty()) {
        std::printf("wxWidgets headers: libwxgtk3.2-dev is not installed\n");
    } else {
        double parseTime = 0;
        double ctagsTime = 0;
        const Outcome parsed =
            ParseAll<AX_CppScan, AX_CppParse>(headers, 1, true, {"class", "struct", "union"}, parseTime);
        const int tagged = CtagsCount({"--language-force=C++", "--kinds-C++=csu"}, WriteList(headers, dir),
                                      dir + "/cpp.tags", ctagsTime);
        Report("wxWidgets 200 headers", headers.size(), parsed, tagged, parseTime, ctagsTime);
    }
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
