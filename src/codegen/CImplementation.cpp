// The C implementation file (".c", or ".pc" for Pro*C): the module variable
// definitions, the include lines and one function definition per operation
// with its body in a METHOD block.

#include "codegen/AX_CSourceData.h"
#include "codegen/AX_GeneModuleC.h"
#include "codegen/AX_GeneModuleCpp.h"
#include "codegen/GeneratorHelpers.h"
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
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "platform/Clock.h"

#include <cerrno>
#include <set>
#include <unistd.h>

namespace {

// Order in which the visibility values are written. 2 and 3 come last and are absent from the
// header's kHeaderOrder, so members with these values get a definition in this file but no
// declaration in the header.
const int kFileOrder[] = {1, 4, 0, 2, 3};

} // namespace

// Reads the old file's user blocks, then writes the new file from top to bottom on the same path.
// The read has to succeed before OpenOutput: if the blocks are invalid, the method returns false
// with the old file still untouched. The result is that of CloseOutput, so a failure while closing
// also counts as failure.
bool AX_GeneModuleC::WriteImplementationFile(MClass& cls)
{
    ClassNameScope scope(m_names, Models());
    AX_CSourceData keeper;
    wxString extension = cls.HasConstraint("pro_c") ? wxString(".pc") : wxString(".c");
    EnsureDotExtension(extension, ".c");
    m_docInImplementation = Models().IsDocInImplementation();
    const wxString path = GetElementSourcePath(cls, cls.m_implFile, extension);

    // A module without an implementation counts as success. An old file at the path is moved to
    // the backup instead of being deleted, because it may hold user blocks. This comes before the
    // template, the directory and m_lastFile are touched.
    if (NeedsNoImplementation(cls)) {
        if (FileExists(path))
            MoveToBackup(path);
        return true;
    }

    LoadTemplate("code_c", 2);
    m_lastFile = path;
    m_removedMethods = false;
    if (!MakeDirectoryPath(DirectoryOf(path))) {
        m_lastError = "Cannot create the directory of " + path;
        return false;
    }
    const bool isNew = !FileExists(path);
    if (!isNew && !keeper.ReadImplementation(path)) {
        m_lastError = "The user blocks of " + path + " are not valid";
        return false;
    }
    if (!OpenOutput(path))
        return false;
    // A new file was never read, so the keeper still has its initial value false and the output
    // does not use CR LF.
    SetOutputCrLf(keeper.UsesCrLf());

    const wxDateTime now = Clock::Now();
    const wxString dateTime = now.Format("%d %b %Y %H:%M");
    const wxString date = now.Format("%d %b %Y");
    const wxString fileName = FileNameOf(path);

    AX_CodeTemplate& codeTemplate = ImplementationTemplate();
    codeTemplate.SetFileName(fileName);
    codeTemplate.SetLanguage("C");
    codeTemplate.SetMarkers(MarkerLevelName());
    codeTemplate.Apply();
    // Head and tail go together: if the template reports an error, the fallback head is written
    // and the tail is left out at the end.
    const bool templated = codeTemplate.GetError().empty();
    Write(templated ? codeTemplate.GetHead()
                    : FallbackHead(codeTemplate, wxString(), fileName, dateTime));

    if (m_markerLevel != 0) {
        wxString content;
        // An existing file gets back what its block held, even if that is nothing. The banner is
        // only a first filling, for a new file without a template at marker level 2, so a user who
        // deletes it does not get it again.
        if (!isNew)
            content = keeper.GetHeaderC();
        else if (!templated && m_markerLevel == 2)
            content = FormatDescriptionBanner("See header for description", date);
        Write("/*#UBLK-BEG-HEADERC*/\n" + content + "/*#UBLK-END-HEADERC*/\n\n");
    }
    // This text stands outside the markers, so it is taken from the model on each run and edits
    // made to it in the file are not kept.
    const wxString headerC = TagValue(cls, "ic_headerc");
    if (!headerC.empty())
        Write(headerC + "\n\n");
    Write(FormatRelatedIncludes(cls));

    // The module includes its own header. The name comes from the model's source file if one is
    // set, otherwise from the qualified name with the namespace prefix, the same two ways in which
    // RelatedHeaderName names other modules.
    if (!RootHasConstraint("no_include") && !cls.HasConstraint("no_include")) {
        wxString headerName;
        wxString headerExt;
        if (!cls.m_sourceFile.empty()) {
            headerName = BaseNameOf(cls.m_sourceFile);
            headerExt = ExtensionOf(cls.m_sourceFile);
            EnsureDotExtension(headerExt, ".h");
        } else {
            wxString headerPath = MakeSourceFilePath(SourceQualifiedName(cls), ".h");
            PrefixModuleName(cls.GetNamespaceTag(), headerPath);
            headerName = BaseNameOf(headerPath);
            headerExt = ".h";
        }
        RelativeHeaderName(path, GetElementSourcePath(cls, cls.m_sourceFile, ".h"), headerName);
        Write("#include \"" + GetIncludePrefix() + headerName + headerExt + "\"\n");
    }
    Write("\n");
    const wxString includes = FormatImports(wxString(), "#include", "<>", TagValue(cls, "includec"));
    if (!includes.empty())
        Write(includes + "\n\n");
    // Again here: the static functions and variables are not in the header,
    // which a "no_include" module does not include either.
    const wxString structs = FormatStructDeclarations(cls);
    if (!structs.empty())
        Write(structs + "\n");

    Write(FormatModuleImplementation(cls, keeper));

    m_removedMethods = false;
    if (m_markerLevel != 0) {
        Write("/*#UBLK-BEG-GLOBALC*/\n" + keeper.GetGlobalC());
        // This must run after FormatModuleImplementation, which takes the body of each operation
        // it writes. What is still unclaimed belongs to operations no longer written: delete an
        // operation from the model and its old body turns up here. The report stands inside the
        // GLOBALC markers, so the next run keeps it as part of that block's text.
        const wxString report = AppendRemovedMethodsC(keeper.UnclaimedMethodBlocks(), "/**/");
        if (!report.empty())
            Write(report + "\n");
        Write("/*#UBLK-END-GLOBALC*/\n\n");
    }
    const wxString globalC = TagValue(cls, "ic_globalc");
    if (!globalC.empty())
        Write(globalC + "\n");
    if (templated)
        Write(codeTemplate.GetTail());
    return CloseOutput();
}

