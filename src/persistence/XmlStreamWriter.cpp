/*
 * Writes XML front to back into a buffer, which can be passed on to a file descriptor as it grows.
 * Callers hold light XmlStreamNode handles, and the writer keeps a stack of open elements that the
 * handles refer to by level and serial number. Elements are closed implicitly: adding a child to a
 * node first finishes whatever is open below it, and Finish or Mark closes the rest. Attributes
 * must therefore be added before an element's first child. Wrong order does not throw; it sets
 * m_failed, which Finish reports at the end.
 */
#include "persistence/XmlStreamWriter.h"

#include "persistence/XmlText.h"
#include "platform/FileIo.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <utility>

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// A character that an attribute value carries as it is.
inline bool IsPlainAttributeChar(wchar_t c)
{
    // Control characters such as tab and line feed are not plain, so a value holding one takes the
    // escaping path.
    return c >= 0x20 && c < 0x80 && c != '"' && c != '&' && c != '<' && c != '>';
}

} // namespace

// --- handles ---

XmlStreamNode XmlStreamNode::AppendChild(std::string_view name) const
{
    // On failure the caller gets a handle without a writer, and calls through such a handle do
    // nothing, so a chain of appends needs no check at each step.
    if (!m_writer || !m_writer->OpenForChildren(*this))
        return {};
    return m_writer->Start(name);
}

void XmlStreamNode::AppendAttribute(std::string_view name, const wxString& value) const
{
    if (m_writer && m_writer->StartAttribute(*this, name)) {
        m_writer->PutValue(value);
        // StartAttribute writes the opening quote only, so the closing one has to follow the value
        // here.
        m_writer->m_out += '"';
    }
}

void XmlStreamNode::AppendAttribute(std::string_view name, const MText& value) const
{
    // ASCII is its own UTF-8, and both forms escape it alike.
    if (const char* ascii = value.AsciiData())
        AppendAttributeUtf8(name, std::string_view(ascii, value.length()));
    else
        AppendAttribute(name, value.ToString());
}

void XmlStreamNode::AppendAttributeUtf8(std::string_view name, std::string_view value) const
{
    if (m_writer && m_writer->StartAttribute(*this, name)) {
        m_writer->PutValueUtf8(value);
        m_writer->m_out += '"';
    }
}

// The lines go out unchanged, so they must already be complete, escaped markup. Empty input
// returns before the start tag is closed, which lets the element still end as "/>".
void XmlStreamNode::AppendWritten(std::string_view lines) const
{
    if (m_writer && !lines.empty() && m_writer->OpenForChildren(*this)) {
        m_writer->m_out.append(lines);
        m_writer->SendSome();
    }
}

void XmlStreamNode::AppendWrittenFrom(int fd, std::size_t offset, std::size_t length) const
{
    if (m_writer && length != 0 && m_writer->OpenForChildren(*this))
        m_writer->CopyFrom(fd, offset, length);
}

// --- writer ---

XmlStreamWriter::XmlStreamWriter() : m_out(kDeclaration)
{
    XmlWarningsEnabled = true;
}

// A piece starts without the XML declaration and may hold several top-level elements, so it can be
// placed inside another document with AppendWritten.
XmlStreamWriter::XmlStreamWriter(std::size_t depth) : m_baseDepth(depth), m_piece(true) {}

XmlStreamWriter::XmlStreamWriter(std::size_t depth, std::string room)
    : m_out(std::move(room)), m_baseDepth(depth), m_piece(true)
{
    // The string was handed over for its allocated room; its old text must not reach the output.
    m_out.clear();
}

XmlStreamNode XmlStreamWriter::CreateRoot(std::string_view name)
{
    // A document has one root, so a second one is a failure; in a piece the earlier element is
    // finished and the new one becomes its sibling.
    if (m_rootDone && !m_piece) {
        m_failed = true;
        return {};
    }
    FinishDownTo(0);
    m_rootDone = true;
    return Start(name);
}

// Closes every open element, which makes the handles given out so far stale, and returns the
// position in the whole output: with 4096 bytes sent and 100 in the buffer it is 4196.
std::size_t XmlStreamWriter::Mark()
{
    FinishDownTo(0);
    return m_sent + m_out.size();
}

bool XmlStreamWriter::Finish()
{
    FinishDownTo(0);
    if (m_fd >= 0)
        Send();
    // Tells of misuse and of a failed read into the buffer. A failed write to the descriptor is
    // kept in m_sendError and does not change this result.
    return !m_failed;
}

void XmlStreamWriter::SendTo(int fd)
{
    m_fd = fd;
    SendSome();
}

void XmlStreamWriter::Send()
{
    if (!TextFile::WriteAtPosition(m_fd, m_out.data(), m_out.size())) {
        // EIO stands in when errno is 0, so that a failure never leaves a zero error. Dropping the
        // descriptor keeps later calls from writing after the gap.
        m_sendError = errno != 0 ? errno : EIO;
        m_fd = -1;
    }
    // Counted even after a failed write, so the positions returned by Mark go on as if the text
    // had been sent.
    m_sent += m_out.size();
    m_out.clear();
}

