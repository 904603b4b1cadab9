/*
 * Checks the named texts and constraints that model elements carry, mostly on an MNote. Tagged
 * values sit in an ordered list of keyed records; setters write text into it, typed getters
 * convert that text when asked, and the take calls remove a record while handing back its value.
 * Constraints use a similar keyed list, but their key and their text can come to differ. The last
 * tests cover which uuid a parameter receives as its owner.
 */
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MNote.h"
#include "model/MParameter.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// The value is changed inside the existing record, so a show flag set earlier survives. Replacing
// the record would silently hide a tag that had been marked as shown.
TEST(TaggedValue, SettingAgainReplacesTheValueAndKeepsTheShowFlag)
{
    MNote note("n");
    note.SetTaggedValue("a", "1");
    note.FindTaggedValue("a")->m_show = true;
    note.SetTaggedValue("a", "2");
    ASSERT_EQ(note.m_taggedValues.size(), 1u);
    EXPECT_EQ(note.FindTaggedValue("a")->m_value, "2");
    EXPECT_TRUE(note.FindTaggedValue("a")->m_show);
}

// Unlike SetTaggedValue, adding a whole record carries over its show flag as well as its value,
// which the "{show}" in the final text proves. The list still holds one entry for the name, and a
// null record is ignored.
TEST(TaggedValue, AddTaggedValueOfAnExistingNameUpdatesThatRecord)
{
    MNote note("n");
    note.SetTaggedValue("author", "Ann");
    auto* record = new MTaggedValue("author", "Bob");
    record->m_show = true;
    note.AddTaggedValue(record);
    note.AddTaggedValue(nullptr);
    ASSERT_EQ(note.m_taggedValues.size(), 1u);
    EXPECT_EQ(note.FindTaggedValue("author")->GetText(), "author = Bob  {show}");
}

// The show field is the record's own flag, while suppress is the argument given to GetText. With
// both set, the mark is left off although the flag stays on.
struct TextCase
{
    const char* name;
    const char* value;
    bool show;
    bool suppress;
    const char* text;
};

class TaggedValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TaggedValueText, OneLineForm)
{
    const TextCase c = GetParam();
    MTaggedValue record(c.name, c.value);
    record.m_show = c.show;
    EXPECT_EQ(record.GetText(c.suppress), wxString(c.text));
}

// An empty value drops the " = " too, leaving the bare name. Line breaks become semicolons so that
// the text stays on one line. The mark is preceded by two blanks, and blanks in the name are
// printed as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaggedValueText,
    ::testing::Values(TextCase{"author", "Ann", true, false, "author = Ann  {show}"},
                      TextCase{"author", "Ann", true, true, "author = Ann"},
                      TextCase{"author", "", false, false, "author"},
                      TextCase{"author", "", true, false, "author  {show}"},
                      TextCase{"note", "line one\nline two", false, false, "note = line one;line two"},
                      TextCase{" spaced ", "v", false, false, " spaced  = v"}));

// Code that builds a record with the constructor must trim the name itself if it wants it trimmed.
// SetName removes blanks, tabs and line breaks at both ends.
TEST(TaggedValue, SetNameTrimsButConstructorKeepsTheName)
{
    MTaggedValue record(" a ", "v");
    EXPECT_EQ(record.GetName(), " a ");
    record.SetName(" \tb\n ");
    EXPECT_EQ(record.GetName(), "b");
}

TEST(TaggedValue, RecordCloneAndEquality)
{
    MTaggedValue record("a", "1");
    record.m_show = true;
    // Clone returns a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<MTaggedValue> copy(record.Clone());
    EXPECT_TRUE(copy->IsEqual(record));
    copy->m_show = false;
    EXPECT_FALSE(copy->IsEqual(record));
    // Set back to match the original, so that the next comparison can fail only because of the
    // value. "1" and "1 " differ: equality does not trim.
    copy->m_show = true;
    copy->m_value = "1 ";
    EXPECT_FALSE(copy->IsEqual(record));
}

// The int column differs from the others because GetTagInt accepts a leading number while the long
// and real getters need the whole text to be one. "12abc" therefore gives 12 as an int but 0 as a
// long and as a real.
struct GetterCase
{
    const char* value;
    int asInt;
    long asLong;
    double asReal;
    bool asBool;
};

void PrintTo(const GetterCase& c, std::ostream* out)
{
    *out << '"' << c.value << '"';
}

class TypedTagGetters : public ::testing::TestWithParam<GetterCase> {};

