#pragma once
// The one place where the current model is created, opened, saved and closed,
// and through which the rest of the system adds, removes and finds elements.
// It owns the current model. Files are read and written through the installed
// IModelFileStore, the workspace and documentation pane are reached through
// IModelShell, the model properties and template dialogs through IModelDialogs,
// and the model tree and open diagrams through IDiagramStore.

#include "model/IModelFileStore.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MClass;
class MElement;
class MModel;
class MPackage;

// A newer complete save left beside the model file by an interrupted
// save, and what the user chose for it: to open it (the model file is
// then kept under a name of its own) or the model file (the save is then
// kept under a name of its own). The names lie beside the file the path
// leads to, through symbolic links.
struct LeftSaveChoice
{
    wxString cache;      // the newer save; empty when there is none
    wxString target;     // the model file the path leads to
    wxString oldFile;    // the model file's name when the save opens
    wxString newerSave;  // the save's name when the model file opens
    bool openSave = false;
};

class AX_ModelManager
{
public:
    AX_ModelManager();
    // Destroys a model that is still open, without asking.
    ~AX_ModelManager();
    AX_ModelManager(const AX_ModelManager&) = delete;
    AX_ModelManager& operator=(const AX_ModelManager&) = delete;

    // The installed file store (not owned); returns the one before.
    static IModelFileStore* SetFileStore(IModelFileStore* store);
    static IModelFileStore* GetFileStore();

    // The current model, or null.
    MModel* GetModel() const { return m_model.get(); }
    void SetModified(bool modified);
    // The element created last from a diagram (its property dialog tells a
    // still provisional new element by it).
    void SetLastCreatedUuid(const wxString& uuid) { m_lastCreatedUuid = uuid; }
    const wxString& GetLastCreatedUuid() const { return m_lastCreatedUuid; }

    // --- elements ---
    // Files a copy of the caller's element under its owner (the root package
    // when the owner uuid is empty) and returns the copy, or null after
    // telling the user why. The caller keeps its element in every case.
    MElement* AddElement(const MElement* element);
    // Deletes the element (for a sequence diagram also the elements its shapes
    // show); true when it was deleted.
    bool RemoveElement(const wxString& uuid, bool updateTree);
    // Deletes the element the way the model tree's delete does, for every
    // caller (the tree, scripts, imports): with the relationships that
    // connect it, the elements that live only in it, and every diagram
    // record and shape that shows one of them or ends on one, in open and
    // closed diagrams alike. The windows of diagrams that go close first;
    // while a diagram window stays open the deletion is one undoable step of
    // the open diagrams, otherwise it is final. False, with nothing changed,
    // when the element cannot be deleted or a window under it stays open.
    bool DeleteElement(const wxString& uuid);
    // Moves the attributes and operations of an inner class into the class
    // or interface that owns it: each is copied there with a new uuid and
    // without relationship links, then removed from the inner class, which
    // stays. False, changing nothing, when the owner is no class or interface.
    bool MergeInnerClassMembers(MClass& inner);
    // The element of that uuid; with a kind other than 0 only of that kind.
    MElement* FindElement(const wxString& uuid, int kind = 0) const;
    MElement* FindDiagram(const wxString& uuid) const;
    MPackage* FindPackage(const wxString& uuid) const;
    MElement* FindStereotype(const wxString& uuid) const;
    MElement* FindDatatype(const wxString& uuid) const;
    // A package itself; for a class or an interface the package above it;
    // null for every other kind.
    MPackage* FindOwningPackage(const MElement* element) const;
    // The name of the element: "???" when there is none, "!!!" without a model.
    wxString GetElementName(const wxString& uuid) const;
    wxString GetStereotypeName(const wxString& uuid) const;
    wxString GetDatatypeName(const wxString& uuid) const;
    void CollectRelationshipsBetween(const wxString& sourceUuid, const wxString& targetUuid,
                                     int kindFilter, std::vector<MElement*>& list) const;
    // "New" + kind name made unique under the owner; "NewElement###" without
    // a model.
    wxString MakeNewElementName(MElement* element, const wxString& ownerUuid) const;
    // False (after telling the user) when a sibling of the element's kind
    // already has the name, and without a model.
    bool CheckNameUnique(MElement* element, const wxString& name) const;
    // The same for the element moved under another owner: false (after
    // telling the user, in the words of a rename) when a member of the new
    // owner of the element's kind has its name, and without a model.
    bool CheckNameFreeUnder(const MElement* element, const wxString& ownerUuid) const;

