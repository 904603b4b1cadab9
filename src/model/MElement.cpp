/*
 * Implements what model elements have in common: identity, ownership, type reference, names,
 * tagged values, constraints, parameters and deep copying. Elements refer to one another by uuid,
 * which the current model resolves, so methods that need the model have a fallback for when there
 * is none. Tagged values and constraints are owned records in lists that are searched by key.
 * Assign clones the owned lists with their uuids unchanged, and AdoptList can then give such
 * copies a new owner, new uuids and a place in the model.
 */
#include "model/MElement.h"

#include "model/MConstraint.h"
#include "model/MModel.h"
#include "model/MObject.h"
#include "model/MTextUtil.h"
#include "model/MUuid.h"
#include "platform/CNumber.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

// While this is set, the constructor draws a fresh uuid. With it off, a new element must be given
// its uuid before anything can find it by one.
bool MElement::s_autoUuid = true;

namespace {

// Constraint keys go through this when AddConstraint files one and when SetConstraint looks one
// up, so blanks around the text do not produce a second entry there.
wxString Trimmed(const wxString& text)
{
    wxString copy = text;
    copy.Trim(true).Trim(false);
    return copy;
}

// A linear search that returns the first match, so with two equal keys the later entry stays
// hidden.
template <typename T>
typename KeyedList<T>::iterator FindKeyed(KeyedList<T>& list, const wxString& key)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const KeyedEntry<T>& entry) { return entry.key == key; });
}

template <typename T>
typename KeyedList<T>::const_iterator FindKeyed(const KeyedList<T>& list, const wxString& key)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const KeyedEntry<T>& entry) { return entry.key == key; });
}

// Whether a text equals a 7-bit name, compared without converting either.
// A text holding any other character is stored wide, so it never equals one.
bool EqualsAsciiName(const MText& text, std::string_view name)
{
    if (text.length() != name.size())
        return false;
    const char* at = text.AsciiData();
    // The lengths are equal here, so an empty name means an empty text, and the pointer need not
    // be looked at. A null pointer stands for a wide text, which cannot match.
    return name.empty() || (at && std::equal(name.begin(), name.end(), at));
}

// Owner walks stop after this many steps, so a corrupt owner chain that loops
// can never hang the program.
constexpr int kMaxOwnerDepth = 10000;

// The kinds for which SetName asks the model for a unique name. An element of another kind takes
// the name it is given, even when a sibling already has it.
bool IsUniqueNameKind(int kind)
{
    switch (kind) {
    case MKind::Package:
    case MKind::Class:
    case MKind::Interface:
    case MKind::Attribute:
    case MKind::Operation:
    case MKind::Actor:
    case MKind::UseCase:
    case MKind::Component:
    case MKind::Node:
    case MKind::Artifact:
        return true;
    default:
        return false;
    }
}

} // namespace

MElement::MElement(MElementKind kind, const wxString& name) : m_name(name), m_kind(kind)
{
    if (s_autoUuid)
        m_uuid = ::NewUuid();
}

MElement::~MElement() = default;

wxString MElement::MakeUuid()
{
    return ::NewUuid();
}

// Made on the first request and then kept, so repeated calls return the same uuid. Assign does not
// copy it.
wxString MElement::GetAuxUuid()
{
    if (m_auxUuid.empty())
        m_auxUuid = ::NewUuid();
    return m_auxUuid;
}

// The stereotype counts only together with the right kind, and in exactly this spelling: a Class
// marked "metaclass" shows as Metaclass, while an Interface with the same mark keeps its kind
// name.
wxString MElement::GetKindDisplayName() const
{
    if (m_kind == MKind::Package && m_stereotype == wxS("profile"))
        return "Profile";
    if (m_kind == MKind::Class && m_stereotype == wxS("stereotype"))
        return "Stereotype";
    if (m_kind == MKind::Class && m_stereotype == wxS("metaclass"))
        return "Metaclass";
    if (m_kind == MKind::Dependency && m_stereotype == wxS("extension"))
        return "Extension";
    return GetKindName();
}

wxString MElement::GetDisplayText(bool brief) const
{
    return "...";
}

// --- attached relationships ---

const MText* MElement::FindLink(const wxString& uuid) const
{
    const auto found = std::find(m_links.begin(), m_links.end(), uuid);
    return found == m_links.end() ? nullptr : &*found;
}

