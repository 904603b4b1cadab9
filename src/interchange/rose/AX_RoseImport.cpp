#include "interchange/rose/AX_RoseImport.h"

#include "model/MAssociationEnd.h"
#include "model/MClass.h"
#include "model/MContainer.h"
#include "model/MDiagram.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "interchange/AX_PetalTokenizer.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

namespace {

// Makes the import's model current while the import runs.
class CurrentModelScope
{
public:
    explicit CurrentModelScope(MModel* model) : m_old(MModel::SetCurrent(model)) {}
    ~CurrentModelScope() { MModel::SetCurrent(m_old); }
    CurrentModelScope(const CurrentModelScope&) = delete;
    CurrentModelScope& operator=(const CurrentModelScope&) = delete;

private:
    MModel* m_old;
};

const char* const kUnitQuestion = "Do you wish to import .CAT files?\n";
const char* const kUnitQuestionTitle = "Import CAT files";

// The folder that holds the folder, empty for a root or an empty text.
wxString ParentFolder(const wxString& folder)
{
    if (folder.empty())
        return wxString();
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    if (name.GetDirCount() == 0)
        return wxString();
    name.RemoveLastDir();
    return name.GetPath();
}

// The directory without one trailing separator.
wxString WithoutTrailingSeparator(wxString directory)
{
    if (directory.length() > 1 && (directory.EndsWith("/") || directory.EndsWith("\\")))
        directory.RemoveLast();
    return directory;
}

// The name and quid of a unit file's own package: the first Class_Category
// object after the file's header, and the "quid" among its own properties.
// False when the file cannot be read or holds no such package.
bool ReadUnitPackage(const wxString& path, wxString& name, wxString& quid)
{
    std::string text;
    if (!TextFile::ReadBytes(path, text))
        return false;
    AX_PetalTokenizer tokens;
    tokens.SetText(std::move(text));
    int depth = 0;
    int packageDepth = -1;
    wxString previous;
    for (PetalToken token = tokens.Next(); !token.Is(PetalToken::Kind::End); token = tokens.Next()) {
        if (token.Is(PetalToken::Kind::Open)) {
            ++depth;
            previous.clear();
            continue;
        }
        if (token.Is(PetalToken::Kind::Close)) {
            if (depth == packageDepth)
                return true;  // the package ends without a quid
            --depth;
            previous.clear();
            continue;
        }
        const wxString word = tokens.Text(token);
        if (packageDepth < 0) {
            if (previous == wxS("charSet"))
                tokens.SetCharSet(wxAtoi(word));
            if (previous == wxS("object") && word == wxS("Class_Category")) {
                packageDepth = depth;
                name = tokens.NextToken();
            }
        } else if (depth == packageDepth && previous == wxS("quid")) {
            quid = word;
            return true;
        }
        previous = word;
    }
    return packageDepth >= 0;
}

} // namespace

AX_RoseImport::AX_RoseImport() : m_reader(*this), m_remap(std::make_unique<AX_UuidRemap>())
{
}

AX_RoseImport::~AX_RoseImport()
{
    // Whatever is still unattached goes without touching the model: it was
    // never registered there.
    m_records.clear();
    m_pending.clear();
}

bool AX_RoseImport::HasModel() const
{
    return m_model != nullptr;
}

// --- the import run ---

