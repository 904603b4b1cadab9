/*
 * Reads an XMI 1.0 document in the long dotted UML names into the chosen package of the model.
 * ReadContents first indexes the document's stereotypes, then sends each top node through
 * ReadElement, which picks a reader by element name; the readers build an element, have it filed
 * and come back to ReadElement for its children. Two stacks carry the context: m_elementStack
 * holds the element that receives properties and features, m_ownerStack the package that receives
 * new elements. Types, stereotypes and relationship ends may stay as document ids during the read,
 * so FinishRead has to run afterwards to turn them into names and uuids.
 */
#include "interchange/xmi1/AX_XmiParserUML10.h"

#include "model/MActor.h"
#include "model/MAssociation.h"
#include "model/MAssociationEnd.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MContainer.h"
#include "model/MDatatype.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MNote.h"
#include "model/MOperation.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MStereotype.h"
#include "model/MUseCase.h"
#include "persistence/StereotypeLabel.h"
#include "persistence/XmiVocabulary.h"

#include <array>
#include <memory>

namespace {

// Every value of this vocabulary is read as XMI 1.0 writes it.
const wxString kVersion = "1.0";

// Holders whose children stand for themselves. The multiplicity of a
// structural feature is among them so that an attribute's range reaches the
// attribute as an association end's reaches the end.
const std::array<const char*, 18> kTransparent = {
    "Foundation.Core.Namespace.ownedElement",
    "Model_Management",
    "Behavioral_Elements",
    "Foundation.Core.BehavioralFeature.parameter",
    "Foundation.Core.ModelElement",
    "Foundation.Core.Association.connection",
    "Foundation.Core.Classifier.feature",
    "Behavioral_Elements.Common_Behavior",
    "Foundation.Extension_Mechanisms",
    "Foundation.Core",
    "Foundation.Data_Types",
    "Foundation.Core.AssociationEnd.multiplicity",
    "Foundation.Data_Types.Multiplicity.range",
    "Foundation.Data_Types.Multiplicity",
    "Foundation.Core.TemplateParameter",
    "Foundation.Core.TemplateParameter.modelElement2",
    "Behavioral_Elements.Collaborations",
    "Foundation.Core.StructuralFeature.multiplicity"};

// All of these are read alike by ReadExpression. A subtype missing from this list would be counted
// as left out by ReadElement and would leave the text of an initial or default value empty.
const std::array<const char*, 10> kExpressions = {
    "Foundation.Data_Types.Expression",          "Foundation.Data_Types.BooleanExpression",
    "Foundation.Data_Types.ActionExpression",    "Foundation.Data_Types.IterationExpression",
    "Foundation.Data_Types.TypeExpression",      "Foundation.Data_Types.ArgListsExpression",
    "Foundation.Data_Types.MappingExpression",   "Foundation.Data_Types.ProcedureExpression",
    "Foundation.Data_Types.ObjectSetExpression", "Foundation.Data_Types.TimeExpression"};

// Property names that several readers ask for. GetValue takes them together with the short form
// ("name" with kName), while kStereotype goes to GetIdRef alone.
const wxString kName = "Foundation.Core.ModelElement.name";
const wxString kVisibility = "Foundation.Core.ModelElement.visibility";
const wxString kStereotype = "Foundation.Core.ModelElement.stereotype";
const wxString kIsRoot = "Foundation.Core.GeneralizableElement.isRoot";
const wxString kIsLeaf = "Foundation.Core.GeneralizableElement.isLeaf";
const wxString kIsAbstract = "Foundation.Core.GeneralizableElement.isAbstract";

// Tells whether attributes and operations may be added to the element; null gives false. It looks
// at the kind only, so the callers still check the dynamic_cast to MClass before they use the
// result.
bool IsFeatureOwner(const MElement* element)
{
    return element && (element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface ||
                       element->GetKind() == MKind::Component);
}

bool IsProfileItem(MElementKind kind)
{
    return kind == MKind::Stereotype || kind == MKind::Datatype;
}

} // namespace

// Matches one node against a full element name, exactly and with case. Null, text and comment
// nodes give false, so callers may pass whatever node they hold.
bool AX_XmiParserUML10::IsNodeNamed(xmlNodePtr node, const wxString& name) const
{
    if (!node || node->type != XML_ELEMENT_NODE || !node->name)
        return false;
    // No UML namespace is looked up for this vocabulary: an element that
    // carries one belongs to another vocabulary.
    if (node->ns && node->ns != GetUmlNamespace())
        return false;
    // The prefix is stripped from the wanted name only, never from the node's. libxml2 keeps names
    // as UTF-8 bytes, hence the conversion.
    return wxString::FromUTF8(reinterpret_cast<const char*>(node->name)) == StripUmlPrefix(name);
}

// A transparent node adds no level of its own: ReadElement reads its children with both stacks
// unchanged. An attribute inside "Foundation.Core.Classifier.feature" therefore still finds its
// class on top of m_elementStack.
bool AX_XmiParserUML10::IsTransparent(xmlNodePtr node) const
{
    for (const char* name : kTransparent)
        if (IsNodeNamed(node, name))
            return true;
    return false;
}

// Reads the node and its following siblings into the chosen package. The caller's pointer moves
// along: it is null when all were read, and after a failure it already stands on the sibling
// behind the failed node, because the loop step runs before ok is tested.
bool AX_XmiParserUML10::ReadContents(xmlNodePtr& node)
{
    if (!node) {
        SetNullError(72);
        return false;
    }
    MPackage* target = GetPackage();
    if (!target)
        return false;
    // Has to come before the first ReadElement: a stereotype may be declared after the elements
    // that use it, and StereotypeOf answers from these maps while the elements are being placed.
    IndexStereotypes(node);
    // The package is the bottom entry of both stacks, so a top-level element has an owner and a
    // top-level tagged value has a receiver. Both entries are removed again on success and on
    // failure.
    m_ownerStack.push_back(target);
    m_elementStack.push_back(target);
    bool ok = true;
    for (; node && ok; node = NextOf(node))
        ok = ReadElement(node);
    m_ownerStack.pop_back();
    m_elementStack.pop_back();
    return ok;
}

