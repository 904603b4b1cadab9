#pragma once
// Reads the complete text of an XML file into a new own XML tree. It accepts what
// the model files need: the declaration, elements, double-quoted attributes,
// character content of elements without children, the predefined entity
// references and numeric character references. No document type declarations,
// no external entities, nothing fetched from anywhere. A parse error ends the
// parse with a text and the number of line feeds read before it.

#include "persistence/AX_XmlDocument.h"

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AX_XmlParser
{
public:
    // Deeper nesting is refused, so no input can exhaust the stack of a reader.
    static constexpr std::size_t kMaxDepth = 4096;

    // Takes the file text (UTF-8, with or without a byte-order mark); the
    // document returned keeps it, so names and values need no copies.
    explicit AX_XmlParser(std::string input);
    AX_XmlParser(const AX_XmlParser&) = delete;
    AX_XmlParser& operator=(const AX_XmlParser&) = delete;

    // The tree, or null with GetErrorText and GetLine describing the failure.
    // A parser serves one parse.
    std::unique_ptr<AX_XmlDocument> Parse();

    const wxString& GetErrorText() const { return m_errorText; }
    std::size_t GetLine() const { return m_line; }

private:
    struct Token
    {
        std::string_view text;
        bool eof = false;
        bool special = false;  // text-mode token holding '&' or CR
        bool Is(char c) const { return !eof && text.size() == 1 && text[0] == c; }
    };
    enum class Opened { Failed, Complete, HasChildren };

    bool ParseDocument();
    bool ReadProlog();
    bool ParseElements();
    Opened OpenElement(std::vector<AX_XmlNode*>& open);
    bool CloseElement(AX_XmlNode* node);
    bool ParseProperties(AX_XmlNode* node);
    bool ReadQuotedValue(std::string_view& value, bool& special);
    bool StoreValue(AX_XmlNode* node, std::string_view raw, bool special, std::string_view& stored);
    std::size_t LineAt(const char* where) const;
    Token NextToken();
    Token NextTextToken();

    bool Fail(const wxString& text);
    bool FailAt(const wxString& text, const char* where);
    static wxString Show(std::string_view text);

    std::string m_input;
    wxString m_errorText;
    std::size_t m_line = 0;
    char* m_begin = nullptr;
    // Line feeds that decoding in place put into the text before the position,
    // which the line count of an error leaves out.
    std::size_t m_addedLineFeeds = 0;
    const char* m_position = nullptr;
    const char* m_end = nullptr;
    bool m_keepText = true;
    Token m_token;
    AX_XmlDocument* m_document = nullptr;
    std::vector<AX_XmlAttribute> m_attributes;
};
