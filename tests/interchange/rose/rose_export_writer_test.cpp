// The petal writer of the Rose export: quids, view references, property
// lines, closings, multi-line texts, coordinates, the frame of the file and
// the driver's questions, failures and bytes.

#include "RoseImportFixture.h"

#include "interchange/rose/AX_RoseExport.h"
#include "platform/FileIo.h"

#include <wx/filename.h>

namespace {

// Takes the year first so that the calls below read from the largest unit down, while wxDateTime
// wants the day, month and year. Its day, hour, minute and second parameters are an unsigned short
// type, hence the casts.
wxDateTime At(int year, wxDateTime::Month month, int day, int hour, int minute, int second)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year, static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute), static_cast<wxDateTime::wxDateTime_t>(second));
}

// One moment to seed from and the two quids that must follow: first goes to the first key asked
// for after seeding, second to the next new key.
struct QuidCase
{
    const char* label;
    wxDateTime when;
    const char* first;
    const char* second;
};

// The ten hexadecimal digits after the two leading ones are the seconds since midnight times the
// day of the year. Ten o'clock on 1 January gives 36000 * 1 = 8CA0, and one minute past midnight
// on 1 February gives 60 * 32 = 1920 = 780. At midnight the product is 0 whatever the day is.
TEST(RoseExportQuids, SeedFromTheDateAndTime)
{
    const QuidCase cases[] = {
        {"ten o'clock on the first of January 2026", At(2026, wxDateTime::Jan, 1, 10, 0, 0), "530000008CA0",
         "530000008CA1"},
        {"midnight", At(2026, wxDateTime::Jul, 9, 0, 0, 0), "530000000000", "530000000001"},
        {"2013 gives the year digit 5", At(2013, wxDateTime::Jan, 1, 0, 0, 1), "550000000001", "550000000002"},
        {"2018 and later give 3", At(2018, wxDateTime::Jan, 2, 0, 0, 1), "530000000002", "530000000003"},
        {"the day of the year multiplies", At(2026, wxDateTime::Feb, 1, 0, 1, 0), "530000000780", "530000000781"},
    };
    for (const QuidCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new exporter for each case, because the quids already handed out stay bound to their
        // keys.
        AX_RoseExport exporter;
        exporter.SeedQuids(c.when);
        EXPECT_EQ(U8(exporter.Quid("a")), c.first);
        EXPECT_EQ(U8(exporter.Quid("b")), c.second);
        // A known key gets its first quid back and does not move the counter. Quidu must agree
        // with Quid on it, and an empty key yields an empty text instead of a quid.
        EXPECT_EQ(U8(exporter.Quid("a")), c.first);
        EXPECT_EQ(U8(exporter.Quidu("a")), c.first);
        EXPECT_EQ(U8(exporter.Quid("")), "");
    }
}

// "NEW" is the one key here that is not remembered: each request for it takes the next quid, while
// "x" keeps its own even after further quids were handed out.
TEST(RoseExportQuids, EveryObjectOfNoElementGetsAQuidOfItsOwn)
{
    AX_RoseExport exporter;
    exporter.SeedQuids(At(2026, wxDateTime::Jan, 1, 0, 0, 0));
    const wxString first = exporter.Quid("NEW");
    const wxString element = exporter.Quid("x");
    const wxString second = exporter.Quid("NEW");
    EXPECT_NE(second, first);
    EXPECT_NE(second, element);
    EXPECT_EQ(exporter.Quid("x"), element);
    EXPECT_EQ(U8(exporter.NewViewRef("k")), "@1");
    // A second NewViewRef for the same key replaces the first, so ViewRef then answers with the
    // latest number, @2. A key that never had a reference gives an empty text.
    EXPECT_EQ(U8(exporter.NewViewRef("k")), "@2");
    EXPECT_EQ(U8(exporter.ViewRef("k")), "@2");
    EXPECT_EQ(U8(exporter.ViewRef("none")), "");
    EXPECT_EQ(U8(exporter.NextUnnamed()), "$UNNAMED$0");
    EXPECT_EQ(U8(exporter.NextUnnamed()), "$UNNAMED$1");
}

