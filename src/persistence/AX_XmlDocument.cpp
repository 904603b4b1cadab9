#include "persistence/AX_XmlDocument.h"

#include "persistence/XmlText.h"
#include "platform/LargePages.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {
constexpr std::size_t kLargestBlock = LargePages::kHugePage;
}

void AX_XmlArena::BlockFree::operator()(char* memory) const noexcept
{
    if (piece)
        LargePages::Unmap(memory, LargePages::kHugePage);
    else
        delete[] memory;
}

void* AX_XmlArena::Allocate(std::size_t size, std::size_t alignment)
{
    const auto address = reinterpret_cast<std::uintptr_t>(m_current);
    const std::size_t padding = (alignment - address % alignment) % alignment;
    if (m_current == nullptr || padding + size > m_left) {
        // A request larger than a quarter block gets a block of its own, so the
        // current block keeps serving small requests.
        if (size > m_blockSize / 4) {
            Block block;
            block.memory.reset(new char[size + alignment]);
            block.size = size + alignment;
            block.first = block.last = ++m_count;
            char* start = block.memory.get();
            const auto at = reinterpret_cast<std::uintptr_t>(start);
            start += (alignment - at % alignment) % alignment;
            m_reserved += block.size;
            m_blocks.push_back(std::move(block));
            return start;
        }
        if (m_current)
            m_blocks[m_currentBlock].last = m_count;
        Block block;
        if (m_blockSize == kLargestBlock) {
            block.memory = std::unique_ptr<char[], BlockFree>(
                static_cast<char*>(LargePages::Map(kLargestBlock, kLargestBlock)), BlockFree{true});
        } else {
            block.memory.reset(new char[m_blockSize]);
        }
        block.size = m_blockSize;
        block.first = m_count + 1;
        m_current = block.memory.get();
        m_left = m_blockSize;
        m_reserved += m_blockSize;
        m_currentBlock = m_blocks.size();
        m_blocks.push_back(std::move(block));
        // Blocks stop growing at a size whose unused end is small against any
        // tree that needs many of them.
        m_blockSize = std::min<std::size_t>(m_blockSize * 2, kLargestBlock);
        return Allocate(size, alignment);
    }
    char* result = m_current + padding;
    m_current = result + size;
    m_left -= padding + size;
    ++m_count;
    return result;
}

void AX_XmlArena::Shrink(char* start, std::size_t allocated, std::size_t used)
{
    if (start + allocated == m_current) {
        m_current = start + used;
        m_left += allocated - used;
    }
}