// All variables of all visibilities come before the first function, so that any function body can
// use them whatever its own place in the order.
wxString AX_GeneModuleC::FormatModuleImplementation(MClass& cls, AX_CSourceData& keeper)
{
    // A nested struct's or union's attributes are fields of its definition
    // in the header, not variables of the file: nothing is defined for them
    // here.
    wxString text;
    for (const int v : kFileOrder)
        text += FormatAttributeDefinitions(cls, v);
    text += "\n";
    for (const int v : kFileOrder)
        text += FormatFunctionDefinitions(cls, v, keeper);
    return text;
}

wxString AX_GeneModuleC::FormatFunctionDefinitions(const MClass& cls, int visibility,
                                                   AX_CSourceData& keeper)
{
    // A nested struct or union has no functions in C; FormatModuleDefinition leaves a remark about
    // them in the header.
    if (IsNested())
        return wxString();
    wxString text;
    for (const auto& owned : cls.m_operations) {
        // The cast is unchecked, so m_operations may hold nothing but MOperation objects.
        const auto* operation = static_cast<const MOperation*>(owned.get());
        if (operation->m_generate && operation->m_visibility == visibility &&
            !operation->HasConstraint("inline") && !operation->m_isAbstract)
            text += FormatFunctionDefinition(cls, *operation, keeper);
    }
    return text;
}

wxString AX_GeneModuleC::FormatFunctionDefinition(const MClass& cls, const MOperation& operation,
                                                  AX_CSourceData& keeper)
{
    wxString text;
    if (m_docInImplementation && !operation.m_documentation.empty())
        text += FormatDocComment(wxString(), CommentSafe(operation.m_documentation));
    // A static function is local to its file: only the definition says so.
    if (operation.m_ownerScope == 1)
        text += "static ";
    text += ReturnType(cls, operation) + " " + FunctionName(cls, operation) + "(";
    for (size_t i = 0; i < operation.m_parameters.size(); ++i) {
        const MElement& parameter = *operation.m_parameters[i];
        wxString type = ParameterType(cls, parameter);
        wxString name = parameter.m_name;
        // C writes array brackets after the name and not after the type, so the split has to
        // happen before either of them is added to the text.
        SplitArraySuffix(type, name);
        text += (i ? ", " : "") + type;
        if (!name.empty())
            text += " " + name;
    }
    text += ")\n";

    // Taken even when the model's code will win, so that the block of an operation that still
    // exists is not reported as removed.
    const wxString kept = keeper.TakeMethodBody(operation.m_uuid);
    const bool inModel = Models().IsMethodCodeInModel();
    wxString body = NeutralText(operation.m_implementation);
    if (!body.empty())
        FormatMethodBody(body, wxString());
    if (m_markerLevel != 0) {
        // The user's text wins over the model's unless the model owns method code. With "{ return
        // 1; }" in the file and "{ return 2; }" in the model, the first is written, or the second
        // when inModel is true. If neither has text, an empty pair of braces keeps the definition
        // compilable.
        if (!kept.empty() && !inModel)
            body = kept;
        else
            body = body.empty() ? wxString("{\n}\n") : body + "\n";
        // The block is keyed by the operation's identifier and not by its name, so the body is
        // found again after the operation is renamed.
        text += "/*#UBLK-BEG-METHOD*/ /* " + operation.m_uuid + " */\n" + body +
                "/*#UBLK-END-METHOD*/" + (inModel ? " /*--integral--*/" : "") + "\n\n";
    } else {
        text += body.empty() ? wxString("{\n}\n\n\n") : body + "\n\n";
    }
    return text;
}

