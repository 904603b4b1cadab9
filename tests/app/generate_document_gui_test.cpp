// Tools > Generate Document with the scripted prompt and the dialog driven
// through the modal-run seam: the record the dialog opens with, the missing
// directory question, the reports of each type with their success and
// failure texts, and the remembered directory.

#include "DiagramRunHelpers.h"
#include "ShellFixture.h"

#include "diagrams/AX_DiagramManager.h"
#include "dialogs/AX_GenerateDocumentDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "docgen/IDiagramPictureSource.h"
#include "model/MClass.h"
#include "model/MDependency.h"
#include "model/MDiagram.h"
#include "model/MDiagramKind.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_Settings.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/stattext.h>

#include <algorithm>
#include <ostream>

namespace {

using namespace shelltest;
using kvtest::ChooseEntry;
using kvtest::PressButton;

// A picture source that counts the diagrams it is asked to draw.
class CountingPictures : public IDiagramPictureSource
{
public:
    bool MakePicture(const MDiagram&, double, DiagramPicture& picture) override
    {
        ++calls;
        picture.png = std::string("\x89PNG\r\n\x1a\n", 8);
        picture.width = picture.height = 1;
        return true;
    }
    int calls = 0;
};

// What the dialog showed when it opened.
struct DialogSeen
{
    wxString rootText;
    wxString type;
    wxString directory;
    wxString fileName;
    bool bitmaps = false;
};

// A started shell whose model holds package Shop with class Order and a
// class diagram; the model's documentation directory is a folder of its own.
class GenerateDocumentCommand : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
        MModel* model = Models()->GetModel();
        ModelRec properties = model->GetProperties();
        properties.documsDir = m_docs.Path();
        model->SetProperties(properties);
        model->GetRoot()->m_name = "Bank";
        m_shop = new MPackage("Shop");
        ASSERT_TRUE(model->GetRoot()->AddOwned(m_shop, true));
        m_order = new MClass(MKind::Class, "Order");
        ASSERT_TRUE(m_shop->AddOwned(m_order, true));
        ASSERT_TRUE(m_shop->AddOwned(new MDiagram(DiagramKind::Class, "Orders"), true));
        DiagramManager()->RefreshAll();
    }
    void TearDown() override
    {
        Models()->SetModified(false);
        Shell::TearDown();
    }
    void Select(const MElement* element)
    {
        DiagramManager()->SelectTreeItem(element->GetUuid(), false);
        ASSERT_EQ(DiagramManager()->GetSelectedUuid(), element->GetUuid());
    }
    // Expects the dialog, notes what it shows, chooses the type and the
    // directory (and a file name unless empty, and the bitmaps) and presses
    // OK or Cancel.
    void ExpectDialog(const wxString& type, const wxString& directory, bool ok = true,
                      const wxString& fileName = wxString(), bool bitmaps = true)
    {
        m_dialogs.Expect("Generate Document", [=, this](wxDialog& shown) {
            auto& dialog = dynamic_cast<AX_GenerateDocumentDialog&>(shown);
            seen = {dialog.GetRootText()->GetLabel(), dialog.GetTypeChoice()->GetStringSelection(),
                    dialog.GetDirectoryField()->GetValue(), dialog.GetFileNameField()->GetValue(),
                    dialog.GetBitmapsBox()->GetValue()};
            ChooseEntry(*dialog.GetTypeChoice(), type);
            dialog.GetDirectoryField()->SetValue(directory);
            if (!fileName.empty())
                dialog.GetFileNameField()->SetValue(fileName);
            if (dialog.GetBitmapsBox()->IsEnabled())
                dialog.GetBitmapsBox()->SetValue(bitmaps);
            PressButton(dialog, ok ? kDialogOK : kDialogCancel);
        });
    }
    static wxString Success(const wxString& type, const wxString& path)
    {
        return "Document generated successfully.\n" + type + (type == "HTML" ? " index" : "") +
               " file is " + path;
    }
    static wxString Missing(const wxString& directory)
    {
        return "Output directory " + directory + "does not exist.\nCreate it?";
    }
    static std::string Read(const wxString& path)
    {
        wxFFile file(path, "rb");
        wxString text;
        if (file.IsOpened())
            file.ReadAll(&text, wxConvISO8859_1);
        return std::string(text.ToStdString());
    }
    void Generate()
    {
        m_statusMark = ThePrompt().StatusTexts().size();
        SendMenu(Frame(), CommandId::kGenerateDocument);
    }
    // The status texts of the last run.
    std::vector<wxString> StatusTexts() const
    {
        const std::vector<wxString>& all = ThePrompt().StatusTexts();
        return std::vector<wxString>(all.begin() + static_cast<long>(m_statusMark), all.end());
    }

    kvtest::TempDir m_docs;
    kvtest::TempDir m_out;
    MPackage* m_shop = nullptr;
    MClass* m_order = nullptr;
    DialogSeen seen;
    size_t m_statusMark = 0;
};

