#pragma once
// Imports a Rose petal model (.mdl) and the unit files (.cat) it names into a
// package of the open model. It is the element builder behind the petal
// reader: objects become packages, classifiers, members, relationships,
// interactions, state machines and diagrams while the file is read, and the
// views of each diagram become node and line records, which the diagram
// turns into shapes when the user opens it. One importer serves one import.

#include "interchange/AX_PetalReader.h"
#include "interchange/AX_TextKey.h"
#include "interchange/AX_UuidRemap.h"
#include "interchange/IPetalBuilder.h"
#include "persistence/ImportSummary.h"

#include <wx/string.h>

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class MAssociationEnd;
class MDiagram;
class MDiagramItem;
class MElement;
class MModel;
class MPackage;

class AX_RoseImport : public IPetalBuilder
{
public:
    AX_RoseImport();
    ~AX_RoseImport() override;
    AX_RoseImport(const AX_RoseImport&) = delete;
    AX_RoseImport& operator=(const AX_RoseImport&) = delete;

    // Reads the file into the target package; true when the file and every
    // unit read with it were read without an error. Nothing read before a
    // failure is undone. The log holds every error and warning afterwards.
    bool Import(MModel* model, MPackage* target, const wxString& path);
    // Reads one unit file into a package during an import. A unit that is
    // nowhere to be found leaves the package as an empty placeholder, named
    // in one warning at the end of the import; false only when a unit found
    // cannot be read or was read before.
    bool LoadUnit(MPackage* package, const wxString& fileName);

    const wxString& Log() const { return m_reader.Log(); }
    // What the file holds that the import did not read, by kind; its text
    // ends the log and the status bar's line.
    const ImportSummary& LeftOut() const { return m_notImported; }
    AX_PetalReader& Reader() { return m_reader; }
    // The directory last given for unit files in this import.
    const wxString& UnitDirectory() const { return m_unitDirectory; }

    // Translations of petal values.
    static int ExportControlCode(const wxString& value);
    static int ConcurrencyCode(const wxString& value);
    static bool IsTrueText(const wxString& value);
    static wxString MapStereotype(const wxString& value);
    static wxString MapMultiplicity(const wxString& value);
    // A text of "|" lines with its CR LF line breaks as line feeds.
    static wxString LineFeedText(const wxString& value);
    // The text of a note or a free text: as LineFeedText, without a last
    // line break.
    static wxString ContentsText(const wxString& value);
    // Breaks the text after the first blank once a line has reached the width.
    static wxString WrapText(const wxString& text, int width);
    // A unit's "file_name" as a relative path of this platform: backslashes
    // become "/", a leading path variable or drive letter is dropped.
    static wxString UnitRelativePath(const wxString& fileName);
    // The file at a path relative to the directory, each part of the path
    // matched regardless of letter case when it is not there as written;
    // empty when there is none.
    static wxString FindFileNoCase(const wxString& directory, const wxString& relative);

    // The element builder.
    bool HasModel() const override;
    PetalStart StartObject(const wxString& classWord, const wxString& name) override;
    void StartDiagram(MElement* diagram) override;
    bool SetProperty(const wxString& name, const wxString& value) override;
    bool SetPointProperty(const wxString& name, int x, int y) override;
    bool FinishObject(MElement* element) override;
    void DiscardObject(MElement* element) override;

private:
    // --- elements ---
    MElement* MakeElement(const wxString& classWord, const wxString& name, MElement* parent,
                          PetalMade& kind);
    wxString PeekStereotype();
    bool SetElementProperty(MElement* element, const wxString& name, const wxString& value);
    void SetQuid(MElement* element, const wxString& quid);
    void FollowNewUuid(MElement* element, const wxString& before);
    void FollowRenamedSources(MElement* element, int depth);
    // Takes out the transitions made by the import whose target is no state
    // of the model (an activity state the import does not make), with their
    // lines; their uuids are added to the set.
    void LeaveOutTransitionsWithoutTarget(MElement* element, std::unordered_set<wxString>& removed, int depth);
    // Takes the diagram records of those elements out of the diagrams below.
    void DropRecordsOf(MElement* element, const std::unordered_set<wxString>& removed, int depth);
    void ApplyStereotype(MElement* element, const wxString& value);
    bool AttachElement(MElement* element, MElement* parent);
    void AttachAssociationEnd(MAssociationEnd* end, MElement* association);
    bool AttachMessage(MElement* message, MElement* parent, MElement* owner);
    MElement* BecomePseudoState(MElement* state);
    // A package that names a unit: the unit is read into it, or it stays as
    // a placeholder. False when the unit could not be read.
    bool ReadUnitOf(MPackage* package, bool& unitRead);
    bool AddToOwner(MElement* owner, MElement* element);
    void ReportCannotAdd(MElement* element, MElement* parent);

