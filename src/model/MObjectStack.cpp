/*
 * Works at the end of the vector, so a pop moves no other entry. A stored null pointer looks the
 * same to the caller as an empty stack.
 */
#include "model/MObjectStack.h"

#include <algorithm>

void* PopObject(ObjectStack& stack)
{
    if (stack.empty())
        return nullptr;
    void* top = stack.back();
    stack.pop_back();
    return top;
}

void* PeekObject(const ObjectStack& stack, int depth)
{
    if (depth < 0)
        depth = 0;
    if (stack.size() <= static_cast<size_t>(depth))
        return nullptr;
    // With 5 entries and depth 1 this is index 3.
    return stack[stack.size() - 1 - depth];
}

bool ListContainsObject(const ObjectStack& list, const void* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}
