// The C# generator itself, the source file and the class definition.

#include "codegen/AX_GeneModuleCSharp.h"

#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/AX_JavaSourceData.h"
#include "codegen/JavaCSharpShared.h"
#include "codegen/ModelFacts.h"
#include "codegen/SourceBytes.h"
#include "codegen/SourceLanguages.h"
#include "codegen/SourcePaths.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/PathUtil.h"
#include "platform/Clock.h"

using javacs::TagText;

namespace {

// A null element gives false, so callers can pass members unchecked.
bool IsClassifier(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

} // namespace

AX_GeneModuleCSharp::AX_GeneModuleCSharp(const AX_ModelManager& models)
    : AX_GeneModuleBase(kLanguageCSharp, models)
{
}

AX_GeneModuleCSharp::~AX_GeneModuleCSharp() = default;

wxString AX_GeneModuleCSharp::DefaultAttributeType(const MElement& attribute) const
{
    wxString type = AX_GeneModuleBase::DefaultAttributeType(attribute);
    type.Replace("::", ".");
    return type;
}

wxString AX_GeneModuleCSharp::DefaultReturnType(const MElement& operation) const
{
    wxString type = TypeText(operation);
    if (type == "???")
        return "void";
    // A C# conversion operator names its result after the keyword "operator", so a return type in
    // front of it would not compile.
    if (type.empty())
        return operation.m_name.Contains("operator") ? wxString() : wxString("void");
    type.Replace("::", ".");
    return type;
}

wxString AX_GeneModuleCSharp::AssociationAttribute(const MAssociationEnd& own,
                                                   const MAssociationEnd& far)
{
    return javacs::AssociationDeclaration(*this, Models(), own, far, kLanguageCSharp);
}

// Works in a fixed order: read the user blocks of the old file, open the output, write head, using
// lines, class and global section, then close. Each failure before the output is open sets
// m_lastError and returns false, leaving the old file as it was.
bool AX_GeneModuleCSharp::WriteSourceFile(MClass& cls)
{
    ClassNameScope scope(m_names, Models());
    CheckNames(cls);
    AX_CSharpSourceData keeper;
    const wxString path = GetElementSourcePath(cls, cls.m_sourceFile, ".cs");
    LoadTemplate("code_cs", 1);
    m_lastFile = path;
    m_removedMethods = false;
    if (!MakeDirectoryPath(DirectoryOf(path))) {
        m_lastError = "Cannot create the directory of " + path;
        return false;
    }

    // Looked up before the output is opened. It decides below whether there are old blocks and
    // line ends to take over and whether the HEADER block may start with a description banner.
    const bool isNew = !FileExists(path);
    bool crLf = false;
    // With markers on, an old file whose blocks cannot be read stops the run here, because writing
    // on would lose the user's code. At marker level 0 no blocks are carried over, so only the
    // line ends of the old file matter.
    if (!isNew && m_markerLevel != 0) {
        if (!keeper.ReadFile(path)) {
            m_lastError = "The user blocks of " + path + " are not valid";
            return false;
        }
        crLf = keeper.UsesCrLf();
    } else if (!isNew) {
        crLf = FileUsesCrLf(path);
    }
    if (!OpenOutput(path))
        return false;
    // A regenerated file keeps the line ends it had; a new one starts with crLf false.
    SetOutputCrLf(crLf);

    const wxDateTime now = Clock::Now();
    const wxString fileName = FileNameOf(path);
    AX_CodeTemplate& codeTemplate = HeaderTemplate();
    codeTemplate.SetFileName(fileName);
    codeTemplate.SetLanguage("C#");
    codeTemplate.SetMarkers(MarkerLevelName());
    codeTemplate.Apply();
    // An empty error text means the template gave both head and tail. On any error the built-in
    // banner stands in for the head and no tail is written at the end; a plain "NO TEMPLATE" is an
    // expected case and leaves no error line in the file.
    const bool templated = codeTemplate.GetError().empty();
    if (templated) {
        Write(codeTemplate.GetHead());
    } else {
        if (codeTemplate.GetError() != "NO TEMPLATE")
            Write("/// TEMPLATE ERROR:  " + codeTemplate.GetError() + "\n");
        Write(javacs::FileBanner(m_markerLevel, MarkerLevelName(), fileName,
                                 now.Format("%d %b %Y %H:%M")) +
              "\n");
    }

    // The old HEADER text is written back for an existing file, even when it is empty. Only a new
    // file without a template at marker level 2 gets the description banner; other new files get
    // an empty block.
    if (m_markerLevel != 0) {
        wxString content;
        if (!isNew)
            content = keeper.GetHeader();
        else if (!templated && m_markerLevel == 2)
            content = javacs::DescriptionBanner(now.Format("%d %b %Y"));
        Write("//#UBLK-BEG-HEADER\n" + content + "//#UBLK-END-HEADER\n\n\n");
    }
    const wxString header = TagText(cls, "ic_header");
    if (!header.empty())
        Write(header + "\n\n");

    // The "using" tag counts only when "import" is empty; the two lists are not merged.
    wxString list = TagText(cls, "import");
    if (list.empty())
        list = TagText(cls, "using");
    wxString usings = FormatImports(wxString(), "using", "C#", list);
    // The dots must be in place before the next call, which compares its own dotted lines with
    // this text to avoid writing a namespace twice.
    usings.Replace("::", ".");
    const wxString typeUsings = FormatTypeUsings(cls, usings);
    if (!usings.empty())
        Write(usings + "\n\n");
    if (!typeUsings.empty())
        Write(typeUsings + "\n");

    wxString space = NeutralText(cls.GetNamespaceTag());
    space.Replace("::", ".");
    if (!space.empty())
        Write("namespace " + space + "\n{\n\n");
    // Must run before the unclaimed blocks are collected below: formatting the class is what asks
    // the keeper for the blocks still in use, and whatever nobody asked for is reported as
    // removed.
    Write(FormatClassDefinition(cls, keeper));
    if (!space.empty())
        Write("} // namespace " + space + "\n\n");
    m_removedMethods = false;

    if (m_markerLevel != 0) {
        Write("//#UBLK-BEG-GLOBAL\n" + keeper.GetGlobal());
        // Leftover method blocks come first, then leftover class blocks. The report goes inside
        // the GLOBAL markers, after the user's own global text, so code whose operation or class
        // has left the model stays in the file.
        std::vector<RemovedEntry> removed = keeper.UnclaimedMethodBlocks();
        const std::vector<RemovedEntry> classBlocks = keeper.UnclaimedClassBlocks();
        removed.insert(removed.end(), classBlocks.begin(), classBlocks.end());
        const wxString report = AppendRemovedMethods(removed, "//");
        if (!report.empty())
            Write(report + "\n");
        Write("//#UBLK-END-GLOBAL\n\n");
    }
    const wxString global = TagText(cls, "ic_global");
    if (!global.empty())
        Write(global + "\n");
    if (templated)
        Write(codeTemplate.GetTail());
    return CloseOutput();
}

wxString AX_GeneModuleCSharp::FormatTypeUsings(const MClass& cls, const wxString& written) const
{
    ClassNameScope scope(m_names, Models());
    // The namespaces of the model classes the class names and that of its
    // collection type are declared, unless the user's list does already.
    std::vector<wxString> lines;
    // Compares the whole line with its semicolon and line break, so "using shop.stock;" does not
    // count as "using shop;". Lines already collected are skipped too, which keeps each namespace
    // once and in the order found.
    const auto add = [&](const wxString& space) {
        const wxString line = "using " + space + ";\n";
        if (!written.Contains(line) && std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    };
    // Namespaces are taken from the outermost class, as a nested class lives in the namespace of
    // the class around it. Both sides are compared in the model's "::" form; dots come only
    // afterwards. For a class in "shop::orders" that names one in "shop::stock", the result is
    // "using shop.stock;".
    wxString ownSpace = javacs::OutermostClass(Models(), cls)->GetNamespaceTag();
    bool usesCollection = false;
    // The call also sets usesCollection, which the collection test further down relies on.
    for (const MClass* other : javacs::ReferencedClasses(Models(), Names(), cls, usesCollection)) {
        const wxString space = javacs::OutermostClass(Models(), *other)->GetNamespaceTag();
        if (!space.empty() && space != ownSpace) {
            wxString dotted = space;
            dotted.Replace("::", ".");
            add(dotted);
        }
    }
    wxString collection = Models().GetListType(kLanguageCSharp);
    // The "<>" ending picks the namespace: "List<>" is cut to "List", found among the generic
    // names and gives System.Collections.Generic, while "ArrayList" gives System.Collections.
    // "Queue" is in both lists, so only the ending tells them apart. A collection type in neither
    // list gets no using line.
    const bool generic = collection.EndsWith("<>");
    if (generic)
        collection.RemoveLast(2);
    static const std::vector<wxString> kGenericCollections = {
        "List", "LinkedList", "HashSet", "SortedSet", "Queue", "Stack", "Dictionary",
        "SortedList", "SortedDictionary", "IList", "ICollection", "IEnumerable", "ISet"};
    static const std::vector<wxString> kCollections = {"ArrayList", "Queue", "Stack", "Hashtable",
                                                       "SortedList", "IList", "ICollection"};
    const std::vector<wxString>& known = generic ? kGenericCollections : kCollections;
    if (usesCollection && std::find(known.begin(), known.end(), collection) != known.end())
        add(generic ? "System.Collections.Generic" : "System.Collections");
    wxString text;
    for (const wxString& line : lines)
        text += line;
    return text;
}

// Calls itself through FormatNestedClasses, so a nested class gets the same layout and its own
// user blocks, keyed by its uuid.
wxString AX_GeneModuleCSharp::FormatClassDefinition(MClass& cls, AX_CSharpSourceData& keeper)
{
    const wxString indent = m_indent;
    const wxString& stereotype = cls.m_stereotype;
    wxString text;
    if (!cls.m_documentation.empty())
        text += FormatSlashComment(indent, cls.m_documentation);
    const wxString facts = m_markerLevel != 0 ? ClassKeyFacts(cls, {}) : wxString();
    if (!facts.empty())
        text += indent + "// class=" + cls.m_uuid + facts + "\n";
    const wxString condition = TagText(cls, "ic_condition");
    if (!condition.empty())
        text += indent + "[" + condition + "]\n";

    // Tested in order: the first row that fits the class gives its modifiers.
    text += indent + VisibilityKeyword(cls.m_visibility);
    const auto constraint = [&cls](const char* name) {
        return cls.HasConstraint(name) ? wxString(name) + " " : wxString();
    };
    // The "struct" stereotype is tested before the element kind, so an interface marked that way
    // is written as a struct. An interface marked "enumeration" stays an interface, and "union"
    // has no row of its own and becomes a class.
    if (stereotype == "struct") {
        text += constraint("partial") + constraint("static") + constraint("internal") +
                constraint("new") + "struct ";
    } else if (cls.m_kind == MKind::Interface) {
        text += constraint("partial") + constraint("static") + constraint("internal") +
                (cls.m_isLeaf ? "sealed " : "") + constraint("new") + "interface ";
    } else if (stereotype == "enumeration") {
        text += "enum ";
    } else {
        // Abstract wins over leaf, because C# does not allow "abstract" and "sealed" on the same
        // class.
        text += constraint("partial") +
                (cls.m_isAbstract ? "abstract " : cls.m_isLeaf ? "sealed " : "") +
                constraint("new") + "class ";
    }
    text += cls.m_name;
    const bool isTemplate = !cls.m_parameters.empty();
    std::vector<const MElement*> constrained;
    // Fills `constrained`, so it has to run before FormatWhereClauses; the base list goes between
    // them because C# wants the where clauses after the bases.
    text += isTemplate ? FormatGenericParameters(cls, constrained) : wxString(" ");
    const wxString bases = FormatBaseList(cls);
    text += bases;
    if (isTemplate)
        text += FormatWhereClauses(constrained, !bases.empty());
    text += "\n" + indent + "{\n";

    if (m_markerLevel != 0) {
        wxString block = keeper.GetClassDefBlock(cls.m_uuid);
        // The end marker is appended directly after the block, so an empty block is replaced by
        // the bare indentation to put the marker in its column.
        if (block.empty())
            block = indent;
        text += indent + "//#UBLK-BEG-CLASSDEF " + cls.m_uuid + "\n" + block +
                "//#UBLK-END-CLASSDEF\n\n";
    }
    const wxString nested = FormatNestedClasses(cls, keeper);
    if (!nested.empty())
        text += nested + "\n";
    const wxString operations = FormatOperations(cls, keeper);
    if (!operations.empty())
        text += operations + "\n";
    const wxString attributes = FormatAttributes(cls);
    if (!attributes.empty())
        text += attributes + (stereotype == "enumeration" ? "" : "\n");

    // An interface also passes this test. Each kind of accessor is written only when the model has
    // a prefix for it.
    if (stereotype != "struct" && stereotype != "union" && stereotype != "enumeration") {
        if (Models().HasGetterPrefix()) {
            const wxString getters = FormatGetters(cls);
            if (!getters.empty())
                text += getters + "\n";
        }
        if (Models().HasSetterPrefix()) {
            const wxString setters = FormatSetters(cls);
            if (!setters.empty())
                text += setters + "\n";
        }
    }
    // A C# enum can hold nothing but its enumerators, so it gets no block for further members.
    if (m_markerLevel != 0 && stereotype != "enumeration") {
        wxString block = keeper.GetClassMembersBlock(cls.m_uuid);
        if (block.empty())
            block = indent;
        text += indent + "//#UBLK-BEG-CLASSMEMB " + cls.m_uuid + "\n" + block +
                "//#UBLK-END-CLASSMEMB\n";
    }
    return text + indent + "}\n\n";
}

wxString AX_GeneModuleCSharp::FormatNestedClasses(MClass& cls, AX_CSharpSourceData& keeper)
{
    wxString text;
    for (MElement* member : cls.m_members) {
        // Members of any visibility are taken, since C# has no access sections to sort them into;
        // those switched off for generation are left out.
        if (!IsClassifier(member) || !member->m_generate)
            continue;
        auto* nested = dynamic_cast<MClass*>(member);
        if (!nested)
            continue;
        // Lasts for one pass of the loop, so siblings share one level and the enclosing class
        // continues at its own indentation.
        NestedIndent deeper(m_indent, m_indentUnit);
        ++m_nestingDepth;
        text += "\n" + FormatClassDefinition(*nested, keeper);
        --m_nestingDepth;
    }
    return text;
}

// Collects base classes and interfaces apart and writes the classes first, since C# requires the
// base class at the head of the list. With base Item and interfaces IShape and IDraw the text is "
// : Item", then IShape and IDraw, each after a comma on a line of its own.
wxString AX_GeneModuleCSharp::FormatBaseList(const MClass& cls) const
{
    const wxString separator = ",\n" + m_indent + m_indentUnit;
    wxString bases;
    wxString interfaces;
    wxString space = javacs::OutermostClass(Models(), cls)->GetNamespaceTag();
    space.Replace("::", ".");
    for (const javacs::BaseEntry& entry : javacs::CollectBases(Models(), cls, space, true)) {
        wxString& list = entry.generalization ? bases : interfaces;
        list += (list.empty() ? wxString() : separator) + entry.name;
    }
    wxString text;
    if (!bases.empty())
        text = " : " + bases;
    if (!interfaces.empty())
        text += (bases.empty() ? wxString(" : ") : separator) + interfaces;
    return text;
}

// Expects at least one parameter, as an empty list would give "<>"; the caller checks this. With T
// typed "IShape" and U untyped it returns "<T, U>" and adds only T to `constrained`. The pointers
// refer to the class's own parameters, so they are valid only as long as those are.
wxString AX_GeneModuleCSharp::FormatGenericParameters(const MClass& cls,
                                                      std::vector<const MElement*>& constrained) const
{
    wxString text = "<";
    for (size_t i = 0; i < cls.m_parameters.size(); ++i) {
        const MElement& parameter = *cls.m_parameters[i];
        text += (i ? ", " : "") + parameter.m_name;
        if (!parameter.m_typeText.empty())
            constrained.push_back(&parameter);
    }
    return text + ">";
}

wxString AX_GeneModuleCSharp::FormatWhereClauses(const std::vector<const MElement*>& constrained,
                                                 bool hasBase) const
{
    // A single clause without bases stays on the class line, as in "class Box<T> where T :
    // IShape". With bases or several clauses, each goes on its own line, one unit deeper than the
    // class.
    const wxString lead = constrained.size() > 1 || hasBase ? "\n" + m_indent + m_indentUnit
                                                            : wxString(" ");
    wxString text;
    for (const MElement* parameter : constrained)
        text += lead + "where " + parameter->m_name + " : " + parameter->m_typeText;
    return text;
}
