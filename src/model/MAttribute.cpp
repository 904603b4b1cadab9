/*
 * Builds a member's display text piece by piece: visibility and name, then type, value and
 * constraints. The pieces share one column count, passed by reference, so MemberTextStart must
 * come first to set it and the others follow in display order. Attributes also copy and compare
 * their composite flag here.
 */
#include "model/MAttribute.h"

#include "model/MMemberText.h"

wxString MemberTextStart(const MElement& member, int& column)
{
    wxString text = member.GetVisibilitySign();
    text += member.m_isDerived ? wxS("/ ") : wxS("  ");
    column = 2;
    text += WrapMemberText(member.m_name, column);
    return text;
}

void AppendMemberType(const MElement& member, wxString& text, int& column)
{
    if (member.m_typeText.empty())
        return;
    text += wxS(" : ");
    // Called before the type is appended, so that a break falls between the colon and the type.
    BreakMemberLineIfNeeded(text, column, member.m_typeText.length());
    text += member.m_typeText;
}

void AppendMemberConstraints(const MElement& member, wxString& text, int& column)
{
    text += wxS(" ");
    const wxString constraints = member.GetConstraintText();
    BreakMemberLineIfNeeded(text, column, constraints.length());
    text += WrapMemberText(constraints, column);
}

void AppendMemberValue(const MElement& member, wxString& text, int& column, bool wrap)
{
    // The constraint wins over a stored value, and the dots appear even when the value is empty.
    if (member.HasConstraint(wxS("vi_suppress_value"))) {
        text += wxS(" = ...");
    } else if (!member.m_valueText.empty()) {
        text += wxS(" = ");
        BreakMemberLineIfNeeded(text, column, member.m_valueText.length());
        text += wrap ? WrapMemberText(member.m_valueText, column) : member.m_valueText;
    }
}

MElement* MAttribute::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    MElement::Assign(other);
    if (const auto* source = dynamic_cast<const MAttribute*>(&other))
        m_composite = source->m_composite;
    return this;
}

bool MAttribute::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    const auto* attribute = dynamic_cast<const MAttribute*>(&other);
    return attribute && MElement::IsEqual(other) && m_composite == attribute->m_composite;
}

wxString MAttribute::GetDisplayText(bool brief) const
{
    int column = 0;
    wxString text = MemberTextStart(*this, column);
    AppendMemberType(*this, text, column);
    // For a name count, type int and value 0, the brief text ends in "count : int"; the full text
    // goes on with " = 0", a space and the constraints.
    if (brief)
        return text;
    AppendMemberValue(*this, text, column, true);
    AppendMemberConstraints(*this, text, column);
    return text;
}