bool AX_RoseImport::Import(MModel* model, MPackage* target, const wxString& path)
{
    if (!model || !target)
        return false;
    CurrentModelScope current(model);
    m_model = model;
    m_remap = std::make_unique<AX_UuidRemap>(model);
    m_quids.clear();
    m_takenOver.clear();
    m_path = path;
    m_compositeDefault = true;
    m_principalEnd = false;
    m_firstEnd = nullptr;
    m_unitQuestionAsked = false;
    m_unitQuestionCancelled = false;
    m_missingUnits.clear();
    m_folderIndex.clear();
    m_notImported.Clear();
    m_unitsFoundElsewhere.clear();
    m_unitsRefused.clear();

    const bool atRoot = target->GetUuid() == model->GetRoot()->GetUuid();
    if (!atRoot) {
        m_mergeTarget = target;
        wxString loadQuid;
        if (target->GetTag("load_quid", loadQuid))
            m_quids[TextKey(loadQuid)].uuid = target->m_uuid;
        else
            Prompt().MessageBox("Missing old quid for package!\n", "WARNING", wxOK);
    }

    std::string text;
    if (!TextFile::ReadBytes(path, text)) {
        m_reader.AddLogLine("Cannot read file " + path, true);
        m_model = nullptr;
        return false;
    }
    Prompt().SetStatusText("Importing file " + path, 0);
    m_sequence = 1;
    m_file = ++m_lastFile;
    // Room for the quids at once: the index grows with every element read,
    // and a petal file holds about one quid in every 300 bytes.
    m_quids.reserve(m_quids.size() + text.size() / 300);
    const bool ok = m_reader.ReadDocument(std::move(text), target);
    if (!m_unitsRefused.empty()) {
        wxString refused;
        for (const wxString& unit : m_unitsRefused)
            refused += (refused.empty() ? "" : ", ") + unit;
        m_reader.AddLogLine(wxString::Format("%zu .CAT file(s) of the same name not taken, they hold another "
                                             "package or quid: ",
                                             m_unitsRefused.size()) +
                                refused,
                            false);
    }
    if (!m_missingUnits.empty()) {
        wxString missing;
        for (const wxString& unit : m_missingUnits)
            missing += (missing.empty() ? "" : ", ") + unit;
        m_reader.AddLogLine(wxString::Format("%zu .CAT file(s) not found, their packages are left empty: ",
                                             m_missingUnits.size()) +
                                missing,
                            false, m_firstMissingLine);
    }
    SettleAssociationLines();
    if (!m_renamedSources.empty())
        FollowRenamedSources(target, 0);
    // Transitions without both ends are left out, and their lines with them.
    std::unordered_set<wxString> removed = std::move(m_leftOut);
    m_leftOut.clear();
    if (!m_transitions.empty())
        LeaveOutTransitionsWithoutTarget(target, removed, 0);
    m_transitions.clear();
    if (!removed.empty())
        DropRecordsOf(target, removed, 0);

    if (ok) {
        model->ConnectAllRelationships();
        model->UpdateTypeNames();
        auto profile = std::make_unique<MPackage>("ProfileView");
        profile->NewUuid();
        profile->m_generate = false;
        profile->SetConstraint("no_docgen", true, false);
        MPackage* root = model->GetRoot();
        if (root->CanOwn(profile.get()) && root->AddOwned(profile.get(), true))
            profile.release();
    }
    // Where the units came from when it was not where the file says, and
    // what the import did not read.
    if (!m_unitsFoundElsewhere.empty()) {
        wxString units;
        for (const wxString& unit : m_unitsFoundElsewhere)
            units += (units.empty() ? "" : ", ") + unit;
        m_reader.AddLogLine(wxString::Format("%zu .CAT file(s) found elsewhere than named: ",
                                             m_unitsFoundElsewhere.size()) +
                                units,
                            false);
    }
    // A failed import brings nothing in: there is nothing to tell left out.
    if (!ok)
        m_notImported.Clear();
    if (!m_notImported.IsEmpty())
        m_reader.AddLogLine(m_notImported.Text(), false);
    target->TakeTaggedValue("load_quid");
    m_mergeTarget = nullptr;
    // A failed read is not told as an import, under its log's box either.
    if (ok)
        Prompt().SetStatusText(
            "Imported file " + path + (m_notImported.IsEmpty() ? wxString() : ". " + m_notImported.Text()), 0);
    else
        Prompt().SetStatusText("Importing file " + path + " failed", 0);
    if (!Log().empty())
        Prompt().MessageBox(Log(), ".MDL Import Warnings", wxOK);
    m_model = nullptr;
    return ok;
}

// --- unit files ---

wxString AX_RoseImport::UnitRelativePath(const wxString& fileName)
{
    wxString path = fileName;
    path.Replace("\\", "/");
    if (path.StartsWith("$") || path.StartsWith("&")) {
        // A path variable of the other tool ("$CURDIR", "$ROSE_UNITS") or its
        // "&" for the folder of the file that names the unit stands for a
        // folder we cannot know: the rest of the path is taken from here.
        const int slash = path.Find('/');
        path = slash == wxNOT_FOUND ? wxString() : path.Mid(slash + 1);
    } else if (path.length() >= 2 && path[1] == ':' && wxIsalpha(path[0])) {
        path = path.Mid(2);
    }
    while (path.StartsWith("/"))
        path = path.Mid(1);
    return path;
}

