// Pictures of a diagram: the file an export writes for each extension asked
// for, the bitmap's pixels against a rendering of the same drawing, the SVG
// as an XML reader sees it, the hexadecimal text of a PNG, and the view's
// export commands.

#include "DiagramFixture.h"

#include "diagrams/AX_DiagramManager.h"
#include "diagrams/AX_Printout.h"
#include "diagrams/DiagramPicture.h"
#include "platform/FileIo.h"
#include "shapes/AX_NoteShape.h"
#include "shapes/AX_RelationshipShape.h"
#include "shapes/AX_Settings.h"
#include "support/SvgTexts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <functional>

namespace kv_test_i22 {
namespace {

// The length is passed explicitly so the constant holds exactly eight bytes. The tests compare it
// with substr(0, 8) of a file or buffer, which is harmless on an empty string, so an absent
// picture fails the comparison instead of throwing.
const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Counts the toolkit's assertion failures while it lives: a drawing context
// that refuses a call says so only through them.
class AssertCounter
{
public:
    // Installing a handler returns the one in force before, which the destructor puts back. The
    // list is static and shared by all counters, so it is emptied here to keep failures seen by an
    // earlier counter out of this one's count.
    AssertCounter() : m_previous(wxSetAssertHandler(&AssertCounter::Count)) { s_failures.clear(); }
    ~AssertCounter() { wxSetAssertHandler(m_previous); }
    // A copy would restore the previous handler when it died, while the first object was still
    // counting.
    AssertCounter(const AssertCounter&) = delete;
    AssertCounter& operator=(const AssertCounter&) = delete;
    static const std::vector<std::string>& Failures() { return s_failures; }

private:
    static void Count(const wxString& file, int line, const wxString&, const wxString& condition,
                      const wxString& message)
    {
        // The failure is only recorded, as "file:line condition message", and the code that raised
        // it runs on. The test therefore has to look at Failures() itself afterwards.
        s_failures.push_back(std::string((file + ":" + wxString::Format("%d", line) + " " +
                                          condition + " " + message)
                                             .utf8_str()));
    }
    // The toolkit takes a plain function pointer as its handler, so Count has no object to write
    // to and the list must belong to the class.
    static inline std::vector<std::string> s_failures;
    wxAssertHandler_t m_previous;
};

class PictureExportTest : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The frame label would reach into the picture; these tests measure
        // the shapes alone.
        m_settings.showU2Rect = false;
        // A box whose right edge is at 340 and bottom at 225.
        box = PlaceClass("Order", 300, 200);
    }

    // ProcessEvent runs the handler before it returns, so a test can check files and messages on
    // the next line. For the same reason, expected prompts must be registered before the call.
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }

    // The result of the read is not reported. Callers notice a file that could not be read through
    // their own check of the content, such as the signature or the XML parse.
    static std::string Bytes(const wxString& path)
    {
        std::string bytes;
        FileIo::ReadFile(path, bytes);
        return bytes;
    }

    static std::vector<std::string> SvgTexts(const std::string& svg, bool& parsed)
    {
        return kvtest::SvgTexts(svg, parsed);
    }

    kvtest::TempDir folder;
    ClassStandIn* box = nullptr;
};

// --- the file each extension makes ---

enum class Written { Png, Svg, Nothing };

// One row of the table below. The export swaps the extension of the asked path for the requested
// one: "Main.emf" asked for as "PNG" must end up as "Main.png".
struct ExportCase
{
    // Becomes the last part of the test's name through the lambda at the table, so it must be
    // unique there and consist of letters, digits or underscores.
    const char* name;
    const char* asked;      // the path handed to the export
    const char* extension;  // as the caller spells it
    const char* written;    // the file that must exist afterwards
    Written kind;
};

// The fixture already derives from the framework's Test class, so only the parameter interface is
// added. TestWithParam would bring in a second Test base.
class ExportByExtension : public PictureExportTest,
                          public ::testing::WithParamInterface<ExportCase>
{
};

