/*
 * Packs named values into one line of text and reads them back. The typed adders turn numbers and
 * flags into text and pass through Add, which appends to one ordered list; the typed readers find
 * the first entry of a name and convert its text on demand. Serialize writes the list with
 * separators escaped, and Parse rebuilds it with helpers that undo the same escapes, so the two
 * sides must change together. First and Next share one cursor, which Clear, and so Parse, resets.
 */
#include "model/AX_TagPacker.h"

#include "platform/CNumber.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

// Least growth of the Serialize buffer, in characters, so that a list growing bit by bit does not
// reallocate each time.
constexpr size_t kBufferStep = 2000;

// Integer conversion of the start of a text: blanks, sign, digits. Values
// beyond the range of long are clamped rather than left undefined.
long LeadingLong(const char* text, const char** end)
{
    char* stop = nullptr;
    const long value = std::strtol(text, &stop, 10);
    // Without digits the stop position is the start of the text, which ReadPair takes as a
    // mismatch.
    if (end)
        *end = stop;
    return value;
}

// Matters where long is wider than int: 3000000000 becomes 2147483647 instead of wrapping to a
// negative number.
int ClampToInt(long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Has the same signature pattern as LeadingLong so that ReadPair can take either. The count is
// added to a byte pointer, which fits because the text of a number is ASCII.
double LeadingDouble(const char* text, const char** end)
{
    size_t consumed = 0;
    const double value = CNumber::ParseDoublePrefix(wxString::FromUTF8(text), consumed);
    if (end)
        *end = text + consumed;
    return value;
}

// Reads "(first,second)" the way a scanf pattern would: each number is stored
// as soon as it has been read, and reading stops at the first mismatch.
template <typename T, typename Reader>
void ReadPair(const wxString& value, T& first, T& second, Reader read)
{
    // A copy that lives through the whole function, since p and end point into it.
    const std::string bytes(value.utf8_str().data());
    const char* p = bytes.c_str();
    if (*p != '(')
        return;
    ++p;
    const char* end = nullptr;
    T number = read(p, &end);
    if (end == p)
        return;
    // Stored before the comma is checked: "(7;9)" sets first to 7 and leaves second as it was.
    first = number;
    p = end;
    if (*p != ',')
        return;
    ++p;
    number = read(p, &end);
    if (end == p)
        return;
    // The closing bracket is not looked at, so "(3,4" also gives 3 and 4.
    second = number;
}

// A value's ";" is written ";;"; a name's "=" is written "=;". Neither pair
// can occur in a text whose names hold no "=" and whose values hold no ";", so
// such texts are written and read as they always were.
wxString EscapedName(const wxString& name)
{
    wxString out;
    for (wxUniChar c : name) {
        out += c;
        if (c == '=')
            out += ';';
    }
    return out;
}

wxString EscapedValue(const wxString& value)
{
    wxString out;
    for (wxUniChar c : value) {
        out += c;
        if (c == ';')
            out += ';';
    }
    return out;
}

// "=;" stands for a "=" inside a name, unless the ";" begins a value's ";;".
bool IsEscapedEquals(const wxString& text, size_t pos)
{
    // In "a=;b=1" the first "=" is escaped and the name is "a=b". In "a=;;b" it ends the name, and
    // the value is ";b".
    const size_t n = text.length();
    return text[pos] == '=' && pos + 1 < n && text[pos + 1] == ';' &&
           !(pos + 2 < n && text[pos + 2] == ';');
}

// Reads a name up to its "=" (consumed); false when the text ends first.
bool ReadName(const wxString& text, size_t& pos, wxString& out)
{
    const size_t n = text.length();
    while (pos < n) {
        // The escape must be tested before the plain "=", or the name would end at its first
        // escaped one.
        if (IsEscapedEquals(text, pos)) {
            out += '=';
            pos += 2;
            continue;
        }
        if (text[pos] == '=') {
            ++pos;
            return true;
        }
        out += text[pos++];
    }
    return false;
}

// Reads a value up to its ";" (consumed) or the end; ";;" is a ";".
void ReadValue(const wxString& text, size_t& pos, wxString& out)
{
    const size_t n = text.length();
    while (pos < n) {
        const wxUniChar c = text[pos];
        if (c == ';') {
            // From "x;;y;b=1" this reads "x;y" and leaves pos at the "b". The end of the text
            // closes a value as well, so there is no failure to report.
            if (pos + 1 < n && text[pos + 1] == ';') {
                out += c;
                pos += 2;
                continue;
            }
            ++pos;
            return;
        }
        out += c;
        ++pos;
    }
}

// Stray separators before a name or a value are skipped.
void SkipStrayEquals(const wxString& text, size_t& pos)
{
    // "==a=1" yields the name "a". An escaped "=" stays, because it is the first character of a
    // name.
    while (pos < text.length() && text[pos] == '=' && !IsEscapedEquals(text, pos))
        ++pos;
}

void SkipStraySemicolons(const wxString& text, size_t& pos)
{
    const size_t n = text.length();
    while (pos < n && text[pos] == ';' && !(pos + 1 < n && text[pos + 1] == ';'))
        ++pos;
}

// Hands the value of a found entry to `use`; false when there is none.
template <typename Use> bool WithValue(const AX_TagPacker::Entry* entry, Use use)
{
    if (!entry)
        return false;
    use(entry->GetValue());
    return true;
}

// Parse applies this to names; values keep their blanks. A text of nothing but blanks becomes
// empty, and Add then drops the pair.
wxString TrimBlanksAndTabs(const wxString& text)
{
    size_t begin = 0;
    size_t end = text.length();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.Mid(begin, end - begin);
}

} // namespace

