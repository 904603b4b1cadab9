#include "persistence/XmiMetaRecords.h"

#include "model/MTaggedValue.h"
#include "platform/FileIo.h"

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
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

void AddData(XmlStreamNode record, const XmiToolTag& tag)
{
    XmlStreamNode data = record.AppendChild("data");
    if (*tag.name)
        data.AppendAttributeUtf8("tag", tag.name);
    if (!tag.Empty())
        tag.WriteAs(data, "value");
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
        m_keys = std::move(kept.back().keys);
        m_sorted = std::move(kept.back().sorted);
        m_bytes = XmlStreamWriter(kRecordDepth, std::move(kept.back().room));
        kept.pop_back();
    }
}

XmiMetaRecords::~XmiMetaRecords()
{
    Clear();
    constexpr std::size_t kMostKept = 4;
    std::vector<Tables>& kept = KeptTables();
    if (kept.size() < kMostKept)
        kept.push_back({std::move(m_records), std::move(m_keys), std::move(m_sorted), m_bytes.TakeBytes()});
}

void XmiMetaRecords::KeepBeside(const wxString& path, std::size_t inMemory)
{
    if (m_file >= 0 || m_bytes.Mark() != 0)
        return;
    m_fileDirectory = wxFileName(path).GetPath();
    if (m_fileDirectory.empty())
        m_fileDirectory = ".";
    m_inMemory = inMemory;
    SpillWhenLarge();
}

void XmiMetaRecords::SpillWhenLarge()
{
    if (m_fileDirectory.empty() || m_file >= 0 || m_bytes.Bytes().size() < m_inMemory)
        return;
    m_file = FileIo::Open(m_fileDirectory, O_TMPFILE | O_RDWR, 0600);
    if (m_file >= 0)
        m_bytes.SendTo(m_file);
    else
        m_fileDirectory.clear();
}

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// A hash of a uuid's characters. An ASCII text (every uuid the system makes)
// is taken eight bytes at a time; equal texts are always stored in the same
// form, so the two forms need not hash alike.
std::uint32_t HashOf(const MText& text)
{
    std::uint64_t hash = kMultiplier;
    const std::size_t length = text.length();
    if (const char* ascii = text.AsciiData()) {
        std::size_t i = 0;
        for (; i + 8 <= length; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, ascii + i, 8);
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 29;
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, ascii + i, length - i);
        hash = (hash ^ tail) * kMultiplier;
    } else {
        const wxString wide = text.ToString();
        const wchar_t* p = wide.wc_str();
        for (std::size_t i = 0; i < length; ++i) {
            hash = (hash ^ static_cast<std::uint64_t>(p[i])) * kMultiplier;
            hash ^= hash >> 29;
        }
    }
    hash ^= length;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
}

} // namespace

void XmiMetaRecords::Add(const MText& uuid, const wxString& stereotype, const TaggedValueList& tags,
                         std::initializer_list<XmiToolTag> toolTags)
{
    m_merged = false;
    m_records.push_back({&uuid, m_bytes.Mark(), 0, HashOf(uuid)});

    bool anyToolTag = false;
    for (const XmiToolTag& tag : toolTags)
        anyToolTag = anyToolTag || !tag.Empty();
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
            if (!tag.Empty() && std::string_view(tag.name) == typeName) {
                typeTool = &tag;
                break;
            }
        }
    }

    XmlStreamNode record = m_bytes.CreateRoot("metaElement");
    if (!uuid.empty())
        record.AppendAttribute("xmi:idref", uuid);
    AddValue(record, "kstereo", stereotype);
    if (type)
        AddValue(record, "ktype", type->m_value);
    else if (typeTool)
        typeTool->WriteAs(record, "ktype");
    for (const auto& entry : tags) {
        const MTaggedValue& tag = *entry.item;
        if (&tag == type || (tag.m_name.empty() && tag.m_value.empty()))
            continue;
        AddData(record, tag.m_name, tag.m_show ? tag.m_value + "{show}" : tag.m_value);
    }
    for (const XmiToolTag& tag : toolTags) {
        if (&tag == typeTool || tag.Empty())
            continue;
        AddData(record, tag);
    }
    Record& added = m_records.back();
    added.length = m_bytes.Mark() - added.offset;
    SpillWhenLarge();
}