TEST_P(ExportByExtension, WritesTheFileUnderTheNameAskedFor)
{
    const ExportCase& item = GetParam();
    const wxString target = folder.File(item.written);
    // The prompts appear while Export runs, so they are announced first. An unsupported type gives
    // two messages, the reason and then the file, and both name the path with the new extension.
    if (item.kind == Written::Nothing) {
        prompt.ExpectMessage("Cannot export to unsupported file type.", "Problem");
        prompt.ExpectMessage("File: " + target, "Diagram Export Failed");
    } else {
        prompt.ExpectMessage("File: " + target, "Diagram Exported");
    }
    // The last argument asks for a message on success too. The return value must be false for the
    // refused type alone.
    EXPECT_EQ(Document().Export(folder.File(item.asked), item.extension, true),
              item.kind != Written::Nothing);

    const std::string bytes = Bytes(target);
    switch (item.kind) {
    case Written::Png:
        EXPECT_EQ(bytes.substr(0, 8), kPngSignature);
        break;
    case Written::Svg: {
        bool parsed = false;
        // Only the parse flag matters here, so the collected texts are dropped. On failure the
        // start of the file is printed to show what was written instead of SVG.
        SvgTexts(bytes, parsed);
        EXPECT_TRUE(parsed) << bytes.substr(0, 200);
        break;
    }
    case Written::Nothing:
        EXPECT_FALSE(wxFileExists(target));
        break;
    }
    // The path's own name is never written over.
    if (wxString(item.asked) != item.written) {
        // Four of the five rows get here. The row that asks for "Main.emf" as "emf" writes to that
        // very path and is skipped. The wxString around one side makes the test compare text and
        // not two pointers.
        EXPECT_FALSE(wxFileExists(folder.File(item.asked)));
    }
}

