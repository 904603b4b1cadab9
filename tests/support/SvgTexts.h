#pragma once
// The texts of an SVG picture as an XML reader sees them: the content of
// every <text> element, in document order. The tests of picture exports
// read the files back with it.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <functional>
#include <string>
#include <vector>

namespace kvtest {

// `parsed` tells whether the bytes were a well-formed document at all.
inline std::vector<std::string> SvgTexts(const std::string& svg, bool& parsed)
{
    std::vector<std::string> texts;
    xmlDocPtr doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "picture.svg", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR);
    parsed = doc != nullptr;
    if (!doc)
        return texts;
    std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr node) {
        for (; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST "text") == 0) {
                xmlChar* content = xmlNodeGetContent(node);
                texts.emplace_back(reinterpret_cast<const char*>(content));
                xmlFree(content);
            }
            walk(node->children);
        }
    };
    walk(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return texts;
}

} // namespace kvtest