const MText* MElement::FindLink(const MText& uuid) const
{
    const auto found = std::find(m_links.begin(), m_links.end(), uuid);
    return found == m_links.end() ? nullptr : &*found;
}

// A uuid already in the list is not entered again, which is why RemoveLink can stop at the first
// match.
void MElement::AddLink(const wxString& uuid)
{
    if (!FindLink(uuid))
        m_links.emplace_back(uuid);
}

void MElement::AddLink(const MText& uuid)
{
    if (!FindLink(uuid))
        m_links.push_back(uuid);
}

void MElement::RemoveLink(const wxString& uuid)
{
    const auto found = std::find(m_links.begin(), m_links.end(), uuid);
    if (found != m_links.end())
        m_links.erase(found);
}

void MElement::RemoveLink(const MText& uuid)
{
    const auto found = std::find(m_links.begin(), m_links.end(), uuid);
    if (found != m_links.end())
        m_links.erase(found);
}

wxString MElement::FormatLinkList() const
{
    const MModel* model = MModel::Current();
    wxString text;
    for (const wxString uuid : m_links) {
        // A uuid that the model does not know still gets its line, marked as not found. Without a
        // current model that happens to all of them.
        const MElement* element = model ? model->FindElement(uuid) : nullptr;
        text << uuid << " -- " << (element ? element->m_name : wxString("NOT FOUND!")) << "\n";
    }
    return text;
}

// --- owner, read-only state and type reference ---

wxString MElement::GetOwnerPackageUuid() const
{
    const MModel* model = MModel::Current();
    // "ERR" tells a missing model apart from an empty result, which means that the walk met no
    // package.
    if (!model)
        return "ERR";
    const MElement* current = this;
    // The walk starts at the owner, so a package gets the package around it and not itself. For an
    // attribute of class C in package P, the first step finds C, which is no package, and the
    // second returns P's uuid.
    for (int depth = 0; depth < kMaxOwnerDepth; ++depth) {
        const MElement* owner = model->FindElement(current->m_ownerUuid);
        if (!owner)
            return wxEmptyString;
        if (owner->m_kind == MKind::Package)
            return owner->m_uuid;
        current = owner;
    }
    return wxEmptyString;
}

wxString MElement::GetOwnerContainerUuid(bool skipCollaborations) const
{
    const MModel* model = MModel::Current();
    if (!model)
        return "ERR";
    const MElement* current = this;
    for (int depth = 0; depth < kMaxOwnerDepth; ++depth) {
        const MElement* owner = model->FindElement(current->m_ownerUuid);
        if (!owner)
            return wxEmptyString;
        // With skipCollaborations set, a collaboration is treated like any owner that is no
        // container, and the walk goes on to the element that owns it.
        if (owner->IsContainer() &&
            !(skipCollaborations && owner->m_kind == MKind::Collaboration))
            return owner->m_uuid;
        current = owner;
    }
    return wxEmptyString;
}

bool MElement::IsReadOnly(bool ownState) const
{
    const MModel* model = MModel::Current();
    // Without a model the answer is read-only, so callers that ask first leave the element
    // unchanged.
    return model ? model->IsReadOnly(this, ownState) : true;
}

namespace {

// The element's type uuid, taken out of the current model's type index under
// the old uuid and entered under the new one when `updateIndex` is set.
template <typename Text>
void SetTypeUuidOf(MElement& element, Text&& uuid, bool updateIndex)
{
    MModel* model = MModel::Current();
    // Without a current model the call has no effect at all: the new uuid is not even stored.
    if (!model)
        return;
    // The index entry is found by the old uuid, so it has to go before the next assignment
    // overwrites that uuid.
    if (updateIndex && !element.m_typeUuid.empty())
        model->TypeRefs().RemoveTypeReference(element.m_typeUuid, element.m_uuid);
    // An rvalue is moved from here, so the code below reads m_typeUuid and no longer the
    // parameter.
    element.m_typeUuid = std::forward<Text>(uuid);
    if (updateIndex && !element.m_typeUuid.empty())
        model->TypeRefs().AddTypeReference(element.m_typeUuid, element.m_uuid);
    // The flag follows the index: it is set when an entry was just made and cleared when the new
    // uuid is empty. With updateIndex off, both stay as they were.
    if (updateIndex)
        element.m_typeIndexed = !element.m_typeUuid.empty();
}

} // namespace

