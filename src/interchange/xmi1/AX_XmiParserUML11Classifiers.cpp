// The UML 1.4 reader's packages (managed packages and profiles among them),
// classes and interfaces with their attributes, operations and parameters,
// stereotypes and data types, and the references to types and stereotypes
// that are resolved when the read ends.

#include "interchange/xmi1/AX_XmiParserUML11.h"
#include "interchange/xmi1/Uml14ReaderParts.h"

#include "model/AX_TagPacker.h"
#include "model/MAttribute.h"
#include "model/MClass.h"
#include "model/MDatatype.h"
#include "model/MStereotype.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MContainer.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MPort.h"
#include "model/MTaggedValue.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "persistence/AX_XmiManager.h"
#include "persistence/UuidMapping.h"
#include "persistence/XmiPaths.h"
#include "persistence/XmiVocabulary.h"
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

MContainer* AX_XmiParserUML11::OwnerFor(MElement* holder, MElement* element)
{
    MContainer* owner = GetAllowedOwner(holder, element);
    // Relationships go where the model allows them: they are drawn between
    // their ends wherever they are kept.
    if (owner == holder || !element || element->IsRelationship())
        return owner;
    MContainer* standIn = StandInOfProfile(holder);
    if (standIn && standIn->CanOwn(element))
        return standIn;
    // The model keeps the element elsewhere than the file does: the user is
    // told where. A profile goes to ProfileView as profiles always do.
    if (owner && !(element->GetKind() == MKind::Package && element->m_stereotype == "profile"))
        AddWarning("The " + element->GetKindName() + " '" + element->GetName() + "' is kept in " + owner->GetKindName() +
                   " '" + owner->GetName() + "': " + holder->GetKindName() + " '" + holder->GetName() +
                   "' cannot hold it");
    return owner;
}

// Returns the ordinary package that takes what a moved profile cannot hold, or null when the
// holder is not a profile that ReadPackage recorded as moved. The package is made on first need
// and reused, so a profile has at most one and a profile of nothing but stereotypes gets none.
MContainer* AX_XmiParserUML11::StandInOfProfile(MElement* holder)
{
    const auto moved = m_movedProfiles.find(holder);
    if (moved == m_movedProfiles.end())
        return nullptr;
    if (moved->second.standIn)
        return moved->second.standIn;
    auto package = std::make_unique<MPackage>(holder->GetName());
    package->NewUuid();
    // On failure the unique_ptr still owns the package and frees it. OwnerFor then falls back to
    // the owner the model allows.
    if (!FileUnder(moved->second.home, package.get()))
        return nullptr;
    // The model owns the package from here on. The map keeps a plain pointer, so the next element
    // of the same profile gets this package and the warning below is given once.
    moved->second.standIn = package.release();
    AddWarning("The profile '" + holder->GetName() + "' was placed in ProfileView; what it holds besides "
               "stereotypes and metaclasses is in the package '" + holder->GetName() + "' in its place, in " +
               moved->second.home->GetKindName() + " '" + moved->second.home->GetName() + "'");
    return moved->second.standIn;
}

