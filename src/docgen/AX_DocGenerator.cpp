/*
 * Chooses the model elements to document and prepares what a report shows of them: index entries,
 * file names, signatures, sorted member lists and inheritance lists. BuildIndex walks the
 * containers and fills two maps, which the Find methods read and FreeIndex empties, so lookups
 * belong between those two. Owners and relationships are resolved through MModel::Current();
 * without a current model those parts are left out. Output goes through WriteOutputFile, which
 * keeps the text of the first failure for the caller.
 */
#include "docgen/AX_DocGenerator.h"

#include "model/MClass.h"
#include "model/MConstraint.h"
#include "model/MContainer.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "platform/CharacterRule.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <set>

namespace {

// --- the documented kinds ---

constexpr MElementKind kDocumentedKinds[] = {
    MKind::Package,   MKind::Class,        MKind::Interface,    MKind::Actor,
    MKind::UseCase,   MKind::State,        MKind::Action,       MKind::Component,
    MKind::Node,      MKind::Collaboration, MKind::Statemachine, MKind::Activity,
    MKind::Artifact,
};

// Use cases are listed before actors.
int SortKind(MElementKind kind)
{
    // The two kinds trade sort keys and the rest keep their own, so kinds otherwise follow the
    // order of their MKind values.
    if (kind == MKind::UseCase)
        return MKind::Actor;
    if (kind == MKind::Actor)
        return MKind::UseCase;
    return kind;
}

wxUniChar FoldAsciiCase(wxUniChar c)
{
    // Only A to Z change: "B" becomes "b", while an accented capital stays as it is. The result
    // does not depend on the locale.
    return (c >= 'A' && c <= 'Z') ? wxUniChar(c.GetValue() + ('a' - 'A')) : c;
}

// Names with the ASCII letters folded, character by character; a name that
// is the start of a longer one comes first.
int CompareFoldedNames(const wxString& nameA, const wxString& nameB)
{
    const size_t common = std::min(nameA.length(), nameB.length());
    for (size_t i = 0; i < common; ++i) {
        const wxUniChar ca = FoldAsciiCase(nameA[i]);
        const wxUniChar cb = FoldAsciiCase(nameB[i]);
        if (ca != cb)
            return ca.GetValue() < cb.GetValue() ? -1 : 1;
    }
    // The common part is equal here, so length decides: "Order" comes before "orders", and "Order"
    // equals "ORDER".
    if (nameA.length() == nameB.length())
        return 0;
    return nameA.length() < nameB.length() ? -1 : 1;
}

// --- modifier words ---

bool IsConst(const MElement* element)
{
    if (element->m_changeability != 0)
        return true;
    // For an operation the query flag counts as const too; for another type the cast gives null
    // and the answer is false.
    const auto* operation = dynamic_cast<const MOperation*>(element);
    return operation && operation->m_isQuery;
}

wxString VisibilityWord(const MElement* element)
{
    const int visibility = element->m_visibility;
    // A relationship names all three visibilities. A class or interface names only protected and
    // private, so a public one gets no word, and other elements get none at all.
    if (element->IsRelationship()) {
        if (visibility == 1)
            return wxS("public ");
    } else if (element->GetKind() != MKind::Class && element->GetKind() != MKind::Interface) {
        return wxString();
    }
    if (visibility == 2)
        return wxS("protected ");
    if (visibility == 3)
        return wxS("private ");
    return wxString();
}

} // namespace

// --- the documented-element rule and index keys ---

bool AX_DocGenerator::IsDocumentedElement(const MElement* element)
{
    if (!element)
        return false;
    // Both tests must pass: the kind is in the table above, and the element does not carry the
    // no_docgen constraint.
    const MElementKind kind = element->GetKind();
    if (std::find(std::begin(kDocumentedKinds), std::end(kDocumentedKinds), kind) ==
        std::end(kDocumentedKinds))
        return false;
    return !element->HasConstraint(wxS("no_docgen"));
}

