// The reader of the 2.x clause files: a scanner over the bytes of the text
// and a parser that keeps the lists being read on a stack of its own, so
// deep nesting is refused by a count instead of exhausting the call stack.

#include "interchange/legacy/ClauseFile.h"

#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// --- characters ---

bool IsLetter(unsigned char c)
{
    // Just the ASCII letters count, whatever the locale. An accented letter such as byte 0xE9 is
    // accepted inside quotes or a comment, but in a plain word it stops the scan with an error.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsWordChar(unsigned char c)
{
    return IsLetter(c) || IsDigit(c) || c == '_';
}

// The characters 0x80 to 0x9F of code page 1252; the five it leaves
// undefined keep their own value.
constexpr wchar_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// --- tokens ---

enum class Tok {
    End,
    Integer,
    Exponent,   // the letter e standing alone
    Word,       // plain or quoted
    String,
    Punct,      // ( ) , [ ] = .
    Error,
};

struct Token
{
    Tok kind = Tok::End;
    // A view into the scanned text, not a copy, so it is valid for as long as that text is. Words
    // leave it empty and carry their characters in value instead.
    std::string_view text;  // integers and punctuation as written
    // Decoding is done by the scanner, so the parser compares and stores finished text and needs
    // no knowledge of quotes or escapes.
    wxString value;         // words and strings, decoded
    char punct = 0;
    int line = 1;
    wxString problem;       // for Tok::Error
};

// integer    -> [+-]? digit+
// exponent   -> "e" not followed by a letter, digit or "_"
// word       -> (letter | "_") (letter | digit | "_")*  |  "'" quoted "'"
// string     -> '"' (char | '\"' | '\\')* '"'
// punctuation, blanks, comments /* ... */
class Scanner
{
public:
    // The scanner keeps a view and copies nothing: the caller's text has to outlive it and the
    // tokens it hands out.
    explicit Scanner(std::string_view text) : m_text(text) {}

    Token Next()
    {
        // A token already peeked at is handed over before anything new is scanned, so looking
        // ahead does not change the order of the tokens. The slot is emptied so that the same
        // token is not delivered twice.
        if (m_peeked) {
            Token token = std::move(*m_peeked);
            m_peeked.reset();
            return token;
        }
        return Scan();
    }
    // Looks one token ahead and no further: repeated calls return the same token until Next()
    // takes it. The reference points into the scanner's slot, so it must not be used after that
    // Next().
    const Token& Peek()
    {
        if (!m_peeked)
            m_peeked = Scan();
        return *m_peeked;
    }
    int Line() const { return m_line; }

private:
    Token Make(Tok kind)
    {
        Token token;
        token.kind = kind;
        // This is the line the scanner has reached. Tokens that can span lines, quoted words and
        // strings, replace it with the line they began in.
        token.line = m_line;
        return token;
    }
    Token Fail(const wxString& problem)
    {
        Token token = Make(Tok::Error);
        token.problem = problem;
        return token;
    }

    // Skips blanks and comments; false with `problem` set for a comment that
    // is never closed.
    bool SkipSpace(wxString& problem)
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            // A carriage return is not a blank here. Load() passes its bytes through LegacyText,
            // which drops them; a text given straight to Parse() with CR LF line ends fails with
            // "unexpected byte 0x0D".
            if (c == ' ' || c == '\t') {
                ++m_pos;
            } else if (c == '\n') {
                ++m_pos;
                ++m_line;
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*') {
                const size_t close = m_text.find("*/", m_pos + 2);
                if (close == std::string_view::npos) {
                    // Reported at the line the comment opens in.
                    problem = "comment not closed";
                    return false;
                }
                // The jump to the end of the comment passes over its line feeds, so they are
                // counted first; otherwise later errors would name too low a line.
                for (size_t i = m_pos; i < close; ++i)
                    if (m_text[i] == '\n')
                        ++m_line;
                m_pos = close + 2;
            } else {
                break;
            }
        }
        return true;
    }

    Token Scan()
    {
        wxString problem;
        if (!SkipSpace(problem))
            return Fail(problem);
        if (m_pos >= m_text.size())
            return Make(Tok::End);
        const auto c = static_cast<unsigned char>(m_text[m_pos]);
        const size_t start = m_pos;

        // A sign belongs to the number only when a digit follows directly; alone it is an
        // unexpected character. There is no arithmetic, so "1-2" gives the two integers 1 and -2.
        if (IsDigit(c) || ((c == '+' || c == '-') && m_pos + 1 < m_text.size() &&
                           IsDigit(static_cast<unsigned char>(m_text[m_pos + 1])))) {
            ++m_pos;
            while (m_pos < m_text.size() && IsDigit(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            Token token = Make(Tok::Integer);
            token.text = m_text.substr(start, m_pos - start);
            return token;
        }
        if (IsLetter(c) || c == '_') {
            while (m_pos < m_text.size() && IsWordChar(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            const std::string_view word = m_text.substr(start, m_pos - start);
            // The whole run of word characters is read before this test, so "1e+5" splits into 1,
            // the exponent mark and +5, while "1e5" splits into 1 and the word "e5". A word that
            // is really spelled e has to be quoted, since quoted words skip this test.
            if (word == "e")
                return Make(Tok::Exponent);
            Token token = Make(Tok::Word);
            // A plain word holds nothing but ASCII letters, digits and underscores, so it needs no
            // code page, unlike a quoted one.
            token.value = wxString::FromAscii(word.data(), word.size());
            return token;
        }
        if (c == '\'')
            return ScanQuotedWord();
        if (c == '"')
            return ScanString();
        if (c == '(' || c == ')' || c == ',' || c == '[' || c == ']' || c == '=' || c == '.') {
            ++m_pos;
            Token token = Make(Tok::Punct);
            token.punct = static_cast<char>(c);
            token.text = m_text.substr(start, 1);
            return token;
        }
        // The position is not moved past the offending byte. That is enough because the parser
        // gives up at its first error. Bytes outside printable ASCII are shown in hex to keep the
        // message readable.
        return Fail(c >= 0x20 && c < 0x7F ? wxString::Format("unexpected character '%c'", c)
                                          : wxString::Format("unexpected byte 0x%02X", c));
    }

    Token ScanQuotedWord()
    {
        const int startLine = m_line;
        const size_t start = ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '\'') {
            // Quoted words have no escapes: the first apostrophe ends the word, so a word cannot
            // contain one, and a backslash is refused rather than kept.
            if (m_text[m_pos] == '\\')
                return Fail("backslash in a quoted word");
            if (m_text[m_pos] == '\n')
                ++m_line;
            ++m_pos;
        }
        if (m_pos >= m_text.size()) {
            // With no closing quote the scan runs to the end of the text, so the error is put back
            // to the line where the word opened, which is where the mistake can be found.
            Token token = Fail("quoted word not closed");
            token.line = startLine;
            return token;
        }
        Token token = Make(Tok::Word);
        token.line = startLine;
        token.value = DecodeCp1252(m_text.data() + start, m_pos - start);
        ++m_pos;
        return token;
    }

    Token ScanString()
    {
        const int startLine = m_line;
        ++m_pos;
        std::string bytes;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            char c = m_text[m_pos];
            // A backslash is dropped only before a double quote or another backslash. Before any
            // other character it stays, so C:\Temp reads the same whether its backslash is written
            // once or twice. The step forward skips the test in the loop's condition, which is why
            // an escaped quote does not end the string.
            if (c == '\\' && m_pos + 1 < m_text.size() && (m_text[m_pos + 1] == '"' || m_text[m_pos + 1] == '\\'))
                c = m_text[++m_pos];
            else if (c == '\n')
                ++m_line;
            bytes += c;
            ++m_pos;
        }
        if (m_pos >= m_text.size()) {
            Token token = Fail("string not closed");
            token.line = startLine;
            return token;
        }
        ++m_pos;
        Token token = Make(Tok::String);
        token.line = startLine;
        // The bytes are collected first and decoded together once the escapes are gone. Line feeds
        // inside the quotes remain part of the value.
        token.value = DecodeCp1252(bytes.data(), bytes.size());
        return token;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    int m_line = 1;
    std::optional<Token> m_peeked;
};

// --- numbers ---

// The value of an integer's text; beyond 64 bits it saturates.
std::int64_t IntegerValue(std::string_view text)
{
    // The text must hold at least one digit after an optional sign, as the scanner's integer
    // tokens do; an empty text would make front() undefined.
    const bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-')
        text.remove_prefix(1);
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = c - '0';
        // Tests before multiplying, as signed overflow is undefined. With 922337203685477580 read
        // so far, a next digit 7 still fits and gives the largest value, while 8 saturates. For a
        // negative number that same 8 returns the minimum, which is exactly the number written.
        if (value > (kMax - digit) / 10)
            return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// The decimal number of the text "whole.fraction", read as far as it makes a
// number (the fraction may carry a sign, which ends it).
double DecimalValue(std::string_view whole, std::string_view fraction)
{
    // A leading plus is removed because std::from_chars does not accept one. The minus is taken
    // off below and applied to the result.
    std::string text(whole.front() == '+' ? whole.substr(1) : whole);
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    double value = 0;
    const char* first = text.data();
    const bool negative = *first == '-';
    if (negative)
        ++first;
    const auto result = std::from_chars(first, text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

// Multiplies by a power of ten, so 1.5 with exponent 3 gives 1500.
double Scaled(double value, std::int64_t exponent)
{
    // Zero and infinity keep their value under any exponent. Multiplied out, 0 with exponent 400
    // would be zero times infinity, which is NaN.
    if (value == 0 || !std::isfinite(value))
        return value;
    // Beyond this every double overflows or underflows anyway.
    const double power = static_cast<double>(std::clamp<std::int64_t>(exponent, -800, 800));
    // A large exponent needs no error path: 2 with exponent 900 is limited to 800, where the power
    // is infinite, and gives infinity; with exponent -900 the power is zero and so is the result.
    const double scaled = value * std::pow(10.0, power);
    return std::isnan(scaled) ? 0.0 : scaled;
}

// --- parser ---

// One list being read: an expression or bracketed list, or an attribute
// waiting for its value.
struct Frame
{
    ClauseValue list;
    // Besides naming the bracket that ends the list, this tells the two sorts of frame apart: 0
    // means that the next finished value also finishes the frame.
    char closer = 0;         // ')' or ']'; 0 for an attribute
    bool afterItem = false;  // an argument was read and no comma since
};

class Parser
{
public:
    explicit Parser(std::string_view text) : m_scan(text) {}

    // file -> clause*
    bool ParseFile(std::vector<ClauseValue>& clauses)
    {
        for (;;) {
            Token token = m_scan.Next();
            // The end of the text is accepted only here, between clauses. Inside a clause the same
            // token fails whichever test meets it, so a file cut off in the middle is rejected. An
            // empty text is valid and gives no clauses.
            if (token.kind == Tok::End)
                return true;
            ClauseValue clause;
            if (!ParseClause(std::move(token), clause))
                return false;
            clauses.push_back(std::move(clause));
        }
    }

    const wxString& Error() const { return m_error; }

private:
    bool Fail(const Token& token, const wxString& problem)
    {
        // A scanner error outranks what the parser expected: where a comma was due but a comment
        // is left open, the message says "comment not closed" instead of asking for the comma.
        if (token.kind == Tok::Error)
            m_error = wxString::Format("line %d: %s", token.line, token.problem);
        else
            m_error = wxString::Format("line %d: %s", token.line, problem);
        return false;
    }
    static bool IsPunct(const Token& token, char c) { return token.kind == Tok::Punct && token.punct == c; }
    static ClauseValue Word(const wxString& text)
    {
        ClauseValue value;
        value.kind = ClauseValue::Kind::Word;
        value.text = text;
        return value;
    }

    // clause -> word "." | expression "."
    bool ParseClause(Token first, ClauseValue& clause)
    {
        // A bare word becomes a list of one item, the same result as the word with empty
        // parentheses, so callers can look up its functor like any other.
        if (first.kind == Tok::Word && IsPunct(m_scan.Peek(), '.')) {
            m_scan.Next();
            clause.kind = ClauseValue::Kind::List;
            clause.items.push_back(Word(first.value));
            return true;
        }
        std::vector<Frame> stack;
        if (!OpenExpression(std::move(first), stack))
            return false;
        if (!ParseArguments(stack, clause))
            return false;
        const Token end = m_scan.Next();
        if (!IsPunct(end, '.'))
            return Fail(end, "'.' expected at the end of the clause");
        return true;
    }

    // expression -> word "(" arguments ")" | "[" arguments "]"
    bool OpenExpression(Token token, std::vector<Frame>& stack)
    {
        Frame frame;
        frame.list.kind = ClauseValue::Kind::List;
        if (token.kind == Tok::Word && IsPunct(m_scan.Peek(), '(')) {
            m_scan.Next();
            // The functor is stored as the first item, ahead of the arguments: f(1, 2) becomes the
            // list f, 1, 2. A bracketed list gets no such item, so [f, 1, 2] ends up with the same
            // content.
            frame.list.items.push_back(Word(token.value));
            frame.closer = ')';
        } else if (IsPunct(token, '[')) {
            frame.closer = ']';
        } else {
            return Fail(token, "clause or list expected");
        }
        // Counted before the push: 600 open lists pass and the 601st is refused. The limit also
        // bounds the depth of the finished tree, whose nested values are destroyed and copied by
        // recursion.
        if (++m_depth > kMaxClauseNesting)
            return Fail(token, wxString::Format("lists nested deeper than %d", kMaxClauseNesting));
        stack.push_back(std::move(frame));
        return true;
    }

    // arguments -> (argument ("," argument)* ","?)?
    // argument  -> word "=" value | value
    // Runs until the outermost list of the stack is closed.
    bool ParseArguments(std::vector<Frame>& stack, ClauseValue& result)
    {
        while (!stack.empty()) {
            // This reference ends with any push or pop on the stack. Each branch that changes the
            // stack goes straight back to the head of the loop, where it is taken anew; code added
            // after such a change must do the same.
            Frame& frame = stack.back();
            Token token = m_scan.Next();
            // Tested before the comma rule, so the bracket is accepted after an item, after a
            // trailing comma and in an empty list. The wrong bracket, as in "(a]", falls through
            // to an error.
            if (frame.closer != 0 && IsPunct(token, frame.closer)) {
                if (!Close(stack, result))
                    return false;
                continue;
            }
            if (frame.afterItem) {
                if (!IsPunct(token, ','))
                    return Fail(token, wxString::Format("',' or '%c' expected", frame.closer));
                // From here a value or the closing bracket may follow. A second comma finds the
                // flag cleared and is read as a value, so "(a,,b)" and "(,a)" both fail with
                // "value expected".
                frame.afterItem = false;
                continue;
            }
            // An attribute's own frame has closer 0 and is excluded, so a = b = c is not read as
            // nested attributes: b becomes the value and the second "=" is an error.
            if (frame.closer != 0 && token.kind == Tok::Word && IsPunct(m_scan.Peek(), '=')) {
                m_scan.Next();
                Frame attribute;
                attribute.list.kind = ClauseValue::Kind::List;
                attribute.list.items.push_back(Word("="));
                attribute.list.items.push_back(Word(token.value));
                // Attribute frames are not counted in m_depth. At most one can lie directly on
                // each open list, so the stack stays within twice kMaxClauseNesting.
                stack.push_back(std::move(attribute));
                continue;
            }
            // value -> word | string | number | expression
            if (token.kind == Tok::Word && IsPunct(m_scan.Peek(), '(')) {
                if (!OpenExpression(std::move(token), stack))
                    return false;
            } else if (IsPunct(token, '[')) {
                if (!OpenExpression(std::move(token), stack))
                    return false;
            } else {
                ClauseValue value;
                if (!ParseSimpleValue(std::move(token), value))
                    return false;
                if (!Attach(stack, std::move(value), result))
                    return false;
            }
        }
        return true;
    }

    // Ends the innermost list and gives it to the list around it.
    bool Close(std::vector<Frame>& stack, ClauseValue& result)
    {
        // The list is moved out before its frame is popped, as the pop destroys the frame. The
        // count falls here and not in Attach, because attributes finished there were not counted.
        ClauseValue list = std::move(stack.back().list);
        stack.pop_back();
        --m_depth;
        return Attach(stack, std::move(list), result);
    }

    // A finished value becomes the next argument of the innermost list; an
    // attribute that receives its value is finished itself and passes on.
    bool Attach(std::vector<Frame>& stack, ClauseValue value, ClauseValue& result)
    {
        // For f(a = [1]), closing the bracket brings the list [1] here while the attribute is on
        // top. It becomes the third item after "=" and a, the attribute is popped, and the loop
        // leaves that triple to be appended to f.
        while (!stack.empty() && stack.back().closer == 0) {
            stack.back().list.items.push_back(std::move(value));
            value = std::move(stack.back().list);
            stack.pop_back();
        }
        // An empty stack means that the value just finished was the outermost list, hence the
        // clause itself; this also ends the loop in ParseArguments.
        if (stack.empty()) {
            result = std::move(value);
            return true;
        }
        stack.back().list.items.push_back(std::move(value));
        stack.back().afterItem = true;
        return true;
    }

    // value  -> word | string | number
    // number -> integer ("." integer)? ("e" integer)?
    bool ParseSimpleValue(Token token, ClauseValue& value)
    {
        if (token.kind == Tok::Word || token.kind == Tok::String) {
            value.kind = token.kind == Tok::Word ? ClauseValue::Kind::Word : ClauseValue::Kind::String;
            value.text = token.value;
            return true;
        }
        if (token.kind != Tok::Integer)
            return Fail(token, token.kind == Tok::Exponent ? "a lone 'e' is not a value" : "value expected");
        std::string_view fraction;
        bool real = false;
        // Values occur only inside a list, so a period after an integer is a decimal point here
        // and cannot be the end of the clause. The parts are separate tokens, so "1 . 5" reads as
        // 1.5 too.
        if (IsPunct(m_scan.Peek(), '.')) {
            m_scan.Next();
            const Token next = m_scan.Next();
            if (next.kind != Tok::Integer)
                return Fail(next, "digits expected after the decimal point");
            // Kept as text, because leading zeros count: as a number, the 05 of 1.05 would be 5.
            fraction = next.text;
            real = true;
        }
        std::optional<std::int64_t> exponent;
        if (m_scan.Peek().kind == Tok::Exponent) {
            m_scan.Next();
            const Token next = m_scan.Next();
            if (next.kind != Tok::Integer)
                return Fail(next, "exponent expected after 'e'");
            exponent = IntegerValue(next.text);
            // An exponent alone makes the number real: 2e+3 is the real 2000, not an integer.
            real = true;
        }
        if (!real) {
            value.kind = ClauseValue::Kind::Integer;
            value.integer = IntegerValue(token.text);
            return true;
        }
        value.kind = ClauseValue::Kind::Real;
        value.real = DecimalValue(token.text, fraction);
        if (exponent)
            value.real = Scaled(value.real, *exponent);
        return true;
    }

    Scanner m_scan;
    // Lists open at this moment. Each opening is matched by a Close(), so it is back at 0 after
    // every complete clause.
    int m_depth = 0;
    wxString m_error;
};

} // namespace

// --- text ---

std::string LegacyText(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Ends the text at the mark, whatever follows it, while a carriage return is dropped even
        // without a line feed after it: "ab", CR, LF, "cd", 0x1A, "ef" gives "ab", LF, "cd".
        if (c == '\x1A' || c == '\0')
            break;
        if (c != '\r')
            text += c;
    }
    return text;
}

wxString DecodeCp1252(const char* bytes, size_t length)
{
    std::wstring wide;
    wide.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        // Plain char may be signed, and a byte from 0x80 up would then be negative and miss the
        // range test below.
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Byte 0x80 takes entry 0 of the table and 0x9F entry 31. All other bytes have the same
        // number in Unicode as in this code page.
        wide += c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<wchar_t>(c);
    }
    return wxString(wide);
}

// --- file ---

bool ClauseFile::Load(const wxString& path)
{
    // Cleared before reading, so a failed read does not leave the clauses of an earlier file in
    // place.
    m_clauses.clear();
    std::string bytes;
    if (!TextFile::ReadBytes(path, bytes)) {
        m_error = "cannot read " + path;
        return false;
    }
    return Parse(LegacyText(bytes));
}

bool ClauseFile::Parse(const std::string& text)
{
    m_clauses.clear();
    m_error.clear();
    // Text beyond a NUL is never part of the file.
    Parser parser(std::string_view(text.c_str()));
    // Clauses are gathered in a local list and moved over only on success; ParseFile may already
    // have appended some before it meets an error.
    std::vector<ClauseValue> clauses;
    if (!parser.ParseFile(clauses)) {
        m_error = parser.Error();
        return false;
    }
    m_clauses = std::move(clauses);
    return true;
}

// The pointer leads into this object's own list, so the next Load() or Parse() invalidates it; the
// same goes for those from AllClauses(). An empty functor matches the clauses that have none.
const ClauseValue* ClauseFile::FirstClause(const wxString& functor) const
{
    for (const ClauseValue& clause : m_clauses)
        if (ClauseFunctor(clause) == functor)
            return &clause;
    return nullptr;
}

std::vector<const ClauseValue*> ClauseFile::AllClauses(const wxString& functor) const
{
    std::vector<const ClauseValue*> found;
    for (const ClauseValue& clause : m_clauses)
        if (ClauseFunctor(clause) == functor)
            found.push_back(&clause);
    return found;
}

// --- attributes ---

wxString ClauseFunctor(const ClauseValue& clause)
{
    if (clause.IsList() && !clause.items.empty() && clause.items.front().IsWord())
        return clause.items.front().text;
    return wxString();
}

const ClauseValue* FindAttribute(const ClauseValue& clause, const wxString& name)
{
    // Only the clause's direct items are searched, not lists inside them. A value that is not a
    // list has no items and gives null.
    for (const ClauseValue& item : clause.items) {
        if (item.IsList() && item.items.size() >= 3 && item.items[0].IsWord() &&
            item.items[0].text.StartsWith("=") && item.items[1].IsWord() && item.items[1].text == name)
            return &item.items[2];
    }
    return nullptr;
}

wxString AttributeText(const ClauseValue& clause, const wxString& name, const wxString& fallback)
{
    const ClauseValue* value = FindAttribute(clause, name);
    // An empty string is a value like any other and is returned as such, not replaced by the
    // fallback. Numbers are not turned into text.
    if (value && (value->kind == ClauseValue::Kind::Word || value->kind == ClauseValue::Kind::String))
        return value->text;
    return fallback;
}

int TruncateToInt(double value)
{
    // NaN is tested first, as it compares false with both limits and would reach the cast. The
    // limits come before the cast because converting a double outside the range of int is
    // undefined. Within it, -2.9 gives -2.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int ValueAsInt(const ClauseValue& value, int fallback)
{
    // The clamp makes 3000000000 read as 2147483647 instead of wrapping to a negative number.
    if (value.kind == ClauseValue::Kind::Integer)
        return static_cast<int>(std::clamp<std::int64_t>(value.integer, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    if (value.kind == ClauseValue::Kind::Real)
        return TruncateToInt(value.real);
    return fallback;
}

double ValueAsReal(const ClauseValue& value, double fallback)
{
    if (value.kind == ClauseValue::Kind::Real)
        return value.real;
    // Integers beyond 53 bits are rounded to the nearest double: 9007199254740993 becomes
    // 9007199254740992.
    if (value.kind == ClauseValue::Kind::Integer)
        return static_cast<double>(value.integer);
    return fallback;
}

int AttributeInt(const ClauseValue& clause, const wxString& name, int fallback)
{
    const ClauseValue* value = FindAttribute(clause, name);
    // The first attribute of that name decides. If it holds the string "12", the result is the
    // fallback: its digits are not converted, and a later attribute of the same name is not tried.
    return value ? ValueAsInt(*value, fallback) : fallback;
}

double AttributeReal(const ClauseValue& clause, const wxString& name, double fallback)
{
    const ClauseValue* value = FindAttribute(clause, name);
    return value ? ValueAsReal(*value, fallback) : fallback;
}
