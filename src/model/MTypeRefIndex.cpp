/*
 * Maps each type's uuid to the elements that refer to it. An open-addressed slot table finds an
 * entry in `m_types`, which heads a chain through `m_users` from the newest user to the oldest.
 * Links are indices, so they survive growth of the vectors. Uuids in the map's own form are kept
 * as two numbers, other texts in `m_texts`. Removed users go on a free chain that later additions
 * draw from, while types stay until the index is cleared.
 */
#include "model/MTypeRefIndex.h"

#include "model/MUuidMap.h"
#include "model/WordHash.h"

#include <algorithm>
#include <string_view>

namespace {

// A power of two, as doubling keeps it, because probes use the size minus one as a mask.
constexpr std::size_t kFirstSlots = 64;

std::uint32_t SlotHash(std::uint64_t hash)
{
    return static_cast<std::uint32_t>(hash);
}

} // namespace

// A key in text form points at `uuid` itself, so it must not outlive that text; a null `text`
// marks the numeric form.
MTypeRefIndex::Key MTypeRefIndex::KeyOf(const MText& uuid)
{
    Key key;
    // A text is kept one byte a character whenever it is ASCII, so equal
    // texts are both read here or both hashed by the field itself.
    const char* ascii = uuid.AsciiData();
    MUuidMap::Key own;
    if (ascii && MUuidMap::KeyOfOwnForm(std::string_view(ascii, uuid.length()), own)) {
        key.high = own.high;
        key.low = own.low;
        key.hash = own.hash;
        return key;
    }
    key.text = &uuid;
    key.hash = ascii ? WordHash::OfBytes(0x13198A2E03707344ull, ascii, uuid.length()) : uuid.HashCode();
    return key;
}

bool MTypeRefIndex::Matches(const Uuid& kept, const Key& key) const
{
    if (key.text)
        return kept.text != kNone && m_texts[kept.text] == *key.text;
    return kept.text == kNone && kept.high == key.high && kept.low == key.low;
}

// Every text gets its own entry, even one already kept, so clearing a removed user's text cannot
// touch a type's.
MTypeRefIndex::Uuid MTypeRefIndex::Keep(const Key& key)
{
    Uuid kept;
    if (key.text) {
        kept.text = static_cast<std::uint32_t>(m_texts.size());
        m_texts.push_back(*key.text);
    } else {
        kept.high = key.high;
        kept.low = key.low;
    }
    return kept;
}

MText MTypeRefIndex::TextOf(const Uuid& uuid) const
{
    return uuid.text == kNone ? MText(MUuidMap::OwnFormText(uuid.high, uuid.low)) : m_texts[uuid.text];
}

// Gives the type's slot or the free slot where it belongs. The table must not be empty and needs a
// free slot, or the probe would never end. With 64 slots, hash 130 starts at slot 2, and a probe
// past 63 wraps to 0.
std::size_t MTypeRefIndex::SlotOf(const Key& key) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = key.hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.type == 0 || (slot.hash == SlotHash(key.hash) && Matches(m_types[slot.type - 1].uuid, key)))
            return at;
    }
}

void MTypeRefIndex::Rehash(std::size_t slots)
{
    std::vector<Slot>(slots).swap(m_slots);
    const std::size_t mask = slots - 1;
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        const Uuid& uuid = m_types[i].uuid;
        // Slots hold only the low 32 bits, so the full hash is computed again, by the same rules
        // as for a lookup key.
        const std::uint64_t hash = uuid.text == kNone ? MUuidMap::HashOfValue(uuid.high, uuid.low)
                                                      : KeyOf(m_texts[uuid.text]).hash;
        std::size_t at = hash & mask;
        while (m_slots[at].type != 0)
            at = (at + 1) & mask;
        m_slots[at] = {SlotHash(hash), static_cast<std::uint32_t>(i + 1)};
    }
}

void MTypeRefIndex::AddTypeReference(const wxString& typeUuid, const wxString& elementUuid)
{
    AddTypeReference(MText(typeUuid), MText(elementUuid));
}

