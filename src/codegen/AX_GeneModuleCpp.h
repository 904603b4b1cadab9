#pragma once
// The C++ generator: a model class or interface becomes a header file (include
// guard, banner, user blocks, namespace frame, the class definition with its
// nested types, members and accessors) and an implementation file (includes,
// static member definitions and operation bodies kept in METHOD blocks). It
// only writes text and never changes the model.

#include "codegen/AX_GeneModuleBase.h"
#include "codegen/JavaCSharpShared.h"
#include "codegen/TypeReferences.h"

#include <vector>

class AX_CppSourceData;
class MClass;
class MOperation;

// How an operation stub gets an object of the class it returns.
enum class StubValue
{
    // "{}" makes one, or the type names no model class.
    Braces,
    // Only a named initialization does: its default constructor is explicit.
    Named,
    // None can be made: the class is abstract or has no default constructor
    // the stub may call.
    None,
};

class AX_GeneModuleCpp : public AX_GeneModuleBase
{
public:
    explicit AX_GeneModuleCpp(const AX_ModelManager& models);
    ~AX_GeneModuleCpp() override;

    wxString DefaultAttributeType(const MElement& attribute) const override;
    // How the stub of the operation makes the object it returns, from the
    // model class its result names.
    StubValue ReturnedValue(const MOperation& operation) const;
    // The type text of the element with the scoped names of model classes
    // written as C++ names them.
    wxString WithClassNames(const MElement& typed, const wxString& type) const;
    // "void" for an empty or "???" type, except that an operator without a
    // type (a conversion) gets none.
    wxString DefaultReturnType(const MElement& operation) const override;
    // The member declaration for the far end (without indentation and ";"),
    // or "" when that end gives no member.
    wxString AssociationAttribute(const MAssociationEnd& own, const MAssociationEnd& far) override;

    // Each returns true when the file replaced its target; the implementation
    // writer also when the class needs no implementation file.
    bool WriteHeaderFile(MClass& cls);
    bool WriteImplementationFile(MClass& cls);

    // The text of the "forward" tag as namespace blocks of declarations.
    wxString FormatForwardDeclarations(const wxString& value) const;

    // --- class definition ---
    // A class marked as a template, with the parameters to write: only such
    // a class gets a template clause and argument list.
    static bool IsTemplate(const MClass& cls);
    wxString FormatClassDefinition(MClass& cls, AX_CppSourceData& keeper);
    wxString FormatNestedClasses(MClass& cls, int visibility, AX_CppSourceData& keeper);
    wxString FormatBaseList(const MClass& cls) const;
    static wxString BracketTemplateArguments(const wxString& text);
    // Default arguments only inside the class: a definition outside it may
    // not repeat them.
    wxString FormatTemplateParameters(const MClass& cls, bool withDefaults = true) const;
    static wxString FormatTemplateArguments(const MClass& cls);
    // How the accessors of a member hold it: by value; by reference (its
    // type cannot be copied, only assigned); not at all (not even assigned).
    enum class MemberCopying { Copy, Assign, None };
    MemberCopying CopyingOf(const MClass& cls, const MElement& attribute, int depth = 0) const;
    // Tells the names check of the run about each member that gets no
    // accessors because it can be neither copied nor assigned.
    void CheckAccessors(const MClass& cls);
    wxString AccessorType(const MClass& cls, const MElement& attribute, bool& written) const;
    wxString FormatGetters(const MClass& cls) const;
    wxString FormatSetters(const MClass& cls) const;

    // --- member declarations ---
    // `typedefGroup` selects the attributes with the constraint "typedef".
    wxString FormatAttributes(const MClass& cls, int visibility, bool typedefGroup);
    wxString FormatOperationDeclarations(const MClass& cls, int visibility, AX_CppSourceData& keeper);
    wxString FormatOperationDeclaration(const MClass& cls, const MOperation& operation,
                                        AX_CppSourceData& keeper);
    // The parameters between the parentheses; default values only for the
    // declaration inside the class.
    wxString FormatParameterList(const MOperation& operation, bool withDefaults,
                                 const javacs::TemplateBinding& binding = {}) const;

    // --- header dependencies ---
    // The include lines of the headers the class's header needs: its bases
    // and the model classes and enumerations it holds by value, and the
    // standard container of its to-many association members.
    wxString FormatHeaderIncludes(const MClass& cls);
    // Forward declarations of the model classes the header only points to.
    wxString FormatHeaderForwards(const MClass& cls);
    // A model class a header refers to, and whether it must see the class's
    // definition (a base, a member held by value) or a declaration will do.
    struct HeaderUse
    {
        const MClass* cls;
        bool needsDefinition;
    };

    // The attribute's type as its class declares it: a class it would hold
    // by value in the pointer form (HoldsByPointer).
    wxString AttributeType(const MClass& cls, const MElement& attribute) const;
    // Whether a data member of `owner` that would hold `held` by value must
    // point to it instead: `held` is `owner` or a class enclosing it, or the
    // definition of `held` needs that of `owner` through the classes it
    // holds by value and its bases (the two would contain each other).
    bool HoldsByPointer(const MClass& owner, const MClass& held) const;

