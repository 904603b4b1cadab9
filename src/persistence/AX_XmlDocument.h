#pragma once
// The own XML tree: one root element owned by the document. Every node, name and
// value lives in the document's arena (or in the loaded file text the document
// keeps), so a tree of any size or depth is freed at once, without recursion.

#include "persistence/AX_XmlNode.h"

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Bump allocation in large blocks; nothing is freed before Clear.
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

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_current = nullptr;
    std::size_t m_left = 0;
    std::size_t m_blockSize = 64 * 1024;
    std::size_t m_reserved = 0;
};

class AX_XmlDocument
{
public:
    AX_XmlDocument() = default;
    ~AX_XmlDocument() = default;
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
    std::size_t GetMemoryUsed() const { return m_arena.BytesReserved() + m_source.capacity(); }

private:
    friend class AX_XmlNode;
    friend class AX_XmlParser;

    // A node of that name under the parent (not yet linked), or a root.
    AX_XmlNode* NewNode(std::string_view storedName, AX_XmlNode* parent);

    AX_XmlArena m_arena;
    std::string m_source;  // the parsed file text that names and values point into
    AX_XmlNode* m_root = nullptr;
};
