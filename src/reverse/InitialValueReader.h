#pragma once
// Reads the initial value of a field or variable from the scanner's position.
// Only braces, parentheses and square brackets nest: "<" and ">" are shifts and
// comparisons as often as generic brackets, so they never keep the statement's
// end from ending the value ("const int Mask = 1 << 4;" ends at its ";").

#include <wx/string.h>

class AX_LexScan;

struct InitialValueStops
{
    // End the value at bracket depth 0 whatever else was read.
    const char* statementEnds;
    // End the value at bracket depth 0 when no "<" is open either (the comma of
    // a declarator list, which "Dictionary<K, V>" must not end).
    const char* listEnds;
    // Count "<" and ">" for listEnds (C#); off for C and VB.Net, which have no
    // angle-bracket generics.
    bool countAngles;
    // Basic mode: "_" before a line feed continues the line.
    bool basicContinuation;
};

// Appends the raw text into the scanner's current token (comments dropped as
// the scanner's byte says, literals whole) and leaves the position on the stop
// character or at the end of the text. Returns the text read.
wxString ReadInitialValue(AX_LexScan& scan, const InitialValueStops& stops);
