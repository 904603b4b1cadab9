#pragma once
// The "metaElement" records of the profile container of a model file being
// written: for each element uuid, the element's stereotype and tagged values.
// Each record is written out as it is collected (the container comes after the
// content, so its bytes wait here); collecting a uuid again replaces that
// uuid's record in its place. Records are kept in the order they were first
// collected, so the container is written the same way on every run. While a
// large model is saved into a file, the bytes wait in an unnamed file beside
// it rather than in memory.

#include "model/MElement.h"
#include "persistence/XmlStreamWriter.h"

#include <wx/string.h>

#include <cstddef>
#include <initializer_list>
#include <cstdint>
#include <vector>

// A tool property that travels as a tagged value named `name`; an empty value
// is not written.
struct XmiToolTag
{
    const char* name;
    const wxString& value;
};

// Whether a tag name is that ASCII name (no text is made of the name).
bool IsTagNamed(const wxString& text, const char* name);

class XmiMetaRecords
{
public:
    XmiMetaRecords();
    ~XmiMetaRecords();
    XmiMetaRecords(const XmiMetaRecords&) = delete;
    XmiMetaRecords& operator=(const XmiMetaRecords&) = delete;

    // Keeps the bytes of the records in an unnamed file in the directory of
    // `path` from now on (in memory when there can be none there).
    void KeepBeside(const wxString& path);

    // Collects the record of an element: its stereotype (may be empty), its
    // tagged values and then the non-empty tool tags, as if they had been put
    // on the element as tagged values of their own. The uuid (the element's
    // own field) is kept by reference: it must stay as it is until the records
    // are cleared.
    void Add(const MText& uuid, const wxString& stereotype, const TaggedValueList& tags,
             std::initializer_list<XmiToolTag> toolTags = {});
    // Whether nothing was collected (a record with nothing to write counts).
    bool Empty() const { return m_records.empty(); }
    // Appends every record with something to write to the container; false
    // (errno set) when the kept bytes could not be written.
    bool WriteInto(XmlStreamNode container);
    void Clear();

private:
    struct Record
    {
        const MText* uuid;
        std::size_t offset;  // of the written bytes
        std::size_t length;
    };

    // The record of that uuid, made when missing (its place stays).
    Record& Obtain(const MText& uuid);
    void GrowIndex();

    XmlStreamWriter m_bytes;
    int m_file = -1;  // the unnamed file of the bytes, if any
    std::vector<Record> m_records;
    // Open addressing over the records: the uuid's hash in the high half,
    // record number + 1 in the low half, 0 for a free slot. Lighter than a map
    // of copied uuid texts for a hundred thousand records, and a probe reads
    // a record only when the hashes agree.
    std::vector<std::uint64_t> m_index;
    std::vector<std::uint64_t> m_grown;  // the next index while it is made

    // The tables of finished record sets, kept with their room: the next save
    // reuses their pages instead of touching megabytes of new memory.
    struct Tables
    {
        std::vector<Record> records;
        std::vector<std::uint64_t> index;
        std::vector<std::uint64_t> grown;
    };
    static std::vector<Tables>& KeptTables();
};
