#pragma once
// Helpers of the XML layer tests: parsing a text, writing a document to a
// string, and a compact dump of a tree for tables of cases.

#include "persistence/AX_XmlGenerator.h"
#include "persistence/AX_XmlParser.h"
#include "persistence/XmlText.h"
#include "platform/FileIo.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <fcntl.h>

namespace xmltest {

struct ParseResult
{
    std::unique_ptr<AX_XmlDocument> document;
    wxString error;
    std::size_t line = 0;
};

inline ParseResult ParseText(std::string text)
{
    AX_XmlParser parser(std::move(text));
    ParseResult result;
    result.document = parser.Parse();
    result.error = parser.GetErrorText();
    result.line = parser.GetLine();
    return result;
}

// The same parse of a text read from a file into pages of its own, as a model
// file is read.
inline ParseResult ParsePaged(const std::string& text)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("text.xml");
    EXPECT_TRUE(FileIo::WriteFile(path, text, 0666, false));
    FileIo::Descriptor fd(FileIo::Open(path, O_RDONLY));
    FileIo::PagedText pages;
    EXPECT_TRUE(FileIo::ReadWhole(fd.Get(), pages));
    EXPECT_EQ(pages.Size(), text.size());
    AX_XmlParser parser(std::move(pages));
    ParseResult result;
    result.document = parser.Parse();
    result.error = parser.GetErrorText();
    result.line = parser.GetLine();
    return result;
}

inline std::string WriteText(const AX_XmlDocument& document)
{
    std::ostringstream out;
    EXPECT_TRUE(WriteXmlDocument(document, out));
    return out.str();
}

// name[attr="value",...]{"text"}(children) with the values as UTF-8 and no
// escaping; a node without text shows no braces.
inline void Dump(const AX_XmlNode& node, std::string& out)
{
    out += node.Name();
    if (node.GetAttributeCount() > 0) {
        out += '[';
        for (std::size_t i = 0; i < node.GetAttributeCount(); ++i) {
            if (i > 0)
                out += ',';
            out += node.GetAttributeAt(i).name;
            out += "=\"";
            out += Latin1ToUtf8(Utf8ToLatin1(node.GetAttributeAt(i).value));
            out += '"';
        }
        out += ']';
    }
    if (node.HasText()) {
        out += "{\"";
        out += Latin1ToUtf8(node.GetText());
        out += "\"}";
    }
    if (node.GetFirstChild()) {
        out += '(';
        for (const AX_XmlNode* child = node.GetFirstChild(); child; child = child->GetNext()) {
            if (child != node.GetFirstChild())
                out += ',';
            Dump(*child, out);
        }
        out += ')';
    }
}

inline std::string Dump(const AX_XmlDocument& document)
{
    std::string out;
    if (document.GetRoot())
        Dump(*document.GetRoot(), out);
    return out;
}

} // namespace xmltest