void MElement::SetTypeUuid(const wxString& uuid, bool updateIndex)
{
    SetTypeUuidOf(*this, uuid, updateIndex);
}

void MElement::SetTypeUuid(const MText& uuid, bool updateIndex)
{
    SetTypeUuidOf(*this, uuid, updateIndex);
}

void MElement::SetTypeUuid(MText&& uuid, bool updateIndex)
{
    SetTypeUuidOf(*this, std::move(uuid), updateIndex);
}

void MElement::UpdateTypeName(const wxString& newName)
{
    MModel* model = MModel::Current();
    // An association end, or an element without a complete type reference, has no name to follow.
    // Only the remembered name is dropped, and the type text stays.
    if (m_kind == MKind::AssociationEnd || m_typeUuid.empty() || m_typeName.empty() || !model) {
        m_typeName.clear();
        return;
    }
    wxString text = m_typeText;
    // Only the first occurrence is replaced, so the result is 1 or 0. With the text "const Foo*",
    // the old name "Foo" and the new name "Bar", the text becomes "const Bar*" and the reference
    // is kept.
    if (text.Replace(m_typeName, newName, false) == 1) {
        m_typeText = text;
        m_typeName = newName;
        return;
    }
    // The user has typed another type: the reference no longer holds.
    model->TypeRefs().RemoveTypeReference(m_typeUuid, m_uuid);
    m_typeIndexed = false;
    // Cleared only after the index entry is removed, since the removal needs this uuid. The text
    // the user typed is left alone.
    m_typeUuid.clear();
    m_typeName.clear();
}

void MElement::SetDocumentation(const wxString& text)
{
    // The markers are disabled in a copy, because the parameter is constant.
    wxString documentation = text;
    DisableUserBlockMarkers(documentation);
    m_documentation = documentation;
}

void MElement::SetDocumentation(MText&& text)
{
    // Only a text holding "#UBLK" changes; a plain one is searched as it is
    // stored, a wide one through its copy.
    const char* ascii = text.AsciiData();
    const bool unchanged =
        text.empty() || (ascii && std::string_view(ascii, text.length()).find("#UBLK") == std::string_view::npos);
    if (!unchanged) {
        SetDocumentation(text.ToString());
        return;
    }
    m_documentation = std::move(text);
}

// --- names, namespaces, imports, visibility ---

void MElement::SetName(const wxString& name, bool forced)
{
    MModel* model = MModel::Current();
    // In these cases the name is stored exactly as given. The test against m_name means that
    // setting an element's present name again never sends it through the search for a unique one.
    if (forced || name == wxS("#") || name == m_name || !IsUniqueNameKind(m_kind) || !model ||
        m_isTemplate) {
        m_name = name;
        return;
    }
    // The model receives the owner, the kind and the element itself, so m_ownerUuid and m_kind
    // have to be right before the name is set.
    m_name = model->MakeUniqueName(name, m_ownerUuid, m_kind, this);
}

wxString MElement::GetQualifiedName() const
{
    const MModel* model = MModel::Current();
    return model ? model->GetQualifiedName(this, false) : "ERR::" + m_name;
}

wxString MElement::GetScopedName() const
{
    const MModel* model = MModel::Current();
    return model ? model->GetScopedName(this) : "ERR::" + m_name;
}

wxString MElement::GetNamespacedName() const
{
    const wxString scoped = GetScopedName();
    const wxString space = GetNamespace();
    // The namespace "a::b" and the scoped name "C" give "a::b::C". An empty namespace gives plain
    // "C", without leading colons.
    return space.empty() ? scoped : space + "::" + scoped;
}

wxString MElement::GetUnambiguousName() const
{
    const MModel* model = MModel::Current();
    if (!model)
        return "ERR::" + m_name;
    wxString name = GetScopedName();
    if (name.empty()) {
        // A nameless element shows as two quotes, except that a nameless object takes the scoped
        // name of its class when that can be found and is not empty.
        name = "''";
        if (m_kind == MKind::Object) {
            const auto* object = dynamic_cast<const MObject*>(this);
            const MElement* classifier = object ? model->FindElement(object->m_classUuid) : nullptr;
            if (classifier && !classifier->GetScopedName().empty())
                name = classifier->GetScopedName();
        }
    }
    switch (m_kind) {
    case MKind::Package:
    case MKind::Class:
    case MKind::Interface:
    case MKind::Component:
    case MKind::Node:
    case MKind::Collaboration:
    case MKind::Artifact:
        // Only the kinds listed above are checked and, when the name is ambiguous, written out in
        // full. Elements of other kinds return the short name even if another element shares it.
        if (model->IsScopedNameAmbiguous(name))
            return model->GetQualifiedName(this, true);
        break;
    default:
        break;
    }
    return name;
}

