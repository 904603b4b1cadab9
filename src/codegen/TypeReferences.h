#pragma once
// Which model classes a member's type names. A type is tied to a class by its
// uuid where the model has one, but Rose files and most XMI files name types
// by text only ("BookCategory", "shop::Book", "List<Item>"), and the code of
// such a class still needs the other class's header or import. The index
// resolves those texts the way the code reads them: a nested class first,
// then the class's package, its related classes, the packages its packages
// import or depend on, the enclosing packages, and the model's scoped names.

#include "model/MClass.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class AX_ModelManager;

// A model class named by a type, and how.
struct TypeReference
{
    const MClass* cls = nullptr;
    // The type holds the class itself, not a pointer or reference to it.
    bool byValue = false;
    // Named inside the arguments of a generic type ("List<Item>").
    bool inArguments = false;
};

// One name of a type text: the name with its scopes ("std::list",
// "java.util.List"), whether it stands inside generic arguments, and whether
// a pointer or reference mark follows it.
struct TypeName
{
    wxString name;
    bool inArguments = false;
    bool pointer = false;
};

// The names a type text holds, in order; keywords and numbers left out.
std::vector<TypeName> NamesOfType(const wxString& typeText);

// Calls `visit` with every element of the class whose type its code
// writes: the generated attributes, operations (for their results) and the
// operations' parameters, in the class's order. Nested classes not included.
template <typename Visit>
void ForEachTypedElement(const MClass& cls, Visit visit)
{
    for (const auto& attribute : cls.m_attributes)
        if (attribute->m_generate)
            visit(static_cast<const MElement&>(*attribute));
    for (const auto& operation : cls.m_operations) {
        if (!operation->m_generate)
            continue;
        visit(static_cast<const MElement&>(*operation));
        for (const auto& parameter : operation->m_parameters)
            visit(static_cast<const MElement&>(*parameter));
    }
}

class ClassNameIndex
{
public:
    explicit ClassNameIndex(const AX_ModelManager& models);

    // The model class or interface a name written in the code of `context`
    // means; null when the model has none. A name of a template parameter of
    // the context (or of a class enclosing it) means no class.
    const MClass* Resolve(const MClass& context, const wxString& name) const;
    // The classes the type names: the class at `typeUuid` for the type's
    // first name when the uuid names a class, the names of the text
    // otherwise. Each class once, by value when any of its mentions is.
    std::vector<TypeReference> References(const MClass& context, const wxString& typeText,
                                          const wxString& typeUuid) const;
    // The same for an attribute, parameter or operation of `context`.
    std::vector<TypeReference> References(const MClass& context, const MElement& typed) const;
    // The type text with each scoped name ("Library::BookCategory") that
    // names a generated model class written as `written` gives that class's
    // name in the target language; the other names as they stand.
    wxString WithClassNames(const MClass& context, const wxString& typeText,
                            wxString (*written)(const MClass& cls)) const;

    // The top-level class a nested class belongs to; the class itself when
    // it is not nested.
    const MClass* Outermost(const MClass& cls) const;
    // Whether `outer` is `cls` or one of the classes enclosing it.
    bool Encloses(const MClass& outer, const MClass& cls) const;

    // The top-level classes whose definitions the header of a top-level
    // class needs, worked out once while the index lives.
    const std::vector<const MClass*>* KnownDefinitions(const MClass& cls) const;
    void KeepDefinitions(const MClass& cls, std::vector<const MClass*> definitions) const;
    // Whether the header of `from` needs the definition of `to` through the
    // headers it needs, once worked out; null while unknown.
    const bool* KnownNeed(const MClass& from, const MClass& to) const;
    void KeepNeed(const MClass& from, const MClass& to, bool needs) const;

private:
    bool IsTemplateParameter(const MClass& context, const wxString& name) const;
    const MClass* Choose(const MClass& context, const wxString& name,
                         const std::vector<const MClass*>& candidates) const;
    // The uuids of the packages that hold the context, nearest first, and of
    // the packages those import or depend on.
    void ContextPackages(const MClass& context, std::vector<wxString>& enclosing,
                         std::vector<wxString>& imported) const;

    const AX_ModelManager& m_models;
    std::unordered_map<std::wstring, std::vector<const MClass*>> m_byName;
    mutable std::map<std::pair<wxString, wxString>, const MClass*> m_resolved;
    mutable std::map<const MClass*, std::vector<const MClass*>> m_definitions;
    mutable std::map<std::pair<const MClass*, const MClass*>, bool> m_needs;
};

// The index a generator works with: one for the whole file being written,
// or a fresh one for a single call made outside a file writer (so that it
// always sees the model as it is).
class ClassNameScope
{
public:
    explicit ClassNameScope(std::shared_ptr<const ClassNameIndex>& slot, const AX_ModelManager& models);
    ~ClassNameScope();
    ClassNameScope(const ClassNameScope&) = delete;
    ClassNameScope& operator=(const ClassNameScope&) = delete;

private:
    std::shared_ptr<const ClassNameIndex>& m_slot;
    bool m_owner = false;
};