void AX_TagPacker::Clear()
{
    m_entries.clear();
    m_cursor = -1;
}

void AX_TagPacker::Add(const wxString& name, const wxString& value)
{
    // An empty text leaves no entry, so a later GetString returns false and keeps the caller's
    // default. Duplicate names are not checked: both are stored and written.
    if (name.empty() || value.empty())
        return;
    m_entries.emplace_back(name, value);
}

void AX_TagPacker::AddInt(const wxString& name, int value)
{
    Add(name, CNumber::Format("%d", value));
}

void AX_TagPacker::AddLong(const wxString& name, long value)
{
    Add(name, CNumber::Format("%ld", value));
}

void AX_TagPacker::AddReal(const wxString& name, double value)
{
    // Further decimals are lost: 0.666 comes back as 0.67 and 0.004 as 0.00.
    Add(name, CNumber::Format("%.2f", value));
}

void AX_TagPacker::AddBool(const wxString& name, bool value)
{
    Add(name, value ? "true" : "false");
}

void AX_TagPacker::AddIntPair(const wxString& name, int first, int second)
{
    Add(name, CNumber::Format("(%d,%d)", first, second));
}

void AX_TagPacker::AddLongPair(const wxString& name, long first, long second)
{
    Add(name, CNumber::Format("(%ld,%ld)", first, second));
}

void AX_TagPacker::AddRealPair(const wxString& name, double first, double second)
{
    Add(name, CNumber::Format("(%.2f,%.2f)", first, second));
}

// The first match wins, so a later duplicate is reached only through First and Next. The pointer
// goes into the vector and must not be kept across Add, Clear or Parse.
const AX_TagPacker::Entry* AX_TagPacker::Find(const wxString& name) const
{
    for (const Entry& entry : m_entries)
        if (entry.GetName() == name)
            return &entry;
    return nullptr;
}

bool AX_TagPacker::GetString(const wxString& name, wxString& text) const
{
    return WithValue(Find(name), [&](const wxString& v) { text = v; });
}