void MElement::SetNamespace(const wxString& text)
{
    if (text.empty()) {
        RemoveTaggedValue("namespace");
        return;
    }
    wxString value = text;
    // Dots are accepted as separators, so "a.b" is stored as "a::b".
    value.Replace(".", "::");
    SetTaggedValue("namespace", value);
    // The lookup cannot return null here, because the line before has set or created this tag.
    FindTaggedValue("namespace")->m_show = true;
}

wxString MElement::GetNamespaceTag() const
{
    wxString value;
    GetTag("namespace", value);
    // A tag written through SetTaggedValue directly can still hold dots, so they are converted on
    // reading too. Text that already uses colons passes unchanged.
    value.Replace(".", "::");
    return value;
}

wxString MElement::GetNamespace() const
{
    // Classes and interfaces carry their own namespace tag. Other elements use the tag of their
    // direct owner, and the search does not go further up.
    if (m_kind == MKind::Class || m_kind == MKind::Interface)
        return GetNamespaceTag();
    const MModel* model = MModel::Current();
    const MElement* owner = model ? model->FindElement(m_ownerUuid) : nullptr;
    return owner ? owner->GetNamespaceTag() : wxString();
}

void MElement::SetImports(const wxString& text)
{
    SetTagOrRemove("import", text);
}

wxString MElement::GetImports() const
{
    wxString value;
    GetTag("import", value);
    return value;
}

bool MElement::ImportListContains(const wxString& tagName, const wxString& item) const
{
    if (item.empty())
        return false;
    wxString value;
    GetTag(tagName, value);
    // A closing separator gives the last item the same form as the others. The list "a;b" becomes
    // "a;b;", whose pieces are "a" from 0 and "b" from 2; start then reaches 4, the length, and
    // the loop ends.
    if (!value.empty() && !value.EndsWith(";"))
        value += ";";
    size_t start = 0;
    while (start < value.length()) {
        const size_t end = value.find(';', start);
        const size_t stop = end == wxString::npos ? value.length() : end;
        // Whole pieces are compared, so "list" is not found in "list2;map", and blanks around an
        // item count as part of it.
        if (value.substr(start, stop - start) == item)
            return true;
        start = stop + 1;
    }
    return false;
}

void MElement::AddImport(const wxString& item)
{
    if (item.empty() || ImportListContains("import", item))
        return;
    wxString value = GetImports();
    // A separator is added only where the list lacks one: adding "b" to either "a" or "a;" gives
    // "a;b".
    if (!value.empty() && !value.EndsWith(";"))
        value += ";";
    value += item;
    SetTaggedValue("import", value);
}

wxString MElement::GetVisibilitySign() const
{
    // This table and the one in SetVisibilityFromSign must agree for a sign to survive a round
    // trip. A value outside 1 to 4 has no sign.
    switch (m_visibility) {
    case 1:
        return wxS("+");
    case 2:
        return wxS("#");
    case 3:
        return wxS("-");
    case 4:
        return wxS("~");
    default:
        return wxEmptyString;
    }
}

// Text that is none of the four signs leaves the visibility as it was.
void MElement::SetVisibilityFromSign(const wxString& sign)
{
    if (sign == wxS("+"))
        m_visibility = 1;
    else if (sign == wxS("#"))
        m_visibility = 2;
    else if (sign == wxS("-"))
        m_visibility = 3;
    else if (sign == wxS("~"))
        m_visibility = 4;
}

wxString ElementScopedName(const MElement& element)
{
    return element.GetScopedName();
}

wxString ElementNamespacedName(const MElement& element)
{
    return element.GetNamespacedName();
}

// --- tagged values ---

