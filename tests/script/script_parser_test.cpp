// The tokenizer and the program tree that the parser builds.

#include "script/KLScript.h"
#include "script/Thunk.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Checks the script language from the bottom up: how text is split into tokens, which tree the
// parser builds from them, which type names are known and how a reference parameter finds its
// variable. A KLScript reads the text and fills the KLCode it is given, so the tests inspect the
// KLCode after Parse has succeeded. The tree is read through static casts to the node types, so
// each cast depends on the statement's position in the script text.
std::vector<wxString> TokensOf(const wxString& text)
{
    KLCode code;
    KLScript script(code, text);
    std::vector<wxString> tokens;
    // An empty token marks the end of the text. An empty string in a script does not stop the
    // loop, because its token keeps the two quotes.
    for (wxString token = script.NextToken(); !token.empty(); token = script.NextToken())
        tokens.push_back(token);
    return tokens;
}

struct TokenCase
{
    const char* name;
    const char* text;
    // Quoted tokens are listed with their quotes, which the tokenizer leaves on, but with their
    // escapes already resolved.
    std::vector<wxString> tokens;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class ScriptTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ScriptTokens, SplitTheTextAsTheLanguageSays)
{
    EXPECT_EQ(TokensOf(wxString::FromUTF8(GetParam().text)), GetParam().tokens);
}

// A sign followed by a space stands alone, while one directly before a character starts a token:
// "a +b" gives "a" and "+b", and "a-1" gives "a" and "-1". In quotes an unknown escape loses its
// backslash, so "\q" becomes "q"; outside quotes the backslash stays. The literal with "\x1e" is
// split in two because C++ would otherwise take the "c" after it as another hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptTokens,
    ::testing::Values(
        TokenCase{"OperatorsStandApart", "a + b", {"a", "+", "b"}},
        TokenCase{"SignStartsAToken", "a +b", {"a", "+b"}},
        TokenCase{"MinusEndsAToken", "a-1 -5", {"a", "-1", "-5"}},
        TokenCase{"FullStopIsOrdinary", "c.name end.", {"c.name", "end."}},
        TokenCase{"DelimitersAreTokens", "f(a,b);", {"f", "(", "a", ",", "b", ")", ";"}},
        TokenCase{"QuotesHoldDelimiters", "\"x y;(\" z", {"\"x y;(\"", "z"}},
        TokenCase{"EscapesInQuotes", "\"a\\nb\\tc\\\"d\\\\e\\q\"", {"\"a\nb\tc\"d\\eq\""}},
        TokenCase{"QuotesInsideAToken", "ab\"c d\"ef g", {"ab\"c d\"ef", "g"}},
        TokenCase{"UnclosedQuoteRunsToTheEnd", "x \"abc; d", {"x", "\"abc; d"}},
        TokenCase{"BackslashOutsideQuotes", "a\\tb", {"a\\tb"}},
        TokenCase{"CommentsBetweenTokens", "a -- c ; d\nb --", {"a", "b"}},
        TokenCase{"ControlCharactersAndCarriageReturns", "a\r\n\tb\x1e" "c", {"a", "b\x1e" "c"}},
        TokenCase{"AnEmptyText", "   \n", {}}));

TEST(ScriptTokenizer, TwoLookAheadsThenCurrentTokenStartsAgainAtThePosition)
{
    KLCode code;
    KLScript script(code, "one two three\nfour");
    EXPECT_EQ(script.NextToken(), "one");
    EXPECT_EQ(script.PeekToken(), "two");
    // Each look-ahead goes on from the one before, so a second call gives the token after next.
    EXPECT_EQ(script.PeekToken(), "three");
    // Asking for the current token sets the look-ahead back to the reading position, which is why
    // the next peek gives "two" again. The peeks never move that position, so NextToken then
    // returns "two" as well.
    EXPECT_EQ(script.CurrentToken(), "one");
    EXPECT_EQ(script.PeekToken(), "two");
    EXPECT_EQ(script.NextToken(), "two");
    EXPECT_EQ(script.LineNumber(), 1);
    EXPECT_EQ(script.NextToken(), "three");
    EXPECT_EQ(script.LineNumber(), 2);  // the line feed ending "three" was consumed
    EXPECT_EQ(script.NextToken(), "four");
    EXPECT_EQ(script.NextToken(), "");
}

KLCode& Parsed(KLCode& code, const wxString& body)
{
    KLScript script(code, "script t(String rootid) begin\n" + body + "\nend.");
    EXPECT_TRUE(script.Parse()) << script.GetError();
    return code;
}

