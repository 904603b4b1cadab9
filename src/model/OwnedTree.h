#pragma once
// Walks what an element holds, for the work that follows a move of it.

#include <functional>

class MElement;

// Calls `visit` for the element and for every element below it in the four
// lists of its containers, at any depth, owners before what they own.
void VisitOwnedTree(const MElement& element, const std::function<void(const MElement&)>& visit);
