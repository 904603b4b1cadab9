// The option lists, the code conversions in both directions with the values
// outside their ranges, and the stereotype choice filled from elements,
// shown and applied.

#include "dialogs/DialogOptions.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/frame.h>

#include <memory>
#include <ostream>

namespace {

struct ConversionCase
{
    const char* name;
    // A plain function pointer lets one test body cover every conversion, in both directions.
    int (*convert)(int);
    std::vector<std::pair<int, int>> pairs;  // input, result
};

void PrintTo(const ConversionCase& c, std::ostream* out)
{
    *out << c.name;
}

class Conversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(Conversion, MapsEveryValueAndDefaultsTheRest)
{
    // One case holds several pairs, so the input is printed with a failure, and a wrong pair does
    // not stop the ones after it.
    for (const auto& [input, result] : GetParam().pairs)
        EXPECT_EQ(GetParam().convert(input), result) << input;
}

// Visibility codes start at 1 and indexes at 0: code 3 becomes index 2 and index 2 becomes code 3.
// Codes outside 1 to 4 give index 0, and indexes outside 0 to 3 give code 1. Language codes are
// shifted in the same way, but an index out of range gives code 0, not 1. Aggregations and action
// kinds keep their number, and the rest become 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, Conversion,
    ::testing::Values(
        ConversionCase{"VisibilityTo", VisibilityToChoiceIndex,
                       {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, 0}, {5, 0}, {-1, 0}}},
        ConversionCase{"VisibilityFrom", VisibilityFromChoiceIndex,
                       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {-1, 1}, {4, 1}}},
        ConversionCase{"AggregationTo", AggregationToChoiceIndex,
                       {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}},
        ConversionCase{"AggregationFrom", AggregationFromChoiceIndex,
                       {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}},
        ConversionCase{"LanguageTo", LanguageToChoiceIndex,
                       {{1, 0}, {2, 1}, {5, 4}, {0, 0}, {6, 0}, {-1, 0}}},
        ConversionCase{"LanguageFrom", LanguageFromChoiceIndex,
                       {{0, 1}, {4, 5}, {5, 0}, {-1, 0}}},
        ConversionCase{"ActionKindTo", ActionKindToChoiceIndex, {{0, 0}, {7, 7}, {8, 0}, {-1, 0}}},
        ConversionCase{"ActionKindFrom", ActionKindFromChoiceIndex,
                       {{0, 0}, {7, 7}, {8, 0}, {-1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The order matters because the conversions return positions in these lists: visibility code 3
// gives index 2, which must be "private". Building each vector from the list's own count makes a
// wrong count fail as well as a wrong entry.
TEST(OptionLists, HoldTheirEntriesInOrder)
{
    EXPECT_EQ(std::vector<wxString>(VisibilityChoices, VisibilityChoices + kVisibilityChoiceCount),
              (std::vector<wxString>{"public", "protected", "private", "package"}));
    EXPECT_EQ(std::vector<wxString>(MultiplicityChoices,
                                    MultiplicityChoices + kMultiplicityChoiceCount),
              (std::vector<wxString>{"", "1", "0..1", "1..*", "0..*", "*"}));
    EXPECT_EQ(std::vector<wxString>(AggregationChoices, AggregationChoices + kAggregationChoiceCount),
              (std::vector<wxString>{"none", "aggregation", "composition"}));
    EXPECT_EQ(std::vector<wxString>(InteractionOperatorChoices,
                                    InteractionOperatorChoices + kInteractionOperatorChoiceCount),
              (std::vector<wxString>{"alt", "opt", "loop", "break", "par", "seq", "strict",
                                     "critical", "ignore", "consider", "neg", "assert"}));
    EXPECT_EQ(NoneChoice[0], "<none>");
}

// A current model with two packages holding a class of the same name each.
class StereotypeChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kvtest::UseCountingUuids();
        m_model = std::make_unique<MModel>();
        // The previous current model is kept so that TearDown() can put it back for other tests.
        m_old = MModel::SetCurrent(m_model.get());
        MPackage* root = m_model->GetRoot();
        root->NewUuid();
        root->SetName("Bank", true);
        m_model->RegisterElement(root);
        // Both classes are called "Item", and only their packages tell them apart, which is what
        // forces qualified names in the choice.
        for (const char* name : {"Shop", "Store"}) {
            auto* package = new MPackage(name);
            ASSERT_TRUE(root->AddOwned(package, true));
            auto* cls = new MClass(MKind::Class, "Item");
            ASSERT_TRUE(package->AddOwned(cls, true));
            m_items.push_back(cls);
        }
        m_frame = new wxFrame(nullptr, wxID_ANY, "Choices");
        // The choice starts with one entry, so a fill that added to the old entries instead of
        // replacing them would show.
        m_choice = new wxChoice(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, NoneChoice);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        // The model goes while it is still the current one, and only then is the previous one
        // restored. The pointers in m_items lead into this model and must not be used afterwards.
        m_model.reset();
        MModel::SetCurrent(m_old);
    }
    std::vector<wxString> Entries() const
    {
        std::vector<wxString> entries;
        for (const wxString& entry : m_choice->GetStrings())
            entries.push_back(entry);
        return entries;
    }

    std::unique_ptr<MModel> m_model;
    MModel* m_old = nullptr;
    std::vector<MElement*> m_items;
    wxFrame* m_frame = nullptr;
    wxChoice* m_choice = nullptr;
};

TEST_F(StereotypeChoice, SharedScopedNamesShowQualifiedNamesAndUnnamedAreLeftOut)
{
    MClass unnamed(MKind::Class, "");
    MClass single(MKind::Class, "entity");
    // Of five inputs, the null pointer and the unnamed class are dropped. The other three keep
    // their order behind a leading blank entry, and only the two that share a name are shown
    // qualified.
    FillElementChoice(m_choice, {&single, m_items[0], nullptr, &unnamed, m_items[1]});
    EXPECT_EQ(Entries(), (std::vector<wxString>{"", "entity", m_items[0]->GetQualifiedName(),
                                                m_items[1]->GetQualifiedName()}));
    EXPECT_NE(m_items[0]->GetQualifiedName(), m_items[1]->GetQualifiedName());
    // A missing choice must be tolerated; the test passes here simply by returning.
    FillElementChoice(nullptr, {&single});
}

TEST_F(StereotypeChoice, ShowsTheElementsStereotypeOrTheEmptyEntryAndAppliesTheSelection)
{
    MClass a(MKind::Class, "alpha");
    MClass b(MKind::Class, "beta");
    FillElementChoice(m_choice, {&a, &b});
    MClass element(MKind::Class, "Order");
    element.SetStereotype("beta");
    ShowStereotypeInChoice(m_choice, &element);
    // The blank entry takes index 0 and "alpha" index 1, so "beta" is at 2. The match is
    // case-sensitive: "Beta" finds nothing and falls back to index 0.
    EXPECT_EQ(m_choice->GetSelection(), 2);
    element.SetStereotype("Beta");
    ShowStereotypeInChoice(m_choice, &element);
    EXPECT_EQ(m_choice->GetSelection(), 0);

    m_choice->SetSelection(1);
    ApplyStereotypeFromChoice(m_choice, &element);
    EXPECT_EQ(element.m_stereotype, "alpha");
    // Having no selection is not the same as leaving things alone: applying it removes the "alpha"
    // set just before.
    m_choice->SetSelection(wxNOT_FOUND);
    ApplyStereotypeFromChoice(m_choice, &element);
    EXPECT_EQ(element.m_stereotype, "");
}

} // namespace