TEST(ScriptTree, ProgramWithoutSubsHasTheFixedHeading)
{
    KLCode code;
    Parsed(code, "");
    EXPECT_TRUE(code.m_subs.empty());
    EXPECT_EQ(code.m_script.m_name, "t");
    ASSERT_EQ(code.m_script.m_params.size(), 1u);
    EXPECT_EQ(code.m_script.m_params[0].type, "String");
    EXPECT_EQ(code.m_script.m_params[0].name, "rootid");
    EXPECT_FALSE(code.m_script.m_params[0].ref);
}

TEST(ScriptTree, InitWithOneOperandOrWithAnExpression)
{
    KLCode code;
    const OpList& body = Parsed(code, "var Number n init 5;\nvar Number m init 5 + 3;").m_script.m_statements;
    // Two declarations give three statements: an "init" with an expression becomes a declaration
    // with an empty string, followed by a Set that computes the value.
    ASSERT_EQ(body.size(), 3u);
    const auto& plain = static_cast<const VarOp&>(*body[0]);
    EXPECT_EQ(plain.m_value, "5");
    EXPECT_EQ(plain.m_line, 2);
    const auto& declared = static_cast<const VarOp&>(*body[1]);
    EXPECT_EQ(declared.m_value, "\"\"");
    ASSERT_EQ(body[2]->m_kind, OpKind::Set);
    const auto& set = static_cast<const SetOp&>(*body[2]);
    EXPECT_EQ(set.m_target, "m");
    EXPECT_EQ(set.m_line, 3);
    ASSERT_EQ(set.m_terms.size(), 2u);
    EXPECT_EQ(set.m_terms[0].operand, "5");
    // The first term has no sign in the text and is stored with "+", so every term of the sum
    // carries an operator.
    EXPECT_EQ(set.m_terms[0].op, "+");
    EXPECT_EQ(set.m_terms[1].operand, "3");
    EXPECT_EQ(set.m_terms[1].op, "+");
}

TEST(ScriptTree, CallArgumentsAreTokensOrExpressions)
{
    KLCode code;
    const OpList& body = Parsed(code, "call f(a, b + 1, c);").m_script.m_statements;
    ASSERT_EQ(body.size(), 1u);
    const auto& call = static_cast<const CallOp&>(*body[0]);
    EXPECT_EQ(call.m_name, "f");
    ASSERT_EQ(call.m_args.size(), 3u);
    EXPECT_EQ(call.m_args[0].text, "a");
    EXPECT_FALSE(call.m_args[0].expression);
    // An argument is held in one of two forms: a single token in text, or an expression with text
    // left empty. Callers must test expression first.
    EXPECT_EQ(call.m_args[1].text, "");
    ASSERT_TRUE(call.m_args[1].expression);
    ASSERT_EQ(call.m_args[1].expression->m_terms.size(), 2u);
    EXPECT_EQ(call.m_args[1].expression->m_terms[1].operand, "1");
    EXPECT_EQ(call.m_args[2].text, "c");
}

TEST(ScriptTree, NodesRecordTheLineAfterTheirLastTokenRead)
{
    KLCode code;
    const OpList& body = Parsed(code,
                                "var Package p load rootid;\n"
                                "for each Class c in p.elementlist do\n"
                                "  println c.name + \"x\";\n"
                                "endfor\n"
                                "if c is 1\n"
                                "then print; else return; endif\n"
                                "exit;")
                             .m_script.m_statements;
    ASSERT_EQ(body.size(), 4u);
    EXPECT_EQ(body[0]->m_line, 2);
    const auto& loop = static_cast<const ForOp&>(*body[1]);
    EXPECT_EQ(loop.m_line, 4);  // "do" ends its line: the line below
    ASSERT_EQ(loop.m_children.size(), 1u);
    const auto& print = static_cast<const PrintOp&>(*loop.m_children[0]);
    EXPECT_EQ(print.m_line, 4);
    // A println becomes a print with one more item, a quoted line feed; the plus signs between the
    // items are not kept.
    EXPECT_EQ(print.m_items, (std::vector<wxString>{"c.name", "\"x\"", "\"\n\""}));
    const auto& branch = static_cast<const IfOp&>(*body[2]);
    EXPECT_EQ(branch.m_line, 6);
    ASSERT_EQ(branch.m_conditions.size(), 1u);
    EXPECT_EQ(branch.m_children.size(), 1u);
    // The else branch is a list of its own, so m_children holds only what follows "then".
    ASSERT_EQ(branch.m_else.size(), 1u);
    EXPECT_EQ(branch.m_else[0]->m_kind, OpKind::Return);
    EXPECT_EQ(body[3]->m_kind, OpKind::Exit);
}