// Fills m_stereotypeNames (stereotype id to name) and m_extendedBy (id of an extended element to
// stereotype name) from the given node, its siblings and everything below them.
void AX_XmiParserUML10::IndexStereotypes(xmlNodePtr first)
{
    // A walk without recursion over the content, which may be as deep as the
    // XML layer allows.
    for (xmlNodePtr top = first; top; top = top->next) {
        // Visits the tree under top in document order: down to the first child, else on to the
        // next sibling, else up until an ancestor has one. For T with children A and B, and a1
        // inside A, the visits are T, A, a1, B; the climb from B then reaches T and ends the walk.
        for (xmlNodePtr node = top; node;) {
            if (node->type == XML_ELEMENT_NODE && IsNodeNamed(node, "Foundation.Extension_Mechanisms.Stereotype")) {
                const wxString id = GetAttribute(node, "xmi.id");
                const wxString name = GetValue(node, "name", kName);
                // A stereotype lacking an id or a name enters neither map, so its list of extended
                // elements is not looked at either.
                if (!id.empty() && !name.empty()) {
                    // emplace keeps an entry that exists: for a repeated stereotype id, or an
                    // element that two stereotypes list, the first one in document order counts.
                    m_stereotypeNames.emplace(id, name);
                    for (xmlNodePtr child = FirstChildOf(node); child; child = NextOf(child)) {
                        if (!IsNodeNamed(child, "Foundation.Extension_Mechanisms.Stereotype.extendedElement"))
                            continue;
                        for (xmlNodePtr reference = FirstChildOf(child); reference; reference = NextOf(reference))
                            m_extendedBy.emplace(GetAttribute(reference, "xmi.idref"), name);
                    }
                }
            }
            // Only elements are entered. The children pointer of a libxml2 entity reference leads
            // to the entity's declaration outside this tree, and the climb by parent from there
            // would not come back to top.
            if (node->children && node->type == XML_ELEMENT_NODE) {
                node = node->children;
                continue;
            }
            // The test for top comes first so that the walk never climbs above the node it started
            // from, or on to that node's siblings, which the outer loop visits.
            while (node != top && !node->next)
                node = node->parent;
            node = node == top ? nullptr : node->next;
        }
    }
}

// Gives the stereotype name of an element about to be built. The element's own reference goes
// first; only without one is the stereotype's list of extended elements asked. Empty means that
// neither names a stereotype.
wxString AX_XmiParserUML10::StereotypeOf(xmlNodePtr node)
{
    // Named before the element is placed, so that the ownership rule sees
    // the element as it will be (a profile, a stereotype class); an id of no
    // stereotype of the document is named when the read ends.
    const wxString reference = GetIdRef(node, kStereotype);
    if (!reference.empty()) {
        const auto named = m_stereotypeNames.find(reference);
        // With "S1" indexed as "entity", a reference to "S1" gives "entity". An id that is not
        // indexed is returned as it stands, and ResolveDocumentReferences tries it again against
        // all ids read.
        return named == m_stereotypeNames.end() ? reference : named->second;
    }
    const auto extended = m_extendedBy.find(GetAttribute(node, "xmi.id"));
    return extended == m_extendedBy.end() ? wxString() : extended->second;
}

// To be called once the contents are read. The order matters: the model can resolve uuid
// references only after the document's ids in them have been replaced by uuids.
void AX_XmiParserUML10::FinishRead()
{
    ResolveDocumentReferences();
    if (GetModel())
        GetModel()->ResolveUuidReferences();
}

// Remembers a filed element whose stereotype or type text may still be a document id. The list
// holds plain pointers, so only elements that have been handed to their owner belong in it, and
// they must live until FinishRead.
void AX_XmiParserUML10::NoteReferences(MElement* filed)
{
    if (!filed->m_stereotype.empty() || !filed->m_typeText.empty())
        m_referencing.push_back(filed);
}

// Replaces the document ids that the readers left in the elements, first in the relationship ends,
// then in stereotypes and types. It waits for the end of the read because a reference may point
// forward to an element that comes later. Both lists are empty afterwards, so a second call finds
// nothing to do.
void AX_XmiParserUML10::ResolveDocumentReferences()
{
    MModel* model = GetModel();
    if (!model) {
        m_referencing.clear();
        return;
    }
    // The element an id names, when it was read here and is still filed.
    auto named = [&](const wxString& id) -> MElement* {
        // ReadIdentity enters an id before the element is placed, so an id can be known although
        // its element was refused. The lookup in the model sorts these out, and the reference then
        // keeps its text.
        const auto found = m_documentIds.find(id);
        return found == m_documentIds.end() ? nullptr : model->FindElement(found->second.uuid);
    };
    // Relationship ends name elements by the document's ids.
    for (const IdSlot& slot : m_idSlots) {
        const auto found = m_documentIds.find(wxString(*slot.slot));
        // The end is rewritten only if the model finds this very element under its uuid. An id
        // that the document did not define is left in the slot as it was read.
        if (found != m_documentIds.end() && model->FindElement(slot.element->GetUuid()) == slot.element)
            *slot.slot = found->second.uuid;
    }
    m_idSlots.clear();
    for (MElement* element : m_referencing) {
        // Most often the stereotype is a name by now and matches no id, which leaves it alone. An
        // id that StereotypeOf could not name is replaced here by the name of the element it
        // stands for.
        if (MElement* stereotype = named(element->m_stereotype))
            element->SetStereotype(stereotype->GetName());
        // An empty type uuid marks a type that is still open. If an attribute was read with the
        // type text "xmi.7" and that id stands for the class Order, the text becomes "Order" and
        // the type uuid that of the class. A text that is no known id stays as a plain type name.
        if (element->m_typeUuid.empty()) {
            if (MElement* type = named(element->m_typeText)) {
                element->m_typeText = type->GetName();
                element->SetTypeUuid(type->GetUuid(), element->GetKind() != MKind::Parameter);
            }
        }
    }
    m_referencing.clear();
}

