/*
 * Keeps one process-wide width and continues member texts that pass it, counting the current line
 * in a column the caller carries from call to call.
 */
#include "model/MMemberText.h"

const char* const kMemberContinuation = "\n.          ";

namespace {
int s_maxMemberWidth = 80;
} // namespace

int MaxMemberWidth()
{
    return s_maxMemberWidth;
}

void SetMaxMemberWidth(int width)
{
    s_maxMemberWidth = width;
}

wxString WrapMemberText(const wxString& text, int& column)
{
    if (static_cast<long>(text.length()) < s_maxMemberWidth)
        return text;
    wxString result;
    for (const wxUniChar c : text) {
        result += c;
        if (column > s_maxMemberWidth && (c == ',' || c == ' ' || c == '\t')) {
            result += kMemberContinuation;
            // A dot and ten blanks fill columns 1 to 11, so the next character stands in column
            // 12.
            column = 12;
        } else {
            ++column;
        }
    }
    return result;
}

void BreakMemberLineIfNeeded(wxString& out, int& column, size_t length, int newColumn)
{
    if (column + static_cast<long>(length) > s_maxMemberWidth) {
        out += kMemberContinuation;
        column = newColumn;
    }
}
