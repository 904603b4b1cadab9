// The project side of the 2.x import: the project file, the walk of the
// project directory and the diagram files.

#include "interchange/legacy/AX_ExtImporter.h"

#include "interchange/legacy/ClauseFile.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/MUuid.h"
#include "model/PathUtil.h"
#include "platform/PlatformPath.h"
#include "platform/Prompt.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Takes a project from its project file to diagrams in the model. ImportProject reads the name and
// stored directory, settles which directory to use and hands it to ImportDirectory, which calls
// itself for subdirectories and passes each diagram file on to be parsed. ImportDiagram then makes
// the diagram and sends its shape clauses, then its line clauses, to ConvertClause. A false result
// travels back up and ends the whole import, while whatever was already made stays in the model.
// The set of visited directories lasts for the whole project, the drawing order and the id maps
// for one diagram.
const char* const kProjectBox = "Project import";

// The comparison is case-sensitive and looks only at what follows the last dot: "Orders.v2.kvc" is
// taken, "Orders.KVC" is not.
bool IsDiagramFileName(const wxString& name)
{
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND)
        return false;
    const wxString extension = name.Mid(dot + 1);
    return extension == "kvc" || extension == "kvu" || extension == "kvp" || extension == "kvk";
}

// The file name without its directory and its last extension.
wxString DiagramName(const wxString& path)
{
    // The directory goes first, so a dot in it cannot be taken for the extension:
    // "old.d/Orders.v2.kvc" gives "Orders.v2".
    wxString name = path.AfterLast('/');
    const int dot = name.Find('.', true);
    return dot == wxNOT_FOUND ? name : name.Left(dot);
}

// The path with every symbolic link resolved; the path itself when that
// cannot be done.
std::string RealPath(const wxString& path)
{
    const wxCharBuffer local = path.fn_str();
    std::string real = local.data() ? local.data() : "";
    // Given a null buffer, realpath allocates the result itself, so it has to be released with
    // free.
    if (char* resolved = realpath(real.c_str(), nullptr)) {
        real = resolved;
        std::free(resolved);
    }
    return real;
}

bool IsDirectory(const wxString& path)
{
    return !path.empty() && wxDirExists(path);
}

} // namespace

// --- maps ---

const wxString* LegacyIdMap::Find(int id) const
{
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : &found->second;
}

// The entry stays, with an empty uuid. Append never replaces an entry, so the id cannot get a uuid
// again, and ConvertClause passes over lines whose end is empty.
void LegacyIdMap::Blank(int id)
{
    const auto found = m_entries.find(id);
    if (found != m_entries.end())
        found->second.clear();
}

// --- project ---

