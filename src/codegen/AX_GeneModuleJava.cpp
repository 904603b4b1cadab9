// The Java generator itself, the source file and the class definition.

#include "codegen/AX_GeneModuleJava.h"

#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/AX_JavaSourceData.h"
#include "codegen/JavaCSharpShared.h"
#include "codegen/SourceBytes.h"
#include "codegen/SourceLanguages.h"
#include "codegen/SourcePaths.h"
#include "model/AX_ModelManager.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/PathUtil.h"
#include "platform/Clock.h"

using javacs::TagText;

namespace {

bool IsClassifier(const MElement* element)
{
    return element && (element->m_kind == MKind::Class || element->m_kind == MKind::Interface);
}

// Compares by uuid with the root of the current model. Without a current model or a root the
// answer is false, and JavaPackageOf then treats the package as a named one.
bool IsRootPackage(const MElement& package)
{
    MModel* model = MModel::Current();
    return model && model->HasRoot() && model->GetRoot()->m_uuid == package.m_uuid;
}

} // namespace

wxString AX_GeneModuleJava::JavaPackageOf(const MClass& cls) const
{
    // A class of the root package belongs to Java's unnamed package: the
    // model's name is no package that other files could import from.
    const MClass* outer = javacs::OutermostClass(Models(), cls);
    if (outer->HasConstraint("no_package"))
        return wxString();
    const MPackage* package = Models().FindPackage(outer->GetOwnerPackageUuid());
    if (!package || IsRootPackage(*package))
        return wxString();
    wxString name = package->GetQualifiedName();
    name.Replace("::", ".");
    return name;
}

