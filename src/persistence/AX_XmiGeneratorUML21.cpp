/*
 * Turns a model or package tree into the UML 2.1 part of an XMI document. WriteTopElement starts
 * the run, and the recursion then goes through WriteElement, WriteByKind and a writer per kind;
 * WriteOwnedElements brings the children of a container back to WriteElement. Tagged values,
 * diagrams and profile items are not written where they are met: they are gathered in
 * m_metaElements, m_diagrams and m_profileItems. WriteProfile uses the last of these, so it has to
 * run after the owned elements of the same tree. A writer returns false on failure, and that
 * result stops the walk over the owned elements.
 */
#include "persistence/AX_XmiGeneratorUML21.h"

#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MDatatype.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathVariables.h"
#include "model/MParameter.h"
#include "model/MStereotype.h"
#include "model/MTaggedValue.h"
#include "persistence/AX_PITask.h"
#include "persistence/AX_XmiManager.h"
#include "persistence/XmiCodeTexts.h"
#include "persistence/XmiProjectSettings.h"
#include "persistence/XmiStandardStereotypes.h"
#include "persistence/XmiVocabulary.h"
#include "platform/Prompt.h"

#include <cstring>


namespace {

// Number of elements written between two yields to the user interface. The counter is tested
// before it is raised, so calls 1 to 301 bring it to 301, call 302 yields and starts again at 1,
// and the next yield comes at call 603.
constexpr int kYieldEvery = 300;

// Whether a value text is written as an integer literal.
bool IsIntegerLiteral(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    // Zero needs its own test because atol gives 0 both for "0" and for a text that holds no
    // number. So "0" and "42" count as integers, while "abc" does not.
    if (trimmed == "0")
        return true;
    const std::string bytes = trimmed.ToStdString();
    return std::atol(bytes.c_str()) != 0;
}

// Whether a field holds exactly that ASCII text (no text is made of either).
bool FieldIs(const MText& field, const char* ascii)
{
    // The pointer can be null, so the comparison below has a branch for it: without bytes the
    // field equals only the empty text, and only when it is empty itself. The length is compared
    // before memcmp, which keeps the read inside the field.
    const char* bytes = field.AsciiData();
    const std::size_t length = std::strlen(ascii);
    return bytes ? field.length() == length && std::memcmp(bytes, ascii, length) == 0 : length == 0 && field.empty();
}

// Whether the element has a tagged value filed or named as one of the tool tags.
bool HoldsAnyTag(const MElement& element, std::initializer_list<XmiToolTag> tags)
{
    // Both the key an entry is filed under and the name of the tag itself are compared, since a
    // match on either one is enough to make CollectWithTags take its slower path.
    for (const auto& entry : element.m_taggedValues)
        for (const XmiToolTag& tag : tags)
            if (IsTagNamed(entry.key, tag.name) || IsTagNamed(entry.item->m_name, tag.name))
                return true;
    return false;
}

} // namespace

// Guards the writers against a null element: the error is recorded here, so a caller only has to
// return false.
bool AX_XmiGeneratorUML21::HasElement(const MElement* element)
{
    if (!element)
        RecordError("element points to NULL");
    return element != nullptr;
}

// The element must not be null, because its kind name goes into the message; the callers run
// HasElement first.
void AX_XmiGeneratorUML21::RecordTypeMismatch(const MElement* element)
{
    RecordError("type mismatch - " + element->GetKindName());
}

// Starts a record the way most writers need it: the node, then its type, then its id. The result
// of WriteId is not looked at, so callers check the element for null beforehand.
XmlStreamNode AX_XmiGeneratorUML21::AppendRecord(XmlStreamNode parent, const char* nodeName,
                                              const char* type, MElement* element)
{
    XmlStreamNode node = parent.AppendChild(nodeName);
    AddAttribute(node, "xmi:type", type);
    WriteId(node, element);
    return node;
}

// Collects the element's tagged values together with fields that have no attribute in the UML
// record, passed as tool tags. When the element has no tag of these names, the extra tags are
// handed over beside its own list. Otherwise they are set on the element for the moment, so that
// one name does not appear twice, and taken off again afterwards.
bool AX_XmiGeneratorUML21::CollectWithTags(XmlStreamNode node, MElement* element,
                                           bool withStereotype, std::initializer_list<XmiToolTag> tags)
{
    if (!HasElement(element))
        return false;
    if (!HoldsAnyTag(*element, tags)) {
        // The tags would be appended and taken off again: they are written
        // after the element's own without touching it.
        m_metaElements.Add(element->m_uuid, withStereotype ? element->m_stereotype : wxString(),
                           element->m_taggedValues, tags);
        return true;
    }
    for (const XmiToolTag& tag : tags)
        element->SetTaggedValueOrRemove(tag.name, tag.Value());
    // Has to run between the two loops: before the first one the values are not on the element
    // yet, and after the second one they are gone. The result is kept so that the tags are taken
    // off on failure too.
    const bool ok = CollectMeta(node, element, withStereotype);
    for (const XmiToolTag& tag : tags)
        element->TakeTaggedValue(tag.name);
    return ok;
}

