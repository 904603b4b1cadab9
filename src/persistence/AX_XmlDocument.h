#pragma once
// The own XML tree: one root element owned by the document. Every node, name and
// value lives in the document's arena (or in the loaded file text the document
// keeps), so a tree of any size or depth is freed at once, without recursion.

#include "persistence/AX_XmlNode.h"
#include "platform/FileIo.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Bump allocation in large blocks; nothing is freed before Clear, except
// blocks a reader has finished with (ReleaseBetween). Once a tree is large,
// its blocks are huge pages, and those a reader has finished with are kept
// for reuse by the next user of fresh memory (the model read from the tree).
class AX_XmlArena
{
public:
    void* Allocate(std::size_t size, std::size_t alignment);
    char* AllocateChars(std::size_t size) { return static_cast<char*>(Allocate(size, 1)); }
    // Gives back the unused end of the latest allocation.
    void Shrink(char* start, std::size_t allocated, std::size_t used);
    std::string_view CopyString(std::string_view text);
    void Clear();
    std::size_t BytesReserved() const { return m_reserved; }
    // Size of the next ordinary block (the parser sizes it from the file).
    void SetBlockSize(std::size_t size) { m_blockSize = size; }
    // A number no smaller than that of the allocation at `address` (made
    // here, in a block not freed), and smaller than that of every allocation
    // in a later block.
    std::uint64_t NumberAfter(const void* address) const;
    // Frees every block all of whose allocations were made after allocation
    // number `after` and before the one at `before` (allocated here); the
    // block holding `before` stays. The number of bytes freed.
    std::size_t ReleaseBetween(std::uint64_t after, const void* before);

private:
    // Ordinary blocks of the largest size are huge pages of their own, which
    // a released block hands on for reuse (LargePages::Recycle); others come
    // from the system allocator.
    struct BlockFree
    {
        bool piece;  // value-initialised (false) with the block
        void operator()(char* memory) const noexcept;
    };
    struct Block
    {
        std::unique_ptr<char[], BlockFree> memory;
        std::size_t size = 0;
        // The numbers of the first and the last allocation made from it.
        std::uint64_t first = 0;
        std::uint64_t last = 0;
    };
    // A block's memory by address, for finding the block of an address.
    struct Span
    {
        std::uintptr_t start = 0;
        std::size_t size = 0;
        std::size_t index = 0;
    };
    // The block holding that address, or null.
    const Block* BlockOf(const void* address) const;
    std::uint64_t LastOf(const Block& block) const;

    // Blocks are numbered in the order they were made, and so are their
    // first allocations.
    std::vector<Block> m_blocks;
    // The blocks sorted by address, made again when blocks were added.
    mutable std::vector<Span> m_spans;
    mutable std::size_t m_spannedBlocks = 0;
    // A release for the same `after` starts where every block before has
    // been freed, so freeing a long run of children one by one stays linear.
    std::uint64_t m_releaseAfter = 0;
    std::size_t m_releaseFrom = 0;
    std::size_t m_currentBlock = 0;
    char* m_current = nullptr;
    std::size_t m_left = 0;
    std::size_t m_blockSize = 64 * 1024;
    std::size_t m_reserved = 0;
    // Allocations made so far.
    std::uint64_t m_count = 0;
};

class AX_XmlDocument
{
public:
    AX_XmlDocument() = default;
    // Memory given back for reuse while the document was read and not taken
    // by then goes back to the system with it.
    ~AX_XmlDocument();
    AX_XmlDocument(const AX_XmlDocument&) = delete;
    AX_XmlDocument& operator=(const AX_XmlDocument&) = delete;

    // The root element; null for an empty document.
    AX_XmlNode* GetRoot() const { return m_root; }
    // Makes a new root element of that name (an earlier tree is dropped).
    AX_XmlNode* CreateRoot(const wxString& name);
    AX_XmlNode* CreateRootUtf8(std::string_view name);
    // Destroys the whole tree; the document is empty again.
    void Clear();

    // Bytes held by the tree (arena and kept file text).
    std::size_t GetMemoryUsed() const
    {
        return m_arena.BytesReserved() + m_source.capacity() + m_pages.Size() - m_pages.Released();
    }

    // Lets ReleaseChildrenBefore give memory back. Only a reader that never
    // goes back over what it has read asks for this.
    void AllowRelease() { m_releaseAllowed = true; }
    bool MayRelease() const { return m_releaseAllowed; }
    // Takes the children of `parent` before `next` (a later child of it) out
    // of the tree and gives back their memory: the nodes of their subtrees
    // and, when the file text lies in pages of its own, the text they were
    // read from. Nothing of them may be used again; the parent, its
    // ancestors and what they hold stay. Does nothing unless AllowRelease was
    // called. The number of bytes given back.
    std::size_t ReleaseChildrenBefore(const AX_XmlNode* parent, const AX_XmlNode* next);

private:
    friend class AX_XmlNode;
    friend class AX_XmlParser;

    // A node of that name under the parent (not yet linked), or a root.
    AX_XmlNode* NewNode(std::string_view storedName, AX_XmlNode* parent);

    AX_XmlArena m_arena;
    // The parsed file text that names and values point into: read into pages
    // of its own, or else a string.
    FileIo::PagedText m_pages;
    std::string m_source;
    bool m_releaseAllowed = false;
    // A parent whose children are being given back, with where the text and
    // the allocations of its first child not given back yet begin (what lies
    // before stays). A reader may give back the children of a few parents by
    // turns; each keeps its own mark.
    struct ReleaseMark
    {
        const AX_XmlNode* parent = nullptr;
        const char* text = nullptr;
        std::uint64_t after = 0;
    };
    std::vector<ReleaseMark> m_releaseMarks;
    AX_XmlNode* m_root = nullptr;
};