// Gives the element its uuid and enters its document id for later references. False tells the
// caller to drop the element, and with it the subtree, since children are read only after this
// call. It has to run before the element is handed to an owner, or a copy would already be in the
// model.
bool AX_XmiParserUML10::ReadIdentity(xmlNodePtr node, MElement* element)
{
    if (!node) {
        SetNullError(210);
        return false;
    }
    const wxString id = GetAttribute(node, "xmi.id");
    if (!element)
        return true;
    // The document's ids ("xmi.12") are names within this file only: every
    // element gets a uuid of the model's own form, so two imports never clash
    // and the saved model opens without the uuid question.
    if (element->GetUuid().empty())
        element->NewUuid();
    if (id.empty())
        return true;
    const auto used = m_documentIds.find(id);
    if (used != m_documentIds.end()) {
        // Id, kind and name must all agree. After class "A" under "xmi.5", a second class "A" with
        // that id is a copy and gives false; a class "B" with that id gives true, gets its own
        // uuid, and "xmi.5" goes on meaning "A".
        if (used->second.kind == element->GetKind() && used->second.name == element->GetName()) {
            // The same element written twice is read once.
            if (!IsProfileItem(element->GetKind()))
                AddWarning("Skipped " + Describe(node) + ": a copy of an element read before (id '" + id + "')");
            // Tells ReadElement that this refusal has been dealt with here, so that it neither
            // counts nor reports the element a second time.
            m_copySkipped = true;
            return false;
        }
        // Another element under an id already given keeps its own uuid;
        // references to the id mean the first one.
        return true;
    }
    // The name is stored as it is at this moment and is what a later copy is compared with, so the
    // readers set the name before they call this method.
    m_documentIds[id] = {element->GetUuid(), element->GetKind(), element->GetName()};
    m_task.uuidMap[id] = element->GetUuid();
    return true;
}

// Reads one node by the first name that matches and returns whether the read may go on. In an
// import (m_task.foreign) a failed reader still gives true here, so the siblings are read;
// otherwise false travels up through each ReadChildren and ends the whole read.
bool AX_XmiParserUML10::ReadElement(xmlNodePtr node)
{
    if (!node) {
        SetNullError(229);
        return false;
    }
    bool ok = true;
    // Holders go first and straight on to their children. Since the stacks do not change, an
    // element deep inside several holders is read as if it stood directly in the current element.
    if (IsTransparent(node)) {
        ok = ReadChildren(node);
    } else if (IsNodeNamed(node, "Foundation.Core.ModelElement.taggedValue") ||
               IsNodeNamed(node, "Foundation.Extension_Mechanisms.TaggedValue")) {
        ok = ReadTaggedValue(node);
    } else if (IsNodeNamed(node, "Foundation.Core.ModelElement.constraint") ||
               IsNodeNamed(node, "Foundation.Core.Constraint") ||
               IsNodeNamed(node, "Foundation.Core.Constraint.body")) {
        ok = ReadConstraint(node);
    } else if (IsNodeNamed(node, "Foundation.Extension_Mechanisms.Stereotype")) {
        ok = ReadStereotype(node);
    } else if (IsNodeNamed(node, "Foundation.Data_Types.MultiplicityRange")) {
        ok = ReadMultiplicityRange(node);
    } else if (IsNodeNamed(node, "Foundation.Core.DataType") ||
               IsNodeNamed(node, "Foundation.Data_Types.Primitive")) {
        ok = ReadDataType(node);
    } else if (IsNodeNamed(node, "Foundation.Core.Comment")) {
        ok = ReadComment(node);
    } else if (IsNodeNamed(node, "Model_Management.Model")) {
        ok = ReadModel(node);
    } else if (IsNodeNamed(node, "Foundation.Core.Generalization")) {
        ok = ReadGeneralization(node);
    } else if (IsNodeNamed(node, "Foundation.Core.Dependency")) {
        ok = ReadDependency(node);
    } else if (IsNodeNamed(node, "Foundation.Core.Association") ||
               IsNodeNamed(node, "Foundation.Core.AssociationEnd")) {
        ok = ReadAssociation(node);
    } else if (IsNodeNamed(node, "Model_Management.Package") ||
               IsNodeNamed(node, "Model_Management.Subsystem")) {
        ok = ReadPackage(node);
    } else if (IsNodeNamed(node, "Foundation.Core.Class") || IsNodeNamed(node, "Foundation.Core.Interface")) {
        ok = ReadClass(node);
    } else if (IsNodeNamed(node, "Foundation.Core.Attribute") ||
               IsNodeNamed(node, "Foundation.Core.Attribute.initialValue")) {
        ok = ReadAttribute(node);
    } else if (IsNodeNamed(node, "Foundation.Core.Operation")) {
        ok = ReadOperation(node);
    } else if (IsNodeNamed(node, "Foundation.Core.Parameter") ||
               IsNodeNamed(node, "Foundation.Core.Parameter.defaultValue")) {
        ok = ReadParameter(node);
    } else if (IsNodeNamed(node, "Foundation.Core.ModelElement.templateParameter")) {
        ok = ReadTemplateParameters(node);
    } else if (IsNodeNamed(node, "Behavioral_Elements.Use_Cases.Actor")) {
        ok = ReadActor(node);
    } else if (IsNodeNamed(node, "Behavioral_Elements.Use_Cases.UseCase")) {
        ok = ReadUseCase(node);
    } else if (IsNodeNamed(node, "Behavioral_Elements.Collaborations.Collaboration")) {
        ok = ReadCollaboration(node);
    } else {
        bool expression = false;
        for (const char* name : kExpressions)
            expression = expression || IsNodeNamed(node, name);
        if (expression) {
            // An expression met here has no property around it that would take its text, so the
            // body is read and let go. Initial and default values do not come this way: their
            // readers call ReadValueExpression on the property node.
            wxString dropped;
            ok = ReadExpression(node, dropped);
        } else {
            // Any other metaclass or property is passed over with its
            // contents, which the user learns by kind and count.
            CountLeftOut(node);
        }
    }
    // Hitting the entity limit is the one failure that ends an import too. For any other, the node
    // is counted and named in a warning, and the read continues behind it.
    if (!ok && m_task.foreign && !EntityLimitHit()) {
        // An import costs the user the element it cannot place, never the
        // rest of the file.
        if (!m_copySkipped) {
            CountLeftOut(node, false);
            wxString where;
            // The top of the stack is the element around the skipped one: the readers have popped
            // their own entry by the time they return.
            if (!m_elementStack.empty())
                where = " inside " + m_elementStack.back()->GetKindName() + " '" + m_elementStack.back()->GetName() + "'";
            AddWarning("Skipped " + Describe(node) + where);
        }
        // The flag is valid for one refusal only. Left set, it would silence the warning for the
        // next element that really is refused.
        m_copySkipped = false;
        // The failure is settled, so its texts must go. ReadAssociationEnd, for one, writes its
        // message only while errorText is empty and would otherwise leave an old one standing.
        m_task.errorText.clear();
        m_task.traceText.clear();
        return true;
    }
    if (!ok)
        SetError("Parse error!", node);
    return ok;
}

