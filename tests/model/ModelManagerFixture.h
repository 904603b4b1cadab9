#pragma once
// A model manager with fakes behind every seam it uses: a scripted file store,
// a diagram store, shell and dialogs that record what they were asked, and a
// scripted prompt that also notes the styles and start folders it was given.

#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/IDiagramStore.h"
#include "model/IModelDialogs.h"
#include "model/IModelFileStore.h"
#include "model/IModelShell.h"
#include "model/MClass.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/ModelRec.h"
#include "platform/ScopedService.h"
#include "support/FakePrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Every call, in order, as "what:argument".
using CallLog = std::vector<wxString>;

// Each method logs before it runs its hook, so a call the hook makes fail is still recorded. With
// no hook set, the call succeeds and leaves the model and message untouched.
class FakeFileStore : public IModelFileStore
{
public:
    bool Load(MModel& model, const wxString& path, wxString& message) override
    {
        log.push_back("load:" + path);
        return load ? load(model, path, message) : true;
    }
    bool Save(MModel& model, const wxString& path, bool copy, wxString& message) override
    {
        // The copy flag shows up only in this prefix; the save hook does not receive it. Saving a
        // copy to "a" logs "copy:a", a normal save "save:a".
        log.push_back(wxString(copy ? "copy:" : "save:") + path);
        return save ? save(model, path, message) : true;
    }
    bool CanOpen(const wxString& path, wxString& message) override
    {
        log.push_back("check:" + path);
        return canOpen ? canOpen(path, message) : true;
    }
    std::function<bool(MModel&, const wxString&, wxString&)> load;
    std::function<bool(MModel&, const wxString&, wxString&)> save;
    std::function<bool(const wxString&, wxString&)> canOpen;
    CallLog log;
};

class RecordingDiagramStore : public IDiagramStore
{
public:
    // Logs the element's name, where the other tree calls log a uuid. The element is dereferenced,
    // so it must not be null.
    void AddTreeElementItem(MElement* element) override { log.push_back("tree:" + element->m_name); }
    void RefreshTreeSubtree(const wxString& uuid) override { log.push_back("subtree:" + uuid); }
    void SelectTreeItem(const wxString& uuid, bool scroll) override
    {
        log.push_back(wxString(scroll ? "select+scroll:" : "select:") + uuid);
    }
    void UpdateTreeItem(const wxString& uuid) override { log.push_back("update:" + uuid); }
    void RefreshAll() override { log.push_back("refresh-all"); }
    // The rebuildTexts argument is not logged, so a test cannot tell the two variants apart from
    // the log.
    void RefreshDiagrams(bool rebuildTexts) override { log.push_back("refresh-diagrams"); }
    void StoreOpenDiagrams() override { log.push_back("store-diagrams"); }
    void CloseDiagramsOf(const wxString& packageUuid) override
    {
        log.push_back("close-diagrams:" + packageUuid);
    }
    CallLog log;
};

class RecordingShell : public IModelShell
{
public:
    void ClearWorkspace() override { log.push_back("clear-workspace"); }
    void SetWorkspaceModelPath(const wxString& path) override { log.push_back("workspace:" + path); }
    void SetDocumentation(const wxString& text) override { log.push_back("documentation:" + text); }
    CallLog log;
};

// Without an edit hook the properties dialog returns false, and the template choice is an empty
// path until templatePath is set. The run counters are not reset by ClearLogs, so they count from
// the start of the test.
class ScriptedDialogs : public IModelDialogs
{
public:
    bool EditModelProperties(ModelRec& record, MPackage* root) override
    {
        ++propertiesRuns;
        return edit ? edit(record, root) : false;
    }
    wxString SelectModelTemplate() override
    {
        ++templateRuns;
        return templatePath;
    }
    std::function<bool(ModelRec&, MPackage*)> edit;
    wxString templatePath;
    int propertiesRuns = 0;
    int templateRuns = 0;
};

