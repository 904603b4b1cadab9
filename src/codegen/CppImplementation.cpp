// The C++ implementation file: includes, static member definitions and the
// operation definitions with their bodies in METHOD blocks.

#include "codegen/AX_CppSourceData.h"
#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/GeneratorHelpers.h"
#include "codegen/JavaCSharpShared.h"
#include "codegen/SourceBytes.h"
#include "codegen/SourceLanguages.h"
#include "codegen/SourcePaths.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/MAssociation.h"
#include "model/MClass.h"
#include "model/MDirectedRelationship.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MTextUtil.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <unistd.h>

namespace {

// Names of standard containers whose header is included in angle brackets.
const char* const kContainerTemplates[] = {
    "vector", "deque", "list", "slist", "bit_vector", "set", "map", "multiset", "multimap",
    "hash_set", "hash_map", "hash_multiset", "hash_multimap", "hash", "Character_Traits",
    "char_traits", "basic_string", "rope", "stack", "queue", "priority_queue", "bitset", "pair",
    "string"};

} // namespace

// Compares the bare name exactly, so "std::vector" and "vector<int>" do not match.
// RelatedHeaderName relies on this table alone to choose angle brackets.
bool AX_GeneModuleCpp::IsContainerTemplate(const wxString& name)
{
    for (const char* container : kContainerTemplates)
        if (name == container)
            return true;
    return false;
}

// This table overlaps with the one above but also has forward_list and the unordered sets.
// FormatHeaderIncludes accepts a name found in either; adding a name here does not affect
// RelatedHeaderName.
bool AX_GeneModuleCpp::IsStandardContainer(const wxString& name)
{
    static const char* const kContainers[] = {
        "vector", "deque", "list", "forward_list", "set", "multiset", "unordered_set",
        "unordered_multiset", "stack", "queue", "priority_queue"};
    for (const char* container : kContainers)
        if (name == container)
            return true;
    return false;
}

