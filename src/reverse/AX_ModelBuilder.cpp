#include "reverse/AX_ModelBuilder.h"

#include "codegen/ModelFacts.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MGeneralization.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MParameter.h"
#include "model/MTextUtil.h"
#include "platform/Prompt.h"
#include "reverse/AX_RelationsRec.h"
#include "reverse/AnalysisOptions.h"
#include "reverse/BuiltInTypes.h"
#include "reverse/IAssociationTexts.h"

#include <wx/filename.h>

#include <algorithm>
#include <memory>

namespace {

// The hidden constraint of a class the import made for a base name that no
// source of the run declares.
// The tag of an association made for a member of generated code that the
// member of the other class, once read, pairs with: that member's key and
// the end it names. Removed when the pair is made, or at the end of the run.
// Owners walked up from an element before giving up (a broken chain).
constexpr int kMaxOwnerWalk = 64;

const wxString kPairingTag = "__K_RE_ends";
const wxString kPlaceholderMark = "external";

// The header's includes that generation does not write itself: those of
// the model's classes come from their relationships.
wxString OwnIncludes(const MModel& model, const wxString& includes)
{
    wxString kept;
    for (const wxString& item : wxSplit(includes, ';', '\0')) {
        if (item.StartsWith("\"")) {
            const wxString stem = wxFileName(item.Mid(1, item.length() - 2), wxPATH_UNIX).GetName();
            if (!stem.empty() && model.FindClassBySuffix(stem, wxString()))
                continue;
        }
        kept += (kept.empty() ? "" : ";") + item;
    }
    return kept;
}

} // namespace

