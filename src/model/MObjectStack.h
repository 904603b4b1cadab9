#pragma once
// Plain stacks of object pointers used by the model file readers, the importers
// and the code-to-sequence analysis. The stack does not own the objects; its top
// is the end of the list.

#include <vector>

using ObjectStack = std::vector<void*>;

inline void InitObjectStack(ObjectStack& stack) { stack.clear(); }
inline void FreeObjectStack(ObjectStack& stack) { ObjectStack().swap(stack); }
inline void PushObject(ObjectStack& stack, void* object) { stack.push_back(object); }
// Removes and returns the top; null when empty.
void* PopObject(ObjectStack& stack);
// The object `depth` entries below the top (0 or less: the top); null when the
// stack holds no more than `depth` entries.
void* PeekObject(const ObjectStack& stack, int depth);
bool ListContainsObject(const ObjectStack& list, const void* object);