// Rewrites the whole file while carrying the user's blocks over. The old blocks are read before
// the output is opened on the same path, so a file with invalid blocks is left as it was. The
// result is true also when the class needs no implementation file.
bool AX_GeneModuleCpp::WriteImplementationFile(MClass& cls)
{
    ClassNameScope scope(m_names, Models());
    AX_CppSourceData keeper;
    const wxString headerExtension = Models().GetHeaderExtension();
    wxString extension = Models().GetImplementationExtension();
    // FormatOperationDefinition reads this flag, so it has to be set before the definitions are
    // written.
    m_docInImplementation = Models().IsDocInImplementation();
    EnsureDotExtension(extension, ".cpp");
    const wxString path = GetElementSourcePath(cls, cls.m_implFile, extension);

    // A file from an earlier run would still hold definitions that the class no longer has, so it
    // is moved to the backup instead of staying in place.
    if (NeedsNoImplementation(cls)) {
        if (FileExists(path))
            MoveToBackup(path);
        return true;
    }

    LoadTemplate("code_cpp", 2);
    m_lastFile = path;
    m_removedMethods = false;
    if (!MakeDirectoryPath(DirectoryOf(path))) {
        m_lastError = "Cannot create the directory of " + path;
        return false;
    }
    const bool isNew = !FileExists(path);
    // The read is tried only for an existing file. Going on after a failure would overwrite user
    // code that could not be recovered from the blocks.
    if (!isNew && !keeper.ReadImplementation(path)) {
        m_lastError = "The user blocks of " + path + " are not valid";
        return false;
    }
    if (!OpenOutput(path))
        return false;
    // Line ends follow what the keeper found, so rewriting a file does not change every line of
    // it.
    SetOutputCrLf(keeper.UsesCrLf());

    const wxDateTime now = Clock::Now();
    const wxString dateTime = now.Format("%d %b %Y %H:%M");
    const wxString date = now.Format("%d %b %Y");
    const wxString fileName = FileNameOf(path);
    const wxString description = "See header for description";

    AX_CodeTemplate& codeTemplate = ImplementationTemplate();
    codeTemplate.SetFileName(fileName);
    codeTemplate.SetMarkers(MarkerLevelName());
    codeTemplate.SetLanguage("C++");
    // The template is applied only after its file name, markers and language are set. If it
    // reports an error, the fallback head is written and the tail at the end of the file is left
    // out.
    codeTemplate.Apply();
    const bool templated = codeTemplate.GetError().empty();
    Write(templated ? codeTemplate.GetHead()
                    : FallbackHead(codeTemplate, wxString(), fileName, dateTime));

    if (m_markerLevel != 0) {
        wxString content;
        // An existing file gets its own block text back, even if that is empty. The description
        // banner is only the first content of a new file, at marker level 2 and without a usable
        // template.
        if (!isNew)
            content = keeper.GetHeaderC();
        else if (!templated && m_markerLevel == 2)
            content = FormatDescriptionBanner(description, date);
        Write("//#UBLK-BEG-HEADERC\n" + content + "//#UBLK-END-HEADERC\n\n");
    }
    const wxString headerC = TagValue(cls, "ic_headerc");
    if (!headerC.empty())
        Write(headerC + "\n\n");
    // A template's implementation is included at the end of its header and
    // also compiles on its own: it includes the header, and its guard keeps
    // the definitions from being read twice.
    const bool isTemplate = IsTemplate(cls);
    const wxString tag = cls.GetNamespaceTag();
    // The namespace tag goes in front of the file name, so two templates with the same file name
    // in different namespaces get different guards.
    const wxString guard =
        "_" + AX_CodeTemplate::MakeGuardName((tag.empty() ? wxString() : tag + "_") + fileName) + "_";
    if (isTemplate)
        Write("#ifndef " + guard + "\n#define " + guard + "\n\n");
    Write(FormatRelatedIncludes(cls));

    {
        wxString headerName;
        wxString headerExt;
        // A source file set on the class decides both the name and the extension, and one without
        // an extension stays so. Otherwise both come from the qualified name, with ".h" as the
        // default.
        if (!cls.m_sourceFile.empty()) {
            headerName = BaseNameOf(cls.m_sourceFile);
            const wxString ext = ExtensionOf(cls.m_sourceFile);
            headerExt = ext.empty() ? wxString() : "." + ext;
        } else {
            headerName = BaseNameOf(MakeSourceFilePath(SourceQualifiedName(cls), headerExtension));
            headerExt = headerExtension;
            EnsureDotExtension(headerExt, ".h");
        }
        wxString ownExtension = headerExtension;
        EnsureDotExtension(ownExtension, ".h");
        // Replaces the plain name with a path relative to this implementation file where there is
        // one; if not, the name found above stays. The extension is added separately when the line
        // is written.
        RelativeHeaderName(path, GetElementSourcePath(cls, cls.m_sourceFile, ownExtension), headerName);
        if (!RootHasConstraint("no_include") && !cls.HasConstraint("no_include"))
            Write("#include \"" + headerName + headerExt + "\"\n");
        Write("\n");
    }
    const wxString includes = FormatImports(wxString(), "#include", "<>", TagValue(cls, "includec"));
    if (!includes.empty())
        Write(includes + "\n\n");
    Write("\n");
    // The namespace opens after the includes above, because a header read inside it would declare
    // its contents there. The using lines come after the opening and so act only within the
    // namespace.
    Write(FormatNamespaceOpening(tag));
    const wxString usings = FormatImports(wxString(), "using", "namespace", TagValue(cls, "using"));
    if (!usings.empty())
        Write(usings + "\n\n");
    // This step takes the kept bodies out of the keeper. It must come before the GLOBALC block,
    // which reports the bodies nobody took: asking earlier would list live methods as removed.
    Write(FormatClassImplementation(cls, keeper));
    Write(FormatNamespaceClosing(tag));

    m_removedMethods = false;
    if (m_markerLevel != 0) {
        Write("//#UBLK-BEG-GLOBALC\n" + keeper.GetGlobalC());
        // Bodies whose operations are gone from the model are written into the user's own block,
        // so their code is not lost with the operation.
        const wxString report = AppendRemovedMethodsC(keeper.UnclaimedMethodBlocks(), "//");
        if (!report.empty())
            Write(report + "\n");
        Write("//#UBLK-END-GLOBALC\n\n");
    }
    const wxString globalC = TagValue(cls, "ic_globalc");
    if (!globalC.empty())
        Write(globalC + "\n");
    if (isTemplate)
        Write("#endif // " + guard + "\n\n");
    if (templated)
        Write(codeTemplate.GetTail());
    return CloseOutput();
}

