// What a C++ header needs before its class definition so that it compiles on
// its own: the headers of its bases and of the model types it holds by value,
// the standard container header of its to-many members, and forward
// declarations of the classes it only points to.

#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/GeneratorHelpers.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"
#include "model/MOperation.h"

#include <vector>

namespace {

using HeaderUse = AX_GeneModuleCpp::HeaderUse;

void Note(std::vector<HeaderUse>& uses, const MClass* cls, bool needsDefinition)
{
    for (HeaderUse& use : uses)
        if (use.cls == cls) {
            use.needsDefinition = use.needsDefinition || needsDefinition;
            return;
        }
    uses.push_back({cls, needsDefinition});
}

// A pointer or reference type needs only a declaration of what it names.
bool PointsOnly(const wxString& typeText)
{
    wxString type = typeText;
    type.Trim(true);
    return type.EndsWith("*") || type.EndsWith("&");
}

// Enumerations, templates and typedefs cannot be declared ahead with
// "class Name;".
bool CanForwardDeclare(const MClass& cls)
{
    return cls.m_stereotype != "enumeration" && cls.m_stereotype != "typedef" &&
           !AX_GeneModuleCpp::IsTemplate(cls);
}

// The container template the collection type names ("list" of
// "std::list<*>"); empty for a type of the user's own.
wxString ContainerName(wxString list)
{
    if (list.EndsWith("<>"))
        list.RemoveLast(2);
    else if (list.EndsWith("<*>"))
        list.RemoveLast(3);
    else
        return wxString();
    const size_t scope = list.rfind(':');
    return scope == wxString::npos ? list : list.Mid(scope + 1);
}

} // namespace

const MClass* AX_GeneModuleCpp::OutermostClass(const MClass& cls) const
{
    const MClass* outer = &cls;
    while (outer->IsInnerClass()) {
        const auto* owner = dynamic_cast<const MClass*>(Models().FindElement(outer->m_ownerUuid));
        if (!owner)
            break;
        outer = owner;
    }
    return outer;
}

void AX_GeneModuleCpp::CollectHeaderUses(const MClass& cls, std::vector<HeaderUse>& uses,
                                         bool& usesContainer)
{
    const auto classAt = [this](const wxString& uuid) -> const MClass* {
        if (uuid.empty())
            return nullptr;
        const MElement* element = FindClassifier(uuid);
        if (!element || (element->m_kind != MKind::Class && element->m_kind != MKind::Interface))
            return nullptr;
        return dynamic_cast<const MClass*>(element);
    };

    for (const wxString uuid : cls.m_links) {
        MElement* found = Models().FindElement(uuid);
        if (!found || !found->m_generate)
            continue;
        if (found->m_kind == MKind::Generalization || found->m_kind == MKind::Realization) {
            const auto* relationship = dynamic_cast<const MDirectedRelationship*>(found);
            const MClass* source = relationship ? classAt(relationship->m_sourceUuid) : nullptr;
            if (source == &cls)
                if (const MClass* base = classAt(relationship->m_targetUuid))
                    Note(uses, base, true);
            continue;
        }
        if (found->m_kind != MKind::Association && found->m_kind != MKind::CommunicationPath)
            continue;
        auto* association = dynamic_cast<MAssociation*>(found);
        const MAssociationEnd* mine = association ? association->GetEndAt(cls.m_uuid) : nullptr;
        const MAssociationEnd* far = association ? association->GetOppositeEnd(cls.m_uuid) : nullptr;
        if (!mine || !far)
            continue;
        // The same members FormatAttributes writes: the far end, and on a
        // self-association the own end too.
        const auto member = [&](const MAssociationEnd& own, const MAssociationEnd& other) {
            if (!other.m_navigable || !other.m_generate || !other.m_codeType.empty())
                return;
            const MClass* target = classAt(other.m_typeUuid);
            const long count = MultiplicityCount(other.m_multiplicity);
            const bool byValue = own.m_aggregation == 2;
            if (count == 0)
                usesContainer = true;
            if (target)
                Note(uses, target, byValue && (count != 0 || !Models().GetListType(1).EndsWith("<*>")));
        };
        member(*mine, *far);
        if (mine->m_typeUuid == far->m_typeUuid)
            member(*far, *mine);
    }

    for (const auto& attribute : cls.m_attributes)
        if (attribute->m_generate)
            if (const MClass* type = classAt(attribute->m_typeUuid))
                Note(uses, type, !PointsOnly(attribute->m_typeText));
    for (const auto& operation : cls.m_operations) {
        if (!operation->m_generate)
            continue;
        if (const MClass* type = classAt(operation->m_typeUuid))
            Note(uses, type, false);
        for (const auto& parameter : operation->m_parameters)
            if (const MClass* type = classAt(parameter->m_typeUuid))
                Note(uses, type, false);
    }

    for (MElement* member : cls.m_members)
        if ((member->m_kind == MKind::Class || member->m_kind == MKind::Interface) &&
            member->m_generate)
            if (const auto* nested = dynamic_cast<const MClass*>(member))
                CollectHeaderUses(*nested, uses, usesContainer);
}

