#pragma once
// A list of named values packed into one line, name=value;name=value, and read
// back from such a line. Shape layouts, diagram settings, the workspace details
// and the model's code-engineering switches are stored this way, so every user
// writes its numbers and flags in the same text forms (C locale).
//
// A ";" inside a value is written ";;" and a "=" inside a name "=;", so such
// pairs survive packing and unpacking; texts whose values hold no ";" and
// whose names hold no "=" are written exactly as before. A name may not begin
// with ";" (unless it is the first) nor hold "=;".

#include <wx/string.h>

#include <vector>

class AX_TagPacker
{
public:
    class Entry
    {
    public:
        Entry(const wxString& name, const wxString& value) : m_name(name), m_value(value) {}
        const wxString& GetName() const { return m_name; }
        const wxString& GetValue() const { return m_value; }

    private:
        wxString m_name;
        wxString m_value;
    };

    AX_TagPacker() = default;

    // Removes every entry; the text buffer is kept for the next Serialize.
    void Clear();
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    // Appends a pair; nothing when the name or the value is empty.
    void Add(const wxString& name, const wxString& value);
    void AddString(const wxString& name, const wxString& text) { Add(name, text); }
    void AddInt(const wxString& name, int value);
    void AddLong(const wxString& name, long value);
    // Two decimals: 1.5 is written 1.50.
    void AddReal(const wxString& name, double value);
    void AddBool(const wxString& name, bool value);
    void AddIntPair(const wxString& name, int first, int second);
    void AddLongPair(const wxString& name, long first, long second);
    void AddRealPair(const wxString& name, double first, double second);

    // Each reader looks up the first entry of that name and returns whether
    // there is one; the output changes only when there is (for pairs, only as
    // far as the value matches "(first,second)").
    bool GetString(const wxString& name, wxString& text) const;
    // Leading blanks, an optional sign and digits up to the first other
    // character; 0 when there are none.
    bool GetInt(const wxString& name, int& value) const;
    bool GetLong(const wxString& name, long& value) const;
    // The leading number of the value; 0.0 when there is none.
    bool GetReal(const wxString& name, double& value) const;
    // True only for the value "true".
    bool GetBool(const wxString& name, bool& value) const;
    bool GetIntPair(const wxString& name, int& first, int& second) const;
    bool GetLongPair(const wxString& name, long& first, long& second) const;
    bool GetRealPair(const wxString& name, double& first, double& second) const;

    // Replaces the entries by those read from the text; always true.
    bool Parse(const wxString& text);
    // The packed text of all entries; valid until the next Serialize.
    const wxString& Serialize();

    // Walking the entries in order; Next before any First, or after the last
    // entry was passed, gives the first.
    const Entry* First();
    const Entry* Next();

private:
    const Entry* Find(const wxString& name) const;

    std::vector<Entry> m_entries;
    wxString m_buffer;
    // Index of the entry last returned by First or Next; -1 before any.
    long m_cursor = -1;
};
