#pragma once
// The C# generator: a model class, struct, interface or enumeration becomes
// one ".cs" file with its using lines, an optional namespace frame, the class
// with its generic parameters, where clauses, nested classes, members and
// accessors, and the user blocks that keep the user's code from one
// generation to the next. It only writes text and never changes the model.

#include "codegen/AX_GeneModuleBase.h"
#include "codegen/JavaCSharpShared.h"

#include <vector>

class AX_CSharpSourceData;
class MClass;
class MOperation;

class AX_GeneModuleCSharp : public AX_GeneModuleBase
{
public:
    explicit AX_GeneModuleCSharp(const AX_ModelManager& models);
    ~AX_GeneModuleCSharp() override;

    // The base's type text with "." for every "::".
    wxString DefaultAttributeType(const MElement& attribute) const override;
    // "void" for an empty or "???" type, except that an operator without a
    // type (a conversion) gets none.
    wxString DefaultReturnType(const MElement& operation) const override;
    wxString AssociationAttribute(const MAssociationEnd& own, const MAssociationEnd& far) override;

    // True when the file replaced its target.
    bool GenerateClass(MClass& cls) { return WriteSourceFile(cls); }
    bool WriteSourceFile(MClass& cls);

    // The using lines of the namespaces the model classes the class names
    // belong to and of its collection type, leaving out those `written`
    // (the lines of the "import" or "using" tag) already has.
    wxString FormatTypeUsings(const MClass& cls, const wxString& written) const;

    // --- class definition ---
    wxString FormatClassDefinition(MClass& cls, AX_CSharpSourceData& keeper);
    wxString FormatNestedClasses(MClass& cls, AX_CSharpSourceData& keeper);
    // Begins with " : " when there are bases.
    wxString FormatBaseList(const MClass& cls) const;
    // "<T, U>"; `constrained` gets the parameters that carry a type text.
    wxString FormatGenericParameters(const MClass& cls, std::vector<const MElement*>& constrained) const;
    wxString FormatWhereClauses(const std::vector<const MElement*>& constrained, bool hasBase) const;

    // --- members ---
    wxString FormatAttributes(const MClass& cls);
    wxString FormatOperations(const MClass& cls, AX_CSharpSourceData& keeper);
    wxString FormatOperation(const MClass& cls, const MOperation& operation,
                             AX_CSharpSourceData& keeper);
    // The old block when it holds text and bodies are not kept in the model,
    // otherwise a new one; it ends with the member indentation.
    wxString FormatMethodBlock(const wxString& text, const MOperation& operation, bool hasBody) const;
    // Whether the operation overrides an abstract or virtual operation of
    // the same signature in a base class.
    bool OverridesBaseOperation(const MClass& cls, const MOperation& operation) const;
    // The parameter list without its parentheses or brackets; `binding`
    // gives what the template parameters of a realized generic interface
    // stand for.
    wxString FormatParameters(const MOperation& operation,
                              const javacs::TemplateBinding& binding = {}) const;
    // The definition of an operation the class must implement and lacks
    // (an interface's), its body in a METHOD block under the operation's key.
    wxString FormatStub(const javacs::MissingOperation& missing, AX_CSharpSourceData& keeper);
    wxString FormatGetters(const MClass& cls) const;
    wxString FormatSetters(const MClass& cls) const;
};