// The first row spells its extension in capitals yet expects a lower-case file name. The wmf and
// emf rows keep their own extensions although the content is SVG, which is why the kind is stated
// apart from the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportByExtension,
    ::testing::Values(
        ExportCase{"PngForAMetafileName", "Main.emf", "PNG", "Main.png", Written::Png},
        ExportCase{"WmfIsWrittenAsSvgUnderItsName", "Main.emf", "wmf", "Main.wmf", Written::Svg},
        ExportCase{"EmfIsWrittenAsSvg", "Main.emf", "emf", "Main.emf", Written::Svg},
        ExportCase{"Svg", "Main.png", "svg", "Main.svg", Written::Svg},
        ExportCase{"GifIsRefused", "Main.emf", "gif", "Main.gif", Written::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureExportTest, BmpIsWrittenAsBmp)
{
    prompt.ExpectMessage("File: " + folder.File("Main.bmp"), "Diagram Exported");
    // The path has no extension at all, so here one is appended rather than replaced. The file is
    // then recognised by the two letters that open a bitmap file.
    ASSERT_TRUE(Document().Export(folder.File("Main"), "bmp", true));
    EXPECT_EQ(Bytes(folder.File("Main.bmp")).substr(0, 2), "BM");
}

TEST_F(PictureExportTest, SuccessIsSilentUnlessAskedFor)
{
    // No message is announced before this call, since its last argument turns the success report
    // off.
    EXPECT_TRUE(Document().Export(folder.File("Quiet.svg"), "svg", false));
    EXPECT_TRUE(wxFileExists(folder.File("Quiet.svg")));
    // A failure is reported even so.
    prompt.ExpectMessage("Cannot export to unsupported file type.", "Problem");
    prompt.ExpectMessage("File: " + folder.File("Quiet.xyz"), "Diagram Export Failed");
    EXPECT_FALSE(Document().Export(folder.File("Quiet.svg"), "xyz", false));
}

TEST_F(PictureExportTest, UnwritableFolderFailsWithTheMessage)
{
    // The subfolder "missing" is not created, so the file cannot be opened. The type is supported,
    // so only the failure message is expected, without the one about file types.
    const wxString target = folder.File("missing/Main.png");
    prompt.ExpectMessage("File: " + target, "Diagram Export Failed");
    EXPECT_FALSE(Document().Export(target, "png", true));
}

// Page breaks are shown on the canvas only: with a page setup loaded they
// neither reach an exported picture nor widen it.
TEST_F(PictureExportTest, PageBreaksStayOutOfPictures)
{
    AX_DiagramManager diagrams;
    diagrams.CreatePrintData();
    diagrams.LoadPageSetup("paper=9");
    int pageWidth = 0;
    int pageHeight = 0;
    AX_Printout::GetPageSize(pageWidth, pageHeight);
    // A real page width shows that the setup was taken in. Without it there would be no breaks to
    // keep out and the checks below would prove nothing.
    ASSERT_GT(pageWidth, 50);
    const wxString png = folder.File("breaks.png");
    // Results are held in locals and judged after ResetPageSize. The page size is static and
    // outlives this test, and a failing ASSERT leaves the function at once, so asserting here
    // could hand the size to later tests.
    const bool exported = Document().ExportBitmap(png, wxBITMAP_TYPE_PNG, 1.0);
    const int width = Document().GetExportWidth();
    const int height = Document().GetExportHeight();
    const wxString svg = folder.File("breaks.svg");
    const bool written = Document().ExportMetafile(svg);
    AX_Printout::ResetPageSize();
    ASSERT_TRUE(exported);
    EXPECT_EQ(width, 340 + 10);
    EXPECT_EQ(height, 225 + 10);
    ASSERT_TRUE(written);
    std::string text;
    ASSERT_TRUE(FileIo::ReadFile(svg, text));
    // A dashed line appears in SVG as a stroke-dasharray attribute, so its absence is taken as
    // proof that no break line was drawn.
    EXPECT_EQ(text.find("stroke-dasharray"), std::string::npos);
}

// --- pixels ---

// The exported bitmap is the document's drawing on white at its own size
// plus 10 pixels right and below, pixel for pixel.
TEST_F(PictureExportTest, PngEqualsAReferenceRenderingWithAWhiteMargin)
{
    const wxString file = folder.File("probe.png");
    ASSERT_TRUE(Document().ExportBitmap(file, wxBITMAP_TYPE_PNG, 1.0));
    EXPECT_EQ(Document().GetExportWidth(), 340 + 10);
    EXPECT_EQ(Document().GetExportHeight(), 225 + 10);

    wxImage exported;
    ASSERT_TRUE(exported.LoadFile(file, wxBITMAP_TYPE_PNG));
    ASSERT_EQ(exported.GetWidth(), 350);
    ASSERT_EQ(exported.GetHeight(), 235);

    // The size is fixed at 340 + 10 by 225 + 10, and the depth of 24 bits leaves out an alpha
    // channel, so the two images can be compared by colour alone.
    wxBitmap reference(350, 235, 24);
    {
        // The context lives in its own block because a bitmap must be released by its memory
        // context before it is converted to an image.
        wxMemoryDC dc(reference);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        Document().Redraw(dc);
    }
    const wxImage expected = reference.ConvertToImage();
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < 235; ++y)
        for (int x = 0; x < 350; ++x) {
            // White is tested on all three channels, as a coloured pixel may still have full red.
            const bool white = exported.GetRed(x, y) == 255 && exported.GetGreen(x, y) == 255 &&
                               exported.GetBlue(x, y) == 255;
            if (!white)
                ++inked;
            if (exported.GetRed(x, y) != expected.GetRed(x, y) ||
                exported.GetGreen(x, y) != expected.GetGreen(x, y) ||
                exported.GetBlue(x, y) != expected.GetBlue(x, y))
                ++differing;
            // Nothing is drawn in the margin.
            // Nor above and left of the box.
            if (x > 341 || y > 226 || x < 259 || y < 174) {
                // The box covers 260 to 340 and 175 to 225. One pixel more on each side is left
                // unchecked for the outline, so columns 259 to 341 and rows 174 to 226 are exempt
                // and the rest must be white.
                EXPECT_TRUE(white) << x << "," << y;
            }
        }
    EXPECT_EQ(differing, 0);
    // The box's outline is there.
    EXPECT_GT(inked, 2 * (80 + 50));
    // Row 200 is the middle of the box. The left edge lies at 260, and a dark pixel there or one
    // column further in counts, because the pen may land on either.
    const bool edge = exported.GetRed(260, 200) < 128 || exported.GetRed(261, 200) < 128;
    EXPECT_TRUE(edge);
}

// A selected shape's sizing handles stay out of the picture.
TEST_F(PictureExportTest, SelectionHandlesAreNotExported)
{
    // The shape's own flag and the view's record of the selection are set separately, so both are
    // needed for the state a user's click would leave.
    box->Select(true, nullptr);
    view->SetShapeSelected(box, true);
    ASSERT_TRUE(Document().ExportBitmap(folder.File("selected.png"), wxBITMAP_TYPE_PNG, 1.0));
    // Handles stand outside the box and would widen the measured drawing, so the size has to equal
    // that of the unselected box.
    EXPECT_EQ(wxSize(Document().GetExportWidth(), Document().GetExportHeight()), wxSize(350, 235));
    wxImage image;
    ASSERT_TRUE(image.LoadFile(folder.File("selected.png"), wxBITMAP_TYPE_PNG));
    // Where the top-left handle would be drawn, outside the box, is white.
    EXPECT_EQ(image.GetRed(257, 172), 255);
    // The export must leave the handles out without ending the selection.
    EXPECT_TRUE(box->Selected());
}

