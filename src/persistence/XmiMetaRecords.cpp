#include "persistence/XmiMetaRecords.h"

#include "model/MTaggedValue.h"
#include "platform/FileIo.h"

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

namespace {

// Records stand inside "xmi:XMI", "xmi:Extension" and "profileContainer".
constexpr std::size_t kRecordDepth = 3;

void AddValue(XmlStreamNode node, const char* name, const wxString& value)
{
    if (!value.empty())
        node.AppendAttribute(name, value);
}

void AddData(XmlStreamNode record, const wxString& tag, const wxString& value)
{
    XmlStreamNode data = record.AppendChild("data");
    AddValue(data, "tag", tag);
    AddValue(data, "value", value);
}

void AddData(XmlStreamNode record, const char* tag, const wxString& value)
{
    XmlStreamNode data = record.AppendChild("data");
    if (*tag)
        data.AppendAttributeUtf8("tag", tag);
    AddValue(data, "value", value);
}

} // namespace

bool IsTagNamed(const wxString& text, const char* name)
{
    const wchar_t* p = text.wc_str();
    const std::size_t length = text.length();
    std::size_t i = 0;
    for (; i < length && name[i] != '\0'; ++i)
        if (p[i] != static_cast<unsigned char>(name[i]))
            return false;
    return i == length && name[i] == '\0';
}

std::vector<XmiMetaRecords::Tables>& XmiMetaRecords::KeptTables()
{
    static std::vector<Tables> kept;
    return kept;
}

XmiMetaRecords::XmiMetaRecords() : m_bytes(kRecordDepth)
{
    // Saves nest (a managed package is saved while its model is): each record
    // set takes tables of its own.
    std::vector<Tables>& kept = KeptTables();
    if (!kept.empty()) {
        m_records = std::move(kept.back().records);
        m_index = std::move(kept.back().index);
        m_grown = std::move(kept.back().grown);
        kept.pop_back();
    }
}

XmiMetaRecords::~XmiMetaRecords()
{
    Clear();
    constexpr std::size_t kMostKept = 4;
    std::vector<Tables>& kept = KeptTables();
    if (kept.size() < kMostKept)
        kept.push_back({std::move(m_records), std::move(m_index), std::move(m_grown)});
}

void XmiMetaRecords::KeepBeside(const wxString& path)
{
    if (m_file >= 0 || m_bytes.Mark() != 0)
        return;
    wxString directory = wxFileName(path).GetPath();
    if (directory.empty())
        directory = ".";
    m_file = FileIo::Open(directory, O_TMPFILE | O_RDWR, 0600);
    if (m_file >= 0)
        m_bytes.SendTo(m_file);
}