// Gives the text that ends the declaration, such as " = delete", or nothing. Callers treat a
// non-empty result as "no body and no separate definition". With both constraints set, "delete"
// wins because it is tested first.
wxString DefinitionInDeclaration(const MClass& cls, const MOperation& operation)
{
    if (operation.HasConstraint("delete"))
        return " = delete";
    if (!operation.HasConstraint("default"))
        return wxString();
    // Only special members and comparisons can be defaulted; "default" on
    // any other operation is a Java interface's method with its own body.
    wxString name = operation.m_name;
    if (name == cls.m_name || AX_GeneModuleBase::IsDestructorName(cls.m_name, name))
        return " = default";
    // On a match StartsWith stores the rest in `name`: "operator ==" leaves " ==", which is
    // trimmed to "==" and found in the list. "operator+" leaves "+", which is not in the list, so
    // the operation keeps an ordinary body.
    if (!name.StartsWith("operator", &name))
        return wxString();
    name.Trim(false);
    for (const char* symbol : {"=", "==", "!=", "<", ">", "<=", ">=", "<=>"})
        if (name == symbol)
            return " = default";
    return wxString();
}

// The plain constraint is tested before the one with a condition. No closing bracket is added to
// the condition, so the text found after the prefix has to bring its own.
wxString NoexceptSpecifier(const MOperation& operation)
{
    if (operation.HasConstraint("noexcept"))
        return " noexcept";
    const wxString condition = operation.GetConstraintByPrefix("noexcept(");
    return condition.empty() ? wxString() : " noexcept(" + condition;
}

// The order of the branches matters: no result first, then types that cannot be made, then
// references, then explicit constructors. The text has no newline after the closing brace; callers
// add what they need.
wxString PlaceholderBody(const wxString& returnType, const wxString& unit, bool oneLine, StubValue value)
{
    wxString type = returnType;
    type.Trim(true).Trim(false);
    wxString statements;
    if (type.empty() || type == "void" || type == "auto" || type == "decltype(auto)") {
        // Nothing to return; a deduced type is then void.
    } else if (value == StubValue::None && !type.EndsWith("*")) {
        // No object of the type can be made here: the call fails loudly
        // instead of returning.
        statements = unit + "throw 0;\n";
    } else if (type.EndsWith("&")) {
        // A reference needs an object that outlives the call.
        wxString referenced = type;
        // "Node&&" becomes "static Node value{};" followed by "return
        // static_cast<Node&&>(value);". The cast is needed since a named object does not bind to
        // an rvalue reference; for "Node&" the plain name is returned.
        const bool rvalue = referenced.EndsWith("&&");
        while (referenced.EndsWith("&"))
            referenced.RemoveLast();
        referenced.Trim(true);
        statements = unit + "static " + referenced + " value{};\n" + unit +
                     (rvalue ? "return static_cast<" + type + ">(value);\n" : wxString("return value;\n"));
    } else if (value == StubValue::Named) {
        // An explicit default constructor is not called by "{}" alone.
        wxString named = type;
        // The form "Type{}" takes no qualifiers in front of or behind the type, so "const Node"
        // and "Node const" both become "return Node{};". On an object returned by value the
        // qualifier is not needed to build it.
        for (const wxString& word : {wxString("const "), wxString("volatile ")})
            while (named.StartsWith(word))
                named = named.Mid(word.length()).Trim(false);
        while (named.EndsWith(" const") || named.EndsWith(" volatile"))
            named = named.BeforeLast(' ').Trim(true);
        statements = unit + "return " + named + "{};\n";
    } else {
        statements = unit + "return {};\n";
    }
    if (!oneLine)
        return "{\n" + statements + "}";
    // "return {};" on its own indented line becomes "{ return {}; }": the newline turns into the
    // space before the brace and the indent is trimmed. Without statements the result is "{}".
    statements.Replace("\n", " ");
    statements.Trim(false);
    return statements.empty() ? wxString("{}") : "{ " + statements + "}";
}

