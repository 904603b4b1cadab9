#include "persistence/AX_XmlGenerator.h"

#include "persistence/XmlText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

AX_XmlGenerator::AX_XmlGenerator() : m_document(std::make_unique<AX_XmlDocument>())
{
    XmlWarningsEnabled = true;
}

AX_XmlGenerator::~AX_XmlGenerator()
{
    Clear();
}

void AX_XmlGenerator::Clear()
{
    m_document.reset();
}

namespace {

// Collects output in a fixed buffer and hands it to the stream in large pieces.
class OutputBuffer
{
public:
    explicit OutputBuffer(std::ostream& stream)
        : m_stream(stream), m_buffer(std::make_unique_for_overwrite<char[]>(kSize)), m_at(m_buffer.get())
    {
    }
    ~OutputBuffer() { Flush(); }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    std::size_t Room() const { return static_cast<std::size_t>(m_buffer.get() + kSize - m_at); }
    void Put(std::string_view text)
    {
        if (Room() < text.size()) {
            Flush();
            if (text.size() > kSize) {
                m_stream.write(text.data(), static_cast<std::streamsize>(text.size()));
                return;
            }
        }
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    void Put(char c)
    {
        if (m_at == m_buffer.get() + kSize)
            Flush();
        *m_at++ = c;
    }
    void Blanks(std::size_t count)
    {
        while (count > 0) {
            if (m_at == m_buffer.get() + kSize)
                Flush();
            const std::size_t n = std::min(count, static_cast<std::size_t>(m_buffer.get() + kSize - m_at));
            std::memset(m_at, ' ', n);
            m_at += n;
            count -= n;
        }
    }
    // Puts a value escaped; values that need nothing go in one piece.
    void PutEscaped(std::string_view value, XmlEscapeMode mode)
    {
        std::size_t plain = 0;
        if (value.size() <= Room()) {
            plain = CopyPlainPrefix(value, m_at, mode);
            m_at += plain;
        } else {
            plain = PlainPrefixLength(value, mode);
            Put(value.substr(0, plain));
        }
        if (plain < value.size()) {
            m_scratch.clear();
            escapeXml(value.substr(plain), m_scratch, mode);
            Put(m_scratch);
        }
    }
    void Flush()
    {
        if (m_at != m_buffer.get())
            m_stream.write(m_buffer.get(), static_cast<std::streamsize>(m_at - m_buffer.get()));
        m_at = m_buffer.get();
    }

private:
    static constexpr std::size_t kSize = 256 * 1024;
    std::ostream& m_stream;
    std::unique_ptr<char[]> m_buffer;
    char* m_at;
    std::string m_scratch;
};

// Writes the start tag of a node (with its text, and its end tag when it has no
// children).
void WriteStart(const AX_XmlNode& node, std::size_t depth, OutputBuffer& out)
{
    out.Blanks(depth);
    out.Put('<');
    out.Put(node.Name());
    const std::size_t count = node.GetAttributeCount();
    for (std::size_t i = 0; i < count; ++i) {
        const AX_XmlAttribute attribute = node.GetAttributeAt(i);
        out.Put(' ');
        out.Put(attribute.name);
        out.Put("=\"");
        out.PutEscaped(attribute.value, XmlEscapeMode::Attribute);
        out.Put('"');
    }
    if (node.HasText()) {
        out.Put('>');
        out.PutEscaped(node.Text(), XmlEscapeMode::Text);
        if (!node.GetFirstChild()) {
            // The end tag follows the text directly, so the text reads back as
            // it was written.
            out.Put("</");
            out.Put(node.Name());
            out.Put(">\n");
        } else {
            out.Put('\n');
        }
    } else if (!node.GetFirstChild()) {
        out.Put("/>\n");
    } else {
        out.Put(">\n");
    }
}

void WriteEnd(const AX_XmlNode& node, std::size_t depth, OutputBuffer& out)
{
    out.Blanks(depth);
    out.Put("</");
    out.Put(node.Name());
    out.Put(">\n");
}

// Walks the tree without recursion, so a tree of any depth can be written.
void WriteTree(const AX_XmlNode& top, std::size_t depth, OutputBuffer& out)
{
    const AX_XmlNode* node = &top;
    for (;;) {
        WriteStart(*node, depth, out);
        if (node->GetFirstChild()) {
            node = node->GetFirstChild();
            ++depth;
            continue;
        }
        // Finish the node and every ancestor whose last child it completes.
        while (node != &top && !node->GetNext()) {
            node = node->GetParent();
            --depth;
            WriteEnd(*node, depth, out);
        }
        if (node == &top)
            return;
        node = node->GetNext();
    }
}

} // namespace

void WriteXmlNode(const AX_XmlNode& node, std::ostream& stream, std::size_t depth)
{
    OutputBuffer buffer(stream);
    WriteTree(node, depth, buffer);
}

void WriteXmlTree(const AX_XmlNode& root, std::ostream& stream)
{
    WriteXmlNode(root, stream, 0);
}

bool WriteXmlDocument(const AX_XmlDocument& document, std::ostream& stream)
{
    {
        OutputBuffer buffer(stream);
        buffer.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        if (document.GetRoot())
            WriteTree(*document.GetRoot(), 0, buffer);
    }
    return !stream.fail() && !stream.bad();
}
