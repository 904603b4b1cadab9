#pragma once
// Reads the complete text of an XML 1.0 file into a new own XML tree: the
// optional declaration and its encoding, comments, processing instructions,
// a document type declaration, elements, attributes in either quotes,
// character content with references and CDATA sections. A document type
// declaration is read but nothing it names is fetched: entities declared in
// its internal subset are expanded (up to a total per document), a reference
// to an external one is refused. A document that is not well-formed is
// refused with a text and the number of line feeds read before the fault.

#include "persistence/AX_XmlDocument.h"

#include <wx/string.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AX_XmlParser
{
public:
    // Deeper nesting is refused, so no input can exhaust the stack of a reader.
    static constexpr std::size_t kMaxDepth = 4096;
    // Bytes that entity references may add to one document; an entity that
    // doubles itself a few dozen times would otherwise fill the memory.
    static constexpr std::size_t kMaxEntityExpansion = 1024 * 1024;

    // Takes the file text in any encoding the file declares (UTF-8 with or
    // without a byte-order mark when it declares none); the document returned
    // keeps it, so names and values need no copies.
    explicit AX_XmlParser(std::string input);
    // The same for a text read into pages of its own, which the document
    // keeps (and may give back part by part, see AX_XmlDocument).
    explicit AX_XmlParser(FileIo::PagedText input);
    AX_XmlParser(const AX_XmlParser&) = delete;
    AX_XmlParser& operator=(const AX_XmlParser&) = delete;

    // The tree, or null with GetErrorText and GetLine describing the failure.
    // A parser serves one parse.
    std::unique_ptr<AX_XmlDocument> Parse();
    // Reads a reference to a character that no XML document holds as U+FFFD
    // (counted on the thread's XmlReplacementCounter) instead of refusing
    // the document: for the program's own model files, which older builds
    // wrote so.
    void ReplaceUnholdableReferences() { m_replaceUnholdable = true; }

    const wxString& GetErrorText() const { return m_errorText; }
    std::size_t GetLine() const { return m_line; }

    // The value of an attribute of the root element as written, found
    // without parsing the document: the prolog (declaration, comments,
    // processing instructions, document type) is passed over and the root's
    // start tag read. Empty when the text is not 8-bit (UTF-16) or the start
    // tag cannot be read so; a full parse then decides.
    static std::string PeekRootAttribute(const char* text, std::size_t size, std::string_view name);

private:
    bool m_replaceUnholdable = false;
    struct Entity
    {
        std::string_view text;  // replacement text, in the document's arena
        bool external = false;
    };
    // An entity's replacement text being read in place of the file text.
    struct Input
    {
        const char* resume;
        const char* end;
        std::string_view name;
        std::size_t openElements;
    };
    struct OpenElement
    {
        AX_XmlNode* node;
        std::size_t firstPiece;
        std::size_t inputs;
        bool keepText;
        bool hasChildren;
        bool nonWhiteText;
    };

    bool PrepareText();
    bool UseText(std::string text);
    // Points the reader at the document's paged text.
    bool UsePages();
    bool ValidateText();
    bool ParseDocument();
    bool ParseDeclaration();
    bool ParseMisc(bool& done);
    bool ParseComment();
    bool ParseProcessingInstruction();
    bool ParseDoctype();
    bool ParseSubset(bool inEntity);
    bool ParseEntityDeclaration();
    bool ParseAttributeListDeclaration();
    bool SkipDeclaration();
    void CollapseTokenizedValues(std::string_view element);
    bool ReadLiteral(std::string_view& literal);
    bool ParseElements();
    bool ParseStartTag(std::vector<OpenElement>& open, bool& empty);
    bool ParseEndTag(std::vector<OpenElement>& open);
    bool ReadAttributeValue(AX_XmlNode* node, std::string_view name, char quote, std::string_view& value);
    bool ExpandInAttribute(AX_XmlNode* node, std::string_view text, std::string& out, std::size_t depth);
    bool ReadText(OpenElement& element, std::string_view& piece);
    bool ReadCdata(OpenElement& element, std::string_view& piece);
    bool EnterEntity(std::vector<OpenElement>& open, std::string_view name);
    bool LeaveEntity(std::vector<OpenElement>& open);
    bool CheckEntity(const AX_XmlNode* node, std::string_view reference, std::string_view name,
                     const Entity*& entity);
    void FinishText(OpenElement& element);
    // The length of the name at p, read up to `end` (the input's end when null).
    std::size_t ReadName(const char* p, const char* end = nullptr) const;
    std::size_t ReadReference(const char* p, const char* end, char32_t& value, std::string_view& name,
                              bool& bad) const;

    std::size_t LineAt(const char* where) const;
    bool Fail(const wxString& text);
    bool FailAt(const wxString& text, const char* where);
    bool FailLine(const wxString& text, std::size_t line);
    wxString TokenAt(const char* p) const;
    static wxString Show(std::string_view text);

    std::string m_input;
    FileIo::PagedText m_pages;
    wxString m_errorText;
    std::size_t m_line = 0;
    char* m_begin = nullptr;
    const char* m_sourceEnd = nullptr;
    // Line feeds that decoding in place put into the file text before the
    // position less those it took out, which the line count of an error
    // leaves out.
    long long m_addedLineFeeds = 0;
    const char* m_position = nullptr;
    const char* m_end = nullptr;
    bool m_keepText = true;
    bool m_sawRoot = false;
    std::size_t m_expanded = 0;
    // An external subset or parameter entity holds declarations not read.
    bool m_unreadDeclarations = false;
    AX_XmlDocument* m_document = nullptr;
    std::vector<AX_XmlAttribute> m_attributes;
    std::vector<std::string_view> m_pieces;
    std::vector<Input> m_inputs;
    std::map<std::string, Entity, std::less<>> m_entities;
    std::map<std::string, Entity, std::less<>> m_parameterEntities;
    // Per element name, its declared attributes and whether each is tokenized.
    std::map<std::string, std::vector<std::pair<std::string, bool>>, std::less<>> m_tokenized;
    std::vector<std::string_view> m_expanding;
    std::string m_scratch;
};
