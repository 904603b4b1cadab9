#pragma once
// Memory for reading a model file, made ready on a worker thread while the
// file is still being parsed: the block pool's regions are mapped and touched
// and the model's uuid tables are sized for the number of elements a file of
// that size holds, so that the read that follows pays none of those page
// faults itself.
//
// The worker touches nothing of the model but its uuid tables (Reserve), so
// from construction until Take the model must not be used. The guesses from
// the file size are capped, so no file can make the worker take much memory,
// and whatever the read did not use goes back when the preparation ends.

#include <cstddef>
#include <thread>
#include <vector>

class MModel;

class MPreparedMemory
{
public:
    // Starts the worker for a file of `fileBytes` bytes to be read into
    // `model`. Where no thread can be started, nothing is prepared.
    MPreparedMemory(MModel& model, std::size_t fileBytes);
    // Waits for the worker if Take was not called; gives back the regions
    // and the uuid table room that the read did not use.
    ~MPreparedMemory();
    MPreparedMemory(const MPreparedMemory&) = delete;
    MPreparedMemory& operator=(const MPreparedMemory&) = delete;

    // Waits for the worker and hands its regions to the shared block pool;
    // from here on the model may be used again.
    void Take();

    // The guesses for a file of that size: regions the read maps afresh
    // (before the file's own memory is given back to it) and elements.
    static std::size_t RegionsFor(std::size_t fileBytes);
    static std::size_t ElementsFor(std::size_t fileBytes);

private:
    void Join() noexcept;

    MModel& m_model;
    std::thread m_worker;
    std::vector<void*> m_regions;
    bool m_started = false;
    bool m_taken = false;
};