// Entry point of a run. The task's package is compared with the model's root by uuid: a match
// gives a uml:Model record, any other package gives a packagedElement. A null package also goes to
// WritePackage, which records the error and returns false.
bool AX_XmiGeneratorUML21::WriteTopElement(XmlStreamNode parent)
{
    m_elementCounter = 0;
    // Minus one means that the setting for operation bodies has not been read yet; the first
    // operation written replaces it by 0 or 1 for the rest of the run.
    m_methodBodies = -1;
    AX_PITask& task = Task();
    m_writing = task.package;
    const bool ok = task.package && task.package->m_uuid == task.model->GetRoot()->m_uuid
                        ? WriteModel(parent, task.model->GetRoot())
                        : WritePackage(parent, task.package);
    // Characters written after the last child, or in a package without children, have not been
    // assigned to any element yet, so they are assigned to the top package here.
    NoteReplacedCharacters(task.package);
    m_writing = nullptr;
    return ok;
}

// Passes one element to its writer and keeps m_writing right during the recursion. Parameters of
// operations and association ends do not come through here; their writers are called directly, so
// they neither count towards the yield nor become the current element.
bool AX_XmiGeneratorUML21::WriteElement(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (m_elementCounter > kYieldEvery) {
        Prompt().Yield();
        m_elementCounter = 0;
    }
    ++m_elementCounter;
    // What was written since the last element was named as holding
    // characters no model file can store belongs to the element whose
    // record encloses this one.
    NoteReplacedCharacters(m_writing);
    // Nested calls overwrite m_writing. The enclosing element is kept on the stack and restored
    // after the writer returns, on failure as well, so that later text of the outer record is
    // assigned to the right element.
    const MElement* const enclosing = m_writing;
    m_writing = element;
    const bool ok = WriteByKind(parent, element);
    NoteReplacedCharacters(element);
    m_writing = enclosing;
    // A package or class whose child failed returns false itself, so this report is made again for
    // each enclosing element on the way up.
    if (!ok)
        ReportGenerationError("Generation error!", element);
    return ok;
}

// Chooses the writer by kind. Some kinds share one: the writer then tests the kind again, as
// WriteGeneralization does for realizations. A kind without a case is reported and fails the run,
// so a new kind needs a case here before it can be saved.
bool AX_XmiGeneratorUML21::WriteByKind(XmlStreamNode parent, MElement* element)
{
    bool ok = false;
    switch (element->m_kind) {
    case MKind::Package:
        ok = WritePackage(parent, element);
        break;
    case MKind::Class:
    case MKind::Interface:
        ok = WriteClass(parent, element);
        break;
    case MKind::Attribute:
        ok = WriteAttribute(parent, element);
        break;
    case MKind::Operation:
        ok = WriteOperation(parent, element);
        break;
    case MKind::Parameter:
        ok = WriteParameter(parent, element);
        break;
    case MKind::Note:
        ok = WriteComment(parent, element);
        break;
    case MKind::Generalization:
    case MKind::Realization:
        ok = WriteGeneralization(parent, element);
        break;
    case MKind::Dependency:
        ok = WriteDependency(parent, element);
        break;
    case MKind::Association:
        ok = WriteAssociation(parent, element);
        break;
    case MKind::AssociationEnd:
        ok = WriteAssociationEnd(parent, element);
        break;
    case MKind::Link:
        ok = WriteLink(parent, element);
        break;
    case MKind::Port:
        ok = WritePort(parent, element);
        break;
    case MKind::CommunicationPath:
        ok = WriteCommunicationPath(parent, element);
        break;
    // Nothing is written for these at this point. They are only listed, and WriteProfile puts them
    // into one profile record at the end of the tree.
    case MKind::Stereotype:
    case MKind::Datatype:
        ok = CollectProfileItem(parent, element);
        break;
    case MKind::Diagram:
        ok = CollectDiagram(parent, element);
        break;
    // actor, use case, interaction, state machine, activity and deployment records
    case MKind::Actor:
        ok = WriteActor(parent, element);
        break;
    case MKind::UseCase:
        ok = WriteUseCase(parent, element);
        break;
    case MKind::InteractionUse:
        ok = WriteInteractionUse(parent, element);
        break;
    case MKind::Collaboration:
        ok = WriteCollaboration(parent, element);
        break;
    case MKind::Object:
        ok = WriteLifeline(parent, element);
        break;
    case MKind::Message:
    case MKind::SelfMessage:
    case MKind::ReturnMessage:
        ok = WriteMessage(parent, element);
        break;
    case MKind::Statemachine:
        ok = WriteStateMachine(parent, element);
        break;
    case MKind::State:
    case MKind::PseudoState:
    case MKind::Action:
    case MKind::ControlNode:
    case MKind::Activity:
        ok = WriteVertex(parent, element);
        break;
    case MKind::Transition:
        ok = WriteTransition(parent, element);
        break;
    case MKind::ControlFlow:
    case MKind::ObjectFlow:
        ok = WriteActivityEdge(parent, element);
        break;
    case MKind::Component:
        ok = WriteComponent(parent, element);
        break;
    case MKind::Artifact:
        ok = WriteArtifact(parent, element);
        break;
    case MKind::Node:
        ok = WriteDeploymentNode(parent, element);
        break;
    default:
        ReportGenerationError("Cannot process model element", element);
        return false;
    }
    return ok;
}

bool AX_XmiGeneratorUML21::WriteId(XmlStreamNode node, MElement* element)
{
    if (!HasElement(element))
        return false;
    // The model's uuid serves unchanged as the document id. Attributes such as type, general,
    // supplier and the memberEnd references hold the same uuids and find their target through it.
    AddAttribute(node, "xmi:id", element->m_uuid);
    if (!element->m_stereotype.empty()) {
        bool listed = false;
        for (const wxString& use : m_stereotypeUses)
            listed = listed || use == element->m_stereotype;
        if (!listed)
            m_stereotypeUses.push_back(element->m_uuid);
    }
    return true;
}

