#pragma once
// Each element id ("xmi.id" of XMI 1.x, "xmi:id" of XMI 2.x) that a written
// file gives more than once, found by parsing the file as any reader would.

#include "platform/TextFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

namespace kvtest {

// The repeated ids in file order of their second sight; "<unreadable>" when
// the file cannot be read or parsed.
inline std::vector<std::string> RepeatedXmiIds(const wxString& path)
{
    std::string bytes;
    if (!TextFile::ReadBytes(path, bytes))
        return {"<unreadable>"};
    xmlDocPtr document =
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!document)
        return {"<unreadable>"};
    std::vector<std::string> repeated;
    std::map<std::string, int> seen;
    std::vector<xmlNodePtr> stack{xmlDocGetRootElement(document)};
    while (!stack.empty()) {
        xmlNodePtr node = stack.back();
        stack.pop_back();
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE)
                continue;
            for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
                const std::string name = reinterpret_cast<const char*>(attribute->name);
                const bool prefixed = attribute->ns && attribute->ns->prefix &&
                                      std::string(reinterpret_cast<const char*>(attribute->ns->prefix)) == "xmi";
                if (name != "xmi.id" && !(prefixed && name == "id"))
                    continue;
                xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute));
                if (++seen[reinterpret_cast<const char*>(value)] == 2)
                    repeated.push_back(reinterpret_cast<const char*>(value));
                xmlFree(value);
            }
            stack.push_back(node->children);
        }
    }
    xmlFreeDoc(document);
    return repeated;
}

} // namespace kvtest
