/*
 * Copies, compares and prints tagged values.
 */
#include "model/MTaggedValue.h"

MTaggedValue* MTaggedValue::Clone() const
{
    // The empty texts are placeholders that Assign replaces at once.
    auto* copy = new MTaggedValue(wxEmptyString, wxEmptyString);
    copy->Assign(*this);
    return copy;
}

void MTaggedValue::Assign(const MTaggedValue& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_value = other.m_value;
    m_show = other.m_show;
}

bool MTaggedValue::IsEqual(const MTaggedValue& other) const
{
    if (&other == this)
        return true;
    return m_name == other.m_name && m_value == other.m_value && m_show == other.m_show;
}

void MTaggedValue::SetName(const wxString& name)
{
    wxString trimmed = name;
    // Trim works in place, hence the copy; true trims the right end, false the left.
    m_name = trimmed.Trim(true).Trim(false);
}

wxString MTaggedValue::GetText(bool suppressShowMark) const
{
    wxString text = m_name;
    if (!m_value.empty()) {
        wxString value = m_value;
        // Works on a copy, so the stored value keeps its lines: "a", line break, "b" under the
        // name "n" prints as "n = a;b".
        value.Replace("\n", ";");
        text << " = " << value;
    }
    if (m_show && !suppressShowMark)
        text << "  {show}";
    return text;
}
