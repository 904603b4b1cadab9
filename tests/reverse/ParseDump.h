/*
 * Turns parsed AN_Class records into plain text that a test can compare with an expected string.
 * DumpClasses runs DumpClass over the records in vector order, and DumpClass writes a header line,
 * then the attributes, then the operations. Named fields pass through Field, which drops empty
 * values, so a record's text grows only with what the parser set. Values go in unescaped, so a
 * line break inside a body or comment also breaks the dumped line.
 */
#pragma once
// Shared by the parser tests: a compact text dump of parsed class records, one
// line per record, member and parameter list, only the fields that are set.

#include "reverse/AN_Class.h"

#include <memory>
#include <vector>

namespace recorddump {

// The separator depends on the text so far, not on the position: {"", "a"} gives "a", while {"a",
// ""} gives "a,".
inline wxString JoinList(const std::vector<wxString>& words, const char* separator = ",")
{
    wxString joined;
    for (const wxString& w : words) {
        if (!joined.empty())
            joined += separator;
        joined += w;
    }
    return joined;
}

inline void Field(wxString& out, const char* label, const wxString& value)
{
    if (!value.empty())
        out += wxString(" ") + label + "=" + value;
}

// Type and name are both written even when empty, so the bar stays in place; two parameters read
// "int|a; int|b=2".
inline wxString DumpArguments(const std::vector<std::unique_ptr<AN_Argument>>& arguments)
{
    wxString out;
    for (const auto& a : arguments) {
        if (!out.empty())
            out += "; ";
        out += a->type + "|" + a->name;
        if (!a->defaultValue.empty())
            out += "=" + a->defaultValue;
    }
    return out;
}

inline wxString DumpClass(const AN_Class& c)
{
    wxString out = c.keyword + " " + c.name;
    Field(out, "mods", JoinList(c.modifiers));
    Field(out, "ns", c.namespaceText);
    Field(out, "pkg", c.packagePath);
    Field(out, "imports", c.imports);
    Field(out, "usings", c.usings);
    Field(out, "friends", c.friends);
    Field(out, "doc", c.documentation);
    Field(out, "ann", c.annotations);
    Field(out, "typedef", c.typedefValue);
    Field(out, "pre", c.preClassText);
    Field(out, "post", c.postKeywordText);
    Field(out, "qualified", c.declaredQualifiedName);
    // A nested record shows just the name of its outer record; an outer record without a name
    // looks the same as none.
    Field(out, "outer", c.outer ? c.outer->name : wxString());
    Field(out, "fwd", c.forwardDeclarations);
    Field(out, "preceding", c.precedingText);
    wxString bases;
    for (const auto& b : c.baseClasses) {
        if (!bases.empty())
            bases += ",";
        // A base with a modifier reads "Base(public)", one without is the bare name.
        bases += b.name + (b.modifier.empty() ? wxString() : "(" + b.modifier + ")");
    }
    Field(out, "bases", bases);
    Field(out, "realizes", JoinList(c.realizations));
    Field(out, "tparams", DumpArguments(c.templateParameters));
    out += "\n";
    for (const auto& v : c.attributes) {
        out += "  attr " + v->type + "|" + v->name;
        Field(out, "value", v->value);
        Field(out, "mods", JoinList(v->modifiers));
        Field(out, "doc", v->comment);
        out += "\n";
    }
    for (const auto& m : c.operations) {
        out += "  op " + m->returnType + "|" + m->name + "(" + DumpArguments(m->arguments) + ")";
        if (m->isConstructor)
            out += " ctor";
        if (m->isDestructor)
            out += " dtor";
        Field(out, "mods", JoinList(m->modifiers));
        Field(out, "template", m->functionTemplate);
        Field(out, "init", m->initializer);
        Field(out, "throws", m->throws);
        Field(out, "doc", m->comment);
        Field(out, "key", m->uuid);
        Field(out, "body", m->body);
        out += "\n";
    }
    return out;
}

inline wxString DumpClasses(const std::vector<std::unique_ptr<AN_Class>>& classes)
{
    wxString out;
    for (const auto& c : classes)
        out += DumpClass(*c);
    return out;
}

} // namespace recorddump