// `name` must already hold a usable header name. It is left as it is when the including file is
// unknown, when it contains template brackets or when no relative path is found.
void RelativeHeaderName(const wxString& fromFile, const wxString& headerFile, wxString& name)
{
    if (fromFile.empty() || name.Contains("<"))
        return;
    const wxString relative = IncludePathBetween(fromFile, headerFile);
    if (relative.empty())
        return;
    const wxString extension = ExtensionOf(headerFile);
    // The extension is cut off because callers append it again: "../model/Node.h" has 15
    // characters, and taking away the "h" and the dot leaves the 13 of "../model/Node".
    name = extension.empty() || !relative.EndsWith("." + extension)
               ? relative
               : relative.Left(relative.length() - extension.length() - 1);
}

// Gives the name relative to the configured source directory and the extension without its dot.
// With "/src" as that directory, "/src/model/Node.h" gives "model/Node" and "h".
void HeaderNameOfSourceFile(const wxString& sourceFile, wxString& name, wxString& extension)
{
    const AX_ConfigRec* settings = AX_ConfigRec::Current();
    // Without settings or a source directory nothing can be cut off, and the plain base name is
    // the result. A file outside that directory is treated the same way.
    wxString baseSourceDir = settings ? settings->sourceDir : wxString();
    StripTrailingSeparator(baseSourceDir);
    const wxString expanded = ExpandSourcePath(sourceFile);
    wxString directory = DirectoryOf(expanded);
    StripTrailingSeparator(directory);
    name = BaseNameOf(expanded);
    extension = ExtensionOf(expanded);
    const size_t at = baseSourceDir.empty() ? wxString::npos : directory.find(baseSourceDir);
    if (at != wxString::npos) {
        wxString rest = directory.Left(at) + directory.Mid(at + baseSourceDir.length());
        if (rest.StartsWith("/"))
            rest = rest.Mid(1);
        if (!rest.empty())
            name = rest + "/" + name;
    }
}

// Finds how one file includes the header of another element. When `angled` comes back true,
// callers leave the extension out of the line.
void AX_GeneModuleCpp::RelatedHeaderName(const MElement& related, const wxString& fromFile,
                                         wxString& name, wxString& extension, bool& angled) const
{
    wxString full;
    if (!related.m_sourceFile.empty()) {
        HeaderNameOfSourceFile(related.m_sourceFile, name, extension);
        full = ExpandSourcePath(related.m_sourceFile);
    } else {
        full = MakeSourceFilePath(SourceQualifiedName(related),
                                  GetSourceExtension(Models(), related.m_codeLanguage, false));
        name = BaseNameOf(full);
        extension = ExtensionOf(full);
    }
    // The name set above serves as the fallback and is replaced only if a relative path exists.
    // `full` must therefore hold the whole path, not just the name.
    RelativeHeaderName(fromFile, full, name);
    if (!extension.empty())
        extension = "." + extension;
    EnsureDotExtension(extension, ".h");

    angled = false;
    // Template arguments are not part of a file name: "vector<int>" becomes "vector" and is
    // angled, while "Stack<T>" becomes "Stack" and stays in quotes.
    const size_t bracket = name.find('<');
    if (bracket != wxString::npos) {
        name = name.Left(bracket);
        angled = IsContainerTemplate(name);
    }
}