// --- every type, its status text and success text ---

struct TypeCase
{
    const char* type;
    const char* file;
    const char* status;
    const char* marker;  // a text the document holds
};

void PrintTo(const TypeCase& c, std::ostream* out)
{
    *out << c.type;
}

class EachType : public GenerateDocumentCommand, public ::testing::WithParamInterface<TypeCase>
{
};

TEST_P(EachType, WritesTheReportOfTheSelectedPackageAndSaysWhere)
{
    const TypeCase& c = GetParam();
    Settings()->docHtml = wxString(c.type) == "HTML";
    Select(m_shop);
    ExpectDialog(c.type, m_out.Path() + "/");
    ThePrompt().ExpectMessage(Success(c.type, m_out.File(c.file)), "Document generation");
    Generate();
    EXPECT_EQ(seen.rootText, "Document root is  'Shop'");
    EXPECT_EQ(seen.fileName, AX_GenerateDocumentDialog::DefaultFileName(seen.type));
    EXPECT_TRUE(seen.bitmaps);
    ASSERT_TRUE(wxFileExists(m_out.File(c.file)));
    const std::string document = Read(m_out.File(c.file));
    EXPECT_NE(document.find(c.marker), std::string::npos) << document.substr(0, 400);
    EXPECT_NE(document.find("Order"), std::string::npos);
    // The busy text, gone once the report is written, then the redrawn
    // diagrams' status field (empty: no diagram is open).
    EXPECT_EQ(StatusTexts(), (std::vector<wxString>{c.status, wxString(), wxString()}));
    EXPECT_EQ(ThePrompt().StatusText(0), wxString()) << "the busy text stayed after the report";
    EXPECT_EQ(AX_Frame::LastDocumentDirectory(), m_out.Path());
}

INSTANTIATE_TEST_SUITE_P(
    Types, EachType,
    ::testing::Values(TypeCase{"HTML", "kvindex.html", "Generating HTML, please wait...", "<html"},
                      TypeCase{"RTF", "document.rtf", "Generating RTF, please wait...",
                               "Package Report"},
                      TypeCase{"TEXT", "document.txt", "Generating TEXT, please wait...",
                               "METAMODEL TEXT DOCUMENT"}),
    [](const auto& info) { return std::string(info.param.type); });

// --- failures ---

struct FailureCase
{
    const char* type;
    const char* box;
    const char* status;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.type;
}

