#pragma once
// Reads a petal text (a Rose model file or one of its unit files) item by item
// and hands objects, properties and coordinates to an element builder while it
// reads; there is no syntax tree. It keeps the state that the builder consults
// (owner stack, current element, label mode, point list, view references, last
// quid) and the import log with its line numbers.

#include "interchange/AX_PetalTokenizer.h"
#include "interchange/IPetalBuilder.h"

#include <wx/string.h>

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

struct PetalPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const PetalPoint&) const = default;
};

class AX_PetalReader
{
public:
    // Items nested deeper than this end the read with an error: a file that
    // deep is damaged, and reading on would exhaust the stack.
    static constexpr int kMaxNesting = 200;
    // The log grows no further once it is longer than this.
    static constexpr size_t kLogLimit = 2000;

    explicit AX_PetalReader(IPetalBuilder& builder);

    // Reads a whole text with `owner` at the bottom of the owner stack: every
    // top-level item in turn until the first failure. A text being read is set
    // aside meanwhile (with its view references) and taken up again afterwards,
    // so a builder may read a unit file while it finishes an object.
    bool ReadDocument(std::string text, MElement* owner);

    // The items; each is called after the "(" or keyword that opens it.
    bool ParseItem();
    bool ParseObject();
    bool ParseList();
    bool ParsePoints();
    bool ParseValue();

    // A petal coordinate as a diagram coordinate (scaled by 0.38, rounded).
    static int ScaleCoordinate(const wxString& text);

    // Appends "(E) Line: n -- message, last uuid: q" (or "(W) ...") to the log;
    // n is the line being read unless a zero-based line is given.
    void AddLogLine(const wxString& message, bool error, int line = -1);
    const wxString& Log() const { return m_log; }

    AX_PetalTokenizer& Tokens() { return m_tokens; }
    wxString NextToken() { return m_tokens.NextToken(); }
    wxString PeekToken() { return m_tokens.PeekToken(); }
    bool NextCharIs(char c) const { return m_tokens.NextCharIs(c); }
    void SkipToClose() { m_tokens.SkipToClose(); }

    // Reader state for the builder.
    const wxString& LastQuid() const { return m_lastQuid; }
    void SetLastQuid(const wxString& quid) { m_lastQuid = quid; }
    MElement* CurrentElement() const { return m_currentElement; }
    const wxString& CurrentClass() const { return *m_currentClass; }
    const wxString& InnermostClass() const { return *m_innermostClass; }
    bool InLabelMode() const { return m_labelMode; }
    // The owner `depth` entries below the top (0 = top); null when the stack
    // is not that deep.
    MElement* PeekOwner(size_t depth) const;
    size_t OwnerCount() const { return m_owners.size(); }
    const std::deque<PetalPoint>& Points() const { return m_points; }
    void ClearPoints() { m_points.clear(); }
    // The diagram record or collaboration that carries a view reference.
    MElement* FindReference(const wxString& reference) const;

private:
    bool ParsePropertyList();
    static bool IsPointProperty(const wxString& name);
    bool ParseLocation(const wxString& name);
    wxString TokenText(const PetalToken& token) const { return m_tokens.Text(token); }
    bool NextIsCloseOrEnd();

    IPetalBuilder& m_builder;
    AX_PetalTokenizer m_tokens;
    wxString m_log;
    wxString m_lastQuid;
    MElement* m_currentElement = nullptr;
    // The class words of the objects being read: each is held by the read of
    // its object, which outlasts every object inside it.
    static const wxString s_noClass;
    const wxString* m_currentClass = &s_noClass;
    const wxString* m_innermostClass = &s_noClass;
    bool m_labelMode = false;
    std::vector<MElement*> m_owners;
    std::deque<PetalPoint> m_points;
    std::unordered_map<std::string, MElement*> m_references;  // by TextKey
    int m_depth = 0;
};
