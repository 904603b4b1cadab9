#pragma once
// The classes and interfaces of a model by their own name, each name's list in
// the order the model's class map holds them, so that resolving a type name
// reads the few classes of that name instead of every class of the model. The
// model keeps one while a `MModel::ClassIndexScope` lives.

#include <wx/string.h>

#include <unordered_map>
#include <vector>

class MElement;
class MUuidMap;

class MClassNameIndex
{
public:
    explicit MClassNameIndex(const MUuidMap& classes);

    // A class registered after the index was built: the class map holds it
    // after all the others.
    void Add(MElement* cls);
    void Remove(const MElement* cls);
    // The classes and interfaces named so, in map order.
    const std::vector<MElement*>& Named(const wxString& name) const;

    // The class's qualified name as `make` builds it, built once while no
    // class moves: type resolution compares the same names again and again.
    template <typename Make>
    const wxString& QualifiedName(const MElement* cls, Make make)
    {
        const auto known = m_qualified.find(cls);
        if (known != m_qualified.end())
            return known->second;
        return m_qualified.emplace(cls, make()).first->second;
    }
    // A class moved: qualified names below it are no longer what was built.
    void ForgetQualifiedNames() { m_qualified.clear(); }

private:
    std::unordered_map<wxString, std::vector<MElement*>> m_byName;
    // The name each class was filed under, so it leaves the right list.
    std::unordered_map<const MElement*, wxString> m_filedAs;
    std::unordered_map<const MElement*, wxString> m_qualified;
};