// Reads the children in document order and stops at the first that gives false. In an import a
// refused child gives true from ReadElement, so it does not cost its siblings.
bool AX_XmiParserUML10::ReadChildren(xmlNodePtr node)
{
    if (!node) {
        SetNullError(309);
        return false;
    }
    bool ok = true;
    for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child))
        ok = ReadElement(child);
    return ok;
}

// Reads the children with the element as receiver of their properties. Only m_elementStack grows:
// an element among the children that needs a package still goes to the top of m_ownerStack. The
// entry is popped on failure as well, which keeps the stack matched to the nesting.
bool AX_XmiParserUML10::ReadChildrenWith(xmlNodePtr node, MElement* element)
{
    m_elementStack.push_back(element);
    const bool ok = ReadChildren(node);
    m_elementStack.pop_back();
    return ok;
}

// Takes either the holding property or a single tagged value. By default the value goes to the
// element on top of the stack; a "modelElement" reference can send it to another one.
bool AX_XmiParserUML10::ReadTaggedValue(xmlNodePtr node)
{
    if (!node) {
        SetNullError(320);
        return false;
    }
    if (IsNodeNamed(node, "Foundation.Core.ModelElement.taggedValue")) {
        bool ok = true;
        // The holder calls this method again for each child. A child that is no tagged value gives
        // false and ends the loop, so the values behind it in the same holder are not read.
        for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child))
            ok = ReadTaggedValue(child);
        return ok;
    }
    if (!IsNodeNamed(node, "Foundation.Extension_Mechanisms.TaggedValue"))
        return false;
    if (m_elementStack.empty())
        return false;
    MElement* target = m_elementStack.back();
    const wxString tag = GetValue(node, "tag", "Foundation.Extension_Mechanisms.TaggedValue.tag");
    const wxString value = GetValue(node, "value", "Foundation.Extension_Mechanisms.TaggedValue.value");
    wxString elementId = GetValue(node, "modelElement", "Foundation.Extension_Mechanisms.TaggedValue.modelElement");
    // Tags name their element by document id while elements are compared by uuid, so a known id is
    // translated first; an unknown one is tried as it stands.
    if (const auto read = m_documentIds.find(elementId); read != m_documentIds.end())
        elementId = read->second.uuid;
    // The comparison with the current element must come before the search in the model. An
    // association or association end is not filed yet while its children are read, so FindElement
    // could not find it, although the value belongs to it.
    if (!elementId.empty() && elementId != target->GetUuid()) {
        // A value for an element that the model does not have (or that comes
        // later in the document) has no receiver: it is passed over.
        target = GetModel() ? GetModel()->FindElement(elementId) : nullptr;
        if (!target)
            return true;
    }
    // A value without a tag names nothing the model could keep.
    if (!tag.empty())
        target->SetTaggedValue(tag, value);
    return true;
}

// Puts the text of an expression node into body. Any other node leaves body untouched and is no
// failure, which lets ReadValueExpression pass every child through here.
bool AX_XmiParserUML10::ReadExpression(xmlNodePtr node, wxString& body)
{
    if (!node) {
        SetNullError(352);
        return false;
    }
    for (const char* name : kExpressions) {
        if (!IsNodeNamed(node, name))
            continue;
        GetValue(node, "language", "Foundation.Data_Types.Expression.language");
        // The body property carries the name of the base metaclass also inside a subtype: a
        // BooleanExpression holds a "Foundation.Data_Types.Expression.body" as well.
        body = GetValue(node, "body", "Foundation.Data_Types.Expression.body");
        break;
    }
    return true;
}

// Reads the expression inside a property such as an initial value. The body is cleared first, so a
// property without an expression gives an empty text; with several expressions the last one stays.
bool AX_XmiParserUML10::ReadValueExpression(xmlNodePtr node, wxString& body)
{
    body.clear();
    bool ok = true;
    for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child))
        ok = ReadExpression(child, body);
    return ok;
}

// Adds the stereotype to the model, or ties its document id to the one the model has. It enters
// the id itself and does not go through ReadIdentity, because the id may have to stand for an
// element that was there before the import.
bool AX_XmiParserUML10::ReadStereotype(xmlNodePtr node)
{
    if (!node) {
        SetNullError(380);
        return false;
    }
    if (!IsNodeNamed(node, "Foundation.Extension_Mechanisms.Stereotype"))
        return true;
    MPackage* target = GetPackage();
    MModel* model = GetModel();
    if (!target || !model)
        return false;
    const wxString name = GetValue(node, "name", kName);
    const int baseKind =
        ElementKindFromName(GetValue(node, "baseClass", "Foundation.Extension_Mechanisms.Stereotype.baseClass"));
    const wxString id = GetAttribute(node, "xmi.id");
    // A stereotype written again under its id is the one read first.
    if (!id.empty() && m_documentIds.count(id))
        return true;
    // A stereotype without a name is passed over without an error and its id is not entered, so
    // references to that id stay unresolved.
    if (name.empty())
        return true;
    // A fresh uuid is offered each time and the document id only kept in the maps, as ReadIdentity
    // does for other elements. Null from NewStereotype leads on to the search below.
    if (MStereotype* created = target->NewStereotype(name, baseKind, MElement::MakeUuid(), true)) {
        if (!id.empty()) {
            m_documentIds[id] = {created->GetUuid(), MKind::Stereotype, name};
            m_task.uuidMap[id] = created->GetUuid();
        }
        return true;
    }
    // The model has a stereotype of that name already: the document's id
    // stands for that one.
    const wxString held = model->FindStereotypeUuid(name, StereotypeBaseKind(baseKind));
    // Entered only if the search found one. With an empty uuid in the map the id would count as
    // read, yet lead to no element.
    if (!id.empty() && !held.empty()) {
        m_documentIds[id] = {held, MKind::Stereotype, name};
        m_task.uuidMap[id] = held;
    }
    return true;
}

