#pragma once
// Numbers in files and settings are always written and read in the C locale, so
// a model saved under a German locale never holds "1,5000".

#include <wx/string.h>

namespace CNumber {

// printf-style formatting in the C locale ("%11.4f", "%.2lf", "(%lf,%lf)", "%d").
wxString Format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Reads a whole text as a floating-point number in the C locale; leading white
// space is allowed, anything left after the number is a failure.
bool ParseDouble(const wxString& text, double& value);

// Reads a floating-point number from the start of `text` (strtod rules, C
// locale); `consumed` receives the number of characters read, 0 when none.
double ParseDoublePrefix(const wxString& text, size_t& consumed);

// The count with its noun, singular for one: "1 element", "0 elements",
// "3 elements".
wxString Counted(long long count, const wxString& singular, const wxString& plural);

} // namespace CNumber
