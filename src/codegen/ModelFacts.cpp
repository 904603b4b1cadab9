#include "codegen/ModelFacts.h"

#include "model/MAssociationEnd.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"

namespace {

// A name inside the words: blanks, commas and "%" would end or split it. (A
// name holds no "/", so no "*/" ends a C comment early.)
wxString Encoded(const wxString& name)
{
    wxString text;
    for (const wxUniChar c : name) {
        if (c == '%')
            text += "%25";
        else if (c == ' ')
            text += "%20";
        else if (c == ',')
            text += "%2C";
        else
            text += c;
    }
    return text;
}

wxString Decoded(const wxString& text)
{
    wxString name;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '%' && i + 2 < text.length()) {
            const wxString code = text.Mid(i + 1, 2);
            const char* plain = code == "25" ? "%" : code == "20" ? " " : code == "2C" ? "," : nullptr;
            if (plain) {
                name += plain;
                i += 2;
                continue;
            }
        }
        name += text[i];
    }
    return name;
}

wxString Compact(const wxString& text)
{
    wxString out;
    for (const wxUniChar c : text)
        if (c != ' ' && c != '\t')
            out += c;
    return out;
}

bool IsClassifier(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// The targets of the relationships of a kind that lead from the element, by
// qualified name, in link order; `accept` says which targets count.
template <typename Accept>
wxString Targets(const MModel& model, const MElement& source, MElementKind kind, Accept accept)
{
    wxString names;
    for (const wxString uuid : source.m_links) {
        const auto* link = dynamic_cast<const MDirectedRelationship*>(model.FindElement(uuid));
        if (!link || link->m_kind != kind || !link->m_generate || link->m_sourceUuid != source.m_uuid)
            continue;
        const MElement* target = model.FindElement(link->m_targetUuid);
        if (!target || !accept(target))
            continue;
        names += (names.empty() ? "" : ",") + Encoded(model.GetQualifiedName(target, false));
    }
    return names;
}

void AddValue(wxString& words, const char* name, const wxString& value)
{
    if (!value.empty())
        words += wxString(" ") + name + "=" + value;
}

} // namespace

wxString AttributeKeyFacts(const MElement& attribute)
{
    wxString words;
    AddValue(words, "mult", Encoded(Compact(attribute.m_multiplicity)));
    return words;
}

wxString AssociationKeyFacts(const MAssociationEnd& own, const MAssociationEnd& far)
{
    // One, many and a fixed count the declaration states itself.
    wxString words;
    const wxString multiplicity = Compact(far.m_multiplicity);
    if (!multiplicity.empty() && multiplicity != "1" && multiplicity != "*")
        AddValue(words, "mult", Encoded(multiplicity));
    // An end without a multiplicity says so: a single member would read back
    // as "1".
    if (multiplicity.empty())
        words += " mult=";
    if (own.m_aggregation == 1)
        AddValue(words, "aggregation", "shared");
    else if (own.m_aggregation == 2)
        AddValue(words, "aggregation", "composite");
    // An association navigable both ways is declared in both classes: each
    // key line names the other's end, so reading the code pairs the two
    // members by what they say, not by the order of the files.
    if (own.m_navigable && far.m_navigable)
        AddValue(words, "with", own.m_uuid);
    return words;
}

wxString DeclaredKeyFact(const MAssociationEnd& far)
{
    return far.m_codeType.empty() ? wxString() : wxString(" declared");
}

wxString ClassKeyFacts(const MClass& cls, const ClassFactsWanted& wanted)
{
    const MModel* model = MModel::Current();
    if (!model)
        return wxString();
    wxString words;
    if (wanted.kind && cls.m_kind == MKind::Interface)
        words += " interface";
    if (wanted.kind && cls.m_isAbstract && cls.m_kind != MKind::Interface)
        words += " abstract";
    if (wanted.generalizations) {
        AddValue(words, "generalizes", Targets(*model, cls, MKind::Generalization, IsClassifier));
        AddValue(words, "realizes", Targets(*model, cls, MKind::Realization, IsClassifier));
    }
    AddValue(words, "depends", Targets(*model, cls, MKind::Dependency, IsClassifier));
    // The package's own dependencies travel with each of its classes' files.
    if (!cls.IsInnerClass()) {
        if (const MElement* package = model->FindElement(cls.GetOwnerPackageUuid()))
            AddValue(words, "package-depends",
                     Targets(*model, *package, MKind::Dependency,
                             [](const MElement* target) { return target->m_kind == MKind::Package; }));
    }
    return words;
}

KeyFacts::KeyFacts(const wxString& line)
{
    wxString text = line;
    text.Replace("*/", " ");
    text.Trim(true).Trim(false);
    const int equals = text.Find('=');
    if (equals == wxNOT_FOUND)
        return;
    m_kind = text.Left(equals);
    for (const wxString& word : wxSplit(text.Mid(equals + 1), ' ', '\0')) {
        if (word.StartsWith("kv:") && m_key.empty() && m_values.empty() && m_flags.empty())
            m_key = word;
        if (word.empty() || word.StartsWith("kv:"))
            continue;
        const int at = word.Find('=');
        if (at == wxNOT_FOUND)
            m_flags.insert(word);
        else
            m_values[word.Left(at)] = word.Mid(at + 1);
    }
}

wxString KeyFacts::Value(const wxString& name) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? wxString() : Decoded(found->second);
}

std::vector<wxString> KeyFacts::List(const wxString& name) const
{
    std::vector<wxString> names;
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return names;
    for (const wxString& item : wxSplit(found->second, ',', '\0'))
        if (!item.empty())
            names.push_back(Decoded(item));
    return names;
}