bool AX_ExtImporter::ImportProject(MModel* model, MPackage* target, const wxString& path)
{
    if (!model || !target)
        return false;
    wxString name;
    wxString stored;
    if (!ReadProjectFile(path, name, stored)) {
        Prompt().MessageBox("Cannot process project file!", kProjectBox, wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // The target is renamed before the directory is read, so it keeps the new name even when the
    // import then fails.
    target->SetName(name, true);
    if (target->GetUuid() == model->GetRoot()->GetUuid())
        model->GetProperties().modelName = name;

    // Without this, a second import through the same object would skip the subdirectories that the
    // first one entered.
    m_visited.clear();
    const bool done = ImportDirectory(model, target, ResolveProjectDirectory(stored, path));
    if (done) {
        model->ConnectAllRelationships();
        model->UpdateTypeNames();
    }
    return done;
}

bool AX_ExtImporter::ReadProjectFile(const wxString& path, wxString& name, wxString& directory)
{
    ClauseFile file;
    if (!file.Load(path))
        return false;
    const ClauseValue* project = file.FirstClause("project");
    if (!project)
        return false;
    const wxString title = AttributeText(*project, "title");
    if (title != "Korvanta Project File" && title != "Korvanta 1.0 Project File")
        return false;
    name = AttributeText(*project, "name");
    // The name is already written when an empty directory makes the result false, so callers
    // should use neither value after a failure.
    directory = AttributeText(*project, "projectDir");
    return !directory.empty();
}

wxString AX_ExtImporter::ResolveProjectDirectory(const wxString& stored, const wxString& projectFile)
{
    // The 2.x versions ran on Windows: "C:\Work\Demo\model". A project that
    // was copied here keeps its directory beside the project file.
    wxString directory = PlatformPath::FromStored(stored);
    const wxString projectDirectory = DirectoryOf(projectFile);
    // A drive letter counts as absolute too. For "C:\Work\Demo\model" and the project file
    // "/home/demo/demo.kpf", the directories tried are the stored one, "/home/demo/model" and
    // "/home/demo".
    if (!directory.StartsWith("/") && !(directory.length() >= 2 && directory[1] == ':') &&
        !projectDirectory.empty())
        directory = projectDirectory + "/" + directory;
    if (IsDirectory(directory))
        return directory;

    wxString trimmed = directory;
    StripTrailingSeparator(trimmed);
    const wxString last = trimmed.AfterLast('/');
    const wxString base = projectDirectory.empty() ? wxString(".") : projectDirectory;
    // With "..", the joined path would be the parent of the project's directory, and everything in
    // it would be imported.
    if (!last.empty() && last != "." && last != ".." && IsDirectory(base + "/" + last))
        return base + "/" + last;
    if (IsDirectory(base))
        return base;
    // Nothing was found; ImportDirectory names this path in its message.
    return directory;
}

// --- directories ---

bool AX_ExtImporter::ImportDirectory(MModel* model, MPackage* package, const wxString& directory)
{
    if (directory.empty() || !model || !package)
        return false;
    // Names are collected first, so the listing is closed again before the recursion starts and
    // deep trees do not hold a directory open per level.
    std::vector<wxString> subdirectories;
    std::vector<wxString> files;
    {
        // The box below says what went wrong; the toolkit's own log stays quiet.
        wxLogNull quiet;
        wxDir listing;
        if (!IsDirectory(directory) || !listing.Open(directory)) {
            Prompt().MessageBox("Cannot open directory " + directory, "Problem", wxOK | wxICON_EXCLAMATION);
            return false;
        }
        wxString entry;
        for (bool more = listing.GetFirst(&entry, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more;
             more = listing.GetNext(&entry))
            subdirectories.push_back(entry);
        for (bool more = listing.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
             more = listing.GetNext(&entry))
            if (IsDiagramFileName(entry))
                files.push_back(entry);
    }
    // Entered before the subdirectories are walked, so that a link below that leads back here is
    // recognised.
    m_visited.insert(RealPath(directory));
    // The listing's own order differs between file systems; sorted, an
    // import gives the same model wherever it runs.
    std::sort(subdirectories.begin(), subdirectories.end());
    std::sort(files.begin(), files.end());

    wxString base = directory;
    StripTrailingSeparator(base);
    // Subdirectories come before this directory's own files, so a class shown in both is filed in
    // the subdirectory's package and then found by name.
    for (const wxString& name : subdirectories) {
        const wxString path = base + "/" + name;
        if (m_visited.count(RealPath(path)))
            continue;
        MPackage* child = nullptr;
        // The search covers the model, not just this package: "a/util" and "b/util" fill the same
        // package when the first one is found.
        MElement* found = model->FindElementByName(name);
        if (found && found->m_kind == MKind::Package) {
            child = static_cast<MPackage*>(found);
        } else {
            auto made = std::make_unique<MPackage>(name);
            made->NewUuid();
            // Ownership passes to the package only on success. When refused, the new package is
            // deleted and its directory is left out, but its siblings are still imported.
            if (!package->AddOwned(made.get(), true))
                continue;
            child = static_cast<MPackage*>(made.release());
        }
        if (!ImportDirectory(model, child, path))
            return false;
    }
    for (const wxString& name : files)
        if (!ImportDiagramFile(package, base + "/" + name))
            return false;
    return true;
}

// --- diagram files ---

bool AX_ExtImporter::ImportDiagramFile(MPackage* package, const wxString& path)
{
    ClauseFile file;
    if (!file.Load(path))
        return false;
    return ImportDiagram(package, file, DiagramName(path));
}

bool AX_ExtImporter::ImportDiagram(MPackage* package, const ClauseFile& file, const wxString& name)
{
    if (!package)
        return false;
    LegacyIdMap records;
    LegacyIdMap elements;
    // Every clause gets its record uuid up front, so a line can look up both ends by id. With a
    // repeated id the first uuid counts, and clauses without an id share the entry for -1.
    for (const ClauseValue& clause : file.Clauses())
        records.Append(AttributeInt(clause, "id", -1), NewUuid());

    const ClauseValue* head = file.FirstClause("diagram");
    // A file without a "diagram" clause makes nothing and lets the import go on, whereas an
    // unknown diagram type below stops it.
    if (!head)
        return true;
    const wxString type = AttributeText(*head, "type", "NA");
    const int kind = DiagramKindFromName(type);
    if (kind == 0) {
        Prompt().MessageBox("Unknown or illegal diagram type: " + type, kProjectBox, wxOK | wxICON_EXCLAMATION);
        return false;
    }
    auto diagram = std::make_unique<MDiagram>(kind, name);
    diagram->NewUuid();
    diagram->SetDocumentation(AttributeText(*head, "textdocum"));
    // A diagram the package may not own is reported by AddOwned and left
    // out; its shapes still make their elements.
    MDiagram* made = diagram.get();
    // Keeps a refused diagram alive until the end of the function, because ConvertClause still
    // reads it and adds records to it.
    std::unique_ptr<MDiagram> refused;
    if (package->AddOwned(made, true))
        diagram.release();
    else
        refused = std::move(diagram);

    // ConvertClause increments before use, so the first record of each diagram gets 1.
    m_order = 0;
    bool done = true;
    // Shapes must come first: they fill the element map in which a new relationship finds its two
    // ends, and they blank the ids of shapes that are passed over.
    for (const char* functor : {"shape", "line"}) {
        for (const ClauseValue* clause : file.AllClauses(functor)) {
            // This leaves only the inner loop; as the flag stays false, no line is converted after
            // a failed shape.
            if (!done)
                break;
            done = ConvertClause(made, package, AttributeText(*clause, "type"), records, elements, *clause);
        }
    }
    return done;
}
