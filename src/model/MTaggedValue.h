#pragma once
// One tagged value of an element: a name, a value (which may span lines) and a
// show flag. The tool's own element properties travel in model files as tagged
// values whose names begin with "__K_".

#include "model/MBlockPool.h"
#include "model/MText.h"

#include <wx/string.h>

class MTaggedValue
{
public:
    MTaggedValue(const wxString& name, const wxString& value) : m_name(name), m_value(value) {}
    // Tagged values come from the model's block pool, as elements do.
    static void* operator new(std::size_t bytes) { return MBlockPool::AllocateShared(bytes); }
    static void operator delete(void* value, std::size_t bytes) noexcept { MBlockPool::FreeShared(value, bytes); }

    MTaggedValue* Clone() const;
    void Assign(const MTaggedValue& other);
    bool IsEqual(const MTaggedValue& other) const;

    // Stores the name with white space removed at both ends.
    void SetName(const wxString& name);
    wxString GetName() const { return m_name; }
    void SetValue(const wxString& value) { m_value = value; }
    wxString GetValue() const { return m_value; }
    void SetShow(bool show) { m_show = show; }
    bool GetShow() const { return m_show; }

    // One-line text: name, " = " and the value with line breaks turned into
    // ";", and the show mark unless suppressed.
    wxString GetText(bool suppressShowMark = false) const;

    MText m_name;
    MText m_value;
    bool m_show = false;
};
