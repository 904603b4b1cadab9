#pragma once
// A parsed KorvantaScript program: the statements of the declare section, the
// script body and the subs, as a tree of statement nodes. The parser fills it
// once, the executor walks it once; it owns every node in it.

#include <wx/string.h>

#include <memory>
#include <vector>

class BaseOp;

// An ordered list of statement nodes that owns them.
using OpList = std::vector<std::unique_ptr<BaseOp>>;

// Node kinds, in the order the executor dispatches on them.
namespace OpKind {
enum : unsigned char {
    Var = 1,
    Set = 2,
    Remove = 3,
    For = 4,
    If = 5,
    Is = 6,
    Downcast = 7,
    Call = 8,
    Print = 9,
    Return = 10,
    Exit = 11,
};
} // namespace OpKind

// The base of every statement node. The children are the body of a for loop
// or the then part of an if; the line is the one the parser recorded.
class BaseOp
{
public:
    explicit BaseOp(unsigned char kind) : m_kind(kind) {}
    virtual ~BaseOp() = default;
    BaseOp(const BaseOp&) = delete;
    BaseOp& operator=(const BaseOp&) = delete;

    unsigned char m_kind;
    OpList m_children;
    int m_line = 0;
};

// var: declares a variable. The value is the load operand, the init value or
// "<<new_element>>" for create in, whose container operand is the extra one.
class VarOp : public BaseOp
{
public:
    VarOp(const wxString& type, const wxString& name, const wxString& value, const wxString& extra)
        : BaseOp(OpKind::Var), m_type(type), m_name(name), m_value(value), m_extra(extra)
    {
    }
    wxString m_type;
    wxString m_name;
    wxString m_value;
    wxString m_extra;
};

// One operand of an expression with the operator before it ("+" for the first).
struct ExprTerm
{
    wxString operand;
    wxString op;
};

// set: an expression and its target (a variable, variable.property or
// "OUTPUTFILE"; empty for the expression of a call argument).
class SetOp : public BaseOp
{
public:
    explicit SetOp(const wxString& target) : BaseOp(OpKind::Set), m_target(target) {}
    void AddTerm(const wxString& operand, const wxString& op) { m_terms.push_back({operand, op}); }

    std::vector<ExprTerm> m_terms;
    wxString m_target;
};

class RemoveOp : public BaseOp
{
public:
    explicit RemoveOp(const wxString& operand) : BaseOp(OpKind::Remove), m_operand(operand) {}
    wxString m_operand;
};

// for each: the body is the child list.
class ForOp : public BaseOp
{
public:
    ForOp(const wxString& type, const wxString& iterator, const wxString& listOperand)
        : BaseOp(OpKind::For), m_type(type), m_iterator(iterator), m_listOperand(listOperand)
    {
    }
    wxString m_type;
    wxString m_iterator;
    wxString m_listOperand;
};

// Comparison codes of a condition.
namespace Comparison {
enum : unsigned char { Equal = 1, Above = 2, Below = 3 };
} // namespace Comparison

// One condition of an if: a comparison or, when the right side is a type
// name, a type test. The result holds the outcome of the last evaluation.
class IsOp : public BaseOp
{
public:
    IsOp(const wxString& left, const wxString& right, const wxString& conjunction)
        : BaseOp(OpKind::Is), m_left(left), m_right(right), m_conjunction(conjunction)
    {
    }
    wxString m_left;
    wxString m_right;
    wxString m_conjunction;
    bool m_negate = false;
    unsigned char m_comparison = Comparison::Equal;
    bool m_result = true;
};

// if: the conditions, the then part (the child list) and the else part.
class IfOp : public BaseOp
{
public:
    IfOp() : BaseOp(OpKind::If) {}
    OpList m_conditions;
    OpList m_else;
};

class DowncastOp : public BaseOp
{
public:
    DowncastOp(const wxString& source, const wxString& type, const wxString& newName)
        : BaseOp(OpKind::Downcast), m_source(source), m_type(type), m_newName(newName)
    {
    }
    wxString m_source;
    wxString m_type;
    wxString m_newName;
};

// One argument of a call: a single token, or an expression (then the text is
// empty).
struct CallArg
{
    wxString text;
    std::unique_ptr<SetOp> expression;
};

class CallOp : public BaseOp
{
public:
    explicit CallOp(const wxString& name) : BaseOp(OpKind::Call), m_name(name) {}
    void AddArg(CallArg argument) { m_args.push_back(std::move(argument)); }

    wxString m_name;
    std::vector<CallArg> m_args;
};

// print and println: the operand tokens joined; println's last item is a
// quoted line feed.
class PrintOp : public BaseOp
{
public:
    PrintOp() : BaseOp(OpKind::Print) {}
    void AddItem(const wxString& item) { m_items.push_back(item); }
    std::vector<wxString> m_items;
};

class ReturnOp : public BaseOp
{
public:
    ReturnOp() : BaseOp(OpKind::Return) {}
};

class ExitOp : public BaseOp
{
public:
    ExitOp() : BaseOp(OpKind::Exit) {}
};

struct ParamDef
{
    wxString type;
    wxString name;
    bool ref = false;
};

// A sub or the script body.
class SubDef
{
public:
    explicit SubDef(const wxString& name) : m_name(name) {}
    void AddParam(const ParamDef& param) { m_params.push_back(param); }

    wxString m_name;
    OpList m_statements;
    std::vector<ParamDef> m_params;
    // The line of its header; a runtime error that no statement raised (the
    // script's output file cannot be opened or written) is reported there.
    int m_line = 0;
};

class KLCode
{
public:
    KLCode() : m_script("noscript") {}
    KLCode(const KLCode&) = delete;
    KLCode& operator=(const KLCode&) = delete;

    // A null sub is ignored.
    void AddSub(std::unique_ptr<SubDef> sub)
    {
        if (sub)
            m_subs.push_back(std::move(sub));
    }

    OpList m_declare;
    SubDef m_script;
    std::vector<std::unique_ptr<SubDef>> m_subs;
};