// Nests one object of each kind so that a single expected text shows the indentation, four spaces
// a level, together with the quoting rules. A property name is padded to 11 characters and
// followed by a tab; a longer one such as "documentation" is kept whole.
TEST(RoseExportWriter, PropertyLinesHeadersAndClosings)
{
    AX_RoseExport exporter;
    exporter.BeginObject("Class", "");
    // WriteString quotes the value and escapes the quote mark inside it, while WriteValue below
    // puts its text down as it is, without quotes.
    exporter.WriteString("quid", "a\"b");
    exporter.WriteValue("documentation", "x");
    exporter.WriteName("statemachine");
    exporter.BeginObject("State_Machine", "S");
    exporter.BeginObject("Message", "");
    // An argument that brings its own quote marks, or is an @ reference as in the next call, is
    // written unchanged. A bare word such as "S" above gets quotes.
    exporter.BeginObject("RoleView", "\"r\" @4");
    exporter.BeginObject("Mechanism", "@3");
    // A quote mark inside a name is treated differently by each call: here it becomes an
    // apostrophe, in BeginModule it is escaped, in the ModView name it becomes an underscore, and
    // in the CategoryView name it is escaped again.
    exporter.BeginPlainObject("Link\"x");
    exporter.BeginModule("M\"1");
    exporter.BeginView("ModView", "", "n\"m", "@5", true);
    exporter.BeginView("CategoryView", "P\"q", "", "@6", false);
    exporter.BeginList("items", "diagram_item_list");
    exporter.WriteValue("abstract", "TRUE");
    // Ten levels are open at this point, so the loop already closes one more than was opened, and
    // the call after it goes one further. The closings gather behind the last property instead of
    // taking lines of their own.
    for (int i = 0; i < 11; ++i)
        exporter.EndObject();
    exporter.EndObject();
    const wxString expected =
        "(object Class \n"
        "    quid       \t\"a\\\"b\"\n"
        "    documentation\tx\n"
        "    statemachine\t(object State_Machine \"S\"\n"
        "        (object Message \"\"\n"
        "            (object RoleView \"r\" @4\n"
        "                (object Mechanism @3\n"
        "                    (object Link'x\n"
        "                        (object module \"M\\\"1\" \"NotAModuleType\" \"NotAModulePart\"\n"
        "                            (object ModView \"n_m\" \"NotAModuleType\" \"NotAModulePart\" @5\n"
        "                                (object CategoryView \"P\\\"q\" @6\n"
        "                                    items      \t(list diagram_item_list\n"
        "                                        abstract   \tTRUE))))))))))))\n";
    EXPECT_EQ(U8(exporter.Output()), U8(expected));
    // Closing more than was opened never indents below the margin.
    exporter.EndObject();
    exporter.WriteLine("x");
    EXPECT_TRUE(exporter.Output().EndsWith(")\nx\n"));
}

