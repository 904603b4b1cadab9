#pragma once
// The VB.Net generator: a model class or interface becomes one ".vb" file
// with its Imports lines, an optional Namespace frame and the class (Class,
// Structure, Interface, Module or Enum) with its nested classes, its Subs,
// Functions, Properties, Events, Delegates and Declares, its fields and
// association fields, and the user's code kept in "'"-comment user blocks. It
// only writes text and never changes the model.

#include "codegen/AX_GeneModuleBase.h"

class AX_VBNetSourceData;
namespace javacs {
struct MissingOperation;
}
class MClass;
class MOperation;

class AX_GeneModuleVBNet : public AX_GeneModuleBase
{
public:
    explicit AX_GeneModuleVBNet(const AX_ModelManager& models);
    ~AX_GeneModuleVBNet() override;

    // "Object" for an empty or "???" type, "::" written as ".".
    wxString DefaultAttributeType(const MElement& attribute) const override;
    // "" for an empty type (a Sub), "Object" for "???", "::" written as ".".
    wxString DefaultReturnType(const MElement& operation) const override;
    // The field declaration for the far end (without indentation), or "".
    wxString AssociationAttribute(const MAssociationEnd& own, const MAssociationEnd& far) override;

    bool GenerateClass(MClass& cls) { return WriteSourceFile(cls); }
    // True when the file replaced its target.
    bool WriteSourceFile(MClass& cls);

    // --- class frame ---
    wxString FormatClassDefinition(MClass& cls, AX_VBNetSourceData& keeper);
    wxString FormatBaseList(const MClass& cls) const;
    wxString FormatNestedClasses(MClass& cls, AX_VBNetSourceData& keeper);
    static wxString FormatGenericParameters(const MClass& cls);

    // --- members ---
    wxString FormatAttributes(const MClass& cls);
    wxString FormatOperations(const MClass& cls, AX_VBNetSourceData& keeper);
    wxString FormatOperation(const MClass& cls, const MOperation& operation,
                             AX_VBNetSourceData& keeper);
    // The stub of an operation the class must implement and lacks.
    wxString FormatStub(const javacs::MissingOperation& missing, AX_VBNetSourceData& keeper);
    // The text between an operation's METHOD markers.
    wxString FormatMethodBlock(const wxString& body, const MOperation& operation, bool hasBody) const;
    // The parameter's type; its passing keywords (ByVal, ByRef, ParamArray)
    // go to `keywords`.
    static wxString SplitParameterType(const MElement& parameter, wxString& keywords);
    // The access keyword with its trailing blank, or "".
    static wxString AccessKeyword(const MElement& element);
    // The name in brackets when it is a reserved word of the language.
    static wxString EscapedName(const wxString& name);
    // A base or interface as the Inherits and Implements lines name it: its
    // scoped name, behind its "namespace" tag when it has one.
    wxString BaseName(const MElement& base) const;
    // "Interface.member" for the operation of an interface the class
    // realizes that the operation implements; "" when it implements none.
    wxString ImplementedMember(const MClass& cls, const MOperation& operation) const;

private:
    // The head that stands in for a missing or failed template, as comments.
    wxString FallbackHead(const AX_CodeTemplate& codeTemplate, const wxString& fileName,
                          const wxString& dateTime) const;
    wxString FormatDescription(const wxString& date) const;
    MElement* FindClassifier(const wxString& uuid) const;
};
