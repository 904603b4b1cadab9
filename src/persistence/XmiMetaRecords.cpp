#include "persistence/XmiMetaRecords.h"

#include "model/MTaggedValue.h"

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

XmiMetaRecords::XmiMetaRecords() : m_records(kRecordDepth) {}

void XmiMetaRecords::Add(const wxString& uuid, const wxString& stereotype, const TaggedValueList& tags,
                         std::initializer_list<XmiToolTag> toolTags)
{
    const auto [at, made] = m_index.try_emplace(uuid, m_spans.size());
    if (made)
        m_spans.push_back({0, 0});
    Span& span = m_spans[at->second];
    span = {m_records.Mark(), 0};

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

    XmlStreamNode record = m_records.CreateRoot("metaElement");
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
    span.length = m_records.Mark() - span.offset;
}

void XmiMetaRecords::WriteInto(XmlStreamNode container) const
{
    const std::string& bytes = m_records.Bytes();
    for (const Span& span : m_spans)
        container.AppendWritten(std::string_view(bytes).substr(span.offset, span.length));
}

void XmiMetaRecords::Clear()
{
    m_records = XmlStreamWriter(kRecordDepth);
    m_spans.clear();
    m_index.clear();
}
