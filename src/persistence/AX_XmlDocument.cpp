#include "persistence/AX_XmlDocument.h"

#include "persistence/XmlText.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kLargestBlock = 1024 * 1024;
}

void* AX_XmlArena::Allocate(std::size_t size, std::size_t alignment)
{
    const auto address = reinterpret_cast<std::uintptr_t>(m_current);
    const std::size_t padding = (alignment - address % alignment) % alignment;
    if (m_current == nullptr || padding + size > m_left) {
        // A request larger than a quarter block gets a block of its own, so the
        // current block keeps serving small requests.
        if (size > m_blockSize / 4) {
            auto block = std::make_unique_for_overwrite<char[]>(size + alignment);
            char* start = block.get();
            const auto at = reinterpret_cast<std::uintptr_t>(start);
            start += (alignment - at % alignment) % alignment;
            m_reserved += size + alignment;
            m_blocks.push_back(std::move(block));
            return start;
        }
        auto block = std::make_unique_for_overwrite<char[]>(m_blockSize);
        m_current = block.get();
        m_left = m_blockSize;
        m_reserved += m_blockSize;
        m_blocks.push_back(std::move(block));
        // Blocks stop growing at a size whose unused end is small against any
        // tree that needs many of them.
        m_blockSize = std::min<std::size_t>(m_blockSize * 2, kLargestBlock);
        return Allocate(size, alignment);
    }
    char* result = m_current + padding;
    m_current = result + size;
    m_left -= padding + size;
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
    m_current = nullptr;
    m_left = 0;
    m_reserved = 0;
    m_blockSize = 64 * 1024;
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

void AX_XmlDocument::Clear()
{
    // Nodes are trivially destructible and live in the arena.
    m_root = nullptr;
    m_arena.Clear();
    std::string().swap(m_source);
}
