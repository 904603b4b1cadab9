#pragma once
// The clause files of the 2.x versions (the project file and one file per
// diagram): a list of clauses, each a functor with a parenthesised list of
// arguments, most of them attributes written name = value, ended by a period.
// A file is read whole or not at all: one syntax error rejects it. Values are
// integers (kept in 64 bits), reals, words, strings and lists; an attribute
// is the three-item list "=", name, value.

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

struct ClauseValue
{
    enum class Kind { Integer, Real, Word, String, List };

    Kind kind = Kind::Word;
    std::int64_t integer = 0;
    double real = 0;
    wxString text;
    std::vector<ClauseValue> items;

    bool IsWord() const { return kind == Kind::Word; }
    bool IsList() const { return kind == Kind::List; }
};

// Lists and expressions nested deeper than this reject the file.
constexpr int kMaxClauseNesting = 600;

class ClauseFile
{
public:
    // Reads the file's bytes as the 2.x versions' text mode gave them (see
    // LegacyText) and parses them. False when the file cannot be read or does
    // not parse; Error() then says why.
    bool Load(const wxString& path);
    // Parses a whole text; false on the first syntax error, and no clause is
    // kept then.
    bool Parse(const std::string& text);

    const std::vector<ClauseValue>& Clauses() const { return m_clauses; }
    // The first clause (every clause, in file order) whose functor is the
    // text, compared exactly.
    const ClauseValue* FirstClause(const wxString& functor) const;
    std::vector<const ClauseValue*> AllClauses(const wxString& functor) const;

    // "line 3: ')' expected" for the first error met.
    const wxString& Error() const { return m_error; }

private:
    std::vector<ClauseValue> m_clauses;
    wxString m_error;
};

// The text a file of the 2.x versions holds: they were written in Windows text
// mode, so carriage returns are dropped, and a byte 0x1A (the end-of-file mark)
// or a NUL ends the text.
std::string LegacyText(const std::string& bytes);
// Windows code page 1252, the 2.x versions' character set, to text.
wxString DecodeCp1252(const char* bytes, size_t length);

// The functor of a clause: its first item when that is a word, else empty.
wxString ClauseFunctor(const ClauseValue& clause);
// The value of the first attribute of that name (exact comparison); null when
// the clause has none.
const ClauseValue* FindAttribute(const ClauseValue& clause, const wxString& name);
// An attribute's value read as text (a word or a string), as an integer (an
// integer, saturated to 32 bits, or a real truncated toward zero) or as a
// real (a real or an integer); the fallback when the attribute is absent or
// of another kind.
wxString AttributeText(const ClauseValue& clause, const wxString& name,
                       const wxString& fallback = wxString());
int AttributeInt(const ClauseValue& clause, const wxString& name, int fallback);
double AttributeReal(const ClauseValue& clause, const wxString& name, double fallback);
// A value as an integer or a real, by the same rules; the fallback for other
// kinds.
int ValueAsInt(const ClauseValue& value, int fallback);
double ValueAsReal(const ClauseValue& value, double fallback);
// A real truncated toward zero, saturated to the range of int; NaN gives 0.
int TruncateToInt(double value);