class FailingType : public GenerateDocumentCommand,
                    public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(FailingType, ShowsItsProblemBoxAndStatusText)
{
    const FailureCase& c = GetParam();
    // The report's own file is what fails here, not its pictures (which the
    // RTF report passes through a file beside the document): none are drawn.
    DiagramPictureSourceScope noPictures(nullptr);
    // A file stands where the directory should be: nothing can be written.
    const wxString blocked = m_out.File("blocked");
    ASSERT_TRUE(wxFFile(blocked, "w").Close());
    ExpectDialog(c.type, blocked);
    // The box tells the file that could not be written, with the system's
    // reason below the report's own text.
    ThePrompt().ExpectMessageContaining(c.box + wxString("\n\nFile: ") + blocked + "/", "Problem");
    Generate();
    ASSERT_EQ(StatusTexts().size(), 2u);
    EXPECT_EQ(StatusTexts()[1], c.status);
    EXPECT_EQ(ThePrompt().StatusText(0), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Types, FailingType,
    ::testing::Values(FailureCase{"HTML", "HTML document generation failed!", "Generating HTML failed!"},
                      FailureCase{"RTF",
                                  "RTF document generation failed!\nMake sure the file is not "
                                  "opened by another program.",
                                  "Generating RTF failed!"},
                      FailureCase{"TEXT", "Text document generation failed!",
                                  "Generating TEXT failed!"}),
    [](const auto& info) { return std::string(info.param.type); });

// --- the target and the record the dialog opens with ---

TEST_F(GenerateDocumentCommand, ClassSelectedDocumentsTheWholeModel)
{
    Select(m_order);
    ExpectDialog("RTF", m_out.Path());
    ThePrompt().ExpectMessage(Success("RTF", m_out.File("document.rtf")), "Document generation");
    Generate();
    EXPECT_EQ(seen.rootText, "Document root is the MODEL ROOT");
    EXPECT_NE(Read(m_out.File("document.rtf")).find("Full Model Report"), std::string::npos);
}

TEST_F(GenerateDocumentCommand, DialogOpensWithTheTypeOfTheSettingAndBitmapsOn)
{
    for (const bool html : {true, false}) {
        Settings()->docHtml = html;
        ExpectDialog("TEXT", m_out.Path());
        ThePrompt().ExpectMessage(Success("TEXT", m_out.File("document.txt")), "Document generation");
        Generate();
        EXPECT_EQ(seen.type, html ? "HTML" : "RTF");
        EXPECT_EQ(seen.fileName, html ? "kvindex.html" : "document.rtf");
        EXPECT_TRUE(seen.bitmaps);
    }
}

TEST_F(GenerateDocumentCommand, CancelWritesNothingAndKeepsTheLastDirectory)
{
    const wxString before = AX_Frame::LastDocumentDirectory();
    ExpectDialog("RTF", m_out.Path(), false);
    Generate();
    EXPECT_FALSE(wxFileExists(m_out.File("document.rtf")));
    EXPECT_EQ(AX_Frame::LastDocumentDirectory(), before);
    EXPECT_TRUE(StatusTexts().empty());
}

// --- the missing directory and the remembered one ---

TEST_F(GenerateDocumentCommand, MissingDirectoryIsMadeWithItsParentsWhenTheUserAgrees)
{
    const wxString deep = m_out.File("a/b/docs");
    ExpectDialog("TEXT", deep);
    ThePrompt().ExpectMessage(Missing(deep), "Document generation", wxYES);
    ThePrompt().ExpectMessage(Success("TEXT", deep + "/document.txt"), "Document generation");
    Generate();
    EXPECT_TRUE(wxFileExists(deep + "/document.txt"));

    // The next run opens in that directory.
    ExpectDialog("TEXT", m_out.Path(), false);
    Generate();
    EXPECT_EQ(seen.directory, deep);
}

TEST_F(GenerateDocumentCommand, MissingDirectoryRefusedWritesNothingAndKeepsTheLastDirectory)
{
    ExpectDialog("RTF", m_out.Path());
    ThePrompt().ExpectMessage(Success("RTF", m_out.File("document.rtf")), "Document generation");
    Generate();
    ASSERT_EQ(AX_Frame::LastDocumentDirectory(), m_out.Path());

    const wxString missing = m_out.File("missing");
    ExpectDialog("RTF", missing);
    ThePrompt().ExpectMessage(Missing(missing), "Document generation", wxNO);
    Generate();
    EXPECT_FALSE(wxDirExists(missing));
    EXPECT_EQ(AX_Frame::LastDocumentDirectory(), m_out.Path());
    EXPECT_TRUE(StatusTexts().empty());
}

TEST_F(GenerateDocumentCommand, FirstDirectoryIsTheModelsOrElseTheSetting)
{
    MModel* model = Models()->GetModel();
    EXPECT_EQ(DefaultDocumentDirectory(*model), m_docs.Path());
    ModelRec properties = model->GetProperties();
    properties.documsDir = "${BASEDOCUMSDIR}/bank";
    model->SetProperties(properties);
    Settings()->documsDir = m_docs.Path() + "/";
    EXPECT_EQ(DefaultDocumentDirectory(*model), m_docs.Path() + "/bank");
    // A model that names no directory falls back to the setting.
    properties.documsDir = "";
    model->SetProperties(properties);
    EXPECT_EQ(DefaultDocumentDirectory(*model), m_docs.Path());
}

// --- diagram pictures follow the check box ---

TEST_F(GenerateDocumentCommand, DiagramPicturesOnlyWhenAsked)
{
    CountingPictures pictures;
    DiagramPictureSourceScope scope(&pictures);
    for (const char* type : {"RTF", "HTML"}) {
        for (const bool bitmaps : {false, true}) {
            pictures.calls = 0;
            const wxString file = wxString(type) == "RTF" ? "document.rtf" : "kvindex.html";
            ExpectDialog(type, m_out.Path(), true, file, bitmaps);
            ThePrompt().ExpectMessage(Success(type, m_out.File(file)), "Document generation");
            Generate();
            EXPECT_EQ(pictures.calls, bitmaps ? 1 : 0) << type;
        }
    }
}

// --- a prompt raised while a report draws a diagram's picture ---

// Stands in for code that asks the user while a picture is being drawn:
// when the diagram asks about its zombie line, every other kind of prompt
// call is raised through the seam too before the question is answered, and
// the answers each call got are noted.
class AskingWhileDrawn final : public WrappingPrompt
{
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override
    {
        if (title == "Zombie line found" && !m_asking) {
            m_asking = true;
            answers.push_back(wxString::Format(
                "%d", Prompt().MessageBox("Go on?", "Question", wxYES_NO | wxICON_QUESTION)));
            answers.push_back(Prompt().FileSelector("Pick a file", "/tmp", "", "*.*", kFileOpen));
            std::vector<wxString> files;
            answers.push_back(Prompt().FilesSelector("Pick files", "/tmp", "*.*", files) &&
                                      files.size() == 1
                                  ? files[0]
                                  : wxString("none"));
            answers.push_back(Prompt().DirSelector("Pick a folder", "/tmp"));
            wxString text;
            answers.push_back(Prompt().GetText("Name:", "Rename", "a", text) ? text : "none");
            answers.push_back(wxString::Format(
                "%d", Prompt().GetSingleChoice("Which?", "Choose", {"x", "y", "z"}, 0)));
            PromptColour colour;
            answers.push_back(Prompt().ChooseColour(colour, false)
                                  ? wxString::Format("%d,%d,%d", colour.red, colour.green,
                                                     colour.blue)
                                  : wxString("none"));
            Prompt().SetStatusText("Drawing the picture", 0);
            Prompt().Yield();
            {
                BusyScope busy;
            }
            m_asking = false;
        }
        return WrappingPrompt::MessageBox(text, title, style);
    }
    std::vector<wxString> answers;

private:
    bool m_asking = false;
};

// Class diagram Links (under the root, closed) shows Bank and Shop with a
// dependency between them, whose element now names Order as its target: its
// picture asks about a zombie line.
class PromptWhilePictureDrawn : public GenerateDocumentCommand,
                                public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        GenerateDocumentCommand::SetUp();
        DiagramManager()->SelectTreeItem(Models()->GetModel()->GetRoot()->GetUuid(), false);
        AX_Diagram* links = NewDiagramFromMenu(Frame(), DiagramKind::Class, "Links");
        ASSERT_TRUE(links);
        wxShape* from = PlaceWithTool(links, InsertId::kClass, 120, 150);
        wxShape* to = PlaceWithTool(links, InsertId::kClass, 400, 260);
        ASSERT_TRUE(from && to);
        DrawLine(links->GetDiagramView(), InsertId::kDependency, from, to);
        MDependency* dependency = nullptr;
        for (wxShape* shape : *links->GetShapeList())
            if (auto* line = dynamic_cast<AX_MLineShape*>(shape))
                dependency = dynamic_cast<MDependency*>(Models()->FindElement(line->GetElementUuid()));
        ASSERT_TRUE(dependency);
        DiagramManager()->StoreOpenDiagrams();
        DiagramManager()->CloseDiagram(links);
        dependency->m_targetUuid = m_order->GetUuid();
        ThePrompt().VerifyAndClear();
    }
};