// Reads a package in one of three ways: as a managed package kept in a file of its own, as the
// package the read was started for, or as a new package filed under the current owner. The
// attributes go into locals first, because it is decided later whether they belong to the new
// object or to the target.
bool AX_XmiParserUML11::ReadPackage(xmlNodePtr node)
{
    if (!node) {
        SetNullError(871);
        return false;
    }
    // A "Model" node counts as a package only in a file of another tool. In the tool's own format
    // it is an error here.
    if (!IsNodeNamed(node, "Package") && !IsNodeNamed(node, "SubSystem") &&
        !(m_task.foreign && IsNodeNamed(node, "Model"))) {
        SetError("Error parsing package", node);
        return false;
    }
    MPackage* target = GetPackage();
    MModel* model = GetModel();
    if (!target || !model || m_elementStack.empty())
        return false;
    auto package = std::make_unique<MPackage>(GetValue(node, "name", "UML:ModelElement.name"));
    const int visibility =
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion);
    const bool isRoot = ParseXmiBool(GetValue(node, "isRoot", "UML:GeneralizableElement.isRoot"));
    const bool isLeaf = ParseXmiBool(GetValue(node, "isLeaf", "UML:GeneralizableElement.isLeaf"));
    const bool isAbstract =
        ParseXmiBool(GetValue(node, "isAbstract", "UML:GeneralizableElement.isAbstract"));
    const bool isInstantiable =
        ParseXmiBool(GetValue(node, "isInstantiable", "UML:SubSystem.isInstantiable"));
    const wxString stereotype = StereotypeOf(node);
    const wxString link = NormalizePath(GetAttribute(node, "link"), false);
    wxString id = GetAttribute(node, "xmi.id");
    bool standsForTarget = false;
    // For another tool's file the caller decides whether the outermost package is the target. The
    // flag is used up by the first package read, so the packages nested in it are read as ordinary
    // ones. In the tool's own files the matching id decides.
    if (m_task.foreign) {
        standsForTarget = m_task.callerFlag;
        m_task.callerFlag = false;
    } else {
        // An empty id must not match, or a package without an id could be taken for a target whose
        // uuid is empty too.
        standsForTarget = !id.empty() && id == target->GetUuid();
    }
    if (!m_task.foreign && !link.empty() && !standsForTarget)
        return ReadManagedPackage(node, package.release(), link);
    bool substituted = false;
    // The first package of an own file that is read into a package other than the root stands for
    // that package even if the ids differ. Without this the content would land one level too deep,
    // in a new package inside the target. A managed package has returned above and so does not
    // count as the first.
    if (!m_task.foreign && !standsForTarget && !m_task.firstPackageRead && target != model->GetRoot()) {
        standsForTarget = true;
        substituted = true;
    }
    m_task.firstPackageRead = true;
    MPackage* read = package.get();
    if (standsForTarget) {
        if (substituted) {
            // The target keeps its own uuid here, so the document's id is entered in the map as
            // leading to it. For example, with id "A" left as it is by MapUuid and a target of
            // uuid "B", a later reference to "A" becomes "B".
            wxString mapped = id;
            MapUuid(mapped);
            if (!mapped.empty())
                m_task.uuidMap[mapped] = target->GetUuid();
        } else if (m_task.foreign) {
            // The chosen package takes the document package's identity (when
            // it has one) and name.
            // A file exported from this package keeps the package as it is.
            const bool ownIdentity = id.empty() || id == target->GetUuid();
            // With an identity of its own to bring, the document's id is read into the scratch
            // package, which then hands its uuid to the target. When the id is empty or is the
            // target's already, the uuid stays and just the name is taken over.
            if (!ownIdentity && !ReadIdentity(node, package.get(), true))
                return false;
            // The target leaves the model's register before its uuid and name change and goes back
            // in afterwards, since the model finds elements by uuid.
            model->UnregisterElement(target);
            if (!ownIdentity)
                target->SetUuid(package->GetUuid());
            target->SetName(package->GetName(), true);
            model->RegisterElement(target);
        }
        // The scratch package is not filed in this case. It stays with the unique_ptr and is freed
        // on return, so nothing may keep a pointer to it.
        read = target;
    } else if (!ReadIdentity(node, package.get(), true)) {
        return false;
    }
    read->m_visibility = static_cast<unsigned char>(visibility);
    read->m_isRoot = isRoot;
    read->m_isLeaf = isLeaf;
    read->m_isAbstract = isAbstract;
    read->m_isInstantiable = isInstantiable;
    read->SetStereotype(stereotype);
    // Only a newly made package has to be filed, as the target already has its place in the model.
    // With an empty owner stack the owner is null, and FileUnder decides whether the read goes on.
    if (read == package.get()) {
        MElement* holder = m_ownerStack.empty() ? nullptr : m_ownerStack.back();
        MContainer* owner = holder ? OwnerFor(holder, package.get()) : nullptr;
        if (!FileUnder(owner, package.get()))
            return false;
        package.release();
        // A profile that the file keeps among ordinary packages stands in
        // ProfileView; what else it holds stays in its place.
        if (read->m_stereotype == "profile" && owner != holder && holder->IsContainer())
            m_movedProfiles[read].home = static_cast<MContainer*>(holder);
    }
    // This must follow the settling of the identity, because the note stores the uuid and the late
    // pass skips an element whose uuid no longer finds it.
    NoteStereotype(read);
    // Packages go on both stacks: the owner stack says where nested elements are filed, the
    // element stack says whose tags, features and stereotypes are being read. Both are popped
    // after the loop even when a child failed, so the stacks stay balanced for the caller.
    m_ownerStack.push_back(read);
    m_elementStack.push_back(read);
    bool ok = true;
    for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child))
        ok = ReadElement(child);
    m_ownerStack.pop_back();
    m_elementStack.pop_back();
    // These properties arrive as tagged values among the children, so they can be fetched only
    // once the loop above is done. The same order holds for classes, attributes, operations and
    // parameters.
    read->m_generate = ParseXmiBoolDefaultTrue(read->TakeTaggedValue("__K_generate"));
    const wxString documentation = read->TakeTaggedValue("__K_documentation");
    if (!documentation.empty())
        read->SetDocumentation(documentation);
    return ok;
}

