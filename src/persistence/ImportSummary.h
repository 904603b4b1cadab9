#pragma once
// What an import did not read, counted by kind. Every import (XMI of either
// version, Rose) ends with one line of it in the status bar and in its
// warnings, so that the user learns what the model lacks compared with the
// file: "Not imported: 8,840 diagrams, 321 activity graph vertices, 5 final
// states". Kinds that a reader passes over without a word are counted too.

#include <wx/string.h>

#include <cstddef>
#include <vector>

class ImportSummary
{
public:
    // One kind left out: its name in the user's words, for one and for more.
    struct Kind
    {
        wxString singular;
        wxString plural;
        std::size_t count = 0;
    };

    // Counts `count` more of the kind named so ("final state", "final
    // states"). A kind is told by its singular name.
    void Count(const wxString& singular, const wxString& plural, std::size_t count = 1);
    // Counts `count` more of a metaclass of the file, named in the user's
    // words ("FinalState" counts "final state").
    void CountMetaclass(const wxString& metaclass, std::size_t count = 1);
    // Takes in what another summary counted (a nested read).
    void Add(const ImportSummary& other);
    void Clear() { m_kinds.clear(); }

    bool IsEmpty() const { return m_kinds.empty(); }
    // How many of the kind were left out (0 for a kind never counted).
    std::size_t CountOf(const wxString& singular) const;
    // The kinds, the most frequent first; kinds of one count in the order
    // they were first counted.
    std::vector<Kind> Kinds() const;
    // "Not imported: 2 diagrams, 1 final state"; empty when nothing was left
    // out.
    wxString Text() const;

    // A count as the user reads it: 8840 gives "8,840".
    static wxString FormatCount(std::size_t count);
    // A metaclass in the user's words: "FinalState" gives "final state" and
    // "final states", "UMLDiagram" "UML diagram".
    static void MetaclassWords(const wxString& metaclass, wxString& singular, wxString& plural);
    // An element kind of the model by its kind name, in the user's words:
    // "UseCase" gives "use case" and "use cases", "Statemachine" "state
    // machine".
    static void ElementKindWords(const wxString& kindName, wxString& singular, wxString& plural);

private:
    std::vector<Kind> m_kinds;
};
