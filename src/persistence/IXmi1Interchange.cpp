/*
 * Keeps one factory pointer for the whole program, swapped by the setter and read by the getter.
 */
#include "persistence/IXmi1Interchange.h"

namespace {

IXmi1Interchange* s_factory = nullptr;

} // namespace

IXmi1Interchange* Xmi1Interchange()
{
    return s_factory;
}

// Passing null uninstalls the current factory without deleting it.
IXmi1Interchange* SetXmi1Interchange(IXmi1Interchange* factory)
{
    IXmi1Interchange* old = s_factory;
    s_factory = factory;
    return old;
}