namespace {

std::uint32_t HashOf(const MText& text)
{
    // FNV-1a over the characters (an ASCII text's bytes are its characters).
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::uint64_t character) {
        hash ^= character;
        hash *= 1099511628211ull;
    };
    if (const char* ascii = text.AsciiData()) {
        for (std::size_t i = 0, n = text.length(); i < n; ++i)
            add(static_cast<unsigned char>(ascii[i]));
    } else {
        const wxString wide = text.ToString();
        const wchar_t* p = wide.wc_str();
        for (std::size_t i = 0, n = wide.length(); i < n; ++i)
            add(static_cast<std::uint64_t>(p[i]));
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

} // namespace

XmiMetaRecords::Record& XmiMetaRecords::Obtain(const MText& uuid)
{
    if ((m_records.size() + 1) * 2 > m_index.size())
        GrowIndex();
    const std::size_t mask = m_index.size() - 1;
    const std::uint32_t hash = HashOf(uuid);
    std::size_t slot = hash & mask;
    while (m_index[slot] != 0) {
        if (m_index[slot] >> 32 == hash) {
            Record& record = m_records[(m_index[slot] & 0xFFFFFFFFu) - 1];
            if (*record.uuid == uuid)
                return record;
        }
        slot = (slot + 1) & mask;
    }
    m_records.push_back({&uuid, 0, 0});
    m_index[slot] = (std::uint64_t{hash} << 32) | m_records.size();
    return m_records.back();
}

void XmiMetaRecords::GrowIndex()
{
    m_grown.assign(std::max<std::size_t>(16384, m_index.size() * 2), 0);
    const std::size_t mask = m_grown.size() - 1;
    for (const std::uint64_t entry : m_index) {
        if (entry == 0)
            continue;
        std::size_t slot = (entry >> 32) & mask;
        while (m_grown[slot] != 0)
            slot = (slot + 1) & mask;
        m_grown[slot] = entry;
    }
    m_index.swap(m_grown);
}

void XmiMetaRecords::Add(const MText& uuid, const wxString& stereotype, const TaggedValueList& tags,
                         std::initializer_list<XmiToolTag> toolTags)
{
    Record& kept = Obtain(uuid);
    kept.offset = m_bytes.Mark();
    kept.length = 0;

    bool anyToolTag = false;
    for (const XmiToolTag& tag : toolTags)
        anyToolTag = anyToolTag || !tag.value.empty();
    if (stereotype.empty() && tags.empty() && !anyToolTag)
        return;

    // The type travels as an attribute of its own, not as data: the first tag
    // of that name.
    const char* const typeName = "__K_type";
    const MTaggedValue* type = nullptr;
    const XmiToolTag* typeTool = nullptr;
    for (const auto& entry : tags) {
        if (IsTagNamed(entry.item->m_name, typeName)) {
            type = entry.item.get();
            break;
        }
    }
    if (!type) {
        for (const XmiToolTag& tag : toolTags) {
            if (!tag.value.empty() && std::string_view(tag.name) == typeName) {
                typeTool = &tag;
                break;
            }
        }
    }

    XmlStreamNode record = m_bytes.CreateRoot("metaElement");
    AddValue(record, "xmi:idref", uuid);
    AddValue(record, "kstereo", stereotype);
    if (type)
        AddValue(record, "ktype", type->m_value);
    else if (typeTool)
        AddValue(record, "ktype", typeTool->value);
    for (const auto& entry : tags) {
        const MTaggedValue& tag = *entry.item;
        if (&tag == type || (tag.m_name.empty() && tag.m_value.empty()))
            continue;
        AddData(record, tag.m_name, tag.m_show ? tag.m_value + "{show}" : tag.m_value);
    }
    for (const XmiToolTag& tag : toolTags) {
        if (&tag == typeTool || tag.value.empty())
            continue;
        AddData(record, tag.name, tag.value);
    }
    kept.length = m_bytes.Mark() - kept.offset;
}

bool XmiMetaRecords::WriteInto(XmlStreamNode container)
{
    m_bytes.Finish();
    if (m_bytes.SendError() != 0) {
        errno = m_bytes.SendError();
        return false;
    }
    if (m_file < 0) {
        const std::string& bytes = m_bytes.Bytes();
        for (const Record& record : m_records)
            container.AppendWritten(std::string_view(bytes).substr(record.offset, record.length));
        return true;
    }
    // Records that follow each other in the file go across in one piece.
    std::size_t i = 0;
    while (i < m_records.size()) {
        const std::size_t offset = m_records[i].offset;
        std::size_t end = offset + m_records[i].length;
        for (++i; i < m_records.size() && m_records[i].offset == end; ++i)
            end += m_records[i].length;
        container.AppendWrittenFrom(m_file, offset, end - offset);
    }
    return true;
}

void XmiMetaRecords::Clear()
{
    m_bytes = XmlStreamWriter(kRecordDepth);
    m_records.clear();
    // The index keeps its size, emptied: the next save of a model of the same
    // size then fills it without growing it step by step again.
    std::fill(m_index.begin(), m_index.end(), 0);
    m_grown.clear();
    if (m_file >= 0)
        FileIo::Close(m_file);
    m_file = -1;
}