wxString AX_DocGenerator::IndexKey(const wxString& name)
{
    // Tested before name[0] is read, since an empty name has no first character.
    if (name.empty())
        return "other";
    const wxUniChar first = name[0];
    // "order" and "Order" both go under "O"; a name starting with a digit, "_" or an accented
    // letter goes under "other".
    if (first >= 'a' && first <= 'z')
        return wxString(wxUniChar(first.GetValue() - ('a' - 'A')));
    if (first >= 'A' && first <= 'Z')
        return wxString(first);
    return "other";
}

const std::vector<wxString>& AX_DocGenerator::IndexKeys()
{
    // The list is built once, on the first call: the 26 letters and then "other", the same keys
    // that IndexKey returns.
    static const std::vector<wxString> keys = [] {
        std::vector<wxString> list;
        for (char c = 'A'; c <= 'Z'; ++c)
            list.push_back(wxString(c));
        list.push_back("other");
        return list;
    }();
    return keys;
}

// --- the index ---

void AX_DocGenerator::BuildIndex(const MElement* element, int kindFilter)
{
    if (!element)
        return;
    // The starting element gets a file name but no index entry of its own. try_emplace keeps a
    // name already stored for the uuid, so meeting an element again as a member or owner changes
    // nothing.
    m_fileNames.try_emplace(element->GetUuid(), GetFileNamePart(GetElementFileName(element)));
    if (!element->IsContainer())
        return;
    const MModel* model = MModel::Current();
    for (MElement* member : static_cast<const MContainer*>(element)->m_members) {
        if (!member)
            continue;
        // Containers pass the filter whatever their kind, so that the walk can still go into them.
        if (kindFilter != 0 && !member->IsContainer() && member->GetKind() != kindFilter)
            continue;
        // Skipping a container here skips everything inside it too.
        if (!IncludeElement(member))
            continue;
        AXDOC_ItemRec record;
        record.name = member->GetName();
        record.kindName = member->GetKindName();
        record.fileName = GetFileNamePart(GetElementFileName(member));
        m_fileNames.try_emplace(member->GetUuid(), record.fileName);
        if (model) {
            // The owner fields stay empty when the model does not find the owner.
            if (const MElement* owner = model->FindElement(member->GetOwnerUuid())) {
                record.ownerName = owner->GetName();
                record.ownerKindName = owner->GetKindName();
                record.ownerFileName = GetFileNamePart(GetElementFileName(owner));
                m_fileNames.try_emplace(owner->GetUuid(), record.ownerFileName);
            }
        }
        // Entries are appended in walking order, unsorted. A second BuildIndex without FreeIndex
        // before it would list the same members again.
        m_letterIndex[IndexKey(member->GetName())].push_back(std::move(record));
        // The filter holds for the first level only: 0 lets every included kind inside a nested
        // container into the index.
        if (member->IsContainer())
            BuildIndex(member, 0);
    }
}

void AX_DocGenerator::FreeIndex()
{
    // Pointers handed out by FindIndexList and FindFileName must not be used after this.
    m_letterIndex.clear();
    m_fileNames.clear();
}

const AXDOC_ItemList* AX_DocGenerator::FindIndexList(const wxString& key) const
{
    // Looked up with find, so asking for an unused letter adds no empty list; null means that no
    // entry has this key.
    const auto found = m_letterIndex.find(key);
    return found == m_letterIndex.end() ? nullptr : &found->second;
}

const wxString* AX_DocGenerator::FindFileName(const wxString& uuid) const
{
    const auto found = m_fileNames.find(uuid);
    return found == m_fileNames.end() ? nullptr : &found->second;
}

// --- shared text forms ---

