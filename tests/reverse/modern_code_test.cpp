// C# and VB.Net written as code bases are written today (auto-implemented
// properties, expression bodies, partial classes over several files,
// attributes, generics, async methods, LINQ, escaped names, modules): every
// file parses and every class and member is found.

#include "ParseTestHelpers.h"
#include "RealCodeHelpers.h"

#include <gtest/gtest.h>

using namespace revtest;

namespace {

// One case covers a whole folder: folder and pattern choose the files, and expected is one string
// for all of them together. The name becomes the last part of the test's name, where GoogleTest
// accepts letters, digits and underscores, and it may not occur twice.
struct ModernCase
{
    const char* name;
    const char* folder;
    const char* pattern;
    // "Class: member, member" per class record, in file order.
    const char* expected;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in its
// messages instead of the bytes of the struct.
void PrintTo(const ModernCase& c, std::ostream* os) { *os << c.name; }

class ModernCode : public ::testing::TestWithParam<ModernCase> {};

TEST_P(ModernCode, EveryFileParsesAndEveryClassAndMemberIsFound)
{
    const ModernCase& c = GetParam();
    const std::vector<wxString> files = FilesIn(kvtest::DataFile(c.folder), c.pattern);
    // A wrong folder or pattern stops here, before it could show up as a mismatch of the whole
    // member list.
    ASSERT_FALSE(files.empty());
    // Collects over all files of the case, so a partial class spread over two files appears twice,
    // once for each file, as Order and Customer do.
    wxString found;
    for (const wxString& path : files) {
        const wxString source = ReadText(path);
        const bool csharp = wxString(c.pattern) == "*.cs";
        const ParseOutcome outcome = csharp ? ParseCSharp(source, path) : ParseVB(source, path);
        EXPECT_TRUE(outcome.ok) << outcome.message;
        // The escape character 0 turns off wxSplit's backslash handling, so a backslash in the
        // dump stays part of its line.
        for (const wxString& line : wxSplit(outcome.dump, '\n', 0)) {
            if (line.StartsWith("  var ") || line.StartsWith("  op ")) {
                // Three steps, because the line starts with two blanks: "  var Id ..." becomes "
                // var Id ...", then "var Id ...", then "Id ...". Cutting at the next blank and at
                // a parenthesis leaves the bare name.
                const wxString rest = line.AfterFirst(' ').AfterFirst(' ').AfterFirst(' ');
                wxString name = rest.BeforeFirst(' ');
                name = name.BeforeFirst('(');
                // A trailing colon means that the class heading was just written, so the first
                // member follows after a blank and later ones after a comma.
                found += (found.EndsWith(":") ? " " : ", ") + name;
            } else if (!line.empty()) {
                // Any other line that is not empty is read as a class heading. Its first two words
                // are kept, as in "class Order:", and a line feed separates it from the record
                // before.
                found += wxString(found.empty() ? "" : "\n") + line.BeforeFirst(' ') + " " +
                         line.AfterFirst(' ').BeforeFirst(' ') + ":";
            }
        }
    }
    EXPECT_EQ(Utf8(found), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModernCode,
    ::testing::Values(
        // Files in name order: Order.Lines.cs before Order.cs.
        ModernCase{"CSharp", "reverse/modern/cs", "*.cs",
                   "class Order: Add, Remove, Count\n"
                   "class Order: _lines, Id, BuyerId, Total, Lines, Order, CompareTo, ShipAsync, ExpensiveItems\n"
                   "class OrderLine: Name, Price, Quantity, class\n"
                   "interface IShipper: SendAsync, Carrier\n"
                   "enum Priority: Low, Normal, High\n"
                   "class Repository: _items, Added, this, GetOrAdd, Empty\n"
                   "class Money: Amount, Currency\n"
                   "class Discount: Code, Percent, ApplyTo\n"
                   "class Adjustment: Code\n"
                   "struct Range: From, To, Length\n"
                   "class Tariff: Name\n"
                   "class PriceService: _logger, Quote"},
        ModernCase{"VBNet", "reverse/modern/vb", "*.vb",
                   "class Customer: _level, Level, Stop\n"
                   "module Formatting: Describe\n"
                   "enum Tier: Bronze, Silver, Gold\n"
                   "interface IRanked: Rank, Promote\n"
                   "class Registry: _items, Item, All\n"
                   "class Customer: BuyerId, Name, Orders, Alias, CompareTo, LoadAsync, Recent"},
        // A web application's multi-line lambdas in argument lists, and
        // properties and functions implementing members of generic interfaces.
        ModernCase{"VBNetWebApplication", "reverse/modern/vbweb", "*.vb",
                   "class Patient: Unknown, Name\n"
                   "class PatientList: items, created, Item, GetEnumerator, GetEnumeratorUntyped, Count\n"
                   "class PatientCursor: position, source, New, Current, CurrentUntyped, MoveNext, Reset, Dispose\n"
                   "interface IPatientRepository: All, Add, Size\n"
                   "class PatientsController: repository, lastSeen, New, Index, Create\n"
                   "class Startup: ConfigureAuth, IsApiRequest\n"
                   "module WebApiConfig: Register"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