// Files a package whose content lives in another file and, if the user agreed, loads that file
// with a nested manager. It takes ownership of created, which is freed on each return before it is
// filed. Once the link is settled, a package file that fails to load does not stop the outer read:
// the user is told and the result is still true.
bool AX_XmiParserUML11::ReadManagedPackage(xmlNodePtr node, MPackage* created, wxString link)
{
    std::unique_ptr<MPackage> package(created);
    MModel* model = GetModel();
    // The link names the file that saving the package writes: only a package
    // file name is accepted.
    if (!IsAcceptableLinkText(link)) {
        SetError("Managed package link is not a package file: " + link, node);
        return false;
    }
    if (!ReadIdentity(node, package.get(), false))
        return false;
    // The answer lives in this read's task: settled here at the first link,
    // or handed in by the read of the file that links this one.
    ManagedPackagesAnswer& answer = m_task.managedPackages;
    // The question is put once per read, however many links follow. The nested manager below is
    // handed the answer, so the files it opens don't ask again.
    if (!answer.asked) {
        answer.load = Prompt().MessageBox("Do you want to load all managed packages?\n\n", "Load Packages",
                                          wxYES_NO | wxICON_QUESTION) == wxYES;
        answer.asked = true;
    }
    MContainer* owner = m_ownerStack.empty() ? nullptr : GetAllowedOwner(m_ownerStack.back(), package.get());
    if (!FileUnder(owner, package.get()))
        return false;
    MPackage* filed = package.release();
    wxString file = ExpandMPacksPath(link);
    if (!FileExists(file)) {
        // The folder dialog starts in the model's managed packages directory, or beside the model
        // file when that setting is empty or names no existing directory.
        wxString start = ExpandMPacksPath(model->GetProperties().mpacksDir);
        if (start.empty() || !wxFileName::DirExists(start))
            start = wxFileName(model->GetFileName()).GetPath();
        Prompt().BeginBusy();
        wxString chosen = Prompt().DirSelector("Give managed packages directory", start);
        Prompt().EndBusy();
        // Cancelling the dialog ends the whole read with an error, unlike a file that is found but
        // fails to load.
        if (chosen.empty()) {
            SetError("Failed to load managed package!\nFile: " + file, node);
            return false;
        }
        chosen = NormalizePath(chosen, false);
        StripTrailingSeparator(chosen);
        Prompt().MessageBox("Using absolute path for model managed packages.\nPath: " + chosen + "\n",
                            "Warning", wxOK);
        model->GetProperties().mpacksDir = chosen;
        // Just the base name of the old link survives. With the link "old/lib.xkvp" and the chosen
        // folder "/work/packs" the new link is "/work/packs/lib.xkvp". The folder is also stored
        // in the model's properties, so a later link that has to ask starts from it.
        link = chosen + "/" + wxFileName(link).GetName() + ".xkvp";
        file = ExpandMPacksPath(link);
    }
    // The link is set before the answer is looked at, so a package left unloaded still knows its
    // file.
    filed->SetManaged(link);
    if (!answer.load) {
        filed->Unload();
        return true;
    }
    // A package file that is already being read further out (the packages
    // link to each other) or one nested too deeply is not read again.
    wxString failure;
    const std::vector<wxString>& chain = m_task.openFiles;
    // The chain holds the files being read from the outermost inwards. If file A links B and B
    // links A, the key of A is found here while B is read, which ends what would be endless
    // recursion. The depth limit catches long chains without a repeat: a chain that already has
    // kMaxManagedPackageDepth files takes no further one.
    if (std::find(chain.begin(), chain.end(), ChainKey(file)) != chain.end())
        failure = "The package file is already being loaded: the managed packages link to each "
                  "other.\n";
    else if (chain.size() >= kMaxManagedPackageDepth)
        failure = wxString::Format("Managed packages are nested more than %d deep.\n",
                                   static_cast<int>(kMaxManagedPackageDepth));
    else {
        AX_XmiManager manager;
        // The nested read has a task of its own, so it must be given the chain and the answer.
        // Without the chain it could not notice a link back to one of the files open here.
        manager.SetOpenFiles(chain);
        manager.SetManagedPackagesAnswer(answer);
        if (manager.LoadModel(model, filed, file, true))
            return true;
        failure = manager.GetMessage();
    }
    Prompt().MessageBox("Managed package resolved filename: \n" + file + "\n\n" + failure, "XMI Error",
                        wxOK | wxICON_ERROR);
    // The prefix makes the failed package stand out in the model: "Core" becomes "FAILED_Core".
    filed->SetName("FAILED_" + filed->GetName(), true);
    // Unloaded, the package keeps its link and nothing half-read can ever be
    // saved over its file.
    filed->Unload();
    return true;
}