wxString AX_DocGenerator::FormatModifiers(const MElement* element)
{
    // The visibility word comes first. Each word brings its own trailing blank, so they can be
    // joined without separators.
    wxString text = VisibilityWord(element);
    // Tested in order; each property that is set adds its word.
    const std::pair<bool, const wchar_t*> words[] = {
        {element->m_isDerived, wxS("derived ")},
        {element->m_isPolymorphic, wxS("polymorphic ")},
        {element->m_ownerScope == 1, wxS("static ")},
        {IsConst(element), wxS("const ")},
        {element->m_isAbstract, wxS("abstract ")},
        {element->m_isLeaf, wxS("leaf ")},
        {element->m_isActive, wxS("active ")},
        {element->m_concurrency != 0, wxS("synchronized ")},
        {element->m_isOrdered, wxS("ordered ")},
    };
    for (const auto& [set, word] : words)
        if (set)
            text += word;
    // Static and const give "{ static const }"; with no words the text stays empty rather than an
    // empty pair of braces.
    return text.empty() ? text : wxS("{ ") + text + wxS("}");
}

wxString AX_DocGenerator::FormatSignature(const MElement* element)
{
    // Made up front, but only the class, attribute and operation forms use it; other kinds give
    // the bare name.
    const wxString modifiers = FormatModifiers(element);
    wxString text = element->GetName();
    switch (element->GetKind()) {
    case MKind::Class:
        text = wxS("class ") + text;
        if (!modifiers.empty())
            text += wxS(" ") + modifiers;
        return text;
    case MKind::Attribute:
    case MKind::Operation:
        if (element->GetKind() == MKind::Operation) {
            text += wxS("(");
            // Tracks the first parameter written rather than the loop position, so a null entry
            // leaves no stray comma.
            bool first = true;
            for (const auto& parameter : element->m_parameters) {
                if (!parameter)
                    continue;
                if (!first)
                    text += wxS(", ");
                text += parameter->GetDisplayText(false);
                first = false;
            }
            text += wxS(")");
        }
        // An operation "run" with parameters "a" and "b", type "int" and the static property reads
        // "run(a, b) : int", with "{ static }" on an indented second line.
        if (!element->m_typeText.empty())
            text += wxS(" : ") + element->m_typeText;
        if (!element->m_valueText.empty())
            text += wxS(" = ") + element->m_valueText;
        if (!modifiers.empty())
            text += wxS("\n    ") + modifiers;
        return text;
    default:
        return text;
    }
}

wxString AX_DocGenerator::GetFileNamePart(const wxString& path)
{
    // Either slash ends a folder, whichever comes last: "out/html\a.html" gives "a.html". A last
    // part without a dot gets one added, so "out/index" gives "index.".
    const size_t slash = path.find_last_of(wxS("/\\"));
    const wxString last = slash == wxString::npos ? path : path.substr(slash + 1);
    // A name with an extension is its own last part.
    if (last.find('.') == wxString::npos)
        return last + wxS(".");
    return last;
}

// --- sort orders ---

int AX_DocGenerator::CompareElements(const MElement* a, const MElement* b)
{
    // Kind decides first and the scoped name only within a kind. SortedDocumentedMembers repeats
    // this rule on prepared keys, so a change here belongs there as well.
    const int kindA = SortKind(a->GetKind());
    const int kindB = SortKind(b->GetKind());
    if (kindA != kindB)
        return kindA < kindB ? -1 : 1;
    return CompareFoldedNames(a->GetScopedName(), b->GetScopedName());
}

int AX_DocGenerator::CompareVisibility(const MElement* a, const MElement* b)
{
    auto rank = [](const MElement* element) {
        // Visibility 0 ranks with 3, so the order is 1, 2, then 0 and 3 together.
        return element->m_visibility == 0 ? 3 : static_cast<int>(element->m_visibility);
    };
    const int ra = rank(a);
    const int rb = rank(b);
    return ra == rb ? 0 : (ra < rb ? -1 : 1);
}

std::vector<MElement*> AX_DocGenerator::SortedDocumentedMembers(const MElement* element) const
{
    std::vector<MElement*> list;
    if (!element || !element->IsContainer())
        return list;
    // The order of CompareElements, with each member's scoped name made once
    // instead of walking up its owners at every comparison.
    struct Keyed
    {
        int kind;
        wxString name;
        MElement* member;
    };
    std::vector<Keyed> keyed;
    // IncludeElement decides here as it does in BuildIndex, so the index and the member lists
    // follow the same choice.
    for (MElement* member : static_cast<const MContainer*>(element)->m_members)
        if (member && IncludeElement(member))
            keyed.push_back(Keyed{SortKind(member->GetKind()), member->GetScopedName(), member});
    // Stable, so members whose kind and folded name are equal keep their order in the container.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return CompareFoldedNames(a.name, b.name) < 0;
    });
    list.reserve(keyed.size());
    for (const Keyed& entry : keyed)
        list.push_back(entry.member);
    return list;
}