TEST_P(TypedTagGetters, ConvertTheStoredText)
{
    const GetterCase c = GetParam();
    MNote note("n");
    note.SetTaggedValue("t", c.value);
    // None of the table's numbers is -99, so a getter that returns true without writing is caught.
    // When the text does not convert, the output becomes 0 or false; it does not keep its old
    // content.
    int i = -99;
    long l = -99;
    double d = -99;
    bool b = !c.asBool;
    EXPECT_TRUE(note.GetTagInt("t", i));
    EXPECT_TRUE(note.GetTagLong("t", l));
    EXPECT_TRUE(note.GetTagReal("t", d));
    EXPECT_TRUE(note.GetTagBool("t", b));
    EXPECT_EQ(i, c.asInt);
    EXPECT_EQ(l, c.asLong);
    EXPECT_DOUBLE_EQ(d, c.asReal);
    EXPECT_EQ(b, c.asBool);
}

// The padded "     1.5000" is the form SetTagReal writes, so the real getter has to accept leading
// blanks. The same text gives 1 as an int, read up to the point, and 0 as a long. An empty value
// still counts as an existing tag, so all getters return true for it.
INSTANTIATE_TEST_SUITE_P(Cases, TypedTagGetters,
                         ::testing::Values(GetterCase{"12", 12, 12, 12.0, false},
                                           GetterCase{"12abc", 12, 0, 0.0, false},
                                           GetterCase{"  -7", -7, -7, -7.0, false},
                                           GetterCase{"+3", 3, 3, 3.0, false},
                                           GetterCase{"abc", 0, 0, 0.0, false},
                                           GetterCase{"", 0, 0, 0.0, false},
                                           GetterCase{"     1.5000", 1, 0, 1.5, false},
                                           GetterCase{"true", 0, 0, 0.0, true},
                                           GetterCase{"True", 0, 0, 0.0, false},
                                           GetterCase{"true ", 0, 0, 0.0, false}));

// False means that the tag does not exist, and only then do the outputs keep their defaults. A tag
// with unreadable text behaves differently: it returns true and overwrites the output.
TEST(TypedTags, MissingTagLeavesOutputsAlone)
{
    MNote note("n");
    int i = 5;
    long l = 6;
    double d = 7.5;
    bool b = true;
    wxString s = "keep";
    EXPECT_FALSE(note.GetTagInt("x", i));
    EXPECT_FALSE(note.GetTagLong("x", l));
    EXPECT_FALSE(note.GetTagReal("x", d));
    EXPECT_FALSE(note.GetTagBool("x", b));
    EXPECT_FALSE(note.GetTag("x", s));
    EXPECT_EQ(i, 5);
    EXPECT_EQ(l, 6);
    EXPECT_EQ(d, 7.5);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "keep");
}

TEST(TypedTags, SettersStoreTheirTextForms)
{
    MNote note("n");
    note.SetTagInt("i", -42);
    note.SetTagLong("l", 1234567890L);
    note.SetTagReal("r", 1.5);
    note.SetTagReal("big", 1234567.25);
    note.SetTagBool("t", true);
    note.SetTagBool("f", false);
    wxString s;
    note.GetTag("i", s);
    EXPECT_EQ(s, "-42");
    note.GetTag("l", s);
    EXPECT_EQ(s, "1234567890");
    note.GetTag("r", s);
    // Reals are written with four decimals and padded on the left to eleven characters: 1.5 takes
    // six, so five blanks come first. The width is a minimum. 1234567.25 needs twelve characters
    // and is written in full, without blanks.
    EXPECT_EQ(s, "     1.5000");
    note.GetTag("big", s);
    EXPECT_EQ(s, "1234567.2500");
    note.GetTag("t", s);
    EXPECT_EQ(s, "true");
    note.GetTag("f", s);
    EXPECT_EQ(s, "false");
}

