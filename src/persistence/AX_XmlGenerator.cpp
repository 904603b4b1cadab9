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

// Collects output in a fixed buffer and hands it in large pieces to a stream,
// or to a string with every line feed turned into CR LF (the writer puts out no
// bare CR: it is always escaped).
class OutputBuffer
{
public:
    explicit OutputBuffer(std::ostream& stream)
        : m_stream(&stream), m_buffer(std::make_unique_for_overwrite<char[]>(kSize)), m_at(m_buffer.get())
    {
    }
    explicit OutputBuffer(std::string& crLfText)
        : m_crLfText(&crLfText), m_buffer(std::make_unique_for_overwrite<char[]>(kSize)), m_at(m_buffer.get())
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
                Hand(text);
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
            Hand({m_buffer.get(), static_cast<std::size_t>(m_at - m_buffer.get())});
        m_at = m_buffer.get();
    }

private:
    void Hand(std::string_view piece)
    {
        if (m_stream) {
            m_stream->write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return;
        }
        for (;;) {
            const std::size_t lineEnd = piece.find('\n');
            if (lineEnd == std::string_view::npos) {
                m_crLfText->append(piece);
                return;
            }
            m_crLfText->append(piece.data(), lineEnd);
            m_crLfText->append("\r\n", 2);
            piece.remove_prefix(lineEnd + 1);
        }
    }

    static constexpr std::size_t kSize = 256 * 1024;
    std::ostream* m_stream = nullptr;
    std::string* m_crLfText = nullptr;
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

namespace {

void WriteDocument(const AX_XmlDocument& document, OutputBuffer& buffer)
{
    buffer.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    if (document.GetRoot())
        WriteTree(*document.GetRoot(), 0, buffer);
}

} // namespace

bool WriteXmlDocument(const AX_XmlDocument& document, std::ostream& stream)
{
    {
        OutputBuffer buffer(stream);
        WriteDocument(document, buffer);
    }
    return !stream.fail() && !stream.bad();
}

std::string XmlDocumentFileBytes(const AX_XmlDocument& document)
{
    std::string bytes;
    // Written text is about half of what the tree holds; one early reserve
    // spares most regrowth copies.
    bytes.reserve(document.GetMemoryUsed() / 2);
    {
        OutputBuffer buffer(bytes);
        WriteDocument(document, buffer);
    }
    return bytes;
}