std::vector<MElement*> AX_DocGenerator::SortedMembers(const ElementList& members)
{
    std::vector<MElement*> list;
    for (const auto& member : members)
        if (member)
            list.push_back(member.get());
    // The stable sort keeps the model's order within each visibility. The list holds plain
    // pointers, which stay owned by `members`.
    std::stable_sort(list.begin(), list.end(), [](const MElement* a, const MElement* b) {
        return CompareVisibility(a, b) < 0;
    });
    return list;
}

bool AX_DocGenerator::WriteOutputFile(const wxString& path, const std::string& bytes,
                                      bool onlyChanged, bool sync)
{
    const bool ok = onlyChanged ? FileIo::UpdateFile(path, bytes, FileIo::kReportRoad, sync)
                                : FileIo::ReplaceFile(path, bytes, FileIo::kReportRoad, sync);
    // errno is read at once, before another call can change it.
    if (!ok)
        NoteWriteFailure(path, errno);
    return ok;
}

void AX_DocGenerator::NoteWriteFailure(const wxString& path, int error)
{
    // Only the first failure is kept; later ones are ignored while the text is not empty.
    if (m_errorText.empty())
        m_errorText =
            "File: " + CharacterRule::VisibleName(path) + "\nError code: " + FileIo::ErrorText(error);
}

std::vector<AX_DocGenerator::InheritanceTarget>
AX_DocGenerator::InheritanceTargets(const MElement* element)
{
    std::vector<InheritanceTarget> targets;
    const MModel* model = MModel::Current();
    if (!model)
        return targets;
    // For languages 1 and 4 a qualified name keeps "A::B"; for the others it becomes "A.B".
    const bool keepColons = element->m_codeLanguage == 1 || element->m_codeLanguage == 4;
    std::set<wxString> listed;
    for (const MText& uuid : element->m_links) {
        // A link that is not found, or that is not a directed relationship, gives null and is
        // passed over.
        const auto* relationship = dynamic_cast<const MDirectedRelationship*>(
            model->FindElement(uuid));
        if (!relationship)
            continue;
        const MElementKind kind = relationship->GetKind();
        if (kind != MKind::Generalization && kind != MKind::Realization)
            continue;
        // Only relationships that start at this element count; one that points to it would name a
        // descendant.
        if (!(relationship->m_sourceUuid == element->m_uuid))
            continue;
        // Each target is listed once. The kind is not part of the key, so a realization after a
        // generalization to the same target is dropped.
        if (!listed.insert(relationship->m_targetUuid).second)
            continue;
        InheritanceTarget entry;
        entry.realization = kind == MKind::Realization;
        entry.target = model->FindElement(relationship->m_targetUuid);
        if (entry.target) {
            entry.name = entry.target->GetQualifiedName();
            if (!keepColons)
                entry.name.Replace(wxS("::"), wxS("."));
        }
        // These are the modifiers of the relationship, not those of its target.
        entry.modifiers = FormatModifiers(relationship);
        targets.push_back(std::move(entry));
    }
    return targets;
}

void AX_DocGenerator::CollectInheritance(const MElement* element, wxString& extends,
                                         wxString& realizes)
{
    extends.clear();
    realizes.clear();
    for (const InheritanceTarget& entry : InheritanceTargets(element)) {
        // A reference, so the appends below reach the caller's text. Targets "Base" with a public
        // relationship and "Other" without modifiers give "Base  { public }, Other".
        wxString& list = entry.realization ? realizes : extends;
        if (entry.target) {
            if (!list.empty())
                list += ", ";
            list += entry.name;
        }
        if (!entry.modifiers.empty())
            list += "  " + entry.modifiers;
    }
}
