#pragma once
// The C generator (C and Pro*C). C has no classes, so a top-level model class
// or interface becomes a module: a header with its prototypes, the extern
// declarations of its module variables and the types nested in it (structs,
// unions, enums and one-line typedefs), and an implementation file (".c", or
// ".pc" for Pro*C) with the variable definitions and the function bodies kept
// in METHOD blocks. It only writes text and never changes the model.

#include "codegen/AX_GeneModuleBase.h"

#include <vector>

class AX_CSourceData;
class MClass;
class MOperation;

class AX_GeneModuleC : public AX_GeneModuleBase
{
public:
    explicit AX_GeneModuleC(const AX_ModelManager& models);
    ~AX_GeneModuleC() override;

    // "int" for an empty or "???" type; a template parameter of the class
    // stands for "void *", as C has no templates.
    wxString DefaultAttributeType(const MElement& attribute) const override;
    // "void" for an empty or "???" type; a template parameter as above.
    wxString DefaultReturnType(const MElement& operation) const override;
    // The type as the module writes it: the default type, and a module named
    // by it (by uuid or by text) as a pointer to the module's struct, or as
    // its enum type for an enumeration.
    wxString VariableType(const MClass& cls, const MElement& typed) const;
    wxString ParameterType(const MClass& cls, const MElement& parameter) const;
    wxString ReturnType(const MClass& cls, const MOperation& operation) const;
    // The name a function is defined and declared under: the operation's
    // name behind the module's prefix (FunctionPrefix), so that functions of
    // different modules cannot collide when linked together. A static
    // function, which no other file sees, an "extern" one, defined
    // elsewhere, "main", and a name that already begins with the prefix
    // keep their names.
    wxString FunctionName(const MClass& cls, const MOperation& operation) const;
    // The base name of the module's header followed by "_": "Motor_", or
    // "drive_Motor_" with the namespace tag "drive" that the file name
    // carries; characters no identifier holds become "_".
    static wxString FunctionPrefix(const MClass& cls);
    // Declarations at file scope of every struct and union the module's
    // variables, prototypes and definitions name ("struct Person;"), so that
    // none is first declared inside a parameter list.
    wxString FormatStructDeclarations(const MClass& cls) const;
    // The variable declaration for the far end (without indentation and
    // ";"), or "" when that end gives no variable.
    wxString AssociationAttribute(const MAssociationEnd& own, const MAssociationEnd& far) override;
    // The C form, with every "*/" of the old texts broken up so that the
    // section stays one comment.
    wxString AppendRemovedMethodsC(const std::vector<RemovedEntry>& entries,
                                   const wxString& prefix) override;

    // Each returns true when the file replaced its target; the implementation
    // writer also when the class needs no implementation file.
    bool WriteHeaderFile(MClass& cls);
    bool WriteImplementationFile(MClass& cls);

    // True while a nested type (not the module itself) is written.
    bool IsNested() const { return m_nestingDepth > 0; }

    // --- module definition (header) ---
    wxString FormatModuleDefinition(MClass& cls, AX_CSourceData& keeper);
    wxString FormatNestedTypes(MClass& cls, int visibility, AX_CSourceData& keeper);
    // `typedefGroup` selects the attributes with the constraint "typedef";
    // `implementation` writes definitions instead of header declarations.
    wxString FormatAttributes(const MClass& cls, int visibility, bool typedefGroup,
                              bool implementation);
    wxString FormatAttributeDeclarations(const MClass& cls, int visibility)
    {
        return FormatAttributes(cls, visibility, false, false);
    }
    wxString FormatAttributeDefinitions(const MClass& cls, int visibility)
    {
        return FormatAttributes(cls, visibility, false, true);
    }
    wxString FormatFunctionPrototypes(const MClass& cls, int visibility, AX_CSourceData& keeper);
    wxString FormatFunctionPrototype(const MClass& cls, const MOperation& operation,
                                     AX_CSourceData& keeper);

    // --- implementation file ---
    wxString FormatModuleImplementation(MClass& cls, AX_CSourceData& keeper);
    wxString FormatFunctionDefinitions(const MClass& cls, int visibility, AX_CSourceData& keeper);
    wxString FormatFunctionDefinition(const MClass& cls, const MOperation& operation,
                                      AX_CSourceData& keeper);
    wxString FormatRelatedIncludes(const MClass& cls) const;
    // The include lines of the enumeration modules whose type the module's
    // variables (attributes and association ends) are declared with: C
    // needs the whole enumeration for them.
    wxString FormatEnumerationIncludes(const MClass& cls) const;
    // The header name (with its directory relative to the base source
    // directory) and extension under which a related module is included.
    // `fromFile` is the including file: the name is the path from its folder.
    void RelatedHeaderName(const MElement& related, const wxString& fromFile, wxString& name,
                           wxString& extension) const;
    // The top-level class (a module of its own) at the uuid, null when the
    // uuid names none or a type nested in a module.
    const MClass* ModuleAt(const wxString& uuid) const;
    // The type of a variable whose type names a module: "enum Name" for an
    // enumeration, else a pointer to the module's struct type.
    static wxString ModuleVariableType(const MClass& module, const wxString& type);

private:
    // The banner inside the fallback head's comment.
    wxString FormatBanner(const wxString& fileName, const wxString& dateTime) const;
    wxString FormatDescriptionBanner(const wxString& description, const wxString& date) const;
    // The template error line, the guard (when given) and the banner comment.
    wxString FallbackHead(const AX_CodeTemplate& codeTemplate, const wxString& guard,
                          const wxString& fileName, const wxString& dateTime) const;
    MElement* FindClassifier(const wxString& uuid) const;
    // The module a type names as its own type: by its uuid, or by its text's
    // first name; null when it names none.
    const MClass* ModuleOfType(const MClass& cls, const MElement& typed) const;
    // The type with the class's template parameters turned to "void *".
    wxString WithoutTemplateParameters(const MElement& typed, const wxString& type) const;
    // Every struct and union tag the texts name, in order, each once.
    static void CollectStructTags(const wxString& text, std::vector<wxString>& tags);

    bool m_docInImplementation = false;
};

// Text that goes inside a C block comment: every "*/" broken up to "* /", so
// that it cannot end the comment early.
wxString CommentSafe(const wxString& text);
