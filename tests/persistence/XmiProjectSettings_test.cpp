// Project settings as tagged values of the model root: what the packed code
// configuration leaves out, and how each missing entry reads back.

#include "model/MActor.h"
#include "model/ModelRec.h"
#include "persistence/XmiProjectSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// One row of the reading table: what the root's tags hold, how the record is prepared and what it
// must hold afterwards. A null before leaves the record as newly constructed, but check is called
// without a test and so must be given in each row.
struct ReadingCase
{
    const char* name;
    const char* codeConfiguration;  // null: no "cf_codeconf" tag at all
    const char* integralCode;       // null: no "cf_integralcode" tag
    std::function<void(ModelRec&)> before;
    std::function<void(const ModelRec&)> check;
};

void PrintTo(const ReadingCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProjectSettingsReading : public ::testing::TestWithParam<ReadingCase>
{
};

TEST_P(ProjectSettingsReading, FollowsTheRulesForMissingEntries)
{
    const ReadingCase& c = GetParam();
    AutoUuidOff noUuid;
    MActor root("root");
    // A null pointer means the tag is not set at all, which is a different case from a tag with
    // some entries missing.
    if (c.codeConfiguration)
        root.SetTaggedValue("cf_codeconf", c.codeConfiguration);
    if (c.integralCode)
        root.SetTaggedValue("cf_integralcode", c.integralCode);
    ModelRec settings;
    // The record is prepared before the tags are applied, so a check can tell a value that was
    // kept from one that was reset.
    if (c.before)
        c.before(settings);
    ApplyProjectSettingTags(root, settings);
    c.check(settings);
    // Applying the settings also takes their tags off the root, so they don't stay behind as
    // tagged values of the model.
    EXPECT_TRUE(root.m_taggedValues.empty());
}

// Most rows give one unrelated entry, such as hppext=.h, so that a configuration exists while the
// entry under test is absent. Absence has no single meaning: without usepp a preset false stays
// false, whereas without suppcimp askCImport becomes false, and a missing prefix reads as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectSettingsReading,
    ::testing::Values(
        ReadingCase{"MissingUseppKeepsTheModelsValue", "hppext=.h", nullptr,
                    [](ModelRec& s) { s.usePreprocessor = false; },
                    [](const ModelRec& s) { EXPECT_FALSE(s.usePreprocessor); }},
        ReadingCase{"MissingSuppcimpTurnsItOff", "hppext=.h", nullptr, nullptr,
                    [](const ModelRec& s) { EXPECT_FALSE(s.askCImport); }},
        ReadingCase{"MissingPrefixesReadEmpty", "hppext=.h", nullptr, nullptr,
                    [](const ModelRec& s) {
                        EXPECT_EQ(s.attributePrefix, "");
                        EXPECT_EQ(s.getterPrefix, "");
                        EXPECT_EQ(s.setterPrefix, "");
                    }},
        ReadingCase{"MissingExtensionKeepsTheModelsValue", "attrpfix=a_", nullptr,
                    [](ModelRec& s) { s.headerExtension = ".hh"; },
                    [](const ModelRec& s) {
                        EXPECT_EQ(s.headerExtension, ".hh");
                        EXPECT_EQ(s.attributePrefix, "a_");
                    }},
        ReadingCase{"NoConfigurationStillResetsTheSwitches", nullptr, nullptr,
                    [](ModelRec& s) { s.docInImplementation = true; },
                    [](const ModelRec& s) {
                        // docInImplementation was preset to true, so false here shows a reset.
                        // usePreprocessor was not preset and keeps the true of a new record.
                        EXPECT_FALSE(s.docInImplementation);
                        EXPECT_FALSE(s.askCImport);
                        EXPECT_TRUE(s.usePreprocessor);
                    }},
        ReadingCase{"SwitchesAreOnOnlyForTrue", "suppcimp=yes;visualc=true;usepp=false", nullptr,
                    nullptr,
                    [](const ModelRec& s) {
                        // The value yes does not count as true, so suppcimp=yes leaves the switch
                        // off.
                        EXPECT_FALSE(s.askCImport);
                        EXPECT_TRUE(s.visualCNames);
                        EXPECT_FALSE(s.usePreprocessor);
                    }},
        ReadingCase{"IntegralCodeOnlyForOne", nullptr, "2",
                    [](ModelRec& s) { s.integralMethodCode = true; },
                    [](const ModelRec& s) { EXPECT_FALSE(s.integralMethodCode); }},
        ReadingCase{"IntegralCodeOnForOne", nullptr, "1", nullptr,
                    [](const ModelRec& s) { EXPECT_TRUE(s.integralMethodCode); }}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

TEST(ProjectSettingsWriting, PackedConfigurationLeavesOutDefaultSwitchesAndEmptyTexts)
{
    AutoUuidOff noUuid;
    MActor root("root");
    ModelRec settings;
    // False is what the reader assumes when suppcimp is missing, and a missing attrpfix reads as
    // empty, so both can be left out of the packed text without loss.
    settings.askCImport = false;
    settings.attributePrefix.clear();
    settings.listVb = "Bag";
    SetProjectSettingTags(root, settings);
    wxString packed;
    ASSERT_TRUE(root.GetTag("cf_codeconf", packed));
    // The order of the entries is part of the expectation. suppcimp, attrpfix and usepp are
    // absent, but visualc is written even when false. Bag appears as listvb because it was set
    // above.
    EXPECT_EQ(packed, "hppext=.hpp;cppext=.cpp;hpppatt=(DIR)/(FILE).(EXT);cpppatt=(DIR)/(FILE).(EXT);"
                      "visualc=false;getpfix=get_;setpfix=set_;listcpp=list<*>;listjava=Vector;"
                      "listcs=List<>;listvb=Bag");
    // Taking the tags must undo what SetProjectSettingTags added, leaving the root with none.
    TakeProjectSettingTags(root);
    EXPECT_TRUE(root.m_taggedValues.empty());
}

} // namespace