wxString AX_RoseImport::FindFileNoCase(const wxString& directory, const wxString& relative)
{
    wxString current = directory.empty() ? wxString(".") : WithoutTrailingSeparator(directory);
    const wxArrayString parts = wxSplit(relative, '/', '\0');
    for (size_t i = 0; i < parts.size(); ++i) {
        const wxString& part = parts[i];
        if (part.empty() || part == wxS("."))
            continue;
        const bool last = i + 1 == parts.size();
        const wxString exact = current + "/" + part;
        if (last ? wxFileName::FileExists(exact) : wxFileName::DirExists(exact)) {
            current = exact;
            continue;
        }
        wxDir dir;
        if (!wxDir::Exists(current) || !dir.Open(current))
            return wxString();
        wxString entry;
        wxString match;
        const int flags = (last ? wxDIR_FILES : wxDIR_DIRS) | wxDIR_HIDDEN;
        for (bool more = dir.GetFirst(&entry, wxEmptyString, flags); more; more = dir.GetNext(&entry)) {
            if (entry.CmpNoCase(part) == 0) {
                match = entry;
                break;
            }
        }
        if (match.empty())
            return wxString();
        current = current + "/" + match;
    }
    return wxFileName::FileExists(current) ? current : wxString();
}

const std::vector<wxString>& AX_RoseImport::FilesInFolderTree(const wxString& directory, const wxString& fileName)
{
    static const std::vector<wxString> kNone;
    if (directory.empty() || fileName.empty())
        return kNone;
    // Every file of the folder and its subfolders by its name in lower case,
    // listed once per import, the shallowest first.
    const wxString root = WithoutTrailingSeparator(directory);
    auto [index, made] = m_folderIndex.try_emplace(root);
    if (made) {
        std::vector<std::pair<wxString, int>> folders{{root, 0}};
        size_t entries = 0;
        for (size_t next = 0; next < folders.size() && entries < kFolderIndexLimit; ++next) {
            const auto [folder, depth] = folders[next];
            wxDir dir;
            if (!wxDir::Exists(folder) || !dir.Open(folder))
                continue;
            wxString entry;
            for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
                 more && entries < kFolderIndexLimit; more = dir.GetNext(&entry)) {
                ++entries;
                const wxString path = folder + "/" + entry;
                if (wxFileName::DirExists(path)) {
                    if (depth + 1 <= kFolderDepthLimit)
                        folders.emplace_back(path, depth + 1);
                } else {
                    index->second[entry.Lower()].push_back(path);
                }
            }
        }
    }
    const auto found = index->second.find(fileName.Lower());
    return found == index->second.end() ? kNone : found->second;
}

wxString AX_RoseImport::FindInFolderTree(const wxString& directory, const wxString& fileName)
{
    const std::vector<wxString>& files = FilesInFolderTree(directory, fileName);
    return files.empty() ? wxString() : files.front();
}

bool AX_RoseImport::IsUnitOf(const wxString& path, const wxString& packageName, const wxString& quid)
{
    wxString name;
    wxString unitQuid;
    if (ReadUnitPackage(path, name, unitQuid) && name == packageName && unitQuid == quid)
        return true;
    // A namesake of another model: named in the log, so the question that
    // follows is understood.
    const wxString refused = "'" + packageName + "' not taken from " + path;
    if (std::find(m_unitsRefused.begin(), m_unitsRefused.end(), refused) == m_unitsRefused.end())
        m_unitsRefused.push_back(refused);
    return false;
}

wxString AX_RoseImport::FindUnitIn(const wxString& directory, const wxString& relative)
{
    if (relative.empty())
        return wxString();
    if (wxString path = FindFileNoCase(directory, relative); !path.empty())
        return path;
    return FindInFolderTree(directory, wxFileName(relative).GetFullName());
}

