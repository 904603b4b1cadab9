#pragma once
// The model's type-reference index: for every uuid used as a type, the uuids of
// the elements whose type reference names it, so that renaming or deleting a
// type reaches its users without scanning the model. Every add is matched by
// exactly one remove: a pair added twice and removed once is still listed once.
// The uuids are kept as compact field texts: a large model has one entry per
// typed element.

#include "model/MText.h"

#include <wx/string.h>

#include <cstddef>
#include <unordered_map>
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
    // null when the type was never referred to.
    const std::vector<MText>* GetTypeReferences(const wxString& typeUuid) const;
    const std::vector<MText>* GetTypeReferences(const MText& typeUuid) const;
    // The type uuids in the index (those whose lists became empty included).
    std::vector<wxString> TypeUuids() const;
    void Clear();

private:
    // Hashes a uuid field a word at a time. It is not noexcept on purpose: the
    // standard library's hashed containers then keep each entry's code, so a
    // rehash works no code out again and a probe compares codes before texts.
    struct TypeUuidHash
    {
        std::size_t operator()(const MText& uuid) const;
    };

    std::unordered_map<MText, std::vector<MText>, TypeUuidHash> m_refs;
    // The type uuids in the order they were first added.
    std::vector<MText> m_order;
};
