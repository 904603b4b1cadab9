#include "persistence/ImportSummary.h"

#include <algorithm>
#include <string>
#include <vector>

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

void ImportSummary::MetaclassWords(const wxString& metaclass, wxString& singular, wxString& plural)
{
    const auto isCapital = [](wxUniChar c) { return c >= 'A' && c <= 'Z'; };
    const auto isSmall = [](wxUniChar c) { return c >= 'a' && c <= 'z'; };
    // A word starts at a capital after a small letter ("Final|State") and at
    // the last capital of an abbreviation before a small letter ("UML|Diagram").
    std::vector<wxString> words(1);
    for (std::size_t i = 0; i < metaclass.length(); ++i) {
        const wxUniChar c = metaclass[i];
        if (i > 0 && isCapital(c) &&
            (isSmall(metaclass[i - 1]) ||
             (isCapital(metaclass[i - 1]) && i + 1 < metaclass.length() && isSmall(metaclass[i + 1]))))
            words.emplace_back();
        words.back() += c;
    }
    singular.clear();
    for (wxString& word : words) {
        // An abbreviation keeps its capitals.
        if (!(word.length() > 1 && word.IsSameAs(word.Upper())))
            word.MakeLower();
        if (!singular.empty())
            singular += ' ';
        singular += word;
    }
    plural = singular;
    if (plural.EndsWith("vertex"))
        plural.replace(plural.length() - 6, 6, "vertices");
    else if (plural.EndsWith("s") || plural.EndsWith("x") || plural.EndsWith("sh") || plural.EndsWith("ch"))
        plural += "es";
    else if (plural.length() > 1 && plural.EndsWith("y") && wxString("aeiou").Find(plural[plural.length() - 2]) == wxNOT_FOUND)
        plural.replace(plural.length() - 1, 1, "ies");
    else
        plural += "s";
}

void ImportSummary::CountMetaclass(const wxString& metaclass, std::size_t count)
{
    wxString singular;
    wxString plural;
    MetaclassWords(metaclass, singular, plural);
    Count(singular, plural, count);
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
