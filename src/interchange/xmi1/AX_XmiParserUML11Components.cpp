// The UML 1.4 reader's components and nodes, and the extension part inside
// a document's content.

#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "interchange/xmi1/Uml14ReaderParts.h"

#include "model/AX_TagPacker.h"
#include "model/MAssociation.h"
#include "model/MAssociationEnd.h"
#include "model/MAttribute.h"
#include "model/MBehaviorNode.h"
#include "model/MAction.h"
#include "model/MActivity.h"
#include "model/MActivityEdge.h"
#include "model/MActor.h"
#include "model/MClass.h"
#include "model/MCollaboration.h"
#include "model/MComponent.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "model/MControlNode.h"
#include "model/MLink.h"
#include "model/MMessage.h"
#include "model/MNode.h"
#include "model/MNote.h"
#include "model/MObject.h"
#include "model/MUseCase.h"
#include "model/MStereotype.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MPort.h"
#include "model/MPseudoState.h"
#include "model/MState.h"
#include "model/MStateMachine.h"
#include "model/MTransition.h"
#include "model/MTaggedValue.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "persistence/AX_XmiManager.h"
#include "persistence/StereotypeLabel.h"
#include "persistence/UuidMapping.h"
#include "persistence/XmiPaths.h"
#include "persistence/XmiProjectSettings.h"
#include "persistence/XmiVocabulary.h"
#include "persistence/XmlText.h"
#include "platform/Prompt.h"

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
    MElement* filed = FileAndReadChildren(node, deploymentNode.release(), ok);
    if (!filed)
        return false;
    NoteStereotype(filed);
    return ok;
}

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