MTaggedValue* MElement::FindTaggedValue(const wxString& name) const
{
    const auto found = FindKeyed(m_taggedValues, name);
    return found == m_taggedValues.end() ? nullptr : found->item.get();
}

void MElement::SetTaggedValue(const wxString& name, const wxString& value)
{
    // An existing record is changed in place, so it keeps its position and its m_show flag.
    if (MTaggedValue* record = FindTaggedValue(name)) {
        record->m_value = value;
        return;
    }
    // The name is stored twice, as the key that searches use and in the record, and the two have
    // to agree.
    m_taggedValues.push_back({MText(name), std::make_unique<MTaggedValue>(name, value)});
}

void MElement::RemoveTaggedValue(const wxString& name)
{
    const auto found = FindKeyed(m_taggedValues, name);
    if (found != m_taggedValues.end())
        m_taggedValues.erase(found);
}

void MElement::AddTaggedValue(MTaggedValue* record)
{
    if (!record)
        return;
    // Ownership is taken at once, so the record is also freed when its name exists already and
    // only its contents are assigned. The caller must not use the pointer after that.
    std::unique_ptr<MTaggedValue> owned(record);
    if (MTaggedValue* existing = FindTaggedValue(owned->m_name)) {
        existing->Assign(*owned);
        return;
    }
    MText key = owned->m_name;
    m_taggedValues.push_back({std::move(key), std::move(owned)});
}

void MElement::SetTagInt(const wxString& name, int value)
{
    SetTaggedValue(name, CNumber::Format("%d", value));
}

void MElement::SetTagLong(const wxString& name, long value)
{
    SetTaggedValue(name, CNumber::Format("%ld", value));
}

void MElement::SetTagReal(const wxString& name, double value)
{
    // Four decimals are kept and the text is padded to eleven characters: 1.5 becomes "1.5000"
    // with five blanks before it. Digits beyond the fourth decimal are lost.
    SetTaggedValue(name, CNumber::Format("%11.4f", value));
}

void MElement::SetTagBool(const wxString& name, bool value)
{
    SetTaggedValue(name, value ? "true" : "false");
}

bool MElement::GetTag(const wxString& name, wxString& value) const
{
    // When the tag is missing, value is left untouched. The typed getters keep to this too, so a
    // default that the caller put there survives.
    const MTaggedValue* record = FindTaggedValue(name);
    if (!record)
        return false;
    value = record->m_value;
    return true;
}

bool MElement::GetTagInt(const wxString& name, int& value) const
{
    wxString text;
    if (!GetTag(name, text))
        return false;
    // Leading digits count; anything after them is ignored.
    const std::string bytes = text.ToStdString(wxConvUTF8);
    value = static_cast<int>(std::strtol(bytes.c_str(), nullptr, 10));
    return true;
}

bool MElement::GetTagLong(const wxString& name, long& value) const
{
    wxString text;
    if (!GetTag(name, text))
        return false;
    long number = 0;
    // Unlike in GetTagInt, the whole text must be a number: "12px" gives 0 here and 12 there. The
    // return value is true in both cases, since it only tells that the tag exists.
    value = text.ToCLong(&number, 10) ? number : 0;
    return true;
}

bool MElement::GetTagReal(const wxString& name, double& value) const
{
    wxString text;
    if (!GetTag(name, text))
        return false;
    double number = 0.0;
    value = CNumber::ParseDouble(text, number) ? number : 0.0;
    return true;
}

bool MElement::GetTagBool(const wxString& name, bool& value) const
{
    wxString text;
    if (!GetTag(name, text))
        return false;
    // Only the exact text "true" counts; "True" or "1" reads as false.
    value = text == wxS("true");
    return true;
}

void MElement::SetTagOrRemove(const wxString& name, const wxString& value)
{
    // An empty value removes the tag, so no tag with an empty value is left behind by this method.
    if (value.empty())
        RemoveTaggedValue(name);
    else
        SetTaggedValue(name, value);
}

wxString MElement::TakeTaggedValue(const char* name)
{
    return TakeTaggedText(name).ToString();
}