// Reads a class, an interface or an association class, and also ports, which the format writes as
// classes with the stereotype "__K_port". What the node's attributes give is set before filing;
// what comes from tagged values or from parameters is set after the children are read.
bool AX_XmiParserUML11::ReadClass(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1104);
        return false;
    }
    const bool isInterface = IsNodeNamed(node, "Interface");
    if (!isInterface && !IsNodeNamed(node, "Class") && !IsNodeNamed(node, "AssociationClass")) {
        SetError("Error parsing class", node);
        return false;
    }
    if (m_elementStack.empty())
        return false;
    const wxString name = GetValue(node, "name", "UML:ModelElement.name");
    const wxString stereotype = StereotypeOf(node);
    // The port test comes before an MClass is made, since a port is an object of another type. It
    // takes its name, its identity and what its children bring, and none of the class properties
    // below.
    if (stereotype == "__K_port") {
        auto port = std::make_unique<MPort>(name);
        if (!ReadIdentity(node, port.get(), true))
            return false;
        MContainer* owner =
            m_ownerStack.empty() ? nullptr : GetAllowedOwner(m_ownerStack.back(), port.get());
        if (!FileUnder(owner, port.get()))
            return false;
        return ReadChildrenOf(node, port.release());
    }
    // Either sign is enough: an Interface node, or a Class node with the stereotype "interface".
    // Both give an element of kind Interface with that stereotype.
    const bool asInterface = isInterface || stereotype == "interface";
    auto element = std::make_unique<MClass>(asInterface ? MKind::Interface : MKind::Class, name);
    Prompt().SetStatusText("Resolving class " + name, 0);
    // The model tells an interface by its stereotype: another one that the
    // file gives an interface is not kept.
    if (isInterface && !stereotype.empty() && stereotype != "interface")
        AddWarning("The Interface '" + name + "' keeps its kind; its stereotype '" + stereotype + "' was not kept");
    if (asInterface)
        element->SetStereotype("interface");
    else
        element->SetStereotype(stereotype);
    element->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    element->m_isRoot = ParseXmiBool(GetValue(node, "isRoot", "UML:GeneralizableElement.isRoot"));
    element->m_isLeaf = ParseXmiBool(GetValue(node, "isLeaf", "UML:GeneralizableElement.isLeaf"));
    element->m_isAbstract =
        ParseXmiBool(GetValue(node, "isAbstract", "UML:GeneralizableElement.isAbstract"));
    element->m_isActive = ParseXmiBool(GetValue(node, "isActive", "UML:Class.isActive"));
    bool ok = false;
    // The element is handed over here and must not be used through the unique_ptr again. A null
    // result means there is no element to go on with, while ok tells whether the children were
    // read. If just the children failed, the properties below are still set before false is
    // returned.
    auto* cls = static_cast<MClass*>(FileAndReadChildren(node, element.release(), ok));
    if (!cls)
        return false;
    NoteStereotype(cls);
    // Parameters directly under a class are filed on it by ReadParameter. Having at least one is
    // what makes the class a template, so this has to wait for the children.
    if (!cls->m_parameters.empty())
        cls->m_isTemplate = true;
    cls->m_concurrency = static_cast<unsigned char>(ParseXmiConcurrency(cls->TakeTaggedValue("__K_concurrency")));
    cls->m_multiplicity = cls->TakeTaggedValue("__K_multiplicity");
    cls->m_codeLanguage =
        static_cast<unsigned char>(ParseXmiCodeLanguage(cls->TakeTaggedValue("__K_codelang")));
    cls->m_generate = ParseXmiBoolDefaultTrue(cls->TakeTaggedValue("__K_generate"));
    cls->m_sourceFile = cls->TakeTaggedValue("__K_sourcefile");
    cls->m_extraData = cls->TakeTaggedValue("__K_extradata");
    return ok;
}

// Reads a requirement as a class object. The stereotype is what marks it, so "requirement" is
// filled in when the file gives none, and a given one is kept.
bool AX_XmiParserUML11::ReadRequirement(xmlNodePtr node)
{
    auto element = std::make_unique<MClass>(MKind::Class, GetValue(node, "name", "UML:ModelElement.name"));
    const wxString stereotype = StereotypeOf(node);
    element->SetStereotype(stereotype.empty() ? wxString("requirement") : stereotype);
    element->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), kXmiVersion));
    bool ok = false;
    MElement* requirement = FileAndReadChildren(node, element.release(), ok);
    if (!requirement)
        return false;
    NoteStereotype(requirement);
    return ok;
}

// Gets the type reference from the "type" attribute, or else from the idref under childName.
// mapped tells whether MapUuid already knew the id. It is false for a type that comes later in the
// document, and ResolveLateReferences then tries again.
wxString AX_XmiParserUML11::GetTypeRef(xmlNodePtr node, const char* childName, bool& mapped)
{
    wxString ref = GetAttribute(node, "type");
    if (ref.empty())
        ref = GetIdRef(node, childName);
    mapped = MapUuid(ref);
    return ref;
}

// Sets the type now and notes it for the late pass. The note holds a plain pointer that is used
// later without a check, so pass only elements that stay alive until the read ends. An empty
// reference is set on the element but not noted.
void AX_XmiParserUML11::SetTypeReference(MElement* element, const wxString& typeRef, bool mapped,
                                         bool updateIndex)
{
    element->SetTypeUuid(typeRef, updateIndex);
    // A reference to an element further on in the document meets that
    // element's new uuid when the read ends.
    if (!typeRef.empty())
        m_typeReferences.push_back({element, updateIndex, mapped, typeRef});
}

// Notes the stereotype text that came in attribute form, because it may be the id of a stereotype
// further on in the document. The element must have its final uuid by now.
void AX_XmiParserUML11::NoteStereotype(MElement* filed)
{
    if (!filed->m_stereotype.empty())
        m_stereotypeReferences.push_back({filed, filed->GetUuid(), filed->m_stereotype, false});
}

