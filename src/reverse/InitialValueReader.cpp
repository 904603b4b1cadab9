/*
 * Copies an initial value character by character into the scanner's token until a stop character
 * turns up outside brackets. The scanner takes comments and quoted literals first, so a stop
 * character inside them ends nothing.
 */
#include "reverse/InitialValueReader.h"

#include "reverse/AX_LexScan.h"

#include <cstring>

namespace {

bool IsOneOf(wxChar c, const char* set)
{
    // For 0, strchr would find the set's own terminator, and the cast would cut a wider character
    // down to a different one.
    if (!set || c == 0 || c > 127)
        return false;
    return std::strchr(set, static_cast<char>(c)) != nullptr;
}

} // namespace

wxString ReadInitialValue(AX_LexScan& scan, const InitialValueStops& stops)
{
    wxString& out = scan.token;
    out.clear();
    scan.directiveSeen = false;
    int bracketDepth = 0;
    int angleDepth = 0;
    int& p = scan.pos;
    while (scan.SkipComments(out, p)) {
        if (scan.ReadQuoted(out, p))
            continue;
        const wxChar c = scan.text[p];
        if (stops.basicContinuation && c == '_' && p + 1 < scan.length && scan.text[p + 1] == '\n') {
            out += "_\n";
            p += 2;
            continue;
        }
        if (bracketDepth == 0) {
            if (IsOneOf(c, stops.statementEnds))
                break;
            if (angleDepth == 0 && IsOneOf(c, stops.listEnds))
                break;
        }
        switch (c) {
        case '{': case '(': case '[':
            ++bracketDepth;
            break;
        case '}': case ')': case ']':
            // An unmatched closer is copied but not counted; a negative depth would keep later
            // stops from being seen.
            if (bracketDepth > 0)
                --bracketDepth;
            break;
        case '<':
            // In "(a < b), c" a counted "<" would stay open and the comma would no longer end the
            // value.
            if (stops.countAngles && bracketDepth == 0)
                ++angleDepth;
            break;
        case '>':
            if (stops.countAngles && bracketDepth == 0 && angleDepth > 0)
                --angleDepth;
            break;
        default:
            break;
        }
        out += c;
        ++p;
    }
    return out;
}