void MTypeRefIndex::AddTypeReference(const MText& typeUuid, const MText& elementUuid)
{
    // At most half the slots are used, so a probe soon meets a free one.
    if ((m_types.size() + 1) * 2 > m_slots.size())
        Rehash(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
    // Looked up only after any growth, which would move the slots; 32 types fit in 64 slots, and
    // the next call doubles them.
    const Key typeKey = KeyOf(typeUuid);
    Slot& slot = m_slots[SlotOf(typeKey)];
    if (slot.type == 0) {
        m_types.push_back({Keep(typeKey), kNone});
        // The size after the push is the new index plus one, which leaves zero to mean a free
        // slot.
        slot = {SlotHash(typeKey.hash), static_cast<std::uint32_t>(m_types.size())};
    }
    Type& type = m_types[slot.type - 1];

    User user;
    const Key userKey = KeyOf(elementUuid);
    std::uint32_t at = m_freeUsers;
    if (at != kNone) {
        // A removed user's place, and its text's place, serve again.
        m_freeUsers = m_users[at].older;
        const std::uint32_t text = m_users[at].uuid.text;
        if (userKey.text && text != kNone) {
            m_texts[text] = *userKey.text;
            user.uuid.text = text;
        } else {
            user.uuid = Keep(userKey);
        }
    } else {
        at = static_cast<std::uint32_t>(m_users.size());
        user.uuid = Keep(userKey);
        m_users.emplace_back();
    }
    // Repeated pairs are not merged: each call adds one user, and each removal takes one away.
    user.older = type.newest;
    m_users[at] = user;
    type.newest = at;
}

void MTypeRefIndex::RemoveTypeReference(const wxString& typeUuid, const wxString& elementUuid)
{
    RemoveTypeReference(MText(typeUuid), MText(elementUuid));
}

void MTypeRefIndex::RemoveTypeReference(const MText& typeUuid, const MText& elementUuid)
{
    if (m_types.empty())
        return;
    const Slot& slot = m_slots[SlotOf(KeyOf(typeUuid))];
    if (slot.type == 0)
        return;
    Type& type = m_types[slot.type - 1];
    // The user added first goes: the last one met going from the newest.
    const Key userKey = KeyOf(elementUuid);
    // The walk goes on after a match so that the oldest one wins. For A, B, A added in turn,
    // removing A leaves B, A. `newer` is the user linking to the found one, or `kNone` when that
    // is the head.
    std::uint32_t found = kNone;
    std::uint32_t newer = kNone;
    for (std::uint32_t at = type.newest, before = kNone; at != kNone; before = at, at = m_users[at].older) {
        if (Matches(m_users[at].uuid, userKey)) {
            found = at;
            newer = before;
        }
    }
    if (found == kNone)
        return;
    User& user = m_users[found];
    (newer == kNone ? type.newest : m_users[newer].older) = user.older;
    // The entry stays in `m_texts`, since other users hold indices into it, and this user keeps
    // its index for reuse.
    if (user.uuid.text != kNone)
        m_texts[user.uuid.text].clear();
    // `older` now links the free chain, so its former value had to be passed to the neighbour
    // first.
    user.older = m_freeUsers;
    m_freeUsers = found;
}

// The pointer holds only until a type is added or the index is cleared.
const MTypeRefIndex::Type* MTypeRefIndex::FindType(const MText& typeUuid) const
{
    if (m_types.empty())
        return nullptr;
    const Slot& slot = m_slots[SlotOf(KeyOf(typeUuid))];
    return slot.type == 0 ? nullptr : &m_types[slot.type - 1];
}

// No value means the type was never added; an empty list means all its users were removed.
std::optional<std::vector<MText>> MTypeRefIndex::UsersOf(const Type* type) const
{
    if (!type)
        return std::nullopt;
    std::vector<MText> users;
    for (std::uint32_t at = type->newest; at != kNone; at = m_users[at].older)
        users.push_back(TextOf(m_users[at].uuid));
    // The chain runs from newest to oldest, and callers get the order of addition.
    std::reverse(users.begin(), users.end());
    return users;
}

std::optional<std::vector<MText>> MTypeRefIndex::GetTypeReferences(const wxString& typeUuid) const
{
    return UsersOf(FindType(MText(typeUuid)));
}

std::optional<std::vector<MText>> MTypeRefIndex::GetTypeReferences(const MText& typeUuid) const
{
    return UsersOf(FindType(typeUuid));
}

// Lists types in the order first added, including those with no users left.
std::vector<wxString> MTypeRefIndex::TypeUuids() const
{
    std::vector<wxString> uuids;
    uuids.reserve(m_types.size());
    for (const Type& type : m_types)
        uuids.push_back(TextOf(type.uuid));
    return uuids;
}

void MTypeRefIndex::Clear()
{
    // A closed model's index gives its memory back.
    std::vector<Type>().swap(m_types);
    std::vector<User>().swap(m_users);
    // Reset together with `m_users`, or the next addition would index a place that is gone.
    m_freeUsers = kNone;
    std::vector<MText>().swap(m_texts);
    std::vector<Slot>().swap(m_slots);
}
