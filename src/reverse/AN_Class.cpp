/*
 * Keeps a parsed class's members through owning pointers and builds its names by walking the chain
 * of outer records. Adding moves a record in and drops a null one; removing moves it out again, so
 * a member has one owner at a time.
 */
#include "reverse/AN_Class.h"

#include <algorithm>

namespace {

template <typename T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T* record)
{
    if (!record)
        return nullptr;
    // Matches by address, so a different record with equal contents is not found.
    auto it = std::find_if(list.begin(), list.end(),
                           [record](const std::unique_ptr<T>& entry) { return entry.get() == record; });
    if (it == list.end())
        return nullptr;
    // Must precede the erase, which would otherwise destroy the record.
    std::unique_ptr<T> taken = std::move(*it);
    list.erase(it);
    return taken;
}

} // namespace

void AN_Class::AddBaseClass(const wxString& baseName, const wxString& modifier)
{
    baseClasses.push_back({baseName, modifier});
}

void AN_Class::AddAttribute(std::unique_ptr<AN_Variable> variable)
{
    if (variable)
        attributes.push_back(std::move(variable));
}

void AN_Class::AddOperation(std::unique_ptr<AN_Method> method)
{
    if (method)
        operations.push_back(std::move(method));
}

void AN_Class::AddTemplateParameter(std::unique_ptr<AN_Argument> argument)
{
    if (argument)
        templateParameters.push_back(std::move(argument));
}

std::unique_ptr<AN_Variable> AN_Class::RemoveAttribute(const AN_Variable* variable)
{
    return TakeOut(attributes, variable);
}

std::unique_ptr<AN_Method> AN_Class::RemoveOperation(const AN_Method* method)
{
    return TakeOut(operations, method);
}

bool AN_Class::HasModifier(const wxString& text) const
{
    return std::find(modifiers.begin(), modifiers.end(), text) != modifiers.end();
}

wxString AN_Class::GetScopedName() const
{
    wxString scoped = name;
    for (const AN_Class* record = outer; record; record = record->outer)
        scoped = record->name + "::" + scoped;
    return scoped;
}

wxString AN_Class::GetQualifiedName() const
{
    // Only the outermost record's package path is used: path "a::b" there, outer class "Outer" and
    // this class "Inner" give "a::b::Outer::Inner".
    const AN_Class* outermost = this;
    while (outermost->outer)
        outermost = outermost->outer;
    wxString qualified = GetScopedName();
    if (!outermost->packagePath.empty())
        qualified = outermost->packagePath + "::" + qualified;
    return qualified;
}