TEST(RoseExportWriter, TextsCoordinatesAndWords)
{
    AX_RoseExport exporter;
    // The input, the formatted text and the line count that FormatText hands back through its
    // second argument.
    struct TextCase
    {
        const char* text;
        const char* formatted;
        const char* lines;
    };
    // Text without a line break becomes a quoted string with its quote marks escaped. Once there
    // is a line feed, each line is put behind a bar and quote marks stay as they are. A final line
    // feed adds no line to the count: "a\nb" and "a\nb\n" both count 2.
    const TextCase texts[] = {
        {"", "\"\"", "0"},
        {"plain \"quoted\"", "\"plain \\\"quoted\\\"\"", "1"},
        {"say \"a\"\nnow", "\n|say \"a\"\n|now\n    ", "2"},
        // A quoted string never breaks over two lines: a final line feed
        // makes a block of one line.
        {"a\n", "\n|a\n\n    ", "1"},
        {"a\nb", "\n|a\n|b\n    ", "2"},
        {"a\nb\n", "\n|a\n|b\n\n    ", "2"},
        {"a\r\nb", "\n|a\r\n|b\n    ", "2"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.text);
        // Starts with a value no case expects, so a call that fails to set the count is noticed.
        wxString lines = "unset";
        EXPECT_EQ(U8(exporter.FormatText(c.text, &lines)), c.formatted);
        EXPECT_EQ(U8(lines), c.lines);
    }
    EXPECT_EQ(U8(AX_RoseExport::Pad("quid", 11)), "quid       ");
    EXPECT_EQ(U8(AX_RoseExport::Pad("documentation", 11)), "documentation");
    // The factor is about 2.63: 100 becomes 263, and -7 becomes -18 from -18.41. ScalePoint
    // applies the same scaling to both coordinates.
    EXPECT_EQ(U8(AX_RoseExport::ScaleValue(100)), "263");
    EXPECT_EQ(U8(AX_RoseExport::ScaleValue(-7)), "-18");
    EXPECT_EQ(U8(AX_RoseExport::ScalePoint(100, -7)), "(263, -18)");
    EXPECT_EQ(U8(AX_RoseExport::VisibilityText(1)), "Public");
    EXPECT_EQ(U8(AX_RoseExport::VisibilityText(3)), "Private");
    // A number without a word gives an empty text, here and for the concurrency 7 below.
    EXPECT_EQ(U8(AX_RoseExport::VisibilityText(4)), "");
    EXPECT_EQ(U8(AX_RoseExport::ConcurrencyText(2)), "Synchronous");
    EXPECT_EQ(U8(AX_RoseExport::ConcurrencyText(7)), "");
}

// Adds a fixed clock and an output directory of its own to the import fixture, so that quids are
// predictable and the written files can be compared byte for byte.
class RoseExportFile : public RoseImportTest
{
protected:
    void SetUp() override
    {
        RoseImportTest::SetUp();
        // The same moment as the first quid case, which is why the design line of an exported file
        // can be expected to carry 530000008CA0.
        kvtest::UseFixedClock(At(2026, wxDateTime::Jan, 1, 10, 0, 0));
    }
    wxString Path(const wxString& name) { return m_out.File(name); }
    // Reads without any line end conversion, since the tests check carriage returns and single
    // code page bytes. EXPECT is used because ASSERT cannot return from a function that has a
    // result; a failed read is reported and the test goes on with what was read.
    static std::string Bytes(const wxString& path)
    {
        std::string bytes;
        EXPECT_TRUE(TextFile::ReadBytes(path, bytes));
        return bytes;
    }
    kvtest::TempDir m_out;
};

TEST_F(RoseExportFile, TheFrameOfTheFileReadsLineByLine)
{
    AX_RoseExport exporter;
    const wxString path = Path("model.mdl");
    ASSERT_TRUE(exporter.Export(Root(), path));
    const std::string bytes = Bytes(path);
    const std::string opening =
        "\r\n"
        "(object Petal \r\n"
        "    _written   \t\"Korvanta 6.1 (build 1401)\")\r\n"
        "\r\n"
        "(object Design \"Logical view\"\r\n"
        "    is_unit    \tTRUE\r\n"
        "    is_loaded  \tTRUE\r\n"
        "    quid       \t\"530000008CA0\"\r\n"
        "    root_usecase_package\t(object Class_Category \"Use Case View\"\r\n";
    // Compares only the start, up to the first root package, because what follows depends on the
    // content of the model.
    EXPECT_EQ(bytes.substr(0, opening.size()), opening);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), ")\r\n");
    EXPECT_EQ(bytes.find("\n\n\n"), std::string::npos);
    EXPECT_NE(bytes.find("root_category\t(object Class_Category \"Logical View\""), std::string::npos);
    EXPECT_NE(bytes.find("root_subsystem\t(object SubSystem \"Component View\""), std::string::npos);
    const std::vector<wxString>& status = kvtest::ThePrompt().StatusTexts();
    // Has to stop the test when it fails: with fewer than two texts the index size() - 2 below
    // would wrap around.
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(U8(status[status.size() - 2]), U8("Exporting .mdl file " + path));
    EXPECT_EQ(U8(status.back()), U8("Exported .mdl file " + path));
}

