#pragma once
// What a generated file says of the model beyond what its declarations can:
// words that follow the uuid of an element key line, written by the code
// generators and read back by reverse engineering, so that code generated
// from a model and read again gives back the model.
//
//   attr=kv:...   mult=0..1                      the attribute's multiplicity
//   asse=kv:...   mult=2..5 aggregation=composite the far end's multiplicity
//                                                 where the declaration does
//                                                 not give it ("mult=" for
//                                                 none), and the aggregation
//                                                 of the own end
//   class=kv:...  interface abstract generalizes=a::B realizes=a::I
//                 depends=a::C package-depends=a::p
//
// Names are the classes' and packages' qualified names, "::" between the
// scopes; several are separated by ",". A file without such words is read
// by its declarations alone.

#include <wx/string.h>

#include <map>
#include <set>
#include <vector>

class MAssociationEnd;
class MClass;
class MElement;

// The words of an attribute's key line, each after a blank; empty when
// there are none.
wxString AttributeKeyFacts(const MElement& attribute);
// The same for the member that holds the far end of an association.
wxString AssociationKeyFacts(const MAssociationEnd& own, const MAssociationEnd& far);
// " declared" when the member's declaration is the far end's own, as the user
// wrote it (C++ and Java read it back as the end's declaration); else empty.
wxString DeclaredKeyFact(const MAssociationEnd& far);

// Constraints of a C++ data member whose first value is written in the class
// declaration: "int count = 0;" (the root package's word for the same rule,
// here for one member) and "int count{0};". Generation writes the value in
// that form instead of in a "//=" comment; reading code sets them.
inline constexpr const char* kMemberInitConstraint = "ce_allow_attr_init";
inline constexpr const char* kMemberBraceInitConstraint = "ce_brace_init";

// Which facts of a class a language states itself.
struct ClassFactsWanted
{
    bool kind = false;          // interface and abstract
    bool generalizations = false;  // generalizes and realizes
};
// The words of a class's key line ("class=" and its uuid come before them);
// empty when the class needs no such line.
wxString ClassKeyFacts(const MClass& cls, const ClassFactsWanted& wanted);

// The words of a key line read back: flags ("interface") and named values
// ("mult", "depends"), a list value split at its commas.
class KeyFacts
{
public:
    KeyFacts() = default;
    // `line` is the key line's text from its key word on ("attr=kv:... mult=1").
    explicit KeyFacts(const wxString& line);

    // "attr", "asse", "class" or "CMODULE"; empty for no key line.
    const wxString& Kind() const { return m_kind; }
    // The element key after the key word ("kv:..."); empty without one.
    const wxString& Key() const { return m_key; }
    bool Has(const wxString& flag) const { return m_flags.count(flag) != 0; }
    bool HasValue(const wxString& name) const { return m_values.count(name) != 0; }
    wxString Value(const wxString& name) const;
    std::vector<wxString> List(const wxString& name) const;

private:
    wxString m_kind;
    wxString m_key;
    std::set<wxString> m_flags;
    std::map<wxString, wxString> m_values;
};