// Works in two passes, first over the relationships of the class and then over the classes its
// members name. Both record header names in `included`, so the second pass adds only what the
// first did not write.
wxString AX_GeneModuleCpp::FormatRelatedIncludes(const MClass& cls) const
{
    if (RootHasConstraint("no_include") || cls.HasConstraint("no_include"))
        return wxString();
    wxString implementationExtension = Models().GetImplementationExtension();
    EnsureDotExtension(implementationExtension, ".cpp");
    const wxString including = GetElementSourcePath(cls, cls.m_implFile, implementationExtension);
    std::set<wxString> handled;
    std::set<wxString> included;
    wxString lines;
    for (const wxString uuid : cls.m_links) {
        MElement* relationship = Models().FindElement(uuid);
        // Putting the uuid into `handled` is part of the test: a relationship that is linked twice
        // fails the second insertion and is skipped.
        if (!relationship || !relationship->m_generate ||
            relationship->HasConstraint("no_include") || !handled.insert(uuid).second)
            continue;
        wxString relatedUuid;
        if (relationship->m_kind == MKind::Association ||
            relationship->m_kind == MKind::CommunicationPath) {
            auto* association = dynamic_cast<MAssociation*>(relationship);
            const MAssociationEnd* far = association ? association->GetOppositeEnd(cls.m_uuid) : nullptr;
            if (far)
                relatedUuid = far->m_typeUuid;
        } else if (const auto* directed = dynamic_cast<MDirectedRelationship*>(relationship)) {
            relatedUuid = directed->m_targetUuid;
        }
        // A directed relationship that points at this class has its own uuid as the target, so
        // incoming ones drop out here, as do associations of the class with itself.
        if (relatedUuid.empty() || relatedUuid == cls.m_uuid)
            continue;
        const MElement* related = FindClassifier(relatedUuid);
        const auto* relatedClass = dynamic_cast<const MClass*>(related);
        // A nested class has no header of its own. If a member names it, the second pass below
        // includes the header of its outermost class.
        if (!relatedClass ||
            (related->m_kind != MKind::Class && related->m_kind != MKind::Interface) ||
            relatedClass->IsInnerClass() || !related->m_generate || related == &cls)
            continue;

        wxString name;
        wxString extension;
        bool angled = false;
        RelatedHeaderName(*related, including, name, extension, angled);
        if ((IsTemplate(cls) && related->m_name == cls.m_name) ||
            !included.insert(name).second)
            continue;
        lines += angled ? "#include <" + name + ">\n" : "#include \"" + name + extension + "\"\n";
    }

    // The classes the members name, by uuid or by text only: the operation
    // definitions take and return them by value, and the bodies use what
    // the header only declares.
    ClassNameScope scope(m_names, Models());
    const MClass* self = OutermostClass(cls);
    for (const MClass* used : UsedClasses(cls)) {
        // The outermost class is the one that has a header. Types nested in this class lead back
        // to `self` and need no include here, as the implementation file includes its own header
        // separately.
        const MClass* holder = OutermostClass(*used);
        if (holder == self || !holder->m_generate ||
            (IsTemplate(cls) && holder->m_name == cls.m_name))
            continue;
        wxString name;
        wxString extension;
        bool angled = false;
        RelatedHeaderName(*holder, including, name, extension, angled);
        if (!included.insert(name).second)
            continue;
        lines += angled ? "#include <" + name + ">\n" : "#include \"" + name + extension + "\"\n";
    }
    return lines.empty() ? wxString() : lines + "\n";
}

// Returns each class once, in the order of first mention. The result may contain nested classes
// and the class itself, so the caller has to sort those out.
std::vector<const MClass*> AX_GeneModuleCpp::UsedClasses(const MClass& cls) const
{
    ClassNameScope scope(m_names, Models());
    std::vector<const MClass*> used;
    const auto note = [&](const MClass* other) {
        if (other && std::find(used.begin(), used.end(), other) == used.end())
            used.push_back(other);
    };
    ForEachTypedElement(cls, [&](const MElement& typed) {
        for (const TypeReference& reference : Names().References(cls, typed))
            note(reference.cls);
    });
    for (const javacs::MissingOperation& missing : javacs::OperationsToImplement(Models(), cls, true)) {
        // The types of a missing operation are looked up from the interface that declares it,
        // since its names were written in that place and may mean something else, or nothing, in
        // the realizing class.
        const auto* owner = dynamic_cast<const MClass*>(Models().FindElement(missing.operation->m_ownerUuid));
        if (!owner)
            continue;
        for (const TypeReference& reference : Names().References(*owner, *missing.operation))
            note(reference.cls);
        for (const auto& parameter : missing.operation->m_parameters)
            for (const TypeReference& reference : Names().References(*owner, *parameter))
                note(reference.cls);
    }
    // The definitions of nested classes go into the same implementation file, so what they use
    // must be included there too.
    for (const MElement* member : cls.m_members)
        if ((member->m_kind == MKind::Class || member->m_kind == MKind::Interface) && member->m_generate)
            if (const auto* nested = dynamic_cast<const MClass*>(member))
                for (const MClass* other : UsedClasses(*nested))
                    note(other);
    return used;
}

