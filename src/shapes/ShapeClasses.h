#pragma once
// The shape classes that diagrams make by their registered class names.
// Their class records register themselves when their code is linked; a
// program that makes them only by name calls this once so that the linker
// keeps them.

#include <wx/object.h>

#include <vector>

std::vector<const wxClassInfo*> BuiltShapeClasses();

// A new object of the dynamic class registered under that name; null when
// there is none.
wxObject* CreateByClassName(const char* className);

// A new shape of the named class when that class is a T; null otherwise.
template <class T>
T* MakeShapeOfClass(const char* className)
{
    wxObject* object = CreateByClassName(className);
    auto* shape = dynamic_cast<T*>(object);
    if (!shape)
        delete object;
    return shape;
}