// The exported package takes the place of the logical view and is written under that name, with
// its class inside. No use case view is made up for it.
TEST_F(RoseExportFile, APackageWithoutTheThreeViewsIsTheLogicalView)
{
    auto* package = new MPackage("Orders");
    ASSERT_TRUE(Root()->AddOwned(package, true));
    auto* order = new MClass(MKind::Class, "Order");
    ASSERT_TRUE(package->AddOwned(order, true));
    AX_RoseExport exporter;
    ASSERT_TRUE(exporter.Export(package, Path("orders.mdl")));
    const std::string bytes = Bytes(Path("orders.mdl"));
    EXPECT_NE(bytes.find("root_category\t(object Class_Category \"Logical View\""), std::string::npos);
    EXPECT_NE(bytes.find("(object Class \"Order\""), std::string::npos);
    EXPECT_EQ(bytes.find("Use Case View"), std::string::npos);
}

TEST_F(RoseExportFile, DecliningTheOverwriteLeavesTheFile)
{
    const wxString path = Path("kept.mdl");
    ASSERT_TRUE(TextFile::WriteBytes(path, "old"));
    // The expected question and its answer have to be set before the export asks. With wxNO the
    // export returns false before it touches the file, so the old bytes remain.
    kvtest::ThePrompt().ExpectMessage("Overwrite existing .mdl file?\nFile: " + path, "Confirm", wxNO);
    AX_RoseExport exporter;
    EXPECT_FALSE(exporter.Export(Root(), path));
    EXPECT_EQ(Bytes(path), "old");
    EXPECT_EQ(U8(kvtest::ThePrompt().StatusTexts().back()), "Exporting canceled.");

    kvtest::ThePrompt().ExpectMessage("Overwrite existing .mdl file?\nFile: " + path, "Confirm", wxYES);
    AX_RoseExport again;
    EXPECT_TRUE(again.Export(Root(), path));
    EXPECT_NE(Bytes(path), "old");
}

TEST_F(RoseExportFile, AFailedWriteSaysSoAndLeavesNoPartialFile)
{
    // The parent directories do not exist, so the file cannot be created. The failure shows in the
    // message, in the return value and in Warnings().
    const wxString path = Path("missing/dir/model.mdl");
    kvtest::ThePrompt().ExpectMessage("Write failed to " + path, ".MDL Export Warnings");
    AX_RoseExport exporter;
    EXPECT_FALSE(exporter.Export(Root(), path));
    EXPECT_EQ(U8(exporter.Warnings()), U8("Write failed to " + path));
    EXPECT_EQ(U8(kvtest::ThePrompt().StatusTexts().back()), U8("Exported .mdl file " + path));
    EXPECT_FALSE(wxFileName::FileExists(path));
}

TEST_F(RoseExportFile, NoOpenModelWritesNothing)
{
    // SetCurrent returns the model it replaces, which is kept to be put back. The check in between
    // is an EXPECT so that a failure cannot leave the test before the model is restored.
    MModel* current = MModel::SetCurrent(nullptr);
    AX_RoseExport exporter;
    EXPECT_FALSE(exporter.Export(Root(), Path("none.mdl")));
    MModel::SetCurrent(current);
    EXPECT_FALSE(wxFileName::FileExists(Path("none.mdl")));
    // No status text at all means that the export gave up before announcing its start.
    EXPECT_TRUE(kvtest::ThePrompt().StatusTexts().empty());
}