// Returns the multiplicity as text from the first of three places that applies: the attribute, the
// ranges of the nested Multiplicity element, or the plain text of the child. Two ranges formatted
// as "1" and "3..5" give "1,3..5".
wxString AX_XmiParserUML11::GetMultiplicity(xmlNodePtr node, const char* attribute, const char* childName)
{
    wxString text = GetAttribute(node, attribute);
    if (!text.empty() || !node)
        return text;
    for (xmlNodePtr child = FirstChildOf(node); child; child = NextOf(child)) {
        if (!IsNodeNamed(child, childName))
            continue;
        for (xmlNodePtr multiplicity = FirstChildOf(child); multiplicity; multiplicity = NextOf(multiplicity)) {
            if (!IsNodeNamed(multiplicity, "Multiplicity"))
                continue;
            // Each range of "UML:Multiplicity.range"; several are joined by ",".
            wxString ranges;
            for (xmlNodePtr holder = FirstChildOf(multiplicity); holder; holder = NextOf(holder)) {
                if (!IsNodeNamed(holder, "Multiplicity.range"))
                    continue;
                for (xmlNodePtr range = FirstChildOf(holder); range; range = NextOf(range)) {
                    if (!IsNodeNamed(range, "MultiplicityRange"))
                        continue;
                    const wxString one =
                        FormatMultiplicity(GetValue(range, "lower", "UML:MultiplicityRange.lower"),
                                           GetValue(range, "upper", "UML:MultiplicityRange.upper"));
                    if (!ranges.empty())
                        ranges += ",";
                    ranges += one;
                }
            }
            // The first Multiplicity element decides. If it has no ranges the result is empty, and
            // the plain text below is not tried.
            return ranges;
        }
    }
    return GetValue(node, attribute, childName);
}

void AX_XmiParserUML11::NameTypeOutsideTheFile(MElement& element, const wxString& reference)
{
    // A type that another tool names by an id of an element outside the file
    // (Enterprise Architect's stubs): its name is that of the stub the file
    // gives for the id, else the type name the element carries in its "type"
    // tag; the id is never the type's text.
    auto stub = m_stubNames.find(reference);
    // Stub names are kept under the document's ids, but the reference may have been mapped to a
    // uuid already. The search then runs backwards, looking for the stub whose id maps to this
    // reference. If id "E1" maps to "U7", a reference "U7" finds the stub of "E1".
    if (stub == m_stubNames.end()) {
        for (const auto& [id, name] : m_stubNames) {
            const auto mapped = m_task.uuidMap.find(id);
            if (mapped != m_task.uuidMap.end() && mapped->second == reference) {
                stub = m_stubNames.find(id);
                break;
            }
        }
    }
    if (stub != m_stubNames.end()) {
        element.m_typeText = stub->second;
        return;
    }
    // With neither a stub nor a "type" tag the type text is left as it was.
    wxString typeName;
    if (element.GetTag("type", typeName) && !typeName.empty())
        element.m_typeText = typeName;
}

// Finishes what had to wait until the whole document was read: types first, then other noted
// slots, then stereotypes. By now the uuid map and the stereotype names hold everything the
// document declared. Each list is emptied after use, so no pointer to an element is carried into a
// later pass.
void AX_XmiParserUML11::ResolveLateReferences()
{
    MModel* model = GetModel();
    for (const TypeReference& reference : m_typeReferences) {
        MElement* element = reference.element;
        wxString id = element->m_typeUuid;
        // Only references that were unknown when read are mapped again. Those mapped at that time
        // already hold the uuid of the model.
        if (!reference.mapped && MapUuid(id))
            element->SetTypeUuid(id, reference.updateIndex);
        // Other tools give no type text of the tool's own: the text is the
        // reference itself until it becomes the type's name.
        if (m_task.foreign && model &&
            (element->m_typeText == reference.asRead || element->m_typeText == element->m_typeUuid)) {
            if (const MElement* type = model->FindElement(element->m_typeUuid))
                element->m_typeText = type->GetName();
            else
                NameTypeOutsideTheFile(*element, reference.asRead);
        }
    }
    m_typeReferences.clear();
    // The slot points at text to be mapped that goes with the element, so it is written only when
    // the model still finds that very element under its uuid. If the element has been dropped, the
    // slot may be gone with it.
    for (const LateReference& reference : m_lateReferences) {
        if (model && model->FindElement(reference.uuid) == reference.element)
            MapUuid(*reference.slot);
    }
    m_lateReferences.clear();
    for (const StereotypeReference& reference : m_stereotypeReferences) {
        // Only elements still filed in the model under the uuid they had are
        // touched: a dropped element is never looked at.
        if (!model || model->FindElement(reference.uuid) != reference.element)
            continue;
        // The document's own stereotypes come first, looked up by the id as written. This serves
        // both the attribute form and the reference form.
        const auto named = m_stereotypeNames.find(reference.id);
        if (named != m_stereotypeNames.end()) {
            ApplyLateStereotype(reference.element, named->second);
            continue;
        }
        // A text in attribute form that is no id of the document is taken as the name itself, and
        // the element has it already.
        if (!reference.elementForm)
            continue;
        // A reference not declared in the document may mean a stereotype of the model. The mapped
        // id is tried as a stereotype and then as any element, and the kind is checked because the
        // id could belong to something else.
        wxString id = reference.id;
        MapUuid(id);
        MElement* stereotype = model->FindStereotype(id);
        if (!stereotype)
            stereotype = model->FindElement(id);
        if (stereotype && stereotype->GetKind() == MKind::Stereotype)
            ApplyLateStereotype(reference.element, stereotype->GetName());
    }
    m_stereotypeReferences.clear();
}