struct ScaleCase
{
    const char* name;
    bool inZoomActive;
    double scale;
    int width;
    int height;
};

class BitmapScale : public PictureExportTest, public ::testing::WithParamInterface<ScaleCase>
{
};

// Scale 0 takes the view's zoom in force: 40 % of the extent plus 10.
TEST_P(BitmapScale, SizeFollowsTheScale)
{
    const ScaleCase& item = GetParam();
    // The two zooms are 100 and 40 percent, and the flag picks the one in force: true takes the
    // first, false the second.
    view->SetZooms(100, 40, item.inZoomActive);
    ASSERT_TRUE(Document().ExportBitmap(folder.File("scaled.png"), wxBITMAP_TYPE_PNG, item.scale));
    wxImage image;
    ASSERT_TRUE(image.LoadFile(folder.File("scaled.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), item.width);
    EXPECT_EQ(image.GetHeight(), item.height);
    // The reported width includes the margin and must agree with the file.
    EXPECT_EQ(Document().GetExportWidth(), item.width);
}

// The margin is added after scaling and stays 10 pixels. At 40 percent, 340 by 225 becomes 136 by
// 90, then 146 by 100. At 0.5 the height of 112.5 is cut to 112. That row also shows an explicit
// scale overriding the zoom of 100 percent.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapScale,
    ::testing::Values(ScaleCase{"OutZoom", false, 0.0, 136 + 10, 90 + 10},
                      ScaleCase{"InZoom", true, 0.0, 340 + 10, 225 + 10},
                      ScaleCase{"Half", true, 0.5, 170 + 10, 112 + 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureExportTest, DocumentWithoutCanvasExportsNothing)
{
    // Without a canvas both exports must return false and leave no file behind, and no message is
    // announced for either.
    AX_Diagram detached(nullptr, 1);
    EXPECT_FALSE(detached.ExportBitmap(folder.File("none.png"), wxBITMAP_TYPE_PNG, 1.0));
    EXPECT_FALSE(detached.ExportMetafile(folder.File("none.svg")));
    EXPECT_FALSE(wxFileExists(folder.File("none.png")));
    EXPECT_FALSE(wxFileExists(folder.File("none.svg")));
}

// --- SVG ---

TEST_F(PictureExportTest, SvgParsesAndHoldsTheShapesTexts)
{
    auto* note = new AX_NoteShape;
    note->SetText("Remember the invoices");
    note->SetX(150);
    note->SetY(400);
    note->SetCanvas(Document().GetCanvas());
    note->Show(true);
    Document().AddShape(note);
    // A relationship line asks the context for its logical function while
    // it draws.
    ClassStandIn* other = PlaceClass("Customer", 600, 200);
    auto* line = new AX_RelationshipShape;
    line->AssignNewIds();
    // The line needs its control points before AddLine ties it to its two shapes. Two points give
    // a single straight segment from one box to the other.
    line->MakeLineControlPoints(2);
    line->SetCanvas(Document().GetCanvas());
    box->AddLine(line, other);
    line->Show(true);
    Document().AddShape(line);
    Document().Refresh(true);

    // Installed only now, so that assertion failures raised while the shapes were set up are not
    // blamed on the export.
    AssertCounter asserts;
    ASSERT_TRUE(Document().ExportMetafile(folder.File("texts.svg")));
    EXPECT_TRUE(asserts.Failures().empty()) << ::testing::PrintToString(asserts.Failures());
    bool parsed = false;
    const std::vector<std::string> texts = SvgTexts(Bytes(folder.File("texts.svg")), parsed);
    ASSERT_TRUE(parsed);
    // Looks for the wanted words inside each text, since an SVG text element may hold more than
    // the words alone.
    auto holds = [&](const std::string& wanted) {
        for (const std::string& text : texts)
            if (text.find(wanted) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(holds("Order")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(holds("Customer")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(holds("Remember the invoices")) << ::testing::PrintToString(texts);
}

// The picture's size is the drawing's reach plus the pad: 10 within 1000 by
// 1000, 20 beyond.
TEST_F(PictureExportTest, SvgPadGrowsForLargeDrawings)
{
    // The minimums start at -1 so that the zeros expected below prove they were written. They are
    // zero although the box begins at 260, because the picture starts at the origin and not at the
    // first shape.
    int minX = -1;
    int minY = -1;
    int maxX = 0;
    int maxY = 0;
    ASSERT_TRUE(Document().MeasureMetafile(minX, minY, maxX, maxY));
    EXPECT_EQ(wxPoint(maxX, maxY), wxPoint(340 + 10, 225 + 10));
    EXPECT_EQ(wxPoint(minX, minY), wxPoint(0, 0));
    // The new box reaches 1540 across but only 125 down, so the height still comes from the first
    // box at 225. Crossing 1000 in one direction raises the pad to 20 in both, giving 1560 by 245.
    PlaceClass("Far", 1500, 100);
    ASSERT_TRUE(Document().MeasureMetafile(minX, minY, maxX, maxY));
    EXPECT_EQ(wxPoint(maxX, maxY), wxPoint(1540 + 20, 225 + 20));

    ASSERT_TRUE(Document().ExportMetafile(folder.File("wide.svg")));
    const std::string svg = Bytes(folder.File("wide.svg"));
    // The flag keeps the parser from fetching anything over the network, such as a document type
    // named in the file.
    xmlDocPtr doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "wide.svg", nullptr,
                                  XML_PARSE_NONET);
    ASSERT_TRUE(doc);
    // This local hides the fixture's box. The attribute's value is a copy that belongs to the
    // caller and is freed apart from the document.
    xmlChar* box = xmlGetProp(xmlDocGetRootElement(doc), BAD_CAST "viewBox");
    ASSERT_TRUE(box);
    EXPECT_STREQ(reinterpret_cast<const char*>(box), "0 0 1560 245");
    xmlFree(box);
    xmlFreeDoc(doc);
}

// --- hexadecimal text ---

struct HexCase
{
    const char* name;
    size_t bytes;
    std::vector<size_t> breaks; // positions of the line breaks in the text
};

// The conversion works on plain bytes, so no diagram fixture is set up.
class HexText : public ::testing::TestWithParam<HexCase>
{
};

TEST_P(HexText, TwoDigitsPerByteAndABreakAfterEvery64)
{
    const HexCase& item = GetParam();
    std::string bytes;
    // The factor 37 is odd, so the values do not repeat within 256 bytes. The first three are 11,
    // 48 and 85, giving "0b3055", which covers a leading zero from the start.
    for (size_t i = 0; i < item.bytes; ++i)
        bytes.push_back(static_cast<char>((i * 37 + 11) & 0xff));
    const wxString text = HexLines(bytes);
    std::vector<size_t> breaks;
    wxString digits;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '\n')
            breaks.push_back(i);
        else
            digits += text[i];
    }
    EXPECT_EQ(breaks, item.breaks);
    ASSERT_EQ(digits.length(), 2 * item.bytes);
    for (size_t i = 0; i < item.bytes; ++i) {
        // The cast to unsigned matters from 128 up. Byte 4 is 159 and must print as "9f"; as a
        // negative char it would be widened and print as "ffffff9f".
        const auto byte = static_cast<unsigned char>(bytes[i]);
        EXPECT_EQ(digits.Mid(2 * i, 2), wxString::Format("%02x", byte)) << i;
    }
}

// Each break takes a position itself: 128 digits fill 0 to 127, the break sits at 128, the next
// 128 digits fill 129 to 256, and the second break sits at 257. With 130 bytes four more digits
// follow it; with 128 bytes it ends the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexText,
    ::testing::Values(HexCase{"Empty", 0, {}}, HexCase{"Short", 3, {}},
                      // After the 128th digit and after the 256th (the break
                      // before counted).
                      HexCase{"HundredThirty", 130, {128, 257}},
                      HexCase{"MultipleOf64EndsWithABreak", 128, {128, 257}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureExportTest, ExportToHexIsThePngFileDrawnForOutput)
{
    const wxString temporary = folder.File("~T_bitmaphex.png");
    wxString hex;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(Document().ExportToHex(hex, width, height, temporary, 1.0));
    EXPECT_EQ(width, 350);
    EXPECT_EQ(height, 235);
    // The temporary file stays for the caller; the text is its bytes.
    const std::string bytes = Bytes(temporary);
    ASSERT_EQ(bytes.substr(0, 8), kPngSignature);
    EXPECT_EQ(hex, HexLines(bytes));
    // The line above uses HexLines on both sides, so a fault in it would go unseen there. This
    // literal checks the digits independently.
    EXPECT_TRUE(hex.StartsWith("89504e470d0a1a0a"));
    // Back to drawing for the screen.
    EXPECT_FALSE(IsExportMode());
    // Each start of the busy cursor must have been matched by an end.
    EXPECT_EQ(prompt.BusyDepth(), 0);
}

TEST_F(PictureExportTest, ExportToHexWithoutViewOrWritableFileFails)
{
    AX_Diagram detached(nullptr, 1);
    // A value left in the string shows that the failing call empties it.
    wxString hex = "left over";
    int width = 0;
    int height = 0;
    EXPECT_FALSE(detached.ExportToHex(hex, width, height, folder.File("t.png"), 1.0));
    EXPECT_TRUE(hex.empty());

    const wxString unwritable = folder.File("missing/t.png");
    prompt.ExpectMessage("Exporting to temporary bitmap failed!\nFile: " + unwritable,
                         "Bitmap Export Failed");
    EXPECT_FALSE(Document().ExportToHex(hex, width, height, unwritable, 1.0));
    // The failing path, too, must switch back from export mode.
    EXPECT_FALSE(IsExportMode());
}

// --- the view's commands ---

TEST_F(PictureExportTest, ExportDiagramCommandWritesTheChosenFile)
{
    const wxString chosen = folder.File("Chosen.svg");
    // The file prompt's answer is queued before the command is sent. Its extension decides the
    // format, here SVG.
    prompt.ExpectFile("Export Diagram", chosen);
    prompt.ExpectMessage("File: " + chosen, "Diagram Exported");
    Send(DiagramCommand::ExportDiagram);
    bool parsed = false;
    SvgTexts(Bytes(chosen), parsed);
    EXPECT_TRUE(parsed);
    EXPECT_FALSE(IsExportMode());

    // Cancelled: nothing is written.
    prompt.ExpectFile("Export Diagram", "");
    Send(DiagramCommand::ExportDiagram);
}

TEST_F(PictureExportTest, ExportAllWritesEveryOpenDiagramsFile)
{
    AX_DiagramManager diagrams;
    // The command works through the manager's list of open diagrams, so the fixture's document has
    // to be entered there by hand.
    diagrams.AddOpenDiagram(&Document());
    AX_DiagramRec settings;
    Document().GetSettings(settings);
    // The settings are read, changed and written back as a whole. With the default file switched
    // off, the export goes to the path given here, whose extension makes it a PNG.
    settings.defaultExportFile = false;
    settings.exportFile = folder.File("All.png");
    Document().SetSettings(settings);

    Send(DiagramCommand::ExportAllDiagrams);
    EXPECT_EQ(Bytes(folder.File("All.png")).substr(0, 8), kPngSignature);
    // Success is announced in the status bar alone. The failing run below gives one message for
    // the file as well as its status text.
    EXPECT_EQ(prompt.StatusText(0), "All diagrams exported.");

    settings.exportFile = folder.File("missing/All.png");
    Document().SetSettings(settings);
    prompt.ExpectMessage("File: " + folder.File("missing/All.png"), "Diagram Export Failed");
    Send(DiagramCommand::ExportAllDiagrams);
    EXPECT_EQ(prompt.StatusText(0), "Failed to export all diagrams!");
    // The document outlives this local manager, so it is taken off the list before the manager
    // goes.
    diagrams.RemoveOpenDiagram(&Document());
}

// A selection's picture: only the given shapes are drawn.
TEST_F(PictureExportTest, DrawingOfGivenShapesLeavesTheOthersOut)
{
    ClassStandIn* far = PlaceClass("Far", 600, 500);
    // MeasureDrawing returns the bare reach without a margin: 340 by 225 for the first box, and
    // 640 by 525 once the one centred at 600, 500 joins. RenderPicture adds the 10 pixels, hence
    // 350 by 235 below.
    EXPECT_EQ(MeasureDrawing(DrawShapes({box})), wxPoint(340, 225));
    EXPECT_EQ(MeasureDrawing(DrawShapes({box, far})), wxPoint(640, 525));
    wxBitmap bitmap;
    wxSize size;
    ASSERT_TRUE(RenderPicture(DrawShapes({box}), 1.0, bitmap, size));
    EXPECT_EQ(size, wxSize(350, 235));
    std::string png;
    ASSERT_TRUE(EncodePng(bitmap, png));
    EXPECT_EQ(png.substr(0, 8), kPngSignature);
    std::string svg;
    ASSERT_TRUE(RenderPictureSvg(DrawShapes({box}), "Selection", svg));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
}

} // namespace
} // namespace kv_test_i22