std::string_view AX_XmlArena::CopyString(std::string_view text)
{
    if (text.empty())
        return {AllocateChars(0), 0};
    char* copy = AllocateChars(text.size());
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

void AX_XmlArena::Clear()
{
    m_blocks.clear();
    m_currentBlock = 0;
    m_current = nullptr;
    m_left = 0;
    m_reserved = 0;
    m_blockSize = 64 * 1024;
    m_count = 0;
    m_spans.clear();
    m_spannedBlocks = 0;
    m_releaseAfter = 0;
    m_releaseFrom = 0;
}

const AX_XmlArena::Block* AX_XmlArena::BlockOf(const void* address) const
{
    if (m_spannedBlocks != m_blocks.size()) {
        m_spans.clear();
        for (std::size_t i = 0; i < m_blocks.size(); ++i)
            m_spans.push_back({reinterpret_cast<std::uintptr_t>(m_blocks[i].memory.get()), m_blocks[i].size, i});
        std::sort(m_spans.begin(), m_spans.end(),
                  [](const Span& a, const Span& b) { return a.start < b.start; });
        m_spannedBlocks = m_blocks.size();
    }
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    // The last block starting at or before the address.
    auto found = std::upper_bound(m_spans.begin(), m_spans.end(), at,
                                  [](std::uintptr_t value, const Span& span) { return value < span.start; });
    if (found == m_spans.begin())
        return nullptr;
    --found;
    const Block& block = m_blocks[found->index];
    if (!block.memory || at - found->start >= found->size)
        return nullptr;
    return &block;
}

std::uint64_t AX_XmlArena::LastOf(const Block& block) const
{
    // The current block's last allocation is the latest one.
    return m_current && &block == &m_blocks[m_currentBlock] ? m_count : block.last;
}

std::uint64_t AX_XmlArena::NumberAfter(const void* address) const
{
    const Block* block = BlockOf(address);
    return block ? LastOf(*block) : m_count;
}

std::size_t AX_XmlArena::ReleaseBetween(std::uint64_t after, const void* before)
{
    const Block* high = BlockOf(before);
    if (!high)
        return 0;
    // The allocation at `before` was made no earlier than the first one of its
    // block.
    const std::uint64_t to = high->first;
    // Only blocks begun after `after` and before `to` can qualify; their
    // first numbers rise with their position.
    const auto byFirst = [](const Block& block, std::uint64_t number) { return block.first <= number; };
    std::size_t from = static_cast<std::size_t>(
        std::lower_bound(m_blocks.begin(), m_blocks.end(), after, byFirst) - m_blocks.begin());
    const std::size_t end = static_cast<std::size_t>(
        std::lower_bound(m_blocks.begin(), m_blocks.end(), to - 1, byFirst) - m_blocks.begin());
    if (after == m_releaseAfter)
        from = std::max(from, m_releaseFrom);
    std::size_t freed = 0;
    bool allFreed = true;
    std::size_t firstKept = end;
    for (std::size_t i = from; i < end; ++i) {
        Block& block = m_blocks[i];
        if (!block.memory)
            continue;
        if (!(m_current && i == m_currentBlock) && block.first > after && block.last < to) {
            if (block.memory.get_deleter().piece)
                LargePages::Recycle(block.memory.release());
            else
                block.memory.reset();
            freed += block.size;
        } else if (allFreed) {
            allFreed = false;
            firstKept = i;
        }
    }
    m_releaseAfter = after;
    m_releaseFrom = firstKept;
    m_reserved -= freed;
    return freed;
}

AX_XmlNode* AX_XmlDocument::NewNode(std::string_view storedName, AX_XmlNode* parent)
{
    void* memory = m_arena.Allocate(sizeof(AX_XmlNode), alignof(AX_XmlNode));
    return new (memory) AX_XmlNode(storedName, parent, this);
}

AX_XmlNode* AX_XmlDocument::CreateRoot(const wxString& name)
{
    return CreateRootUtf8(Latin1ToUtf8(name));
}

AX_XmlNode* AX_XmlDocument::CreateRootUtf8(std::string_view name)
{
    m_root = NewNode(m_arena.CopyString(name), nullptr);
    return m_root;
}

AX_XmlDocument::~AX_XmlDocument()
{
    if (m_releaseAllowed)
        LargePages::DropRecycled();
}

void AX_XmlDocument::Clear()
{
    // Nodes are trivially destructible and live in the arena.
    m_root = nullptr;
    m_arena.Clear();
    std::string().swap(m_source);
    m_pages.Reset();
    m_releaseMarks.clear();
}

std::size_t AX_XmlDocument::ReleaseChildrenBefore(const AX_XmlNode* parent, const AX_XmlNode* next)
{
    if (!m_releaseAllowed || !parent || !next || next->m_parent != parent)
        return 0;
    AX_XmlNode* first = parent->m_firstChild;
    if (!first || first == next)
        return 0;
    auto mark = std::find_if(m_releaseMarks.begin(), m_releaseMarks.end(),
                             [parent](const ReleaseMark& m) { return m.parent == parent; });
    if (mark == m_releaseMarks.end()) {
        // Everything of the parent's start tag, and all before it, was read
        // or allocated before its first child.
        m_releaseMarks.push_back({parent, first->m_name, m_arena.NumberAfter(first)});
        mark = m_releaseMarks.end() - 1;
    }
    std::size_t freed = 0;
    // The text from the first child's name up to the next child's start.
    if (!m_pages.Empty()) {
        const char* const begin = m_pages.Data();
        const char* const end = begin + m_pages.Size();
        const char* from = mark->text;
        const char* to = next->m_name - 1;
        auto inText = [&](const char* at) { return at >= begin && at < end; };
        if (inText(from) && inText(next->m_name) && from < to) {
            // An ancestor's own text may be a piece of the stretch: it stays.
            std::vector<std::pair<const char*, const char*>> kept;
            for (const AX_XmlNode* up = parent; up; up = up->m_parent)
                if (up->m_text && up->m_text < to && up->m_text + up->m_textLength > from)
                    kept.emplace_back(up->m_text, up->m_text + up->m_textLength);
            std::sort(kept.begin(), kept.end());
            // A large text goes back in whole huge pages, to be reused by the
            // model being read from it; a small one page by page.
            const bool inPieces = m_pages.InPieces();
            const auto giveBack = [&](const char* start, const char* stop) {
                return inPieces ? m_pages.Recycle(start, stop) : m_pages.Release(start, stop);
            };
            std::size_t released = 0;
            const char* at = from;
            for (const auto& [start, stop] : kept) {
                if (start > at)
                    released += giveBack(at, start);
                at = std::max(at, stop);
            }
            if (at < to)
                released += giveBack(at, to);
            freed += released;
            // The next stretch starts at the first page (or piece) not given
            // back.
            const std::size_t unit = inPieces ? LargePages::kHugePage : FileIo::PageSize();
            const char* const unitStart = begin + static_cast<std::size_t>(to - begin) / unit * unit;
            if (released > 0 && unitStart > from)
                mark->text = unitStart;
        }
    }
    // Blocks of the arena filled while the finished children were read.
    freed += m_arena.ReleaseBetween(mark->after, next);
    const_cast<AX_XmlNode*>(parent)->m_firstChild = const_cast<AX_XmlNode*>(next);
    return freed;
}