void AX_XmiParserUML11::ApplyLateStereotype(MElement* element, const wxString& name)
{
    // Some kinds follow their stereotype: an interface is a class of the
    // stereotype "interface", a realization a generalization of the
    // stereotype "realization". A class or generalization named so becomes
    // one, as in the attribute form; an element read as an interface or a
    // realization keeps its kind and the stereotype that makes it one.
    const MElementKind kind = element->GetKind();
    const wxString before = element->m_stereotype;
    element->SetStereotype(name);
    if (element->GetKind() == kind || kind == MKind::Class || kind == MKind::Generalization)
        return;
    // The kind is written after the old stereotype is put back, because SetStereotype can itself
    // change the kind.
    element->SetStereotype(before);
    element->m_kind = kind;
    AddWarning("The " + element->GetKindName() + " '" + element->GetName() + "' keeps its kind; its stereotype '" +
               name + "' was not kept");
}

// Builds the type's text from tagged values, so it must be called after the element's children are
// read. From build 700 on, "__K_type" holds the whole text. Before that the tags hold only what
// follows the reference: "T1" with the template tag "<int>" gives "T1<int>".
wxString AX_XmiParserUML11::GetTypeText(MElement* element, const wxString& typeRef)
{
    if (!element)
        return wxString();
    if (m_task.buildNumber >= 700)
        return element->TakeTaggedValue("__K_type");
    const wxString templ = element->TakeTaggedValue("__K_typetempl");
    const wxString info = element->TakeTaggedValue("__K_typeinfo");
    if (!templ.empty())
        return typeRef + templ;
    // The template part is packed inside this tag under the key "temp". If the tag cannot be
    // parsed, the suffix stays empty and the text is the bare reference.
    if (!info.empty()) {
        AX_TagPacker packer;
        wxString templateText;
        if (packer.Parse(info))
            packer.GetString("temp", templateText);
        return typeRef + templateText;
    }
    return typeRef + element->TakeTaggedValue("__K_type");
}

// Reads the children with element on top of the element stack, which is how nested readers such as
// ReadValueOfCurrent and ReadParameter know whom they serve. It stops at the first child that
// fails and pops the stack in either case.
bool AX_XmiParserUML11::ReadChildrenOf(xmlNodePtr node, MElement* element)
{
    m_elementStack.push_back(element);
    bool ok = true;
    for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child))
        ok = ReadElement(child);
    m_elementStack.pop_back();
    return ok;
}

// Hands the same body to ReadExpression for each child in turn. It is cleared first, so a node
// without children gives an empty text and not what the caller had in it.
bool AX_XmiParserUML11::ReadLastExpression(xmlNodePtr node, wxString& body)
{
    body.clear();
    bool ok = true;
    for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child))
        ok = ReadExpression(child, body);
    return ok;
}

namespace {

// Tells which kinds can take attributes and operations. Callers still cast to MClass afterwards
// and give up if the cast fails, so the kind alone does not decide.
bool IsFeatureOwner(const MElement* element)
{
    return element && (element->GetKind() == MKind::Class || element->GetKind() == MKind::Interface ||
                       element->GetKind() == MKind::Component);
}

} // namespace

// Stores a default or initial value in the element being read. It relies on ReadChildrenOf having
// put the attribute or parameter on top of the stack before this child is reached.
bool AX_XmiParserUML11::ReadValueOfCurrent(xmlNodePtr node)
{
    if (m_elementStack.empty())
        return false;
    wxString body;
    const bool ok = ReadLastExpression(node, body);
    m_elementStack.back()->m_valueText = body;
    return ok;
}