    // --- whole model ---
    // Closes the current model and starts a new one, from a template the user
    // picks when asked; false when closing was cancelled or the template could
    // not be read or released.
    bool NewModel(bool fromTemplate);
    // Asks to save a changed model first; false when the user cancelled or,
    // with cancelling allowed, saving or releasing the model's files failed.
    bool CloseModel(bool cancelAllowed);
    // The first half of closing: the save question of a changed model (and
    // the save); false when the user cancelled or, with cancelling allowed,
    // the save failed. `saved` tells whether a save that was asked for
    // succeeded.
    bool AskToSaveBeforeClosing(bool cancelAllowed, bool& saved);
    // The second half: the diagrams closed, the files released, the model
    // destroyed, without a question.
    bool CloseWithoutAsking(bool cancelAllowed);
    // An empty path asks for a file. The file is read into a model of its
    // own first: only once it was read is the open model closed (asking to
    // save it) and replaced. True when the file was read and became the
    // model; after a failure or a cancel the open model stays as it was.
    bool OpenModel(const wxString& path);
    // An empty path asks for a file name (then the model is never refused as
    // read-only). `plainSave` refuses a wholly read-only model; `backup`
    // writes a copy that changes nothing of the model.
    bool SaveModelAs(const wxString& path, bool plainSave, bool backup);
    bool SaveModel();
    // Runs the model properties dialog; true when the user confirmed it (the
    // changes are applied only to a writable root).
    bool EditModelProperties();

private:
    // Makes a new model current, filled as a new model.
    MModel& StartNewModel();
    // Destroys the current model (its root first) and leaves none current.
    void DestroyModel();
    // Asks for the file to open; empty when the user cancelled.
    wxString AskOpenPath();
    // Whether the file store says the file is not one it reads; the user is
    // told why.
    bool RefusesFile(const wxString& path);
    // Asks about a newer save beside the file, when there is one; the
    // question names both files, and nothing is renamed or deleted here.
    LeftSaveChoice AskLeftSave(const wxString& path);
    // Removes the temporary files that interrupted writes of the opened
    // model left beside its files and in its documentation folder, once
    // their writers are gone; the bytes freed.
    std::uintmax_t RemoveLeftFiles(MModel& model, const wxString& path);
    // Asks for the file to save to; empty when the user cancelled.
    wxString AskSavePath();
    bool WriteModel(const wxString& path, bool copy, wxString& message);
    void ReportSaveFailure(const wxString& path, const wxString& message, bool backup);

    std::unique_ptr<MModel> m_model;
    wxString m_lastCreatedUuid;

public:
    // --- imports (AX_ModelManagerImport.cpp) ---
    enum class ImportResult { Imported, Failed, Kept };
    // Fills the package anew through `read`, once `prepare` has readied the
    // emptied package. A package of the open model has what it held set
    // aside and given back whole when the read fails; the root is read into
    // a new model, which takes the open one's place (after its close
    // question) only when the read succeeded: Kept when the user kept the
    // open model then. So a failed import changes nothing. `target` names
    // the filled package afterwards (the new model's root for the root).
    // The windows of the package's diagrams and of all below it close
    // first, and a failed import opens them again. Into a package, what
    // other packages held to its old elements is joined to their new
    // namesakes or deleted; `replaced` (when given) gets the text that names
    // what was deleted.
    ImportResult ImportInto(MPackage*& target, const std::function<void(MModel&, MPackage&)>& prepare,
                            const std::function<bool(MModel&, MPackage&)>& read,
                            wxString* replaced = nullptr);

    // --- managed packages (AX_ModelManagerPackages.cpp) ---
    // Each takes a package of the current model and returns true on success;
    // every outcome is shown to the user.
    // Makes an ordinary package managed: replaces its contents by an existing
    // package file (only once that file was read), or writes it into a new one.
    bool ManagePackage(MPackage* package);
    // Makes a managed package an ordinary part of the model file again.
    bool UnmanagePackage(MPackage* package);
    // Reads (or, when loaded, re-reads) the package from its file; a failed
    // read leaves it unloaded.
    bool LoadManagedPackage(MPackage* package);
    // Drops the package's contents and releases its file, first asking
    // whether to save it when `askToSave`.
    bool UnloadManagedPackage(MPackage* package, bool askToSave);
    bool SaveManagedPackage(MPackage* package);
    // Make the package's file (the model file for the root package) read-only
    // or writable again and read it back. The root package's model is closed
    // and reopened: its package pointer is no longer valid afterwards.
    bool ProtectPackage(MPackage* package);
    bool UnprotectPackage(MPackage* package);

private:
    // Asks for the package file to manage the package with; empty when the
    // user cancelled.
    wxString AskManagedPackagePath(const MPackage& package, bool existing);
    // Lets go of the package's file (closes the model for the root package,
    // else unloads the package), changes the file's permissions and reads it
    // back.
    bool ChangeProtection(MPackage* package, bool protect);

public:
    // --- project settings of the current model (AX_ModelManagerSettings.cpp) ---
    // Each getter has a fixed answer for the time when no model is open.
    int GetCodeLanguage() const;
    int GetCodeMarkers() const;
    wxString GetHeaderExtension() const;
    wxString GetImplementationExtension() const;
    wxString GetAttributePrefix() const;
    wxString GetGetterPrefix() const;
    wxString GetSetterPrefix() const;
    wxString GetListType(int language) const;
    wxString GetPreprocessorMacros() const;
    bool HasGetterPrefix() const;
    bool HasSetterPrefix() const;
    bool IsMethodCodeInModel() const;
    bool IsDocInImplementation() const;
    // Carries a classifier's new name into the type texts of its users.
    void RenameTypeReferences(const wxString& classifierUuid, const wxString& newName);
    // Renames or unlinks the messages that call changed operations. Each entry
    // is "U" or "D", the operation's uuid and, for "U", the new name; the list
    // is emptied.
    void ApplyOperationChangesToMessages(std::vector<wxString>& changes);
    // The start directory of import and export file selectors, without a
    // trailing separator.
    wxString GetExportDirectory() const;
};
