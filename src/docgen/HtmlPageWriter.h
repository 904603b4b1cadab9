#pragma once
// Writes one HTML page straight into its bytes, element by element, in the
// layout libxml2's HTML serialiser gives a tree of the same elements: line
// breaks around block elements, text escaped for HTML, characters beyond
// ASCII as entity or character references; a character no page may hold
// (a control character, a surrogate, a non-character) as the replacement character
// U+FFFD, so every page stays valid. Reports written before keep
// their bytes, so a page that did not change is not rewritten; and no tree
// is built and freed for each of a thousand pages.
//
// Use: Open an element, give its attributes, add its content (texts,
// comments, further elements) and Close it. Texts enter as text, never as
// markup. Void elements ("br", "hr", "img", "meta") take no content.

#include "model/MText.h"

#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

class HtmlPageWriter
{
public:
    // Starts a new page: "<!DOCTYPE html>" and nothing else. The writer's
    // room is kept from page to page.
    void Begin();
    // The page's bytes once every element is closed.
    const std::string& Finish();

    void Open(const char* tag);
    // An attribute of the element just opened, before its content.
    void Attribute(const char* name, const wxString& value);
    void Attribute(const char* name, const char* value);
    void Attribute(const char* name, std::string_view utf8);
    void Attribute(const char* name, const std::string& utf8)
    {
        Attribute(name, std::string_view(utf8));
    }
    void Close();

    void Text(const wxString& text);
    void Text(const char* text);
    // A model text: an ASCII one is escaped straight from its bytes.
    void Text(const MText& text);
    void Text(std::string_view utf8);
    void Text(const std::string& utf8) { Text(std::string_view(utf8)); }
    void Comment(const wxString& text);

    // An element holding only the text.
    void TextElement(const char* tag, const wxString& text);
    void TextElement(const char* tag, const char* text);
    // An element without content.
    void EmptyElement(const char* tag)
    {
        Open(tag);
        Close();
    }

private:
    enum class Child { Text, Markup };

    struct TagRules
    {
        bool isInline = false;
        bool isVoid = false;
        bool endTagOptional = false;
        bool rawText = false;
        // Line breaks inside the element: never for "p", "pre" and others
        // starting with "p".
        bool breaksInside = false;
    };
    struct OpenElement
    {
        const char* tag;
        TagRules rules;
        size_t contentStart = 0;
        int children = 0;
        bool firstIsText = false;
        bool lastIsText = false;
        // The last child was a block element: the next one that is no
        // text starts on a new line.
        bool breakBeforeMarkup = false;
    };

    static TagRules RulesOf(const char* tag);
    const TagRules& CachedRules(const char* tag);
    // Ends the start tag if still open and counts a new child of the
    // innermost element.
    void BeginChild(Child kind);
    void EndStartTag();
    // Appends UTF-8 for HTML text or an attribute value: "&", "<" and ">"
    // as references; the characters no page may hold (the controls other
    // than tab, line feed and carriage return, surrogates, non-characters)
    // become U+FFFD.
    // With `references`, characters beyond ASCII as references too; else
    // they stay UTF-8.
    static void AppendEscaped(std::string& out, std::string_view utf8, bool references);
    // Appends UTF-8 with every character beyond ASCII as a reference.
    static void AppendReferences(std::string& out, std::string_view utf8);
    void AppendAttributeValue(const char* name, std::string_view utf8);
    std::string_view Utf8(const wxString& text);

    std::string m_bytes;
    std::vector<OpenElement> m_open;
    bool m_startTagOpen = false;
    std::string m_utf8;
    std::string m_scratch;
    std::vector<std::pair<const char*, TagRules>> m_rules;
};