    // --- what is not read ---
    // Counts an object that made nothing, unless it is part of what is read
    // around it (a label, a font, a view of a diagram that is not read).
    void CountPassedOver(const wxString& classWord, const MElement* parent);
    void CountLeftOut(const wxString& singular, const wxString& plural);
    // Whether an object holds other objects, looked up ahead of reading it.
    bool ObjectHoldsObjects();

    // --- diagrams ---
    MElement* MakeRecord(const wxString& classWord, PetalMade& kind);
    bool SetRecordProperty(MDiagramItem* record, const wxString& name, const wxString& value);
    bool SetLabelProperty(const wxString& name, const wxString& value);
    // The switches a node record's "flags" tag holds, and the check made
    // when the record ends (its element's stereotype may change its shape).
    enum class ShapeFlag { AutoSize, IconMode, AttributesShown, OperationsShown, CheckSymbol };
    struct ShapeFlags
    {
        bool autosize = true;
        bool iconmode = false;
        bool attrvisi = false;
        bool opervisi = false;
        static ShapeFlags Parse(const wxString& text);
        // The tag's text: "autosize" only when off, "iconmode" only when on.
        const wxString& Text() const;
    };
    void SetShapeFlag(MDiagramItem* record, ShapeFlag flag, bool value);
    void SetBoxSize(MDiagramItem* record, const wxString& name, int size);
    void FinishNodeRecord(MDiagramItem* record);
    void FinishLineRecord(MDiagramItem* record);
    static std::vector<PetalPoint> JoinRolePoints(const std::deque<PetalPoint>& read);
    // The end (0 source, 1 target) of the role view being read, for the
    // labels read in it so far and after.
    void SetRoleLabelEnd(int end);
    void CompleteDiagram(MDiagram* diagram);
    // Joins the shared part of an inheritance tree to every generalization
    // line drawn into it, so each runs on to the class they specialize, and
    // takes the trees' own records out.
    void JoinInheritanceTrees();
    // Gives the association lines read before their association the ends
    // that the association's roles say, once the whole file is read.
    void SettleAssociationLines();

    // --- ownership of what is not yet in the model ---
    MElement* Adopt(std::unique_ptr<MElement> element);
    std::unique_ptr<MElement> Release(MElement* element);
    // Takes an element out of the model's reach: its registered children are
    // removed, and it is kept until the import ends, so a view reference or
    // map that still names it never points to freed memory.
    void Destroy(std::unique_ptr<MElement> element);
    // Whether an element was taken out of the import: nothing may be put
    // into it any more, since it never reaches the model.
    bool IsDiscarded(const MElement* element) const;

    // The path of a unit: as written (relative to the file that names it or
    // to the model), then by its file name in those folders and their
    // subfolders and in the folders one and two levels above the model's,
    // then in a folder the user gives. A file found by looking for it is
    // taken only when it holds the package of that name and quid. `found`
    // says whether the path returned is a file, `elsewhere` whether it was
    // found by looking for it rather than where the file naming it says.
    wxString ResolveUnit(const wxString& packageName, const wxString& quid, const wxString& fileName, bool& found,
                         bool& elsewhere);
    wxString FindUnitIn(const wxString& directory, const wxString& relative);
    // The files of that name (regardless of case) in the folder and below
    // it, the shallowest first; the first of them, or empty.
    const std::vector<wxString>& FilesInFolderTree(const wxString& directory, const wxString& fileName);
    wxString FindInFolderTree(const wxString& directory, const wxString& fileName);
    // Whether the unit file holds the package of that name and quid; a file
    // that does not is remembered for the log.
    bool IsUnitOf(const wxString& path, const wxString& packageName, const wxString& quid);
    // The package of a unit that is not read: empty, marked, and ready to be
    // filled by importing the unit into it later.
    void MarkUnitNotLoaded(MPackage* package);

    AX_PetalReader m_reader;
    ImportSummary m_notImported;
    // The units read from elsewhere than the file naming them says, as
    // "'name' from path".
    std::vector<wxString> m_unitsFoundElsewhere;
    // The files of a unit's name that hold another package, as "'name' not
    // taken from path".
    std::vector<wxString> m_unitsRefused;
    std::unique_ptr<AX_UuidRemap> m_remap;
    MModel* m_model = nullptr;
    wxString m_path;

