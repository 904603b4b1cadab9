#pragma once
// What the parsers learned about one model class's bases, realized interfaces
// and used types, kept from the moment the class is made or found until every
// class of the run exists and the names can be resolved into relationships.
// A run files one record per model class in its relationship table, keyed by
// the class's uuid; the records own copies of the names, so they outlive the
// parsed class records they were made from.

#include "reverse/AN_Class.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class AX_RelationsRec
{
public:
    AX_RelationsRec() = default;
    AX_RelationsRec(const std::vector<AN_Class::BaseClass>& bases,
                    const std::vector<wxString>& realized, const std::vector<wxString>& used);
    // Copies the three lists of a parsed class record.
    explicit AX_RelationsRec(const AN_Class& record);
    virtual ~AX_RelationsRec() = default;

    // Deletes the copies; the lists stay, empty.
    void Clear();

    std::vector<AN_Class::BaseClass> baseClasses;  // (name, inheritance modifier)
    std::vector<wxString> realizations;
    std::vector<wxString> dependencies;  // the call analysis adds further names
    std::vector<wxString> packageDependencies;  // of the class's package
};

// The relationship table of one run: a record per model class uuid. The table
// owns its records and deletes them with itself.
class AX_RelationsTable
{
public:
    AX_RelationsTable() { m_records.reserve(1000); }
    AX_RelationsTable(const AX_RelationsTable&) = delete;
    AX_RelationsTable& operator=(const AX_RelationsTable&) = delete;

    // Files the record under the uuid. A class met twice in one run keeps what
    // its latest parse said: an earlier record under the same uuid is deleted.
    // Returns the filed record (null when given none).
    AX_RelationsRec* Put(const wxString& classUuid, std::unique_ptr<AX_RelationsRec> record);
    AX_RelationsRec* Get(const wxString& classUuid) const;
    bool Has(const wxString& classUuid) const { return Get(classUuid) != nullptr; }
    // Deletes every record.
    void Clear() { m_records.clear(); }
    size_t Count() const { return m_records.size(); }
    // Every (uuid, record) pair, in no fixed order.
    void ForEach(const std::function<void(const wxString&, AX_RelationsRec&)>& visit) const;

private:
    struct Hash
    {
        size_t operator()(const wxString& text) const
        {
            return std::hash<std::wstring>()(text.ToStdWstring());
        }
    };
    std::unordered_map<wxString, std::unique_ptr<AX_RelationsRec>, Hash> m_records;
};
