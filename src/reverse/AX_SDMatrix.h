#pragma once
// What the call analysis found: the type names each class uses (from which the
// model builder makes dependencies) and, in reading order, the calls and the
// loops around them inside the operation bodies it read (from which a
// sequence diagram is built). The matrix owns its records.

#include <wx/string.h>

#include <vector>

class AX_RelationsTable;

class AX_SDMatrix
{
public:
    struct UseRec
    {
        wxString caller;  // uuid of the using class
        wxString callee;  // the used name as written
    };

    // kind 1 a call, 2 the start of a loop, 3 its end.
    struct CallRec
    {
        int kind = 1;
        // A call: the uuid of the class whose body holds it; a loop: its name.
        wxString callerKey;
        // A call: the uuid of the called class (the caller's for an own call),
        // or the bare type name when the type is no model class.
        wxString calleeKey;
        // A call: the object as written ("this" for an own call); a loop: its number.
        wxString objectName;
        // A call: the operation as written; a loop start: "for", "while" or "do while".
        wxString operationName;
        // A call: the text between its parentheses; a loop start: its condition.
        wxString argumentText;
    };

    void AddUse(const wxString& caller, const wxString& callee);
    void AddCall(const CallRec& record) { m_calls.push_back(record); }
    // Every use recorded since the last call goes to the dependency names of
    // its caller's record in the table (a record is made for a caller that has
    // none). Earlier uses are not added again, so a record never holds a name
    // twice for one use.
    void AddDependencies(AX_RelationsTable& table);
    // The list gets the call records in order (pointers into the matrix).
    void GetCalls(std::vector<const CallRec*>& calls) const;

    const std::vector<UseRec>& Uses() const { return m_uses; }

private:
    std::vector<UseRec> m_uses;
    size_t m_usesAdded = 0;
    std::vector<CallRec> m_calls;
};
