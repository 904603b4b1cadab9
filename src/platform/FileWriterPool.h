#pragma once
// Writes many files on a few threads of its own, so that whoever makes them
// goes on making the next one while the system creates and writes the last
// ones. Each file is written as UpdateFile writes it: whole or not at all,
// and left alone when it already holds the bytes. A path always goes to the
// same thread, so two writes of one file keep their order. The first failure
// in the order the files were handed over is kept with its path and the
// system's error number; files handed over after a failure became known are
// not written.

#include <wx/string.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace FileIo {

class FileWriterPool
{
public:
    // Files go by the road's temporary file where one is needed (see
    // ReplaceFile); `threads` 0 takes DefaultThreads().
    explicit FileWriterPool(const char* road, unsigned threads = 0);
    // Waits until every file handed over is written.
    ~FileWriterPool();
    FileWriterPool(const FileWriterPool&) = delete;
    FileWriterPool& operator=(const FileWriterPool&) = delete;

    // Hands a copy of the file over; waits while its thread has many files
    // still to write. `believedAbsent` as for UpdateFile. False, and the file
    // is not taken, once a file handed over earlier has failed.
    bool Write(const wxString& path, const std::string& bytes, bool believedAbsent = false);
    // Waits until every file handed over is written. False when one failed:
    // `path` and `error` then tell the first of them.
    bool Finish(wxString* path = nullptr, int* error = nullptr);

    // The threads a pool has by default: enough to keep the system's file
    // creation busy on this machine, at most four.
    static unsigned DefaultThreads();

private:
    // A file to write. Jobs are used again for later files, so that their
    // memory stays with the caller's thread: no thread frees what another
    // one made.
    struct Job
    {
        std::wstring path;
        std::string bytes;
        bool believedAbsent = false;
        size_t order = 0;
    };
    // One thread and its files: those gathered by the caller (touched by the
    // caller's thread only), those handed over, and those written, kept for
    // the caller to use again.
    struct Lane
    {
        std::vector<Job> gathered;
        std::vector<Job> spare;
        std::mutex lock;
        std::condition_variable wake;
        std::condition_variable room;
        std::vector<Job> jobs;
        std::vector<Job> written;
        bool busy = false;
        bool idle = false;
        bool stop = false;
        std::thread thread;
    };

    void HandOver(Lane& lane);
    void Run(Lane& lane);
    void Failed(const Job& job, int error);

    const char* m_road;
    std::vector<std::unique_ptr<Lane>> m_lanes;
    size_t m_handedOver = 0;
    std::atomic<bool> m_anyFailed{false};
    std::mutex m_failureLock;
    size_t m_failedOrder = 0;
    std::wstring m_failedPath;
    int m_failedError = 0;
};

} // namespace FileIo
