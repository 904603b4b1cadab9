#pragma once
// Holds an own XML tree being built and writes it in the one fixed layout of
// every file this system writes (model files are written element by element
// through XmlStreamWriter.h, in the same layout): the declaration line, then one
// element per line, indented by one blank per level; an element without text
// and children as "<name .../>"; attribute values in double quotes, escaped;
// every character above 127 as a numeric character reference; line feeds only.

#include "persistence/AX_XmlDocument.h"

#include <memory>
#include <ostream>
#include <string>

class AX_XmlGenerator
{
public:
    AX_XmlGenerator();
    ~AX_XmlGenerator();
    AX_XmlGenerator(const AX_XmlGenerator&) = delete;
    AX_XmlGenerator& operator=(const AX_XmlGenerator&) = delete;

    // The document being built; null after Clear.
    AX_XmlDocument* GetDocument() const { return m_document.get(); }
    // Destroys the document.
    void Clear();

private:
    std::unique_ptr<AX_XmlDocument> m_document;
};

// Writes the declaration and, when the document has a root, the tree. True when
// the stream reports no failure afterwards.
bool WriteXmlDocument(const AX_XmlDocument& document, std::ostream& stream);
// The bytes of a file of the document: what WriteXmlDocument writes, with CR LF
// line ends.
std::string XmlDocumentFileBytes(const AX_XmlDocument& document);
// Writes the root element and everything below it.
void WriteXmlTree(const AX_XmlNode& root, std::ostream& stream);
// Writes a node and everything below it, the node indented by `depth` blanks.
void WriteXmlNode(const AX_XmlNode& node, std::ostream& stream, std::size_t depth);