void XmlStreamWriter::CopyFrom(int fd, std::size_t offset, std::size_t length)
{
    if (m_fd >= 0) {
        // The range is copied straight to the target, past the buffer, so the text gathered before
        // it must go out first. Send may drop the descriptor, hence the second test.
        Send();
        if (m_fd < 0)
            return;
        if (!TextFile::CopyRange(fd, static_cast<off_t>(offset), length, m_fd)) {
            m_sendError = errno != 0 ? errno : EIO;
            m_fd = -1;
        }
        m_sent += length;
        return;
    }
    // Without a target the range is read into the buffer. Short reads continue where they stopped:
    // for 100 bytes, a first read of 60 is followed by one for 40 at offset + 60.
    const std::size_t at = m_out.size();
    m_out.resize(at + length);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = FileIo::Operations().ReadAt(fd, m_out.data() + at + done, length - done,
                                                        static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // A result of 0 means the source ended before the range did, which counts as EIO. The
        // buffer is cut back so that no half-filled range stays in it.
        if (got <= 0) {
            m_sendError = got < 0 ? errno : EIO;
            m_failed = true;
            m_out.resize(at);
            return;
        }
        done += static_cast<std::size_t>(got);
    }
}

bool XmlStreamWriter::StartAttribute(const XmlStreamNode& node, std::string_view name)
{
    // Only the innermost element with its start tag still open can take an attribute. With a root
    // at level 0 and a child at level 1 the depth is 2, so an attribute for the root fails because
    // 0 + 1 is not 2.
    if (!IsOpen(node) || node.m_level + 1 != m_depth || !m_open[node.m_level].startTagOpen) {
        m_failed = true;
        return false;
    }
    m_out += ' ';
    m_out.append(name);
    m_out.append("=\"", 2);
    return true;
}

bool XmlStreamWriter::OpenForChildren(const XmlStreamNode& node)
{
    if (!IsOpen(node)) {
        m_failed = true;
        return false;
    }
    // Keeps the node itself and closes what is deeper: for a node at level 1 with depth 4, levels
    // 3 and 2 are finished in that order.
    FinishDownTo(node.m_level + 1);
    CloseStartTag();
    return true;
}

void XmlStreamWriter::FinishDownTo(std::size_t level)
{
    while (m_depth > level) {
        OpenElement& element = m_open[m_depth - 1];
        // A start tag still open here means that no content followed, so the short form ends the
        // element.
        if (element.startTagOpen) {
            m_out.append("/>\r\n", 4);
        } else {
            Indent(m_depth - 1);
            m_out.append("</", 2);
            m_out.append(element.name);
            m_out.append(">\r\n", 3);
        }
        // No live element has serial 0, so a handle kept from the finished element no longer
        // matches this slot, even after the slot is reused.
        element.serial = 0;
        --m_depth;
    }
}

void XmlStreamWriter::CloseStartTag()
{
    if (m_depth == 0 || !m_open[m_depth - 1].startTagOpen)
        return;
    m_open[m_depth - 1].startTagOpen = false;
    m_out.append(">\r\n", 3);
}

XmlStreamNode XmlStreamWriter::Start(std::string_view name)
{
    // Slots left by finished elements are used again; the stack grows only when the depth reaches
    // a new maximum.
    if (m_depth == m_open.size())
        m_open.emplace_back();
    OpenElement& element = m_open[m_depth];
    element.name.assign(name);
    element.serial = m_nextSerial++;
    // Zero is skipped when the counter wraps around, because it marks a finished slot.
    if (m_nextSerial == 0)
        m_nextSerial = 1;
    element.startTagOpen = true;
    SendSome();
    Indent(m_depth);
    m_out += '<';
    m_out.append(name);
    const auto level = static_cast<std::uint32_t>(m_depth++);
    return XmlStreamNode(this, level, element.serial);
}

void XmlStreamWriter::PutValue(const wxString& value)
{
    const wchar_t* const text = value.wc_str();
    const std::size_t length = value.length();
    std::size_t plain = 0;
    // Only a value that is plain to its end takes the short way, where each character is below
    // 0x80 and fits one byte. Otherwise the whole value is converted again from its start, not
    // just the rest.
    while (plain < length && IsPlainAttributeChar(text[plain]))
        ++plain;
    if (plain == length) {
        const std::size_t at = m_out.size();
        m_out.resize(at + length);
        char* out = m_out.data() + at;
        for (std::size_t i = 0; i < length; ++i)
            out[i] = static_cast<char>(text[i]);
        return;
    }
    // Anything else takes the conversion and escaping of the own XML layer.
    m_scratch.clear();
    AppendUtf8(value, m_scratch);
    escapeXml(m_scratch, m_out, XmlEscapeMode::Attribute);
}

void XmlStreamWriter::PutValueUtf8(std::string_view value)
{
    // Only the part from the first special character on is escaped: for "a&b" the prefix is 1, so
    // "a" is copied and "&b" goes through escapeXml.
    const std::size_t plain = PlainPrefixLength(value, XmlEscapeMode::Attribute);
    m_out.append(value.data(), plain);
    if (plain < value.size())
        escapeXml(value.substr(plain), m_out, XmlEscapeMode::Attribute);
}
