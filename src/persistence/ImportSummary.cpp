#include "persistence/ImportSummary.h"

#include <algorithm>
#include <string>

void ImportSummary::Count(const wxString& singular, const wxString& plural, std::size_t count)
{
    if (count == 0)
        return;
    for (Kind& kind : m_kinds) {
        if (kind.singular == singular) {
            kind.count += count;
            return;
        }
    }
    m_kinds.push_back({singular, plural, count});
}

void ImportSummary::Add(const ImportSummary& other)
{
    for (const Kind& kind : other.m_kinds)
        Count(kind.singular, kind.plural, kind.count);
}

std::size_t ImportSummary::CountOf(const wxString& singular) const
{
    for (const Kind& kind : m_kinds)
        if (kind.singular == singular)
            return kind.count;
    return 0;
}

std::vector<ImportSummary::Kind> ImportSummary::Kinds() const
{
    std::vector<Kind> kinds = m_kinds;
    std::stable_sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) { return a.count > b.count; });
    return kinds;
}

wxString ImportSummary::Text() const
{
    if (m_kinds.empty())
        return wxString();
    wxString text = "Not imported: ";
    bool first = true;
    for (const Kind& kind : Kinds()) {
        if (!first)
            text << ", ";
        first = false;
        text << FormatCount(kind.count) << " " << (kind.count == 1 ? kind.singular : kind.plural);
    }
    return text;
}

wxString ImportSummary::FormatCount(std::size_t count)
{
    // Grouped by thousands with commas whatever the locale, as every other
    // text of the program is English.
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return wxString::FromAscii(grouped.c_str());
}