// Writes static members first, then the nested classes, then the operations of the class itself.
// FormatNestedImplementations calls back here for each nested class, so every level follows the
// same order and draws on the same keeper.
wxString AX_GeneModuleCpp::FormatClassImplementation(MClass& cls, AX_CppSourceData& keeper)
{
    wxString text;
    const wxString statics = FormatStaticMemberDefinitions(cls);
    if (!statics.empty())
        text += "\n// Static members\n" + statics + "\n\n";
    // Each value selects the members of one visibility, so the output is grouped by it and keeps
    // the model's order within a group. A member whose visibility is not in this array would not
    // be written at all.
    static const int kOrder[] = {1, 4, 0, 2, 3};
    for (const int v : kOrder)
        text += FormatNestedImplementations(cls, v, keeper);
    for (const int v : kOrder)
        text += FormatOperationDefinitions(cls, v, keeper);
    return text;
}

wxString AX_GeneModuleCpp::FormatNestedImplementations(MClass& cls, int visibility,
                                                       AX_CppSourceData& keeper)
{
    wxString text;
    for (MElement* member : cls.m_members) {
        if ((member->m_kind != MKind::Class && member->m_kind != MKind::Interface) ||
            !member->m_generate || member->m_visibility != visibility)
            continue;
        if (auto* nested = dynamic_cast<MClass*>(member))
            text += FormatClassImplementation(*nested, keeper);
    }
    return text;
}

// Gives one definition per line. A static int "count" with the value "0" in class Grid gives "int
// Grid::count = 0;" when no member prefix applies.
wxString AX_GeneModuleCpp::FormatStaticMemberDefinitions(const MClass& cls) const
{
    const wxString prefix = Models().GetAttributePrefix();
    wxString text;
    for (const auto& owned : cls.m_attributes) {
        const MElement& attribute = *owned;
        // A constexpr member has its value in the class and needs no
        // definition.
        if (!attribute.m_generate || attribute.m_ownerScope != 1 || attribute.HasConstraint("constexpr"))
            continue;
        if (IsTemplate(cls))
            text += FormatTemplateParameters(cls, false) + "\n";
        wxString type = DefaultAttributeType(attribute);
        wxString name = attribute.m_name;
        // The array part has to follow the name in a C++ declaration: type "int[3]" with name
        // "table" is written as "int Grid::table[3]".
        SplitArraySuffix(type, name);
        // The definition repeats the declaration's qualifiers, or the two
        // would declare different types.
        if (attribute.m_changeability != 0 && !TypeSaysConst(type))
            text += "const ";
        if (attribute.HasConstraint("volatile"))
            text += "volatile ";
        text += type + " " + ElementNamespacedName(cls) + FormatTemplateArguments(cls) + "::";
        // A name that starts with a bracket is a whole declarator, such as "(*handler)(int)". A
        // prefix in front of the bracket would not become part of the name.
        if (!name.empty() && !name.StartsWith("("))
            text += MemberPrefix(prefix, attribute);
        text += name;
        if (!attribute.m_valueText.empty())
            text += " = " + attribute.m_valueText;
        text += ";\n";
    }
    return text;
}

