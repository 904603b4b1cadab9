#pragma once
// The metaElement records of a model file being read, found by the uuid they
// name. The index keeps the records where they are in the parsed tree and
// reads one only when an element takes its data, so a large file costs one
// table slot per record instead of a copied entry. A later record of the same
// uuid replaces the earlier one. Uuids compare as the texts the tree gives for
// them (UTF-8 read as in Utf8ToLatin1).
//
// A file's records follow its elements in document order, and a reader asks
// for them in that order: a cursor over the records in the order they were
// first filed answers such a look-up with one comparison, and the hash table
// answers the rest (the cursor then moves on from the record found). A small
// filter answers most look-ups of uuids without a record.
//
// A record found has been taken. Once every record up to some point of the
// file has been taken, a reader may give their memory back (FirstNotTaken,
// ForgetTaken); a later look-up of a forgotten record's uuid finds nothing.
// Only a file whose records are each filed once, under the uuid as the
// document spells it, lets records go: its records then lie in the order
// they were filed.

#include "model/MUuidFilter.h"
#include "model/MUuidMap.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class AX_XmlNode;

class XmiMetaIndex
{
public:
    void Clear();
    // Room for that many records without growing.
    void Reserve(std::size_t count);
    // Files a record under a uuid as the document spells it (UTF-8, kept in the
    // tree) or under a uuid text of its own.
    void Add(std::string_view uuid, const AX_XmlNode* record);
    void Add(const wxString& uuid, const AX_XmlNode* record);
    // The record filed under that uuid, or null.
    const AX_XmlNode* Find(const wxString& uuid);
    // The same for an element's uuid field, read from its own bytes.
    const AX_XmlNode* Find(const MText& uuid);
    bool Empty() const { return m_count == 0 && m_waiting == 0; }
    // The earliest record, in the order filed, that no look-up has taken yet,
    // when all records before it were taken and records may be given back;
    // null otherwise (also when every record was taken).
    const AX_XmlNode* FirstNotTaken() const;
    // Forgets the records before FirstNotTaken(), whose memory the caller is
    // about to give back: nothing of them is read again.
    void ForgetTaken();
    // Starts fetching what a look-up of that uuid (as the document spells it)
    // reads, unless the next record in order is the uuid's: a uuid without a
    // record is then settled without waiting for memory.
    void Prefetch(std::string_view uuid) const;

private:
    // A table slot names its record by position in m_order, so a slot is
    // eight bytes and the key is kept once; the upper half of the hash
    // settles most mismatches without reading the key.
    struct Slot
    {
        std::uint32_t order = 0;  // position in m_order plus one; 0: free
        std::uint32_t hash = 0;   // upper half of the key's hash
    };
    // A uuid in the order it was first filed, with its (latest) record.
    struct Filed
    {
        const char* key = nullptr;
        std::uint32_t length = 0;
        bool plain = true;
        bool taken = false;
        bool forgotten = false;  // key and record given back: matches nothing
        const AX_XmlNode* record = nullptr;
    };

    // Whether a filed key reads as that text.
    static bool SameText(const Filed& filed, const wxString& text);
    // Whether a filed key reads as the text of those bytes.
    static bool SameBytes(const Filed& filed, std::string_view bytes, bool plain);
    // Moves the cursor past the record found at `order` (its position plus
    // one) and starts fetching the next one, which a reader in document
    // order asks for next.
    const AX_XmlNode* TakeFrom(std::size_t order);

    // A record being filed: its slot is fetched while a few later records are
    // hashed, so filing a file's records seldom waits for memory.
    struct Waiting
    {
        std::string_view key;
        bool plain = true;
        std::uint64_t hash = 0;
        const AX_XmlNode* record = nullptr;
    };
    static constexpr std::size_t kWaiting = 8;

    // Files the waiting records, oldest first.
    void Settle();
    // Takes the oldest waiting record out of the queue and files it.
    void FileOldest();
    void File(const Waiting& waiting);
    void Grow();
    std::size_t SlotOf(std::uint64_t hash, std::string_view key, bool plain, const wxString* text) const;
    static std::uint32_t Upper(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    UuidTable<Slot> m_slots;
    // Of the filed uuids: it settles the elements without a record (about a
    // quarter of a large file's). Four bits a slot, eight or more a record;
    // sized and refilled with the table.
    MUuidFilter m_filter;
    UuidTable<Filed> m_order;
    std::size_t m_cursor = 0;
    // Records before m_taken have all been taken; those before m_forgotten
    // are forgotten. Records may go only while m_mayForget holds.
    std::size_t m_taken = 0;
    std::size_t m_forgotten = 0;
    bool m_mayForget = true;
    std::size_t m_count = 0;
    Waiting m_queue[kWaiting];
    std::size_t m_first = 0;  // the oldest waiting record
    std::size_t m_waiting = 0;
    std::deque<std::string> m_ownedKeys;
};
