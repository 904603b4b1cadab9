/*
 * Runs a parsed script against the open model and writes what it prints to one output file.
 * Execute runs the declarations in a global scope, opens a default output if they chose none, then
 * calls the main script; statements go through RunStatement, which hands each node to its Run
 * method. Operands become text in Evaluate, and scopes are a stack of thunks holding the symbols.
 * A false return means failure, with the first message and its line kept by SetError, while m_stop
 * unwinds blocks and loops without an error when the script returns or exits.
 */
#include "script/KLEngine.h"

#include "model/AX_ModelManager.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "platform/CharacterRule.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Compares against fixed ASCII codes, tab to carriage return plus the space, so the result does
// not change with the locale.
bool IsBlankChar(wchar_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigitChar(wchar_t c)
{
    return c >= '0' && c <= '9';
}

// The leading decimal number of a text as the standard text-to-real
// conversion reads it: blanks, a sign, digits with an optional fraction and
// exponent; the rest is ignored. False when the text starts with no number.
bool LeadingReal(const wxString& text, long double& value)
{
    size_t i = 0;
    const size_t length = text.length();
    while (i < length && IsBlankChar(text[i]))
        ++i;
    std::string number;
    // Only a minus sign is copied, because std::from_chars accepts no leading plus; "+5" reaches
    // it as "5".
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    // Counts the digits on both sides of the point, so ".5" and "5." are numbers but "." and "-"
    // are not.
    size_t digits = 0;
    for (; i < length && IsDigitChar(text[i]); ++i, ++digits)
        number += static_cast<char>(text[i]);
    if (i < length && text[i] == '.') {
        number += '.';
        for (++i; i < length && IsDigitChar(text[i]); ++i, ++digits)
            number += static_cast<char>(text[i]);
    }
    if (digits == 0)
        return false;
    // The exponent is collected apart and joined only if it has a digit. In "12em" the "e" is
    // followed by none, so the number stays 12, while "12e2" becomes 1200.
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < length && (text[j] == '+' || text[j] == '-'))
            exponent += static_cast<char>(text[j++]);
        size_t exponentDigits = 0;
        for (; j < length && IsDigitChar(text[j]); ++j, ++exponentDigits)
            exponent += static_cast<char>(text[j]);
        if (exponentDigits > 0)
            number += exponent;
    }
    // std::from_chars reads a point as the decimal sign in every locale, which keeps a script's
    // numbers the same on each user's system.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = number[0] == '-' ? -HUGE_VALL : HUGE_VALL;
    else if (result.ec != std::errc())
        return false;
    return true;
}

// Numbers are 64-bit whole numbers (the "%ld" of the language on a 64-bit
// system). The running value is a long double, whose 64-bit mantissa holds
// every such number exactly.
constexpr long double kNumberLimit = 9223372036854775808.0L;  // 2^63

// The range is lopsided: -2^63 fits and 2^63 does not, since the largest long long is 2^63 - 1. An
// infinity fails too, which is how TermValue turns away a number too large for LeadingReal.
bool FitsNumber(long double value)
{
    return value >= -kNumberLimit && value < kNumberLimit;
}

// A Number term: the leading number truncated toward zero; false when the
// text holds none or the number does not fit in 64 bits.
bool TermValue(const wxString& text, long long& value)
{
    long double real = 0;
    if (!LeadingReal(text, real))
        return false;
    // Truncation comes before the range test, and the test before the cast, because converting a
    // real outside the range of long long is undefined. "2.9" gives 2 and "-2.9" gives -2.
    real = std::trunc(real);
    if (!FitsNumber(real))
        return false;
    value = static_cast<long long>(real);
    return true;
}

