#pragma once
// The integer constant expression of a "#if" or "#elif" line: literals,
// defined, unary ! ~ - +, arithmetic, shifts, relations, equality, bit
// operators, && and ||, ?: and parentheses, with macro names replaced by their
// definitions first. Names that are no macros count as 0.

#include "reverse/AX_CPPMacro.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class AX_CPPExpression
{
public:
    // Finds the macro of a name, or null.
    using Lookup = std::function<const AX_CPPMacro*(const wxString&)>;

    explicit AX_CPPExpression(Lookup lookup) : m_lookup(std::move(lookup)) {}

    // The value; nothing when the expression is malformed (or divides by 0).
    std::optional<int64_t> Evaluate(const wxString& expression);

private:
    enum class Kind { Number, Name, Operator, End };
    struct Token
    {
        Kind kind;
        wxString text;
        int64_t value = 0;
    };

    bool Tokenize(const wxString& source, std::vector<Token>& out) const;
    bool Expand(const std::vector<Token>& in, std::vector<Token>& out, std::vector<wxString>& active);
    std::optional<int64_t> Conditional();
    std::optional<int64_t> Binary(int level);
    std::optional<int64_t> Unary();
    std::optional<int64_t> Primary();
    const Token& Peek() const { return m_tokens[m_index]; }
    bool Accept(const char* op);

    Lookup m_lookup;
    std::vector<Token> m_tokens;
    size_t m_index = 0;
    int m_depth = 0;
    bool m_failed = false;
    int m_silent = 0;  // inside an operand that is not evaluated
};