// Tells PlaceholderBody how a value of the result type can be made. Braces is also the answer when
// the owner or the class of the result is unknown, which covers built-in types.
StubValue AX_GeneModuleCpp::ReturnedValue(const MOperation& operation) const
{
    const auto* owner = dynamic_cast<const MClass*>(Models().FindElement(operation.m_ownerUuid));
    if (!owner)
        return StubValue::Braces;
    wxString type = DefaultReturnType(operation);
    type.Trim(true).Trim(false);
    // A trailing const would hide the pointer mark from the next test: "Node* const" is cut by six
    // characters to "Node*" and is then recognised as a pointer.
    if (type.EndsWith(" const"))
        type = type.Left(type.length() - 6).Trim(true);
    // A pointer is made of braces whatever it points to.
    if (type.EndsWith("*"))
        return StubValue::Braces;
    ClassNameScope scope(m_names, Models());
    // The first class named outside template arguments decides. For "std::vector<Node>" Node is
    // skipped, because an empty vector can be made whatever constructors Node has.
    for (const TypeReference& reference : Names().References(*owner, operation)) {
        if (reference.inArguments)
            continue;
        const MClass& cls = *reference.cls;
        // No object of an interface or an abstract class can be created, and one abstract
        // operation in the loop below has the same effect.
        if (cls.m_kind == MKind::Interface || cls.m_isAbstract)
            return StubValue::None;
        bool anyConstructor = false;
        const MOperation* byDefault = nullptr;
        for (const auto& owned : cls.m_operations) {
            if (owned->m_isAbstract)
                return StubValue::None;
            if (owned->m_name != cls.m_name)
                continue;
            anyConstructor = true;
            const auto& parameters = owned->m_parameters;
            // all_of is true for an empty list, so Node() qualifies as well as Node(int size = 0),
            // while Node(int size) does not. If several constructors qualify, the last one is
            // used.
            if (std::all_of(parameters.begin(), parameters.end(),
                            [](const auto& parameter) { return !parameter->m_valueText.empty(); }))
                byDefault = static_cast<const MOperation*>(owned.get());
        }
        if (!anyConstructor)
            return StubValue::Braces;
        // Declared constructors take the place of the implicit default one;
        // one that is deleted, or private or protected to another class,
        // cannot be called here.
        if (!byDefault || byDefault->HasConstraint("delete") ||
            ((byDefault->m_visibility == 2 || byDefault->m_visibility == 3) && &cls != owner))
            return StubValue::None;
        return byDefault->HasConstraint("explicit") ? StubValue::Named : StubValue::Braces;
    }
    return StubValue::Braces;
}

// Leaves out what is defined elsewhere or not at all: inline operations, abstract ones and those
// defaulted or deleted in their declaration. The caller runs it once for each visibility.
wxString AX_GeneModuleCpp::FormatOperationDefinitions(const MClass& cls, int visibility,
                                                      AX_CppSourceData& keeper)
{
    wxString text;
    for (const auto& owned : cls.m_operations) {
        const auto* operation = static_cast<const MOperation*>(owned.get());
        if (operation->m_generate && operation->m_visibility == visibility &&
            !operation->HasConstraint("inline") && !operation->m_isAbstract &&
            DefinitionInDeclaration(cls, *operation).empty())
            text += FormatOperationDefinition(cls, *operation, keeper);
    }
    // The operations the class lacks of an interface it realizes, each body
    // in a user block under the operation's key.
    if (visibility == 1) {
        for (const javacs::MissingOperation& missing : javacs::OperationsToImplement(Models(), cls, true)) {
            const MOperation& operation = *missing.operation;
            if (IsTemplate(cls))
                text += FormatTemplateParameters(cls, false) + "\n";
            text += StubHead(cls, missing, true) + "\n";
            // The result type is passed through the binding of the realized interface, so the
            // placeholder returns the type that stands in the realizing class.
            const wxString stub =
                PlaceholderBody(javacs::BoundType(DefaultReturnType(operation), missing.binding), m_indentUnit,
                                false, ReturnedValue(operation)) +
                "  //+noeng\n";
            // At marker level 0 there are no user blocks, so the placeholder is written directly
            // and the keeper is not asked.
            if (m_markerLevel == 0) {
                text += stub + "\n\n";
                continue;
            }
            // A body the user has already written wins over the placeholder. It is found by the
            // uuid of the interface's operation, as the class has no operation of its own to name
            // it by.
            wxString kept = keeper.TakeMethodBody(operation.m_uuid);
            text += "//#UBLK-BEG-METHOD " + operation.m_uuid + "\n" + (kept.empty() ? stub : kept) +
                    "//#UBLK-END-METHOD\n\n";
        }
    }
    return text;
}

