// The UML 1.4 reader's components and nodes, and the extension part inside
// a document's content.

#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "interchange/xmi1/Uml14ReaderParts.h"

#include "model/MComponent.h"
#include "model/MNode.h"

#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

using namespace uml14;

// With no open element on the stack the read ends in false, and no error text is set here, unlike
// the null and wrong-name cases.
bool AX_XmiParserUML11::ReadComponent(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2753);
        return false;
    }
    if (!IsNodeNamed(node, "Component")) {
        SetError("Error parsing component", node);
        return false;
    }
    if (m_elementStack.empty())
        return false;
    auto component = std::make_unique<MComponent>(GetValue(node, "name", "UML:ModelElement.name"));
    component->SetStereotype(StereotypeOf(node));
    bool ok = false;
    // The release gives the component away, so from here on only the returned pointer may be used.
    // Null ends the read, while ok is a separate answer: a component can be filed and the method
    // still return false.
    MElement* filed = FileAndReadChildren(node, component.release(), ok);
    if (!filed)
        return false;
    NoteStereotype(filed);
    return ok;
}

bool AX_XmiParserUML11::ReadNode(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2799);
        return false;
    }
    if (!IsNodeNamed(node, "Node")) {
        SetError("Error parsing node", node);
        return false;
    }
    if (m_elementStack.empty())
        return false;
    auto deploymentNode = std::make_unique<MNode>(GetValue(node, "name", "UML:ModelElement.name"));
    deploymentNode->SetStereotype(StereotypeOf(node));
    bool ok = false;
    // As in ReadComponent, the node is no longer owned here after the release, so NoteStereotype
    // must be given the filed pointer.
    MElement* filed = FileAndReadChildren(node, deploymentNode.release(), ok);
    if (!filed)
        return false;
    NoteStereotype(filed);
    return ok;
}

// A null node records an error, but an element of another name only gives false, with no error
// text set here.
bool AX_XmiParserUML11::ReadContentExtensions(xmlNodePtr node)
{
    if (!node) {
        SetNullError(2843);
        return false;
    }
    if (!IsNodeNamed(node, "XMI.extensions"))
        return false;
    xmlNodePtr extensions = node;
    return ReadExtensions(extensions);
}