void XmiMetaRecords::MergeRepeats()
{
    if (m_merged)
        return;
    m_merged = true;
    const std::size_t count = m_records.size();
    if (count < 2)
        return;
    // Hash in the high half, record number in the low one. A radix sort on
    // the hash keeps records of one hash in the order they were collected.
    m_keys.resize(count);
    m_sorted.resize(count);
    constexpr int kPasses = 3;
    constexpr int kShift[kPasses] = {32, 43, 54};
    constexpr std::uint64_t kMask[kPasses] = {0x7FF, 0x7FF, 0x3FF};
    std::vector<std::uint32_t> counts(kPasses * 2048, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t key = (std::uint64_t{m_records[i].hash} << 32) | i;
        m_keys[i] = key;
        for (int pass = 0; pass < kPasses; ++pass)
            ++counts[pass * 2048 + ((key >> kShift[pass]) & kMask[pass])];
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        std::uint32_t* places = counts.data() + pass * 2048;
        std::uint32_t place = 0;
        for (std::size_t bucket = 0; bucket < 2048; ++bucket)
            place += std::exchange(places[bucket], place);
        for (const std::uint64_t key : m_keys)
            m_sorted[places[(key >> kShift[pass]) & kMask[pass]]++] = key;
        m_keys.swap(m_sorted);
    }

    // Within a run of one hash, each uuid's first record takes the bytes of
    // its last and the others go.
    for (std::size_t run = 0; run < count;) {
        std::size_t runEnd = run + 1;
        while (runEnd < count && m_keys[runEnd] >> 32 == m_keys[run] >> 32)
            ++runEnd;
        for (std::size_t at = run; runEnd - run > 1 && at < runEnd; ++at) {
            Record& first = m_records[m_keys[at] & 0xFFFFFFFFu];
            if (!first.uuid)
                continue;
            const Record* last = &first;
            for (std::size_t later = at + 1; later < runEnd; ++later) {
                Record& other = m_records[m_keys[later] & 0xFFFFFFFFu];
                if (other.uuid && *other.uuid == *first.uuid) {
                    last = &other;
                    other.uuid = nullptr;
                }
            }
            first.offset = last->offset;
            first.length = last->length;
        }
        run = runEnd;
    }
}

bool XmiMetaRecords::WriteInto(XmlStreamNode container)
{
    m_bytes.Finish();
    if (m_bytes.SendError() != 0) {
        errno = m_bytes.SendError();
        return false;
    }
    MergeRepeats();
    // The next record with bytes to write from `from` on.
    auto next = [this](std::size_t from) {
        while (from < m_records.size() && (!m_records[from].uuid || m_records[from].length == 0))
            ++from;
        return from;
    };
    // Records that follow each other go across in one piece; in memory, in
    // pieces of a few ten kilobytes, so that the output need not hold them all.
    constexpr std::size_t kPieceInMemory = 64 * 1024;
    const std::size_t most = m_file < 0 ? kPieceInMemory : SIZE_MAX;
    std::size_t i = next(0);
    while (i < m_records.size()) {
        const std::size_t offset = m_records[i].offset;
        std::size_t end = offset + m_records[i].length;
        for (i = next(i + 1); i < m_records.size() && m_records[i].offset == end && end - offset < most;
             i = next(i + 1))
            end += m_records[i].length;
        if (m_file < 0)
            container.AppendWritten(std::string_view(m_bytes.Bytes()).substr(offset, end - offset));
        else
            container.AppendWrittenFrom(m_file, offset, end - offset);
    }
    return true;
}

void XmiMetaRecords::Clear()
{
    // Room that held the bytes is kept for the next records; room given up
    // to a file is not.
    m_bytes = XmlStreamWriter(kRecordDepth, m_file >= 0 ? std::string() : m_bytes.TakeBytes());
    m_fileDirectory.clear();
    m_inMemory = kInMemory;
    m_records.clear();
    m_keys.clear();
    m_sorted.clear();
    m_merged = false;
    if (m_file >= 0)
        FileIo::Close(m_file);
    m_file = -1;
}
