/*
 * Runs a scanner and parser pair over a text in memory and packs the result into a ParseOutcome
 * that tests compare as text and numbers. ParseCSharp, ParseC and ParseVB pick the pair, a default
 * path and the title for the failure message, and RunParser does the work. Dump writes the records
 * through DumpClass, DumpVariable and DumpMethod, with line breaks in named fields escaped by
 * Field. DumpCase and FailCase are the rows of the parameterised tests built on these outcomes.
 */
#pragma once
// Shared by the parser tests: runs a language parser over a text and writes
// its records as a compact text, one line per record and member, so a table
// of cases can compare whole results at once.

#include "reverse/AX_BaseParse.h"
#include "reverse/AX_CParse.h"
#include "reverse/AX_CScan.h"
#include "reverse/AX_CSharpParse.h"
#include "reverse/AX_CSharpScan.h"
#include "reverse/AX_VBParse.h"
#include "reverse/AX_VBScan.h"
#include "reverse/ParseFailureText.h"

#include <memory>
#include <string>

namespace revtest {

// Goes through UTF-8 so that comparisons and failure output work on a std::string whatever the
// current locale is.
inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Keeps a multi-line body or comment on one dumped line. Backslashes are not doubled, so a real
// line break and the two characters \n in the source look the same in the dump.
inline wxString Escaped(const wxString& text)
{
    wxString out = text;
    out.Replace("\n", "\\n");
    out.Replace("\t", "\\t");
    return out;
}

// The separator depends on the index, so empty items stay visible: {"", "a"} gives ",a".
inline wxString Joined(const std::vector<wxString>& items, const char* separator = ",")
{
    wxString out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? separator : "") + items[i];
    return out;
}

inline void Field(wxString& out, const char* key, const wxString& value)
{
    if (!value.empty())
        out += wxString(" ") + key + "=" + Escaped(value);
}

// The type is written even when empty, and the initial value follows it directly, as in "var x :
// int = 1 mods=public".
inline wxString DumpVariable(const AN_Variable& v)
{
    wxString out = "  var " + v.name + " : " + v.type;
    if (!v.value.empty())
        out += " = " + Escaped(v.value);
    Field(out, "mods", Joined(v.modifiers));
    Field(out, "doc", v.comment);
    Field(out, "attr", v.attributeText);
    return out + "\n";
}

// The return type and its colon are left out when the parser set none. Parameters read "int a, int
// b=2", and their default values are not escaped.
inline wxString DumpMethod(const AN_Method& m)
{
    wxString args;
    for (const auto& a : m.arguments) {
        if (!args.empty())
            args += ", ";
        args += a->type + " " + a->name;
        if (!a->defaultValue.empty())
            args += "=" + a->defaultValue;
    }
    wxString out = "  op " + m.name + "(" + args + ")";
    if (!m.returnType.empty())
        out += " : " + m.returnType;
    Field(out, "mods", Joined(m.modifiers));
    if (m.isConstructor)
        out += " ctor";
    if (m.isDestructor)
        out += " dtor";
    Field(out, "tmpl", m.functionTemplate);
    Field(out, "init", m.initializer);
    Field(out, "impl", m.implements);
    Field(out, "handles", m.handles);
    Field(out, "lib", m.externalLibrary);
    Field(out, "uuid", m.uuid);
    Field(out, "doc", m.comment);
    Field(out, "attr", m.attributeText);
    Field(out, "body", m.body);
    return out + "\n";
}

inline wxString DumpClass(const AN_Class& c)
{
    wxString out = c.keyword + " " + c.name;
    Field(out, "ns", c.namespaceText);
    Field(out, "usings", c.usings);
    Field(out, "mods", Joined(c.modifiers));
    std::vector<wxString> bases;
    for (const auto& b : c.baseClasses)
        bases.push_back(b.modifier.empty() ? b.name : b.modifier + " " + b.name);
    Field(out, "bases", Joined(bases));
    Field(out, "realizes", Joined(c.realizations));
    Field(out, "deps", Joined(c.dependencies));
    std::vector<wxString> parameters;
    for (const auto& p : c.templateParameters) {
        wxString one = p->name;
        if (!p->type.empty())
            one += ":" + p->type;
        // A template parameter takes the form name:type{default}, with the last two parts left out
        // when empty.
        if (!p->defaultValue.empty())
            one += "{" + p->defaultValue + "}";
        parameters.push_back(one);
    }
    Field(out, "tparams", Joined(parameters, ";"));
    Field(out, "typedef", c.typedefValue);
    // An outer record without a name is shown as "?", so a record nested in it still differs from
    // one at the top level.
    if (c.outer)
        Field(out, "outer", c.outer->name.empty() ? wxString("?") : c.outer->name);
    Field(out, "doc", c.documentation);
    Field(out, "attr", c.annotations);
    out += "\n";
    for (const auto& v : c.attributes)
        out += DumpVariable(*v);
    for (const auto& m : c.operations)
        out += DumpMethod(*m);
    return out;
}

inline wxString Dump(const std::vector<std::unique_ptr<AN_Class>>& classes)
{
    wxString out;
    for (const auto& c : classes)
        out += DumpClass(*c);
    return out;
}

// Filled whether the parse succeeds or fails, so a test should look at ok before it reads meaning
// into the error fields.
struct ParseOutcome
{
    bool ok = false;
    wxString dump;
    int code = 1;
    int errorLine = 0;
    int lastValidLine = 0;
    wxString token;
    wxString message;
};

// The parser is given a pointer to the scanner, so the scanner is declared first and outlives it.
// The dump is taken even after a failed parse and then shows the records the parser holds at that
// point. The error fields are read from the scanner, which is where the parser's failure position
// and code end up.
template <typename Scan, typename Parser>
ParseOutcome RunParser(const wxString& source, const wxString& file, const wxString& title)
{
    Scan scan;
    scan.SetText(source);
    scan.Reset();
    Parser parser(&scan, file);
    ParseOutcome outcome;
    outcome.ok = parser.Parse();
    outcome.dump = Dump(parser.classes);
    outcome.code = scan.internalCode;
    outcome.errorLine = scan.ErrorLine();
    outcome.lastValidLine = scan.LastValidLine();
    outcome.token = ReportedToken(scan.token);
    outcome.message = ParseFailureText(title, scan, file);
    return outcome;
}

inline ParseOutcome ParseCSharp(const wxString& source, const wxString& file = "src/Test.cs")
{
    return RunParser<AX_CSharpScan, AX_CSharpParse>(source, file, "C#");
}

// The default path shows in the results: the C parser names its file-level record after the file,
// so expected dumps start with "class util".
inline ParseOutcome ParseC(const wxString& source, const wxString& file = "src/util.c")
{
    return RunParser<AX_CScan, AX_CParse>(source, file, "C");
}

inline ParseOutcome ParseVB(const wxString& source, const wxString& file = "src/Test.vb")
{
    return RunParser<AX_VBScan, AX_VBParse>(source, file, "VB.Net");
}

// One case of a snippet -> record dump table.
struct DumpCase
{
    // Also becomes the test's name, so it must be unique in its table and use only letters, digits
    // and underscores.
    const char* name;
    const char* source;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DumpCase; failures then print the case name instead of raw bytes.
inline void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

// One case of a failure table: the internal code and the line of the error.
struct FailCase
{
    const char* name;
    const char* source;
    int code;
    int errorLine;
};

inline void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

} // namespace revtest