// Reads an attribute into the class on top of the element stack. It is also called for the nested
// initial value node, when the attribute itself is on top, so that case is handled before the
// check for an owner.
bool AX_XmiParserUML11::ReadAttribute(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1220);
        return false;
    }
    if (IsNodeNamed(node, "Attribute.initialValue"))
        return ReadValueOfCurrent(node);
    if (!IsNodeNamed(node, "Attribute")) {
        SetError("Error parsing attribute", node);
        return false;
    }
    if (m_elementStack.empty() || !IsFeatureOwner(m_elementStack.back()))
        return false;
    auto* owner = dynamic_cast<MClass*>(m_elementStack.back());
    if (!owner)
        return false;
    auto attribute = std::make_unique<MAttribute>(GetValue(node, "name", "UML:ModelElement.name"));
    attribute->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), m_task.version));
    attribute->m_ownerScope =
        ParseXmiOwnerScope(GetValue(node, "ownerScope", "UML:Feature.ownerScope"), m_task.version) ? 1 : 0;
    attribute->m_multiplicity = GetMultiplicity(node, "multiplicity", "UML:StructuralFeature.multiplicity");
    attribute->m_changeability = static_cast<unsigned char>(
        ParseXmiChangeability(GetValue(node, "changeable", "UML:StructuralFeature.changeability"), m_task.version));
    attribute->SetStereotype(StereotypeOf(node));
    bool typeMapped = false;
    const wxString typeRef = GetTypeRef(node, "StructuralFeature.type", typeMapped);
    if (!ReadIdentity(node, attribute.get(), true))
        return false;
    // The class takes the attribute before its children are read. If a child fails, the attribute
    // stays in the class with what was read so far.
    MAttribute* filed = attribute.release();
    owner->AddAttribute(filed, true);
    NoteStereotype(filed);
    const bool ok = ReadChildrenOf(node, filed);
    // The text comes before the noted reference, and both follow the children, because GetTypeText
    // needs their tagged values.
    filed->m_typeText = GetTypeText(filed, typeRef);
    SetTypeReference(filed, typeRef, typeMapped, true);
    const wxString derived = filed->TakeTaggedValue("__K_derived");
    if (!derived.empty())
        filed->m_isDerived = ParseXmiBool(derived);
    const wxString composite = filed->TakeTaggedValue("__K_composite");
    // Without the tag the attribute counts as composite. Above, a missing "__K_derived" leaves the
    // attribute's own default instead.
    filed->m_composite = composite.empty() || ParseXmiBool(composite);
    const wxString documentation = filed->TakeTaggedValue("__K_documentation");
    if (!documentation.empty())
        filed->SetDocumentation(documentation);
    return ok;
}

// Reads an operation and files it in the class on top of the element stack. Its return type is not
// set here: it comes from the parameter of kind return, which ReadParameter meets while the
// children are read.
bool AX_XmiParserUML11::ReadOperation(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1299);
        return false;
    }
    if (!IsNodeNamed(node, "Operation")) {
        SetError("Error parsing operation", node);
        return false;
    }
    if (m_elementStack.empty() || !IsFeatureOwner(m_elementStack.back()))
        return false;
    auto* owner = dynamic_cast<MClass*>(m_elementStack.back());
    if (!owner)
        return false;
    auto operation = std::make_unique<MOperation>(GetValue(node, "name", "UML:ModelElement.name"));
    operation->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), m_task.version));
    operation->m_ownerScope =
        ParseXmiOwnerScope(GetValue(node, "ownerScope", "UML:Feature.ownerScope"), m_task.version) ? 1 : 0;
    operation->m_isQuery = ParseXmiBool(GetValue(node, "isQuery", "UML:BehavioralFeature.isQuery"));
    operation->m_isPolymorphic = ParseXmiBool(GetValue(node, "isPolymorphic", "UML:Operation.isPolymorphic"));
    operation->m_concurrency = static_cast<unsigned char>(
        ParseXmiConcurrency(GetValue(node, "concurrency", "UML:Operation.concurrency")));
    const wxString operationText = GetValue(node, "specification", "UML:Operation.specification");
    if (!operationText.empty())
        operation->SetDocumentation(operationText);
    operation->SetStereotype(StereotypeOf(node));
    if (!ReadIdentity(node, operation.get(), true))
        return false;
    MOperation* filed = operation.release();
    owner->AddOperation(filed, true);
    NoteStereotype(filed);
    const bool ok = ReadChildrenOf(node, filed);
    // Each of these tags changes the operation only if it is there, so an absent one leaves the
    // value the object was made with.
    const wxString derived = filed->TakeTaggedValue("__K_derived");
    if (!derived.empty())
        filed->m_isDerived = ParseXmiBool(derived);
    const wxString leaf = filed->TakeTaggedValue("__K_leaf");
    if (!leaf.empty())
        filed->m_isLeaf = ParseXmiBool(leaf);
    const wxString abstract = filed->TakeTaggedValue("__K_abstract");
    if (!abstract.empty())
        filed->m_isAbstract = ParseXmiBool(abstract);
    const wxString implementation = filed->TakeTaggedValue("__K_implementation");
    if (!implementation.empty())
        filed->m_implementation = implementation;
    return ok;
}