// The accented letter and the euro sign fit the code page and become the single bytes E9 and 80.
// The Greek and the Hebrew letter both become "?", yet only one message is expected for the two.
TEST_F(RoseExportFile, TextIsWindows1252WithOneNoteForWhatItCannotHold)
{
    auto* cls = new MClass(MKind::Class, wxString::FromUTF8("Caf\xC3\xA9 \xE2\x82\xAC"));
    ASSERT_TRUE(Root()->AddOwned(cls, true));
    // Greek and Hebrew letters beside the French ones: no one code page
    // holds them all.
    cls->SetDocumentation(wxString::FromUTF8("\xCE\x94 and \xD7\x90\nline\r\ntwo"));
    AX_RoseExport exporter;
    const wxString path = Path("bytes.mdl");
    kvtest::ThePrompt().ExpectMessage(
        "Characters that the .mdl file cannot hold (it is written in the windows-1252 code page) were written "
        "as \"?\".\n",
        ".MDL Export Warnings");
    // The class sits in the root beside the three views, so it is not
    // written; export the package that holds it instead.
    auto* holder = new MPackage("Holder");
    ASSERT_TRUE(Root()->AddOwned(holder, true));
    // Taken out of the root first, so that the class has one owner when the holder receives it.
    Root()->RemoveOwned(cls, false, false);
    ASSERT_TRUE(holder->AddOwned(cls, true));
    EXPECT_TRUE(exporter.Export(holder, path));
    const std::string bytes = Bytes(path);
    EXPECT_NE(bytes.find("(object Class \"Caf\xE9 \x80\"\r\n"), std::string::npos);
    // The documentation mixes a bare line feed with a carriage return and line feed pair; both
    // must come out as one pair.
    EXPECT_NE(bytes.find("|? and ?\r\n|line\r\n|two\r\n"), std::string::npos);
    // Every line feed has its carriage return, and none is doubled.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
        }
    }
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
}

} // namespace

