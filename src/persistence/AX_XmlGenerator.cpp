#include "persistence/AX_XmlGenerator.h"

#include "persistence/XmlText.h"

#include <string>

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

// Collects output and hands it to the stream in large pieces.
class OutputBuffer
{
public:
    explicit OutputBuffer(std::ostream& stream) : m_stream(stream) { m_text.reserve(kChunk + 4096); }
    ~OutputBuffer() { Flush(); }
    std::string& Text() { return m_text; }
    void MaybeFlush()
    {
        if (m_text.size() >= kChunk)
            Flush();
    }
    void Flush()
    {
        if (!m_text.empty())
            m_stream.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
        m_text.clear();
    }

private:
    static constexpr std::size_t kChunk = 256 * 1024;
    std::ostream& m_stream;
    std::string m_text;
};

// Writes the start tag of a node (with its text, and its end tag when it has no
// children) into the buffer.
void WriteStart(const AX_XmlNode& node, std::size_t depth, std::string& out)
{
    out.append(depth, ' ');
    out += '<';
    out += node.Name();
    for (std::size_t i = 0; i < node.GetAttributeCount(); ++i) {
        const AX_XmlAttribute& attribute = node.GetAttributeAt(i);
        out += ' ';
        out += attribute.name;
        out += "=\"";
        escapeXml(attribute.value, out, XmlEscapeMode::Attribute);
        out += '"';
    }
    if (node.HasText()) {
        out += '>';
        escapeXml(node.Text(), out, XmlEscapeMode::Text);
        if (!node.GetFirstChild()) {
            // The end tag follows the text directly, so the text reads back as
            // it was written.
            out += "</";
            out += node.Name();
            out += ">\n";
        } else {
            out += '\n';
        }
    } else if (!node.GetFirstChild()) {
        out += "/>\n";
    } else {
        out += ">\n";
    }
}

void WriteEnd(const AX_XmlNode& node, std::size_t depth, std::string& out)
{
    out.append(depth, ' ');
    out += "</";
    out += node.Name();
    out += ">\n";
}

// Walks the tree without recursion, so a tree of any depth can be written.
void WriteTree(const AX_XmlNode& top, std::size_t depth, OutputBuffer& buffer)
{
    std::string& out = buffer.Text();
    const AX_XmlNode* node = &top;
    for (;;) {
        WriteStart(*node, depth, out);
        buffer.MaybeFlush();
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

bool WriteXmlDocument(const AX_XmlDocument& document, std::ostream& stream)
{
    {
        OutputBuffer buffer(stream);
        buffer.Text() += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        if (document.GetRoot())
            WriteTree(*document.GetRoot(), 0, buffer);
    }
    return !stream.fail() && !stream.bad();
}
