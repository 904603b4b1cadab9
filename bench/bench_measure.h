#pragma once
// What the benchmarks measure with: CPU, system and wall time of a step, the
// medians of several runs, the resident set of the process, and a yardstick
// program run with its output thrown away.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

namespace bench {

// A moment of CPU and wall time.
struct Stamp
{
    double cpu = 0;
    double wall = 0;
    double system = 0;  // the part of cpu the system spent for the process

    static Stamp Now()
    {
        timespec cpuTime{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuTime);
        Stamp stamp;
        stamp.cpu = static_cast<double>(cpuTime.tv_sec) + static_cast<double>(cpuTime.tv_nsec) * 1e-9;
        stamp.wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        stamp.system = static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
        return stamp;
    }
};

// The median of the values; 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The processor time the process has used so far.
inline double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Runs a program (found on the path) with its output thrown away; its exit
// status, -1 when it could not start or did not exit.
inline int RunTool(const std::vector<std::string>& arguments)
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

// The times of the runs of one step; medians in milliseconds.
struct Times
{
    std::vector<double> cpu;
    std::vector<double> wall;
    std::vector<double> system;

    void Add(const Stamp& start, const Stamp& end)
    {
        cpu.push_back((end.cpu - start.cpu) * 1000.0);
        wall.push_back((end.wall - start.wall) * 1000.0);
        system.push_back((end.system - start.system) * 1000.0);
    }
    static double Median(const std::vector<double>& values) { return bench::Median(values); }
    double Cpu() const { return Median(cpu); }
    double Wall() const { return Median(wall); }
    // In the system's accounting, which splits CPU time at its clock ticks:
    // a few milliseconds off on one run.
    double System() const { return Median(system); }
};

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when unknown.
inline long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return 0;
}

// Starts the peak of the resident set afresh (Linux: "5" to clear_refs).
inline void ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

} // namespace bench
