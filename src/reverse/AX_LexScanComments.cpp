// The comment readers of AX_LexScan: they walk backward through the raw text
// from where a declaration begins and return the comment adjacent to it. A walk
// ends as soon as adjacency is ruled out, so the work per declaration is
// bounded by the comment and the few lines around it, never by the file.

#include "reverse/AX_LexScan.h"

#include <algorithm>

namespace {

// The match is case-sensitive and anchored at the first character, so callers strip the comment
// opener and leading blanks before asking.
bool StartsWithElementKey(const wxString& textLine)
{
    // Every comment line above a declaration comes here: most start with
    // none of the keys' first letters.
    const wxChar first = textLine.empty() ? wxChar(0) : static_cast<wxChar>(textLine[0].GetValue());
    // This filter must admit the first letter of every key tested below; a key starting with
    // another letter would be rejected here without being compared.
    if (first != 'M' && first != 'a' && first != 'c')
        return false;
    return textLine.StartsWith(wxS("METHOD=kv:")) || textLine.StartsWith(wxS("attr=kv:")) ||
           textLine.StartsWith(wxS("asse=kv:")) || textLine.StartsWith(wxS("class=kv:"));
}

} // namespace

void AX_LexScan::BlockCommentAbove(int start, wxString& comment, bool skipElementKey,
                                   bool annotationRule) const
{
    comment.clear();
    if (length == 0)
        return;
    int p = std::min(start, length - 1);
    int lineBreaks = 0;
    bool found = false;
    // Looks past the blanks of one line only, so an empty line never answers for the line below
    // it. A second of 0 means that the first character alone decides.
    auto lineBeginsWith = [this](int from, wxChar first, wxChar second) {
        while (from < length && At(from) != '\n' && IsBlankChar(At(from)))
            ++from;
        if (from >= length || At(from) != first)
            return false;
        return second == 0 || (from + 1 < length && At(from + 1) == second);
    };
    while (p > 1) {
        // At least one line break must have been passed, so a block comment on the declaration's
        // own line is not taken.
        found = At(p - 1) == '*' && At(p) == '/' && lineBreaks >= 1;
        if (At(p) == '\n') {
            ++lineBreaks;
            if (lineBeginsWith(p + 1, '/', '/'))
                --lineBreaks;
            else if (annotationRule && lineBreaks > 1 && lineBeginsWith(p + 1, '@', 0))
                --lineBreaks;
        }
        --p;
        if (found)
            break;
        // The count never falls again, so a comment further up can no longer
        // be adjacent: stop instead of walking back over the whole file.
        if (lineBreaks > 1)
            return;
    }
    if (!found || lineBreaks > 1)
        return;

    const int commentEnd = p;  // on the "*" of "*/"
    int q = commentEnd - 1;
    while (q >= 1 && !(At(q - 1) == '/' && At(q) == '*'))
        --q;
    if (q < 1)
        return;
    int bodyStart = q + 1;
    if (bodyStart < commentEnd && At(bodyStart) == '*')
        ++bodyStart;
    while (bodyStart < commentEnd && At(bodyStart) != '\n' && IsBlankChar(At(bodyStart)))
        ++bodyStart;
    // Only the opener line's own line break is dropped; further empty lines at the top stay in the
    // result as empty lines.
    if (bodyStart < commentEnd && At(bodyStart) == '\n')
        ++bodyStart;
    if (bodyStart > commentEnd)
        bodyStart = commentEnd;

    // The comment's lines without their blanks and leading "*", taken from
    // the text in place: a long doc comment stands above most declarations.
    const auto blank = [](wxChar c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    const wxChar* chars = text.wx_str();
    wxString result;
    result.reserve(static_cast<size_t>(commentEnd - bodyStart) + 1);
    int lineStart = bodyStart;
    while (true) {
        int lineEnd = lineStart;
        while (lineEnd < commentEnd && chars[lineEnd] != '\n')
            ++lineEnd;
        const bool last = lineEnd >= commentEnd;
        int first = lineStart;
        int end = lineEnd;
        while (first < end && blank(chars[first]))
            ++first;
        while (end > first && blank(chars[end - 1]))
            --end;
        if (last && first == end)
            break;
        // One "*" and one space go; any further indentation is the writer's and stays.
        if (first < end && chars[first] == '*') {
            ++first;
            if (first < end && chars[first] == ' ')
                ++first;
        }
        result.append(chars + first, static_cast<size_t>(end - first));
        result += wxChar('\n');
        if (last)
            break;
        lineStart = lineEnd + 1;
    }

    if (skipElementKey && StartsWithElementKey(result)) {
        GetBlockComment(bodyStart, comment, false);
        return;
    }
    comment = result;
}

// Returns the key text without its comment signs, or an empty string. The first comment line met
// upward decides: if it holds no key, nothing above it is tried.
wxString AX_LexScan::KeyLineAbove(int start) const
{
    if (length == 0)
        return wxString();
    // The limit is length rather than length - 1, because lineStart is an exclusive bound and only
    // the character before it is read.
    int lineStart = std::clamp(start, 0, length);
    while (lineStart > 0 && At(lineStart - 1) != '\n')
        --lineStart;
    // Annotations, attribute sections and a template head may stand between
    // the key line and the declaration's first word; a blank line or another
    // line of code ends the search.
    constexpr int kLinesBetween = 20;
    for (int lines = 0; lines < kLinesBetween && lineStart > 0; ++lines) {
        // The line above runs from begin up to end, where end is the index of its line feed.
        const int end = lineStart - 1;
        int begin = end;
        while (begin > 0 && At(begin - 1) != '\n')
            --begin;
        // The line's bounds without its blanks, found in place: most lines
        // above a declaration are code and end the search at once.
        const auto blank = [](wxChar c) {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
        };
        int first = begin;
        int last = end;
        while (first < last && blank(At(first)))
            ++first;
        while (last > first && blank(At(last - 1)))
            --last;
        if (first == last)
            return wxString();
        int opener = 0;
        if (last - first >= 2 && At(first) == '/' && (At(first + 1) == '/' || At(first + 1) == '*'))
            opener = 2;
        else if (basicMode && At(first) == '\'')
            opener = 1;
        if (opener > 0) {
            wxString key = text.Mid(first + opener, last - first - opener);
            if (key.EndsWith(wxS("*/")))
                key.RemoveLast(2);
            key.Trim(true).Trim(false);
            // A "METHOD=" key passes the shared test but is refused here, so only attr, asse and
            // class keys are returned.
            return StartsWithElementKey(key) && !key.StartsWith(wxS("METHOD=")) ? key : wxString();
        }
        const wxChar lead = At(first);
        if (lead != '@' && lead != '[' && lead != '<' && text.compare(first, 8, wxS("template")) != 0)
            return wxString();
        lineStart = begin;
    }
    return wxString();
}

void AX_LexScan::GetBlockComment(int start, wxString& comment, bool skipElementKey) const
{
    BlockCommentAbove(start, comment, skipElementKey, false);
}

// Collects the annotation lines directly above the declaration, then looks for the block comment
// from the topmost of them, or from start when there are none.
void AX_LexScan::GetCommentWithAnnotations(int start, wxString& comment, wxString& annotations) const
{
    comment.clear();
    annotations.clear();
    if (length == 0)
        return;
    int p = std::min(start, length - 1);
    int lineBreaks = 0;
    int topAnnotation = -1;
    while (p > 1) {
        const wxChar c = At(p);
        // Jumps to the nearest "(" before it, so line breaks between the two are not counted and
        // arguments spread over several lines do not end the walk. If "//" turns up on the way,
        // the parenthesis may be comment text and no jump is made.
        if (c == ')') {
            int q = p - 1;
            bool lineComment = false;
            while (q >= 0 && At(q) != '(') {
                if (q > 0 && At(q - 1) == '/' && At(q) == '/') {
                    lineComment = true;
                    break;
                }
                --q;
            }
            if (!lineComment && q >= 0)
                p = q;
        } else if (c == '\n') {
            ++lineBreaks;
            int lineStart = p + 1;
            while (lineStart < length && At(lineStart) != '\n' && IsBlankChar(At(lineStart)))
                ++lineStart;
            if (lineStart + 1 < length && At(lineStart) == '@') {
                --lineBreaks;
                // The walk goes upward, so the last value assigned is the topmost annotation.
                topAnnotation = lineStart;
                wxString annotation;
                int depth = 0;
                // An annotation on the declaration's own line ("@Inject
                // private Item item;") ends before the word the declaration
                // begins with.
                int limit = start;
                while (limit > lineStart && (wxIsalnum(At(limit - 1)) || At(limit - 1) == '_'))
                    --limit;
                // A line feed ends the annotation only outside parentheses; inside them the text
                // continues on the next line.
                for (int i = lineStart; i < length && i < limit; ++i) {
                    const wxChar d = At(i);
                    if (d == '\n' && depth == 0)
                        break;
                    if (d == '(')
                        ++depth;
                    else if (d == ')' && depth > 0)
                        --depth;
                    annotation += d;
                }
                annotation.Trim(true).Trim(false);
                // Each annotation found is higher than the ones before, so putting it in front
                // keeps source order: "@A" above "@B" gives "@A\n@B".
                if (!annotation.empty())
                    annotations = annotations.empty() ? annotation : annotation + "\n" + annotations;
            }
            if (lineBreaks > 1)
                break;
        }
        --p;
    }
    BlockCommentAbove(topAnnotation >= 0 ? topAnnotation : start, comment, true, true);
}

// One upward walk takes at most one attribute group and the unbroken run of comment lines above it
// or the declaration. Failing that, a comment on the declaration's own line is used. A key line at
// the end is removed last.
void AX_LexScan::LineCommentAbove(int start, wxString& comment, wxString& attributes, bool basic) const
{
    comment.clear();
    attributes.clear();
    if (length == 0)
        return;
    const wxChar marker = basic ? '\'' : '/';
    const wxChar attributeOpen = basic ? '<' : '[';
    const wxChar attributeClose = basic ? '>' : ']';

    // The text of the comment line ending at lineEnd when the line is a whole
    // comment line (first non-blank characters are the marker); -1 otherwise.
    auto commentLineStart = [&](int lineEnd, int& lineStart) {
        lineStart = lineEnd;
        while (lineStart > 0 && At(lineStart - 1) != '\n')
            --lineStart;
        int first = lineStart;
        while (first < lineEnd && IsBlankChar(At(first)))
            ++first;
        if (first >= lineEnd || At(first) != marker)
            return -1;
        if (!basic && (first + 1 >= lineEnd || At(first + 1) != '/'))
            return -1;
        int after = first;
        // Skips the whole run of markers, so "///" and "'''" lines read like plain ones.
        while (after < lineEnd && At(after) == marker)
            ++after;
        return after;
    };

    // True until the lowest comment line is taken. Before that, breaks are measured from the
    // declaration or its attributes; afterwards, from the last comment line.
    bool above = true;
    bool attributesTaken = false;
    bool lineBlank = true;
    bool gotComment = false;
    int lineBreaks = 0;
    int lastCommentLine = -1;
    int p = std::min(start, length - 1);
    while (p >= 0) {
        const wxChar c = At(p);
        // The line continuation "_" is skipped without touching lineBlank, so the ">" before it
        // still counts as the last character of its line.
        if (basic && c == '_') {
            --p;
            continue;
        }
        if (above && !attributesTaken && lineBlank && c == attributeClose) {
            wxString group;
            int q = p - 1;
            int depth = 0;
            bool inString = false;
            // Goes back to the matching opener, ignoring brackets in strings. In
            // "[Foo(typeof(int[]))]" the inner pair raises and lowers depth, and the result is
            // "Foo(typeof(int[]))" without the outer brackets.
            for (; q >= 0; --q) {
                const wxChar d = At(q);
                if (d == '"' && (q == 0 || At(q - 1) != '\\')) {
                    inString = !inString;
                } else if (!inString) {
                    if (d == attributeClose) {
                        ++depth;
                    } else if (d == attributeOpen) {
                        if (depth == 0)
                            break;
                        --depth;
                    }
                }
                group.insert(0, 1, d);
            }
            attributes = group;
            attributesTaken = true;
            // Counting restarts, so that a comment directly above the attributes is as near as one
            // directly above the declaration.
            lineBreaks = 0;
            p = q - 1;
            continue;
        }
        if (above && lineBreaks > 1)
            break;
        if (!above && lineBreaks > lastCommentLine + 1)
            break;
        if (c == '\n') {
            lineBlank = true;
            ++lineBreaks;
            int lineStart = 0;
            const int textStart = commentLineStart(p, lineStart);
            if (textStart >= 0) {
                if (!above && lineBreaks != lastCommentLine + 1)
                    break;
                lastCommentLine = lineBreaks;
                // Another line stands between this comment and the declaration, so it is not the
                // declaration's. Attributes already taken are still returned.
                if (above && lineBreaks > 1) {
                    comment.clear();
                    return;
                }
                above = false;
                int from = textStart;
                if (from < p && At(from) == ' ')
                    ++from;
                comment.insert(0, text.Mid(from, p - from) + "\n");
                gotComment = true;
                // Lands on the line feed ending the line above, so the next pass tests that line
                // at once. For "// a\n// b\nint x;" this builds "b\n", then "a\nb\n". At the top
                // of the text p becomes -1 and the loop ends.
                p = lineStart - 1;
                continue;
            }
        } else if (!IsBlankChar(c) && c != attributeClose) {
            lineBlank = false;
        }
        --p;
    }

    if (!gotComment) {
        // A comment further along the declaration's own line.
        int i = std::min(start, length);
        // The "//" test reads one character ahead, so the search must stop one earlier than for
        // the single apostrophe.
        const int searchEnd = basic ? length : length - 1;
        while (i < searchEnd && At(i) != '\n' && At(i) != marker)
            ++i;
        if (i < searchEnd && At(i) == marker && (basic || At(i + 1) == '/')) {
            while (i < length && At(i) == marker)
                ++i;
            if (i < length && At(i) == ' ')
                ++i;
            int e = i;
            while (e < length && At(e) != '\n')
                ++e;
            // Unlike the comment lines above a declaration, this text carries no closing line
            // feed, which the step below allows for.
            comment = text.Mid(i, e - i);
        }
    }

    if (!comment.empty()) {
        wxString body = comment;
        const bool endsWithLineFeed = body.EndsWith(wxS("\n"));
        if (endsWithLineFeed)
            body.RemoveLast();
        const size_t lastBreak = body.rfind('\n');
        const wxString lastLine = lastBreak == wxString::npos ? body : body.Mid(lastBreak + 1);
        // Only the line nearest the declaration can be the key line. "Doc\nattr=kv:1\n" becomes
        // "Doc\n", and a comment that is nothing but the key becomes empty.
        if (StartsWithElementKey(lastLine))
            comment = lastBreak == wxString::npos ? wxString() : body.Left(lastBreak + 1);
    }
}

void AX_LexScan::GetLineComment(int start, wxString& comment, wxString& attributes) const
{
    LineCommentAbove(start, comment, attributes, false);
}

void AX_LexScan::GetVBComment(int start, wxString& comment, wxString& attributes) const
{
    LineCommentAbove(start, comment, attributes, true);
}