// Switches the process to a locale with a decimal comma for one test.
class GermanLocale
{
public:
    // The name of the current locale is copied before anything changes, because the pointer from
    // setlocale need not stay valid after the next call.
    GermanLocale() : m_old(std::setlocale(LC_ALL, nullptr))
    {
        // If the locale is not installed, setlocale returns null and changes nothing, so the test
        // can be skipped with the process as it was.
        m_ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Restoring in the destructor also covers the early returns made by GTEST_SKIP and ASSERT.
    ~GermanLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool Ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

TEST(TypedTags, RealRoundTripIgnoresTheLocale)
{
    GermanLocale german;
    if (!german.Ok())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    MNote note("n");
    note.SetTagReal("r", 1.5);
    wxString s;
    note.GetTag("r", s);
    EXPECT_EQ(s, "     1.5000");
    double d = 0;
    ASSERT_TRUE(note.GetTagReal("r", d));
    EXPECT_DOUBLE_EQ(d, 1.5);
    // A conversion that followed the German locale would read "1,5" as 1.5. Here the comma ends
    // the number, the text as a whole is not one, and the result is 0. Because d still holds 1.5
    // from the previous read, the check also shows that it was overwritten.
    note.SetTaggedValue("comma", "1,5");
    ASSERT_TRUE(note.GetTagReal("comma", d));
    EXPECT_DOUBLE_EQ(d, 0.0);
}

TEST(TaggedValue, SetOrRemoveAndTake)
{
    MNote note("n");
    // Removing a tag that does not exist is harmless and leaves no empty record behind.
    note.SetTaggedValueOrRemove("a", "");
    EXPECT_TRUE(note.m_taggedValues.empty());
    note.SetTagOrRemove("a", "1");
    note.SetTagOrRemove("b", "2");
    note.SetTaggedValueOrRemove("a", "");
    ASSERT_EQ(note.m_taggedValues.size(), 1u);
    EXPECT_EQ(note.m_taggedValues[0].key, "b");
    // The empty result looks the same for a missing tag and for one whose value is empty, so a
    // caller who must tell them apart has to look the tag up first.
    EXPECT_EQ(note.TakeTaggedValue("missing"), "");
    EXPECT_EQ(note.m_taggedValues.size(), 1u);
    EXPECT_EQ(note.TakeTaggedValue("b"), "2");
    EXPECT_EQ(note.TakeTaggedValue("b"), "");
    EXPECT_TRUE(note.m_taggedValues.empty());
}

// Taking a value as the stored text gives what taking it as a text gives,
// for values of any characters, and leaves the other tags in their order.
TEST(TaggedValue, TakeTaggedTextHandsOverTheValue)
{
    MNote note("n");
    note.SetTaggedValue("a", "1");
    note.SetTaggedValue("b", wxString::FromUTF8("v\xC3\xA4lue"));
    note.SetTaggedValue("c", "");
    note.SetTaggedValue("d", "4");
    EXPECT_TRUE(note.TakeTaggedText("missing").empty());
    EXPECT_EQ(note.TakeTaggedText("b"), wxString::FromUTF8("v\xC3\xA4lue"));
    // The result is empty as it would be for a missing tag, but the record was there and has been
    // removed: with "b" also gone, two of the four remain.
    EXPECT_TRUE(note.TakeTaggedText("c").empty());
    ASSERT_EQ(note.m_taggedValues.size(), 2u);
    EXPECT_EQ(note.m_taggedValues[0].key, "a");
    EXPECT_EQ(note.m_taggedValues[1].key, "d");
    EXPECT_EQ(note.TakeTaggedText("d"), wxString("4"));
    EXPECT_EQ(note.TakeTaggedValue("a"), "1");
    EXPECT_TRUE(note.m_taggedValues.empty());
    EXPECT_EQ(note.m_taggedValues.capacity(), 0u);  // the emptied list holds no block
    EXPECT_TRUE(note.TakeTaggedText("a").empty());
}

// Documentation handed over as a stored text is changed exactly as a text
// given as a `wxString` is.
TEST(TaggedValue, DocumentationFromAStoredTextDisablesUserBlocks)
{
    // The marker appears in the middle, at the start and not at all, with characters outside ASCII
    // both beside it and alone, so the two overloads are compared for each kind of text.
    const wxString cases[] = {"", "plain", "a /*#UBLK*/ b", "//#UBLK x", "#UBLK", wxString::FromUTF8("\xC3\xBC #UBLK"),
                              wxString::FromUTF8("\xC3\xBC only")};
    for (const wxString& text : cases) {
        MNote byText("t");
        byText.SetDocumentation(text);
        MNote byField("f");
        byField.SetDocumentation(MText(text));
        EXPECT_EQ(byField.m_documentation, byText.m_documentation) << text;
        EXPECT_EQ(byText.m_documentation.Contains("#UBLK"), false) << text;
    }
}

TEST(TaggedValue, ToolPropertiesTravelAndComeOffAgain)
{
    MNote note("n");
    note.SetTaggedValue("user", "kept");
    note.m_sourceFile = "a.cpp";
    note.SetTaggedValueOrRemove("__K_sourcefile", note.m_sourceFile);
    // The documentation of this note is empty, so no tag is created for it. That leaves two
    // entries, the user's own and the source file, and taking "__K_documentation" later gives an
    // empty text.
    note.SetTaggedValueOrRemove("__K_documentation", note.m_documentation);
    ASSERT_EQ(note.m_taggedValues.size(), 2u);
    EXPECT_EQ(note.TakeTaggedValue("__K_sourcefile"), "a.cpp");
    EXPECT_EQ(note.TakeTaggedValue("__K_documentation"), "");
    ASSERT_EQ(note.m_taggedValues.size(), 1u);
    EXPECT_EQ(note.m_taggedValues[0].item->m_value, "kept");
}

// Blanks around the text are trimmed when a constraint is set, for the key and the text alike, but
// HasConstraint compares its argument as given. Asking with the untrimmed text therefore fails
// even right after setting it.
TEST(Constraints, SetConstraintFilesUnderTheTrimmedText)
{
    MNote note("n");
    note.SetConstraint("  ordered \t", true, true);
    ASSERT_EQ(note.m_constraints.size(), 1u);
    EXPECT_EQ(note.m_constraints[0].key, "ordered");
    EXPECT_EQ(note.m_constraints[0].item->m_valueText, "ordered");
    EXPECT_EQ(note.m_constraints[0].item->m_ownerUuid, note.m_uuid);
    EXPECT_FALSE(note.HasConstraint("  ordered \t"));
    EXPECT_TRUE(note.HasConstraint("ordered"));
}

// The second argument switches the constraint on or off, and the third is its show flag, which
// counts only when the constraint is new. Switching off a constraint that does not exist adds
// nothing, and switching one off trims the text first, so " ordered" removes "ordered".
TEST(Constraints, SetConstraintOnAnExistingOneKeepsItsShowFlag)
{
    MNote note("n");
    note.SetConstraint("ordered", true, true);
    note.SetConstraint("ordered", true, false);
    ASSERT_EQ(note.m_constraints.size(), 1u);
    EXPECT_TRUE(note.m_constraints[0].item->m_show);
    note.SetConstraint("missing", false, true);
    EXPECT_EQ(note.m_constraints.size(), 1u);
    note.SetConstraint(" ordered", false, false);
    EXPECT_TRUE(note.m_constraints.empty());
}

// After the change the record is still filed under "pfx=1" while its text gives "2". HasConstraint
// goes by the key and GetConstraintByPrefix by the text, so the two disagree about the same
// record. In contrast to SetConstraint, this call does update the show flag of an existing
// constraint.
TEST(Constraints, PrefixedConstraintChangesTextButKeepsItsKey)
{
    MNote note("n");
    note.SetConstraint("pfx=1", true, false);
    note.SetConstraintByPrefix("pfx=", "2", true);
    ASSERT_EQ(note.m_constraints.size(), 1u);
    EXPECT_EQ(note.GetConstraintByPrefix("pfx="), "2");
    EXPECT_FALSE(note.HasConstraint("pfx=2"));
    EXPECT_TRUE(note.HasConstraint("pfx=1"));
    EXPECT_TRUE(note.m_constraints[0].item->m_show);
    // A prefix not found makes a new constraint.
    note.SetConstraintByPrefix("other:", "x", false);
    ASSERT_EQ(note.m_constraints.size(), 2u);
    EXPECT_EQ(note.GetConstraintByPrefix("other:"), "x");
    EXPECT_EQ(note.GetConstraintByPrefix("none"), "");
}

// Shown constraints are joined by single blanks inside one pair of braces, in the order they were
// set. When none is shown the text is empty, without braces, even though "hidden" is still in the
// list.
TEST(Constraints, ConstraintTextJoinsTheShownOnes)
{
    MNote note("n");
    EXPECT_EQ(note.GetConstraintText(), "");
    note.SetConstraint("a > 0", true, true);
    note.SetConstraint("hidden", true, false);
    note.SetConstraint("ordered", true, true);
    EXPECT_EQ(note.GetConstraintText(), "{a > 0 ordered}");
    note.SetConstraint("a > 0", false, false);
    note.SetConstraint("ordered", false, false);
    EXPECT_EQ(note.GetConstraintText(), "");
}

class ParameterOwners : public ModelFixture {};

TEST_F(ParameterOwners, OperationParametersTakeTheClassAsOwner)
{
    auto* cls = new MClass(MKind::Class, "C");
    ASSERT_TRUE(View("DesignView")->AddOwned(cls, true));
    auto* operation = new MOperation("run");
    // The operation joins its class before it receives a parameter. The parameter then carries the
    // uuid of the class and not that of the operation, just as a template parameter added to the
    // class itself does.
    cls->AddOperation(operation, true);
    auto* parameter = new MParameter("p");
    operation->AddParameter(parameter);
    EXPECT_EQ(parameter->m_ownerUuid, cls->m_uuid);
    auto* templateParameter = new MParameter("T");
    cls->AddParameter(templateParameter);
    EXPECT_EQ(templateParameter->m_ownerUuid, cls->m_uuid);
    operation->AddParameter(nullptr);
    EXPECT_EQ(operation->m_parameters.size(), 1u);
    cls->ClearTemplateParameters();
    EXPECT_TRUE(cls->m_parameters.empty());
}

} // namespace
