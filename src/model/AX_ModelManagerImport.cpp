// The model manager's part of an import: the target made ready and filled, and
// everything put back as it was when the read fails.

#include "model/AX_ModelManager.h"

#include "model/AX_ConfigRec.h"
#include "model/IDiagramStore.h"
#include "model/IModelShell.h"
#include "model/ImportRollback.h"
#include "model/MDetachedElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "model/ModelRec.h"
#include "platform/Prompt.h"

#include <algorithm>

AX_ModelManager::ImportResult AX_ModelManager::ImportInto(MPackage*& target,
                                                          const std::function<void(MModel&, MPackage&)>& prepare,
                                                          const std::function<bool(MModel&, MPackage&)>& read,
                                                          wxString* replaced)
{
    if (!m_model || !target)
        return ImportResult::Failed;
    if (target != m_model->GetRoot()) {
        // The diagrams of the package and of everything below it are closed:
        // what they show is taken away for the read. Closing them stores
        // nothing the model did not have: a model saved before is still
        // saved afterwards.
        // The windows of other diagrams that show what the package holds
        // close as well, storing their shapes, and open again afterwards
        // over what the import joined them to.
        const std::vector<wxString> tree = MDetachedElement::TreeUuids(*m_model, target->m_uuid);
        const std::vector<wxString> under = DiagramStore().OpenDiagramsAmong(tree);
        std::vector<wxString> showing;
        for (const wxString& uuid : DiagramStore().OpenDiagramsShowing(tree))
            if (std::find(under.begin(), under.end(), uuid) == under.end())
                showing.push_back(uuid);
        std::vector<wxString> closing = under;
        closing.insert(closing.end(), showing.begin(), showing.end());
        if (!DiagramStore().CloseDiagramsAmong(closing)) {
            DiagramStore().OpenDiagrams(closing);
            return ImportResult::Kept;
        }
        // The closed windows leave the screen before the read: the window
        // bar lays itself out anew now, not only when the same windows open
        // again after a read that asked nothing (drawn in between, it would
        // be drawn at no size).
        if (!closing.empty())
            Prompt().Yield();
        ImportRollback rollback(*m_model, *target);
        prepare(*m_model, *target);
        if (read(*m_model, *target)) {
            const wxString removed = rollback.Commit();
            if (replaced)
                *replaced = removed;
            DiagramStore().OpenDiagrams(showing);
            return ImportResult::Imported;
        }
        rollback.Restore();
        // The windows as they were before the import.
        DiagramStore().OpenDiagrams(closing);
        return ImportResult::Failed;
    }
    // The root: a model of the file's own, put in the open one's place when
    // it is whole. The open one's save question comes first, as for any new
    // model; a read that fails leaves it open (saved, if the user said so).
    bool saved = true;
    if (!AskToSaveBeforeClosing(true, saved))
        return ImportResult::Kept;
    auto imported = std::make_unique<MModel>();
    MModel* open = MModel::SetCurrent(imported.get());
    imported->InitNewModel();
    // The language of a new model, unless the file's project settings name one.
    if (const AX_ConfigRec* settings = AX_ConfigRec::Current()) {
        ModelRec record = imported->GetProperties();
        record.codeLanguage = settings->codeLang;
        imported->SetProperties(record);
    }
    imported->GetRoot()->Clear();
    prepare(*imported, *imported->GetRoot());
    const bool ok = read(*imported, *imported->GetRoot());
    MModel::SetCurrent(open);
    if (!ok) {
        // Its elements were never in the open model: it goes as a whole.
        MModel::SetCurrent(imported.get());
        imported.reset();
        MModel::SetCurrent(open);
        return ImportResult::Failed;
    }
    if (!CloseWithoutAsking(true)) {
        MModel::SetCurrent(imported.get());
        imported.reset();
        MModel::SetCurrent(m_model.get());
        return ImportResult::Kept;
    }
    ModelShell().ClearWorkspace();
    m_model = std::move(imported);
    MModel::SetCurrent(m_model.get());
    m_model->SetModified(true);
    DiagramStore().RefreshAll();
    target = m_model->GetRoot();
    return ImportResult::Imported;
}