wxString AX_GeneModuleCpp::FormatHeaderIncludes(const MClass& cls)
{
    if (RootHasConstraint("no_include") || cls.HasConstraint("no_include"))
        return wxString();
    std::vector<HeaderUse> uses;
    bool usesContainer = false;
    CollectHeaderUses(cls, uses, usesContainer);

    // Headers the user lists in "includeh" are not named twice.
    const wxString ownIncludes = FormatImports(wxString(), "#include", "<>", TagValue(cls, "includeh"));
    std::vector<wxString> lines;
    const auto add = [&](const wxString& line) {
        if (!ownIncludes.Contains(line + "\n") &&
            std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    };
    const wxString container = ContainerName(Models().GetListType(1));
    if (usesContainer && IsContainerTemplate(container))
        add("#include <" + container + ">");
    const MClass* self = OutermostClass(cls);
    for (const HeaderUse& use : uses) {
        const MClass* holder = OutermostClass(*use.cls);
        if (holder == self || !holder->m_generate)
            continue;
        if (!use.needsDefinition && !use.cls->IsInnerClass() && CanForwardDeclare(*use.cls))
            continue;
        wxString name;
        wxString extension;
        bool angled = false;
        RelatedHeaderName(*holder, name, extension, angled);
        add(angled ? "#include <" + name + ">" : "#include \"" + name + extension + "\"");
    }
    wxString text;
    for (const wxString& line : lines)
        text += line + "\n";
    return text;
}

wxString AX_GeneModuleCpp::FormatHeaderForwards(const MClass& cls)
{
    std::vector<HeaderUse> uses;
    bool usesContainer = false;
    CollectHeaderUses(cls, uses, usesContainer);
    const MClass* self = OutermostClass(cls);
    wxString text;
    for (const HeaderUse& use : uses) {
        const MClass& target = *use.cls;
        if (use.needsDefinition || target.IsInnerClass() || !CanForwardDeclare(target) ||
            OutermostClass(target) == self)
            continue;
        const wxString keyword =
            target.m_stereotype == "struct" || target.m_stereotype == "union" ? target.m_stereotype
                                                                              : wxString("class");
        wxString line = keyword + " " + target.m_name + ";";
        wxString space = target.GetNamespaceTag();
        std::vector<wxString> pieces;
        while (!space.empty()) {
            const size_t scope = space.find("::");
            const wxString piece = scope == wxString::npos ? space : space.Left(scope);
            if (!piece.empty())
                pieces.push_back(piece);
            space = scope == wxString::npos ? wxString() : space.Mid(scope + 2);
        }
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            line = "namespace " + *it + " { " + line + " }";
        if (!text.Contains(line + "\n"))
            text += line + "\n";
    }
    return text;
}
