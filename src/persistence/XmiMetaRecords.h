#pragma once
// The "metaElement" records of the profile container of a model file being
// written: for each element uuid, the element's stereotype and tagged values.
// Each record is written out as it is collected (the container comes after the
// content, so its bytes wait here); collecting a uuid again replaces that
// uuid's record in its place (settled once, when the records are written).
// Records are kept in the order they were first collected, so the container
// is written the same way on every run. While a large model is saved into a
// file, bytes beyond a few ten megabytes wait in an unnamed file beside it
// rather than in memory.

#include "model/MElement.h"
#include "persistence/XmlStreamWriter.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A tool property that travels as a tagged value named `name`; an empty value
// is not written. The value is a text or an element's field, read where it
// lies (a field is not copied into a text to be written).
class XmiToolTag
{
public:
    XmiToolTag(const char* tagName, const wxString& value) : name(tagName), m_text(&value) {}
    XmiToolTag(const char* tagName, const MText& value) : name(tagName), m_field(&value) {}

    bool Empty() const { return m_field ? m_field->empty() : m_text->empty(); }
    wxString Value() const { return m_field ? m_field->ToString() : *m_text; }
    // Appends the value as that attribute of the node.
    void WriteAs(XmlStreamNode node, const char* attribute) const
    {
        if (m_field)
            node.AppendAttribute(attribute, *m_field);
        else
            node.AppendAttribute(attribute, *m_text);
    }

    const char* name;

private:
    const wxString* m_text = nullptr;
    const MText* m_field = nullptr;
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

    // Bytes kept in memory before they go to a file (see KeepBeside).
    static constexpr std::size_t kInMemory = 32 * 1024 * 1024;

    // From now on, once the bytes of the records reach `inMemory`, keeps them
    // in an unnamed file in the directory of `path` (in memory when there can
    // be none there). Only before the first record.
    void KeepBeside(const wxString& path, std::size_t inMemory = kInMemory);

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
        const MText* uuid;  // null once a later record of its uuid took its bytes
        std::size_t offset;  // of the written bytes
        std::size_t length;
        std::uint32_t hash;  // of the uuid's characters
    };

    // Gives each uuid's first record the bytes of its last one and drops the
    // others. Collecting only appends, so nothing is looked up while a model
    // is written; this runs once, over the hashes in sorted order.
    void MergeRepeats();
    // Moves the bytes to the unnamed file once they reach the limit.
    void SpillWhenLarge();

    XmlStreamWriter m_bytes;
    int m_file = -1;  // the unnamed file of the bytes, if any
    wxString m_fileDirectory;  // where it is made; empty: the bytes stay in memory
    std::size_t m_inMemory = kInMemory;
    std::vector<Record> m_records;
    bool m_merged = false;
    // Hash and record number of every record, sorted by hash while merging
    // (and the second buffer of that sort).
    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint64_t> m_sorted;

    // The tables of finished record sets, kept with their room: the next save
    // reuses their pages instead of touching megabytes of new memory.
    struct Tables
    {
        std::vector<Record> records;
        std::vector<std::uint64_t> keys;
        std::vector<std::uint64_t> sorted;
        std::string room;  // of the bytes, when they stayed in memory
    };
    static std::vector<Tables>& KeptTables();
};
