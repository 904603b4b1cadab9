#pragma once
// The Java generator: a model class, interface or enumeration becomes one
// ".java" file with its package and import lines, the class with its nested
// classes, members and accessors, and the user blocks that keep the user's
// code from one generation to the next. It only writes text and never
// changes the model.

#include "codegen/AX_GeneModuleBase.h"
#include "codegen/JavaCSharpShared.h"

class AX_JavaSourceData;
class MClass;
class MOperation;

class AX_GeneModuleJava : public AX_GeneModuleBase
{
public:
    explicit AX_GeneModuleJava(const AX_ModelManager& models);
    ~AX_GeneModuleJava() override;

    // The base's type text with "." for every "::".
    wxString DefaultAttributeType(const MElement& attribute) const override;
    wxString DefaultReturnType(const MElement& operation) const override;
    wxString AssociationAttribute(const MAssociationEnd& own, const MAssociationEnd& far) override;

    // True when the file replaced its target.
    bool GenerateClass(MClass& cls) { return WriteSourceFile(cls); }
    bool WriteSourceFile(MClass& cls);

    // --- class definition ---
    wxString FormatClassDefinition(MClass& cls, AX_JavaSourceData& keeper);
    wxString FormatNestedClasses(MClass& cls, AX_JavaSourceData& keeper);
    wxString FormatBaseList(const MClass& cls) const;
    wxString FormatTemplateParameters(const MClass& cls) const;

    // --- members ---
    wxString FormatAttributes(const MClass& cls);
    wxString FormatOperations(const MClass& cls, AX_JavaSourceData& keeper);
    wxString FormatOperation(const MClass& cls, const MOperation& operation,
                             AX_JavaSourceData& keeper);
    // The parameter list without its parentheses; `binding` gives what the
    // template parameters of a realized generic interface stand for.
    wxString FormatParameters(const MOperation& operation,
                              const javacs::TemplateBinding& binding = {}) const;
    // The definition of an operation the class must implement and lacks
    // (an interface's), its body in a METHOD block under the operation's key.
    wxString FormatStub(const javacs::MissingOperation& missing, AX_JavaSourceData& keeper);
    wxString FormatGetters(const MClass& cls) const;
    wxString FormatSetters(const MClass& cls) const;

    // The package of the file being written ("a.b"); empty without one.
    const wxString& GetPackageName() const { return m_packageName; }

    // The Java package of a class, that of its outermost class: its owning
    // package's qualified name with "."; "" for the unnamed package (a class
    // of the root package or with the constraint "no_package").
    wxString JavaPackageOf(const MClass& cls) const;
    // The import lines of the model classes of other packages and of the
    // java.util collection the class uses, leaving out what `written` (the
    // lines of the "import" tag) already imports.
    wxString FormatTypeImports(const MClass& cls, const wxString& written) const;

private:
    wxString m_packageName;
};