// Adds the element's tagged values to the list kept for the run, under its uuid. The node is not
// used, since nothing is written inside the element's own record; the flag decides whether the
// stereotype goes along or an empty text takes its place.
bool AX_XmiGeneratorUML21::CollectMeta(XmlStreamNode node, MElement* element, bool withStereotype)
{
    if (!HasElement(element))
        return false;
    m_metaElements.Add(element->m_uuid, withStereotype ? element->m_stereotype : wxString(),
                       element->m_taggedValues);
    return true;
}

// Writes the element's value text as a child literal. The text is trimmed only to choose the type;
// the attribute gets it exactly as the model holds it.
bool AX_XmiGeneratorUML21::WriteLiteral(XmlStreamNode parent, MElement* element,
                                        const char* nodeName)
{
    if (!HasElement(element))
        return false;
    XmlStreamNode node = parent.AppendChild(nodeName);
    const wxString& value = element->m_valueText;
    AddAttribute(node, "xmi:type",
                 IsIntegerLiteral(value) ? "uml:LiteralInteger" : "uml:LiteralString");
    AddAttribute(node, "value", value);
    return true;
}

namespace {

// The multiplicity text when the bounds written for it read back as another
// text ("*" comes back as "0..*"); empty when they read back as it is.
wxString MultiplicityNotKeptByBounds(const MElement& element)
{
    const wxString text = element.m_multiplicity;
    wxString lower;
    wxString upper;
    if (text.empty() || !ParseXmiMultiplicity(text, lower, upper))
        return wxString();
    // Equal bounds read back as a single number, others as "lower..upper". With bounds 0 and "*"
    // the text "*" reads back as "0..*" and must be kept; with both bounds 1, "1" reads back as
    // itself and an empty text is returned.
    const wxString readBack = lower == upper ? upper : lower + ".." + upper;
    return readBack == text ? wxString() : text;
}

} // namespace

// Writes the multiplicity as lowerValue and upperValue. "0..*" gives a lower value of 0 and an
// unlimited upper value of -1, while a text that cannot be parsed is kept whole in a single
// upperValue. An empty multiplicity writes nothing and is no failure.
bool AX_XmiGeneratorUML21::WriteMultiplicity(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_multiplicity.empty())
        return true;
    // The last text and the outcome of parsing it are kept in members, so a row of elements with
    // the same multiplicity is parsed once. The text, both bounds and the parsed flag belong
    // together and must be changed together.
    if (!(element->m_multiplicity == m_multiplicityText) || m_multiplicityText.empty()) {
        m_multiplicityText = element->m_multiplicity;
        m_multiplicityParsed = ParseXmiMultiplicity(m_multiplicityText, m_lowerBound, m_upperBound);
    }
    const wxString& lower = m_lowerBound;
    const wxString& upper = m_upperBound;
    // This text has no bounds to write. MultiplicityNotKeptByBounds returns an empty text in the
    // same case, because the literal string here already carries the wording.
    if (!m_multiplicityParsed) {
        wxString trimmed = element->m_multiplicity;
        trimmed.Trim(true).Trim(false);
        XmlStreamNode node = parent.AppendChild("upperValue");
        AddAttribute(node, "xmi:type", "uml:LiteralString");
        AddAttribute(node, "value", trimmed);
        return true;
    }
    XmlStreamNode lowerNode = parent.AppendChild("lowerValue");
    AddAttribute(lowerNode, "xmi:type", "uml:LiteralInteger");
    AddAttribute(lowerNode, "value", lower);
    XmlStreamNode upperNode = parent.AppendChild("upperValue");
    static const wxString kUnlimited = "*";
    // The unlimited bound has its own literal type and is stored as -1, not as the star.
    if (upper == kUnlimited) {
        AddAttribute(upperNode, "xmi:type", "uml:LiteralUnlimitedNatural");
        AddAttribute(upperNode, "value", "-1");
    } else {
        AddAttribute(upperNode, "xmi:type", "uml:LiteralInteger");
        AddAttribute(upperNode, "value", upper);
    }
    return true;
}

// Writes a record for each constraint that has a text; those without one are passed over. The
// reference to the constrained element is the uuid of the element being written, whatever owner
// the constraint itself names.
bool AX_XmiGeneratorUML21::WriteConstraints(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    for (const auto& entry : element->m_constraints) {
        MConstraint& constraint = *entry.item;
        if (constraint.m_valueText.empty())
            continue;
        // The constraint's owner decides the containment name.
        const wxString savedOwner = constraint.m_ownerUuid;
        // The owner is replaced only while the containment name is worked out and put back
        // straight after it, before anything is written, so the save leaves the constraint as it
        // was.
        constraint.m_ownerUuid = element->m_uuid;
        const char* name = ContainmentName(&constraint);
        constraint.m_ownerUuid = savedOwner;
        XmlStreamNode node = parent.AppendChild(name);
        AddAttribute(node, "xmi:type", "uml:Constraint");
        AddAttribute(node, "constrainedElement", element->m_uuid);
        XmlStreamNode expression = node.AppendChild("specification");
        AddAttribute(expression, "xmi:type", "uml:OpaqueExpression");
        // The record has no attribute for the show flag, so it travels as a suffix of the text: "x
        // > 0" becomes "x > 0{show}" when the flag is on.
        AddAttribute(expression, "body",
                     constraint.m_show ? constraint.m_valueText + "{show}" : constraint.m_valueText);
    }
    return true;
}

