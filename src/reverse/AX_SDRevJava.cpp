/*
 * Supplies the Java side of the body walk; a loop without a condition gets an empty text.
 */
#include "reverse/AX_SDRevJava.h"

wxString AX_SDRevJava::Delimiters() const
{
    return ":<>;.,-+=()[]{}|&*!";
}

bool AX_SDRevJava::ReadMemberCall(wxString& operationName, wxString& argumentText)
{
    wxString scratch;
    // Looks ahead with a position of its own, so a failed test leaves the scanner's position
    // alone; only a confirmed call is read again with the scanner itself.
    int p = m_scanner.pos;
    m_scanner.ReadToken(scratch, p);
    if (scratch != ".")
        return false;
    // A member followed by anything but "(" is a field ("other.size == 0"),
    // no call.
    wxString name;
    m_scanner.ReadToken(name, p);
    m_scanner.ReadToken(scratch, p);
    if (scratch != "(")
        return false;
    m_scanner.NextToken();
    operationName = m_scanner.NextToken();
    m_scanner.NextToken();
    argumentText = m_scanner.ReadBalanced(')', ';', '(', ')');
    return true;
}

bool AX_SDRevJava::ReadLoop(wxString& keyword, wxString& condition, int& endPosition)
{
    return ReadLoopFrom("", keyword, condition, endPosition);
}
