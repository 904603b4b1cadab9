// Times the C parser (preprocessing included) and the C# parser over the
// installed corpora, and universal-ctags over the same files, and prints both
// times with their ratio. ctags runs once per corpus from an argument vector.
// Aim: the parsers within three times ctags' time.

#include "platform/ProcessLauncher.h"
#include "platform/TextFile.h"
#include "reverse/AX_CParse.h"
#include "reverse/AX_CScan.h"
#include "reverse/AX_CSharpParse.h"
#include "reverse/AX_CSharpScan.h"

#include <wx/dir.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time rather than processor time, so the work ctags does in a process of its own is
// counted too.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A folder that does not exist gives an empty list, so its files simply drop out of the corpus.
// The names are sorted because a directory lists them in no fixed order.
std::vector<wxString> Files(const wxString& folder, const wxString& pattern, bool recursive)
{
    wxArrayString found;
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &found, pattern, recursive ? wxDIR_FILES | wxDIR_DIRS : wxDIR_FILES);
    found.Sort();
    return std::vector<wxString>(found.begin(), found.end());
}

wxString MacroSettings()
{
    std::string bytes;
    TextFile::ReadBytes(KV_MACRO_SETTINGS, bytes);
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

// Returns the mean seconds of one pass over the files. Failures add up over the rounds: a file
// that fails in each of 3 rounds counts 3 times.
double TimeC(const std::vector<wxString>& files, int rounds, int& failures)
{
    // Read before the clock starts, so loading the settings is not part of the parser's time.
    const wxString macros = MacroSettings();
    const Clock::time_point start = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (const wxString& file : files) {
            // A new scan and parser for each file, so each header starts from the same macro
            // settings whatever the one before it defined.
            AX_CScan scan;
            scan.macros = macros;
            AX_CParse parser(&scan, file);
            if (!scan.LoadFile(file, true, 4) || !parser.Parse())
                ++failures;
        }
    }
    return SecondsSince(start) / rounds;
}

double TimeCSharp(const std::vector<wxString>& files, int rounds, int& failures)
{
    const Clock::time_point start = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (const wxString& file : files) {
            AX_CSharpScan scan;
            AX_CSharpParse parser(&scan, file);
            if (!scan.LoadFile(file, false, 3) || !parser.Parse())
                ++failures;
        }
    }
    return SecondsSince(start) / rounds;
}

// Takes argv by value, since the file names are appended to it. A failed run ends the timing with
// -1, which Report takes as no time at all.
double TimeCtags(std::vector<wxString> argv, const std::vector<wxString>& files, int rounds)
{
    // All files go into one command, so a round pays for starting ctags once and not once per
    // file.
    argv.insert(argv.end(), files.begin(), files.end());
    const Clock::time_point start = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        int exitCode = -1;
        if (!ProcessLauncher::Run(argv, true, &exitCode) || exitCode != 0) {
            std::printf("universal-ctags could not run (tools/setup.sh installs it)\n");
            return -1;
        }
    }
    return SecondsSince(start) / rounds;
}

// A ctags time of 0 or the -1 of a failed run gives the ratio 0.00 instead of a division; 0.6 s
// against 0.3 s prints 2.00.
void Report(const char* corpus, size_t files, double ours, double ctags, int failures)
{
    std::printf("%-4s %4zu files  parser %8.3f s  ctags %8.3f s  ratio %6.2f  failed parses %d\n", corpus, files,
                ours, ctags, ctags > 0 ? ours / ctags : 0.0, failures);
}

} // namespace

int main()
{
    constexpr int kRounds = 3;
    std::vector<wxString> cFiles = {"/usr/include/zlib.h", "/usr/include/bzlib.h", "/usr/include/sqlite3.h"};
    for (const wxString& file : Files("/usr/include/libxml2/libxml", "*.h", false))
        cFiles.push_back(file);
    const std::vector<wxString> csFiles = Files("/usr/share/gtk-sharp3-examples", "*.cs", true);

    int cFailures = 0;
    const double cTime = TimeC(cFiles, kRounds, cFailures);
    // The tags go to /dev/null, so no output file is written. C is forced because ctags otherwise
    // chooses the language by file name.
    const double cCtags =
        TimeCtags({"ctags", "-f", "/dev/null", "--language-force=C", "--kinds-C=sugt"}, cFiles, kRounds);
    Report("C", cFiles.size(), cTime, cCtags, cFailures);

    int csFailures = 0;
    const double csTime = TimeCSharp(csFiles, kRounds, csFailures);
    const double csCtags = TimeCtags({"ctags", "-f", "/dev/null", "--kinds-C#=cigs"}, csFiles, kRounds);
    Report("C#", csFiles.size(), csTime, csCtags, csFailures);
    return 0;
}