// The leading whole number of a text (blanks, sign, digits; 0 when there is
// none), held at the ends of the range instead of overflowing.
long long LeadingWhole(const wxString& text)
{
    size_t i = 0;
    const size_t length = text.length();
    while (i < length && IsBlankChar(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Digits are gathered as a positive value and the sign is applied at the end. The value never
    // exceeds LLONG_MAX, so negating it cannot overflow.
    long long value = 0;
    for (; i < length && IsDigitChar(text[i]); ++i) {
        const int digit = static_cast<int>(text[i] - '0');
        // Tests before multiplying, so the product never overflows. Once the value is LLONG_MAX
        // every further digit keeps it there, as it is larger than (LLONG_MAX - digit) / 10.
        value = value > (LLONG_MAX - digit) / 10 ? LLONG_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

// Makes the engine's model the current one while the script runs.
class CurrentModel
{
public:
    // The previous model is kept and put back by the destructor, so each way out of the scope
    // restores it. Copying is disabled because a second copy would restore it twice.
    explicit CurrentModel(MModel* model) : m_old(MModel::SetCurrent(model)) {}
    ~CurrentModel() { MModel::SetCurrent(m_old); }
    CurrentModel(const CurrentModel&) = delete;
    CurrentModel& operator=(const CurrentModel&) = delete;

private:
    MModel* m_old;
};

// The value text by which RunVar recognises a declaration that creates an element instead of
// naming an existing one.
const char* const kNewElement = "<<new_element>>";
const char* const kOutputFile = "OUTPUTFILE";
const char* const kDefaultOutputName = "korvantascript.out";

} // namespace

// The model may be null here; Execute checks for that before anything uses it. An empty start uuid
// stands for the root of the model.
KLEngine::KLEngine(AX_ModelManager& manager, const wxString& startUuid, KLCode& code,
                   const ScriptLimits& limits)
    : m_manager(manager), m_model(manager.GetModel()), m_code(code), m_limits(limits),
      m_startUuid(startUuid)
{
}

KLEngine::~KLEngine() = default;

// --- small operations ---

void KLEngine::Unquote(wxString& text)
{
    // A lone quote is left as it is. From two characters on, one quote is taken from each end
    // independently, so the text \"\" becomes empty; the second test guards against a text that
    // the first removal emptied.
    if (text.length() <= 1)
        return;
    if (text[0] == '"')
        text.erase(0, 1);
    if (!text.empty() && text.Last() == '"')
        text.RemoveLast();
}

// Accepts digits and signs only. A decimal point disqualifies the text, so EvalCondition compares
// "1.5" with "1.2" as text and not as numbers.
bool KLEngine::IsNumberText(const wxString& text)
{
    for (wxUniChar c : text)
        if (!IsDigitChar(c.GetValue()) && c != '+' && c != '-')
            return false;
    return true;
}

// For "a.name" this is "a"; an operand with no dot comes back whole.
wxString KLEngine::BaseName(const wxString& operand)
{
    return operand.BeforeFirst('.');
}

// Keeps the first error and ignores later ones, so callers further up may report their own more
// general message without hiding the cause. Only the first "%s" of the message is replaced, and a
// message without one gets the argument appended in quotes. Callers with nothing to name pass
// "!!!" as the argument.
void KLEngine::SetError(const wxString& message, const wxString& argument)
{
    if (!m_error.empty())
        return;
    wxString text = message;
    if (!text.Contains("%s"))
        text += " '%s'";
    const size_t at = text.find("%s");
    // The argument is a name, a path or a piece of the script: shown whole,
    // with no control character acting on the display.
    m_error = text.Left(at) + CharacterRule::VisibleName(argument) + text.Mid(at + 2);
    // The line is that of the statement begun last, which RunStatement records before it runs the
    // node.
    m_errorLine = m_currentLine;
}

bool KLEngine::CheckNotType(const wxString& operand)
{
    if (!IsTypeName(operand))
        return true;
    SetError("Type '%s' not expected here", operand);
    return false;
}

// Callers pass the length a text would have after the next append, so an oversized value is
// refused before it is built.
bool KLEngine::CheckLength(size_t length)
{
    if (length <= m_limits.maxValueLength)
        return true;
    SetError("Value too long%s", "!!!");
    return false;
}

// --- running ---

bool KLEngine::Execute()
{
    // Until a statement runs, an error belongs to the script as a whole.
    const int scriptLine = std::max(1, m_code.m_script.m_line);
    m_currentLine = scriptLine;
    if (!m_model) {
        SetError("No model is open%s", "!!!");
        return false;
    }
    // Stays in force until Execute returns, so closing the output and reporting the changed
    // members still happen with this model current.
    CurrentModel current(m_model);
    const wxString start = m_startUuid.empty() ? m_model->GetRoot()->m_uuid : m_startUuid;

    // The first thunk is the global scope. m_global points at it, and FindSymbol falls back to it
    // from inside a subroutine, whose own boundary hides everything else.
    bool ok = PushThunk(&m_code, true);
    m_global = m_thunks.empty() ? nullptr : m_thunks.back().get();
    // While this is set, RunSet sends every assignment to SetSystemVariable, so the declarations
    // can assign only the output file and not ordinary variables.
    m_inDeclare = true;
    // The language has no separate truth type here: TRUE and FALSE are Number symbols holding 1
    // and 0, found like any other global.
    AddSymbol(std::make_unique<Symbol>("Number", "TRUE", "1"));
    AddSymbol(std::make_unique<Symbol>("Number", "FALSE", "0"));
    for (auto& statement : m_code.m_declare) {
        if (!ok)
            break;
        ok = RunStatement(statement.get());
    }
    m_inDeclare = false;
    // The default output file is opened for the script, not for the last
    // declaration.
    m_currentLine = scriptLine;
    if (ok && !m_output)
        ok = OpenOutput(ScriptDirectory() + "/" + kDefaultOutputName, kDefaultOutputName, true);
    if (ok) {
        std::vector<std::unique_ptr<Symbol>> arguments;
        arguments.push_back(std::make_unique<Symbol>("String", "rootid", start));
        ok = CallSub(m_code.m_script, std::move(arguments));
    }
    // CloseOutput stands first so that it runs even after a failure; with the operands swapped, a
    // failed script would skip it. A failed close also turns a successful run into a failed one.
    ok = CloseOutput() && ok;
    ShowChangedMembers();
    // Cleared before the thunks go, because it points into the first of them and would otherwise
    // dangle.
    m_global = nullptr;
    while (!m_thunks.empty())
        PopThunk();
    return ok;
}

// The single gate for statements: it counts the step and notes the line for error messages. With
// m_stop set it does nothing and reports success, so the callers unwind without raising an error.
bool KLEngine::RunStatement(BaseOp* node)
{
    if (!node)
        return false;
    if (m_stop)
        return true;
    m_currentLine = node->m_line;
    // The count covers the whole run, nested blocks and subroutines included, and is never reset
    // here, so a script that calls or loops at length still ends.
    if (++m_steps > m_limits.maxSteps) {
        SetError("Script step limit exceeded%s", "!!!");
        return false;
    }
    switch (node->m_kind) {
    case OpKind::Var: return RunVar(static_cast<VarOp&>(*node));
    case OpKind::Set: return RunSet(static_cast<SetOp&>(*node));
    case OpKind::Remove: return RunRemove(static_cast<RemoveOp&>(*node));
    case OpKind::For: return RunFor(static_cast<ForOp&>(*node));
    case OpKind::If: return RunIf(static_cast<IfOp&>(*node));
    case OpKind::Is: return EvalCondition(static_cast<IsOp&>(*node));
    case OpKind::Downcast: return RunDowncast(static_cast<DowncastOp&>(*node));
    case OpKind::Call: return RunCall(static_cast<CallOp&>(*node));
    case OpKind::Print: return RunPrint(static_cast<PrintOp&>(*node));
    // Return sets both flags and Exit only m_stop. RunCall clears the pair when it sees
    // m_returning, so a return ends one subroutine, while an exit keeps unwinding up to Execute.
    case OpKind::Return:
        m_returning = true;
        m_stop = true;
        return true;
    case OpKind::Exit:
        m_stop = true;
        return true;
    default: return false;
    }
}

// Each run of a block gets a fresh scope that is not a boundary: names of the surrounding code
// stay visible, and a variable declared in a loop body can be declared again on the next pass.
bool KLEngine::RunBlock(OpList& list)
{
    if (m_stop)
        return true;
    if (!PushThunk(&list, false))
        return false;
    bool ok = true;
    for (auto& statement : list) {
        if (!RunStatement(statement.get())) {
            ok = false;
            break;
        }
    }
    PopThunk();
    return ok;
}

// Runs a subroutine in a boundary scope, so it sees its arguments, its own variables and the
// globals, but not the caller's variables. The arguments must already be evaluated, since the
// caller's names cannot be found once the new scope is on top.
bool KLEngine::CallSub(SubDef& sub, std::vector<std::unique_ptr<Symbol>> arguments)
{
    if (m_stop)
        return true;
    // Depth is raised before the test and lowered again on failure, to keep the count balanced. If
    // PushThunk failed, it has already set the error and the call to SetError here changes
    // nothing.
    if (++m_callDepth > m_limits.maxCallDepth || !PushThunk(&sub, true)) {
        SetError("Thunk stack overflow error%s", "!!!");
        --m_callDepth;
        return false;
    }
    for (auto& argument : arguments)
        AddSymbol(std::move(argument));
    bool ok = true;
    for (auto& statement : sub.m_statements) {
        if (!RunStatement(statement.get())) {
            ok = false;
            break;
        }
    }
    PopThunk();
    --m_callDepth;
    return ok;
}

// Only the innermost scope is searched for a clash, so a block may declare a name that an outer
// scope already uses and hide it there until the block ends.
bool KLEngine::RunVar(VarOp& node)
{
    if (FindLocalSymbol(node.m_name)) {
        SetError("Cannot declare already defined id '%s'.", node.m_name);
        return false;
    }
    wxString value;
    if (node.m_value == kNewElement) {
        wxString container;
        if (!Evaluate(node.m_extra, container) || !CreateElement(node.m_type, container, value))
            return false;
    } else if (!Evaluate(node.m_value, value)) {
        return false;
    }
    // A variable of an element type holds the element's uuid as text. Checking it here means that
    // such a variable names an element of the model from the moment it is declared.
    if (IsElementType(node.m_type) && !m_model->FindElement(value)) {
        SetError("element '%s' not found in the model", node.m_name);
        return false;
    }
    AddSymbol(std::make_unique<Symbol>(node.m_type, node.m_name, value));
    return true;
}

// Assigns to the output file variable, a plain variable or an element, in that order of testing.
// The target symbol also steers EvalExpression: arithmetic if its type is Number, joining of text
// otherwise.
bool KLEngine::RunSet(SetOp& node)
{
    const bool system = node.m_target == kOutputFile;
    // Stays null for the output file, which has no symbol; EvalExpression then treats the value as
    // text. Past the system variable branch the symbol is known to be set.
    Symbol* symbol = nullptr;
    if (!system) {
        const wxString base = BaseName(node.m_target);
        symbol = FindSymbol(base);
        if (!symbol) {
            SetError("Undefined lvalue string '%s'", base);
            return false;
        }
    }
    wxString value;
    if (!EvalExpression(symbol, node.m_terms, value))
        return false;
    if (m_inDeclare || system)
        return SetSystemVariable(node.m_target, value);
    if (IsCoreType(symbol->type))
        return SetSymbolValue(node.m_target, value);
    if (!AssignElement(node.m_target, value)) {
        SetError("Cannot set '%s'", node.m_target);
        return false;
    }
    return true;
}

bool KLEngine::RunRemove(RemoveOp& node)
{
    wxString uuid;
    if (!Evaluate(node.m_operand, uuid))
        return false;
    // Done before the deletion, because the engine must not go on using an element that is about
    // to be destroyed. The changed members are noted first as well, while the element can still be
    // read.
    ForgetCurrentElement();
    if (const MElement* element = m_model->FindElement(uuid))
        NoteMembersChanged(*element);
    // As the model tree deletes: the relationships that connect the removed
    // tree and every diagram record and shape that shows any of it go with
    // it, so that nothing is left pointing at nothing.
    if (!m_manager.DeleteElement(uuid)) {
        SetError("Cannot remove '%s'", uuid);
        return false;
    }
    return true;
}

// Walks a selection fixed before the first pass, so elements the body adds to the list are not
// visited. The iterator lives in the surrounding scope for the length of the loop and holds the
// uuid of the element whose turn it is.
bool KLEngine::RunFor(ForOp& node)
{
    if (FindLocalSymbol(node.m_iterator)) {
        SetError("Cannot use already defined id '%s' as loop iterator.", node.m_iterator);
        return false;
    }
    std::vector<MElement*> list;
    MElement* owner = nullptr;
    if (!ResolveList(node.m_listOperand, list, owner))
        return false;
    // Copied now, because the body may remove the owner and leave the pointer dangling; the uuid
    // and list name let each pass look the element up afresh.
    const wxString ownerUuid = owner->m_uuid;
    const wxString listName = node.m_listOperand.AfterFirst('.');
    // The selection keeps uuids: an element that the body removes is skipped
    // when its turn comes, never touched.
    std::vector<wxString> selection;
    // The type "Element" takes every kind, any other type only elements whose kind name is the
    // same.
    for (const MElement* element : list)
        if (element && (node.m_type == wxS("Element") || element->GetKindName() == node.m_type))
            selection.push_back(element->m_uuid);

    auto owned = std::make_unique<Symbol>(node.m_type, node.m_iterator, wxString());
    // The thunk takes ownership on the next line; this plain pointer stays valid until
    // RemoveSymbol, as blocks run by the body push and pop scopes above that one.
    Symbol* iterator = owned.get();
    AddSymbol(std::move(owned));
    // Nested loops share these two members, so the outer loop's ends of the selection are saved
    // here and restored below, also when the body fails.
    const wxString savedFirst = m_iterFirst;
    const wxString savedLast = m_iterLast;
    m_iterFirst = selection.empty() ? wxString() : selection.front();
    m_iterLast = selection.empty() ? wxString() : selection.back();

    bool ok = true;
    for (const wxString& uuid : selection) {
        MElement* element = FindSelected(uuid, ownerUuid, listName);
        if (!element)
            continue;
        iterator->value = uuid;
        // The current element and the change count noted with it belong together and are restored
        // as a pair, so that an outer loop gets its own back after an inner one.
        MElement* previous = m_currentElement;
        const unsigned long previousSeen = m_currentSeen;
        m_currentElement = element;
        m_currentSeen = m_changes;
        ok = RunBlock(node.m_children);
        m_currentElement = previous;
        m_currentSeen = previousSeen;
        if (!ok || m_stop)
            break;
    }
    m_iterFirst = savedFirst;
    m_iterLast = savedLast;
    // Removing the iterator frees its name, so a later loop in the same scope can use it again
    // without the clash check above failing.
    RemoveSymbol(iterator);
    return ok;
}

bool KLEngine::RunIf(IfOp& node)
{
    // Starts as true so that a first condition joined as "and" gives just its own result. The
    // first condition never ends the loop: when it is false, an "or" after it may still make the
    // whole true.
    bool value = true;
    bool first = true;
    for (auto& item : node.m_conditions) {
        auto& condition = static_cast<IsOp&>(*item);
        if (!EvalCondition(condition))
            return false;
        if (condition.m_conjunction == wxS("or")) {
            value = value || condition.m_result;
            if (!first && value)
                break;
        } else {
            value = value && condition.m_result;
            if (!first && !value)
                break;
        }
        first = false;
    }
    return RunBlock(value ? node.m_children : node.m_else);
}

// Leaves its answer in the node's m_result, where RunIf picks it up; the return value tells only
// whether the evaluation worked. A type name on the right asks for the kind of the element on the
// left, anything else compares two values.
bool KLEngine::EvalCondition(IsOp& node)
{
    node.m_result = false;
    if (!CheckNotType(node.m_left))
        return false;
    bool result = false;
    if (IsTypeName(node.m_right)) {
        MElement* element = nullptr;
        if (!ResolveElement(node.m_left, element))
            return false;
        result = element->GetKindName() == node.m_right;
    } else {
        wxString left;
        wxString right;
        if (!Evaluate(node.m_left, left) || !Evaluate(node.m_right, right))
            return false;
        int order = 0;
        // One side that looks like a number is enough for a numeric comparison. "10" and "9" give
        // 10 > 9, where a comparison as text would put "10" first.
        if (IsNumberText(left) || IsNumberText(right)) {
            const long long a = LeadingWhole(left);
            const long long b = LeadingWhole(right);
            order = a < b ? -1 : (a > b ? 1 : 0);
        } else {
            order = left.Cmp(right);
        }
        switch (node.m_comparison) {
        case Comparison::Above: result = order > 0; break;
        case Comparison::Below: result = order < 0; break;
        default: result = order == 0; break;
        }
    }
    node.m_result = node.m_negate ? !result : result;
    return true;
}

// Adds a second name, with the narrower type, for an element that the source already denotes. The
// element is unchanged, and its kind must equal the requested type exactly.
bool KLEngine::RunDowncast(DowncastOp& node)
{
    if (FindLocalSymbol(node.m_newName)) {
        SetError("Cannot use already defined id '%s'.", node.m_newName);
        return false;
    }
    MElement* element = nullptr;
    if (!ResolveElement(node.m_source, element))
        return false;
    if (element->GetKindName() != node.m_type) {
        SetError("cannot downcast to type '%s'", node.m_type);
        return false;
    }
    AddSymbol(std::make_unique<Symbol>(node.m_type, node.m_newName, element->m_uuid));
    return true;
}

bool KLEngine::RunCall(CallOp& node)
{
    SubDef* sub = nullptr;
    // The main script can be called by its own name, and it is looked at before the subroutines,
    // so it wins if one of them has the same name.
    if (node.m_name == m_code.m_script.m_name) {
        sub = &m_code.m_script;
    } else {
        for (auto& candidate : m_code.m_subs) {
            if (candidate->m_name == node.m_name) {
                sub = candidate.get();
                break;
            }
        }
    }
    if (!sub) {
        SetError("calling undefined subroutine '%s'", node.m_name);
        return false;
    }
    std::vector<std::unique_ptr<Symbol>> arguments;
    // Arguments pair with parameters by position. The index outlives the loop because the count
    // check afterwards uses it: any argument or parameter left over means the numbers differ.
    size_t i = 0;
    for (; i < node.m_args.size() && i < sub->m_params.size(); ++i) {
        const CallArg& argument = node.m_args[i];
        const ParamDef& param = sub->m_params[i];
        // A ref argument must be a bare variable name, since the parameter stands for the caller's
        // symbol itself; an expression or an element's property has no symbol to stand for.
        if (param.ref) {
            if (argument.expression) {
                SetError("expression not allowed in ref argument '%s'.", param.name);
                return false;
            }
            if (argument.text.Contains(".")) {
                SetError("cannot have element property as ref argument '%s'.", param.name);
                return false;
            }
            Symbol* caller = FindSymbol(argument.text);
            if (!caller) {
                SetError("unable to resolve element in call expression '%s'", argument.text);
                return false;
            }
            // Types must match, except that an "Element" parameter takes a variable of any element
            // type.
            if (caller->type != param.type &&
                !(param.type == wxS("Element") && IsElementType(caller->type))) {
                SetError("type mismatch in call argument '%s'", caller->name + " " + caller->type);
                return false;
            }
            auto symbol = std::make_unique<Symbol>(param.type, param.name, "REF");
            // The pointer stays valid for the whole call, because the caller's symbol lives in a
            // scope below the subroutine's, and that one is popped first.
            symbol->alias = caller;
            arguments.push_back(std::move(symbol));
        } else {
            wxString value;
            // An empty text is skipped, as Evaluate treats an empty operand as an error; the value
            // then starts out empty.
            if (!argument.text.empty() && !Evaluate(argument.text, value))
                return false;
            auto symbol = std::make_unique<Symbol>(param.type, param.name, value);
            // The new symbol is passed as the target so that the parameter's type decides between
            // arithmetic and joining of text, just as in an assignment.
            if (argument.expression) {
                if (!EvalExpression(symbol.get(), argument.expression->m_terms, value))
                    return false;
                symbol->value = value;
            }
            arguments.push_back(std::move(symbol));
        }
    }
    if (i < node.m_args.size() || i < sub->m_params.size()) {
        SetError("illegal number of arguments in call '%s'.", node.m_name);
        return false;
    }
    const bool ok = CallSub(*sub, std::move(arguments));
    // A return has done its work once the subroutine is left, so both flags are cleared and the
    // caller's next statement runs. After an exit m_returning is not set, and m_stop stays.
    if (m_returning) {
        m_returning = false;
        m_stop = false;
    }
    return ok;
}

// Joins all items before writing, so a statement whose last item fails writes nothing at all. When
// no output is open, the items are still evaluated but their text is dropped.
bool KLEngine::RunPrint(PrintOp& node)
{
    wxString text;
    for (const wxString& item : node.m_items) {
        wxString value;
        if (!Evaluate(item, value) || !CheckLength(text.length() + value.length()))
            return false;
        text += value;
    }
    if (text.empty() || !m_output)
        return true;
    return WriteOutput(text);
}

// --- values ---

bool KLEngine::Evaluate(const wxString& operand, wxString& value)
{
    if (operand.empty()) {
        SetError("Unable to resolve expression '%s'", operand);
        return false;
    }
    if (!CheckNotType(operand))
        return false;
    const wxUniChar first = operand[0];
    // Literals are picked out by their first character, before the search for a dot; otherwise
    // "1.5" or a quoted text with a dot in it would be taken for a property of an element.
    if (first == '"' || first == '*' || first == '+' || first == '-' || first == '/' ||
        IsDigitChar(first.GetValue())) {
        value = operand;
    } else if (!operand.Contains(".")) {
        const Symbol* symbol = FindSymbol(operand);
        if (!symbol) {
            SetError("Unable to resolve expression '%s'", operand);
            return false;
        }
        value = symbol->value;
    } else {
        MElement* element = nullptr;
        wxString property;
        if (!ResolveElementProperty(operand, element, property))
            return false;
        if (!GetElementProperty(element, property, value)) {
            SetError("cannot resolve property in expression '%s'", operand);
            return false;
        }
    }
    // Applies to all three sources, so callers get the text without its surrounding quotes.
    Unquote(value);
    return true;
}

// Applies the terms strictly from left to right, with no precedence: + 2, + 3, * 4 gives (2 + 3) *
// 4 = 20. For text the only operator is "+", which appends.
bool KLEngine::EvalExpression(const Symbol* target, const std::vector<ExprTerm>& terms,
                              wxString& value)
{
    value.clear();
    const bool numeric = target && target->type == wxS("Number");
    // Each operand is a whole number, but the running value keeps its fraction until the end: 7 /
    // 2 * 2 goes through 3.5 to 7, where whole-number division would give 6.
    long double running = 0;
    for (const ExprTerm& term : terms) {
        wxString operand;
        if (!Evaluate(term.operand, operand))
            return false;
        if (!numeric) {
            if (term.op != wxS("+")) {
                SetError("Illegal operator '%s' for String lvalue", term.op);
                return false;
            }
            if (!CheckLength(value.length() + operand.length()))
                return false;
            value += operand;
            continue;
        }
        long long number = 0;
        if (!TermValue(operand, number)) {
            SetError("Illegal number value '%s'", operand);
            return false;
        }
        if (term.op == wxS("+")) {
            running += static_cast<long double>(number);
        } else if (term.op == wxS("-")) {
            running -= static_cast<long double>(number);
        } else if (term.op == wxS("*")) {
            running *= static_cast<long double>(number);
        } else if (term.op == wxS("/")) {
            // Tests the truncated operand, so dividing by "0.5" is reported as a division by zero
            // too.
            if (number == 0) {
                SetError("Division by zero%s", "!!!");
                return false;
            }
            running /= static_cast<long double>(number);
        } else {
            SetError("Illegal operator '%s' for Number lvalue", term.op);
            return false;
        }
        // A result that leaves the range is named as a result, so the user
        // does not look for its digits in the script.
        if (!FitsNumber(std::trunc(running))) {
            SetError("Number result out of range '%s'",
                     wxString::Format("%.0Lf", std::trunc(running)));
            return false;
        }
    }
    if (numeric)
        value = wxString::Format("%lld", static_cast<long long>(std::trunc(running)));
    return true;
}

// --- scopes ---

bool KLEngine::PushThunk(const void* runs, bool boundary)
{
    if (static_cast<int>(m_thunks.size()) >= m_limits.maxThunks) {
        SetError("Thunk stack overflow error%s", "!!!");
        return false;
    }
    auto thunk = std::make_unique<Thunk>(runs, boundary);
    thunk->m_previous = m_thunks.empty() ? nullptr : m_thunks.back().get();
    m_thunks.push_back(std::move(thunk));
    return true;
}

// Destroys the scope with the symbols it owns, so no pointer got from FindSymbol for one of them
// may be used afterwards.
void KLEngine::PopThunk()
{
    if (!m_thunks.empty())
        m_thunks.pop_back();
}

void KLEngine::AddSymbol(std::unique_ptr<Symbol> symbol)
{
    if (!m_thunks.empty())
        m_thunks.back()->AddSymbol(std::move(symbol));
}

void KLEngine::RemoveSymbol(const Symbol* symbol)
{
    if (!m_thunks.empty())
        m_thunks.back()->RemoveSymbol(symbol);
}

// Searches from the innermost scope outward, up to and including the nearest boundary, then the
// globals. The first match wins, so an inner name hides an outer one.
Symbol* KLEngine::FindSymbol(const wxString& name) const
{
    for (auto it = m_thunks.rbegin(); it != m_thunks.rend(); ++it) {
        if (Symbol* symbol = (*it)->FindSymbol(name))
            return symbol;
        if ((*it)->IsBoundary())
            break;
    }
    return m_global ? m_global->FindSymbol(name) : nullptr;
}

// Used for clash checks before a declaration; unlike FindSymbol it ignores outer scopes and
// globals.
Symbol* KLEngine::FindLocalSymbol(const wxString& name) const
{
    return m_thunks.empty() ? nullptr : m_thunks.back()->FindSymbol(name);
}

bool KLEngine::SetSymbolValue(const wxString& name, const wxString& value)
{
    Symbol* symbol = FindSymbol(name);
    if (!symbol) {
        SetError("Undefined symbol '%s'", name);
        return false;
    }
    symbol->value = value;
    return true;
}

// --- output ---

namespace {

bool IsControlCharacter(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace

// The output file can be set once per run, since there is one stream and a second name is refused
// while it is open. A relative name is placed under the script directory; OpenOutput judges
// whether the result is allowed.
bool KLEngine::SetSystemVariable(const wxString& name, const wxString& value)
{
    if (name != kOutputFile) {
        SetError("Unknown system variable '%s'", name);
        return false;
    }
    if (m_output) {
        SetError("Output file already open. Cannot open '%s'", value);
        return false;
    }
    if (value.empty()) {
        SetError("Illegal output file name '%s'", value);
        return false;
    }
    // No file name holds a control character: the system would end the name
    // at a NUL and write another file than the one named, and the others
    // cannot be seen or typed where the user looks for the file.
    for (const wxUniChar c : value) {
        if (IsControlCharacter(c)) {
            SetError(wxString::Format("Illegal output file name '%%s' (a file name holds no "
                                      "control characters; this one holds U+%04X)",
                                      static_cast<unsigned>(c.GetValue())),
                     value);
            return false;
        }
    }
    wxString path = value;
    path.Replace("\\", "/");
    if (!path.StartsWith("/"))
        path = ScriptDirectory() + "/" + path;
    return OpenOutput(path, value, false);
}

wxString KLEngine::ScriptDirectory() const
{
    // Backslashes are turned into slashes first, so that the trailing separator and the leading
    // "/" are recognised in either style.
    wxString directory = ExpandScriptPath(m_model->GetProperties().scriptDir);
    directory.Replace("\\", "/");
    StripTrailingSeparator(directory);
    // A model that names no script folder (nothing, the lone separator of
    // the settings' default, or a folder relative to wherever the program
    // was started) writes where the program's logs go, never into the file
    // system's root or the working folder.
    if (directory.empty() || directory == "/" || !directory.StartsWith("/"))
        return LogFolder();
    return directory;
}

namespace {

// The path with every symbolic link and ".." resolved; false when a part of
// it does not exist.
bool RealPath(const wxString& path, std::string& resolved)
{
    if (path.empty())
        return false;
    // With a null buffer realpath allocates the result itself, which is why it has to be released
    // with free below.
    char* real = ::realpath(path.utf8_str().data(), nullptr);
    if (!real)
        return false;
    resolved = real;
    std::free(real);
    return true;
}

// Expects both paths already resolved and compares them as text. The separator test matters: for
// directory "/a/b", "/a/b/c" passes, while "/a/bcd" shares the prefix but has "c" where the "/"
// must be. The directory itself does not count as inside.
bool IsInside(const std::string& path, const std::string& directory)
{
    if (directory == "/")
        return path.size() > 1 && path[0] == '/';
    return path.size() > directory.size() + 1 && path.compare(0, directory.size(), directory) == 0 &&
           path[directory.size()] == '/';
}

} // namespace

bool KLEngine::OpenOutput(const wxString& path, const wxString& given, bool isDefault)
{
    // The script directory may be unset or missing: then nothing is written,
    // and least of all somewhere else. A script may come from anyone, so it
    // writes only inside the script directory and never replaces a file of
    // the user's elsewhere; the message says so, so the user knows where to
    // point the output instead.
    const auto refuse = [&](bool illegal) {
        // For the default output the user gave no name, so the message never calls the name
        // illegal and shows the full path instead.
        if (illegal && !isDefault)
            SetError("Illegal output file name '%s'", given);
        else
            SetError("Cannot open output file '%s'", path);
        return false;
    };
    const auto refuseOutside = [&] {
        if (isDefault)
            return refuse(false);
        SetError("Illegal output file name '%s' (an output file must lie inside the script "
                 "directory '" + CharacterRule::VisibleName(ScriptDirectory()) + "')",
                 given);
        return false;
    };
    const wxString leaf = path.AfterLast('/');
    if (leaf.empty() || leaf == wxS(".") || leaf == wxS(".."))
        return refuse(true);
    // A script directory set with a control character in its name cannot be
    // opened as named either.
    if (std::any_of(path.begin(), path.end(), IsControlCharacter))
        return refuse(false);
    std::string directory;
    std::string parent;
    // The parent is resolved without the leaf because the file itself may not exist yet, and
    // realpath fails on a missing path. The script directory is resolved as well, so that both
    // sides of the comparison are in the same form.
    if (!RealPath(ScriptDirectory(), directory) || !RealPath(DirectoryOf(path), parent))
        return refuse(false);
    std::string target = parent + (parent == "/" ? "" : "/") + std::string(leaf.utf8_str().data());
    struct stat info {};
    // An existing symbolic link is replaced by the path it leads to, so the check below looks at
    // the place that would be written and not at where the link lies. A link that leads nowhere is
    // refused.
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        !RealPath(wxString::FromUTF8(target), target))
        return refuse(false);
    if (!IsInside(target, directory))
        return refuseOutside();
    // O_TRUNC empties an existing file at once, so this must come after all checks. Links were
    // resolved above, so O_NOFOLLOW makes the open fail if the last part of the path is a link
    // after all.
    const int handle =
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (handle < 0)
        return refuse(false);
    // On success the stream owns the descriptor and closes it; on failure it is still ours and
    // must be closed by hand.
    std::FILE* file = ::fdopen(handle, "wb");
    if (!file) {
        ::close(handle);
        return refuse(false);
    }
    m_output.reset(file);
    m_outputFileName = path;
    return true;
}

bool KLEngine::WriteOutput(const wxString& text)
{
    // Text files carry CR LF line ends on every platform.
    // Always UTF-8 a reader can decode: a character no text file should hold
    // (a control character, a lone surrogate, a non-character) is written
    // as U+FFFD.
    const std::string bytes = TextFile::ToCrLf(CharacterRule::ToUtf8(text));
    // Subtracting avoids the overflow that adding the sizes could cause, and the difference cannot
    // go below zero because the total grows only after this test. With a limit of 100 and 90
    // written, 10 more bytes pass and 11 are refused whole. The size counts the converted bytes,
    // added carriage returns included.
    if (bytes.size() > m_limits.maxOutputBytes - m_outputBytes) {
        SetError("Output size limit exceeded%s", "!!!");
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_output.get()) != bytes.size()) {
        SetError("Cannot write output file '%s'", m_outputFileName);
        return false;
    }
    m_outputBytes += bytes.size();
    return true;
}

bool KLEngine::CloseOutput()
{
    // The stream is released before fclose, so m_output no longer owns it and cannot close it a
    // second time. The result matters because fclose flushes buffered text, and a full disk may
    // show up only here. With no output open there is nothing to fail.
    if (!m_output || std::fclose(m_output.release()) == 0)
        return true;
    SetError("Cannot write output file '%s'", m_outputFileName);
    return false;
}
