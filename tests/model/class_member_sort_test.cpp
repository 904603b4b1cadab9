/*
 * Checks the order in which SortClassMembers puts the attributes and operations of a class. Each
 * case is a list of short entries that is turned into both kinds of members, sorted once, and
 * compared as one line of names.
 */
#include "model/ClassMemberSort.h"

#include "model/MClass.h"

#include <gtest/gtest.h>

namespace {

struct SortCase
{
    const char* name;
    // Members as visibility digit and name: "3b".
    std::vector<const char*> members;
    const char* expected;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class MemberSort : public ::testing::TestWithParam<SortCase>
{
};

// Joins the names with single blanks; an empty list gives an empty text, which is what the "Empty"
// case expects.
wxString Order(const ElementList& list)
{
    wxString out;
    for (const auto& member : list)
        out += (out.empty() ? "" : " ") + member->m_name;
    return out;
}

TEST_P(MemberSort, VisibilityThenName)
{
    const SortCase& c = GetParam();
    AutoUuidOff noUuids;
    MClass cls(MKind::Class, "C");
    // The first character is the visibility and the rest is the name: "3b" gives visibility 3 and
    // name "b". The digit is not checked, so a case must begin with one.
    for (const char* entry : c.members) {
        auto* attribute = new MAttribute(wxString(entry + 1));
        attribute->m_visibility = static_cast<unsigned char>(entry[0] - '0');
        cls.m_attributes.emplace_back(attribute);
        auto* operation = new MOperation(wxString(entry + 1));
        operation->m_visibility = static_cast<unsigned char>(entry[0] - '0');
        cls.m_operations.emplace_back(operation);
    }
    SortClassMembers(cls);
    EXPECT_EQ(Order(cls.m_attributes), c.expected);
    EXPECT_EQ(Order(cls.m_operations), c.expected);
}

// Visibility 0 goes after 4 although it is the smallest number, and "Alpha" precedes "alpha0"
// because letters are compared without case and the shorter name comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberSort,
    ::testing::Values(
        SortCase{"VisibilityOrder", {"4pkg", "3priv", "2prot", "1pub"}, "pub prot priv pkg"},
        SortCase{"NamesWithinOneVisibility", {"1b", "3z", "1a", "3c"}, "a b c z"},
        SortCase{"LettersWithoutCase", {"1beta", "1Alpha", "1alpha0"}, "Alpha alpha0 beta"},
        SortCase{"NoVisibilityLast", {"0none", "4pkg", "1pub"}, "pub pkg none"},
        SortCase{"Empty", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