// Works as ReadStereotype does, with the name alone deciding whether the model has the type. If
// "int" exists and the document declares it as "xmi.3", that id is tied to the existing uuid, and
// an attribute typed "xmi.3" ends up with the type "int".
bool AX_XmiParserUML10::ReadDataType(xmlNodePtr node)
{
    if (!node) {
        SetNullError(418);
        return false;
    }
    if (!IsNodeNamed(node, "Foundation.Core.DataType") && !IsNodeNamed(node, "Foundation.Data_Types.Primitive"))
        return true;
    MPackage* target = GetPackage();
    MModel* model = GetModel();
    if (!target || !model)
        return false;
    const wxString name = GetValue(node, "name", kName);
    GetIdRef(node, "Foundation.Core.ModelElement.namespace");
    const wxString id = GetAttribute(node, "xmi.id");
    if (!id.empty() && m_documentIds.count(id))
        return true;
    if (name.empty())
        return true;
    if (MDatatype* created = target->NewDatatype(name, MElement::MakeUuid(), true)) {
        if (!id.empty()) {
            m_documentIds[id] = {created->GetUuid(), MKind::Datatype, name};
            m_task.uuidMap[id] = created->GetUuid();
        }
        return true;
    }
    const wxString held = model->FindDatatypeUuidByName(name);
    if (!id.empty() && !held.empty()) {
        m_documentIds[id] = {held, MKind::Datatype, name};
        m_task.uuidMap[id] = held;
    }
    return true;
}

// Serves three element names. A constraint body becomes the value text of the current element; the
// constraint property and the constraint element itself return without changing anything, and
// their children do not reach ReadElement.
bool AX_XmiParserUML10::ReadConstraint(xmlNodePtr node)
{
    if (!node) {
        SetNullError(458);
        return false;
    }
    if (IsNodeNamed(node, "Foundation.Core.ModelElement.constraint")) {
        if (m_elementStack.empty())
            return false;
        // The constraints named here are not imported.
        for (xmlNodePtr child = FirstChildOf(node); child; child = NextOf(child))
            GetAttribute(child, "xmi.idref");
        return true;
    }
    if (IsNodeNamed(node, "Foundation.Core.Constraint.body")) {
        if (m_elementStack.empty())
            return false;
        wxString body;
        const bool ok = ReadValueExpression(node, body);
        m_elementStack.back()->m_valueText = body;
        return ok;
    }
    // A constraint element, and anything else, is accepted unread.
    return true;
}

// Sets the multiplicity of the current element. The nodes around a range are all transparent, so
// the association end or attribute that owns them is still on top of the stack. Each range
// replaces the one before: of 1..1 followed by 5..9 only the second is kept.
bool AX_XmiParserUML10::ReadMultiplicityRange(xmlNodePtr node)
{
    if (!node) {
        SetNullError(497);
        return false;
    }
    if (!IsNodeNamed(node, "Foundation.Data_Types.MultiplicityRange"))
        return true;
    if (m_elementStack.empty())
        return false;
    const wxString lower = GetValue(node, "lower", "Foundation.Data_Types.MultiplicityRange.lower");
    const wxString upper = GetValue(node, "upper", "Foundation.Data_Types.MultiplicityRange.upper");
    m_elementStack.back()->m_multiplicity = FormatMultiplicity(lower, upper);
    return true;
}

// The text has to be set before FileAndRead, because ReadIdentity compares names to recognize a
// copy.
bool AX_XmiParserUML10::ReadComment(xmlNodePtr node)
{
    if (!node) {
        SetNullError(527);
        return false;
    }
    // A comment is a note of the model, its name the note's text.
    auto note = std::make_unique<MNote>(wxString());
    note->SetName(GetValue(node, "name", kName), true);
    return FileAndRead(node, note.release());
}

// Nothing is pushed and the model's own id is not entered. A tagged value directly in the model
// therefore goes to the element current at that point, unless it names another; one that refers to
// the model by its id finds no receiver and is passed over.
bool AX_XmiParserUML10::ReadModel(xmlNodePtr node)
{
    if (!node) {
        SetNullError(565);
        return false;
    }
    if (!IsNodeNamed(node, "Model_Management.Model"))
        return true;
    // The model element itself is not imported: its contents land in the
    // chosen package.
    return ReadChildren(node);
}

// --- element readers ---

bool AX_XmiParserUML10::FileAndRead(xmlNodePtr node, MElement* created)
{
    // Takes over the new element, so a return before release() destroys it. The order is fixed:
    // identity, owner, filing, and only then the children, which need an element that has its
    // place. A caller may use its own pointer to the element again only after a result of true.
    std::unique_ptr<MElement> element(created);
    if (!ReadIdentity(node, element.get()))
        return false;
    // A class that carries a profile word as a plain stereotype is placed,
    // and its members read, as the class it is.
    const wxString label = TakeStereotypeLabel(m_ownerStack.empty() ? nullptr : m_ownerStack.back(), element.get());
    // The package on the stack is a proposal: GetAllowedOwner decides, for this element, which
    // container it really goes to.
    MContainer* owner = m_ownerStack.empty() ? nullptr : GetAllowedOwner(m_ownerStack.back(), element.get());
    // A refused element is not kept; the reader passes it over.
    if (!FileUnder(owner, element.get()))
        return false;
    // From here on the element belongs to its owner in the model, and the plain pointer serves for
    // the children.
    MElement* filed = element.release();
    NoteReferences(filed);
    // Only a package becomes an owner for what is nested in it. A class found inside a class is
    // offered to the enclosing package, while attributes and operations reach their class through
    // m_elementStack.
    const bool container = filed->GetKind() == MKind::Package;
    m_elementStack.push_back(filed);
    if (container)
        m_ownerStack.push_back(filed);
    const bool ok = ReadChildren(node);
    if (container)
        m_ownerStack.pop_back();
    m_elementStack.pop_back();
    // Put back only after the children, which must still see the element in its plain form, and
    // also when reading them failed.
    RestoreStereotypeLabel(filed, label);
    return ok;
}

