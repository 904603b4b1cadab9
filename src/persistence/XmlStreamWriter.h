#pragma once
// Writes XML straight into the bytes of a file, element by element, in the one
// fixed layout of every file this system writes (the layout the tree writer of
// AX_XmlGenerator.h uses): one element per line, indented by one blank per
// level, CR LF line ends, attribute values escaped, characters above 127 as
// numeric character references. Nothing is kept of an element once it is
// finished, so a model of any size is written without a tree in memory.
//
// An element is open from AppendChild until an element is appended to its
// parent or to one of its ancestors: attributes go to the element appended
// last, children to any open element. A handle used after its element was finished,
// or an attribute added after a child, fails the output (Finish returns false)
// instead of putting anything in the wrong place.

#include "model/MText.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class XmlStreamWriter;

// A handle on one element being written; an empty handle stands for none.
class XmlStreamNode
{
public:
    XmlStreamNode() = default;
    explicit operator bool() const { return m_writer != nullptr; }

    // Starts a new element as the last child of this one.
    XmlStreamNode AppendChild(std::string_view name) const;
    // Appends an attribute; the value is a text of the program (written as
    // UTF-8, escaped), or UTF-8 bytes.
    void AppendAttribute(std::string_view name, const wxString& value) const;
    // The same for an element's field: an ASCII text is written from its own
    // bytes, without a copy.
    void AppendAttribute(std::string_view name, const MText& value) const;
    void AppendAttributeUtf8(std::string_view name, std::string_view value) const;
    // Appends elements written elsewhere (whole lines at this element's child
    // depth, each ending in CR LF) as children; nothing for no bytes.
    void AppendWritten(std::string_view lines) const;
    // The same for lines that lie in a file: `length` bytes from `offset`.
    void AppendWrittenFrom(int fd, std::size_t offset, std::size_t length) const;

private:
    friend class XmlStreamWriter;
    XmlStreamNode(XmlStreamWriter* writer, std::uint32_t level, std::uint32_t serial)
        : m_writer(writer), m_level(level), m_serial(serial)
    {
    }

    XmlStreamWriter* m_writer = nullptr;
    std::uint32_t m_level = 0;  // place in the writer's open elements
    std::uint32_t m_serial = 0;
};

class XmlStreamWriter
{
public:
    // A document: the XML declaration, then one root element.
    XmlStreamWriter();
    // A piece of a document: any number of top elements indented by `depth`
    // blanks, no declaration.
    explicit XmlStreamWriter(std::size_t depth);
    // The same, writing into the room of `room` (its bytes are dropped), so
    // a writer made again and again need not grow its memory every time.
    XmlStreamWriter(std::size_t depth, std::string room);
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;
    // Handles on the elements of a writer that was moved from are no longer
    // of use.
    XmlStreamWriter(XmlStreamWriter&&) = default;
    XmlStreamWriter& operator=(XmlStreamWriter&&) = default;

    // Room for that many bytes of output (may throw std::bad_alloc).
    void Reserve(std::size_t bytes) { m_out.reserve(bytes); }
    // From now on hands what is written to the open descriptor in pieces of a
    // few ten kilobytes, so the bytes of a large document never stay in memory
    // (nor take fresh memory). After a failed write nothing more is sent; the
    // error number is kept.
    void SendTo(int fd);
    // The error number of a failed write to the descriptor, or 0.
    int SendError() const { return m_sendError; }
    bool SendsToFile() const { return m_fd >= 0; }

    // Starts the root element (a document has only one) or, in a piece,
    // another top element after the ones before.
    XmlStreamNode CreateRoot(std::string_view name);
    // Finishes every open element; the number of bytes written so far (sent
    // ones included).
    std::size_t Mark();
    // Finishes every open element (and sends what is left). False when a
    // handle was used out of order.
    bool Finish();
    bool Failed() const { return m_failed; }

    // What was written and not sent (after Finish or Mark, whole elements).
    const std::string& Bytes() const { return m_out; }
    std::string TakeBytes() { return std::move(m_out); }

private:
    friend class XmlStreamNode;
    struct OpenElement
    {
        std::string name;
        std::uint32_t serial = 0;
        bool startTagOpen = true;  // no child yet: attributes may follow
    };

    bool IsOpen(const XmlStreamNode& node) const
    {
        return node.m_level < m_depth && m_open[node.m_level].serial == node.m_serial;
    }
    // Puts the name of an attribute of the node and its opening quote; false
    // (the output fails) when the node can take no more attributes.
    bool StartAttribute(const XmlStreamNode& node, std::string_view name);
    // Finishes the node's open descendants and closes its start tag, so that
    // children may follow; false (the output fails) when the node is finished.
    bool OpenForChildren(const XmlStreamNode& node);
    // Finishes the open elements below `level` elements (0: all of them).
    void FinishDownTo(std::size_t level);
    // Closes the start tag of the innermost open element if it is still open.
    void CloseStartTag();
    XmlStreamNode Start(std::string_view name);
    void Indent(std::size_t level) { m_out.append(m_baseDepth + level, ' '); }
    void PutValue(const wxString& value);
    // Sends the gathered bytes once there are enough of them (or all of them).
    void SendSome() { if (m_fd >= 0 && m_out.size() >= kSendAt) Send(); }
    void Send();
    // Appends bytes that lie in a file.
    void CopyFrom(int fd, std::size_t offset, std::size_t length);
    void PutValueUtf8(std::string_view value);

    static constexpr std::size_t kSendAt = 48 * 1024;

    std::string m_out;
    int m_fd = -1;
    int m_sendError = 0;
    std::size_t m_sent = 0;
    std::vector<OpenElement> m_open;  // slots are kept, so names keep their room
    std::size_t m_depth = 0;          // open elements in m_open
    std::size_t m_baseDepth = 0;
    std::uint32_t m_nextSerial = 1;
    bool m_piece = false;
    bool m_rootDone = false;
    bool m_failed = false;
    std::string m_scratch;
};
