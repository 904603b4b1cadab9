/*
 * Supplies the C++ side of the body walk: which tokens to pass over, how a member call looks and
 * what an absent loop condition becomes.
 */
#include "reverse/AX_SDRevCpp.h"

wxString AX_SDRevCpp::Delimiters() const
{
    return ":<>;.,-+=()[]{}|&*!";
}

bool AX_SDRevCpp::ReadMemberCall(wxString& operationName, wxString& argumentText)
{
    const int saved = m_scanner.pos;
    const wxString first = m_scanner.NextToken();
    // The arrow arrives as two tokens, "-" and ">"; a minus sign alone fails here and the position
    // is put back.
    const bool member = first == "." || (first == "-" && m_scanner.NextToken() == ">");
    if (member) {
        operationName = m_scanner.NextToken();
        if (m_scanner.NextToken() == "(") {
            argumentText = m_scanner.ReadBalanced(')', ';', '(', ')');
            m_scanner.NextToken();
            return true;
        }
    }
    operationName.clear();
    m_scanner.pos = saved;
    return false;
}

bool AX_SDRevCpp::ReadLoop(wxString& keyword, wxString& condition, int& endPosition)
{
    return ReadLoopFrom("()", keyword, condition, endPosition);
}
