#pragma once
// The order in which a class shows its members when code engineering places
// it: public first, then protected, private and package members, those of one
// visibility by name.

class MClass;

// Sorts the class's attributes and its operations in place (each list on its
// own). Members without a visibility come last; equal names keep their order.
void SortClassMembers(MClass& cls);