bool AX_XmiGeneratorUML21::WriteStereotype(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Stereotype) {
        RecordTypeMismatch(element);
        return false;
    }
    XmlStreamNode node = AppendRecord(parent, "ownedElement", "uml:Stereotype", element);
    AddAttribute(node, "name", element->m_name);
    XmlStreamNode base = node.AppendChild("ownedAttribute");
    AddAttribute(base, "xmi:type", "uml:Property");
    const int baseKind = static_cast<MStereotype*>(element)->m_baseKind;
    // The element kind a stereotype applies to is stored in the name of an attribute, "base_"
    // followed by the kind's name. Kind 0 stands for no base and gives "base_None".
    AddAttribute(base, "name", "base_" + (baseKind == 0 ? wxString("None") : ElementKindName(baseKind)));
    return true;
}

// Does not test the kind itself; WriteProfile passes datatypes only.
bool AX_XmiGeneratorUML21::WritePrimitiveType(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    XmlStreamNode node = AppendRecord(parent, "ownedElement", "uml:PrimitiveType", element);
    AddAttribute(node, "name", element->m_name);
    return true;
}

// Writes the root as uml:Model. The settings of the project travel as tagged values of the root,
// which is why they are put on it for the duration of the write.
bool AX_XmiGeneratorUML21::WriteModel(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Package) {
        RecordTypeMismatch(element);
        return false;
    }
    XmlStreamNode node = parent.AppendChild("uml:Model");
    AddAttribute(node, "xmi:type", "uml:Model");
    WriteId(node, element);
    AddAttribute(node, "name", element->m_name);
    // Must come before CollectWithTags, which reads the root's tagged values; set later, the
    // settings would be absent from the collected list.
    SetProjectSettingTags(*element, Task().model->GetProperties());
    WriteConstraints(node, element);
    CollectWithTags(node, element, false, {{"__K_documentation", element->m_documentation}});
    bool ok = WriteOwnedElements(node, element, wxString());
    // Runs before the result is looked at, so the settings are taken off the root even when one of
    // the owned elements failed.
    TakeProjectSettingTags(*element);
    // The profile comes last because the stereotypes and datatypes it lists are found while the
    // owned elements are walked.
    if (ok)
        ok = WriteProfile(node, element);
    return ok;
}

// Writes a package in one of two forms. A managed package inside a larger save becomes a short
// record with a link, and its contents go to its own file. The top package, a plain package and
// any package of an export are written in full in place.
bool AX_XmiGeneratorUML21::WritePackage(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Package) {
        RecordTypeMismatch(element);
        return false;
    }
    auto* package = static_cast<MPackage*>(element);
    AX_PITask& task = Task();
    XmlStreamNode node = parent.AppendChild("packagedElement");
    AddAttribute(node, "xmi:type", "uml:Package");
    // The package a save was started for. For it the link form is ruled out, otherwise saving a
    // managed package to its own file would write a link to that file and start the same save
    // again. In an export no package counts as top.
    const bool top = !task.foreign && task.package && package->m_uuid == task.package->m_uuid;

    // The link keeps the stored path with its variables, such as "${MODELMPACKSDIR}", so that it
    // does not depend on where the directories lie. Only the path used for saving below is
    // expanded.
    if (package->m_managed && !top && !task.foreign) {
        AddAttribute(node, "xml:link", package->m_packageFile);
        WriteId(node, package);
        AddAttribute(node, "name", package->m_name);
        // When the package is not loaded, the link, id and name are all that is written, and its
        // file is not touched.
        if (!package->m_loaded)
            return true;
        const wxString file = ExpandMPacksPath(package->m_packageFile);
        AX_XmiManager manager;
        if (!manager.SaveModel(task.model, package, file, true, false)) {
            ReportGenerationError("Managed package resolved filename: \n" + file + "\n\n" +
                                      manager.GetMessage(),
                                  package);
            return false;
        }
        // The nested save runs with a manager of its own. What it found about elements with
        // characters that cannot be stored is taken over here, so that it counts for the outer
        // save as well.
        AdoptUnstorable(manager.UnstorableElements(), manager.UnstorableElsewhere());
        return true;
    }

    WriteId(node, package);
    AddAttribute(node, "name", package->m_name);
    AddAttribute(node, "visibility", XmiVisibilityText(package->m_visibility));
    WriteConstraints(node, package);
    // These fields have no attribute in the package record. The instance flag is meaningful only
    // for the stereotype "subsystem"; any other package passes an empty text for it.
    CollectWithTags(node, package, true,
                    {{"__K_instance", FieldIs(package->m_stereotype, "subsystem")
                                          ? XmiTrueText(package->m_isInstantiable)
                                          : wxString()},
                     {"__K_diagref", package->m_typeUuid},
                     {"__K_generate", XmiFalseText(package->m_generate)},
                     {"__K_documentation", package->m_documentation}});
    bool ok = WriteOwnedElements(node, package, wxString());
    // Only the top package gets a profile here. The items of nested packages were listed during
    // the walk above and land in this one profile; a linked package adds none, since its contents
    // are not walked by this generator.
    if (ok && top)
        ok = WriteProfile(node, package);
    return ok;
}