// The scripted prompt, noting what the fake does not check.
class NotingPrompt : public kvtest::FakePrompt
{
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override
    {
        styles.push_back(style);
        // What the status bar's first field shows while the box is up.
        underBoxes.push_back(title + "|" + StatusText(0));
        return FakePrompt::MessageBox(text, title, style);
    }
    wxString FileSelector(const wxString& title, const wxString& defaultDir,
                          const wxString& defaultFile, const wxString& wildcard,
                          long style) override
    {
        selectorDirs.push_back(defaultDir);
        selectorFiles.push_back(defaultFile);
        return FakePrompt::FileSelector(title, defaultDir, defaultFile, wildcard, style);
    }
    std::vector<long> styles;
    std::vector<wxString> underBoxes;
    std::vector<wxString> selectorDirs;
    std::vector<wxString> selectorFiles;
};

class ModelManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.modelsDir = m_models.Path() + "/";
        m_settings.codeLang = 3;
        kvtest::UseInstantSleep();
    }
    void TearDown() override
    {
        // The manager goes first so that anything it asks while being destroyed still reaches the
        // fake prompt before the prompt is verified.
        manager.reset();
        prompt.VerifyAndClear();
    }

    AX_ModelManager& Manager() { return *manager; }
    // Dereferences the manager's model without a check, as Root() does through it, so a model must
    // exist before either is used.
    MModel& Model() { return *manager->GetModel(); }
    MPackage* Root() { return Model().GetRoot(); }

    // A new model, marked modified, with a file name.
    void StartModifiedModel(const wxString& fileName)
    {
        // A failed ASSERT returns from this helper only; the calling test carries on unless it
        // checks for the failure itself.
        ASSERT_TRUE(Manager().NewModel(false));
        Model().SetFileName(fileName);
        Model().SetModified(true);
        // Last, so that the logs hold only what the test itself triggers, not the calls made while
        // setting up the model.
        ClearLogs();
    }
    void ClearLogs()
    {
        files.log.clear();
        diagrams.log.clear();
        shell.log.clear();
    }
    // A class filed under the root of the model being filled.
    static MClass* AddClass(MModel& model, const wxString& name)
    {
        auto* added = new MClass(MKind::Class, name);
        added->NewUuid();
        // A refused class still belongs to this function, so it is deleted and the caller gets
        // null. After success the caller must not delete the returned pointer.
        if (!model.GetRoot()->AddOwned(added, true)) {
            delete added;
            return nullptr;
        }
        return added;
    }

    kvtest::TempDir m_models;
    AX_ConfigRec m_settings;
    NotingPrompt prompt;
    FakeFileStore files;
    RecordingDiagramStore diagrams;
    RecordingShell shell;
    ScriptedDialogs dialogs;
    // Members are initialised in declaration order, so this constructor runs before the fakes
    // below are installed.
    std::unique_ptr<AX_ModelManager> manager = std::make_unique<AX_ModelManager>();

private:
    // The fakes above are installed for the whole test, the ones before put
    // back after it.
    ScopedService<&AX_ConfigRec::SetCurrent> m_installedSettings{&m_settings};
    // These members stay after the fakes they point to: destruction runs in reverse, so the
    // earlier services are back before any fake is gone.
    ScopedService<&SetPrompt> m_installedPrompt{&prompt};
    ScopedService<&AX_ModelManager::SetFileStore> m_installedStore{&files};
    ScopedService<&SetDiagramStore> m_installedDiagrams{&diagrams};
    ScopedService<&SetModelShell> m_installedShell{&shell};
    ScopedService<&SetModelDialogs> m_installedDialogs{&dialogs};
};

// The details of a failed load or save as the user sees them.
inline wxString FailureText(const wxString& path, const wxString& message)
{
    // For path "a" and message "bad" this gives a line of 57 underscores, a line "a", an empty
    // line and "bad" with a closing line break.
    return wxString('_', 57) + "\n" + path + "\n\n" + message + "\n";
}