wxString AX_RoseImport::ResolveUnit(const wxString& packageName, const wxString& quid, const wxString& fileName,
                                   bool& found, bool& elsewhere)
{
    found = false;
    elsewhere = true;
    const wxString relative = UnitRelativePath(fileName);
    const wxString modelDirectory = wxFileName(m_path).GetPath();
    const wxString baseName = wxFileName(relative).GetFullName();

    if (wxString asWritten = fileName; wxFileName(asWritten).IsAbsolute() && wxFileName::FileExists(asWritten)) {
        found = true;
        elsewhere = false;
        return asWritten;
    }
    // Where the unit is written to be, from the file that names it and from
    // the model's folder; then by its name anywhere below the model's folder
    // and below the folder the user gave for an earlier unit. A file found
    // anywhere else than where the model says is taken only when it holds
    // the package the model names, with its quid: a namesake of another
    // model is no unit of this one.
    const auto isUnit = [&](const wxString& path) { return IsUnitOf(path, packageName, quid); };
    std::vector<wxString> folders;
    if (!m_readingFiles.empty())
        folders.push_back(wxFileName(m_readingFiles.back()).GetPath());
    folders.push_back(modelDirectory);
    if (!m_unitDirectory.empty())
        folders.push_back(m_unitDirectory);
    for (size_t i = 0; i < folders.size(); ++i) {
        if (wxString path = FindFileNoCase(folders[i], relative); !relative.empty() && !path.empty()) {
            // Where the file names it, from its own folder or the model's.
            elsewhere = folders[i] == m_unitDirectory && !m_unitDirectory.empty();
            if (!elsewhere || isUnit(path)) {
                found = true;
                return path;
            }
            elsewhere = true;
        }
    }
    for (const wxString& folder : folders) {
        for (const wxString& path : FilesInFolderTree(folder, baseName)) {
            if (isUnit(path)) {
                found = true;
                return path;
            }
        }
    }
    // Models kept one to a folder (a plug-in each) name units of their
    // neighbours: the folders beside the model's are looked through, then
    // those beside its parent (a plug-in's "model" folder beside another
    // plug-in's), by the path as written and by the unit's file name.
    const wxString parent = ParentFolder(modelDirectory);
    // The root of the disk is never walked: everything is below it.
    for (const wxString& above : {parent, ParentFolder(parent)}) {
        if (above.empty() || wxFileName::DirName(above).GetDirCount() == 0)
            continue;
        if (wxString path = FindFileNoCase(above, relative); !relative.empty() && !path.empty() && isUnit(path)) {
            found = true;
            return path;
        }
        for (const wxString& path : FilesInFolderTree(above, baseName)) {
            if (isUnit(path)) {
                found = true;
                return path;
            }
        }
    }
    if (m_unitQuestionCancelled || baseName.empty())
        return fileName;

    // The question names the unit and its path as the model writes it.
    const wxString label = "Give .CAT file directory for unit '" + packageName + "'\n(" + fileName + ")";
    wxString answer;
    if (!Prompt().GetText(label, ".CAT directory", m_unitDirectory.empty() ? modelDirectory : m_unitDirectory,
                          answer) ||
        answer.empty()) {
        // Cancelled: the remaining units are looked for but not asked for.
        m_unitQuestionCancelled = true;
        return fileName;
    }
    if (wxString path = FindUnitIn(answer, relative); !path.empty()) {
        m_unitDirectory = answer;
        found = true;
        return path;
    }
    return WithoutTrailingSeparator(answer) + "/" + baseName;
}

