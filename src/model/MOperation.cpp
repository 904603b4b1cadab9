/*
 * Builds the display text of an operation and copies and compares operations on top of the element
 * base. One running column count passes through all the text helpers, so a line break depends on
 * everything written before it and the parts must be added in reading order.
 */
#include "model/MOperation.h"

#include "model/MAttribute.h"
#include "model/MMemberText.h"

MElement* MOperation::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    // Another kind of element hands over only its base part.
    if (const auto* source = dynamic_cast<const MOperation*>(&other)) {
        m_isQuery = source->m_isQuery;
        m_returnParameterUuid = source->m_returnParameterUuid;
        m_implementation = source->m_implementation;
    }
    return this;
}

bool MOperation::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* operation = dynamic_cast<const MOperation*>(&other);
    return operation && MElement::IsEqual(other) && m_isQuery == operation->m_isQuery &&
           m_returnParameterUuid == operation->m_returnParameterUuid &&
           m_implementation == operation->m_implementation;
}

void MOperation::FormatParameters(wxString& out, int& column) const
{
    // The text starts afresh, but the column goes on from the caller's line.
    out.clear();
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        if (!m_parameters[i])
            continue;
        const wxString text = m_parameters[i]->GetDisplayText(false);
        // The break is decided before the parameter is added, so a parameter is moved to the next
        // line whole.
        BreakMemberLineIfNeeded(out, column, text.length(), 11);
        column += static_cast<int>(text.length()) + 1;
        out += text;
        if (i + 1 < m_parameters.size())
            out += wxS(", ");
    }
}

wxString MOperation::GetDisplayText(bool brief) const
{
    int column = 0;
    wxString text = MemberTextStart(*this, column);
    text += wxS("(");
    if (!brief) {
        wxString parameters;
        FormatParameters(parameters, column);
        text += parameters;
    }
    text += wxS(")");
    AppendMemberType(*this, text, column);
    // The brief text ends after the type, and its parentheses stay empty.
    if (brief)
        return text;
    AppendMemberValue(*this, text, column, false);
    AppendMemberConstraints(*this, text, column);
    return text;
}
