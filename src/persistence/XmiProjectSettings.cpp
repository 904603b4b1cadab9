/*
 * Moves project settings between a ModelRec and the tagged values of a root element. Six texts and
 * a few numbers get a tag each, while the naming and list options are packed by AX_TagPacker into
 * the single text of "cf_codeconf". Tables pair tag names with ModelRec members, so writing and
 * reading walk the same rows. Reading first resets the fields whose absence means off or empty,
 * then unpacks, and finally removes the tags from the root.
 */
#include "persistence/XmiProjectSettings.h"

#include "model/AX_TagPacker.h"
#include "model/MElement.h"
#include "model/ModelRec.h"

namespace {

// A text setting that travels under a name of its own.
struct TextSetting
{
    const char* tag;
    wxString ModelRec::*field;
};

// A switch of the packed code configuration and the one value in which it is
// written; the other value is left out.
struct SwitchSetting
{
    const char* tag;
    bool ModelRec::*field;
    // A switch equal to this value is written; the opposite value shows only as a missing entry.
    bool writtenWhen;
};

// Setting, applying and taking the tags each loop over this table, so a row added here is written,
// read and removed without further code.
const TextSetting kTextSettings[] = {
    {"mpacksdir", &ModelRec::mpacksDir}, {"sourcedir", &ModelRec::sourceDir},
    {"documsdir", &ModelRec::documsDir}, {"scriptdir", &ModelRec::scriptDir},
    {"exportdir", &ModelRec::exportDir}, {"imprules", &ModelRec::importRules},
};

const SwitchSetting kLeadingSwitches[] = {
    {"suppcimp", &ModelRec::askCImport, true},
    {"docinimp", &ModelRec::docInImplementation, true},
};

const TextSetting kFileNaming[] = {
    {"hppext", &ModelRec::headerExtension},
    {"cppext", &ModelRec::implementationExtension},
    {"hpppatt", &ModelRec::headerPattern},
    {"cpppatt", &ModelRec::implementationPattern},
};

const SwitchSetting kPreprocessorSwitch = {"usepp", &ModelRec::usePreprocessor, false};

const TextSetting kNamesAndLists[] = {
    {"attrpfix", &ModelRec::attributePrefix}, {"getpfix", &ModelRec::getterPrefix},
    {"setpfix", &ModelRec::setterPrefix},     {"listcpp", &ModelRec::listCpp},
    {"listjava", &ModelRec::listJava},        {"listcs", &ModelRec::listCs},
    {"listvb", &ModelRec::listVb},
};

const char* const kVisualC = "visualc";

// Has to name each tag that SetProjectSettingTags writes outside kTextSettings; one left out here
// would stay on the root after the tags are taken off.
const char* const kOtherTags[] = {"cf_codelang", "cf_genemark", "cf_codeconf", "cf_macros",
                                  "cf_integralcode"};

void AddSwitch(AX_TagPacker& packer, const SwitchSetting& setting, const ModelRec& settings)
{
    // With writtenWhen true, a setting of true adds the entry and a setting of false adds nothing.
    if (settings.*setting.field == setting.writtenWhen)
        packer.AddBool(setting.tag, setting.writtenWhen);
}

// The fifteen entries of the code configuration, in their order in the text.
wxString PackCodeConfiguration(const ModelRec& settings)
{
    AX_TagPacker packer;
    for (const SwitchSetting& setting : kLeadingSwitches)
        AddSwitch(packer, setting, settings);
    for (const TextSetting& entry : kFileNaming)
        packer.Add(entry.tag, settings.*entry.field);
    // Unlike the other switches, this one is written in both states, so reading it needs no rule
    // for absence.
    packer.AddBool(kVisualC, settings.visualCNames);
    AddSwitch(packer, kPreprocessorSwitch, settings);
    for (const TextSetting& entry : kNamesAndLists)
        packer.Add(entry.tag, settings.*entry.field);
    return packer.Serialize();
}

// Fills only the fields whose entries are found, so the caller has to reset beforehand those for
// which a missing entry has a meaning.
void UnpackCodeConfiguration(const wxString& text, ModelRec& settings)
{
    AX_TagPacker packer;
    packer.Parse(text);
    for (const SwitchSetting& setting : kLeadingSwitches)
        packer.GetBool(setting.tag, settings.*setting.field);
    for (const TextSetting& entry : kFileNaming)
        packer.GetString(entry.tag, settings.*entry.field);
    packer.GetBool(kVisualC, settings.visualCNames);
    packer.GetBool(kPreprocessorSwitch.tag, settings.*kPreprocessorSwitch.field);
    for (const TextSetting& entry : kNamesAndLists)
        packer.GetString(entry.tag, settings.*entry.field);
}

} // namespace

void SetProjectSettingTags(MElement& root, const ModelRec& settings)
{
    for (const TextSetting& setting : kTextSettings)
        root.SetTaggedValue(setting.tag, settings.*setting.field);
    root.SetTagInt("cf_codelang", settings.codeLanguage);
    root.SetTagInt("cf_genemark", settings.codeMarkers);
    root.SetTaggedValue("cf_codeconf", PackCodeConfiguration(settings));
    root.SetTaggedValue("cf_macros", settings.preprocessorMacros);
    root.SetTagInt("cf_integralcode", settings.integralMethodCode ? 1 : 0);
}

void ApplyProjectSettingTags(MElement& root, ModelRec& settings)
{
    // These texts are assigned without a test for presence: whatever TakeTaggedValue returns for a
    // missing tag replaces the model's value.
    for (const TextSetting& setting : kTextSettings)
        settings.*setting.field = root.TakeTaggedValue(setting.tag);
    int number = 0;
    if (root.GetTagInt("cf_codelang", number))
        settings.codeLanguage = number;
    if (root.GetTagInt("cf_genemark", number))
        settings.codeMarkers = number;
    // What the packed text leaves out of these is off or empty; what it leaves
    // out of the others keeps the model's value.
    settings.attributePrefix.clear();
    // The resets must come before unpacking. "suppcimp", for instance, is written only when true,
    // so without the reset a model that had askCImport on would keep it on after reading a file
    // that has it off.
    settings.getterPrefix.clear();
    settings.setterPrefix.clear();
    settings.askCImport = false;
    settings.docInImplementation = false;
    settings.integralMethodCode = false;
    wxString packed;
    if (root.GetTag("cf_codeconf", packed))
        UnpackCodeConfiguration(packed, settings);
    root.GetTag("cf_macros", settings.preprocessorMacros);
    // Just the number 1 turns this on; a missing tag or another number leaves the false set above.
    if (root.GetTagInt("cf_integralcode", number) && number == 1)
        settings.integralMethodCode = true;
    // The text tags were taken in the loop above; this call is needed for the "cf_" tags, which
    // were only read so far.
    TakeProjectSettingTags(root);
}

void TakeProjectSettingTags(MElement& root)
{
    for (const TextSetting& setting : kTextSettings)
        root.TakeTaggedValue(setting.tag);
    for (const char* tag : kOtherTags)
        root.TakeTaggedValue(tag);
}