// Reads packages and subsystems alike. The stereotype has to be set before FileAndRead, since the
// choice of the owner depends on it. While its children are read, the package is on both stacks
// and takes the elements nested in it.
bool AX_XmiParserUML10::ReadPackage(xmlNodePtr node)
{
    if (!node) {
        SetNullError(608);
        return false;
    }
    auto package = std::make_unique<MPackage>(GetValue(node, "name", kName));
    package->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    // The generalizable element's root flag: the model's root package stays
    // the one it is.
    package->m_isRoot = ParseXmiBool(GetValue(node, "isRoot", kIsRoot));
    package->m_isLeaf = ParseXmiBool(GetValue(node, "isLeaf", kIsLeaf));
    package->m_isAbstract = ParseXmiBool(GetValue(node, "isAbstract", kIsAbstract));
    package->m_isInstantiable =
        ParseXmiBool(GetValue(node, "isInstantiable", "Model_Management.Subsystem.isInstantiable"));
    package->SetStereotype(StereotypeOf(node));
    return FileAndRead(node, package.release());
}

// Reads classes and interfaces. For an interface the stereotype is fixed to "interface", and one
// that the document gives it is not looked at.
bool AX_XmiParserUML10::ReadClass(xmlNodePtr node)
{
    if (!node) {
        SetNullError(657);
        return false;
    }
    const bool isInterface = IsNodeNamed(node, "Foundation.Core.Interface");
    auto element = std::make_unique<MClass>(isInterface ? MKind::Interface : MKind::Class, GetValue(node, "name", kName));
    element->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    element->m_isRoot = ParseXmiBool(GetValue(node, "isRoot", kIsRoot));
    element->m_isLeaf = ParseXmiBool(GetValue(node, "isLeaf", kIsLeaf));
    element->m_isAbstract = ParseXmiBool(GetValue(node, "isAbstract", kIsAbstract));
    element->m_isActive = ParseXmiBool(GetValue(node, "isActive", "Foundation.Core.Class.isActive"));
    // The model tells an interface by its stereotype.
    element->SetStereotype(isInterface ? wxString("interface") : StereotypeOf(node));
    return FileAndRead(node, element.release());
}

// Reads an attribute, or the initial value inside one. The second case comes when ReadChildrenWith
// below reads the attribute's children, so the element on top of the stack is then the attribute
// itself.
bool AX_XmiParserUML10::ReadAttribute(xmlNodePtr node)
{
    if (!node) {
        SetNullError(738);
        return false;
    }
    if (IsNodeNamed(node, "Foundation.Core.Attribute.initialValue")) {
        if (m_elementStack.empty())
            return false;
        wxString body;
        const bool ok = ReadValueExpression(node, body);
        m_elementStack.back()->m_valueText = body;
        return ok;
    }
    auto attribute = std::make_unique<MAttribute>(GetValue(node, "name", kName));
    attribute->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    attribute->m_ownerScope =
        ParseXmiOwnerScope(GetValue(node, "ownerScope", "Foundation.Core.Feature.ownerScope"), kVersion) ? 1 : 0;
    attribute->m_changeability = static_cast<unsigned char>(ParseXmiChangeability(
        GetValue(node, "changeability", "Foundation.Core.StructuralFeature.changeability"), kVersion));
    attribute->SetStereotype(StereotypeOf(node));
    // This is a document id for now, not a type name; NoteReferences below lists the attribute so
    // that the id is replaced when the read ends.
    attribute->m_typeText = GetIdRef(node, "Foundation.Core.StructuralFeature.type");
    if (m_elementStack.empty() || !IsFeatureOwner(m_elementStack.back()))
        return false;
    auto* owner = dynamic_cast<MClass*>(m_elementStack.back());
    // The owner is checked before ReadIdentity, so an attribute without a usable owner is
    // destroyed without its id having been entered.
    if (!owner || !ReadIdentity(node, attribute.get()))
        return false;
    // The attribute is handed to its class before its children are read; multiplicity, initial
    // value and tagged values are then set on the filed attribute.
    MAttribute* filed = attribute.release();
    owner->AddAttribute(filed, true);
    NoteReferences(filed);
    return ReadChildrenWith(node, filed);
}

// Reads an operation into the class on top of the stack. The owner is checked before anything is
// built, and the id is entered only when the operation can be added.
bool AX_XmiParserUML10::ReadOperation(xmlNodePtr node)
{
    if (!node) {
        SetNullError(811);
        return false;
    }
    if (m_elementStack.empty() || !IsFeatureOwner(m_elementStack.back()))
        return false;
    auto* owner = dynamic_cast<MClass*>(m_elementStack.back());
    if (!owner)
        return false;
    auto operation = std::make_unique<MOperation>(GetValue(node, "name", kName));
    operation->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    operation->m_ownerScope =
        ParseXmiOwnerScope(GetValue(node, "ownerScope", "Foundation.Core.Feature.ownerScope"), kVersion) ? 1 : 0;
    operation->m_isQuery = ParseXmiBool(GetValue(node, "isQuery", "Foundation.Core.BehavioralFeature.isQuery"));
    GetValue(node, "specification", "Foundation.Core.Operation.specification");
    operation->m_concurrency = static_cast<unsigned char>(
        ParseXmiConcurrency(GetValue(node, "concurrency", "Foundation.Core.Operation.concurrency")));
    operation->m_isRoot = ParseXmiBool(GetValue(node, "isRoot", "Foundation.Core.Operation.isRoot"));
    operation->m_isLeaf = ParseXmiBool(GetValue(node, "isLeaf", "Foundation.Core.Operation.isLeaf"));
    operation->m_isAbstract = ParseXmiBool(GetValue(node, "isAbstract", "Foundation.Core.Operation.isAbstract"));
    operation->m_isPolymorphic = false;
    operation->SetStereotype(StereotypeOf(node));
    if (!ReadIdentity(node, operation.get()))
        return false;
    MOperation* filed = operation.release();
    owner->AddOperation(filed, true);
    // The return type arrives with the parameters: the operation is noted
    // whatever its texts are now.
    m_referencing.push_back(filed);
    // The parameters are among the children and find this operation on top of the stack, which is
    // how ReadParameter knows where to add them or whose type to set.
    return ReadChildrenWith(node, filed);
}

