#pragma once
// The "metaElement" records of the profile container of a model file being
// written: for each element uuid, the element's stereotype and tagged values.
// Each record is written out as it is collected (the container comes after the
// content, so its bytes wait here); collecting a uuid again replaces that
// uuid's record in its place. Records are kept in the order they were first
// collected, so the container is written the same way on every run.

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

    // Collects the record of an element: its stereotype (may be empty), its
    // tagged values and then the non-empty tool tags, as if they had been put
    // on the element as tagged values of their own. The uuid text is kept by
    // reference: it must stay as it is until the records are cleared.
    void Add(const wxString& uuid, const wxString& stereotype, const TaggedValueList& tags,
             std::initializer_list<XmiToolTag> toolTags = {});
    // Whether nothing was collected (a record with nothing to write counts).
    bool Empty() const { return m_records.empty(); }
    // Appends every record with something to write to the container.
    void WriteInto(XmlStreamNode container) const;
    void Clear();

private:
    struct Record
    {
        const wxString* uuid;
        std::size_t offset;  // of the written bytes
        std::size_t length;
    };

    // The record of that uuid, made when missing (its place stays).
    Record& Obtain(const wxString& uuid);
    void GrowIndex();

    XmlStreamWriter m_bytes;
    std::vector<Record> m_records;
    // Open addressing over the records: record number + 1, 0 for a free slot.
    // Lighter than a map of copied uuid texts for a hundred thousand records.
    std::vector<std::uint32_t> m_index;
};
