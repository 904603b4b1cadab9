// What the main window's status bar says after a command: Save As ends on
// where it saved, also when the new file makes the model tree and the
// diagrams refresh; a text the program shows while a menu's help stands in
// the bar is the one that comes back when the next menu closes, never the
// one from before.

#include "ShellFixture.h"

#include "app/AX_Frame.h"
#include "app/CommandIds.h"
#include "app/AX_WxPrompt.h"

#include <gtest/gtest.h>

#include <wx/statusbr.h>

namespace shelltest {
namespace {

using kvtest::ThePrompt;

class StatusTexts : public Shell
{
protected:
    void SetUp() override
    {
        Shell::SetUp();
        ASSERT_TRUE(StartQuietly());
    }
};

// Saved as onto a new file and then again onto another, the bar says each
// time where the model went; Save says the same.
TEST_F(StatusTexts, SaveAsEndsOnWhereItSaved)
{
    for (const char* name : {"first.xkvd", "second.xkvd"}) {
        const wxString path = m_home.File(name);
        ThePrompt().ExpectFile("Save model as", path);
        SendMenu(Frame(), CommandId::kSaveModelAs);
        ThePrompt().VerifyAndClear();
        ASSERT_TRUE(wxFileExists(path));
        EXPECT_EQ(ThePrompt().StatusText(0), "Saved XMI file " + path) << name;
    }
    SendMenu(Frame(), CommandId::kSaveModel);
    EXPECT_EQ(ThePrompt().StatusText(0), "Saved XMI file " + m_home.File("second.xkvd"));
}

// The toolkit's menu help puts the bar's text aside when a menu item is
// highlighted and brings it back when the menu closes. A highlight taken
// while the save runs (the save lets the event loop run) put aside its
// "please wait" text; the next menu must bring back what the save said last.
TEST_F(StatusTexts, AMenuClosedAfterASaveBringsBackTheNewestText)
{
    AX_WxPrompt prompt;
    wxStatusBar* bar = Frame()->GetStatusBar();
    ASSERT_TRUE(bar);
    prompt.SetStatusText("Saving XMI file shop.xkvd, please wait...", 0);
    Frame()->DoGiveHelp(wxEmptyString, true);
    prompt.SetStatusText(wxEmptyString, 0);
    prompt.SetStatusText("Saved XMI file shop.xkvd", 0);
    EXPECT_EQ(bar->GetStatusText(0), "Saved XMI file shop.xkvd");

    Frame()->DoGiveHelp("Saves the model", true);
    EXPECT_EQ(bar->GetStatusText(0), "Saves the model");
    Frame()->DoGiveHelp(wxEmptyString, false);
    EXPECT_EQ(bar->GetStatusText(0), "Saved XMI file shop.xkvd");

    // A menu opened and closed with nothing shown meanwhile keeps the text.
    Frame()->DoGiveHelp("Opens a model", true);
    Frame()->DoGiveHelp(wxEmptyString, false);
    EXPECT_EQ(bar->GetStatusText(0), "Saved XMI file shop.xkvd");
}

} // namespace
} // namespace shelltest
