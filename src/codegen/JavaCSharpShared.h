#pragma once
// What the Java and C# generators write alike: the built-in banners that
// stand in for a missing template, base names, the base relationships of a
// class, association attributes and the one-line accessors.

#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

class AX_GeneModuleBase;
class ClassNameIndex;
class AX_ModelManager;
class MAssociationEnd;
class MClass;
class MElement;
class MOperation;

namespace javacs {

// The file banner of a file without a working template, "//" lines.
wxString FileBanner(int markerLevel, const wxString& levelName, const wxString& fileName,
                    const wxString& dateTime);
// The banner a new file's HEADER block holds at the full marker level.
wxString DescriptionBanner(const wxString& date);

// The element's qualified name with "." between the names. A class owned
// (directly or through enclosing classes) by the model's root package has no
// "root" level: no source file can name it that way.
wxString DottedQualifiedName(const MElement& element);

// One generalization or realization of a class, as its base list names it.
struct BaseEntry
{
    bool generalization = true;
    wxString name;
};
// The generalizations and realizations that the class specialises, each
// target once, in the order of the class's relationships; a missing target is
// named "<ERROR uuid>". A name beginning with `packageName` + "." loses that
// prefix. "bind " constraints give the type arguments. `byNamespaceTag`
// names a base by its "namespace" tag and scoped name instead of its
// packages.
std::vector<BaseEntry> CollectBases(const AX_ModelManager& models, const MClass& cls,
                                    const wxString& packageName, bool byNamespaceTag = false);

// The declaration of the attribute for the far end of an association (no
// indentation, no ";"), "" when that end gives none. `language` selects the
// model's collection type.
wxString AssociationDeclaration(const AX_GeneModuleBase& generator, const AX_ModelManager& models,
                                const MAssociationEnd& own, const MAssociationEnd& far,
                                int language);

// The getter or setter lines of the class's private and protected instance
// attributes, at `lead`.
wxString AccessorLines(const AX_GeneModuleBase& generator, const AX_ModelManager& models,
                       const MClass& cls, const wxString& lead, bool setters);

// The model classes and interfaces the text of a class names: the targets of
// its generalizations and realizations, the far classes of its association
// members and the classes its attributes, operations and parameters are typed
// with (by type uuid), its nested classes' too. Each once, in the order first
// met; the class and the classes nested in it are left out. `usesCollection`
// is set when an association member holds many.
std::vector<const MClass*> ReferencedClasses(const AX_ModelManager& models, const ClassNameIndex& names,
                                             const MClass& cls, bool& usesCollection);
// The top-level class that holds a nested class; the class itself when it is
// not nested.
const MClass* OutermostClass(const AX_ModelManager& models, const MClass& cls);

// The operation with the same name and parameter types as `operation` that
// `cls` inherits through its generalizations (with `realizations` also
// through the interfaces it and its bases realize), nearest first; null
// when there is none.
const MOperation* InheritedOperation(const AX_ModelManager& models, const MClass& cls,
                                     const MOperation& operation, bool realizations);
// The classes and interfaces that `cls` specialises directly, each once
// (with `realizations` also those it realizes).
std::vector<const MClass*> DirectBases(const AX_ModelManager& models, const MClass& cls,
                                       bool generalizations, bool realizations);
// Whether two operations have the same name and parameter types. A
// parameter's name and the modifiers that leave its type as it is ("final",
// "ByVal", a "const" of the value itself) do not count.
bool SameSignature(const MOperation& one, const MOperation& other);
// The parameter type as signatures compare it: blanks collapsed, those
// modifiers left out.
wxString SignatureType(const wxString& type);
// Whether an interface's operation is a default method, which has its body
// in the interface ("default" constraint, or the word in front of its type
// as imported code names it); never abstract or static.
bool IsDefaultMethod(const MOperation& operation);
// The type text without a leading "default" word.
wxString WithoutDefaultWord(const wxString& type);
// The operations of the interfaces an abstract class realizes that neither
// it nor its bases declare: C# wants them declared abstract in the class.
std::vector<const MOperation*> UndeclaredInterfaceOperations(const AX_ModelManager& models,
                                                             const MClass& cls);

// An operation a concrete class must define so that it compiles, and does
// not: one of an interface the class or a base class realizes (or that such
// an interface extends), or one a base class leaves abstract. `abstractInBase`
// tells that a base class declares it abstract, so the definition overrides.
// The arguments a class binds to the template parameters of a generic
// interface it realizes ("bind Item" on the realization of Comparable<T>):
// each parameter's name with the text that stands for it.
using TemplateBinding = std::vector<std::pair<wxString, wxString>>;
// The type text with every bound parameter name replaced by its argument.
wxString BoundType(const wxString& type, const TemplateBinding& binding);

// The parameters of an operation as "type name" ("_n1" for an unnamed one),
// separated by ", ", the types bound; `defaultValue` gives what follows a
// parameter that has a default value.
wxString ParameterList(const AX_GeneModuleBase& generator, const MOperation& operation,
                       const TemplateBinding& binding, wxString (*defaultValue)(const wxString& value));

struct MissingOperation
{
    const MOperation* operation = nullptr;
    bool abstractInBase = false;
    // The binding of the interface that declares the operation.
    TemplateBinding binding;
};
// The operations the class lacks, each signature once, in the order of the
// class's bases and interfaces; empty for an interface or an abstract class.
// With `overridesOnly` (C++) a base class's definition counts only when
// that base derives from the type that declares the operation: an unrelated
// base's function of the same signature overrides nothing. With
// `defaultMethods` (Java) an interface's default method has its body in the
// interface and needs none.
std::vector<MissingOperation> OperationsToImplement(const AX_ModelManager& models, const MClass& cls,
                                                    bool overridesOnly = false, bool defaultMethods = false);

// The keys of the operations of the bases and realized interfaces that the
// class's own operation takes the place of (same signature): a stub written
// under such a key holds the user's code for this operation.
std::vector<wxString> StubKeysOf(const AX_ModelManager& models, const MClass& cls, const MOperation& operation);
// The kept body of the class's own operation: its own block, else the block
// of a stub an earlier generation wrote for it, so that what the user wrote
// in the stub stays live once the class declares the operation. `take`
// claims the kept block of a key ("" for none).
wxString TakeOwnOrStubBody(const AX_ModelManager& models, const MClass& cls, const MOperation& operation,
                           const std::function<wxString(const wxString&)>& take);

// Whether a base class (through the generalizations) declares the
// operation abstract for an interface it realizes
// (`UndeclaredInterfaceOperations`).
bool BaseDeclaresForInterface(const AX_ModelManager& models, const MClass& cls,
                              const MOperation& operation);

// Whether the operation of `cls` overrides a base class's operation of the
// same signature that is abstract, virtual or overridable (or overrides in
// its turn), or one a base declares abstract for its interface. A static
// operation, or one with the constraint "new" or "shadows", overrides
// nothing.
bool OverridesInheritedOperation(const AX_ModelManager& models, const MClass& cls,
                                 const MOperation& operation);

// Whether the name is one of the collection classes of java.util ("Vector",
// "ArrayList", ...), which take their element type and need an import.
bool IsJavaUtilCollection(const wxString& name);
// The value a new operation stub returns so that it compiles: "" for no type
// and "void"; Java: "false", "0", "'\\0'" or "null"; C#: "default(type)".
wxString StubReturnValue(const wxString& returnType, int language);

// The tag's value with its user-block markers neutralised; "" when not set.
wxString TagText(const MElement& element, const char* name);
wxString TrimmedText(const wxString& text);

} // namespace javacs