namespace {

// Export widens the coordinates and import narrows them again, so rounding must not let a diagram
// drift. For example -7 is written as -18, and 18 / 2.63 is about 6.84, so the way back has to
// round to reach -7. Three trips show that no error builds up.
TEST(RoseCoordinates, SurviveAnyNumberOfExportsAndImports)
{
    for (int value = -3000; value <= 3000; ++value) {
        int current = value;
        for (int trip = 0; trip < 3; ++trip)
            current = AX_PetalReader::ScaleCoordinate(AX_RoseExport::ScaleValue(current));
        ASSERT_EQ(current, value);
    }
}

// Names in one script beyond windows-1252 are written in that script's code
// page, which the header names; the import reads them back as they were.
struct CharSetCase
{
    // Also used as the name of the test case, where googletest accepts no spaces and no
    // duplicates.
    const char* label;
    const char* name;  // UTF-8
    int charSet;       // 0: no charSet line
    const char* bytes; // the name in the file
};

class RoseExportCharSets : public RoseImportTest, public ::testing::WithParamInterface<CharSetCase> {};

// Checks both directions: the raw bytes and the header of the written file first, then that an
// import of the same file gives the original name back.
TEST_P(RoseExportCharSets, NameTheCodePageTheNamesNeed)
{
    const CharSetCase& c = GetParam();
    auto* holder = new MPackage("Holder");
    ASSERT_TRUE(Root()->AddOwned(holder, true));
    ASSERT_TRUE(holder->AddOwned(new MClass(MKind::Class, wxString::FromUTF8(c.name)), true));
    AX_RoseExport exporter;
    const wxString path = m_dir.File("names.mdl");
    ASSERT_TRUE(exporter.Export(holder, path));
    std::string bytes;
    ASSERT_TRUE(TextFile::ReadBytes(path, bytes));
    EXPECT_NE(bytes.find(std::string("(object Class \"") + c.bytes + "\"\r\n"), std::string::npos) << bytes;
    // Only the part before the design object is searched, so that a match elsewhere in the file
    // cannot count.
    const std::string header = bytes.substr(0, bytes.find("(object Design"));
    if (c.charSet == 0)
        EXPECT_EQ(header.find("charSet"), std::string::npos) << header;
    else
        EXPECT_NE(header.find("\r\n    charSet    \t" + std::to_string(c.charSet) + ")\r\n"), std::string::npos)
            << header;

    // The import goes into a separate, empty package, so the one member found there can only come
    // from the file and not from the exported holder.
    MPackage* target = new MPackage("Target");
    ASSERT_TRUE(Root()->AddOwned(target, true));
    target->SetTag("load_quid", "");
    ExpectUuidQuestion();
    AX_RoseImport importer;
    ASSERT_TRUE(importer.Import(&Model(), target, path));
    EXPECT_EQ(U8(importer.Log()), "");
    ASSERT_EQ(target->m_members.size(), 1u);
    EXPECT_EQ(U8(target->m_members[0]->GetName()), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoseExportCharSets,
    ::testing::Values(
        CharSetCase{"Latin", "Caf\xC3\xA9", 0, "Caf\xE9"},
        // "Order" and "customer" in simplified Chinese, as GB2312 files hold them.
        CharSetCase{"SimplifiedChinese", "\xE8\xAE\xA2\xE5\x8D\x95\xE5\xAE\xA2\xE6\x88\xB7", 134,
                    "\xB6\xA9\xB5\xA5\xBF\xCD\xBB\xA7"},
        CharSetCase{"Cyrillic", "\xD0\x97\xD0\xB0\xD0\xBA\xD0\xB0\xD0\xB7", 204, "\xC7\xE0\xEA\xE0\xE7"},
        CharSetCase{"Greek", "\xCE\x94\xCE\xA9", 161, "\xC4\xD9"}),
    [](const ::testing::TestParamInfo<CharSetCase>& info) { return std::string(info.param.label); });

// Covers a quoted property and an object name, since both stand between quote marks in the file.
// The import must undo exactly what the export did to the backslashes, with an empty log.
TEST_F(RoseImportTest, BackslashesOfWindowsPathsSurviveTheExport)
{
    auto* holder = new MPackage("Holder");
    ASSERT_TRUE(Root()->AddOwned(holder, true));
    auto* cls = new MClass(MKind::Class, "Paths");
    ASSERT_TRUE(holder->AddOwned(cls, true));
    // A trailing backslash would otherwise escape the closing quote and run
    // the text on into the rest of the file.
    cls->SetDocumentation("C:\\Temp\\");
    // The name really holds two backslashes in the middle and one at the end: the pair must not
    // shrink to one, and the last must not swallow the closing quote.
    auto* other = new MClass(MKind::Class, "Share\\\\host\\");
    ASSERT_TRUE(holder->AddOwned(other, true));
    AX_RoseExport exporter;
    const wxString path = m_dir.File("paths.mdl");
    ASSERT_TRUE(exporter.Export(holder, path));

    MPackage* target = new MPackage("Target");
    ASSERT_TRUE(Root()->AddOwned(target, true));
    target->SetTag("load_quid", "");
    ExpectUuidQuestion();
    AX_RoseImport importer;
    ASSERT_TRUE(importer.Import(&Model(), target, path));
    EXPECT_EQ(U8(importer.Log()), "");
    // Guards the two indexes below, which rely on the import keeping the order in which the
    // classes were added to the holder.
    ASSERT_EQ(target->m_members.size(), 2u);
    EXPECT_EQ(U8(target->m_members[0]->m_documentation), "C:\\Temp\\");
    EXPECT_EQ(U8(target->m_members[1]->GetName()), "Share\\\\host\\");
}

} // namespace
