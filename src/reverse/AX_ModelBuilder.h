#pragma once
// Turns parsed class records into the model: finds the model class of a record
// by its qualified name or makes it, moves nested classes under their outer
// classes and fills a class from its record (stereotype, texts, modifiers,
// attributes, operations, template parameters). Once every class of a run
// exists it resolves the run's relationship records into placeholder classes,
// generalizations, realizations and dependencies. A builder keeps no element
// pointers between calls; callers make one per run or per file.

#include "model/MElementKind.h"
#include "reverse/AnalysisOptions.h"
#include "reverse/AN_Class.h"

#include <wx/string.h>

#include <vector>

class AX_ModelManager;
class AX_RelationsTable;
class MClass;
class MContainer;
class MElement;
class MModel;
class MPackage;

class AX_ModelBuilder
{
public:
    explicit AX_ModelBuilder(AX_ModelManager& models, const AnalysisOptions& runOptions = AnalysisOptions())
        : options(runOptions), m_models(models)
    {
    }
    virtual ~AX_ModelBuilder() = default;
    AX_ModelBuilder(const AX_ModelBuilder&) = delete;
    AX_ModelBuilder& operator=(const AX_ModelBuilder&) = delete;

    // The model class or interface of the record below the root (a package,
    // class or interface), made when missing; filled from the record when
    // `fill` is set. Null without a model or for a root of another kind.
    MClass* CreateOrFindClass(MElement* root, AN_Class& record, bool fill);
    // Fills the class again; nothing when it has left the model.
    void UpdateClass(MClass* cls, AN_Class& record);
    // Makes placeholder classes and interfaces for the base and realized
    // names of the class's relationship record that the model does not know;
    // appends them to `made`.
    void ResolveBaseClasses(MClass* cls, const AX_RelationsTable& table,
                            std::vector<MClass*>& made);
    // Makes the generalizations, realizations and dependencies the class's
    // relationship record names and the model does not hold yet; appends them
    // to `made`.
    void ResolveRelationships(MClass* cls, const AX_RelationsTable& table,
                              std::vector<MElement*>& made);

    // Imports only: each attribute of the class that refers to another class
    // of the model (a pointer or reference to it, or a collection of them)
    // becomes an association whose far end is navigable, carries the
    // attribute's name and says one or many. When the far class refers back
    // through an association it made the same way, that association gets
    // the second role instead of a second association. Appends the
    // associations it made to `made`.
    void MakeAssociationsFromAttributes(MClass* cls, std::vector<MElement*>& made);

    void BuildClass(MClass* cls, const AN_Class& record);
    // Resets the element's flags and parameters and sets them from the words.
    void ApplyModifiers(MElement* element, const std::vector<wxString>& words);
    // Replaces the class's attributes by those of the record; attributes that
    // stand for association roles go to their association instead.
    void BuildAttributes(MClass* cls, const AN_Class& record);
    // Replaces the class's operations by those of the record, keeping the
    // identities of operations by element key or by name.
    void BuildOperations(MClass* cls, const AN_Class& record);
    void MoveInnerClass(MClass* cls, const AN_Class& record);
    // The text to store as the element's initial or default value.
    static wxString LimitValueText(MElement* element, const wxString& text);

    // The options of the run the builder works for.
    AnalysisOptions options;
    // Classes filled by BuildClass.
    int count = 0;

private:
    MModel* Model() const;
    // The class's own language, or the model's.
    int LanguageOf(const MElement* cls) const;
    MElement* ResolveName(const MClass* cls, const wxString& name) const;
    // The class a placeholder's scope names ("Pool" of "Pool.Getter"), made
    // as a placeholder itself where the code imports it by name; null when
    // the scope is a package path.
    MContainer* ClassOfScope(const MClass* cls, const wxString& scope, std::vector<MClass*>& made);
    // A placeholder for a library type the code names, never generated.
    MClass* MakePlaceholder(MContainer& owner, MElementKind kind, const wxString& name, const wxString& args,
                            const wxString& namespaceText, const MClass* cls, std::vector<MClass*>& made);
    // A C type text without the "struct" or "enum" that generated code puts
    // before the name of a module of the model.
    wxString WithoutModuleKeyword(const MClass* cls, const wxString& type) const;
    // During an import: the import's own class for a class found outside
    // the package the code is imported into; null for a simple name that
    // only a class elsewhere answers.
    MElement* OwnClassFirst(MElement* found, const wxString& name) const;
    // The package that a "::" path names, looked for below the start and then
    // below each of its owners in turn; null when none holds it.
    MPackage* FindPackageFrom(MPackage* start, const wxString& path) const;

    AX_ModelManager& m_models;
};
