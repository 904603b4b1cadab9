/*
 * Text helpers that each walk or search a string once or a few times and keep nothing between
 * calls. Functions taking a reference rewrite the caller's string in place, the others build and
 * return a new one. Type and name extraction are plain character scans with bracket counters, not
 * a parser, so they take malformed source text without failing.
 */
#include "model/MTextUtil.h"

wxString StripWhitespace(const wxString& text, bool lineBreaks)
{
    wxString result;
    result.reserve(text.length());
    for (const wxUniChar c : text) {
        if (c == ' ' || c == '\t')
            continue;
        if (lineBreaks && (c == '\n' || c == '\r'))
            continue;
        result += c;
    }
    return result;
}

void WrapText(wxString& text, int width)
{
    if (width < 0 || text.length() <= static_cast<size_t>(width))
        return;
    // The search starts past `limit`, so a piece is never empty even though `rest` begins with the
    // blank of the last cut. With width 3, "aaaa bbbb cc" becomes "aaaa", then " bbbb cc": the
    // remainder " cc" fits and joins the second line.
    const size_t limit = static_cast<size_t>(width);
    wxString result;
    wxString rest = text;
    for (int round = 0; round < 101 && rest.length() > limit; ++round) {
        size_t cut = rest.find(' ', limit + 1);
        if (cut == wxString::npos)
            cut = rest.length();
        if (!result.empty())
            result += "\n";
        result += rest.substr(0, cut);
        rest = rest.substr(cut);
    }
    result += rest;
    text = result;
}

// Trailing white space is gone from `text` even when the result is false.
bool StripShowSuffix(wxString& text)
{
    text.Trim(true);
    if (!text.EndsWith("{show}"))
        return false;
    text.RemoveLast(6);
    return true;
}

namespace {

bool IsNameCharacter(wxUniChar c)
{
    if ((c >= '0' && c <= '9') || c == ' ' || c == '.' || c == ':' || c == '/' || c == '-')
        return true;
    return c.GetValue() >= 65 && c != '[' && c != ']' && c != '{' && c != '}' && c != '|';
}

} // namespace

wxString NormalizeTypeName(const wxString& typeText)
{
    // `working` gathers the current run and `saved` the last non-empty run ended by a separator.
    // "const std::string&" drops "const" at the blank, and "&" moves "std::string" to `saved`.
    wxString working;
    wxString saved;
    int angle = 0;
    int square = 0;
    auto cut = [&] {
        if (!working.empty())
            saved = working;
        working.clear();
    };
    for (const wxUniChar c : typeText) {
        bool closingAngle = false;
        if (c == '<') {
            ++angle;
        } else if (c == '>' && angle > 0) {
            --angle;
            // The bracket that brings the depth back to zero still belongs to the template
            // arguments.
            closingAngle = angle == 0;
        } else if (c == '[') {
            ++square;
        } else if (c == ']' && square > 0) {
            --square;
        }
        if ((angle > 0 && square == 0) || closingAngle) {
            working += c;
        } else if (square > 0) {
            cut();
        } else if (IsNameCharacter(c)) {
            if (c != ' ')
                working += c;
            else if (working == "const" || working == "struct" || working == "union")
                working.clear();
            else if (!working.empty())
                working += c;
        } else {
            cut();
        }
    }
    // A single letter after a longer run counts as a variable: "Foo* p" gives "Foo".
    if ((working.length() == 1 && saved.length() > 1) || working.empty())
        working = saved;
    working.Trim(true).Trim(false);
    return working;
}

wxString ExtractDeclaredName(const wxString& declaration)
{
    wxString text = declaration.BeforeFirst('=');
    text.Trim(true);
    wxString name;
    int depth = 0;
    // Read from the end, so "int x[10]" skips "10" while `depth` is 1, takes "x" and stops at the
    // blank.
    for (size_t i = text.length(); i-- > 0;) {
        const wxUniChar c = text[i];
        if (c == ' ' || c == '\t')
            break;
        if (c == ']')
            ++depth;
        else if (c == '[')
            --depth;
        else if (depth == 0)
            name.Prepend(wxString(c));
    }
    return name;
}

void DisableUserBlockMarkers(wxString& text)
{
    // Every marker holds "#UBLK" and no replacement does: most texts have
    // none, and they are left without a pass per marker.
    if (text.find(wxS("#UBLK")) == wxString::npos)
        return;
    text.Replace(wxS("/*#UBLK"), wxS("/*(NOTALLOWED)"));
    text.Replace(wxS("//#UBLK"), wxS("//(NOTALLOWED)"));
    text.Replace(wxS("#UBLK"), wxS("(NOTALLOWED)"));
}

void DeleteStringList(MStringList& list)
{
    while (!list.empty())
        list.pop_front();
}