namespace {

constexpr int kLanguageCpp = 1;
constexpr int kLanguageJava = 2;
constexpr int kLanguageCSharp = 3;
constexpr int kLanguageC = 4;
constexpr int kLanguageVBNet = 5;

// The key line of generated code above an attribute's declaration, kept on
// the attribute while a run resolves its relationships.
const char* const kMemberKeyTag = "__K_RE_member";

// Longer values are not stored at all; values above the display limit are
// stored but hidden on diagrams.
constexpr size_t kMaxValueLength = 1000;
constexpr size_t kMaxShownValueLength = 50;
const char* const kTooLongValue = "{too_long}";

bool IsClassKind(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// The stereotype a declaring keyword gives; empty leaves the stereotype alone.
wxString StereotypeOfKeyword(const wxString& keyword)
{
    struct Row
    {
        const char* keyword;
        const char* stereotype;
    };
    static const Row kRows[] = {{"interface", "interface"}, {"struct", "struct"},
                                {"union", "union"},         {"enum", "enumeration"},
                                {"module", "module"},       {"typedef", "typedef"}};
    for (const Row& row : kRows)
        if (keyword == row.keyword)
            return row.stereotype;
    return wxString();
}

// Copies of a class's members before they are replaced, found by name; each
// copy can be taken over once.
class KeptMembers
{
public:
    void Keep(const ElementList& members)
    {
        for (const auto& member : members)
            m_kept.push_back(std::unique_ptr<MElement>(member->Clone()));
    }
    // The first copy of that name not yet taken, or null.
    std::unique_ptr<MElement> Take(const wxString& name)
    {
        for (auto& kept : m_kept)
            if (kept && kept->m_name == name)
                return std::move(kept);
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<MElement>> m_kept;
};

// The name a member declaration written by code generation declares.
wxString DeclaredName(const wxString& declaration, int language)
{
    wxString name;
    if (language == kLanguageVBNet) {
        wxString lower = declaration.Lower();
        const int as = lower.Find(" as ");
        wxString head = as == wxNOT_FOUND ? declaration : declaration.Left(as);
        head.Trim(true).Trim(false);
        const size_t blank = head.find_last_of(" \t");
        name = blank == wxString::npos ? head : head.Mid(blank + 1);
    } else {
        name = ExtractDeclaredName(declaration);
    }
    name = StripWhitespace(name, true);
    if (language == kLanguageVBNet && name.EndsWith(")")) {
        const int open = name.Find('(', true);
        if (open != wxNOT_FOUND)
            name.Truncate(open);
    }
    return name;
}

// An association whose role attribute the class declares, under the names
// code generation gives that attribute.
struct RoleAttribute
{
    MAssociation* association = nullptr;
    wxString name;
    // Self-associations only: the name of the declaration made the other way round.
    wxString reverseName;
    bool self = false;
};

// Makes sure the element does not take a uuid that another element of the
// model already has: two elements of one uuid would corrupt the uuid maps.
void EnsureFreeUuid(MModel& model, MElement& element)
{
    if (element.m_uuid.empty() || model.FindElement(element.m_uuid))
        element.NewUuid();
}

// Where the declared variable itself is constant the result says read-only:
// "const int" and "int const" (the value) lose that "const" from the type
// text, which the generator writes again in front. "char* const" (the
// pointer) keeps it, as a "const" in front would make the characters
// constant instead. "const char*" is a changeable pointer to constant
// characters and keeps its text. Only "*" and "&" outside angle brackets
// count, so "const map<int, char*>" is a constant map.
bool TakeOwnConst(wxString& type)
{
    wxString text = type;
    text.Trim(true).Trim(false);
    int depth = 0;
    int lastIndirection = -1;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if ((c == '*' || c == '&') && depth == 0)
            lastIndirection = static_cast<int>(i);
    }
    const auto isWordChar = [](wxUniChar c) { return wxIsalnum(c) || c == '_'; };
    // A trailing "const" after the last indirection, or after the whole type
    // when there is none.
    if (text.EndsWith("const") && text.length() > 5 && !isWordChar(text[text.length() - 6]) &&
        static_cast<int>(text.length()) - 5 > lastIndirection) {
        if (lastIndirection < 0) {
            text.Truncate(text.length() - 5);
            text.Trim(true);
            type = text;
        }
        return true;
    }
    if (lastIndirection >= 0)
        return false;
    for (const char* word : {"constexpr", "const"}) {
        const size_t length = wxStrlen(word);
        if (text.StartsWith(word) && text.length() > length && !isWordChar(text[length])) {
            text = text.Mid(length);
            text.Trim(false);
            type = text;
            return true;
        }
    }
    return false;
}

// The collections that code generation and hand-written code hold the many
// ends of associations in, without their namespace.
bool IsCollectionName(wxString name)
{
    name.Replace("::", ".");
    if (name.Contains("."))
        name = name.AfterLast('.');
    static const char* const kNames[] = {
        "list",      "vector",      "deque",    "set",        "multiset",  "unordered_set",
        "Vector",    "List",        "ArrayList", "LinkedList", "Collection", "Set",
        "HashSet",   "TreeSet",     "SortedSet", "IList",      "ICollection", "IEnumerable",
        "ISet",      "ObservableCollection", "QList", "QVector"};
    for (const char* known : kNames)
        if (name == known)
            return true;
    return false;
}

// What an attribute's type text says of another class it refers to: the
// class's name as written, whether the attribute holds many of them (a
// collection or an array, with the array's fixed count when it has one) and
// whether it holds the object itself rather than a link to it (a C++ or C
// value). Forms: "Customer*" (C++), "Customer" (Java, C#, VB.Net),
// "struct Customer *" (C), "list<Item*>*", "std::vector<Item*>",
// "List<Item>", "List(Of Item)", "Item[]", "Item[5]", "Item(5)",
// "struct Item **" (C's many). An empty name: the type refers to no single
// class (a map, a pointer to a pointer in C++). A collection is one of the
// well-known ones, or with `anyCollection` any generic of one argument (the
// collection type a model's settings name for its generated code).
struct Reference
{
    wxString name;
    bool many = false;
    long count = 0;
    bool byValue = false;
};

Reference ReferenceOf(const wxString& typeText, int language, bool anyCollection)
{
    Reference reference;
    wxString type = typeText;
    type.Trim(true).Trim(false);
    // VB.Net's "As New T(arguments)": the parentheses hold the arguments of
    // the constructor, not an array's bounds.
    const bool constructed = language == kLanguageVBNet && type.StartsWith("New ");
    for (const char* word : {"struct ", "union ", "const ", "New "})
        if (type.StartsWith(word))
            type = type.Mid(wxStrlen(word));
    type = StripWhitespace(type, true);
    // A constant pointer ("Item* const") links to the object all the same.
    if (type.EndsWith("*const"))
        type.Truncate(type.length() - 5);
    if (constructed && type.EndsWith(")")) {
        const int open = type.Find('(', true);
        if (open != wxNOT_FOUND && !type.Mid(open).Lower().StartsWith("(of"))
            type.Truncate(open);
    }
    const auto takeCount = [&](const wxString& inside) {
        reference.many = true;
        long count = 0;
        if (!inside.empty() && inside.ToLong(&count) && count > 0)
            reference.count = count;
    };
    // An array: "[n]" of the brace languages, "(n)" or "()" of VB.Net.
    const int bracket = type.Find('[');
    if (bracket != wxNOT_FOUND && type.Find(']') > bracket) {
        takeCount(type.Mid(bracket + 1, type.Find(']') - bracket - 1));
        type = type.Left(bracket) + type.Mid(type.Find(']') + 1);
    } else if (language == kLanguageVBNet && type.EndsWith(")") && !type.Lower().Contains("(of")) {
        const int open = type.Find('(', true);
        takeCount(type.Mid(open + 1, type.length() - open - 2));
        type.Truncate(open);
    }
    int pointers = 0;
    while (type.EndsWith("*")) {
        type.RemoveLast();
        ++pointers;
    }
    // A collection of one element type.
    wxString inner;
    const int angle = type.Find('<');
    const int of = type.Lower().Find("(of");
    if (angle != wxNOT_FOUND && type.EndsWith(">")) {
        if (!anyCollection && !IsCollectionName(type.Left(angle)))
            return Reference();
        inner = type.Mid(angle + 1, type.length() - angle - 2);
    } else if (language == kLanguageVBNet && of != wxNOT_FOUND && type.EndsWith(")")) {
        if (!anyCollection && !IsCollectionName(type.Left(of)))
            return Reference();
        inner = type.Mid(of + 3, type.length() - of - 4);
    }
    if (!inner.empty()) {
        if (inner.Contains(",") || inner.Contains("<") || inner.Contains("(") || reference.many)
            return Reference();
        reference.many = true;
        type = inner;
        pointers = 0;
        while (type.EndsWith("*")) {
            type.RemoveLast();
            ++pointers;
        }
    }
    if (language == kLanguageCpp || language == kLanguageC) {
        // C writes many links as a pointer to pointers; C++ means by it no
        // single class.
        if (language == kLanguageC && pointers == 2 && !reference.many)
            reference.many = true;
        else if (pointers > 1)
            return Reference();
        reference.byValue = pointers == 0;
    }
    for (const wxUniChar c : type)
        if (!(wxIsalnum(c) || c == '_' || c == ':' || c == '.'))
            return Reference();
    reference.name = type;
    return reference;
}

} // namespace

MModel* AX_ModelBuilder::Model() const
{
    return m_models.GetModel();
}

int AX_ModelBuilder::LanguageOf(const MElement* cls) const
{
    return cls && cls->m_codeLanguage ? cls->m_codeLanguage : m_models.GetCodeLanguage();
}

MElement* AX_ModelBuilder::ResolveName(const MClass* cls, const wxString& name) const
{
    MModel* model = Model();
    // "byte" or "Integer" is the language's own type even where a model
    // holds a class of that name (an earlier import may have made one).
    if (BuiltInTypeOf(LanguageOf(cls), name) == BuiltInType::Keyword)
        return nullptr;
    MElement* found = model->ResolveTypeName(cls, LanguageOf(cls), name, model->GetProperties().importRules);
    found = OwnClassFirst(found, name);
    // Java's java.lang.Object and String, .NET's System.Object: the
    // language's own classes, linked to nothing even where the model holds
    // their source.
    if (found && BuiltInTypeOf(LanguageOf(cls), name) == BuiltInType::Library &&
        BuiltInTypeOf(LanguageOf(cls), model->GetQualifiedName(found, false)) == BuiltInType::Library)
        return nullptr;
    if (!found || LanguageOf(cls) != kLanguageJava || !IsClassKind(found) || name.Contains("::") ||
        name.Contains("."))
        return found;
    // A simple Java name means a class of the file's package, a class it
    // imports or one of java.lang; never a class of the same short name
    // that another package of the imported code holds.
    const auto withoutDesignView = [](wxString path) {
        path.Replace("DesignView::", wxEmptyString, false);
        if (path == "DesignView")
            path.clear();
        return path;
    };
    // The packages the code names lie below the package it is imported into.
    const MElement* target = options.importMode ? model->FindElement(model->GetCodeImportTarget()) : nullptr;
    const wxString targetPath =
        target && target != model->GetRoot() ? withoutDesignView(model->GetQualifiedName(target, false)) : wxString();
    const auto packagePath = [&](const MElement* element) {
        const MElement* package = model->FindElement(element->GetOwnerPackageUuid());
        wxString path = withoutDesignView(package ? model->GetQualifiedName(package, false) : wxString());
        if (!targetPath.empty() && (path == targetPath || path.StartsWith(targetPath + "::")))
            path = path.Mid(std::min(path.length(), targetPath.length() + 2));
        return path;
    };
    const MElement* outermost = model->FindOutermostClass(found);
    const MElement* top = outermost ? outermost : found;
    const wxString foundPackage = packagePath(top);
    if (foundPackage == packagePath(cls) || foundPackage == "java::lang")
        return found;
    const MElement* ownTop = model->FindOutermostClass(cls);
    const wxString imports = (ownTop ? ownTop : cls)->GetImports();
    for (wxString entry : wxSplit(imports, ';', '\0')) {
        entry.Trim(true).Trim(false);
        if (entry == foundPackage + "::*" || entry == foundPackage + "::" + top->m_name ||
            entry == foundPackage + "::" + top->m_name + "::*")
            return found;
    }
    // What lies in the class's own tree of nested classes is always seen.
    if (top == (ownTop ? ownTop : cls))
        return found;
    return nullptr;
}

wxString AX_ModelBuilder::WithoutModuleKeyword(const MClass* cls, const wxString& type) const
{
    if (LanguageOf(cls) != kLanguageC)
        return type;
    // "struct Registry *", "const struct Registry *", "enum Kind": a module
    // has no type of its own, so generation names it through its keyword and
    // a variable of it points to a struct of its name. The model's type is
    // the module's name, which generation gives the keyword and the pointer
    // again. A struct of a module (an inner class) keeps its keyword.
    for (const char* keyword : {"struct ", "enum "}) {
        const int at = type.Find(keyword);
        if (at == wxNOT_FOUND || (at > 0 && type.Mid(0, at).Trim(true) != "const"))
            continue;
        const wxString rest = type.Mid(at + wxString(keyword).length());
        size_t end = 0;
        while (end < rest.length() && (wxIsalnum(rest[end]) || rest[end] == '_'))
            ++end;
        if (end == 0)
            continue;
        const MElement* named = ResolveName(cls, rest.Left(end));
        if (!IsClassKind(named) || static_cast<const MClass*>(named)->IsInnerClass())
            continue;
        const bool isEnum = wxString(keyword) == "enum ";
        if (isEnum != (named->m_stereotype == "enumeration"))
            continue;
        wxString written = type.Left(at) + rest;
        if (!isEnum) {
            const size_t star = written.rfind('*');
            if (star == wxString::npos)
                continue;
            wxString head = written.Left(star);
            head.Trim(true);
            written = head + written.Mid(star + 1);
        }
        return written;
    }
    return type;
}

MElement* AX_ModelBuilder::OwnClassFirst(MElement* found, const wxString& name) const
{
    MModel* model = Model();
    const MElement* target = options.importMode ? model->FindElement(model->GetCodeImportTarget()) : nullptr;
    if (!found || !target || !IsClassKind(found))
        return found;
    const auto below = [&](const MElement* element) {
        for (int depth = 0; element && depth < kMaxOwnerWalk; ++depth) {
            if (element == target)
                return true;
            element = model->FindElement(element->m_ownerUuid);
        }
        return false;
    };
    if (below(found))
        return found;
    // The import's own class of that name, the one whose path ends as the
    // found one's does when there are several.
    const wxString foundName = model->GetQualifiedName(found, false);
    std::vector<MElement*> named;
    std::vector<const MElement*> open{target};
    while (!open.empty()) {
        const auto* container = dynamic_cast<const MContainer*>(open.back());
        open.pop_back();
        if (!container)
            continue;
        for (MElement* member : container->m_members) {
            if (IsClassKind(member) && member->m_name == found->m_name)
                named.push_back(member);
            if (member->IsContainer())
                open.push_back(member);
        }
    }
    MElement* own = nullptr;
    for (MElement* candidate : named) {
        const wxString candidateName = model->GetQualifiedName(candidate, false);
        if (candidateName.EndsWith("::" + foundName) || candidateName.EndsWith(foundName.AfterFirst(':'))) {
            own = candidate;
            break;
        }
        if (!own)
            own = candidate;
    }
    if (own)
        return own;
    // A class of the same simple name elsewhere in the model is another
    // one; only a name the code qualifies reaches outside the import.
    if (!name.Contains("::") && !name.Contains("."))
        return nullptr;
    return found;
}

// --- classes ---

namespace {

// The names of a "::" path, a template's arguments kept whole ("Map<K, a::B>").
std::vector<wxString> ScopeSegments(const wxString& path)
{
    std::vector<wxString> segments;
    wxString current;
    int depth = 0;
    for (size_t i = 0; i < path.length(); ++i) {
        const wxUniChar c = path[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        if (depth == 0 && c == ':' && i + 1 < path.length() && path[i + 1] == ':') {
            if (!current.empty())
                segments.push_back(current);
            current.clear();
            ++i;
            continue;
        }
        current += c;
    }
    if (!current.empty())
        segments.push_back(current);
    return segments;
}

} // namespace


MClass* AX_ModelBuilder::CreateOrFindClass(MElement* root, AN_Class& record, bool fill)
{
    MModel* model = Model();
    if (!model || !root)
        return nullptr;
    const bool rootIsClass = IsClassKind(root);
    if (root->m_kind != MKind::Package && !rootIsClass) {
        Prompt().MessageBox("Root must be a package or a class! [" + root->GetScopedName() + "]",
                            "Problem", wxOK | wxICON_WARNING);
        return nullptr;
    }

    wxString namePath = record.GetQualifiedName();
    if (rootIsClass) {
        namePath = record.GetScopedName();
        if (record.outer) {
            const int separator = namePath.Find("::");
            if (separator != wxNOT_FOUND)
                namePath = namePath.Mid(separator + 2);
        }
    }
    const wxString namespaceText = StripWhitespace(record.namespaceText, true);

    MPackage* target = nullptr;
    if (options.importMode || record.language == kLanguageJava)
        target = model->MakePackagePath(record.packagePath, nullptr, 0);

    // The class is looked for by the packages and classes that hold it,
    // from where it is made: the package of the record's package path, an
    // outer record's class, or the root. A lookup by the model's qualified
    // names would miss a package that the code names after a top-level view
    // ("package DesignView;" read into a model without one) and make the
    // class again on every pass.
    MContainer* owner = target ? static_cast<MContainer*>(target) : dynamic_cast<MContainer*>(root);
    const MElement* start = owner;
    wxString lookPath = target ? record.GetScopedName() : namePath;
    if (rootIsClass) {
        start = root;
        lookPath = namePath;
    } else if (record.outer && !record.outer->modelUuid.empty()) {
        start = model->FindElement(record.outer->modelUuid);
        lookPath = record.name;
    }
    MElement* found = nullptr;
    for (const wxString& segment : ScopeSegments(lookPath)) {
        if (!start)
            break;
        found = model->FindClassInContainer(start, segment, wxString());
        if (!found && start->m_kind == MKind::Package)
            found = model->FindSubPackage(start, segment);
        start = found;
    }
    auto* cls = IsClassKind(found) ? dynamic_cast<MClass*>(found) : nullptr;
    if (!cls) {
        auto made = std::make_unique<MClass>(
            record.keyword == "interface" ? MKind::Interface : MKind::Class, record.name);
        made->NewUuid();
        if (!namespaceText.empty())
            made->SetNamespace(namespaceText);
        if (options.importMode && record.language != m_models.GetCodeLanguage())
            made->m_codeLanguage = record.language;
        if (!owner || !owner->AddOwned(made.get(), true))
            return nullptr;
        cls = made.release();
    }
    MoveInnerClass(cls, record);
    record.modelUuid = cls->m_uuid;
    if (fill)
        BuildClass(cls, record);
    return cls;
}

void AX_ModelBuilder::UpdateClass(MClass* cls, AN_Class& record)
{
    if (!cls || !m_models.FindElement(cls->m_uuid))
        return;
    MoveInnerClass(cls, record);
    BuildClass(cls, record);
}

void AX_ModelBuilder::MoveInnerClass(MClass* cls, const AN_Class& record)
{
    MModel* model = Model();
    if (!model || !cls || !record.outer || record.outer->modelUuid.empty())
        return;
    const wxString& outerUuid = record.outer->modelUuid;
    // Already there: moving would only put it behind its siblings.
    if (cls->m_ownerUuid == outerUuid)
        return;
    wxString description;
    if (!model->MoveElement(cls->m_uuid, outerUuid, false, description))
        Prompt().MessageBox("Inner class move failed!\nInner (" + cls->m_uuid + ")\nUnder (" +
                                outerUuid + ")",
                            "Failed", wxOK | wxCENTRE);
}

void AX_ModelBuilder::BuildClass(MClass* cls, const AN_Class& record)
{
    if (!cls)
        return;
    // A placeholder that code now declares is a class of the model.
    if (cls->HasConstraint(kPlaceholderMark)) {
        cls->SetConstraint(kPlaceholderMark, false, false);
        cls->m_generate = true;
    }
    const wxString stereotype = StereotypeOfKeyword(record.keyword);
    if (!stereotype.empty())
        cls->SetStereotype(stereotype);

    cls->SetTagOrRemove("__K_RE_package", record.packagePath);
    cls->SetImports(record.imports);
    if (options.importMode && !record.headerIncludes.empty())
        cls->SetTagOrRemove("includeh", OwnIncludes(*Model(), record.headerIncludes));
    // The header's own defines: those before its includes where the header
    // text goes, the others after the includes, and those after the class
    // where the text after it goes.
    if (options.importMode && !record.directivesBeforeIncludes.empty())
        cls->SetTagOrRemove("ic_header", record.directivesBeforeIncludes);
    if (options.importMode && !record.directivesAfterIncludes.empty())
        cls->SetTagOrRemove("defineh", record.directivesAfterIncludes);
    if (options.importMode && !record.directivesAfterClass.empty())
        cls->SetTagOrRemove("ic_global", record.directivesAfterClass);
    cls->SetTagOrRemove("using", record.usings);
    cls->SetTagOrRemove("typedefval", record.typedefValue);
    cls->SetTagOrRemove("friend", record.friends);
    cls->SetTagOrRemove("vcflag", record.postKeywordText);
    cls->SetTagOrRemove("vc_preclass", record.preClassText);
    cls->SetDocumentation(record.documentation);
    cls->SetNamespace(StripWhitespace(record.namespaceText, true));
    cls->SetTagOrRemove("ic_condition", record.annotations);
    cls->SetTagOrRemove("ic_annotation", record.precedingText);
    cls->SetTagOrRemove("forward", record.forwardDeclarations);

    ApplyModifiers(cls, record.modifiers);
    if (options.classDetails) {
        BuildAttributes(cls, record);
        BuildOperations(cls, record);
    }

    cls->m_isTemplate = !record.templateParameters.empty();
    if (cls->m_isTemplate) {
        cls->ClearTemplateParameters();
        const bool onlyUnnamed = record.templateParameters.size() == 1 &&
                                 record.templateParameters.front()->name.empty();
        if (!onlyUnnamed) {
            for (const auto& argument : record.templateParameters) {
                auto* parameter = new MParameter(argument->name);
                cls->AddParameter(parameter);
                parameter->m_typeText = argument->type;
                parameter->SetTypeUuid(wxString(), true);
                parameter->m_valueText = LimitValueText(parameter, argument->defaultValue);
            }
        }
    }
    ++count;
}

// --- modifiers and values ---

void AX_ModelBuilder::ApplyModifiers(MElement* element, const std::vector<wxString>& words)
{
    if (!element)
        return;
    element->m_isAbstract = false;
    element->m_isLeaf = false;
    element->m_isPolymorphic = false;
    element->m_changeability = 0;
    element->m_ownerScope = 0;
    element->m_concurrency = 0;
    element->ClearTemplateParameters();

    bool visibilitySeen = false;
    for (const wxString& word : words) {
        if (word == "abstract") {
            element->m_isAbstract = true;
        } else if (word == "leaf" || word == "final") {
            element->m_isLeaf = true;
        } else if (word == "public" || word == "protected" || word == "private") {
            element->m_visibility = word == "public" ? 1 : word == "protected" ? 2 : 3;
            visibilitySeen = true;
        } else if (word == "virtual") {
            element->m_isPolymorphic = true;
        } else if (word == "const" || word == "frozen") {
            element->m_changeability = 1;
        } else if (word == "static") {
            if (element->m_kind == MKind::Class)
                element->SetConstraint("static", true, true);
            else
                element->m_ownerScope = 1;
        } else if (word == "synchronized") {
            element->m_concurrency = 1;
        } else if (word == "typedef" || word == "indexor" || word == "accessor") {
            element->SetConstraint(word, true, true);
        } else if (word == "extern") {
            element->SetConstraint(word, true, m_models.GetCodeLanguage() != kLanguageC);
        } else {
            element->SetConstraint(word, true, false);
        }
    }
    if (!visibilitySeen)
        element->m_visibility = 4;
}

wxString AX_ModelBuilder::LimitValueText(MElement* element, const wxString& text)
{
    if (text.length() > kMaxValueLength)
        return kTooLongValue;
    if (text.length() > kMaxShownValueLength && element)
        element->SetConstraint("vi_suppress_value", true, false);
    return text;
}

// --- members ---

void AX_ModelBuilder::BuildAttributes(MClass* cls, const AN_Class& record)
{
    MModel* model = Model();
    if (!cls || !model)
        return;
    KeptMembers kept;
    kept.Keep(cls->m_attributes);
    cls->ClearAttributes();

    const int language = LanguageOf(cls);
    std::vector<RoleAttribute> roles;
    for (const wxString uuid : LinkList(cls->m_links)) {
        auto* association = dynamic_cast<MAssociation*>(model->FindElement(uuid));
        if (!association || association->m_kind != MKind::Association)
            continue;
        MAssociationEnd* mine = association->GetEndAt(cls->m_uuid);
        MAssociationEnd* far = association->GetOppositeEnd(cls->m_uuid);
        if (!mine || !far)
            continue;
        RoleAttribute role;
        role.association = association;
        role.name = DeclaredName(AssociationTexts().GetRecordAssociationAttribute(*mine, *far),
                                 language);
        role.self = mine->m_typeUuid == far->m_typeUuid;
        if (role.self)
            role.reverseName = DeclaredName(
                AssociationTexts().GetRecordAssociationAttribute(*far, *mine), language);
        if (!role.name.empty() || !role.reverseName.empty())
            roles.push_back(role);
    }

    const wxString prefix = m_models.GetAttributePrefix();
    for (const auto& variable : record.attributes) {
        const wxString name = StripWhitespace(variable->name, true);
        const RoleAttribute* role = nullptr;
        for (const RoleAttribute& candidate : roles)
            if (candidate.name == name || candidate.reverseName == name) {
                role = &candidate;
                break;
            }
        if (role) {
            MAssociation* association = role->association;
            MAssociationEnd* end = role->self && role->reverseName == name
                                       ? association->GetEndAt(cls->m_uuid)
                                       : association->GetOppositeEnd(cls->m_uuid);
            end->SetDocumentation(variable->comment);
            const wxString& type = variable->type;
            const int open = type.Find('<');
            if (open != wxNOT_FOUND && type.EndsWith(">"))
                association->SetConstraintByPrefix("bind ", type.Mid(open), true);
            continue;
        }

        // The prefix is the model's rule for the names it makes: a member
        // written without it keeps its name in code, which the bodies use.
        wxString attributeName = name;
        const bool prefixed = !prefix.empty() && attributeName.StartsWith(prefix);
        if (prefixed)
            attributeName = attributeName.Mid(prefix.length());
        auto* attribute = new MAttribute(attributeName);
        if (std::unique_ptr<MElement> old = kept.Take(attributeName)) {
            attribute->Assign(*old);
            attribute->m_ownerUuid.clear();
        }
        attribute->SetConstraint("noprefix", !prefix.empty() && !prefixed && record.keyword != "enum", false);
        EnsureFreeUuid(*model, *attribute);

        wxString type = variable->type;
        if (!type.empty() && type.EndsWith(":")) {
            type.RemoveLast();
            attribute->SetConstraint("bitfield", true, true);
        } else {
            attribute->SetConstraint("bitfield", false, false);
        }
        // A bit field is documented like any other attribute: the comment the
        // user wrote above it is the latest word.
        attribute->SetDocumentation(variable->comment);
        attribute->SetTagOrRemove("ic_condition", variable->attributeText);
        // Generated code's key line: the multiplicity no declaration states,
        // and for the relationships of an import whether the member is an
        // attribute or holds an association's end.
        // A key line without the word (code generated before the words were
        // written) leaves the multiplicity the attribute had.
        const KeyFacts facts(variable->keyLine);
        if (facts.Kind() == "attr" && facts.HasValue("mult"))
            attribute->m_multiplicity = facts.Value("mult");
        // The pointer generated code put on a member its class cannot hold
        // by value ("Node *m_next", "Node *m_pair[2]", read as "Node*" and
        // "Node[2]*") is no part of the model's type.
        if (facts.Kind() == "attr" && facts.Has("pointer")) {
            const size_t star = type.rfind('*');
            if (star != wxString::npos) {
                wxString head = type.Left(star);
                head.Trim(true);
                type = head + type.Mid(star + 1);
            }
        }
        attribute->SetTagOrRemove(kMemberKeyTag,
                                  facts.Kind() == "attr" || facts.Kind() == "asse" ? variable->keyLine : wxString());
        cls->AddAttribute(attribute, true);
        attribute->m_typeText = type;
        attribute->SetTypeUuid(wxString(), true);
        attribute->m_valueText = LimitValueText(attribute, variable->value);
        ApplyModifiers(attribute, variable->modifiers);
        // A data member the user gave its first value in the class keeps
        // that value live in the declaration, in the form it was written.
        const bool member = attribute->m_ownerScope != 1 && !variable->value.empty();
        attribute->SetConstraint(kMemberInitConstraint, member && variable->initialForm == "=", false);
        attribute->SetConstraint(kMemberBraceInitConstraint, member && variable->initialForm == "{", false);
        const bool isConstexpr = type.StartsWith("constexpr ");
        if (TakeOwnConst(type)) {
            attribute->m_typeText = type;
            attribute->m_changeability = 1;
            // Written back as it was: a constexpr member holds its value in
            // the class.
            if (isConstexpr)
                attribute->SetConstraint("constexpr", true, false);
        }
        // An enum's literals are its values: typed by the enum and as visible
        // as the enum itself, whatever type the parser gave them. The fields of
        // a Java enum are marked and stay ordinary attributes.
        if (record.keyword == "enum" &&
            std::find(variable->modifiers.begin(), variable->modifiers.end(), "enum_attribute") ==
                variable->modifiers.end()) {
            attribute->m_typeText = record.name;
            attribute->m_visibility = 1;
        }
    }
}

void AX_ModelBuilder::BuildOperations(MClass* cls, const AN_Class& record)
{
    if (!cls)
        return;
    KeptMembers kept;
    kept.Keep(cls->m_operations);
    cls->ClearOperations();
    MModel* model = Model();
    if (!model)
        return;

    const bool takeBodies = options.importMode || m_models.IsMethodCodeInModel();
    for (const auto& method : record.operations) {
        auto* operation = new MOperation(method->name);
        // The element key ties a renamed operation to its model identity, but
        // never to a uuid another element already has (a method copied with
        // its key, or a key written twice).
        if (!method->uuid.empty() && !model->FindElement(method->uuid))
            operation->SetUuid(method->uuid);
        if (std::unique_ptr<MElement> old = kept.Take(method->name)) {
            operation->Assign(*old);
            operation->m_ownerUuid.clear();
            operation->ClearTemplateParameters();
        }
        EnsureFreeUuid(*model, *operation);

        operation->m_isQuery = false;
        cls->AddOperation(operation, true);
        operation->m_typeText = WithoutModuleKeyword(cls, method->returnType);
        operation->SetTypeUuid(wxString(), true);
        operation->SetTagOrRemove("ic_condition", method->attributeText);
        operation->SetTagOrRemove("ic_initm", method->initializer);
        operation->SetTagOrRemove("ic_throw", method->throws);
        operation->SetTagOrRemove("implements", method->implements);
        operation->SetTagOrRemove("handles", method->handles);
        operation->SetTagOrRemove("externlib", method->externalLibrary);
        operation->SetTagOrRemove("functempl", method->functionTemplate);
        if (takeBodies)
            operation->m_implementation = method->body;
        operation->SetDocumentation(method->comment);
        ApplyModifiers(operation, method->modifiers);
        operation->m_isQuery = operation->m_changeability == 1;

        for (const auto& argument : method->arguments) {
            auto* parameter = new MParameter(argument->name);
            operation->AddParameter(parameter);
            if (argument->type == "...")
                parameter->SetName(wxString(), true);
            parameter->m_typeText = WithoutModuleKeyword(cls, argument->type);
            parameter->SetTypeUuid(wxString(), true);
            parameter->m_valueText = LimitValueText(parameter, argument->defaultValue);
        }
    }
}

// --- relationships ---

void AX_ModelBuilder::ResolveBaseClasses(MClass* cls, const AX_RelationsTable& table,
                                         std::vector<MClass*>& made)
{
    MModel* model = Model();
    if (!model || !cls || !m_models.FindElement(cls->m_uuid))
        return;
    const AX_RelationsRec* relations = table.Get(cls->m_uuid);
    if (!relations)
        return;
    MPackage* ownPackage = m_models.FindPackage(cls->GetOwnerPackageUuid());
    const int language = LanguageOf(cls);

    const auto resolve = [&](const wxString& written, MElementKind kind) {
        const wxString name = written.empty() ? wxString("empty") : written;
        if (ResolveName(cls, name))
            return;
        // An enum's underlying type ("enum Kind : byte") or a base of the
        // language's library (Java's "extends Object") is no class to make.
        if (BuiltInTypeOf(language, name) != BuiltInType::None)
            return;
        wxString scope;
        wxString simple;
        MModel::SplitScopedName(name, cls->GetNamespace(), scope, simple);
        // A name without a scope belongs with the class's own package, even
        // when an earlier name of the same class named another one.
        MContainer* target = ownPackage;
        wxString namespaceText;
        if (language == kLanguageCpp || language == kLanguageC) {
            namespaceText = scope;
        } else if (!scope.empty()) {
            if (MContainer* outer = ClassOfScope(cls, scope, made))
                target = outer;
            else if (MPackage* scoped = model->MakePackagePath(scope, nullptr, 0))
                target = scoped;
        }
        const wxString args = MModel::SplitTemplateArgs(simple);
        if (!target || model->FindClassInContainer(target, simple, args))
            return;
        MakePlaceholder(*target, kind, simple, args, namespaceText, cls, made);
    };
    for (const AN_Class::BaseClass& base : relations->baseClasses)
        resolve(base.name, MKind::Class);
    for (const wxString& realized : relations->realizations)
        resolve(realized, MKind::Interface);
}

MContainer* AX_ModelBuilder::ClassOfScope(const MClass* cls, const wxString& scope, std::vector<MClass*>& made)
{
    MModel* model = Model();
    wxString path = scope;
    path.Replace(".", "::");
    const std::vector<wxString> segments = ScopeSegments(path);
    if (!model || segments.empty())
        return nullptr;
    // The scope of "Pool.Getter" is a class when its first name is one the
    // code can see, or one the file imports by name ("import a.b.Pool;"):
    // no package is made of it, the placeholder is nested in that class.
    MContainer* container = nullptr;
    MElement* found = ResolveName(cls, segments.front());
    if (IsClassKind(found)) {
        container = static_cast<MClass*>(found);
    } else {
        const MElement* ownTop = model->FindOutermostClass(cls);
        wxString packagePath;
        for (wxString entry : wxSplit((ownTop ? ownTop : cls)->GetImports(), ';', '\0')) {
            entry.Trim(true).Trim(false);
            if (entry.EndsWith("::" + segments.front())) {
                packagePath = entry.Left(entry.length() - segments.front().length() - 2);
                break;
            }
        }
        if (packagePath.empty())
            return nullptr;
        MPackage* package = model->MakePackagePath(packagePath, nullptr, 0);
        if (!package)
            return nullptr;
        container = dynamic_cast<MClass*>(model->FindClassInContainer(package, segments.front(), wxString()));
        if (!container)
            container = MakePlaceholder(*package, MKind::Class, segments.front(), wxString(), wxString(), cls, made);
    }
    for (size_t i = 1; container && i < segments.size(); ++i) {
        auto* inner = dynamic_cast<MClass*>(model->FindClassInContainer(container, segments[i], wxString()));
        container = inner ? inner : MakePlaceholder(*container, MKind::Class, segments[i], wxString(), wxString(), cls, made);
    }
    return container;
}

MClass* AX_ModelBuilder::MakePlaceholder(MContainer& owner, MElementKind kind, const wxString& name,
                                         const wxString& args, const wxString& namespaceText, const MClass* cls,
                                         std::vector<MClass*>& made)
{
    // A name no code of the run declares is the library's (Java's
    // Comparable, a base of another project): the model names it but
    // generating it would hide the library's own.
    auto placeholder = std::make_unique<MClass>(kind, name);
    placeholder->NewUuid();
    placeholder->m_generate = false;
    placeholder->SetConstraint(kPlaceholderMark, true, false);
    placeholder->SetNamespace(namespaceText);
    MModel::ParseTemplateArgs(placeholder.get(), args);
    const int language = LanguageOf(cls);
    if (options.importMode && language != m_models.GetCodeLanguage())
        placeholder->m_codeLanguage = static_cast<unsigned char>(language);
    if (!owner.AddOwned(placeholder.get(), true))
        return nullptr;
    made.push_back(placeholder.get());
    return placeholder.release();
}

void AX_ModelBuilder::ResolveRelationships(MClass* cls, const AX_RelationsTable& table,
                                           std::vector<MElement*>& made)
{
    MModel* model = Model();
    if (!model || !cls || !m_models.FindElement(cls->m_uuid))
        return;
    const AX_RelationsRec* relations = table.Get(cls->m_uuid);
    if (!relations)
        return;
    const bool hasPackage = m_models.FindPackage(cls->GetOwnerPackageUuid()) != nullptr;

    const auto existing = [&](const MElement* target, MElementKind first,
                              MElementKind second) -> MElement* {
        std::vector<MElement*> list;
        model->CollectRelationshipsBetween(cls->m_uuid, target->m_uuid, first, list);
        if (list.empty())
            model->CollectRelationshipsBetween(cls->m_uuid, target->m_uuid, second, list);
        return list.empty() ? nullptr : list.front();
    };
    const auto add = [&](MElement* relationship) -> MElement* {
        if (!cls->AddOwned(relationship, true)) {
            delete relationship;
            return nullptr;
        }
        model->ConnectRelationship(relationship, true);
        made.push_back(relationship);
        return relationship;
    };
    const auto generalization = [&](MElementKind kind, const MElement* target) {
        auto* relationship = new MGeneralization(kind, wxString());
        relationship->NewUuid();
        relationship->m_sourceUuid = cls->m_uuid;
        relationship->m_targetUuid = target->m_uuid;
        return add(relationship);
    };

    for (const AN_Class::BaseClass& base : relations->baseClasses) {
        const wxString name = base.name.empty() ? wxString("empty") : base.name;
        const int open = name.Find('<');
        const wxString args =
            open != wxNOT_FOUND && name.EndsWith(">") ? name.Mid(open) : wxString();
        MElement* found = ResolveName(cls, name);
        if (!found)
            continue;
        MElement* relationship = existing(found, MKind::Generalization, MKind::Realization);
        if (!relationship && hasPackage) {
            const bool realizes =
                found->m_kind == MKind::Interface && cls->m_kind != MKind::Interface;
            relationship =
                generalization(realizes ? MKind::Realization : MKind::Generalization, found);
        }
        if (!relationship)
            continue;
        if (base.modifier.Contains("virtual"))
            relationship->m_isPolymorphic = true;
        if (base.modifier.Contains("public"))
            relationship->m_visibility = 1;
        else if (base.modifier.Contains("protected"))
            relationship->m_visibility = 2;
        else if (base.modifier.Contains("private"))
            relationship->m_visibility = 3;
        if (!args.empty())
            relationship->SetConstraintByPrefix("bind ", args, true);
    }

    for (const wxString& realized : relations->realizations) {
        const wxString name = realized.empty() ? wxString("empty") : realized;
        MElement* found = ResolveName(cls, name);
        if (!found || existing(found, MKind::Realization, MKind::Generalization) || !hasPackage)
            continue;
        if (MElement* relationship = generalization(MKind::Realization, found)) {
            wxString head = name;
            const wxString args = MModel::SplitTemplateArgs(head);
            if (!args.empty())
                relationship->SetConstraintByPrefix("bind ", args, true);
        }
    }

    if (options.importMode && options.classDetails && hasPackage)
        MakeAssociationsFromAttributes(cls, made);

    for (const wxString& used : relations->dependencies) {
        const wxString name = used.empty() ? wxString("empty") : used;
        MElement* found = ResolveName(cls, name);
        if (!found || found == cls || !IsClassKind(found))
            continue;
        std::vector<MElement*> list;
        model->CollectRelationshipsBetween(cls->m_uuid, found->m_uuid, MKind::Dependency, list);
        if (!list.empty() || !hasPackage)
            continue;
        auto* dependency = new MDependency();
        dependency->NewUuid();
        dependency->m_sourceUuid = cls->m_uuid;
        dependency->m_targetUuid = found->m_uuid;
        add(dependency);
    }

    // The dependencies of the class's package, which the key lines of its
    // generated files name; each is made once, owned by the package.
    if (auto* package = m_models.FindPackage(cls->GetOwnerPackageUuid()); package && !cls->IsInnerClass()) {
        for (const wxString& path : relations->packageDependencies) {
            MPackage* target = FindPackageFrom(package, path);
            std::vector<MElement*> list;
            if (!target || target == package)
                continue;
            model->CollectRelationshipsBetween(package->m_uuid, target->m_uuid, MKind::Dependency, list);
            if (!list.empty())
                continue;
            auto* dependency = new MDependency();
            dependency->NewUuid();
            dependency->m_sourceUuid = package->m_uuid;
            dependency->m_targetUuid = target->m_uuid;
            if (!package->AddOwned(dependency, true)) {
                delete dependency;
                continue;
            }
            model->ConnectRelationship(dependency, true);
            made.push_back(dependency);
        }
    }

    // What the key lines said is in the model now; the tag served this run.
    for (size_t i = 0; i < cls->m_attributes.size(); ++i)
        cls->AttributeAt(i)->TakeTaggedValue(kMemberKeyTag);
}

MPackage* AX_ModelBuilder::FindPackageFrom(MPackage* start, const wxString& path) const
{
    MModel* model = Model();
    // The path names the package as the model that was generated named it:
    // below the start package's nearest owner from which it leads somewhere.
    for (MElement* owner = start; owner && owner->m_kind == MKind::Package;
         owner = model->FindElement(owner->m_ownerUuid)) {
        MPackage* found = dynamic_cast<MPackage*>(owner);
        for (const wxString& segment : wxSplit(path, ':', '\0')) {
            if (segment.empty())
                continue;
            found = found ? model->FindSubPackage(found, segment) : nullptr;
        }
        if (found)
            return found;
        if (owner == model->GetRoot())
            break;
    }
    return nullptr;
}

namespace {

// The declaration of a Java field as the user wrote it, without its ";":
// annotations (on its line), visibility, modifiers, type, name and
// initializer.
// The annotations (Java) or attributes (C#) written before a field, on
// one line, with a blank behind them; empty when there are none.
wxString FieldAnnotations(const MAttribute& attribute)
{
    wxString annotations;
    attribute.GetTag("ic_condition", annotations);
    annotations.Replace("\r", " ");
    annotations.Replace("\n", " ");
    annotations.Trim(true).Trim(false);
    return annotations.empty() ? wxString() : annotations + " ";
}

// The field's initial value as the user wrote it; empty when there is none
// or it was too long to keep.
wxString FieldValue(const MAttribute& attribute)
{
    wxString value = attribute.m_valueText;
    value.Trim(true).Trim(false);
    return value == kTooLongValue ? wxString() : value;
}

wxString FieldName(const MAttribute& attribute, const wxString& prefix)
{
    return (attribute.HasConstraint("noprefix") ? wxString() : prefix) + attribute.m_name;
}

wxString JavaFieldDeclaration(const MAttribute& attribute, const wxString& prefix)
{
    static const char* const kVisibility[] = {"", "public ", "protected ", "private ", ""};
    wxString text = FieldAnnotations(attribute);
    text += attribute.m_visibility < 5 ? kVisibility[attribute.m_visibility] : "";
    if (attribute.m_isLeaf || attribute.m_changeability != 0)
        text += "final ";
    for (const char* word : {"transient", "volatile"})
        if (attribute.HasConstraint(word))
            text += wxString(word) + " ";
    text += attribute.m_typeText + " " + (attribute.HasConstraint("noprefix") ? wxString() : prefix) +
            attribute.m_name;
    wxString value = attribute.m_valueText;
    value.Trim(true).Trim(false);
    // A value too long to keep is not in the model to write back.
    if (!value.empty() && value != kTooLongValue)
        text += " = " + value;
    return text;
}

// The declaration of a C# field as the user wrote it, without its ";":
// attributes (on its line), visibility, "internal", "readonly", "volatile",
// type, name and initializer. A field that holds objects cannot be "const":
// read-only is "readonly".
wxString CSharpFieldDeclaration(const MAttribute& attribute, const wxString& prefix)
{
    static const char* const kVisibility[] = {"", "public ", "protected ", "private ", ""};
    wxString text = FieldAnnotations(attribute);
    text += attribute.m_visibility < 5 ? kVisibility[attribute.m_visibility] : "";
    if (attribute.HasConstraint("internal"))
        text += "internal ";
    if (attribute.m_changeability != 0)
        text += "readonly ";
    if (attribute.HasConstraint("volatile"))
        text += "volatile ";
    text += attribute.m_typeText + " " + FieldName(attribute, prefix);
    const wxString value = FieldValue(attribute);
    if (!value.empty())
        text += " = " + value;
    return text;
}

// The declaration of a VB.Net field as the user wrote it: its access word
// (or "Dim"), "ReadOnly", "WithEvents", name, "As" and type ("New T" for
// one made with it) and initializer.
wxString VBNetFieldDeclaration(const MAttribute& attribute, const wxString& prefix)
{
    static const char* const kAccess[] = {"", "Public ", "Protected ", "Private ", "Friend "};
    wxString text;
    if (attribute.HasConstraint("dim"))
        text += "Dim ";
    else if (attribute.HasConstraint("friend"))
        text += attribute.m_visibility == 2 ? "Protected Friend " : "Friend ";
    else
        text += attribute.m_visibility < 5 ? kAccess[attribute.m_visibility] : "";
    if (attribute.m_changeability != 0)
        text += "ReadOnly ";
    if (attribute.HasConstraint("withevents"))
        text += "WithEvents ";
    text += FieldName(attribute, prefix) + " As " + attribute.m_typeText;
    const wxString value = FieldValue(attribute);
    if (!value.empty())
        text += " = " + value;
    return text;
}

} // namespace

void AX_ModelBuilder::MakeAssociationsFromAttributes(MClass* cls, std::vector<MElement*>& made)
{
    MModel* model = Model();
    if (!model || !cls)
        return;
    const int language = LanguageOf(cls);
    // The association made for the member whose key line pairs with this
    // one (generated code of an association navigable both ways names the
    // other member's end): the member here is its way back. Self-associations
    // too: both members stand in the one class.
    const auto pairedWith = [&](const MClass* far, const wxString& pairing) -> MAssociation* {
        for (const wxString uuid : LinkList(far->m_links)) {
            auto* association = dynamic_cast<MAssociation*>(model->FindElement(uuid));
            wxString tag;
            if (association && association->m_kind == MKind::Association &&
                association->GetTag(kPairingTag, tag) && tag == pairing &&
                association->m_end1.m_typeUuid == far->m_uuid && association->m_end2.m_typeUuid == cls->m_uuid &&
                association->m_end1.m_name.empty() && !association->m_end1.m_navigable)
                return association;
        }
        return nullptr;
    };
    // Code without such key lines: an association the far class made for its
    // own attribute, still without a role at this class.
    const auto madeFrom = [&](const MClass* far) -> MAssociation* {
        if (far == cls)
            return nullptr;
        for (const wxString uuid : LinkList(far->m_links)) {
            auto* association = dynamic_cast<MAssociation*>(model->FindElement(uuid));
            wxString pairing;
            if (!association || association->m_kind != MKind::Association ||
                association->GetTag(kPairingTag, pairing))
                continue;
            MAssociationEnd* atFar = association->GetEndAt(far->m_uuid);
            MAssociationEnd* atThis = association->GetOppositeEnd(far->m_uuid);
            if (atFar && atThis && atThis->m_typeUuid == cls->m_uuid && atFar->m_name.empty() &&
                !atFar->m_navigable && !atThis->m_name.empty() && atThis->m_navigable)
                return association;
        }
        return nullptr;
    };

    std::vector<MAttribute*> attributes;
    for (size_t i = 0; i < cls->m_attributes.size(); ++i)
        attributes.push_back(cls->AttributeAt(i));
    for (MAttribute* attribute : attributes) {
        wxString keyLine;
        attribute->GetTag(kMemberKeyTag, keyLine);
        const KeyFacts facts(keyLine);
        // Generated code says which of its members are attributes and which
        // hold the ends of associations. Code written by hand is read by its
        // types: C and VB.Net hold their links in forms too loose for that
        // (a pointer per module, a field of any type).
        const bool role = facts.Kind() == "asse";
        if (facts.Kind() == "attr" || attribute->m_name.empty())
            continue;
        if (!role && (attribute->m_ownerScope != 0 || language == kLanguageC))
            continue;
        const Reference reference = ReferenceOf(attribute->m_typeText, language, role);
        // A C++ member by value is part of the object, not a link to another,
        // unless generated code says it is the part of a composition.
        if (reference.name.empty() || (reference.byValue && !role))
            continue;
        auto* far = dynamic_cast<MClass*>(ResolveName(cls, reference.name));
        // Enumerations and type definitions are values, not objects to link.
        if (!far || !IsClassKind(far) || far->m_stereotype == "enumeration" || far->m_stereotype == "typedef")
            continue;

        MAssociationEnd farRole(attribute->m_name);
        farRole.m_typeUuid = far->m_uuid;
        farRole.m_navigable = true;
        farRole.m_multiplicity = facts.HasValue("mult") ? facts.Value("mult")
                                 : reference.many && reference.count > 0
                                     ? wxString::Format("%ld", reference.count)
                                 : reference.many ? wxString("*")
                                                  : wxString("1");
        farRole.m_visibility = attribute->m_visibility;
        farRole.m_documentation = attribute->m_documentation;
        farRole.SetConstraint("noprefix", attribute->HasConstraint("noprefix"), false);
        // A C++ member written by hand keeps its declaration: its bodies use
        // the container it names ("std::vector<Node*>"), not the one the
        // model would choose.
        // Generated code says so of a declaration that was the end's own.
        const bool asWritten = !role || facts.Has("declared");
        if (language == kLanguageCpp && asWritten) {
            const wxString prefix = m_models.GetAttributePrefix();
            farRole.m_codeType = attribute->m_typeText + " " +
                                 (attribute->HasConstraint("noprefix") ? wxString() : prefix) +
                                 attribute->m_name;
        }
        // So does a Java field: its collection ("List<Item>") and the object
        // it starts with ("new ArrayList<>()") are the user's choice, which
        // the bodies rely on.
        if (language == kLanguageJava && asWritten)
            farRole.m_codeType = JavaFieldDeclaration(*attribute, m_models.GetAttributePrefix());
        // And a C# or VB.Net field ("List<Item> items = new List<Item>()").
        if (language == kLanguageCSharp && asWritten)
            farRole.m_codeType = CSharpFieldDeclaration(*attribute, m_models.GetAttributePrefix());
        if (language == kLanguageVBNet && asWritten)
            farRole.m_codeType = VBNetFieldDeclaration(*attribute, m_models.GetAttributePrefix());
        const wxString aggregation = facts.Value("aggregation");
        const unsigned char ownAggregation = aggregation == "composite" ? 2 : aggregation == "shared" ? 1 : 0;
        const wxString with = role ? facts.Value("with") : wxString();
        if (MAssociation* paired = with.empty() ? nullptr : pairedWith(far, with + " " + facts.Key())) {
            // Made for the far class's member: its own end, at the far
            // class, is the role this member holds.
            MAssociationEnd& farEnd = paired->m_end1;
            farEnd.m_name = farRole.m_name;
            farEnd.m_navigable = true;
            farEnd.m_multiplicity = farRole.m_multiplicity;
            farEnd.m_visibility = farRole.m_visibility;
            farEnd.m_documentation = farRole.m_documentation;
            farEnd.SetConstraint("noprefix", farRole.HasConstraint("noprefix"), false);
            farEnd.m_codeType = farRole.m_codeType;
            if (ownAggregation)
                paired->m_end2.m_aggregation = ownAggregation;
            paired->TakeTaggedValue(kPairingTag);
        } else if (MAssociation* back = with.empty() ? madeFrom(far) : nullptr) {
            MAssociationEnd* farEnd = back->GetEndAt(far->m_uuid);
            farEnd->m_name = farRole.m_name;
            farEnd->m_navigable = true;
            farEnd->m_multiplicity = farRole.m_multiplicity;
            farEnd->m_visibility = farRole.m_visibility;
            farEnd->m_documentation = farRole.m_documentation;
            farEnd->SetConstraint("noprefix", farRole.HasConstraint("noprefix"), false);
            farEnd->m_codeType = farRole.m_codeType;
            if (ownAggregation)
                back->GetOppositeEnd(far->m_uuid)->m_aggregation = ownAggregation;
        } else {
            auto association = std::make_unique<MAssociation>(MKind::Association, wxString());
            association->NewUuid();
            MAssociationEnd own{wxString()};
            own.m_typeUuid = cls->m_uuid;
            own.m_aggregation = ownAggregation;
            association->SetEnd1(own);
            association->SetEnd2(farRole);
            // The member of the far class that will pair with this one.
            if (!with.empty())
                association->SetTag(kPairingTag, facts.Key() + " " + with);
            if (!cls->AddOwned(association.get(), true))
                continue;
            model->ConnectRelationship(association.get(), true);
            made.push_back(association.release());
        }
        cls->RemoveAttribute(attribute, true);
        delete attribute;
    }
}
