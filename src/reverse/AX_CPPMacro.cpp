/*
 * Turns a parameter index into its marker text: 2 gives "__var2__".
 */
#include "reverse/AX_CPPMacro.h"

wxString AX_CPPMacro::Placeholder(size_t index)
{
    return wxString::Format("__var%d__", static_cast<int>(index));
}
