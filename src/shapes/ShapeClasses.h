#pragma once
// The shape classes that diagrams make by their registered class names.
// Their class records register themselves when their code is linked; a
// program that makes them only by name calls this once so that the linker
// keeps them.

#include <vector>

class wxClassInfo;

std::vector<const wxClassInfo*> BuiltShapeClasses();