// Sets name and extension for the include line of another element, with the name made relative to
// fromFile. Both are outputs; the extension ends up with its dot.
void AX_GeneModuleC::RelatedHeaderName(const MElement& related, const wxString& fromFile, wxString& name,
                                       wxString& extension) const
{
    if (!related.m_sourceFile.empty()) {
        HeaderNameOfSourceFile(related.m_sourceFile, name, extension);
        RelativeHeaderName(fromFile, ExpandSourcePath(related.m_sourceFile), name);
    } else {
        // An element without a language of its own uses the model's, and the extension follows
        // from that, so a C module can include the header of an element in another language.
        int language = related.m_codeLanguage;
        if (language == 0)
            language = Models().GetCodeLanguage();
        wxString path = MakeSourceFilePath(SourceQualifiedName(related),
                                           GetSourceExtension(Models(), language, false));
        // Only a C module carries its namespace in its file name.
        if (language == kLanguageC)
            PrefixModuleName(related.GetNamespaceTag(), path);
        name = BaseNameOf(path);
        extension = ExtensionOf(path);
        RelativeHeaderName(fromFile, path, name);
    }
    if (!extension.empty())
        extension = "." + extension;
    EnsureDotExtension(extension, ".h");
}

// Follows the links of the module to the classes at their other side and writes one include line
// for each header. Returns an empty string, without a blank line, when nothing is left to include.
wxString AX_GeneModuleC::FormatRelatedIncludes(const MClass& cls) const
{
    if (RootHasConstraint("no_include") || cls.HasConstraint("no_include"))
        return wxString();
    const wxString including =
        GetElementSourcePath(cls, cls.m_implFile, cls.HasConstraint("pro_c") ? ".pc" : ".c");
    // Two separate checks for duplicates: handled stops a relationship that is listed twice in the
    // links, included stops different relationships that lead to the same header.
    std::set<wxString> handled;
    std::set<wxString> included;
    wxString lines;
    for (const wxString uuid : cls.m_links) {
        MElement* relationship = Models().FindElement(uuid);
        if (!relationship || !relationship->m_generate || !handled.insert(uuid).second)
            continue;
        wxString relatedUuid;
        if (relationship->m_kind == MKind::Association ||
            relationship->m_kind == MKind::CommunicationPath) {
            auto* association = dynamic_cast<MAssociation*>(relationship);
            const MAssociationEnd* far = association ? association->GetOppositeEnd(cls.m_uuid) : nullptr;
            if (far)
                relatedUuid = far->m_typeUuid;
        } else if (const auto* directed = dynamic_cast<MDirectedRelationship*>(relationship)) {
            // For a relationship that points at this module the target is the module itself, and
            // the test below drops it. Only the classes this module points to are included.
            relatedUuid = directed->m_targetUuid;
        }
        relatedUuid.Trim(true).Trim(false);
        if (relatedUuid.empty() || relatedUuid == cls.m_uuid)
            continue;
        const MElement* related = FindClassifier(relatedUuid);
        const auto* relatedClass = dynamic_cast<const MClass*>(related);
        // An inner class has no header of its own to include, since FormatNestedTypes writes it
        // into the header of its enclosing module.
        if (!relatedClass ||
            (related->m_kind != MKind::Class && related->m_kind != MKind::Interface) ||
            relatedClass->IsInnerClass() || !related->m_generate || related == &cls)
            continue;

        wxString name;
        wxString extension;
        RelatedHeaderName(*related, including, name, extension);
        if (name.Contains("<") || !included.insert(name).second)
            continue;
        lines += "#include \"" + GetIncludePrefix() + name + extension + "\"\n";
    }
    return lines.empty() ? wxString() : lines + "\n";
}