TEST_P(PromptWhilePictureDrawn, EveryCallReachesTheUserAndReturns)
{
    const wxString type = GetParam();
    const wxString file = type == "RTF" ? "document.rtf" : "kvindex.html";
    AskingWhileDrawn asking;
    ExpectDialog(type, m_out.Path(), true, file, true);
    ThePrompt()
        .ExpectMessage("Go on?", "Question", wxYES)
        .ExpectFile("Pick a file", "/tmp/a.xkvd")
        .ExpectFiles("Pick files", {"/tmp/b.xkvd"})
        .ExpectDir("Pick a folder", "/tmp/models")
        .ExpectText("Name:", "Rename", "Order")
        .ExpectChoice("Which?", "Choose", 2)
        .ExpectColour("", "10,20,30")
        .ExpectMessageContaining("one or both line end elements missing", "Zombie line found",
                                 wxNO)
        .ExpectMessage(Success(type, m_out.File(file)), "Document generation");
    const int yields = ThePrompt().YieldCount();
    Generate();
    EXPECT_EQ(asking.answers,
              (std::vector<wxString>{wxString::Format("%d", wxYES), "/tmp/a.xkvd", "/tmp/b.xkvd",
                                     "/tmp/models", "Order", "2", "10,20,30"}));
    EXPECT_GT(ThePrompt().YieldCount(), yields);
    EXPECT_EQ(ThePrompt().BusyDepth(), 0);
    // What a picture says about itself stays out of the status bar.
    const std::vector<wxString> status = StatusTexts();
    EXPECT_EQ(std::count(status.begin(), status.end(), "Drawing the picture"), 0);
    EXPECT_TRUE(wxFileExists(m_out.File(file)));
}

INSTANTIATE_TEST_SUITE_P(Types, PromptWhilePictureDrawn, ::testing::Values("HTML", "RTF"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
