#pragma once
// Lists of owned model records (stereotypes, datatypes) copied between a
// working copy of an element and the model.

#include <vector>

// Replaces the target's items with clones of the source's.
template <typename T>
void CloneItems(const std::vector<T*>& source, std::vector<T*>& target)
{
    for (T* item : target)
        delete item;
    target.clear();
    for (const T* item : source)
        target.push_back(static_cast<T*>(item->Clone()));
}