// Writes the children of a container. An empty mode takes them all, "PORTS_ONLY" stops after the
// ports, and "COMPOSITESTATE_SUB" leaves the ports out and takes the rest. Any other text acts
// like the empty mode.
bool AX_XmiGeneratorUML21::WriteOwnedElements(XmlStreamNode node, MElement* element,
                                              const wxString& mode)
{
    if (!HasElement(element))
        return false;
    if (!element->IsContainer()) {
        ReportGenerationError("Element is not a container", element);
        return false;
    }
    auto* container = static_cast<MContainer*>(element);
    static const wxString kPortsOnly = "PORTS_ONLY";
    static const wxString kSubstatesOnly = "COMPOSITESTATE_SUB";
    const bool portsOnly = mode == kPortsOnly;
    bool ok = true;
    // The lists hold pointers to different types, hence the generic parameter. The flag is shared
    // by all calls, so after one failure the remaining lists are entered but nothing more from
    // them is written.
    auto visit = [&](const auto& list) {
        for (auto* item : list) {
            if (!ok)
                return;
            ok = WriteElement(node, item);
        }
    };
    if (mode != kSubstatesOnly)
        visit(container->m_ports);
    if (!portsOnly) {
        visit(container->m_members);
        visit(container->m_relationships);
        // Only packages have these two lists, so the kind is tested before the cast. Visiting them
        // writes no record but fills m_profileItems.
        if (container->m_kind == MKind::Package) {
            auto* package = static_cast<MPackage*>(container);
            visit(package->m_stereotypes);
            visit(package->m_datatypes);
        }
        // Diagrams are listed directly instead of going through WriteElement, so they neither
        // raise the yield counter nor become the current element.
        for (MElement* diagram : container->m_diagrams) {
            if (!ok)
                break;
            ok = CollectDiagram(node, diagram);
        }
    }
    return ok;
}

// Writes classes, interfaces and enumerations: attributes first, then constraints, tags, the
// template signature when there are parameters, the features and finally the owned elements. A
// failure in one of the last three skips those after it.
bool AX_XmiGeneratorUML21::WriteClass(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Class && element->m_kind != MKind::Interface)
        return false;
    auto* cls = static_cast<MClass*>(element);
    static const wxString kSavingClass = "Saving class ";
    Prompt().SetStatusText(kSavingClass + cls->m_name, 0);
    // The stereotype is tested before the kind, so an interface with the stereotype "enumeration"
    // is written as uml:Enumeration.
    const char* type = FieldIs(cls->m_stereotype, "enumeration") ? "uml:Enumeration"
                       : cls->m_kind == MKind::Interface ? "uml:Interface"
                                                          : "uml:Class";
    XmlStreamNode node = AppendRecord(parent, ContainmentName(cls), type, cls);
    AddAttribute(node, "name", cls->m_name);
    AddAttribute(node, "visibility", XmiVisibilityText(cls->m_visibility));
    AddAttribute(node, "isRoot", XmiTrueText(cls->m_isRoot));
    AddAttribute(node, "isLeaf", XmiTrueText(cls->m_isLeaf));
    AddAttribute(node, "isAbstract", XmiTrueText(cls->m_isAbstract));
    AddAttribute(node, "isActive", XmiTrueText(cls->m_isActive));
    WriteConstraints(node, cls);
    // Value 0 means that no concurrency was chosen and gives an empty text instead of a word.
    const wxString concurrency =
        cls->m_concurrency == 0 ? wxString() : XmiConcurrencyText(cls->m_concurrency);
    CollectWithTags(node, cls, true,
                    {{"__K_concurrency", concurrency},
                     {"__K_multiplicity", cls->m_multiplicity},
                     {"__K_codelang", XmiCodeLanguageText(cls->m_codeLanguage)},
                     {"__K_generate", XmiFalseText(cls->m_generate)},
                     {"__K_sourcefile", cls->m_sourceFile},
                     {"__K_sourceimpl", cls->m_implFile},
                     {"__K_extradata", cls->m_extraData},
                     {"__K_documentation", cls->m_documentation},
                     {"__K_novisibility", XmiTrueText(cls->m_visibility == 0)}});
    // The order of the operands is the order of the records in the file. An empty parameter list
    // counts as success and writes no signature node.
    const bool ok = (cls->m_parameters.empty() || WriteTemplateSignature(node, cls)) &&
                    WriteClassFeatures(node, cls);
    return ok && WriteOwnedElements(node, cls, wxString());
}

// Writes an attribute as an ownedAttribute. The type goes out twice: the uuid of a model element
// in the type attribute, and the typed text in a tag, so that a type which is only text is kept
// too.
bool AX_XmiGeneratorUML21::WriteAttribute(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Attribute)
        return false;
    auto* attribute = static_cast<MAttribute*>(element);
    XmlStreamNode node = AppendRecord(parent, "ownedAttribute", "uml:Property", attribute);
    AddAttribute(node, "name", attribute->m_name);
    AddAttribute(node, "visibility", XmiVisibilityText(attribute->m_visibility));
    AddAttribute(node, "isStatic", XmiTrueText(attribute->m_ownerScope == 1));
    // Every changeability other than 0 is written as read-only.
    AddAttribute(node, "isReadonly", XmiTrueText(attribute->m_changeability != 0));
    AddAttribute(node, "isDerived", XmiTrueText(attribute->m_isDerived));
    AddAttribute(node, "isOrdered", XmiTrueText(attribute->m_isOrdered));
    AddAttribute(node, "isDerivedUnion", XmiTrueText(attribute->m_isDerivedUnion));
    AddAttribute(node, "aggregation", attribute->m_composite ? "shared" : "");
    AddAttribute(node, "type", attribute->m_typeUuid);
    WriteMultiplicity(node, attribute);
    WriteConstraints(node, attribute);
    CollectWithTags(node, attribute, true,
                    {{"__K_type", attribute->m_typeText},
                     {"__K_documentation", attribute->m_documentation},
                     {"__K_novisibility", XmiTrueText(attribute->m_visibility == 0)}});
    if (!attribute->m_valueText.empty())
        WriteLiteral(node, attribute, "defaultValue");
    return true;
}