MText MElement::TakeTaggedText(const char* name)
{
    if (m_taggedValues.empty())
        return MText();
    const std::string_view ascii(name);
    auto found = std::find_if(m_taggedValues.begin(), m_taggedValues.end(),
                              [&](const auto& entry) { return EqualsAsciiName(entry.key, ascii); });
    // A name holding other characters matches no text compared byte by byte
    // with it, so only a miss asks what the name holds.
    if (found == m_taggedValues.end()) {
        // The cast matters where char is signed: a byte of 0x80 or more would be negative there
        // and pass as a 7-bit character.
        if (std::all_of(ascii.begin(), ascii.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return MText();
        found = FindKeyed(m_taggedValues, wxString(name));
        if (found == m_taggedValues.end())
            return MText();
    }
    // The value is moved out before the erase, which destroys the record that holds it.
    MText value = std::move(found->item->m_value);
    m_taggedValues.erase(found);
    // Most elements lose their last tag here: the list's block goes back to
    // the pool for the next element's tags.
    if (m_taggedValues.empty())
        m_taggedValues.clear();
    return value;
}

wxString MElement::TakeTaggedValue(const wxString& name)
{
    const auto found = FindKeyed(m_taggedValues, name);
    if (found == m_taggedValues.end())
        return wxEmptyString;
    // This has to be a copy, because the record is gone after the next line.
    const wxString value = found->item->m_value;
    m_taggedValues.erase(found);
    if (m_taggedValues.empty())
        m_taggedValues.clear();
    return value;
}

// --- constraints ---

void MElement::AddConstraint(MConstraint* constraint)
{
    if (!constraint)
        return;
    constraint->m_ownerUuid = m_uuid;
    // The list owns the constraint from here on. The key is the trimmed text, while the
    // constraint's own text stays as it was, and no check is made for an entry with the same key.
    m_constraints.push_back({MText(Trimmed(constraint->m_valueText)), std::unique_ptr<MConstraint>(constraint)});
}

bool MElement::HasConstraint(const wxString& key) const
{
    return FindConstraint(key) != nullptr;
}

MConstraint* MElement::FindConstraint(const wxString& key) const
{
    // The key is compared as given, so a caller has to trim it to find what AddConstraint filed.
    const auto found = FindKeyed(m_constraints, key);
    return found == m_constraints.end() ? nullptr : found->item.get();
}

void MElement::SetConstraint(const wxString& text, bool on, bool show)
{
    const wxString key = Trimmed(text);
    const auto found = FindKeyed(m_constraints, key);
    // Switching on a constraint that exists already changes nothing, not even its m_show flag.
    // Only switching it off has an effect, and that deletes it.
    if (found != m_constraints.end()) {
        if (!on)
            m_constraints.erase(found);
        return;
    }
    if (!on)
        return;
    auto* constraint = new MConstraint(key);
    AddConstraint(constraint);
    // The pointer remains valid after AddConstraint, since the list then owns the same object.
    constraint->m_show = show;
}

void MElement::SetConstraintByPrefix(const wxString& prefix, const wxString& value, bool show)
{
    for (auto& entry : m_constraints) {
        MConstraint& constraint = *entry.item;
        if (!constraint.m_valueText.empty() && constraint.m_valueText.StartsWith(prefix)) {
            // The first constraint that starts with the prefix is rewritten as a whole: with the
            // prefix "min=" and the value "3", "min=1" becomes "min=3". GetConstraintByPrefix then
            // returns "3" for it.
            constraint.m_valueText = prefix + value;
            constraint.m_show = show;
            return;
        }
    }
    auto* constraint = new MConstraint(prefix + value);
    AddConstraint(constraint);
    constraint->m_show = show;
}

wxString MElement::GetConstraintByPrefix(const wxString& prefix) const
{
    for (const auto& entry : m_constraints) {
        const wxString& text = entry.item->m_valueText;
        if (!text.empty() && text.StartsWith(prefix))
            return text.Mid(prefix.length());
    }
    // The result is also empty when a constraint consists of the prefix alone, so the caller
    // cannot tell the two cases apart.
    return wxEmptyString;
}

wxString MElement::GetConstraintText() const
{
    wxString joined;
    for (const auto& entry : m_constraints) {
        if (!entry.item->m_show)
            continue;
        if (!joined.empty())
            joined += wxS(" ");
        joined += entry.item->m_valueText;
    }
    // Two shown constraints "ordered" and "unique" give "{ordered unique}". When none is shown,
    // the result is empty, without braces.
    return joined.empty() ? wxString() : wxS("{") + joined + wxS("}");
}

// --- parameters ---

void MElement::AddParameter(MElement* parameter)
{
    if (!parameter)
        return;
    // A parameter of an operation is filed under the operation's owner, not under the operation,
    // so m_ownerUuid has to be set before parameters are added. Other elements own their
    // parameters themselves.
    parameter->m_ownerUuid = m_kind == MKind::Operation ? m_ownerUuid : m_uuid;
    m_parameters.emplace_back(parameter);
}

void MElement::ClearTemplateParameters()
{
    m_parameters.clear();
}

// --- copying and comparing ---

MElement* MElement::Assign(const MElement& other)
{
    if (&other == this)
        return this;
    m_kind = other.m_kind;
    // The copy takes over the uuid and, below, the owner. It therefore stands for the same element
    // and needs a new uuid before it can be registered beside the original.
    m_uuid = other.m_uuid;
    m_quid = other.m_quid;
    m_xmiUuid = other.m_xmiUuid;
    m_name = other.m_name;
    m_stereotype = other.m_stereotype;
    m_multiplicity = other.m_multiplicity;
    m_isRoot = other.m_isRoot;
    m_isLeaf = other.m_isLeaf;
    m_isAbstract = other.m_isAbstract;
    m_isActive = other.m_isActive;
    m_isOrdered = other.m_isOrdered;
    m_isInstantiable = other.m_isInstantiable;
    m_isPolymorphic = other.m_isPolymorphic;
    m_isTemplate = other.m_isTemplate;
    m_isDerived = other.m_isDerived;
    m_isDerivedUnion = other.m_isDerivedUnion;
    m_generate = other.m_generate;
    m_ownerUuid = other.m_ownerUuid;
    m_typeText = other.m_typeText;
    m_typeUuid = other.m_typeUuid;
    m_typeName = other.m_typeName;
    m_valueText = other.m_valueText;
    m_extraData = other.m_extraData;
    m_documentation = other.m_documentation;
    m_visibility = other.m_visibility;
    m_changeability = other.m_changeability;
    m_ownerScope = other.m_ownerScope;
    m_concurrency = other.m_concurrency;
    m_codeLanguage = other.m_codeLanguage;
    m_sourceFile = other.m_sourceFile;
    m_implFile = other.m_implFile;
    // The owned lists are rebuilt from copies, so neither element can change or free the other's
    // records. m_typeIndexed is not copied here, since assigning makes no entry in the type index.
    CopyTaggedValues(other.m_taggedValues, m_taggedValues);
    CopyConstraintList(other.m_constraints, m_constraints);
    CopyElementList(other.m_parameters, m_parameters);
    CopyLinkList(other.m_links, m_links);
    return this;
}

void MElement::CopyContents(const MElement& other)
{
    if (&other != this)
        Assign(other);
    // The links are cleared even when an element is given itself, because the result must not
    // claim relationships that are attached to the source.
    m_links.clear();
}

bool MElement::IsEqual(const MElement& other) const
{
    if (&other == this)
        return true;
    // m_links is left out, so two elements that differ only in their attached relationships count
    // as equal. A field newly added to Assign belongs in this comparison as well.
    return m_kind == other.m_kind && m_uuid == other.m_uuid && m_quid == other.m_quid &&
           m_xmiUuid == other.m_xmiUuid && m_name == other.m_name &&
           m_stereotype == other.m_stereotype && m_multiplicity == other.m_multiplicity &&
           m_isRoot == other.m_isRoot && m_isLeaf == other.m_isLeaf &&
           m_isAbstract == other.m_isAbstract && m_isActive == other.m_isActive &&
           m_isOrdered == other.m_isOrdered && m_isInstantiable == other.m_isInstantiable &&
           m_isPolymorphic == other.m_isPolymorphic && m_isTemplate == other.m_isTemplate &&
           m_isDerived == other.m_isDerived && m_isDerivedUnion == other.m_isDerivedUnion &&
           m_generate == other.m_generate && m_ownerUuid == other.m_ownerUuid &&
           m_typeText == other.m_typeText && m_typeUuid == other.m_typeUuid &&
           m_typeName == other.m_typeName && m_valueText == other.m_valueText &&
           m_extraData == other.m_extraData && m_documentation == other.m_documentation &&
           m_visibility == other.m_visibility && m_changeability == other.m_changeability &&
           m_ownerScope == other.m_ownerScope && m_concurrency == other.m_concurrency &&
           m_codeLanguage == other.m_codeLanguage && m_sourceFile == other.m_sourceFile &&
           m_implFile == other.m_implFile &&
           TaggedValueListsEqual(m_taggedValues, other.m_taggedValues) &&
           ConstraintListsEqual(m_constraints, other.m_constraints) &&
           ElementListsEqual(m_parameters, other.m_parameters);
}

void MElement::CopyTaggedValues(const TaggedValueList& source, TaggedValueList& target)
{
    if (&source == &target)
        return;
    // Each list copy first checks that source and target differ, because clearing the target would
    // otherwise empty the source before it is read.
    target.clear();
    for (const auto& entry : source) {
        auto copy = std::make_unique<MTaggedValue>(entry.item->m_name, entry.item->m_value);
        copy->m_show = entry.item->m_show;
        target.push_back({entry.item->m_name, std::move(copy)});
    }
}

void MElement::CopyConstraintList(const ConstraintList& source, ConstraintList& target)
{
    if (&source == &target)
        return;
    target.clear();
    for (const auto& entry : source) {
        std::unique_ptr<MConstraint> copy(static_cast<MConstraint*>(entry.item->Clone()));
        // The key is taken before the copy is moved into its entry.
        MText key(copy->m_valueText);
        target.push_back({std::move(key), std::move(copy)});
    }
}

void MElement::CopyElementList(const ElementList& source, ElementList& target)
{
    if (&source == &target)
        return;
    target.clear();
    // Null entries are skipped, so the target can end up shorter than the source.
    for (const auto& element : source)
        if (element)
            target.emplace_back(element->Clone());
}

void MElement::CopyLinkList(const LinkList& source, LinkList& target)
{
    if (&source != &target)
        target = source;
}

void MElement::CopyElementListInModel(const ElementList& source, ElementList& target,
                                      bool unregister)
{
    if (&source == &target)
        return;
    MModel* model = MModel::Current();
    // The old elements leave the model before the list is cleared. Clearing destroys them, and the
    // model would otherwise go on pointing at freed objects.
    if (unregister && model)
        for (const auto& element : target)
            if (element)
                model->UnregisterElement(element.get());
    target.clear();
    for (const auto& element : source)
        if (element)
            target.emplace_back(element->Clone());
}

namespace {

// Equal counts and, where both entries are present, pairwise equal entries.
template <typename List, typename Get>
bool PairwiseEqual(const List& a, const List& b, Get get)
{
    // The counts are checked first, as one index runs over both lists. The order matters too: the
    // same entries in another order compare as different.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (get(a[i]) && get(b[i]) && !get(a[i])->IsEqual(*get(b[i])))
            return false;
    return true;
}

} // namespace

bool MElement::ElementListsEqual(const ElementList& a, const ElementList& b)
{
    return PairwiseEqual(a, b, [](const auto& entry) { return entry.get(); });
}

bool MElement::ConstraintListsEqual(const ConstraintList& a, const ConstraintList& b)
{
    return PairwiseEqual(a, b, [](const auto& entry) { return entry.item.get(); });
}

bool MElement::TaggedValueListsEqual(const TaggedValueList& a, const TaggedValueList& b)
{
    return PairwiseEqual(a, b, [](const auto& entry) { return entry.item.get(); });
}

void MElement::AdoptList(ElementList& list, bool newUuids, bool registerThem,
                         const UuidRemap* remap) const
{
    MModel* model = MModel::Current();
    for (const auto& element : list) {
        if (!element)
            continue;
        // Only the elements of the list itself are given this owner; the loop does not go down
        // into what they hold.
        element->m_ownerUuid = m_uuid;
        if (newUuids) {
            // Without a map the iterator is an empty one, and the test of remap below keeps it
            // from being used.
            const auto mapped = remap ? remap->find(element->m_uuid) : UuidRemap::const_iterator();
            // A uuid found in the map is replaced by the one chosen for it there, and one that is
            // missing from the map gets a fresh uuid.
            if (remap && mapped != remap->end())
                element->m_uuid = mapped->second;
            else
                element->NewUuid();
        }
        // Registering comes last, so that the model sees the element with its final uuid and
        // owner.
        if (registerThem && model)
            model->RegisterElement(element.get());
    }
}