TEST(ScriptTree, ConditionsKeepTheirWordsAndConjunctions)
{
    KLCode code;
    // One condition of each shape: negated with a comparison word, a type test whose article "a"
    // is dropped, and a comparison with an empty string.
    const auto& branch = static_cast<const IfOp&>(
        *Parsed(code, "if a is not above 3 or b is a Class and c is \"\" then endif").m_script.m_statements[0]);
    ASSERT_EQ(branch.m_conditions.size(), 3u);
    const auto& first = static_cast<const IsOp&>(*branch.m_conditions[0]);
    EXPECT_EQ(first.m_left, "a");
    EXPECT_EQ(first.m_right, "3");
    EXPECT_TRUE(first.m_negate);
    EXPECT_EQ(first.m_comparison, Comparison::Above);
    // No conjunction precedes the first condition, so it gets "and".
    EXPECT_EQ(first.m_conjunction, "and");
    const auto& second = static_cast<const IsOp&>(*branch.m_conditions[1]);
    EXPECT_EQ(second.m_right, "Class");
    EXPECT_EQ(second.m_conjunction, "or");
    const auto& third = static_cast<const IsOp&>(*branch.m_conditions[2]);
    EXPECT_EQ(third.m_right, "\"\"");
    EXPECT_EQ(third.m_conjunction, "and");
}

// Parsing fails inside a call in a loop in an "if" in a sub, so unfinished nodes exist at several
// levels when code is destroyed.
TEST(ScriptTree, PartlyParsedProgramIsReleasedWhole)
{
    KLCode code;
    KLScript script(code, "sub f(ref Class c) begin if c is a Class then for each Class d in c.elementlist do\n"
                          "call f(d, ; endfor endif endsub script");
    EXPECT_FALSE(script.Parse());
    // The ";" after the comma is taken as the second argument, so the missing bracket is noticed
    // only at the next token, "endfor". The line is kept apart from the message here.
    EXPECT_EQ(script.GetError(), "when parsing call expecting ')' instead of 'endfor'");
    EXPECT_EQ(script.GetErrorLine(), 2);
}

struct TypeCase
{
    const char* name;
    bool element;
    bool core;
};

class ScriptTypeNames : public ::testing::TestWithParam<TypeCase> {};

// An element type and a core type are different things, and IsTypeName accepts either. The
// lower-case "element" and "string" show that case matters.
TEST_P(ScriptTypeNames, AreComparedExactly)
{
    const TypeCase& c = GetParam();
    EXPECT_EQ(IsElementType(c.name), c.element);
    EXPECT_EQ(IsCoreType(c.name), c.core);
    EXPECT_EQ(IsTypeName(c.name), c.element || c.core);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptTypeNames,
                         ::testing::Values(TypeCase{"Element", true, false}, TypeCase{"UseCase", true, false},
                                           TypeCase{"Parameter", true, false}, TypeCase{"Number", false, true},
                                           TypeCase{"String", false, true}, TypeCase{"element", false, false},
                                           TypeCase{"string", false, false}, TypeCase{"Datatype", false, false}));

TEST(ScriptThunk, RefParameterFindsTheCallersVariable)
{
    Thunk caller(nullptr, true);
    caller.AddSymbol(std::make_unique<Symbol>("String", "s", "before"));
    Symbol* original = caller.FindSymbol("s");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->useCount, 1);
    Thunk callee(nullptr, true);
    auto parameter = std::make_unique<Symbol>("String", "p", "REF");
    // The alias is a plain pointer to a symbol that the caller's thunk owns, so the caller must
    // outlive the callee. Here it is declared first and therefore destroyed last.
    parameter->alias = original;
    callee.AddSymbol(std::move(parameter));
    // Looking up "p" follows the alias and returns the caller's symbol, so the assignment changes
    // "s" from "before" to "after".
    callee.FindSymbol("p")->value = "after";
    EXPECT_EQ(original->value, "after");
    // The parameter is the only way to the variable: the caller's own name for it is not visible
    // in the callee.
    EXPECT_EQ(callee.FindSymbol("s"), nullptr);
}

} // namespace