bool AX_RoseImport::LoadUnit(MPackage* package, const wxString& fileName)
{
    bool found = false;
    bool elsewhere = false;
    // The package naming the unit has just read its own quid.
    const wxString quid = m_reader.LastQuid();
    const wxString path = ResolveUnit(package->GetName(), quid, fileName, found, elsewhere);
    if (!found) {
        // The rest of the model is read without the unit: its package stays
        // as an empty placeholder that a later import of the unit fills.
        MarkUnitNotLoaded(package);
        CountLeftOut("unit file", "unit files");
        if (m_missingUnits.empty())
            m_firstMissingLine = m_reader.Tokens().Line();
        m_missingUnits.push_back("'" + package->GetName() + "' (" + fileName + ")");
        return true;
    }
    const auto sameFile = [&](const wxString& loaded) {
        return wxFileName(loaded).SameAs(wxFileName(path)) || loaded == path;
    };
    if (std::any_of(m_loadedUnits.begin(), m_loadedUnits.end(), sameFile)) {
        m_reader.AddLogLine("Detected circular .CAT file: " + path, true);
        return false;
    }
    std::string text;
    if (!TextFile::ReadBytes(path, text)) {
        m_reader.AddLogLine("Cannot read .CAT file: " + path, true);
        return false;
    }
    m_loadedUnits.push_back(path);
    if (elsewhere)
        m_unitsFoundElsewhere.push_back("'" + package->GetName() + "' from " + path);
    Prompt().SetStatusText("Loading file " + path, 0);

    // The unit's first package is the package that named the unit.
    MPackage* const enclosingMerge = m_mergeTarget;
    m_mergeTarget = package;
    const int enclosingSequence = m_sequence;
    m_sequence = 1;
    const int enclosingFile = m_file;
    m_file = ++m_lastFile;
    const size_t takenOverBefore = m_takenOver.size();
    m_readingFiles.push_back(path);

    const bool ok = m_reader.ReadDocument(std::move(text), package);

    m_readingFiles.pop_back();
    // The enclosing files' definitions hold again, the unit's do not.
    while (m_takenOver.size() > takenOverBefore) {
        m_takenOver.back().first->definedIn = m_takenOver.back().second;
        m_takenOver.pop_back();
    }
    m_file = enclosingFile;
    m_sequence = enclosingSequence;
    m_mergeTarget = enclosingMerge;
    return ok;
}

void AX_RoseImport::MarkUnitNotLoaded(MPackage* package)
{
    package->SetDocumentation("*** .CAT file not imported ***");
    package->SetTag("load_quid", m_reader.LastQuid());
}

bool AX_RoseImport::ReadUnitOf(MPackage* package, bool& unitRead)
{
    unitRead = false;
    wxString fileName;
    if (!package->GetTag("old_filename", fileName) || fileName.empty())
        return true;
    if (!m_unitQuestionAsked) {
        m_unitQuestionAsked = true;
        m_importUnits = Prompt().MessageBox(kUnitQuestion, kUnitQuestionTitle,
                                            wxYES_NO | wxCANCEL | wxICON_QUESTION) == wxYES;
        if (!m_importUnits)
            m_reader.AddLogLine(".CAT files were not imported.", false);
    }
    if (m_importUnits) {
        unitRead = true;
        return LoadUnit(package, fileName);
    }
    MarkUnitNotLoaded(package);
    CountLeftOut("unit file", "unit files");
    return true;
}

// --- ownership ---

MElement* AX_RoseImport::Adopt(std::unique_ptr<MElement> element)
{
    MElement* raw = element.get();
    if (raw)
        m_pending.emplace(raw, std::move(element));
    return raw;
}

std::unique_ptr<MElement> AX_RoseImport::Release(MElement* element)
{
    const auto found = m_pending.find(element);
    if (found == m_pending.end())
        return nullptr;
    std::unique_ptr<MElement> owned = std::move(found->second);
    m_pending.erase(found);
    return owned;
}

void AX_RoseImport::Destroy(std::unique_ptr<MElement> element)
{
    if (!element)
        return;
    MModel* model = MModel::Current();
    if (element->IsContainer()) {
        auto* container = static_cast<MContainer*>(element.get());
        for (ChildList* list : {&container->m_members, &container->m_relationships,
                                &container->m_diagrams, &container->m_ports}) {
            const ChildList children = *list;
            list->clear();
            for (MElement* child : children) {
                if (model)
                    model->UnregisterElement(child);
                Destroy(std::unique_ptr<MElement>(child));
            }
        }
        if (auto* cls = dynamic_cast<MClass*>(element.get())) {
            cls->ClearAttributes();
            cls->ClearOperations();
        }
    }
    m_discardedSet.insert(element.get());
    m_discarded.push_back(std::move(element));
}

bool AX_RoseImport::IsDiscarded(const MElement* element) const
{
    return m_discardedSet.count(element) > 0;
}

void AX_RoseImport::DiscardObject(MElement* element)
{
    if (m_merged.erase(element) > 0)
        return;  // a package of the model itself
    // A package keeps what was read into it: the import fails, but nothing
    // read before the failure is taken out of the model again.
    MElement* parent = m_reader.PeekOwner(0);
    if (element->m_kind == MKind::Package && parent && parent->m_kind == MKind::Package &&
        AddToOwner(parent, element))
        return;
    if (auto owned = Release(element))
        Destroy(std::move(owned));
}
