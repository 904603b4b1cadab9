#include "persistence/XmiFileShape.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

wxString Text(const xmlChar* text)
{
    return text ? wxString::FromUTF8(reinterpret_cast<const char*>(text)) : wxString();
}

// An attribute's value by the name it is written with, empty when the
// element has none. The names are compared as written: files of this program
// that declare no prefix are read all the same.
wxString Attribute(xmlTextReaderPtr reader, const char* name)
{
    wxString value;
    for (int more = xmlTextReaderMoveToFirstAttribute(reader); more == 1;
         more = xmlTextReaderMoveToNextAttribute(reader)) {
        const xmlChar* written = xmlTextReaderConstName(reader);
        if (written && std::strcmp(reinterpret_cast<const char*>(written), name) == 0) {
            value = Text(xmlTextReaderConstValue(reader));
            break;
        }
    }
    xmlTextReaderMoveToElement(reader);
    return value;
}

// The element's name as written.
wxString Name(xmlTextReaderPtr reader)
{
    return Text(xmlTextReaderConstName(reader));
}

wxString LocalOf(const wxString& name)
{
    return name.Find(':') == wxNOT_FOUND ? name : name.AfterFirst(':');
}

// The namespace the element's prefix stands for, from the declarations on
// the element or on the root.
wxString NamespaceOf(xmlTextReaderPtr reader, const wxString& name, const wxString& rootDeclaration)
{
    const wxString declaration = name.Find(':') == wxNOT_FOUND ? wxString("xmlns") : "xmlns:" + name.BeforeFirst(':');
    const wxString own = Attribute(reader, declaration.utf8_str());
    return own.empty() ? rootDeclaration : own;
}

// The first elements of a document come within this many bytes; the rest of
// a large file is never looked at.
constexpr std::size_t kLookedAt = 256 * 1024;

} // namespace

bool XmiFileShape::HasModelRecord(bool import) const
{
    // A model file holds its model, a package file or a package's export
    // its package.
    if (contentType == "uml:Model" || contentType == "uml:Package")
        return true;
    return import && contentName == "uml:Package";
}

bool XmiFileShape::IsXmi2Form() const
{
    return prefixedVersion || !xmiNamespace.empty() || rootName.StartsWith("xmi:");
}

wxString XmiFileShape::Describe() const
{
    // Read after "it is": "it is XMI 2.1, root element ...".
    wxString text = version.empty() ? wxString("a file without an XMI version") : "XMI " + version;
    text << ", root element " << rootName;
    if (!rootNamespace.empty())
        text << " of the namespace " << rootNamespace;
    if (rootName.AfterFirst(':') == "XMI" || rootName == "XMI") {
        if (contentName.empty()) {
            text << ", holding no element";
        } else {
            text << ", holding " << contentName;
            if (!contentNamespace.empty())
                text << " of the namespace " << contentNamespace;
        }
    }
    return text;
}

XmiFileShape ProbeXmiFile(const char* text, std::size_t size)
{
    XmiFileShape shape;
    const int length = static_cast<int>(std::min(size, kLookedAt));
    // No network, no document type, no entity text: only the names and
    // attributes of the first elements are wanted.
    std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> reader(
        xmlReaderForMemory(text, length, nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeTextReader);
    if (!reader)
        return shape;
    bool rootSeen = false;
    // The declarations of the root, by attribute name ("xmlns:uml").
    std::map<wxString, wxString> declarations;
    while (xmlTextReaderRead(reader.get()) == 1) {
        if (xmlTextReaderNodeType(reader.get()) != XML_READER_TYPE_ELEMENT)
            continue;
        const wxString name = Name(reader.get());
        if (!rootSeen) {
            rootSeen = true;
            shape.wellFormed = true;
            shape.rootName = name;
            for (int more = xmlTextReaderMoveToFirstAttribute(reader.get()); more == 1;
                 more = xmlTextReaderMoveToNextAttribute(reader.get())) {
                const wxString attribute = Name(reader.get());
                if (attribute == "xmlns" || attribute.StartsWith("xmlns:"))
                    declarations[attribute] = Text(xmlTextReaderConstValue(reader.get()));
            }
            xmlTextReaderMoveToElement(reader.get());
            const wxString rootPrefix = name.Find(':') == wxNOT_FOUND ? wxString("xmlns") : "xmlns:" + name.BeforeFirst(':');
            shape.rootNamespace = declarations[rootPrefix];
            shape.xmiNamespace = declarations["xmlns:xmi"];
            shape.version = Attribute(reader.get(), "xmi.version");
            if (shape.version.empty()) {
                shape.version = Attribute(reader.get(), "xmi:version");
                shape.prefixedVersion = !shape.version.empty();
            }
            if (LocalOf(name) != "XMI") {
                // The root is the content itself.
                shape.contentName = shape.rootName;
                shape.contentNamespace = shape.rootNamespace;
                shape.contentType = Attribute(reader.get(), "xmi:type");
                break;
            }
            if (xmlTextReaderIsEmptyElement(reader.get()) == 1)
                break;
            continue;
        }
        if (xmlTextReaderDepth(reader.get()) != 1 || LocalOf(name) == "Documentation")
            continue;
        shape.contentName = name;
        const wxString prefix = name.Find(':') == wxNOT_FOUND ? wxString("xmlns") : "xmlns:" + name.BeforeFirst(':');
        shape.contentNamespace = NamespaceOf(reader.get(), name, declarations[prefix]);
        shape.contentType = Attribute(reader.get(), "xmi:type");
        break;
    }
    return shape;
}
