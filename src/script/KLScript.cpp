/*
 * Turns the text of a script into the program tree of a KLCode by recursive descent. NextToken
 * cuts tokens from the text on demand, and Parse works down through blocks to statements, whose
 * procedures append nodes to the list they are handed. They share a read position, a current token
 * and a peek mark: NextToken moves all three, PeekToken moves the mark alone, and CurrentToken
 * sets the mark back to the read position. Procedures therefore rely on which token is current
 * when they are called and when they return. The first error is kept and false is passed up.
 */
#include "script/KLScript.h"

#include "platform/CharacterRule.h"
#include "script/Thunk.h"

namespace {

bool IsDigit(wchar_t c)
{
    return c >= '0' && c <= '9';
}

// Skipped before a token: control characters up to code 30 and blanks.
bool IsSkipped(wchar_t c)
{
    return c <= 30 || c == ' ';
}

// Ends a token and is dropped.
bool IsBreak(wchar_t c)
{
    return c < 30 || c == ' ';
}

bool IsSingle(wchar_t c)
{
    return c == ';' || c == '(' || c == ')' || c == ',';
}

// NextToken does not split at "*" or "/", so these two are seen as operators when blanks surround
// them: "a*b" is a single token, "a * b" three.
bool IsOperator(const wxString& token)
{
    return token == wxS("+") || token == wxS("-") || token == wxS("*") || token == wxS("/");
}

// Lowers the nesting count again however the block parse ends.
class NestingScope
{
public:
    explicit NestingScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~NestingScope() { --m_depth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    int& m_depth;
};

} // namespace

KLScript::KLScript(KLCode& code, const wxString& text, const ScriptLimits& limits)
    : m_code(code), m_text(text), m_limits(limits)
{
}

// --- tokenizer ---

wxString KLScript::NextToken()
{
    const size_t length = m_text.length();
    while (m_position < length) {
        const wchar_t c = m_text[m_position];
        if (c == '-' && m_position + 1 < length && m_text[m_position + 1] == '-') {
            // A comment runs to the line feed, which is then skipped as a blank.
            while (m_position < length && m_text[m_position] != '\n')
                ++m_position;
        } else if (IsSkipped(c)) {
            ++m_position;
        } else {
            break;
        }
    }

    wxString token;
    bool inQuotes = false;
    bool first = true;
    while (m_position < length) {
        wchar_t c = m_text[m_position];
        // Between quotes, blanks, line feeds, "--" and the separators are plain characters of the
        // token. The quotes stay in it too, so a quoted text can still be told from a variable
        // name.
        if (inQuotes && c != '"') {
            // The backslash is dropped and the character after it loses its usual meaning, so \"
            // puts a quote into the text without ending it; n and t become a line feed and a tab.
            // A backslash that ends the script is kept.
            if (c == '\\' && m_position + 1 < length) {
                c = m_text[++m_position];
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
            }
            token += c;
            ++m_position;
            continue;
        }
        if (inQuotes) {
            // The closing quote stays part of the token like any character.
            inQuotes = false;
        } else if (c == '"') {
            inQuotes = true;
            token += c;
            ++m_position;
            first = false;
            continue;
        }
        // A sign that opens a token belongs to it, and one found later ends it: "-5" is one token,
        // "a-5" gives "a" and "-5", and "a - 5" gives three tokens.
        const bool delimiter =
            IsBreak(c) || IsSingle(c) || (!first && (c == '+' || c == '-'));
        first = false;
        if (!delimiter) {
            token += c;
            ++m_position;
            continue;
        }
        // A blank is used up with the token it ends. A separator is taken when it stands alone and
        // otherwise left for the next call: "x;" gives "x" first and then ";".
        if (IsBreak(c)) {
            ++m_position;
        } else if (token.empty()) {
            token += c;
            ++m_position;
        }
        break;
    }
    // At the end of the text the token is empty, and it stays so on further calls.
    m_token = token;
    m_mark = m_position;
    return token;
}

wxString KLScript::CurrentToken()
{
    m_mark = m_position;
    return m_token;
}

wxString KLScript::PeekToken()
{
    // Reads from the mark and restores position and token afterwards, so repeated peeks look
    // further ahead. With "a" current in "a , b", the first peek gives ",", the second "b", and
    // NextToken still gives ",".
    const size_t position = m_position;
    const wxString current = m_token;
    m_position = m_mark;
    const wxString peeked = NextToken();  // moves the mark past the peeked token
    m_position = position;
    m_token = current;
    return peeked;
}

int KLScript::LineNumber()
{
    // The count carries on from where the last call stopped, so the script is not read from its
    // start for each node. A read position behind the counted part forces a new count.
    if (m_position < m_countedTo) {
        m_countedTo = 0;
        m_countedLines = 0;
    }
    for (; m_countedTo < m_position && m_countedTo < m_text.length(); ++m_countedTo)
        if (m_text[m_countedTo] == '\n')
            ++m_countedLines;
    return m_countedLines + 1;
}

// --- checks and errors ---

void KLScript::SetError(const wxString& message, const wxString& argument)
{
    // The first error wins, as it is nearest to the cause. ParseBlock relies on this and tests for
    // an empty m_error to see whether a statement has already reported.
    if (!m_error.empty())
        return;
    wxString text = message;
    if (!text.Contains("%s"))
        text += " '%s'";
    // The argument is put in by position and not by a format call, so a percent sign in a script
    // token stays plain text.
    const size_t at = text.find("%s");
    // A token or name of the script, shown whole and with no control
    // character acting on the display.
    m_error = text.Left(at) + CharacterRule::VisibleName(argument) + text.Mid(at + 2);
    m_errorLine = LineNumber();
}

bool KLScript::CheckType(const wxString& token, bool allowCore)
{
    if (IsElementType(token) || (allowCore && IsCoreType(token)))
        return true;
    SetError(allowCore ? "expecting type instead of '%s'" : "expecting element type instead of '%s'",
             token);
    return false;
}

bool KLScript::CheckId(const wxString& token)
{
    if (IsTypeName(token)) {
        SetError("cannot use type here, id '%s'", token);
        return false;
    }
    // The empty test comes first because it guards token[0]. Just the first character is judged:
    // "1a" is refused, "a1" passes, and so does "cls.name", which lets a set statement aim at a
    // property.
    if (token.empty() || IsDigit(token[0])) {
        SetError("illegal id '%s'", token);
        return false;
    }
    return true;
}

template <typename T>
T& KLScript::Append(OpList& list, std::unique_ptr<T> node)
{
    // The node gets the line the parser has reached. Callers go on filling it through the returned
    // reference after the list has taken ownership; the node stays in place on the heap when the
    // list grows.
    node->m_line = LineNumber();
    T& added = *node;
    list.push_back(std::move(node));
    return added;
}

// --- program structure ---

// program -> {sub} "script" name "(" "String" "rootid" ")" ["declare" decls]
//            "begin" block "end."
bool KLScript::Parse()
{
    NextToken();
    // ParseSub returns with the token after its "endsub" already current, so the loop can test it
    // for another "sub" and the check below for "script".
    while (m_token == wxS("sub")) {
        auto sub = std::make_unique<SubDef>(wxString());
        if (!ParseSub(*sub))
            return false;
        m_code.AddSub(std::move(sub));
        CurrentToken();
    }
    if (m_token != wxS("script")) {
        SetError("expecting keyword 'script' instead of '%s'", m_token);
        return false;
    }
    m_code.m_script.m_line = LineNumber();
    m_code.m_script.m_name = NextToken();
    NextToken();
    if (!ParseScriptArgs(m_code.m_script))
        return false;
    NextToken();
    // ParseDeclare stops on the "begin" that ends its section, and without a declare section the
    // current token should be "begin" itself, so one check serves both cases.
    if (m_token == wxS("declare") && !ParseDeclare(m_code.m_declare))
        return false;
    if (CurrentToken() != wxS("begin")) {
        SetError("expecting keyword 'begin' instead of '%s'", m_token);
        return false;
    }
    return ParseBlock(m_code.m_script.m_statements, "end.", wxString());
}

// sub -> "sub" name "(" params ")" "begin" block "endsub"
bool KLScript::ParseSub(SubDef& sub)
{
    sub.m_name = NextToken();
    NextToken();
    if (!ParseSubArgs(sub))
        return false;
    if (CurrentToken() != wxS("begin")) {
        SetError("expecting keyword 'begin' instead of '%s'", m_token);
        return false;
    }
    const bool parsed = ParseBlock(sub.m_statements, "endsub", wxString());
    NextToken();
    return parsed;
}

// scriptargs -> "(" "String" "rootid" ")"
bool KLScript::ParseScriptArgs(SubDef& script)
{
    const wxString open = CurrentToken();
    const wxString type = NextToken();
    const wxString name = NextToken();
    const wxString close = NextToken();
    if (open != wxS("(")) {
        SetError("expecting character '(' instead of '%s'", open);
        return false;
    }
    if (type != wxS("String")) {
        SetError("only type '%s' allowed here", "String");
        return false;
    }
    if (name != wxS("rootid")) {
        SetError("argument must be declared rootid instead of '%s'.", name);
        return false;
    }
    script.AddParam({"String", "rootid", false});
    if (close != wxS(")")) {
        SetError("expecting character ')' instead of '%s'", close);
        return false;
    }
    return true;
}

// params -> "(" [param {"," param}] ")" ; param -> ["ref"] type name
bool KLScript::ParseSubArgs(SubDef& sub)
{
    if (CurrentToken() != wxS("(")) {
        SetError("expecting character '(' instead of '%s'", m_token);
        return false;
    }
    wxString token = NextToken();
    if (token == wxS(")")) {
        NextToken();
        return true;
    }
    // The first parameter has no comma before it; from the second round on the token must be a
    // comma or the closing bracket. Both successful exits leave the token after ")" current, where
    // ParseSub expects "begin".
    for (bool first = true;; first = false) {
        if (!first && token != wxS(",")) {
            if (token != wxS(")")) {
                SetError("expecting character ')' instead of '%s'", token);
                return false;
            }
            NextToken();
            return true;
        }
        if (token == wxS(","))
            token = NextToken();
        bool ref = false;
        if (token == wxS("ref")) {
            ref = true;
            token = NextToken();
        }
        const wxString type = token;
        const wxString name = NextToken();
        if (ref) {
            if (!CheckType(type, true))
                return false;
        } else if (!IsCoreType(type)) {
            SetError("expecting core type instead of '%s'", type);
            return false;
        }
        if (!CheckId(name))
            return false;
        sub.AddParam({type, name, ref});
        token = NextToken();
    }
}

// decls -> {("var" ... | "set" ...) ";"} "begin"
bool KLScript::ParseDeclare(OpList& list)
{
    for (;;) {
        const wxString token = NextToken();
        if (token == wxS("begin"))
            return true;
        if (token == wxS("set")) {
            if (!ParseSet(list))
                return false;
        } else if (token == wxS("var")) {
            if (!ParseVar(list))
                return false;
        } else {
            SetError("in declare section expecting keyword 'set' or 'var' instead of '%s'", token);
            return false;
        }
        if (NextToken() != wxS(";")) {
            SetError("missing semicolon near token '%s'", m_token);
            return false;
        }
    }
}

// block -> {statement} close [";"]; an empty block takes no ";".
bool KLScript::ParseBlock(OpList& list, const wxString& close1, const wxString& close2)
{
    NestingScope nesting(m_nesting);
    // Blocks inside blocks are parsed by recursion, so the limit bounds the call stack. With
    // maxNesting 3, the script's block, a for in it and an if in that are accepted, and one more
    // level fails. Both branches of an if have the same depth, as the first is closed before the
    // second opens.
    if (m_nesting > m_limits.maxNesting) {
        SetError("nesting too deep near token '%s'", m_token);
        return false;
    }
    CurrentToken();
    const wxString ahead = PeekToken();
    if (ahead == close1 || ahead == close2) {
        // Reading the closing word makes it current, which ParseIf needs to tell "else" from
        // "endif".
        NextToken();
        return true;
    }
    for (;;) {
        const wxString token = NextToken();
        if (token == close1 || token == close2) {
            if (PeekToken() == wxS(";"))
                NextToken();
            return true;
        }
        if (!ParseStatement(list, token)) {
            // An empty error means that the token starts no statement; otherwise the statement has
            // reported its own. With the closers "endif" and "else" the message begins "expecting
            // keyword 'endif, else, var, set, for ..' instead of".
            if (m_error.empty()) {
                wxString message = "expecting keyword '";
                if (!close1.empty())
                    message += close1;
                if (!close1.empty() && !close2.empty())
                    message += ", " + close2;
                else if (!close2.empty())
                    message += close2;
                if (!close1.empty() || !close2.empty())
                    message += ", ";
                message += "var, set, for ..' instead of '%s'";
                SetError(message, token);
            }
            return false;
        }
        if (token == wxS("for") || token == wxS("if"))
            continue;
        if (NextToken() != wxS(";")) {
            SetError("missing semicolon near token '%s'", m_token);
            return false;
        }
    }
}

// Runs the procedure of a statement keyword; false with no error set for a
// token that starts no statement.
bool KLScript::ParseStatement(OpList& list, const wxString& keyword)
{
    if (keyword == wxS("var"))
        return ParseVar(list);
    if (keyword == wxS("set"))
        return ParseSet(list);
    if (keyword == wxS("remove"))
        return ParseRemove(list);
    if (keyword == wxS("for"))
        return ParseFor(list);
    if (keyword == wxS("if"))
        return ParseIf(list);
    if (keyword == wxS("downcast"))
        return ParseDowncast(list);
    if (keyword == wxS("call"))
        return ParseCall(list);
    if (keyword == wxS("print"))
        return ParsePrint(list, false);
    if (keyword == wxS("println"))
        return ParsePrint(list, true);
    if (keyword == wxS("return"))
        return ParseReturn(list);
    if (keyword == wxS("exit"))
        return ParseExit(list);
    return false;
}

// --- statements ---

// var -> "var" elemtype name ("create" "in" operand | "load" operand)
//      | "var" coretype name "init" (operand | expression)
bool KLScript::ParseVar(OpList& list)
{
    const wxString type = NextToken();
    const wxString name = NextToken();
    const wxString verb = NextToken();
    if (!CheckType(type, true) || !CheckId(name))
        return false;
    wxString value;
    wxString extra;
    bool initExpression = false;
    if (IsElementType(type)) {
        const wxString token = NextToken();
        // The token after the verb is "in" for a creation, with the container behind it, and the
        // operand itself for a load. The value "<<new_element>>" marks a creation, whose container
        // operand travels in extra.
        if (verb == wxS("create") && token == wxS("in")) {
            extra = NextToken();
            value = "<<new_element>>";
        } else if (verb == wxS("load")) {
            value = token;
        } else {
            SetError("when parsing var expecting 'load' or 'create in' instead of '%s'", verb);
            return false;
        }
    } else {
        if (verb != wxS("init")) {
            SetError("when parsing var expecting 'init' instead of '%s'", verb);
            return false;
        }
        // The first peek passes over the operand and the second shows what follows. "init a;" is
        // stored in the VarOp itself, while "init a + b;" becomes a VarOp holding an empty quoted
        // text and, right after it, a SetOp with the expression.
        PeekToken();
        if (PeekToken() == wxS(";")) {
            value = NextToken();
        } else {
            value = "\"\"";
            initExpression = true;
        }
    }
    const VarOp& var = Append(list, std::make_unique<VarOp>(type, name, value, extra));
    if (!initExpression)
        return true;
    auto set = std::make_unique<SetOp>(name);
    set->m_line = var.m_line;
    SetOp& added = *set;
    list.push_back(std::move(set));
    return ParseExpression(added);
}

// set -> "set" target "to" expression
bool KLScript::ParseSet(OpList& list)
{
    const wxString target = NextToken();
    if (NextToken() != wxS("to")) {
        SetError("when parsing set expecting 'to' instead of '%s'", m_token);
        return false;
    }
    if (!CheckId(target))
        return false;
    return ParseExpression(Append(list, std::make_unique<SetOp>(target)));
}

// expression -> operand {("+" | "-" | "*" | "/") operand}
bool KLScript::ParseExpression(SetOp& set)
{
    // The first operand gets a "+" so that every term has an operator: "a - b" is stored as a with
    // "+" and b with "-". Terms are kept flat in the order written, without precedence for "*" and
    // "/". The token after the expression is left unread for the caller.
    wxString op = "+";
    for (;;) {
        set.AddTerm(NextToken(), op);
        const wxString ahead = PeekToken();
        if (!IsOperator(ahead))
            return true;
        op = ahead;
        NextToken();
    }
}

// remove -> "remove" operand
bool KLScript::ParseRemove(OpList& list)
{
    const wxString operand = NextToken();
    if (!CheckId(operand))
        return false;
    Append(list, std::make_unique<RemoveOp>(operand));
    return true;
}

// for -> "for" "each" elemtype name "in" variable "." list "do" block "endfor"
bool KLScript::ParseFor(OpList& list)
{
    if (NextToken() != wxS("each")) {
        SetError("when parsing for expecting 'each' instead of '%s'", m_token);
        return false;
    }
    const wxString type = NextToken();
    const wxString iterator = NextToken();
    if (!CheckType(type, false))
        return false;
    if (NextToken() != wxS("in")) {
        SetError("when parsing for each expecting 'in' instead of '%s'", m_token);
        return false;
    }
    const wxString listOperand = NextToken();
    if (NextToken() != wxS("do")) {
        SetError("when parsing for each expecting 'do' instead of '%s'", m_token);
        return false;
    }
    ForOp& loop = Append(list, std::make_unique<ForOp>(type, iterator, listOperand));
    return ParseBlock(loop.m_children, "endfor", wxString());
}

// if -> "if" conditions "then" block ["else" block] "endif"
bool KLScript::ParseIf(OpList& list)
{
    // Conditions cannot be grouped, so a bracket is refused at the start. Any other token is the
    // left operand, which ParseCondition picks up as the current one.
    if (NextToken() == wxS("(")) {
        SetError("when parsing if statement token '%s' is not allowed", "(");
        return false;
    }
    IfOp& node = Append(list, std::make_unique<IfOp>());
    if (!ParseCondition(node.m_conditions))
        return false;
    const wxString token = NextToken();
    if (token == wxS(")")) {
        SetError("when parsing if statement token '%s' is not allowed", ")");
        return false;
    }
    if (token != wxS("then")) {
        SetError("when parsing if statement expecting 'then' instead of '%s'", token);
        return false;
    }
    if (!ParseBlock(node.m_children, "endif", "else"))
        return false;
    // The current token shows which word closed the first block; "else" opens a second one.
    if (m_token == wxS("else"))
        return ParseBlock(node.m_else, "endif", wxString());
    return true;
}

// conditions -> condition {("and" | "or") condition}
// condition -> operand "is" ["not"] (["equal" | "above" | "below"] operand | "a" type)
bool KLScript::ParseCondition(OpList& list)
{
    wxString conjunction = "and";
    for (;;) {
        const wxString left = CurrentToken();
        if (NextToken() != wxS("is")) {
            SetError("when parsing if statement expecting 'is' or 'is a' instead of '%s'", m_token);
            return false;
        }
        wxString token = NextToken();
        bool negate = false;
        if (token == wxS("not")) {
            negate = true;
            token = NextToken();
        }
        std::unique_ptr<IsOp> condition;
        if (token != wxS("a")) {
            // A bare operand after "is" means equality: "x is y" and "x is equal y" build the same
            // node.
            unsigned char comparison = Comparison::Equal;
            if (token == wxS("equal") || token == wxS("above") || token == wxS("below")) {
                comparison = token == wxS("equal")   ? Comparison::Equal
                             : token == wxS("above") ? Comparison::Above
                                                     : Comparison::Below;
                token = NextToken();
            }
            condition = std::make_unique<IsOp>(left, token, conjunction);
            condition->m_comparison = comparison;
        } else {
            const wxString type = NextToken();
            if (!CheckType(type, true))
                return false;
            condition = std::make_unique<IsOp>(left, type, conjunction);
        }
        condition->m_negate = negate;
        Append(list, std::move(condition));
        const wxString ahead = PeekToken();
        if (ahead != wxS("and") && ahead != wxS("or"))
            return true;
        // The conjunction is stored with the condition it leads to: in "a is b or c is d" the
        // first has the default "and" and the second "or". Of the two reads below, one takes the
        // conjunction and the other makes the next left operand current.
        conjunction = ahead;
        NextToken();
        NextToken();
    }
}

// downcast -> "downcast" variable "to" elemtype name
bool KLScript::ParseDowncast(OpList& list)
{
    const wxString source = NextToken();
    if (NextToken() != wxS("to")) {
        SetError("when parsing downcast expecting 'to' instead of '%s'", m_token);
        return false;
    }
    const wxString type = NextToken();
    const wxString newName = NextToken();
    if (!CheckType(type, false))
        return false;
    Append(list, std::make_unique<DowncastOp>(source, type, newName));
    return true;
}

// call -> "call" name "(" [argument {"," argument}] ")"
bool KLScript::ParseCall(OpList& list)
{
    const wxString name = NextToken();
    NextToken();
    auto call = std::make_unique<CallOp>(name);
    call->m_line = LineNumber();
    const bool parsed = ParseCallArgs(*call);
    list.push_back(std::move(call));
    return parsed;
}

// An argument is an expression when the token after its first one is
// neither "," nor ")".
bool KLScript::ParseCallArgs(CallOp& call)
{
    if (CurrentToken() != wxS("(")) {
        SetError("expecting character '(' instead of '%s'", m_token);
        return false;
    }
    if (PeekToken() == wxS(")")) {
        NextToken();
        return true;
    }
    do {
        // The test for an empty argument list has moved the mark, so it is set back first; the
        // next two peeks then give the argument's first token and the one after it.
        CurrentToken();
        PeekToken();
        const wxString second = PeekToken();
        if (second != wxS(",") && second != wxS(")")) {
            // A SetOp without a target serves as the holder of the terms. In "f(a, b + c)" a is
            // stored as an operand, but b + c in this way because a "+" follows b.
            CallArg argument{wxString(), std::make_unique<SetOp>(wxString())};
            ParseExpression(*argument.expression);
            call.AddArg(std::move(argument));
        } else {
            call.AddArg(CallArg{NextToken(), nullptr});
        }
    } while (NextToken() == wxS(","));
    if (m_token != wxS(")")) {
        SetError("when parsing call expecting ')' instead of '%s'", m_token);
        return false;
    }
    return true;
}

// print -> ("print" | "println") [operand {"+" operand}]
bool KLScript::ParsePrint(OpList& list, bool newLine)
{
    PrintOp& print = Append(list, std::make_unique<PrintOp>());
    if (PeekToken() != wxS(";")) {
        for (;;) {
            print.AddItem(NextToken());
            if (PeekToken() != wxS("+"))
                break;
            NextToken();
        }
    }
    // The line feed is added as a quoted text, in the form NextToken gives for "\n" in a script.
    if (newLine)
        print.AddItem("\"\n\"");
    return true;
}

bool KLScript::ParseReturn(OpList& list)
{
    // Return and exit take no operand; ParseBlock reads the next token and accepts only ";".
    Append(list, std::make_unique<ReturnOp>());
    return true;
}

bool KLScript::ParseExit(OpList& list)
{
    Append(list, std::make_unique<ExitOp>());
    return true;
}
