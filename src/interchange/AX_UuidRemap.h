#pragma once
// The table through which the Rose importer turns every incoming identifier
// into the uuid it carries in the model, so that a definition and every
// reference to it meet on the same uuid. Identifiers of a foreign form are
// replaced by new uuids or kept, as the user answers once per program run; an
// identifier that is kept but already belongs to an element of the model gets
// a new uuid, so importing the same file twice never makes two elements share
// one uuid.

#include <wx/string.h>

#include <functional>
#include <unordered_map>

class MModel;

class AX_UuidRemap
{
public:
    // Whether the model already has an element of that uuid.
    using ExistsFunction = std::function<bool(const wxString& uuid)>;

    // The length of this system's uuids ("kv:" and 36 characters).
    static constexpr size_t kUuidLength = 39;

    // Asks the model whether a uuid is taken; null stands for an empty model.
    explicit AX_UuidRemap(const MModel* model);
    // Asks the function instead; an empty function stands for an empty model.
    explicit AX_UuidRemap(ExistsFunction exists = {});

    // Records that the identifier stands for the uuid (a later entry for the
    // same identifier replaces the earlier one).
    void Add(const wxString& identifier, const wxString& uuid);
    // The uuid to use for the identifier.
    wxString Map(const wxString& identifier);

    // Forgets the answer to the uuid question, as at the start of a program
    // run; the next foreign identifier asks again.
    static void ForgetAnswer();

private:
    ExistsFunction m_exists;
    std::unordered_map<wxString, wxString> m_map;
};
