/*
 * Checks that the settings record survives being written to a wxFileConfig and read back, and that
 * its comparison notices each stored value. One table of keys drives the round trips and also
 * fixes the number of entries a written configuration has. Other tests cover missing keys, stored
 * texts that are changed while being read, the parsing of colour texts, and the scope object that
 * installs the current settings. The files lie in temporary directories, so the user's own
 * configuration is not touched.
 */
#include "model/AX_ConfigRec.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <functional>
#include <memory>

namespace {

// The path is given as the local file and the global file name is left empty, so just this one
// file is used.
std::unique_ptr<wxFileConfig> OpenConfig(const wxString& path)
{
    return std::make_unique<wxFileConfig>("korvanta", "", path, "", wxCONFIG_USE_LOCAL_FILE);
}

// Writes the record to a fresh configuration file and reads it back into a
// default record.
AX_ConfigRec WrittenAndReread(const AX_ConfigRec& record)
{
    kvtest::TempDir dir;
    const wxString path = dir.File("settings.conf");
    {
        // The writing object is flushed and destroyed before the file is opened again, so the
        // values reread come from the disk and not from memory.
        auto config = OpenConfig(path);
        record.WriteValues(*config);
        config->Flush();
    }
    auto config = OpenConfig(path);
    AX_ConfigRec reread;
    reread.ReadValues(*config);
    return reread;
}

TEST(ConfigRec, ConfigurationWithoutKeysGivesDefaultsAndNoWindowSize)
{
    kvtest::TempDir dir;
    auto config = OpenConfig(dir.File("empty.conf"));
    AX_ConfigRec record;
    record.ReadValues(*config);

    AX_ConfigRec expected;
    // Without stored keys the size is read as 0 by 0, while the other fields keep the values of a
    // newly made record. The literal checks below pin some of those defaults, which comparing two
    // records alone would not do.
    expected.frameWidth = 0;
    expected.frameHeight = 0;
    EXPECT_TRUE(AX_ConfigRec::IsEqual(record, expected));
    EXPECT_EQ(record.frameWidth, 0);
    EXPECT_EQ(record.frameHeight, 0);
    EXPECT_EQ(record.frameX, 20);
    EXPECT_EQ(record.gridSpacing, 5);
    EXPECT_TRUE(record.ptreeVisi);
    EXPECT_EQ(record.exportExt, ".svg");
    EXPECT_EQ(record.noteFillCol, "255,233,233");
    EXPECT_EQ(record.modelsDir, "") << "unset directories are empty, never the file system root";
    EXPECT_EQ(record.baseDir, "");
}

TEST(ConfigRec, MaximizedWindowRestoresWithNegativeWidth)
{
    AX_ConfigRec record;
    // The sign is part of the stored value and must not be dropped or clamped on the way.
    record.frameWidth = -1024;
    record.frameHeight = 700;
    const AX_ConfigRec reread = WrittenAndReread(record);
    EXPECT_EQ(reread.frameWidth, -1024);
    EXPECT_EQ(reread.frameHeight, 700);
}

// One row per stored value: its key and a change away from the default. The
// table is the list of keys the configuration holds, so a value that is not
// written, not read or not compared fails its own row.
struct KeyCase
{
    // This text is both the entry looked up in the configuration and the name of the test, so it
    // has to be unique and made of letters, digits or underscores.
    const char* key;
    std::function<void(AX_ConfigRec&)> change;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.key;
}

// Each change must differ from the default, or the row fails at its first check. Some texts are
// chosen to be hard to store: letters outside ASCII, quotes with a semicolon, and $HOME or
// ${HOME}, which wxConfig would by default expand on reading but which must come back as written.
const KeyCase kKeyCases[] = {
    {"frameX", [](AX_ConfigRec& r) { r.frameX = -5; }},
    {"frameY", [](AX_ConfigRec& r) { r.frameY = 33; }},
    {"frameWidth", [](AX_ConfigRec& r) { r.frameWidth = 1200; }},
    {"frameHeight", [](AX_ConfigRec& r) { r.frameHeight = 900; }},
    {"ptreeWidth", [](AX_ConfigRec& r) { r.ptreeWidth = 250; }},
    {"ptreeHeight", [](AX_ConfigRec& r) { r.ptreeHeight = 400; }},
    {"ptreeVisi", [](AX_ConfigRec& r) { r.ptreeVisi = false; }},
    {"gridStyle", [](AX_ConfigRec& r) { r.gridStyle = 0; }},
    {"gridSpacing", [](AX_ConfigRec& r) { r.gridSpacing = 12; }},
    {"userName", [](AX_ConfigRec& r) { r.userName = wxString::FromUTF8("J\xc3\xb6rg Smith"); }},
    {"company", [](AX_ConfigRec& r) { r.company = "ACME; \"Ltd\""; }},
    {"backInter", [](AX_ConfigRec& r) { r.backInter = 0; }},
    {"backupDir", [](AX_ConfigRec& r) { r.backupDir = "/home/u/kv/backup"; }},
    {"systemDir", [](AX_ConfigRec& r) { r.systemDir = "/home/u/kv/system"; }},
    {"instDir", [](AX_ConfigRec& r) { r.instDir = "/opt/kv"; }},
    {"baseDir", [](AX_ConfigRec& r) { r.baseDir = "/home/u/kv"; }},
    {"modelsDir", [](AX_ConfigRec& r) { r.modelsDir = "/home/u/kv/models"; }},
    {"mpacksDir", [](AX_ConfigRec& r) { r.mpacksDir = "/home/u/kv/packs"; }},
    {"importDir", [](AX_ConfigRec& r) { r.importDir = "/home/u/kv/import"; }},
    {"sourceDir", [](AX_ConfigRec& r) { r.sourceDir = "${HOME}/src"; }},
    {"documsDir", [](AX_ConfigRec& r) { r.documsDir = "/home/u/kv/doc"; }},
    {"scriptDir", [](AX_ConfigRec& r) { r.scriptDir = "/home/u/kv/scripts"; }},
    {"docHtml", [](AX_ConfigRec& r) { r.docHtml = true; }},
    {"exportExt", [](AX_ConfigRec& r) { r.exportExt = ".png"; }},
    {"exportDir", [](AX_ConfigRec& r) { r.exportDir = "$HOME/export"; }},
    {"showPHints", [](AX_ConfigRec& r) { r.showPHints = false; }},
    {"maximSubW", [](AX_ConfigRec& r) { r.maximSubW = false; }},
    {"lockInners", [](AX_ConfigRec& r) { r.lockInners = true; }},
    {"maintStraight", [](AX_ConfigRec& r) { r.maintStraight = true; }},
    {"askNewDGName", [](AX_ConfigRec& r) { r.askNewDGName = false; }},
    {"showU2Rect", [](AX_ConfigRec& r) { r.showU2Rect = false; }},
    {"sortMembers", [](AX_ConfigRec& r) { r.sortMembers = true; }},
    {"maxSigWid", [](AX_ConfigRec& r) { r.maxSigWid = 40; }},
    {"layMaxWid", [](AX_ConfigRec& r) { r.layMaxWid = 1500; }},
    {"laySpacing", [](AX_ConfigRec& r) { r.laySpacing = 30; }},
    {"switchMouse", [](AX_ConfigRec& r) { r.switchMouse = true; }},
    {"loadMPacks", [](AX_ConfigRec& r) { r.loadMPacks = true; }},
    {"editor", [](AX_ConfigRec& r) { r.editor = "/usr/bin/gedit"; }},
    {"codeLang", [](AX_ConfigRec& r) { r.codeLang = 5; }},
    {"backgroundCol", [](AX_ConfigRec& r) { r.backgroundCol = "1,2,3"; }},
    {"elemFillCol", [](AX_ConfigRec& r) { r.elemFillCol = "255,0,0"; }},
    {"elemFrameCol", [](AX_ConfigRec& r) { r.elemFrameCol = "10,20,30"; }},
    {"noteFillCol", [](AX_ConfigRec& r) { r.noteFillCol = "11,21,31"; }},
    {"packFillCol", [](AX_ConfigRec& r) { r.packFillCol = "12,22,32"; }},
    {"statFillCol", [](AX_ConfigRec& r) { r.statFillCol = "13,23,33"; }},
    {"compFillCol", [](AX_ConfigRec& r) { r.compFillCol = "14,24,34"; }},
    {"artiFillCol", [](AX_ConfigRec& r) { r.artiFillCol = "15,25,35"; }},
    {"nodeFillCol", [](AX_ConfigRec& r) { r.nodeFillCol = "16,26,36"; }},
    {"actiFillCol", [](AX_ConfigRec& r) { r.actiFillCol = "17,27,37"; }},
    {"messageCol", [](AX_ConfigRec& r) { r.messageCol = "0,0,255"; }},
    {"prnSettings", [](AX_ConfigRec& r) { r.prnSettings = "paper=9;orient=1"; }},
};

class ConfigRecKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ConfigRecKey, ChangedValueIsComparedWrittenAndReadBack)
{
    AX_ConfigRec changed;
    GetParam().change(changed);
    // Shows that the comparison covers this field. Without that, the final IsEqual would pass even
    // if the value were lost.
    EXPECT_TRUE(AX_ConfigRec::Differs(changed, AX_ConfigRec()));