// Writes an operation and then its parameters, which belong to the operation's own list and not to
// a container. The first parameter that fails ends the record with false.
bool AX_XmiGeneratorUML21::WriteOperation(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    XmlStreamNode node = AppendRecord(parent, "ownedOperation", "uml:Operation", element);
    if (element->m_kind != MKind::Operation) {
        RecordTypeMismatch(element);
        return false;
    }
    auto* operation = static_cast<MOperation*>(element);
    AddAttribute(node, "name", operation->m_name);
    AddAttribute(node, "visibility", XmiVisibilityText(operation->m_visibility));
    AddAttribute(node, "isLeaf", XmiTrueText(operation->m_isLeaf));
    AddAttribute(node, "isStatic", XmiTrueText(operation->m_ownerScope == 1));
    AddAttribute(node, "isAbstract", XmiTrueText(operation->m_isAbstract));
    AddAttribute(node, "concurrency", operation->m_concurrency == 0
                                          ? wxString()
                                          : XmiConcurrencyText(operation->m_concurrency));
    AddAttribute(node, "isQuery", XmiTrueText(operation->m_isQuery));
    AddAttribute(node, "type", operation->m_typeUuid);
    WriteConstraints(node, operation);
    // Operation bodies travel only when the model keeps them.
    if (m_methodBodies < 0)
        m_methodBodies = Task().model->GetProperties().integralMethodCode ? 1 : 0;
    // By now the member holds 0 or 1. With 0 an empty text takes the place of the implementation,
    // so the body stays out of the file while it remains in the model.
    const bool bodies = m_methodBodies != 0;
    CollectWithTags(node, operation, true,
                    {{"__K_polymorphic", XmiTrueText(operation->m_isPolymorphic)},
                     {"__K_type", operation->m_typeText},
                     {"__K_documentation", operation->m_documentation},
                     {"__K_implementation", bodies ? operation->m_implementation : wxString()},
                     {"__K_novisibility", XmiTrueText(operation->m_visibility == 0)}});
    for (const auto& parameter : operation->m_parameters)
        if (!WriteParameter(node, parameter.get()))
            return false;
    return true;
}

// WriteOperation calls this directly for each parameter. Unlike attributes and operations, a
// parameter has its tags collected without its stereotype.
bool AX_XmiGeneratorUML21::WriteParameter(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    XmlStreamNode node = AppendRecord(parent, "ownedParameter", "uml:Parameter", element);
    if (element->m_kind != MKind::Parameter) {
        RecordTypeMismatch(element);
        return false;
    }
    auto* parameter = static_cast<MParameter*>(element);
    AddAttribute(node, "name", parameter->m_name);
    AddAttribute(node, "visibility", XmiVisibilityText(parameter->m_visibility));
    AddAttribute(node, "direction",
                 parameter->m_direction == 0 ? wxString() : XmiDirectionText(parameter->m_direction));
    AddAttribute(node, "type", parameter->m_typeUuid);
    if (!parameter->m_valueText.empty())
        WriteLiteral(node, parameter, "defaultValue");
    WriteConstraints(node, parameter);
    CollectWithTags(node, parameter, false,
                    {{"__K_type", parameter->m_typeText},
                     {"__K_documentation", parameter->m_documentation}});
    return true;
}

// Puts the diagram on the list for the diagram part of the document and writes nothing here. The
// list holds plain pointers, so the diagrams must stay alive until that part has been written.
bool AX_XmiGeneratorUML21::CollectDiagram(XmlStreamNode, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Diagram) {
        RecordTypeMismatch(element);
        return false;
    }
    m_diagrams.push_back(element);
    return true;
}

// Puts a stereotype or datatype on the list in the order of the walk, which is also the order
// within each group in the profile. Plain pointers are kept, so the items must not be deleted
// before WriteProfile has run.
bool AX_XmiGeneratorUML21::CollectProfileItem(XmlStreamNode, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Stereotype && element->m_kind != MKind::Datatype) {
        RecordTypeMismatch(element);
        return false;
    }
    m_profileItems.push_back(element);
    return true;
}

// Writes the profile of the whole tree from m_profileItems. The node is written even when the list
// is empty, and the results of the single items do not change the returned value.
bool AX_XmiGeneratorUML21::WriteProfile(XmlStreamNode parent, MElement* package)
{
    if (!HasElement(package))
        return false;
    if (package->m_kind != MKind::Package) {
        RecordTypeMismatch(package);
        return false;
    }
    XmlStreamNode node = parent.AppendChild("packagedElement");
    AddAttribute(node, "xmi:type", "uml:Profile");
    // The package's own uuid is already the id of its record, so the profile takes the auxiliary
    // one; two records with one id could not be told apart by a reference.
    AddAttribute(node, "xmi:id", package->GetAuxUuid());
    AddAttribute(node, "name", "Korvanta_profile");
    // The list mixes both kinds, so it is gone through twice to put all stereotypes ahead of the
    // datatypes. Standard stereotypes are left out.
    for (MElement* item : m_profileItems)
        if (item->m_kind == MKind::Stereotype && !IsStandardStereotype(*item))
            WriteStereotype(node, item);
    for (MElement* item : m_profileItems)
        if (item->m_kind == MKind::Datatype)
            WritePrimitiveType(node, item);
    return true;
}