// Reads a parameter of an operation or a template parameter of a class or interface. A return
// parameter of an operation is not kept as a parameter: its type text, type reference and uuid are
// moved to the operation. Under any other element the read fails.
bool AX_XmiParserUML11::ReadParameter(xmlNodePtr node)
{
    if (!node) {
        SetNullError(1372);
        return false;
    }
    if (IsNodeNamed(node, "Parameter.defaultValue"))
        return ReadValueOfCurrent(node);
    if (!IsNodeNamed(node, "Parameter")) {
        SetError("Error parsing parameter", node);
        return false;
    }
    if (m_elementStack.empty())
        return false;
    MElement* current = m_elementStack.back();
    auto parameter = std::make_unique<MParameter>(wxString());
    parameter->SetName(GetValue(node, "name", "UML:ModelElement.name"), true);
    parameter->m_visibility = static_cast<unsigned char>(
        ParseXmiVisibility(GetValue(node, "visibility", "UML:ModelElement.visibility"), m_task.version));
    parameter->m_direction =
        static_cast<unsigned char>(ParseXmiDirection(GetValue(node, "kind", "UML:Parameter.kind")));
    bool typeMapped = false;
    const wxString typeRef = GetTypeRef(node, "Parameter.type", typeMapped);
    if (!ReadIdentity(node, parameter.get(), true))
        return false;
    const bool isReturn = parameter->m_direction == 3;
    MElement* read = parameter.get();
    if (current->GetKind() == MKind::Class || current->GetKind() == MKind::Interface) {
        current->AddParameter(parameter.release());
    } else if (current->GetKind() == MKind::Operation) {
        // An operation's return parameter stays with the unique_ptr and is freed when this method
        // ends. The pointer read is good until then.
        if (!isReturn)
            current->AddParameter(parameter.release());
    } else {
        return false;
    }
    const bool ok = ReadChildrenOf(node, read);
    read->m_typeText = GetTypeText(read, typeRef);
    // A return parameter must not be noted, as the late pass would follow a pointer to a freed
    // object. The operation is noted in its place below.
    if (!isReturn)
        SetTypeReference(read, typeRef, typeMapped, false);
    const wxString documentation = read->TakeTaggedValue("__K_documentation");
    if (!documentation.empty())
        read->SetDocumentation(documentation);
    // This waits for the children, since the type text is built from their tagged values. The uuid
    // is kept on the operation because the parameter object that carried it is about to go.
    if (isReturn && current->GetKind() == MKind::Operation) {
        current->m_typeText = read->m_typeText;
        SetTypeReference(current, typeRef, typeMapped, true);
        static_cast<MOperation*>(current)->m_returnParameterUuid = read->GetUuid();
    }
    return ok;
}

// Handles both the holder node inside an element and a stereotype declaration. For the holder it
// notes references for the late pass and calls itself for stereotypes written in place. Other
// nodes are passed over with true, so they do not stop the read.
bool AX_XmiParserUML11::ReadStereotype(xmlNodePtr node)
{
    if (!node) {
        SetNullError(641);
        return false;
    }
    if (IsNodeNamed(node, "ModelElement.stereotype")) {
        bool ok = true;
        for (xmlNodePtr child = FirstChildOf(node); child && ok; child = NextOf(child)) {
            // A reference carries no name: the element takes the name of the
            // stereotype it names when the read ends.
            const wxString reference = GetAttribute(child, "xmi.idref");
            if (!reference.empty() && !m_elementStack.empty() && IsNodeNamed(child, "Stereotype")) {
                // A stereotype of the document was applied when the element
                // was made; one of the model is named when the read ends.
                if (m_stereotypeNames.count(reference) == 0) {
                    MElement* current = m_elementStack.back();
                    // The uuid is noted with the pointer so that the late pass can tell whether
                    // the element is still in the model before touching it.
                    m_stereotypeReferences.push_back({current, current->GetUuid(), reference, true});
                }
                continue;
            }
            ok = ReadStereotype(child);
        }
        return ok;
    }
    if (!IsNodeNamed(node, "Stereotype"))
        return true;
    if (m_elementStack.empty() || !GetPackage())
        return false;
    const wxString name = GetValue(node, "name", "UML:ModelElement.name");
    int baseKind = ElementKindFromName(GetValue(node, "baseClass", "UML:Stereotype.baseClass"));
    // A stereotype written inside the element it applies to, without a base
    // class, is of that element's kind (the model has the standard ones).
    if (baseKind == 0 && node->parent && IsNodeNamed(node->parent, "ModelElement.stereotype") &&
        m_elementStack.back() != GetPackage())
        baseKind = m_elementStack.back()->GetKind();
    // This object serves only to settle the identity and is gone on return. The stereotype that
    // stays is made by the package below with the same uuid.
    MStereotype scratch(name, baseKind);
    // A uuid of its own, not its name: one that a file without ids brings
    // names no other element, and the id of one that has an id maps to it.
    scratch.NewUuid();
    const wxString documentId = GetAttribute(node, "xmi.id");
    if (!ReadIdentity(node, &scratch, true))
        return false;
    // The name is noted by the document's id even when the stereotype exists already, since
    // elements that refer to that id still have to find the name.
    if (!documentId.empty() && !name.empty())
        m_stereotypeNames[documentId] = name;
    if (!m_existingElement)
        GetPackage()->NewStereotype(name, baseKind, scratch.GetUuid(), true);
    return true;
}

// Adds a data type to the current package, using a scratch object to settle the uuid as
// ReadStereotype does. Nodes of other names are passed over with true, where ReadClass would
// report an error.
bool AX_XmiParserUML11::ReadDataType(xmlNodePtr node)
{
    if (!node) {
        SetNullError(681);
        return false;
    }
    if (!IsNodeNamed(node, "DataType") && !IsNodeNamed(node, "Primitive"))
        return true;
    if (m_elementStack.empty() || !GetPackage())
        return false;
    const wxString name = GetValue(node, "name", "UML:ModelElement.name");
    MDatatype scratch(name);
    if (!ReadIdentity(node, &scratch, true))
        return false;
    // An element that exists already is left as it is, so reading the same type again adds no
    // second one.
    if (!m_existingElement)
        GetPackage()->NewDatatype(name, scratch.GetUuid(), true);
    return true;
}