    kvtest::TempDir dir;
    const wxString path = dir.File("settings.conf");
    {
        auto config = OpenConfig(path);
        changed.WriteValues(*config);
        EXPECT_TRUE(config->HasEntry(GetParam().key));
        config->Flush();
    }
    auto config = OpenConfig(path);
    AX_ConfigRec reread;
    reread.ReadValues(*config);
    // The whole record is compared, so a value that ends up under another field's key is noticed
    // as well.
    EXPECT_TRUE(AX_ConfigRec::IsEqual(reread, changed));
}

INSTANTIATE_TEST_SUITE_P(Keys, ConfigRecKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(ConfigRec, WritesExactlyTheKnownKeysWithFlagsAsNumbers)
{
    kvtest::TempDir dir;
    auto config = OpenConfig(dir.File("settings.conf"));
    AX_ConfigRec().WriteValues(*config);
    // A value that is newly written to the configuration needs its own row in the table, or this
    // count no longer matches.
    EXPECT_EQ(config->GetNumberOfEntries(), std::size(kKeyCases));
    // Starts at a value that is neither flag state, so a read that leaves it alone cannot pass for
    // a stored 1.
    long flag = -1;
    EXPECT_TRUE(config->Read("ptreeVisi", &flag));
    EXPECT_EQ(flag, 1);
    wxString text;
    EXPECT_TRUE(config->Read("docHtml", &text));
    EXPECT_EQ(text, "0");
}

TEST(ConfigRec, CopyIsEqualUntilOneColourChanges)
{
    AX_ConfigRec original;
    original.userName = "someone";
    AX_ConfigRec copy = original;
    EXPECT_FALSE(AX_ConfigRec::Differs(original, copy));
    // Changing a single field of the copy must be enough, and the original must not follow it.
    copy.packFillCol = "255,255,211";
    EXPECT_TRUE(AX_ConfigRec::Differs(original, copy));
}

struct StoredTextCase
{
    const char* key;
    const char* stored;
    // Selects the field to check, so one test body can serve colours, directories and the editor
    // command.
    wxString AX_ConfigRec::*field;
    const char* read;
};

void PrintTo(const StoredTextCase& c, std::ostream* out)
{
    *out << c.key << "=\"" << c.stored << '"';
}

class ConfigRecStoredText : public ::testing::TestWithParam<StoredTextCase> {};

TEST_P(ConfigRecStoredText, IsReadAsItsUsableForm)
{
    const StoredTextCase c = GetParam();
    kvtest::TempDir dir;
    auto config = OpenConfig(dir.File("settings.conf"));
    // No flush is needed here, because the same object is read again and already holds the entry
    // in memory.
    config->Write(c.key, wxString::FromUTF8(c.stored));
    AX_ConfigRec record;
    record.ReadValues(*config);
    EXPECT_EQ(record.*c.field, wxString::FromUTF8(c.read));
}

// A colour that does not parse falls back to its default: "red" gives 255,255,255 for the element
// fill. "300,0,0" does parse and keeps its text, although a component is above 255. In directories
// backslashes become slashes and a lone backslash gives an empty path, while the editor command is
// left as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigRecStoredText,
    ::testing::Values(
        StoredTextCase{"elemFillCol", "red", &AX_ConfigRec::elemFillCol, "255,255,255"},
        StoredTextCase{"noteFillCol", "", &AX_ConfigRec::noteFillCol, "255,233,233"},
        StoredTextCase{"messageCol", "1,2", &AX_ConfigRec::messageCol, "0,0,0"},
        StoredTextCase{"packFillCol", "300,0,0", &AX_ConfigRec::packFillCol, "300,0,0"},
        StoredTextCase{"modelsDir", "\\", &AX_ConfigRec::modelsDir, ""},
        StoredTextCase{"sourceDir", "C:\\work\\src", &AX_ConfigRec::sourceDir, "C:/work/src"},
        StoredTextCase{"exportDir", "$HOME/pictures", &AX_ConfigRec::exportDir,
                       "$HOME/pictures"},
        StoredTextCase{"editor", "C:\\bin\\edit.exe", &AX_ConfigRec::editor,
                       "C:\\bin\\edit.exe"}));