    // --- implementation ---
    // The includes of the related classes' headers, and of the headers of
    // the classes the members name.
    wxString FormatRelatedIncludes(const MClass& cls) const;
    // The model classes the attributes, operations and parameters of the
    // class and of its nested classes name, each once, in order.
    std::vector<const MClass*> UsedClasses(const MClass& cls) const;
    // The header name (with its directory relative to the base source
    // directory) and extension under which a related class is included;
    // `angled` for a standard container's header.
    // `fromFile` is the including file: the name is the path from its folder.
    void RelatedHeaderName(const MElement& related, const wxString& fromFile, wxString& name,
                           wxString& extension, bool& angled) const;
    // Whether the name is that of a standard container template ("list").
    static bool IsContainerTemplate(const wxString& name);
    // Whether the name is that of a container of the standard library that
    // takes one element type ("list", "vector"), without its namespace.
    static bool IsStandardContainer(const wxString& name);
    wxString FormatClassImplementation(MClass& cls, AX_CppSourceData& keeper);
    wxString FormatNestedImplementations(MClass& cls, int visibility, AX_CppSourceData& keeper);
    wxString FormatStaticMemberDefinitions(const MClass& cls) const;
    wxString FormatOperationDefinitions(const MClass& cls, int visibility, AX_CppSourceData& keeper);
    wxString FormatOperationDefinition(const MClass& cls, const MOperation& operation,
                                       AX_CppSourceData& keeper);

private:
    // The return type, name, parameters and "const" of an operation the class
    // lacks of an interface it realizes; `qualified` puts the class name in
    // front for the definition.
    wxString StubHead(const MClass& cls, const javacs::MissingOperation& missing, bool qualified) const;
    // The banner that stands in for a missing or failed template.
    wxString FormatBanner(const wxString& fileName, const wxString& dateTime) const;
    wxString FormatDescriptionBanner(const wxString& description, const wxString& date) const;
    // "namespace a {" lines and their closing lines for the namespace tag.
    static wxString FormatNamespaceOpening(const wxString& tag);
    static wxString FormatNamespaceClosing(const wxString& tag);
    // The template error line and built-in head when the template failed.
    wxString FallbackHead(const AX_CodeTemplate& codeTemplate, const wxString& guard,
                          const wxString& fileName, const wxString& dateTime) const;
    // The class element at the uuid, a port standing for its owner; null when
    // the model has none.
    MElement* FindClassifier(const wxString& uuid) const;
    // The classes the definition of `cls` and its nested classes refers to,
    // in the order they first appear.
    void CollectHeaderUses(const MClass& cls, std::vector<HeaderUse>& uses, bool& usesContainer);
    // The top-level class a nested class belongs to; the class itself when
    // it is not nested.
    const MClass* OutermostClass(const MClass& cls) const;
    // The top-level classes whose definitions the header of the top-level
    // class `outermost` needs before any member is written in the pointer
    // form: its bases and the classes its members hold by value.
    const std::vector<const MClass*>& DefinitionsNeeded(const MClass& outermost) const;
    // Whether the header of `from` needs the definition of `to`, directly or
    // through the headers it needs.
    bool NeedsDefinition(const MClass& from, const MClass& to) const;
    // The search behind NeedsDefinition, whose answers the index keeps.
    bool SearchDefinitionNeed(const MClass& from, const MClass& to) const;
    // Whether the model's collection type holds its elements themselves
    // ("list<>") rather than pointers to them ("list<*>").
    bool ListHoldsValues() const;

    bool m_docInImplementation = false;
};

// The file name part of a path ("Foo.h" of "/src/pkg/Foo.h").
wxString FileNameOf(const wxString& path);
// The file name without its extension.
wxString BaseNameOf(const wxString& path);
// The extension without its dot; "" when the name has none.
wxString ExtensionOf(const wxString& path);
// The include name of a header that a model element keeps in `sourceFile`:
// its path below the base source directory (its file name alone when it lies
// elsewhere) without the extension, and the extension without its dot.
void HeaderNameOfSourceFile(const wxString& sourceFile, wxString& name, wxString& extension);
// Makes the include name (without extension) of the header at `headerFile`
// the path from the folder of `fromFile` when both lie in the source
// directory; otherwise leaves it.
void RelativeHeaderName(const wxString& fromFile, const wxString& headerFile, wxString& name);
// " = delete" or " = default" for an operation of `cls` that its
// declaration defines (constraint "delete", or "default" on a constructor,
// destructor, assignment or comparison): it gets no definition in the
// implementation file. Empty for every other operation.
wxString DefinitionInDeclaration(const MClass& cls, const MOperation& operation);
// The braces of an operation body the user has not written yet: with a
// return type, it returns a value of it ("return {};", a static object for a
// reference), so that the definition compiles without a warning and a call
// is defined. `oneLine` puts it on one line. `value` says how an object of
// the returned class is made; where none can be, the body throws.
wxString PlaceholderBody(const wxString& returnType, const wxString& unit, bool oneLine,
                         StubValue value = StubValue::Braces);
