#pragma once
// A map from uuid text to element that keeps its entries in insertion order,
// so that walks over it (name lookups, listings) give the same answer on every
// run. The map never owns the elements.
//
// A uuid of the program's own form ("kv:" and 36 lower-case characters) is
// kept as its 128-bit value inside the entry; any other text is kept as a copy
// beside the entries. Entries sit in one array in insertion order, and
// look-ups go through an open-addressed table of hash codes and entry
// positions, so a look-up costs a probe into the table and one read of the
// entry, and a large model's uuids cost no text of their own here.

#include "model/MText.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

class MElement;

// Storage for the large flat tables of uuid look-ups. A table of a megabyte or
// more is placed on huge pages where the system offers them, so filling and
// probing it costs few page faults and address-translation misses; a smaller
// one comes from the ordinary heap.
void* AllocateUuidTable(std::size_t bytes);
void FreeUuidTable(void* table, std::size_t bytes);

template <typename T>
struct UuidTableAllocator
{
    using value_type = T;
    UuidTableAllocator() = default;
    template <typename U>
    UuidTableAllocator(const UuidTableAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count) { return static_cast<T*>(AllocateUuidTable(count * sizeof(T))); }
    void deallocate(T* table, std::size_t count) noexcept { FreeUuidTable(table, count * sizeof(T)); }
    template <typename U>
    bool operator==(const UuidTableAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using UuidTable = std::vector<T, UuidTableAllocator<T>>;

class MUuidMap
{
public:
    // A uuid made ready for look-ups: parsed once, then usable with several
    // maps. It refers to the text it was made from for uuids of other forms,
    // so the text must outlive it.
    struct Key
    {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        const wxString* text = nullptr;  // null: the 128-bit value is the key
        std::uint64_t hash = 0;
    };
    static Key KeyOf(const wxString& uuid);
    // The same for an element's uuid field: a uuid of the program's own form
    // is read from the field's own bytes; any other text is copied into
    // `text`, which must then outlive the key.
    static Key KeyOf(const MText& uuid, wxString& text);
    // The key of a uuid of the program's own form given as bytes; false (and
    // no key) for any other text.
    static bool KeyOfOwnForm(std::string_view uuid, Key& key);
    // The text of the program's own form with that 128-bit value.
    static wxString OwnFormText(std::uint64_t high, std::uint64_t low);

private:
    struct Stored
    {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        MElement* element = nullptr;
        std::uint32_t text = 0;  // kNoText, or the position in m_texts
        bool alive = true;
    };

public:
    // One entry as a walk sees it.
    struct EntryRef
    {
        const MUuidMap* map = nullptr;
        const Stored* stored = nullptr;
        MElement* element = nullptr;
        // The uuid text the entry was filed under.
        wxString Uuid() const { return map->TextOf(*stored); }
    };

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = EntryRef;
        using difference_type = std::ptrdiff_t;
        using pointer = const EntryRef*;
        using reference = EntryRef;

        const_iterator() = default;
        EntryRef operator*() const { return {m_map, m_at, m_at->element}; }
        // A view that lives as long as the iterator is not moved.
        const EntryRef* operator->() const
        {
            m_view = **this;
            return &m_view;
        }
        const_iterator& operator++()
        {
            ++m_at;
            SkipDead();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        friend class MUuidMap;
        const_iterator(const MUuidMap* map, const Stored* at, const Stored* end)
            : m_map(map), m_at(at), m_end(end)
        {
            SkipDead();
        }
        void SkipDead()
        {
            while (m_at != m_end && !m_at->alive)
                ++m_at;
        }

        const MUuidMap* m_map = nullptr;
        const Stored* m_at = nullptr;
        const Stored* m_end = nullptr;
        mutable EntryRef m_view;
    };

    // Starts fetching the slot where a look-up or insertion of the key begins.
    void Prefetch(const Key& key) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[key.hash & (m_slots.size() - 1)]);
    }
    MElement* Find(const wxString& uuid) const;
    // The same with the uuid already made ready (KeyOf), for a uuid looked up
    // in several maps.
    MElement* Find(const Key& key) const;
    // False (and nothing changed) when the uuid is already present.
    bool Insert(const wxString& uuid, MElement* element);
    bool Insert(const Key& key, MElement* element);
    bool Erase(const wxString& uuid);
    bool Erase(const Key& key);
    void Clear();
    // Room for `count` entries without growing (an open knows about how many
    // elements it reads).
    void Reserve(std::size_t count);
    size_t Size() const { return m_live; }
    bool Empty() const { return m_live == 0; }

    // Entries in insertion order.
    const_iterator begin() const
    {
        return const_iterator(this, m_entries.data(), m_entries.data() + m_entries.size());
    }
    const_iterator end() const
    {
        const Stored* last = m_entries.data() + m_entries.size();
        return const_iterator(this, last, last);
    }

    // The hash code of a uuid text (never 0), for hashed containers of uuid
    // texts.
    static std::uint64_t HashOf(const wxString& uuid);
    // The hash code a key of the program's own form with this value has.
    static std::uint64_t HashOfValue(std::uint64_t high, std::uint64_t low);

private:
    static constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

    // Eight bytes, so a probe's run of slots shares few cache lines; the lower
    // half of the hash code settles most mismatches and gives the slot's home.
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0;  // position in m_entries plus one; 0: free
    };

    bool Matches(const Stored& stored, const Key& key) const;
    // The slot of the key, or the free slot where it would go.
    std::size_t SlotOf(const Key& key) const;
    std::uint64_t HashOfStored(const Stored& stored) const;
    wxString TextOf(const Stored& stored) const;
    void Rehash(std::size_t slots);
    // Drops the erased entries and their texts once they outnumber the live ones.
    void Compact();

    UuidTable<Stored> m_entries;
    std::vector<wxString> m_texts;
    UuidTable<Slot> m_slots;
    std::size_t m_live = 0;
};

// The key last made from a uuid's bytes, kept so that the look-ups and the
// registration that follow for the same text take it instead of parsing the
// text again. Only uuids of the program's own form are kept: their key depends
// on nothing but the text, so a kept key never goes stale; a text that differs
// from the kept one is parsed as usual.
class MUuidKeyCache
{
public:
    // Keeps the key of a uuid given as bytes and gives it in `key`; false
    // (and the kept key unchanged) for a text of any other form.
    bool Keep(std::string_view uuid, MUuidMap::Key& key);
    // The key of a uuid: the kept one when the text is the kept text.
    MUuidMap::Key KeyOf(const wxString& uuid) const;
    // The same for an element's uuid field; `text` as for MUuidMap::KeyOf.
    MUuidMap::Key KeyOf(const MText& uuid, wxString& text) const;
    void Forget() { m_kept = false; }

private:
    bool IsKept(const wchar_t* uuid, std::size_t length) const;
    bool IsKept(const char* uuid, std::size_t length) const;

    static constexpr std::size_t kLength = 39;
    char m_text[kLength] = {};
    bool m_kept = false;
    MUuidMap::Key m_key;
};

// Hashes uuid texts for the standard unordered containers the way the map
// does, without making a copy of the text.
struct UuidTextHash
{
    std::size_t operator()(const wxString& uuid) const { return MUuidMap::HashOf(uuid); }
};