// Reads a parameter or the default value inside one. For a default value the current element is
// the parameter; for a parameter it is the operation or class that gets it.
bool AX_XmiParserUML10::ReadParameter(xmlNodePtr node)
{
    if (!node) {
        SetNullError(861);
        return false;
    }
    if (m_elementStack.empty())
        return false;
    MElement* current = m_elementStack.back();
    if (IsNodeNamed(node, "Foundation.Core.Parameter.defaultValue")) {
        wxString body;
        const bool ok = ReadValueExpression(node, body);
        current->m_valueText = body;
        return ok;
    }
    auto parameter = std::make_unique<MParameter>(GetValue(node, "name", kName));
    parameter->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    const wxString kind = GetValue(node, "kind", "Foundation.Core.Parameter.kind");
    parameter->m_direction = static_cast<unsigned char>(ParseXmiDirection(kind));
    parameter->m_typeText = GetIdRef(node, "Foundation.Core.Parameter.type");
    // This comes before the test for a return parameter, so the id of one is entered too. As that
    // parameter is never filed, a reference to it finds nothing in the model.
    if (!ReadIdentity(node, parameter.get()))
        return false;
    if (current->GetKind() == MKind::Operation && kind == "return") {
        // The return parameter gives the operation its type and is not kept;
        // a later one replaces an earlier one.
        current->m_typeText = parameter->m_typeText;
        // The uuid is emptied because ResolveDocumentReferences works out a type only where none
        // is set. A return parameter of type "xmi.4" leaves that id as the operation's type text,
        // and it becomes the name of the type when the read ends.
        current->SetTypeUuid(wxString(), true);
        return true;
    }
    // An operation's parameters, or a class's template parameters.
    if (current->GetKind() != MKind::Operation && current->GetKind() != MKind::Class)
        return false;
    MParameter* filed = parameter.release();
    current->AddParameter(filed);
    NoteReferences(filed);
    return ReadChildrenWith(node, filed);
}

// Works like a holder: TemplateParameter and its modelElement2 below are transparent, so a
// Parameter inside them arrives at ReadParameter with the class on top of the stack and is added
// to that class.
bool AX_XmiParserUML10::ReadTemplateParameters(xmlNodePtr node)
{
    if (!node) {
        SetNullError(928);
        return false;
    }
    if (!IsNodeNamed(node, "Foundation.Core.ModelElement.templateParameter"))
        return false;
    return ReadChildren(node);
}

// Reads a generalization from child (source) to parent (target). With the name "g" and the
// discriminator "byType" the constraint reads "byType"; with no discriminator it reads "g"; with
// neither there is no constraint. The generalization itself is built without a name in each case.
bool AX_XmiParserUML10::ReadGeneralization(xmlNodePtr node)
{
    if (!node) {
        SetNullError(948);
        return false;
    }
    const wxString name = GetValue(node, "name", kName);
    const wxString discriminator = GetValue(node, "discriminator", "Foundation.Core.Generalization.discriminator");
    // The model shows a generalization's discriminator as its constraint, as
    // the UML 1.4 reader reads it: a name here would come back from the
    // program's own export as that constraint.
    const wxString shown = discriminator.empty() ? name : discriminator;
    auto generalization = std::make_unique<MGeneralization>(MKind::Generalization, wxString());
    if (!shown.empty()) {
        auto* constraint = new MConstraint(shown);
        constraint->m_show = true;
        generalization->AddConstraint(constraint);
    }
    generalization->m_visibility =
        static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    generalization->m_sourceUuid = GetIdRef(node, "Foundation.Core.Generalization.child");
    generalization->m_targetUuid = GetIdRef(node, "Foundation.Core.Generalization.parent");
    // FileAndRead takes the element over, so its address is kept here for the slots. It may be
    // used only after FileAndRead has returned true, since a refused element has been destroyed.
    MGeneralization* read = generalization.get();
    if (!FileAndRead(node, generalization.release()))
        return false;
    // A slot points into the element itself. Both ends still hold document ids, which
    // ResolveDocumentReferences overwrites in place with uuids; until then the element must not be
    // moved or deleted.
    m_idSlots.push_back({read, &read->m_sourceUuid});
    m_idSlots.push_back({read, &read->m_targetUuid});
    return true;
}

// Source and target are the reverse of what the words suggest: if A is the client and B the
// supplier, B is stored as source and A as target. Both are document ids until the slots are
// resolved.
bool AX_XmiParserUML10::ReadDependency(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1012);
        return false;
    }
    auto dependency = std::make_unique<MDependency>(GetValue(node, "name", kName));
    dependency->m_visibility =
        static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    // The model keeps a dependency from its supplier to its client.
    dependency->m_targetUuid = GetIdRef(node, "Foundation.Core.Dependency.client");
    dependency->m_sourceUuid = GetIdRef(node, "Foundation.Core.Dependency.supplier");
    dependency->SetStereotype(StereotypeOf(node));
    MDependency* read = dependency.get();
    if (!FileAndRead(node, dependency.release()))
        return false;
    m_idSlots.push_back({read, &read->m_sourceUuid});
    m_idSlots.push_back({read, &read->m_targetUuid});
    return true;
}