bool AX_TagPacker::GetInt(const wxString& name, int& value) const
{
    return WithValue(Find(name), [&](const wxString& v) {
        // The UTF-8 buffer is a temporary that lives to the end of this statement, long enough for
        // the conversion.
        value = ClampToInt(LeadingLong(v.utf8_str().data(), nullptr));
    });
}

bool AX_TagPacker::GetLong(const wxString& name, long& value) const
{
    return WithValue(Find(name),
                     [&](const wxString& v) { value = LeadingLong(v.utf8_str().data(), nullptr); });
}

bool AX_TagPacker::GetReal(const wxString& name, double& value) const
{
    return WithValue(Find(name), [&](const wxString& v) {
        size_t consumed = 0;
        value = CNumber::ParseDoublePrefix(v, consumed);
    });
}

bool AX_TagPacker::GetBool(const wxString& name, bool& value) const
{
    // "True" or "1" reads as false, yet the method returns true because the entry exists.
    return WithValue(Find(name), [&](const wxString& v) { value = v == "true"; });
}

bool AX_TagPacker::GetIntPair(const wxString& name, int& first, int& second) const
{
    return WithValue(Find(name), [&](const wxString& v) {
        ReadPair(v, first, second, [](const char* p, const char** end) {
            // The clamp sits inside the reader because ReadPair stores the result straight into an
            // int.
            return ClampToInt(LeadingLong(p, end));
        });
    });
}

bool AX_TagPacker::GetLongPair(const wxString& name, long& first, long& second) const
{
    return WithValue(Find(name),
                     [&](const wxString& v) { ReadPair(v, first, second, LeadingLong); });
}

bool AX_TagPacker::GetRealPair(const wxString& name, double& first, double& second) const
{
    return WithValue(Find(name),
                     [&](const wxString& v) { ReadPair(v, first, second, LeadingDouble); });
}

bool AX_TagPacker::Parse(const wxString& text)
{
    Clear();
    size_t pos = 0;
    for (;;) {
        SkipStrayEquals(text, pos);
        if (pos >= text.length())
            break;
        wxString name;
        // A last piece without "=" is dropped: "a=1;b" gives only a.
        if (!ReadName(text, pos, name))
            break;
        SkipStraySemicolons(text, pos);
        wxString value;
        ReadValue(text, pos, value);
        // "a=1;b=x;;y" ends up as a with "1" and b with "x;y".
        Add(TrimBlanksAndTabs(name), value);
    }
    return true;
}

const wxString& AX_TagPacker::Serialize()
{
    // Each entry counts two more for "=" and ";": a=1;b=2 needs 1 + 4 + 4 = 9. Escapes are not
    // counted; the string grows by itself if they exceed the estimate.
    size_t needed = 1;
    for (const Entry& entry : m_entries)
        needed += entry.GetName().length() + entry.GetValue().length() + 2;
    const size_t capacity = m_buffer.capacity();
    if (needed > capacity)
        m_buffer.reserve(capacity + std::max(kBufferStep, needed - capacity));
    m_buffer.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Separators go between entries, so the text does not end in one.
        if (i > 0)
            m_buffer += ';';
        m_buffer += EscapedName(m_entries[i].GetName());
        m_buffer += '=';
        m_buffer += EscapedValue(m_entries[i].GetValue());
    }
    return m_buffer;
}

const AX_TagPacker::Entry* AX_TagPacker::First()
{
    m_cursor = m_entries.empty() ? -1 : 0;
    return m_entries.empty() ? nullptr : &m_entries.front();
}

const AX_TagPacker::Entry* AX_TagPacker::Next()
{
    // With the cursor at -1 this is index 0, which makes Next start the walk by itself.
    const long next = m_cursor + 1;
    if (next >= static_cast<long>(m_entries.size())) {
        // Passing the end rewinds: after this null, the next call gives the first entry again.
        m_cursor = -1;
        return nullptr;
    }
    m_cursor = next;
    return &m_entries[static_cast<size_t>(next)];
}
