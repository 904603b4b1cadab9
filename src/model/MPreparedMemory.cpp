#include "model/MPreparedMemory.h"

#include "model/MBlockPool.h"
#include "model/MModel.h"
#include "platform/LargePages.h"

#include <algorithm>
#include <system_error>

namespace {

// Below this a file is read too soon for a worker to pay.
constexpr std::size_t kSmallestFile = std::size_t{4} << 20;
// A model file spends about 256 bytes per element; one with more (diagrams,
// long documentation) is guessed too high and gives the room back.
constexpr std::size_t kFileBytesPerElement = 256;
constexpr std::size_t kMostElements = std::size_t{1} << 22;
// While a read starts, the model grows faster than the file's own memory is
// given back to it: about one region of fresh memory per 6 MB of file.
constexpr std::size_t kFileBytesPerRegion = std::size_t{6} << 20;
constexpr std::size_t kMostRegions = 64;

}  // namespace

std::size_t MPreparedMemory::RegionsFor(std::size_t fileBytes)
{
    if (fileBytes < kSmallestFile)
        return 0;
    return std::min(fileBytes / kFileBytesPerRegion, kMostRegions);
}

std::size_t MPreparedMemory::ElementsFor(std::size_t fileBytes)
{
    if (fileBytes < kSmallestFile)
        return 0;
    return std::min(fileBytes / kFileBytesPerElement, kMostElements);
}

MPreparedMemory::MPreparedMemory(MModel& model, std::size_t fileBytes) : m_model(model)
{
    const std::size_t regions = RegionsFor(fileBytes);
    const std::size_t elements = ElementsFor(fileBytes);
    if (regions == 0 && elements == 0)
        return;
    try {
        m_worker = std::thread([this, regions, elements] {
            // Nothing here makes a block of the shared pool: the opening
            // thread may hold it while it waits for this one.
            // Memory that cannot be had now is simply not prepared: the read
            // asks for it again and reports what fails then.
            try {
                m_regions = MBlockPool::MapTouched(regions);
            } catch (...) {
            }
            try {
                m_model.Reserve(elements);
            } catch (...) {
            }
        });
        m_started = true;
    } catch (const std::system_error&) {
        // No thread: the read makes its memory ready itself.
    }
}

void MPreparedMemory::Join() noexcept
{
    if (m_worker.joinable())
        m_worker.join();
}

void MPreparedMemory::Take()
{
    if (m_taken)
        return;
    Join();
    m_taken = true;
    MBlockPool::AddSparesShared(m_regions);
}

MPreparedMemory::~MPreparedMemory()
{
    Join();
    for (void* region : m_regions)
        LargePages::Unmap(region, MBlockPool::kRegionBytes);
    if (!m_started)
        return;
    if (m_taken)
        MBlockPool::GiveBackSparesShared();
    try {
        m_model.FitReserved();
    } catch (...) {
        // Room that cannot be given back now stays until the model closes.
    }
}
