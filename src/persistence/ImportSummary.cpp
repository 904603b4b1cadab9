#include "persistence/ImportSummary.h"

#include <algorithm>
#include <iterator>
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

namespace {

// Nouns whose plural is not made by a rule of endings: the words of the
// metamodels that files name (and a few of their kind).
struct Irregular
{
    const char* singular;
    const char* plural;
};
const Irregular kIrregular[] = {
    {"stimulus", "stimuli"}, {"focus", "foci"},           {"radius", "radii"},         {"criterion", "criteria"},
    {"datum", "data"},       {"analysis", "analyses"},    {"basis", "bases"},          {"axis", "axes"},
    {"synopsis", "synopses"}, {"hypothesis", "hypotheses"}, {"child", "children"},      {"person", "people"},
    {"matrix", "matrices"},  {"vertex", "vertices"},      {"appendix", "appendices"}, {"index", "indices"}};

// The plural of a noun in the user's words.
wxString PluralOf(const wxString& noun)
{
    for (const Irregular& word : kIrregular)
        if (noun == word.singular)
            return word.plural;
    wxString plural = noun;
    if (plural.EndsWith("s") || plural.EndsWith("x") || plural.EndsWith("sh") || plural.EndsWith("ch"))
        plural += "es";
    else if (plural.length() > 1 && plural.EndsWith("y") && wxString("aeiou").Find(plural[plural.length() - 2]) == wxNOT_FOUND)
        plural.replace(plural.length() - 1, 1, "ies");
    else
        plural += "s";
    return plural;
}

// The metaclass that a name of the file stands for. A UML 1.4 association
// element ("A_context_raisedSignal") holds the element at its second end,
// named by its role: the role's words without a leading participle
// ("raisedSignal" a signal, "associationEnd" an association end).
wxString MetaclassNamed(const wxString& name)
{
    if (!name.StartsWith("A_") || name.find('_', 2) == wxString::npos)
        return name;
    wxString role = name.AfterLast('_');
    std::size_t firstCapital = 0;
    while (firstCapital < role.length() && !(role[firstCapital] >= 'A' && role[firstCapital] <= 'Z'))
        ++firstCapital;
    if (firstCapital < role.length() && role.Left(firstCapital).EndsWith("ed"))
        role = role.Mid(firstCapital);
    return role;
}

} // namespace

void ImportSummary::MetaclassWords(const wxString& name, wxString& singular, wxString& plural)
{
    const wxString metaclass = MetaclassNamed(name);
    const auto isCapital = [](wxUniChar c) { return c >= 'A' && c <= 'Z'; };
    const auto isSmall = [](wxUniChar c) { return c >= 'a' && c <= 'z'; };
    // A word starts at a capital after a small letter ("Final|State"), at
    // the last capital of an abbreviation before a small letter
    // ("UML|Diagram"), and after an underscore ("Data_Value").
    std::vector<wxString> words(1);
    for (std::size_t i = 0; i < metaclass.length(); ++i) {
        const wxUniChar c = metaclass[i];
        if (c == '_') {
            if (!words.back().empty())
                words.emplace_back();
            continue;
        }
        if (i > 0 && isCapital(c) && !words.back().empty() &&
            (isSmall(metaclass[i - 1]) ||
             (isCapital(metaclass[i - 1]) && i + 1 < metaclass.length() && isSmall(metaclass[i + 1]))))
            words.emplace_back();
        words.back() += c;
    }
    if (words.size() > 1 && words.back().empty())
        words.pop_back();
    singular.clear();
    for (wxString& word : words) {
        // An abbreviation keeps its capitals.
        if (!(word.length() > 1 && word.IsSameAs(word.Upper())))
            word.MakeLower();
        if (!singular.empty())
            singular += ' ';
        singular += word;
    }
    // One word takes the plural: the last, or the one before a word that
    // joins a second noun to it ("classifiers in state").
    static const wxString kJoining[] = {"in", "of", "for", "on", "to", "with", "by", "from", "at"};
    std::size_t noun = words.size() - 1;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (std::find(std::begin(kJoining), std::end(kJoining), words[i]) != std::end(kJoining)) {
            noun = i - 1;
            break;
        }
    plural.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!plural.empty())
            plural += ' ';
        plural += i == noun ? PluralOf(words[i]) : words[i];
    }
}

void ImportSummary::ElementKindWords(const wxString& kindName, wxString& singular, wxString& plural)
{
    // Kind names written as one word that the user reads as two, or as one.
    static const Irregular kKindWords[] = {
        {"Statemachine", "StateMachine"}, {"Datatype", "DataType"}, {"PseudoState", "Pseudostate"}};
    wxString metaclass = kindName;
    for (const Irregular& kind : kKindWords)
        if (kindName == kind.singular)
            metaclass = kind.plural;
    MetaclassWords(metaclass, singular, plural);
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