// ReferencedClasses supplies the candidates and `add` drops those already covered. The lines come
// out in the order they were found, and the text is empty when none is left.
wxString AX_GeneModuleJava::FormatTypeImports(const MClass& cls, const wxString& written) const
{
    ClassNameScope scope(m_names, Models());
    // Classes of another package and the collection class of the to-many
    // members are imported, unless the "import" tag names them or their
    // whole package already.
    std::vector<wxString> lines;
    const auto add = [&](const wxString& package, const wxString& name) {
        // The semicolon and line feed are part of the compared text, so "import a.b.OrderLine;" in
        // `written` does not hide a needed "import a.b.Order;". The search in `lines` keeps two
        // classes nested in the same outermost class from producing that line twice.
        const wxString line = "import " + package + "." + name + ";\n";
        if (!written.Contains(line) && !written.Contains("import " + package + ".*;\n") &&
            std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    };
    bool usesCollection = false;
    const wxString ownPackage = JavaPackageOf(cls);
    for (const MClass* other : javacs::ReferencedClasses(Models(), Names(), cls, usesCollection)) {
        const MClass* outer = javacs::OutermostClass(Models(), *other);
        const wxString package = JavaPackageOf(*outer);
        // The unnamed package cannot be imported from.
        if (!package.empty() && package != ownPackage)
            add(package, outer->m_name);
    }
    wxString collection = Models().GetListType(kLanguageJava);
    if (collection.EndsWith("<>"))
        collection.RemoveLast(2);
    // ReferencedClasses sets `usesCollection`, so this test has to follow the loop.
    if (usesCollection && javacs::IsJavaUtilCollection(collection))
        add("java.util", collection);
    wxString text;
    for (const wxString& line : lines)
        text += line;
    return text;
}

AX_GeneModuleJava::AX_GeneModuleJava(const AX_ModelManager& models)
    : AX_GeneModuleBase(kLanguageJava, models)
{
}

AX_GeneModuleJava::~AX_GeneModuleJava() = default;

wxString AX_GeneModuleJava::DefaultAttributeType(const MElement& attribute) const
{
    wxString type = AX_GeneModuleBase::DefaultAttributeType(attribute);
    type.Replace("::", ".");
    return type;
}

wxString AX_GeneModuleJava::DefaultReturnType(const MElement& operation) const
{
    wxString type = AX_GeneModuleBase::DefaultReturnType(operation);
    type.Replace("::", ".");
    return type;
}

wxString AX_GeneModuleJava::AssociationAttribute(const MAssociationEnd& own, const MAssociationEnd& far)
{
    return javacs::AssociationDeclaration(*this, Models(), own, far, kLanguageJava);
}

// Settles the path, takes the user's blocks out of an existing file, then writes from top to
// bottom: head, package, imports, HEADER block, class, GLOBAL block, tail. The directory and block
// checks come before OpenOutput, so when either fails the method returns with m_lastError set and
// no text written.
bool AX_GeneModuleJava::WriteSourceFile(MClass& cls)
{
    ClassNameScope scope(m_names, Models());
    CheckNames(cls);
    AX_JavaSourceData keeper;
    const wxString path = GetElementSourcePath(cls, cls.m_sourceFile, ".java");
    // Cleared first because it is set further down only for a named package; a class of the
    // unnamed package would otherwise inherit the value of the class written before it.
    m_packageName.clear();
    LoadTemplate("code_java", 1);
    m_lastFile = path;
    m_removedMethods = false;
    if (!MakeDirectoryPath(DirectoryOf(path))) {
        m_lastError = "Cannot create the directory of " + path;
        return false;
    }

    const bool isNew = !FileExists(path);
    bool crLf = false;
    // At marker level 0 no blocks are read from the old file and none are written to the new one,
    // so the old file only supplies its line-end style. A new file keeps `crLf` false.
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
    SetOutputCrLf(crLf);

    const wxDateTime now = Clock::Now();
    const wxString fileName = FileNameOf(path);
    AX_CodeTemplate& codeTemplate = HeaderTemplate();
    codeTemplate.SetFileName(fileName);
    codeTemplate.SetLanguage("Java");
    codeTemplate.SetMarkers(MarkerLevelName());
    codeTemplate.Apply();
    const bool templated = codeTemplate.GetError().empty();
    if (templated) {
        Write(codeTemplate.GetHead());
    } else {
        // A missing template falls back to the banner silently; a different error is also written
        // into the file, as a comment line above the banner.
        if (codeTemplate.GetError() != "NO TEMPLATE")
            Write("// TEMPLATE ERROR:  " + codeTemplate.GetError() + "\n");
        Write(javacs::FileBanner(m_markerLevel, MarkerLevelName(), fileName,
                                 now.Format("%d %b %Y %H:%M")) +
              "\n");
    }

    const wxString packageName = JavaPackageOf(cls);
    if (!packageName.empty()) {
        Write("package " + packageName + ";\n\n");
        // FormatBaseList passes this on to CollectBases, so it has to be set before the class
        // definition is formatted.
        m_packageName = packageName;
    }

    wxString imports = FormatImports(wxString(), "import", wxString(), TagText(cls, "import"));
    // The dots must be in place before FormatTypeImports looks for its own lines in this text.
    imports.Replace("::", ".");
    const wxString typeImports = FormatTypeImports(cls, imports);
    if (!imports.empty())
        Write(imports + "\n\n");
    if (!typeImports.empty())
        Write(typeImports + "\n");

    if (m_markerLevel != 0) {
        wxString content;
        // An existing file gives back its HEADER text even when that is empty; the description
        // banner goes only into a new file written without a template at marker level 2.
        if (!isNew)
            content = keeper.GetHeader();
        else if (!templated && m_markerLevel == 2)
            content = javacs::DescriptionBanner(now.Format("%d %b %Y"));
        Write("//#UBLK-BEG-HEADER\n" + content + "//#UBLK-END-HEADER\n\n\n");
    }
    const wxString header = TagText(cls, "ic_header");
    if (!header.empty())
        Write(header + "\n\n");
    if (!cls.GetNamespaceTag().empty())
        Write("// WARNING: This language does not support namespaces!\n\n");

    // Formatting the class claims the blocks it reuses from `keeper`, so it has to run before the
    // unclaimed ones are collected below.
    Write(FormatClassDefinition(cls, keeper));
    m_removedMethods = false;

    if (m_markerLevel != 0) {
        // The kept GLOBAL text comes first, then the report on blocks that nothing claimed,
        // methods before class blocks. Because the report stands inside the GLOBAL markers, the
        // next run reads it back as GLOBAL text and writes it out again.
        Write("//#UBLK-BEG-GLOBAL\n" + keeper.GetGlobal());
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

// Builds the class as one text and recurses through FormatNestedClasses, with one `keeper` for all
// levels. Class blocks are claimed by uuid, so a renamed class that keeps its uuid gets its text
// back.
wxString AX_GeneModuleJava::FormatClassDefinition(MClass& cls, AX_JavaSourceData& keeper)
{
    const wxString indent = m_indent;
    const wxString& stereotype = cls.m_stereotype;
    wxString text;
    const wxString annotation = TagText(cls, "ic_annotation");
    if (!annotation.empty())
        text += indent + annotation + "\n\n";
    if (!cls.m_documentation.empty())
        text += FormatDocComment(indent, cls.m_documentation);
    const wxString condition = TagText(cls, "ic_condition");
    if (!condition.empty())
        text += indent + condition + "\n";

    text += indent + VisibilityKeyword(cls.m_visibility);
    // Abstract wins when both flags are set, as Java rejects a class that is abstract and final.
    if (cls.m_isAbstract)
        text += "abstract ";
    else if (cls.m_isLeaf)
        text += "final ";
    if (cls.HasConstraint("static"))
        text += "static ";
    if (cls.HasConstraint("strictfp"))
        text += "strictfp ";
    if (stereotype == "enumeration")
        text += "enum ";
    else if (cls.m_kind == MKind::Interface)
        text += "interface ";
    else
        text += "class ";
    text += cls.m_name;
    if (!cls.m_parameters.empty())
        text += FormatTemplateParameters(cls);
    text += FormatBaseList(cls) + "\n" + indent + "{\n";

    if (m_markerLevel != 0) {
        // A kept block ends with the blanks that stood before its end marker, because the scan
        // copies up to the marker itself. Without kept text the indentation alone is used, so that
        // the end marker lines up with the begin marker.
        wxString block = keeper.GetClassDefBlock(cls.m_uuid);
        if (block.empty())
            block = indent;
        text += indent + "//#UBLK-BEG-CLASSDEF " + cls.m_uuid + "\n" + block +
                "//#UBLK-END-CLASSDEF\n\n";
    }
    const wxString nested = FormatNestedClasses(cls, keeper);
    if (!nested.empty())
        text += nested + "\n";
    const wxString attributes = FormatAttributes(cls);
    text += attributes;
    const wxString operations = FormatOperations(cls, keeper);
    if (!operations.empty())
        text += (attributes.empty() ? "" : "\n") + operations + "\n";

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
    // An enumeration gets no CLASSMEMB block. If the old file has one with text under this uuid,
    // it stays unclaimed and WriteSourceFile passes it to the removed report in GLOBAL.
    if (m_markerLevel != 0 && stereotype != "enumeration") {
        wxString block = keeper.GetClassMembersBlock(cls.m_uuid);
        if (block.empty())
            block = indent;
        text += indent + "//#UBLK-BEG-CLASSMEMB " + cls.m_uuid + "\n" + block +
                "//#UBLK-END-CLASSMEMB\n";
    }
    return text + indent + "}\n\n";
}

// Members that are no classifiers, and those with m_generate off, are passed over. The kept blocks
// of a class skipped this way are not claimed, so those with text go to the removed report.
wxString AX_GeneModuleJava::FormatNestedClasses(MClass& cls, AX_JavaSourceData& keeper)
{
    wxString text;
    for (MElement* member : cls.m_members) {
        if (!IsClassifier(member) || !member->m_generate)
            continue;
        auto* nested = dynamic_cast<MClass*>(member);
        if (!nested)
            continue;
        NestedIndent deeper(m_indent, m_indentUnit);
        ++m_nestingDepth;
        text += "\n" + FormatClassDefinition(*nested, keeper);
        --m_nestingDepth;
    }
    return text;
}

wxString AX_GeneModuleJava::FormatBaseList(const MClass& cls) const
{
    const bool isInterface = cls.m_kind == MKind::Interface;
    const wxString separator = ",\n" + m_indent + m_indentUnit + m_indentUnit;
    wxString bases;
    wxString interfaces;
    for (const javacs::BaseEntry& entry : javacs::CollectBases(Models(), cls, m_packageName)) {
        wxString& list = entry.generalization ? bases : interfaces;
        if (!list.empty()) {
            list += separator;
            // Java allows a class one superclass, while an interface may extend several. A class
            // with generalizations A and B gets "extends A," and on the next line "<ERROR
            // multi-inheritance> B", which the Java compiler rejects, so B is not dropped
            // silently.
            if (entry.generalization && !isInterface)
                list += "<ERROR multi-inheritance> ";
        }
        list += entry.name;
    }
    wxString text;
    if (!bases.empty())
        text += " extends " + bases;
    if (!interfaces.empty())
        text += "\n" + m_indent + m_indentUnit + "implements " + interfaces;
    return text;
}

// An empty parameter list would give "<>", so FormatClassDefinition checks for parameters before
// the call.
wxString AX_GeneModuleJava::FormatTemplateParameters(const MClass& cls) const
{
    wxString text = "<";
    for (size_t i = 0; i < cls.m_parameters.size(); ++i) {
        const MElement& parameter = *cls.m_parameters[i];
        wxString piece = parameter.m_name;
        if (!parameter.m_typeText.empty())
            piece += " " + parameter.m_typeText;
        if (!parameter.m_valueText.empty())
            piece += " = " + parameter.m_valueText;
        text += piece;
        if (i + 1 < cls.m_parameters.size()) {
            text += ", ";
            // Only a piece longer than 8 characters is followed by a line break: "T" shares its
            // line with the next parameter, while "Key Object", 10 characters long, pushes the
            // next one down.
            if (piece.length() > 8)
                text += "\n ";
        }
    }
    return text + ">";
}
