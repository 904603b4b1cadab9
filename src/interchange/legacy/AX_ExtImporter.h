#pragma once
// Imports a project of the 2.x versions (a kpf project file and a directory
// tree of kvc, kvu, kvp and kvk diagram files) into a package of the model:
// every subdirectory becomes a package, every diagram file a diagram whose
// shapes and lines become node and line records, and the classes, packages,
// actors, use cases, components, artifacts and relationships they show become
// model elements. The records are turned into shapes when the diagram is
// opened. Nothing made before a failure is undone.

#include <wx/string.h>

#include <map>
#include <set>
#include <string>

class ClauseFile;
struct ClauseValue;
class MClass;
class MDiagram;
class MModel;
class MPackage;

// Legacy clause ids of one diagram file to uuids. The first entry made for an
// id is the one that counts.
class LegacyIdMap
{
public:
    void Append(int id, const wxString& uuid) { m_entries.emplace(id, uuid); }
    // The uuid for the id, or null when the id has none.
    const wxString* Find(int id) const;
    // Empties the uuid of an id that has an entry.
    void Blank(int id);
    void Clear() { m_entries.clear(); }

private:
    std::map<int, wxString> m_entries;
};

class AX_ExtImporter
{
public:
    // Reads the project file and imports its directory into the target
    // package, which takes the project's name. Connects the relationships
    // and updates the type names after a complete success.
    bool ImportProject(MModel* model, MPackage* target, const wxString& path);
    // The project's name and directory (as the file holds it); false when the
    // file cannot be read or parsed, has no "project" clause, a title of
    // another kind or an empty "projectDir".
    bool ReadProjectFile(const wxString& path, wxString& name, wxString& directory);
    // The directory to import: the stored one with "/" separators, taken
    // relative to the project file when it is relative; when it does not
    // exist, its last part beside the project file, then the project file's
    // own directory.
    static wxString ResolveProjectDirectory(const wxString& stored, const wxString& projectFile);
    // Imports every subdirectory (as a package) and then every diagram file
    // of the directory into the package.
    bool ImportDirectory(MModel* model, MPackage* package, const wxString& directory);
    bool ImportDiagramFile(MPackage* package, const wxString& path);
    // The clauses of one parsed diagram file as a diagram of that name.
    bool ImportDiagram(MPackage* package, const ClauseFile& file, const wxString& name);
    bool ConvertClause(MDiagram* diagram, MPackage* package, const wxString& type,
                       LegacyIdMap& records, LegacyIdMap& elements, const ClauseValue& clause);
    // One member per line of the text (attributes with the flag set, else
    // operations), through the one-line member notation; lines it refuses
    // add nothing. Always true.
    static bool AddMembersFromText(MClass* cls, const wxString& text, bool attributes);

private:
    // Real paths of the directories this import has entered: a symbolic link
    // back up the tree is not followed a second time.
    std::set<std::string> m_visited;
    // The drawing order of the next record of the diagram being made.
    int m_order = 0;
};