struct ColourCase
{
    const char* text;
    // When this is false the three components are not looked at; the zeros in those rows are just
    // fillers.
    bool ok;
    int red, green, blue;
};

void PrintTo(const ColourCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class ConfigRecColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ConfigRecColour, TextGivesComponentsOrFails)
{
    const ColourCase c = GetParam();
    // Starts from 7, which no row expects as a component, so one that was not set is noticed.
    unsigned char r = 7, g = 7, b = 7;
    EXPECT_EQ(AX_ConfigRec::ParseColourText(c.text, r, g, b), c.ok);
    if (c.ok) {
        EXPECT_EQ(r, c.red);
        EXPECT_EQ(g, c.green);
        EXPECT_EQ(b, c.blue);
        // Formatting uses the components as they were stored, so "300,0,0" comes back as "44,0,0"
        // and not as the original text.
        EXPECT_EQ(AX_ConfigRec::FormatColourText(r, g, b),
                  wxString::Format("%d,%d,%d", c.red, c.green, c.blue));
    }
}

// Components are cut to 8 bits and not rejected: 300 becomes 300 - 256 = 44, 256 becomes 0 and -1
// becomes 255. Blanks before a number and text after the third one are accepted, but a blank
// before a comma or a missing component fails.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigRecColour,
                         ::testing::Values(ColourCase{"255,128,0", true, 255, 128, 0},
                                           ColourCase{"300,0,0", true, 44, 0, 0},
                                           ColourCase{"256,-1,0", true, 0, 255, 0},
                                           ColourCase{" 1, 2, 3", true, 1, 2, 3},
                                           ColourCase{"1,2,3 trailing", true, 1, 2, 3},
                                           ColourCase{"0,0,0", true, 0, 0, 0},
                                           ColourCase{"", false, 0, 0, 0},
                                           ColourCase{"1,2", false, 0, 0, 0},
                                           ColourCase{"1 ,2,3", false, 0, 0, 0},
                                           ColourCase{"a,b,c", false, 0, 0, 0}));

TEST(ConfigRec, CurrentSettingsAreInstalledForAScope)
{
    AX_ConfigRec outer;
    AX_ConfigRec inner;
    // Nothing may be installed at the start; a scope left over from elsewhere would make the final
    // null check meaningless.
    ASSERT_EQ(AX_ConfigRec::Current(), nullptr);
    {
        CurrentConfigScope a(&outer);
        EXPECT_EQ(AX_ConfigRec::Current(), &outer);
        {
            // An inner scope hides the outer settings and puts them back when it ends, so scopes
            // have to end in the reverse order of their creation. Current gives the address of the
            // caller's own record and not of a copy, so the record must outlive its scope.
            CurrentConfigScope b(&inner);
            EXPECT_EQ(AX_ConfigRec::Current(), &inner);
        }
        EXPECT_EQ(AX_ConfigRec::Current(), &outer);
    }
    EXPECT_EQ(AX_ConfigRec::Current(), nullptr);
}

} // namespace