// Reads an association together with its ends, and also takes a node that is itself an end. Other
// than in FileAndRead, the children come before the filing: the association stays with this method
// until its ends are in place.
bool AX_XmiParserUML10::ReadAssociation(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1068);
        return false;
    }
    if (IsNodeNamed(node, "Foundation.Core.AssociationEnd"))
        return ReadAssociationEnd(node);
    auto association = std::make_unique<MAssociation>(MKind::Association, GetValue(node, "name", kName));
    association->m_visibility =
        static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    // An imported association has no stereotype.
    GetIdRef(node, kStereotype);
    if (!ReadIdentity(node, association.get()))
        return false;
    // The end count belongs to this association, also when another one is
    // read among its children.
    const int outerEnds = m_associationEnds;
    m_associationEnds = 0;
    // The ends find the unfiled association on top of the stack and store themselves in it.
    const bool ok = ReadChildrenWith(node, association.get());
    // Restored before the result is tested, so that an outer association goes on counting properly
    // after a failure in here too.
    m_associationEnds = outerEnds;
    // The association enters the model whole, after its ends, or not at all.
    if (!ok)
        return false;
    MContainer* owner =
        m_ownerStack.empty() ? nullptr : GetAllowedOwner(m_ownerStack.back(), association.get());
    // If the association is refused, it is destroyed with its ends. No slot points into it at this
    // time, because slots are added only after the filing.
    if (!FileUnder(owner, association.get()))
        return false;
    MAssociation* filed = association.release();
    // The addresses are those of the ends inside the association. The objects that
    // ReadAssociationEnd built for the first two ends no longer exist, so a slot could not have
    // been taken there.
    m_idSlots.push_back({filed, &filed->m_end1.m_typeUuid});
    m_idSlots.push_back({filed, &filed->m_end2.m_typeUuid});
    // Covers the ends from the third on. The slot names the association as its element, because
    // that is what the model is asked for before an end is rewritten.
    for (const auto& end : filed->m_ownedElements)
        m_idSlots.push_back({filed, &end->m_typeUuid});
    return true;
}

// Builds one end and gives it to the association on top of the stack. The position in the document
// decides its place, counted by m_associationEnds, which ReadAssociation sets to zero before it
// reads the children.
bool AX_XmiParserUML10::ReadAssociationEnd(xmlNodePtr node)
{
    if (m_elementStack.empty())
        return false;
    MElement* current = m_elementStack.back();
    // The static_cast below relies on this test. An error text that is already there is kept, so
    // the first cause is the one reported.
    if (current->GetKind() != MKind::Association) {
        if (m_task.errorText.empty())
            m_task.errorText = "type mismatch - " + current->GetKindName();
        return false;
    }
    auto* association = static_cast<MAssociation*>(current);
    auto end = std::make_unique<MAssociationEnd>(GetValue(node, "name", kName));
    end->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    end->m_navigable = ParseXmiBool(GetValue(node, "isNavigable", "Foundation.Core.AssociationEnd.isNavigable"));
    end->m_isOrdered = ParseXmiOrdering(GetValue(node, "ordering", "Foundation.Core.AssociationEnd.ordering"));
    end->m_aggregation = static_cast<unsigned char>(
        ParseXmiAggregation(GetValue(node, "aggregation", "Foundation.Core.AssociationEnd.aggregation"), kVersion));
    end->m_changeability = static_cast<unsigned char>(ParseXmiChangeability(
        GetValue(node, "changeability", "Foundation.Core.AssociationEnd.changeability"), kVersion));
    // Holds the document id of the classifier at the end until ResolveDocumentReferences puts the
    // uuid in its place.
    end->SetTypeUuid(GetIdRef(node, "Foundation.Core.AssociationEnd.type"), false);
    if (!ReadIdentity(node, end.get()))
        return false;
    // The children go into the separate end object, so multiplicity and tagged values must be read
    // before the end is given to the association; read later, they would not reach it.
    const bool ok = ReadChildrenWith(node, end.get());
    // Of three ends A, B and C, A becomes the first end, B the second, and C is added to the owned
    // elements. Only C's object is handed over; those of A and B are destroyed on return.
    if (m_associationEnds == 0)
        association->SetEnd1(*end);
    else if (m_associationEnds == 1)
        association->SetEnd2(*end);
    else
        association->AddOwned(end.release());
    // Counted only for an end that was stored. One refused by ReadIdentity returns earlier, and
    // the next end takes its place.
    ++m_associationEnds;
    return ok;
}

// An actor gets the stereotype "actor" whatever the document gives it, so StereotypeOf is not
// asked. The rest follows the path of a class through FileAndRead.
bool AX_XmiParserUML10::ReadActor(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1199);
        return false;
    }
    auto actor = std::make_unique<MActor>(GetValue(node, "name", kName));
    actor->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    actor->m_isRoot = ParseXmiBool(GetValue(node, "isRoot", kIsRoot));
    actor->m_isLeaf = ParseXmiBool(GetValue(node, "isLeaf", kIsLeaf));
    actor->m_isAbstract = ParseXmiBool(GetValue(node, "isAbstract", kIsAbstract));
    actor->SetStereotype("actor");
    return FileAndRead(node, actor.release());
}

bool AX_XmiParserUML10::ReadCollaboration(xmlNodePtr node)
{
    // The classes, interfaces and associations that a collaboration owns are
    // imported into the collaboration's owner; its roles and interactions
    // have no form here.
    bool ok = true;
    // Neither stack changes here, so what the collaboration owns is read as if it stood next to
    // it. Only the children of ownedElement go to ReadElement; each other child is counted as left
    // out with its contents.
    for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child)) {
        if (IsNodeNamed(child, "Foundation.Core.Namespace.ownedElement"))
            ok = ReadChildren(child);
        else
            CountLeftOut(child);
    }
    return ok;
}

// Reads a use case by way of FileAndRead, with the stereotype set before the owner is chosen. Its
// extension points are taken over as one text and not as elements of their own.
bool AX_XmiParserUML10::ReadUseCase(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1254);
        return false;
    }
    auto useCase = std::make_unique<MUseCase>(GetValue(node, "name", kName));
    useCase->m_visibility = static_cast<unsigned char>(ParseXmiVisibility(GetValue(node, "visibility", kVisibility), kVersion));
    useCase->m_isRoot = ParseXmiBool(GetValue(node, "isRoot", kIsRoot));
    useCase->m_isLeaf = ParseXmiBool(GetValue(node, "isLeaf", kIsLeaf));
    useCase->m_isAbstract = ParseXmiBool(GetValue(node, "isAbstract", kIsAbstract));
    useCase->m_extensionPoints =
        GetValue(node, "extensionPoint", "Behavioral_Elements.Use_Cases.UseCase.extensionPoint");
    useCase->SetStereotype(StereotypeOf(node));
    return FileAndRead(node, useCase.release());
}
