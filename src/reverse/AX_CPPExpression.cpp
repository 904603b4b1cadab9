/*
 * Evaluates the condition of a preprocessor #if to a signed 64-bit number, or to no value when it
 * is malformed. Evaluate runs three steps in order: Tokenize cuts the text into tokens, Expand
 * replaces macros and plain names, and a recursive descent from Conditional through Binary and
 * Unary to Primary computes the result while it reads. The descent shares m_tokens and m_index as
 * its position and m_depth, m_failed and m_silent as its state. No syntax tree is built, so
 * operands that C leaves unevaluated are still parsed, with m_silent raised to forgive a division
 * by zero.
 */
#include "reverse/AX_CPPExpression.h"

#include <algorithm>

namespace {

// Bounds both the macros open at once in Expand and the recursion of the parser, so deep input
// ends without a value instead of exhausting the call stack. A pair of parentheses costs two
// levels, one in Conditional and one in Unary, which lets 127 nested pairs through.
constexpr int kDeepestNesting = 256;
// Caps the growth of repeated expansion: twenty macros that each name the one before twice would
// make about a million tokens out of one name.
constexpr size_t kMostTokens = 100000;

bool IsNameStart(wxChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(wxChar c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

int DigitValue(wxChar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Larger than base 16, so both the base check in ParseNumber and the loop over hex escapes
    // reject the character.
    return 99;
}

// An integer literal with its base prefix, digit separators and suffixes.
std::optional<int64_t> ParseNumber(const wxString& literal)
{
    wxString digits = literal;
    digits.Replace("'", "");
    // The suffix letters are not hex digits, so stripping them cannot eat part of the value:
    // 0x10UL leaves 0x10, which is 16.
    while (!digits.empty() && wxString("uUlL").Find(digits.Last()) != wxNOT_FOUND)
        digits.RemoveLast();
    int base = 10;
    size_t i = 0;
    // The length test keeps a lone 0 decimal, while 017 is read from its second digit in base 8 as
    // 1 * 8 + 7 = 15.
    if (digits.length() > 1 && digits[0] == '0') {
        if (digits[1] == 'x' || digits[1] == 'X') {
            base = 16;
            i = 2;
        } else if (digits[1] == 'b' || digits[1] == 'B') {
            base = 2;
            i = 2;
        } else {
            base = 8;
            i = 1;
        }
    }
    // A prefix with nothing after it, such as 0x, has no value.
    if (i >= digits.length() && base != 8)
        return std::nullopt;
    uint64_t value = 0;
    for (; i < digits.length(); ++i) {
        const int digit = DigitValue(digits[i]);
        // This also turns away 08 and floating literals such as 1.5, whose dot has the digit value
        // 99.
        if (digit >= base)
            return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    return static_cast<int64_t>(value);
}

// A character literal such as 'a', '\n', '\x41' or L'b'.
std::optional<int64_t> ParseCharacter(const wxString& literal)
{
    const size_t open = literal.find('\'');
    // Both quotes and at least one character between them are required; a prefix before the first
    // quote is passed over.
    if (open == wxString::npos || literal.length() < open + 3 || literal.Last() != '\'')
        return std::nullopt;
    const wxString body = literal.Mid(open + 1, literal.length() - open - 2);
    if (body.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (size_t i = 0; i < body.length(); ++i) {
        uint64_t c = static_cast<uint64_t>(body[i].GetValue());
        if (body[i] == '\\' && i + 1 < body.length()) {
            const wxChar e = body[++i];
            switch (static_cast<wchar_t>(e)) {
            case 'n': c = '\n'; break;
            case 't': c = '\t'; break;
            case 'r': c = '\r'; break;
            case 'a': c = 7; break;
            case 'b': c = 8; break;
            case 'f': c = 12; break;
            case 'v': c = 11; break;
            case 'x': {
                c = 0;
                // Takes as many hex digits as follow, so \x41 gives 4 * 16 + 1 = 65.
                while (i + 1 < body.length() && DigitValue(body[i + 1]) < 16)
                    c = c * 16 + static_cast<uint64_t>(DigitValue(body[++i]));
                break;
            }
            default:
                // An octal escape has at most three digits, this one and two more from the loop:
                // \101 goes through 1 and 8 to 65. Other escaped characters, such as a quote or a
                // backslash, stand for themselves.
                if (e >= '0' && e <= '7') {
                    c = static_cast<uint64_t>(e - '0');
                    for (int k = 0; k < 2 && i + 1 < body.length() && body[i + 1] >= '0' && body[i + 1] <= '7'; ++k)
                        c = c * 8 + static_cast<uint64_t>(body[++i] - '0');
                } else {
                    c = static_cast<uint64_t>(e);
                }
            }
        }
        // Several characters are packed with the first one highest: 'ab' gives 97 * 256 + 98 =
        // 24930.
        value = (value << 8) | c;
    }
    return static_cast<int64_t>(value);
}

// Brings back results computed on unsigned operands, where overflow wraps modulo 2^64; the same
// overflow on int64_t would be undefined behaviour.
int64_t Wrap(uint64_t value)
{
    return static_cast<int64_t>(value);
}

} // namespace

bool AX_CPPExpression::Tokenize(const wxString& source, std::vector<Token>& out) const
{
    static const wxChar* const kPairs[] = {wxS("<<"), wxS(">>"), wxS("<="), wxS(">="), wxS("=="), wxS("!="),
        wxS("&&"), wxS("||")};
    const size_t n = source.length();
    size_t i = 0;
    while (i < n) {
        const wxChar c = source[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        // Tested before names, because L, u and U would otherwise be read as the start of one.
        const bool charPrefix = (c == 'L' || c == 'u' || c == 'U') &&
                                ((i + 1 < n && source[i + 1] == '\'') ||
                                 (c == 'u' && i + 2 < n && source[i + 1] == '8' && source[i + 2] == '\''));
        if (c == '\'' || charPrefix) {
            size_t end = source.find('\'', i) + 1;
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal.
            while (end < n && source[end] != '\'') {
                if (source[end] == '\\')
                    ++end;
                ++end;
            }
            if (end >= n)
                return false;
            const auto value = ParseCharacter(source.Mid(i, end + 1 - i));
            if (!value)
                return false;
            out.push_back({Kind::Number, source.Mid(i, end + 1 - i), *value});
            i = end + 1;
            continue;
        }
        if (IsNameStart(c)) {
            size_t end = i;
            while (end < n && IsNameChar(source[end]))
                ++end;
            out.push_back({Kind::Name, source.Mid(i, end - i), 0});
            i = end;
            continue;
        }
        if (c >= '0' && c <= '9') {
            size_t end = i;
            // Quotes and dots are taken in so that 1'000 stays one token and 1.5 reaches
            // ParseNumber whole, to be refused there.
            while (end < n && (IsNameChar(source[end]) || source[end] == '\'' || source[end] == '.'))
                ++end;
            const auto value = ParseNumber(source.Mid(i, end - i));
            if (!value)
                return false;
            out.push_back({Kind::Number, source.Mid(i, end - i), *value});
            i = end;
            continue;
        }
        // Pairs are tried before the single character, or <= would fall apart into < and =.
        // Characters that are no operator get a token too: the parser fails on them, but inside
        // skipped arguments they do no harm.
        wxString op(c);
        for (const wxChar* pair : kPairs) {
            if (i + 1 < n && source[i] == pair[0] && source[i + 1] == pair[1]) {
                op = pair;
                break;
            }
        }
        out.push_back({Kind::Operator, op, 0});
        i += op.length();
    }
    return true;
}

bool AX_CPPExpression::Expand(const std::vector<Token>& in, std::vector<Token>& out,
                              std::vector<wxString>& active)
{
    // Skips a parenthesised argument list starting at index i; false when unclosed.
    auto skipArguments = [&in](size_t& i) {
        // Begins on the opening parenthesis and leaves i on its match, which the caller's loop
        // then steps over.
        int depth = 0;
        for (; i < in.size(); ++i) {
            if (in[i].kind == Kind::Operator && in[i].text == wxS("("))
                ++depth;
            else if (in[i].kind == Kind::Operator && in[i].text == wxS(")") && --depth == 0)
                return true;
        }
        return false;
    };
    auto followedByParenthesis = [&in](size_t i) {
        return i + 1 < in.size() && in[i + 1].kind == Kind::Operator && in[i + 1].text == wxS("(");
    };

    for (size_t i = 0; i < in.size(); ++i) {
        // The nested calls append to the same list, so this counts the whole expansion and not
        // just one level.
        if (out.size() > kMostTokens)
            return false;
        const Token& t = in[i];
        if (t.kind != Kind::Name) {
            out.push_back(t);
            continue;
        }
        // The operand has to keep its name, since expanding it would leave Primary a number
        // instead of something to look up. The parentheses are dropped, so both spellings end as
        // the two tokens defined X.
        if (t.text == wxS("defined")) {
            out.push_back(t);
            if (followedByParenthesis(i)) {
                if (i + 3 >= in.size() || in[i + 2].kind != Kind::Name || in[i + 3].text != wxS(")"))
                    return false;
                out.push_back(in[i + 2]);
                i += 3;
            } else {
                if (i + 1 >= in.size() || in[i + 1].kind != Kind::Name)
                    return false;
                out.push_back(in[i + 1]);
                i += 1;
            }
            continue;
        }
        const AX_CPPMacro* macro = m_lookup(t.text);
        // A macro met again inside its own expansion is not expanded a second time, which ends
        // cycles: with A defined as B and B as A, A becomes 0.
        const bool expanding = macro && std::find(active.begin(), active.end(), t.text) != active.end();
        if (!macro || expanding) {
            // Not a macro: 0, also for a call such as __has_include(<x.h>).
            if (followedByParenthesis(i)) {
                ++i;
                if (!skipArguments(i))
                    return false;
            }
            int64_t value = 0;
            if (!macro && t.text == wxS("true"))
                value = 1;
            out.push_back({Kind::Number, t.text, value});
            continue;
        }
        // Without parentheses the name is no call and counts as 0. In a call the arguments are
        // skipped, not substituted, so a parameter in the body is looked up like any other name.
        if (macro->functionLike) {
            if (!followedByParenthesis(i)) {
                out.push_back({Kind::Number, t.text, 0});
                continue;
            }
            ++i;
            if (!skipArguments(i))
                return false;
        }
        wxString body = macro->replacement;
        body.Trim(true).Trim(false);
        if (body.empty()) {
            // A macro defined empty counts as true.
            out.push_back({Kind::Number, t.text, 1});
            continue;
        }
        std::vector<Token> replacement;
        if (!Tokenize(body, replacement) || active.size() >= kDeepestNesting)
            return false;
        // The replacement goes out as bare tokens, as in C: with N defined as 1+1, N*2 gives 3.
        // The name is active only while its body is expanded, so a later N in the condition is
        // expanded again.
        active.push_back(t.text);
        const bool ok = Expand(replacement, out, active);
        active.pop_back();
        if (!ok)
            return false;
    }
    return true;
}

// For defined(X) && X > 2 with X defined as 3, expansion leaves defined X && 3 > 2, and the result
// is 1.
std::optional<int64_t> AX_CPPExpression::Evaluate(const wxString& expression)
{
    std::vector<Token> raw;
    if (!Tokenize(expression, raw))
        return std::nullopt;
    m_tokens.clear();
    std::vector<wxString> active;
    if (!Expand(raw, m_tokens, active))
        return std::nullopt;
    if (m_tokens.empty())
        return 1;  // an empty condition is taken
    // The End token is never consumed, so Peek has a token to return at every step of the parser.
    m_tokens.push_back({Kind::End, wxString(), 0});
    m_index = 0;
    m_depth = 0;
    // m_silent is not reset along with these, because each rise is undone right after the operand
    // it covers, even when that operand fails.
    m_failed = false;
    const auto value = Conditional();
    // Tokens left over, as in "1 2", make the expression invalid even though a value was read.
    if (m_failed || !value || Peek().kind != Kind::End)
        return std::nullopt;
    return value;
}

bool AX_CPPExpression::Accept(const char* op)
{
    // The position moves only on a match, so callers can try one operator after another at the
    // same token.
    if (Peek().kind == Kind::Operator && Peek().text == op) {
        ++m_index;
        return true;
    }
    return false;
}

std::optional<int64_t> AX_CPPExpression::Conditional()
{
    if (++m_depth > kDeepestNesting) {
        m_failed = true;
        return std::nullopt;
    }
    auto condition = Binary(0);
    if (condition && Accept("?")) {
        const bool chooseTrue = *condition != 0;
        // Both branches are parsed, since the position has to move past them, but the one not
        // chosen runs silent: 1 ? 2 : 1/0 gives 2.
        m_silent += chooseTrue ? 0 : 1;
        auto whenTrue = Conditional();
        m_silent -= chooseTrue ? 0 : 1;
        if (!whenTrue || !Accept(":")) {
            m_failed = true;
            return std::nullopt;
        }
        m_silent += chooseTrue ? 1 : 0;
        // Recursing here groups chained conditionals to the right, so a ? b : c ? d : e takes c ?
        // d : e as its last branch.
        auto whenFalse = Conditional();
        m_silent -= chooseTrue ? 1 : 0;
        if (!whenFalse)
            return std::nullopt;
        condition = *condition != 0 ? *whenTrue : *whenFalse;
    }
    --m_depth;
    return condition;
}

std::optional<int64_t> AX_CPPExpression::Binary(int level)
{
    // Ordered from the loosest binding to the tightest, the index being the level. Moving a row
    // changes precedence.
    static const std::vector<std::vector<const char*>> kLevels = {
        {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="},
        {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};
    if (level >= static_cast<int>(kLevels.size()))
        return Unary();
    // Operands come from the next tighter level and the loop folds them from the left: 1 + 2 * 3
    // gives 7, and 10 - 4 - 3 goes through 6 to 3.
    auto left = Binary(level + 1);
    while (left) {
        const char* matched = nullptr;
        for (const char* op : kLevels[level])
            if (Peek().kind == Kind::Operator && Peek().text == op)
                matched = op;
        if (!matched)
            break;
        ++m_index;
        const wxString op = matched;
        // The operand that C does not evaluate may not fail the expression.
        const bool unevaluated = (op == wxS("||") && *left != 0) || (op == wxS("&&") && *left == 0);
        // A counter and not a flag, because silent operands can nest and each one takes back only
        // its own step.
        m_silent += unevaluated ? 1 : 0;
        const auto right = Binary(level + 1);
        m_silent -= unevaluated ? 1 : 0;
        if (!right)
            return std::nullopt;
        const int64_t a = *left;
        const int64_t b = *right;
        // Sums, differences, products and left shifts use these unsigned copies, so they wrap
        // instead of overflowing.
        const uint64_t ua = static_cast<uint64_t>(a);
        const uint64_t ub = static_cast<uint64_t>(b);
        // Shift counts outside 0 to 63 are undefined in C++, so they get fixed results: 0 for a
        // left shift, and for a right shift -1 or 0 by the sign of the left operand.
        if (op == wxS("||")) left = (a != 0 || b != 0) ? 1 : 0;
        else if (op == wxS("&&")) left = (a != 0 && b != 0) ? 1 : 0;
        else if (op == wxS("|")) left = a | b;
        else if (op == wxS("^")) left = a ^ b;
        else if (op == wxS("&")) left = a & b;
        else if (op == wxS("==")) left = a == b ? 1 : 0;
        else if (op == wxS("!=")) left = a != b ? 1 : 0;
        else if (op == wxS("<")) left = a < b ? 1 : 0;
        else if (op == wxS(">")) left = a > b ? 1 : 0;
        else if (op == wxS("<=")) left = a <= b ? 1 : 0;
        else if (op == wxS(">=")) left = a >= b ? 1 : 0;
        else if (op == wxS("<<")) left = (b < 0 || b > 63) ? 0 : Wrap(ua << b);
        else if (op == wxS(">>")) left = (b < 0 || b > 63) ? (a < 0 ? -1 : 0) : (a >> b);
        else if (op == wxS("+")) left = Wrap(ua + ub);
        else if (op == wxS("-")) left = Wrap(ua - ub);
        else if (op == wxS("*")) left = Wrap(ua * ub);
        else {
            if (b == 0) {
                // In an operand that does not count, the quotient becomes a placeholder 0 and
                // parsing goes on, so 0 && 1/0 gives 0.
                if (m_silent > 0) {
                    left = 0;
                    continue;
                }
                m_failed = true;
                return std::nullopt;
            }
            // The quotient of INT64_MIN and -1 does not fit in 64 bits and is undefined in C++, so
            // it is set to INT64_MIN, with remainder 0.
            const bool overflow = a == INT64_MIN && b == -1;
            if (op == wxS("/"))
                left = overflow ? a : a / b;
            else
                left = overflow ? 0 : a % b;
        }
    }
    return left;
}

std::optional<int64_t> AX_CPPExpression::Unary()
{
    if (++m_depth > kDeepestNesting) {
        m_failed = true;
        return std::nullopt;
    }
    std::optional<int64_t> value;
    // Each operator recurses into Unary for its operand, so prefixes stack and apply from the
    // inside out: !!5 becomes 0 and then 1.
    if (Accept("!")) {
        value = Unary();
        if (value)
            value = *value == 0 ? 1 : 0;
    } else if (Accept("~")) {
        value = Unary();
        if (value)
            value = ~*value;
    } else if (Accept("-")) {
        // Negating by unsigned subtraction lets INT64_MIN, which has no positive counterpart, wrap
        // to itself.
        value = Unary();
        if (value)
            value = Wrap(0 - static_cast<uint64_t>(*value));
    } else if (Accept("+")) {
        value = Unary();
    } else {
        value = Primary();
    }
    --m_depth;
    return value;
}

std::optional<int64_t> AX_CPPExpression::Primary()
{
    const Token& t = Peek();
    if (t.kind == Kind::Number) {
        ++m_index;
        return t.value;
    }
    if (t.kind == Kind::Name && t.text == wxS("defined")) {
        ++m_index;
        // Expand has made sure that a name follows, so the two steps stop short of the End token.
        // The replacement is not read, so a macro defined as 0 still gives 1.
        const wxString name = Peek().text;
        ++m_index;
        return m_lookup(name) ? 1 : 0;
    }
    if (Accept("(")) {
        // Parentheses start again at the loosest level, so (1 + 2) * 3 gives 9.
        const auto value = Conditional();
        if (!value || !Accept(")")) {
            m_failed = true;
            return std::nullopt;
        }
        return value;
    }
    m_failed = true;
    return std::nullopt;
}