    // Elements made and not yet attached, and those taken out of the import.
    std::unordered_map<MElement*, std::unique_ptr<MElement>> m_pending;
    std::vector<std::unique_ptr<MElement>> m_discarded;
    std::unordered_set<const MElement*> m_discardedSet;

    // Importing into a package that is not the model root: the first package
    // read is merged into it.
    MPackage* m_mergeTarget = nullptr;
    // Packages that stand for the package of the file that was merged into
    // them; they keep their place and their uuid.
    std::unordered_set<MElement*> m_merged;

    // Associations: the flags of the association being read, the first end
    // read for each association and every end by its quid. The importer owns
    // the ends until the import ends.
    bool m_compositeDefault = true;
    bool m_principalEnd = false;
    MAssociationEnd* m_firstEnd = nullptr;
    std::unordered_map<wxString, MAssociationEnd*> m_roleMap;
    std::unordered_map<std::string, MAssociationEnd*> m_endMap;  // by TextKey
    std::vector<std::unique_ptr<MElement>> m_ends;
    wxString m_roleQuidu;

    // The element of the object started last, until it takes a quid.
    const MElement* m_freshElement = nullptr;
    // One index of the quids met in the import, by TextKey: the uuid each
    // stands for and the file that defined it (each file read has a number
    // of its own; 0 for none). A definition counts twice only within one
    // file: a unit's definitions that take over those of the files around
    // it are given back when the unit ends.
    struct QuidEntry
    {
        MText uuid;
        int definedIn = 0;
    };
    std::unordered_map<std::string, QuidEntry> m_quids;
    int m_file = 0;
    int m_lastFile = 0;
    std::vector<std::pair<QuidEntry*, int>> m_takenOver;
    // The uuid a quid stands for; `fresh` as for AX_UuidRemap::Map.
    wxString MapQuid(const wxString& quid, const wxString& fresh = wxString());
    // Notes that the file being read defines the quid of the entry.
    void MarkDefined(QuidEntry& entry);
    // The uuids relationships were made to start at, and those of them whose
    // element took another uuid from a later quid (old to new).
    std::unordered_set<std::string> m_sourceUuids;  // by TextKey
    std::unordered_map<wxString, wxString> m_renamedSources;
    // The transitions the import filed, with the line that ended them and
    // the last quid read there.
    struct ReadPlace
    {
        int line = 0;
        wxString quid;
    };
    std::unordered_map<wxString, ReadPlace> m_transitions;
    // The uuids of transitions left out while they were read.
    std::unordered_set<wxString> m_leftOut;

    // Diagram being read: its records in reading order and the drawing order
    // of the next record.
    std::vector<std::unique_ptr<MDiagramItem>> m_records;
    int m_sequence = 1;
    // The record whose flags were set last, and those flags.
    const MDiagramItem* m_flagsRecord = nullptr;
    ShapeFlags m_flags;
    // The role labels of the association view being read: where the file
    // draws each, its kind ("anchor"), its number of text lines, and the
    // line's end of its role (-1 while the role view has not said it).
    struct RoleLabel
    {
        int x = 0;
        int y = 0;
        int anchor = 0;
        int lines = 1;
        int end = -1;
    };
    std::vector<RoleLabel> m_roleLabels;
    int m_roleLabelEnd = -1;
    bool m_readingRoleLabel = false;
    // Association lines (diagram uuid, record uuid) read before their
    // association.
    std::vector<std::pair<wxString, wxString>> m_unsettledLines;

    // Units.
    bool m_unitQuestionAsked = false;
    bool m_importUnits = false;
    wxString m_unitDirectory;
    std::vector<wxString> m_loadedUnits;
    bool m_unitQuestionCancelled = false;
    // The units not found, as "'name' (path as written)".
    std::vector<wxString> m_missingUnits;
    int m_firstMissingLine = 0;
    // The unit files being read, innermost last.
    std::vector<wxString> m_readingFiles;
    // Folders listed for finding units by name: file name in lower case to
    // path. The listing stops at these limits, so a model kept in a large
    // folder does not make the import walk the whole disk.
    static constexpr int kFolderDepthLimit = 6;
    static constexpr size_t kFolderIndexLimit = 20000;
    std::unordered_map<wxString, std::unordered_map<wxString, std::vector<wxString>>> m_folderIndex;
};
