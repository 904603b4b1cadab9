#include "model/AX_ModelManager.h"

#include "model/MElement.h"
#include "model/MModel.h"
#include "model/MPackage.h"
#include "platform/Prompt.h"

namespace {

IModelFileStore* s_fileStore = nullptr;

const wxString kModelWildcard = "Korvanta models (*.xkvd)|*.xkvd|Model templates (*.xkvt)|*.xkvt";

} // namespace

IModelFileStore* AX_ModelManager::SetFileStore(IModelFileStore* store)
{
    IModelFileStore* before = s_fileStore;
    s_fileStore = store;
    return before;
}

AX_ModelManager::AX_ModelManager() = default;

AX_ModelManager::~AX_ModelManager()
{
    if (m_model && MModel::Current() == m_model.get())
        MModel::SetCurrent(nullptr);
}

void AX_ModelManager::MakeCurrent(std::unique_ptr<MModel> model)
{
    if (m_model && MModel::Current() == m_model.get())
        MModel::SetCurrent(nullptr);
    m_model = std::move(model);
    if (m_model)
        MModel::SetCurrent(m_model.get());
}

void AX_ModelManager::SetModified(bool modified)
{
    if (m_model)
        m_model->SetModified(modified);
}

bool AX_ModelManager::CloseModel(bool allowCancel)
{
    if (!m_model)
        return true;
    if (m_model->IsModified() && !m_model->GetRoot()->m_readOnly) {
        long style = wxYES_NO | wxICON_QUESTION;
        if (allowCancel)
            style |= wxCANCEL;
        const int answer = Prompt().MessageBox("Model has changed.\nSave it before closing?",
                                               "Close model", style);
        if (answer == wxCANCEL)
            return false;
        if (answer == wxYES && !SaveModel() && allowCancel)
            return false;
    }
    if (!m_model->CloseFiles()) {
        Prompt().MessageBox("Closing model files failed!\n", "Problem", wxOK | wxICON_WARNING);
        if (allowCancel)
            return false;
    }
    Prompt().SetStatusText("Closing model...", 0);
    MakeCurrent(nullptr);
    Prompt().SetStatusText(wxEmptyString, 0);
    return true;
}

bool AX_ModelManager::NewModel(bool /*withTemplate*/)
{
    if (!CloseModel(true))
        return false;
    if (m_pathListener)
        m_pathListener(wxEmptyString);
    auto model = std::make_unique<MModel>();
    MModel* previous = MModel::SetCurrent(model.get());
    model->InitNewModel();
    model->SetModified(false);
    MModel::SetCurrent(previous);
    MakeCurrent(std::move(model));
    return true;
}

bool AX_ModelManager::OpenModel(const wxString& givenPath)
{
    wxString path = givenPath;
    if (path.empty()) {
        path = Prompt().FileSelector("Open model", wxEmptyString, wxEmptyString, kModelWildcard,
                                     kFileOpen | kFileMustExist);
        if (path.empty())
            return false;
    }
    if (!CloseModel(true))
        return false;
    if (!s_fileStore) {
        Prompt().MessageBox("Model files cannot be read: no file store is installed.",
                            "XMI Open failed", wxOK | wxICON_ERROR);
        return false;
    }
    Prompt().SetStatusText("Opening XMI file " + path, 0);
    auto model = std::make_unique<MModel>();
    model->SetFileName(path);
    wxString message;
    MModel* previous = MModel::SetCurrent(model.get());
    const bool ok = s_fileStore->Load(*model, path, message);
    MModel::SetCurrent(previous);
    if (!ok) {
        model->CloseFiles();
        Prompt().SetStatusText(wxEmptyString, 0);
        Prompt().MessageBox(message, "XMI Open failed", wxOK | wxICON_ERROR);
        return false;
    }
    model->SetModified(false);
    MakeCurrent(std::move(model));
    Prompt().SetStatusText("Opened XMI file " + path, 0);
    if (m_pathListener)
        m_pathListener(path);
    return true;
}

bool AX_ModelManager::SaveModel()
{
    if (!m_model)
        return false;
    return SaveModelAs(m_model->GetFileName(), true, false);
}

bool AX_ModelManager::SaveModelAs(const wxString& givenPath, bool skipWhenReadOnly, bool backup)
{
    if (!m_model)
        return false;
    if (!backup && m_model->GetRoot()->m_readOnly) {
        if (skipWhenReadOnly) {
            Prompt().MessageBox("Model and all its managed subpackages are READ-ONLY!", "Warning",
                                wxOK | wxICON_WARNING);
            return false;
        }
    }
    wxString path = givenPath;
    if (path.empty()) {
        path = Prompt().FileSelector("Save model as", wxEmptyString, wxEmptyString, kModelWildcard,
                                     kFileSave | kFileOverwritePrompt);
        if (path.empty())
            return false;
    }
    if (!s_fileStore) {
        Prompt().MessageBox("Model files cannot be written: no file store is installed.",
                            backup ? "XMI Automatic backup failed" : "XMI Save failed",
                            wxOK | wxICON_ERROR);
        return false;
    }
    wxString message;
    if (backup) {
        if (!s_fileStore->Save(*m_model, path, true, message)) {
            Prompt().MessageBox(wxString('_', 57) + "\n" + path + "\n" + message,
                                "XMI Automatic backup failed", wxOK | wxICON_WARNING);
            Prompt().SetStatusText("Failed to save backup XMI file " + path, 0);
            return false;
        }
        return true;
    }
    Prompt().SetStatusText("Saving XMI file " + path, 0);
    const wxString before = m_model->GetFileName();
    m_model->SetFileName(path);
    if (!s_fileStore->Save(*m_model, path, false, message)) {
        m_model->SetFileName(before);
        Prompt().SetStatusText(wxEmptyString, 0);
        Prompt().MessageBox(message, "XMI Save failed", wxOK | wxICON_ERROR);
        return false;
    }
    m_model->SetModified(false);
    Prompt().SetStatusText("Saved XMI file " + path, 0);
    if (m_pathListener)
        m_pathListener(path);
    return true;
}

MElement* AX_ModelManager::FindDiagram(const wxString& uuid) const
{
    if (!m_model || uuid.empty())
        return nullptr;
    MElement* element = m_model->FindElement(uuid);
    return element && element->GetKind() == MKind::Diagram ? element : nullptr;
}
