#include "platform/FileWriterPool.h"

#include "platform/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <functional>

namespace FileIo {

namespace {

// Files are handed to a thread this many at a time: waking a thread and
// taking its lock for every file would cost more than a small file.
constexpr size_t kBatch = 8;
// A thread has this many files waiting at most, so that the bytes not yet
// written stay small next to the files themselves.
constexpr size_t kWaiting = 4 * kBatch;

} // namespace

unsigned FileWriterPool::DefaultThreads()
{
    // Creating a file costs the system far more than a page costs to make;
    // past four threads the folder's own lock leaves little to gain.
    const unsigned processors = std::thread::hardware_concurrency();
    return std::clamp(processors, 1u, 4u);
}

FileWriterPool::FileWriterPool(const char* road, unsigned threads) : m_road(road)
{
    const unsigned count = threads == 0 ? DefaultThreads() : threads;
    for (unsigned n = 0; n < count; ++n)
        m_lanes.push_back(std::make_unique<Lane>());
    for (const auto& lane : m_lanes)
        lane->thread = std::thread([this, raw = lane.get()] { Run(*raw); });
}

FileWriterPool::~FileWriterPool()
{
    for (const auto& lane : m_lanes) {
        HandOver(*lane);
        {
            const std::lock_guard<std::mutex> hold(lane->lock);
            lane->stop = true;
        }
        lane->wake.notify_one();
    }
    for (const auto& lane : m_lanes)
        lane->thread.join();
}

bool FileWriterPool::Write(const wxString& path, const std::string& bytes, bool believedAbsent)
{
    if (m_anyFailed.load(std::memory_order_relaxed))
        return false;
    const std::wstring key = path.ToStdWstring();
    Lane& lane = *m_lanes[std::hash<std::wstring>()(key) % m_lanes.size()];
    if (lane.spare.empty()) {
        lane.gathered.emplace_back();
    } else {
        lane.gathered.push_back(std::move(lane.spare.back()));
        lane.spare.pop_back();
    }
    Job& job = lane.gathered.back();
    job.path.assign(key);
    job.bytes.assign(bytes);
    job.believedAbsent = believedAbsent;
    job.order = m_handedOver++;
    if (lane.gathered.size() >= kBatch)
        HandOver(lane);
    return true;
}

void FileWriterPool::HandOver(Lane& lane)
{
    if (lane.gathered.empty())
        return;
    bool wake = false;
    {
        std::unique_lock<std::mutex> hold(lane.lock);
        lane.room.wait(hold, [&] { return lane.jobs.size() < kWaiting; });
        for (Job& job : lane.gathered)
            lane.jobs.push_back(std::move(job));
        for (Job& job : lane.written)
            lane.spare.push_back(std::move(job));
        lane.written.clear();
        wake = lane.idle;
    }
    lane.gathered.clear();
    if (wake)
        lane.wake.notify_one();
}

bool FileWriterPool::Finish(wxString* path, int* error)
{
    for (const auto& lane : m_lanes)
        HandOver(*lane);
    for (const auto& lane : m_lanes) {
        std::unique_lock<std::mutex> hold(lane->lock);
        lane->room.wait(hold, [&] { return lane->jobs.empty() && !lane->busy; });
    }
    const std::lock_guard<std::mutex> hold(m_failureLock);
    if (!m_anyFailed.load())
        return true;
    if (path)
        *path = wxString(m_failedPath);
    if (error)
        *error = m_failedError;
    return false;
}

void FileWriterPool::Run(Lane& lane)
{
    std::vector<Job> taken;
    std::unique_lock<std::mutex> hold(lane.lock);
    for (;;) {
        if (lane.jobs.empty()) {
            // Every file handed over is written: whoever finishes may go on.
            lane.busy = false;
            lane.room.notify_all();
            if (lane.stop)
                return;
            lane.idle = true;
            lane.wake.wait(hold, [&] { return lane.stop || !lane.jobs.empty(); });
            lane.idle = false;
            continue;
        }
        taken.swap(lane.jobs);
        lane.busy = true;
        hold.unlock();
        lane.room.notify_all();
        for (const Job& job : taken)
            if (!UpdateFile(wxString(job.path), job.bytes, m_road, false, nullptr,
                            job.believedAbsent))
                Failed(job, errno);
        hold.lock();
        for (Job& job : taken)
            lane.written.push_back(std::move(job));
        taken.clear();
    }
}

void FileWriterPool::Failed(const Job& job, int error)
{
    const std::lock_guard<std::mutex> hold(m_failureLock);
    if (m_anyFailed.load() && m_failedOrder < job.order)
        return;
    m_failedOrder = job.order;
    m_failedPath = job.path;
    m_failedError = error;
    m_anyFailed.store(true);
}

} // namespace FileIo