// A note keeps its text in the name field, which is why the name is written as the body.
bool AX_XmiGeneratorUML21::WriteComment(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Note) {
        RecordTypeMismatch(element);
        return false;
    }
    XmlStreamNode node = AppendRecord(parent, "ownedComment", "uml:Comment", element);
    AddAttribute(node, "body", element->m_name);
    // The record has room for the text only; what else the user gave the note
    // travels in its metaElement like any other element's.
    return CollectWithTags(node, element, true,
                           {{"__K_documentation", element->m_documentation}});
}

// Writes the formal parameters of a template class. The references come first, then a definition
// per parameter under the same uuid, with the name on an inner element that points back to the
// parameter. Default value and type text go into tags.
bool AX_XmiGeneratorUML21::WriteTemplateSignature(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    XmlStreamNode signature = parent.AppendChild("ownedTemplateSignature");
    AddAttribute(signature, "xmi:type", "uml:TemplateSignature");
    for (const auto& parameter : element->m_parameters)
        AddAttribute(signature.AppendChild("parameter"), "xmi:idref", parameter->m_uuid);
    for (const auto& item : element->m_parameters) {
        MElement* parameter = item.get();
        if (parameter->m_kind != MKind::Parameter)
            continue;
        XmlStreamNode owned = signature.AppendChild("ownedParameter");
        AddAttribute(owned, "xmi:type", "uml:ClassifierTemplateParameter");
        AddAttribute(owned, "xmi:id", parameter->m_uuid);
        XmlStreamNode parametered = owned.AppendChild("ownedParameteredElement");
        AddAttribute(parametered, "xmi:type", "uml:Class");
        AddAttribute(parametered, "name", parameter->m_name);
        AddAttribute(parametered, "templateParameter", parameter->m_uuid);
        CollectWithTags(owned, parameter, false,
                        {{"__K_default", parameter->m_valueText},
                         {"__K_type", parameter->m_typeText}});
    }
    return true;
}

// A wrong kind returns false before any node is added. The result of collecting the tags is the
// result of the whole record.
bool AX_XmiGeneratorUML21::WritePort(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Port)
        return false;
    XmlStreamNode node = AppendRecord(parent, ContainmentName(element), "uml:Port", element);
    AddAttribute(node, "name", element->m_name);
    // Files of earlier builds say "public" for every port, so a port's package
    // visibility is spelled out rather than left away.
    AddAttribute(node, "visibility", element->m_visibility == 4
                                         ? wxString("package")
                                         : XmiVisibilityText(element->m_visibility));
    WriteConstraints(node, element);
    return CollectWithTags(node, element, true,
                           {{"__K_documentation", element->m_documentation}});
}

// Writes generalizations and realizations, which differ in node name, type and the attributes for
// their ends. For a generalization from A to B that A owns, "general" holds B and "specific" is
// passed empty, because the enclosing record already names A.
bool AX_XmiGeneratorUML21::WriteGeneralization(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    const bool realization = element->m_kind == MKind::Realization;
    XmlStreamNode node =
        AppendRecord(parent, realization ? "interfaceRealization" : "generalization",
                     realization ? "uml:InterfaceRealization" : "uml:Generalization", element);
    if (!realization && element->m_kind != MKind::Generalization) {
        RecordTypeMismatch(element);
        return false;
    }
    auto* relationship = static_cast<MDirectedRelationship*>(element);
    static const wxString kNoText;
    const wxString& visibilityText = XmiVisibilityText(relationship->m_visibility);
    // Public is treated as the default and passed as an empty text. Both choices are named objects
    // of the same type, so the reference binds to one of them without a copy; a temporary empty
    // text would force one.
    const wxString& visibility = IsTagNamed(visibilityText, "public") ? kNoText : visibilityText;
    // Inside its specific classifier's record the first end goes without saying.
    static const MText kNoField;
    const MText& first = relationship->m_sourceUuid == relationship->m_ownerUuid
                             ? kNoField
                             : relationship->m_sourceUuid;
    if (realization) {
        AddAttribute(node, "name", relationship->m_name);
        AddAttribute(node, "contract", relationship->m_targetUuid);
        AddAttribute(node, "implementingClassifier", first);
        AddAttribute(node, "visibility", visibility);
    } else {
        AddAttribute(node, "general", relationship->m_targetUuid);
        AddAttribute(node, "specific", first);
    }
    WriteConstraints(node, relationship);
    // A realization has its visibility in an attribute, so the tag is passed empty for it; for a
    // generalization the tag is the only place the visibility goes.
    return CollectWithTags(node, relationship, true,
                           {{"__K_visibility", realization ? wxString() : visibility},
                            {"__K_polymorphic", XmiTrueText(relationship->m_isPolymorphic)},
                            {"__K_documentation", relationship->m_documentation}});
}

// The kind is checked in WriteDependencyRecord, which gets the expected one as an argument.
bool AX_XmiGeneratorUML21::WriteDependency(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    return WriteDependencyRecord(parent, element, MKind::Dependency);
}

