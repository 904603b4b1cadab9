#pragma once
// The model's type-reference index: for every uuid used as a type, the uuids of
// the elements whose type reference names it, so that renaming or deleting a
// type reaches its users without scanning the model. Every add is matched by
// exactly one remove: a pair added twice and removed once is still listed once.
//
// A large model has one entry per typed element, added while its file is
// read, so an add costs no allocation of its own: the users of all types lie
// in one array, each type's chained from its newest to its oldest, and a uuid
// of the program's own form is kept as its 128-bit value (any other text as a
// copy beside).

#include "model/MText.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class MTypeRefIndex
{
public:
    void AddTypeReference(const wxString& typeUuid, const wxString& elementUuid);
    // The same for an element's own fields, without converting them.
    void AddTypeReference(const MText& typeUuid, const MText& elementUuid);
    void RemoveTypeReference(const wxString& typeUuid, const wxString& elementUuid);
    void RemoveTypeReference(const MText& typeUuid, const MText& elementUuid);
    // The element uuids that refer to the type, in the order they were added;
    // nothing when the type was never referred to.
    std::optional<std::vector<MText>> GetTypeReferences(const wxString& typeUuid) const;
    std::optional<std::vector<MText>> GetTypeReferences(const MText& typeUuid) const;
    // The type uuids in the index in the order they were first added (those
    // whose lists became empty included).
    std::vector<wxString> TypeUuids() const;
    void Clear();

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // A uuid as the index keeps it.
    struct Uuid
    {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        std::uint32_t text = kNone;  // position in m_texts; kNone: the value is the uuid
    };
    // A uuid being looked up; `text` is null for the program's own form.
    struct Key
    {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        const MText* text = nullptr;
        std::uint64_t hash = 0;
    };
    struct Type
    {
        Uuid uuid;
        std::uint32_t newest = kNone;  // the user added last, or kNone
    };
    struct User
    {
        Uuid uuid;
        std::uint32_t older = kNone;  // the user of the same type added before
    };
    // Eight bytes: the lower half of the hash and the type's position plus one
    // (0: free).
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t type = 0;
    };

    static Key KeyOf(const MText& uuid);
    bool Matches(const Uuid& kept, const Key& key) const;
    Uuid Keep(const Key& key);
    MText TextOf(const Uuid& uuid) const;
    // The slot of the type, or the free slot where it would go.
    std::size_t SlotOf(const Key& key) const;
    const Type* FindType(const MText& typeUuid) const;
    std::optional<std::vector<MText>> UsersOf(const Type* type) const;
    void Rehash(std::size_t slots);

    std::vector<Type> m_types;  // in the order first added
    std::vector<User> m_users;
    std::uint32_t m_freeUsers = kNone;  // removed users, chained through `older`
    std::vector<MText> m_texts;
    std::vector<Slot> m_slots;
};