// Builds the definition from documentation, template lines, head and body in the order C++
// requires. Parts that are not set add nothing.
wxString AX_GeneModuleCpp::FormatOperationDefinition(const MClass& cls,
                                                     const MOperation& operation,
                                                     AX_CppSourceData& keeper)
{
    wxString text;
    if (m_docInImplementation && !operation.m_documentation.empty())
        text += FormatDocComment(wxString(), NeutralText(operation.m_documentation));
    // For a member template of a class template, the parameters of the class must come before
    // those of the function, so this line has to stay ahead of the next block.
    if (IsTemplate(cls))
        text += FormatTemplateParameters(cls, false) + "\n";
    wxString functionTemplate;
    if (operation.GetTag("functempl", functionTemplate)) {
        text += "template " + NeutralText(functionTemplate);
        if (!functionTemplate.EndsWith("\n"))
            text += "\n";
    }
    // Constructors and destructors have no result. `returnType` stays empty for them, which later
    // makes the placeholder an empty body.
    const bool isCtor = operation.m_name == cls.m_name;
    wxString returnType;
    if (!isCtor && !IsDestructorName(cls.m_name, operation.m_name)) {
        returnType = DefaultReturnType(operation);
        if (!returnType.empty())
            text += returnType + " ";
    }
    // Until the user writes the body, it returns a value of the type.
    const wxString placeholder =
        PlaceholderBody(returnType, m_indentUnit, false,
                        returnType.empty() ? StubValue::Braces : ReturnedValue(operation)) +
        "\n";
    // A friend is not a member of the class, so its name is not qualified.
    if (!operation.HasConstraint("friend"))
        text += cls.GetScopedName() + FormatTemplateArguments(cls) + "::";
    text += operation.m_name;
    const bool indexor = operation.HasConstraint("indexor");
    if (!operation.HasConstraint("accessor")) {
        text += (indexor ? "[" : "(") + FormatParameterList(operation, false) + (indexor ? "]" : ")");
    }
    if (operation.m_isQuery)
        text += " const";
    // The order is fixed by the language: const, then the exception specification, then the member
    // initialisers directly before the body.
    text += NoexceptSpecifier(operation);
    wxString value;
    operation.GetTag("ic_throw", value);
    if (!value.empty())
        text += "\n throw " + NeutralText(value);
    // Cleared so that the throw text cannot be written a second time as initialisers when the
    // operation has no such tag.
    value.clear();
    operation.GetTag("ic_initm", value);
    if (!value.empty())
        text += "\n " + NeutralText(value);
    text += "\n";

    // The body is taken from the keeper even if the model's code is used below. Left there, it
    // would be reported as the body of a removed method.
    const wxString kept = javacs::TakeOwnOrStubBody(
        Models(), cls, operation, [&](const wxString& key) { return keeper.TakeMethodBody(key); });
    const bool inModel = Models().IsMethodCodeInModel();
    wxString body = NeutralText(operation.m_implementation);
    if (!body.empty())
        FormatMethodBody(body, wxString());
    if (m_markerLevel != 0) {
        // Text kept from the file wins only while the model does not hold the code. With code in
        // the model, an edit in the file is replaced by the model's body, or by the placeholder if
        // that is empty.
        if (!kept.empty() && !inModel)
            body = kept;
        else
            body = body.empty() ? placeholder : body + "\n";
        text += "//#UBLK-BEG-METHOD " + operation.m_uuid + "\n" + body + "//#UBLK-END-METHOD" +
                (inModel ? " --integral--" : "") + "\n\n";
    } else {
        // Without markers a body could not be found again in the file, so only the model's body or
        // the placeholder is written.
        text += body.empty() ? placeholder + "\n\n" : body + "\n\n";
    }
    return text;
}