bool AX_XmiGeneratorUML21::WriteLink(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::Link) {
        RecordTypeMismatch(element);
        return false;
    }
    return WriteDependencyRecord(parent, element, MKind::Link);
}

// Common writer for dependencies and links. It does not test for null itself, so callers must do
// that first.
bool AX_XmiGeneratorUML21::WriteDependencyRecord(XmlStreamNode parent, MElement* element, int kind)
{
    XmlStreamNode node = AppendRecord(parent, ContainmentName(element), "uml:Dependency", element);
    if (element->m_kind != kind) {
        RecordTypeMismatch(element);
        return false;
    }
    auto* relationship = static_cast<MDirectedRelationship*>(element);
    AddAttribute(node, "name", relationship->m_name);
    // A link's visibility is written like a dependency's, so that it does not
    // come back as package visibility.
    AddAttribute(node, "visibility", XmiVisibilityText(relationship->m_visibility));
    AddAttribute(node, "supplier", relationship->m_sourceUuid);
    AddAttribute(node, "client", relationship->m_targetUuid);
    WriteConstraints(node, relationship);
    // Links and dependencies share the type uml:Dependency, so the tag with the value "link" is
    // what tells them apart in the file.
    return CollectWithTags(node, relationship, true,
                           {{"__K_linktype", kind == MKind::Link ? wxString("link") : wxString()},
                            {"__K_documentation", relationship->m_documentation}});
}

bool AX_XmiGeneratorUML21::WriteAssociation(XmlStreamNode parent, MElement* element)
{
    return WriteAssociationRecord(parent, element, MKind::Association, "uml:Association");
}

bool AX_XmiGeneratorUML21::WriteCommunicationPath(XmlStreamNode parent, MElement* element)
{
    return WriteAssociationRecord(parent, element, MKind::CommunicationPath,
                                  "uml:CommunicationPath");
}

// Common writer for associations and communication paths; only the expected kind and the type text
// differ. A wrong kind is recorded before any node is added.
bool AX_XmiGeneratorUML21::WriteAssociationRecord(XmlStreamNode parent, MElement* element,
                                                  int kind, const char* type)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != kind) {
        RecordTypeMismatch(element);
        return false;
    }
    auto* association = static_cast<MAssociation*>(element);
    XmlStreamNode node = AppendRecord(parent, ContainmentName(association), type, association);
    AddAttribute(node, "name", association->m_name);
    AddAttribute(node, "visibility", XmiVisibilityText(association->m_visibility));
    AddAttribute(node, "isLeaf", XmiTrueText(association->m_isLeaf));
    AddAttribute(node, "isAbstract", XmiTrueText(association->m_isAbstract));
    AddAttribute(node, "isDerived", XmiTrueText(association->m_isDerived));
    WriteConstraints(node, association);
    CollectWithTags(node, association, true,
                    {{"__K_documentation", association->m_documentation}});
    // The ends are members of the association and appear in no owned list, so they are written
    // from here. Both calls run before the results are combined, so the second end is written even
    // when the first one fails.
    const bool first = WriteAssociationEnd(node, &association->m_end1);
    const bool second = WriteAssociationEnd(node, &association->m_end2);
    return first && second;
}

// Adds two children to the association's record: a memberEnd reference and the end itself under
// the same uuid. With two calls the file holds reference, end, reference, end, with m_end1 ahead
// of m_end2.
bool AX_XmiGeneratorUML21::WriteAssociationEnd(XmlStreamNode parent, MElement* element)
{
    if (!HasElement(element))
        return false;
    if (element->m_kind != MKind::AssociationEnd) {
        RecordTypeMismatch(element);
        return false;
    }
    auto* end = static_cast<MAssociationEnd*>(element);
    AddAttribute(parent.AppendChild("memberEnd"), "xmi:idref", end->m_uuid);
    // Navigability has no attribute of its own; the name of the node carries it.
    XmlStreamNode node = AppendRecord(parent, end->m_navigable ? "navigableOwnedEnd" : "ownedEnd",
                                    "uml:Property", end);
    AddAttribute(node, "name", end->m_name);
    AddAttribute(node, "visibility", XmiVisibilityText(end->m_visibility));
    AddAttribute(node, "isReadonly", XmiTrueText(end->m_changeability != 0));
    AddAttribute(node, "isOrdered", XmiTrueText(end->m_isOrdered));
    AddAttribute(node, "isDerived", XmiTrueText(end->m_isDerived));
    AddAttribute(node, "isDerivedUnion", XmiTrueText(end->m_isDerivedUnion));
    // A static end (a Rose role can be one) says so; others write nothing,
    // as files before this did.
    if (end->m_ownerScope == 1)
        AddAttribute(node, "isStatic", XmiTrueText(true));
    AddAttribute(node, "aggregation", XmiAggregationText(end->m_aggregation));
    AddAttribute(node, "type", end->m_typeUuid);
    WriteMultiplicity(node, end);
    WriteConstraints(node, end);
    // The end's stereotype travels with its tags, so that it survives a save.
    // The file's visibility has no word for none (an imported end's), which
    // an omitted one would read back as package, and bounds do not tell "*"
    // from "0..*": tags keep them.
    return CollectWithTags(node, end, true,
                           {{"__K_documentation", end->m_documentation},
                            {"__K_generate", XmiFalseText(end->m_generate)},
                            {"__K_codetype", end->m_codeType},
                            {"__K_novisibility", XmiTrueText(end->m_visibility == 0)},
                            {"__K_multiplicity", MultiplicityNotKeptByBounds(*end)}});
}
