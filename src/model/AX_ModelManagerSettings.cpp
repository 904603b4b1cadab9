// The model manager's reading of the current model's project settings, the
// two operations that keep references in step after a property dialog renamed
// a classifier or changed operations, and the start directory of import and
// export selectors.

#include "model/AX_ModelManager.h"

#include "model/AX_ConfigRec.h"
#include "model/IDiagramStore.h"
#include "model/MElement.h"
#include "model/MModel.h"
#include "model/ModelInternals.h"
#include "model/PathUtil.h"
#include "model/PathVariables.h"
#include "platform/PlatformPath.h"

namespace {

// The record of the manager's model, or null without one.
const ModelRec* Settings(const AX_ModelManager& manager)
{
    MModel* model = manager.GetModel();
    return model ? &model->GetProperties() : nullptr;
}

// The pointer to member picks the field, so a getter names just its field and its fallback. The
// fallback stands in for a missing model alone: a field left empty in the record is returned
// empty.
template <typename T>
T SettingOr(const AX_ModelManager& manager, T ModelRec::*field, T fallback)
{
    const ModelRec* settings = Settings(manager);
    return settings ? settings->*field : fallback;
}

// Length of "U" or "D" and a uuid: the new name of a renamed operation follows.
constexpr size_t kChangeHeadLength = 40;
// One less than the head: the letter is at index 0, the uuid fills 1 to 39 and the name starts at
// 40. The two lengths must change together.
constexpr size_t kUuidLength = 39;

} // namespace

int AX_ModelManager::GetCodeLanguage() const
{
    return SettingOr(*this, &ModelRec::codeLanguage, 1);
}

int AX_ModelManager::GetCodeMarkers() const
{
    return SettingOr(*this, &ModelRec::codeMarkers, 1);
}

wxString AX_ModelManager::GetHeaderExtension() const
{
    return SettingOr(*this, &ModelRec::headerExtension, wxString("hpp"));
}

wxString AX_ModelManager::GetImplementationExtension() const
{
    return SettingOr(*this, &ModelRec::implementationExtension, wxString("cpp"));
}

wxString AX_ModelManager::GetAttributePrefix() const
{
    return SettingOr(*this, &ModelRec::attributePrefix, wxString("m_"));
}

wxString AX_ModelManager::GetGetterPrefix() const
{
    return SettingOr(*this, &ModelRec::getterPrefix, wxString("getr_"));
}

wxString AX_ModelManager::GetSetterPrefix() const
{
    return SettingOr(*this, &ModelRec::setterPrefix, wxString("setr_"));
}

// Asks the model rather than a field of its record, because the answer depends on the language
// passed in, which need not be the one GetCodeLanguage returns.
wxString AX_ModelManager::GetListType(int language) const
{
    MModel* model = GetModel();
    return model ? model->GetListTypeForLanguage(language) : wxString("ERR");
}

wxString AX_ModelManager::GetPreprocessorMacros() const
{
    return SettingOr(*this, &ModelRec::preprocessorMacros, wxString());
}

// The fallback is empty here, so the answer without a model is false, while GetGetterPrefix then
// returns "getr_".
bool AX_ModelManager::HasGetterPrefix() const
{
    return !SettingOr(*this, &ModelRec::getterPrefix, wxString()).empty();
}

bool AX_ModelManager::HasSetterPrefix() const
{
    return !SettingOr(*this, &ModelRec::setterPrefix, wxString()).empty();
}

bool AX_ModelManager::IsMethodCodeInModel() const
{
    return SettingOr(*this, &ModelRec::integralMethodCode, false);
}

bool AX_ModelManager::IsDocInImplementation() const
{
    return SettingOr(*this, &ModelRec::docInImplementation, false);
}

void AX_ModelManager::RenameTypeReferences(const wxString& classifierUuid,
                                           const wxString& newName)
{
    MModel* model = GetModel();
    if (!model)
        return;
    CurrentModelScope scope(model);
    // Renaming may drop a user's reference from the index, so the walk goes
    // over a copy of the users.
    const std::vector<MText> users = model->TypeRefs().GetTypeReferences(classifierUuid).value_or(std::vector<MText>());
    // Uuids that no longer lead to an element are gathered here and taken out of the index after
    // the walk.
    std::vector<wxString> vanished;
    for (const MText& uuid : users) {
        if (MElement* user = model->FindElement(uuid))
            user->UpdateTypeName(newName);
        else
            vanished.push_back(uuid);
    }
    for (const wxString& uuid : vanished)
        model->TypeRefs().RemoveTypeReference(classifierUuid, uuid);
    DiagramStore().RefreshDiagrams(true);
}

// Each record is a letter, an operation uuid and, for "U", the new name. The list is used up: it
// is empty on return, with or without a model.
void AX_ModelManager::ApplyOperationChangesToMessages(std::vector<wxString>& changes)
{
    MModel* model = GetModel();
    if (!model) {
        changes.clear();
        return;
    }
    CurrentModelScope scope(model);
    std::vector<MElement*> unlinked;
    bool redraw = false;
    for (const wxString& change : changes) {
        // The letter is read as change[0] below, which needs at least one character.
        if (change.empty())
            continue;
        const wxString operationUuid = change.Mid(1, kUuidLength);
        const std::vector<MText> users =
            model->TypeRefs().GetTypeReferences(operationUuid).value_or(std::vector<MText>());
        for (const MText& uuid : users) {
            MElement* message = model->FindElement(uuid);
            // Being listed in the index is not enough: the user must be a message whose own type
            // uuid is still this operation.
            if (!message || !KindIn(message->m_kind, {MKind::Message, MKind::SelfMessage}) ||
                message->m_typeUuid != operationUuid)
                continue;
            if (change[0] == 'U') {
                const wxString name =
                    change.length() > kChangeHeadLength ? change.Mid(kChangeHeadLength) : "???";
                message->SetName(name, true);
                redraw = true;
            } else if (change[0] == 'D') {
                // Unlinking waits until the whole list is read. A message keeps its type uuid
                // meanwhile, so a "U" record that follows a "D" for the same operation still finds
                // it.
                unlinked.push_back(message);
            }
        }
    }
    changes.clear();
    for (MElement* message : unlinked)
        message->SetTypeUuid(wxString(), true);
    // A rename asks for one refresh for the whole list; unlinking alone asks for none here.
    if (redraw)
        DiagramStore().RefreshDiagrams(true);
}

// The configuration counts only without a model: an empty directory in the model's settings does
// not fall back to it.
wxString AX_ModelManager::GetExportDirectory() const
{
    wxString directory;
    if (MModel* model = GetModel()) {
        CurrentModelScope scope(model);
        directory = ExpandExportPath(model->GetProperties().exportDir);
    } else if (const AX_ConfigRec* settings = AX_ConfigRec::Current()) {
        directory = PlatformPath::FromStored(settings->exportDir);
    }
    StripTrailingSeparator(directory);
    return directory;
}
