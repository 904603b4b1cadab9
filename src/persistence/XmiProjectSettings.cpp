#include "persistence/XmiProjectSettings.h"

#include "model/AX_TagPacker.h"
#include "model/MElement.h"
#include "model/ModelRec.h"

namespace {

// Directory and text settings, each one tag.
struct TextSetting
{
    const char* tag;
    wxString ModelRec::*field;
};

const TextSetting kTextSettings[] = {
    {"mpacksdir", &ModelRec::mpacksDir}, {"sourcedir", &ModelRec::sourceDir},
    {"documsdir", &ModelRec::documsDir}, {"scriptdir", &ModelRec::scriptDir},
    {"exportdir", &ModelRec::exportDir}, {"imprules", &ModelRec::importRules},
};

// The entries of the packed code configuration that the settings record holds,
// in their order in the packed text.
const TextSetting kCodeConfEntries[] = {
    {"hppext", &ModelRec::headerExtension}, {"listcpp", &ModelRec::listCpp},
    {"listjava", &ModelRec::listJava},      {"listcs", &ModelRec::listCs},
    {"listvb", &ModelRec::listVb},
};

const char* const kOtherTags[] = {"cf_codelang", "cf_genemark", "cf_codeconf", "cf_macros",
                                  "cf_integralcode"};

} // namespace

void SetProjectSettingTags(MElement& root, const ModelRec& settings)
{
    for (const TextSetting& setting : kTextSettings)
        root.SetTaggedValue(setting.tag, settings.*setting.field);
    root.SetTagInt("cf_codelang", settings.codeLanguage);
    root.SetTagInt("cf_genemark", settings.codeMarkers);
    AX_TagPacker packer;
    for (const TextSetting& entry : kCodeConfEntries)
        packer.Add(entry.tag, settings.*entry.field);
    root.SetTaggedValue("cf_codeconf", packer.Serialize());
}

void ApplyProjectSettingTags(MElement& root, ModelRec& settings)
{
    for (const TextSetting& setting : kTextSettings)
        settings.*setting.field = root.TakeTaggedValue(setting.tag);
    int number = 0;
    if (root.GetTagInt("cf_codelang", number))
        settings.codeLanguage = number;
    if (root.GetTagInt("cf_genemark", number))
        settings.codeMarkers = number;
    wxString packed;
    if (root.GetTag("cf_codeconf", packed)) {
        AX_TagPacker packer;
        packer.Parse(packed);
        for (const TextSetting& entry : kCodeConfEntries)
            packer.GetString(entry.tag, settings.*entry.field);
    }
    TakeProjectSettingTags(root);
}

void TakeProjectSettingTags(MElement& root)
{
    for (const TextSetting& setting : kTextSettings)
        root.TakeTaggedValue(setting.tag);
    for (const char* tag : kOtherTags)
        root.TakeTaggedValue(tag);
}
