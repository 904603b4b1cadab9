/*
 * Checks how questions to the user are routed through one installed prompt, which tests replace
 * with a fake holding a queue of expected questions and their answers. Code under test calls
 * Prompt(), while the test sets expectations on the fake behind it. SetPrompt hands back the
 * prompt it replaces, and the tests that install a local one put the earlier one back before the
 * local one goes out of scope. Later tests cover event-loop depth and prompts wrapped around each
 * other.
 */
#include "support/FakePrompt.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using kvtest::FakePrompt;

TEST(FakePrompt, AnswersExpectedPromptsInOrder)
{
    FakePrompt& prompt = kvtest::ThePrompt();
    prompt.ExpectMessage("Model has changed.\nSave it before closing?", "Close", wxYES)
        .ExpectFile("Save model as", "/tmp/a.xkvd")
        .ExpectText("Name:", "New", "Order")
        .ExpectChoice("Pick", "Kind", 2);
    EXPECT_EQ(Prompt().MessageBox("Model has changed.\nSave it before closing?", "Close",
                                  wxYES_NO | wxCANCEL | wxICON_QUESTION),
              wxYES);
    EXPECT_EQ(Prompt().FileSelector("Save model as", "", "", "*.xkvd", kFileSave), "/tmp/a.xkvd");
    wxString text;
    EXPECT_TRUE(Prompt().GetText("Name:", "New", "", text));
    EXPECT_EQ(text, "Order");
    // The answer is an index into the choices. The call offers 0 as its default, so 2 can only
    // come from the expectation.
    EXPECT_EQ(Prompt().GetSingleChoice("Pick", "Kind", {"a", "b", "c"}, 0), 2);
    Prompt().SetStatusText("Saved XMI file ", 0);
    Prompt().Yield();
    EXPECT_TRUE(prompt.AllMet());
    EXPECT_EQ(prompt.StatusTexts().back(), "Saved XMI file ");
    EXPECT_EQ(prompt.YieldCount(), 1);
}

TEST(FakePrompt, UnexpectedMessageBoxFailsTheTest)
{
    FakePrompt local;
    IPrompt* before = SetPrompt(&local);
    // The macro catches the failure the fake raises and passes only if there is exactly one whose
    // message contains the given text.
    EXPECT_NONFATAL_FAILURE(Prompt().MessageBox("Surprise", "Problem", wxOK | wxICON_ERROR),
                            "Unexpected message box");
    SetPrompt(before);
}

TEST(FakePrompt, WrongTextOrTitleFailsAndCancels)
{
    FakePrompt local;
    IPrompt* before = SetPrompt(&local);
    // The text will match but the title will not. The queued wxYES must then not be given out, and
    // the caller gets wxCANCEL.
    local.ExpectMessage("Save it?", "Warning", wxYES);
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = Prompt().MessageBox("Save it?", "Problem",
                                                         wxYES_NO | wxCANCEL),
                            "Expected message box");
    EXPECT_EQ(answer, wxCANCEL);
    SetPrompt(before);
}

TEST(FakePrompt, UnmetExpectationIsReported)
{
    FakePrompt local;
    local.ExpectMessage("Never", "Hint");
    EXPECT_NONFATAL_FAILURE(local.VerifyAndClear(), "never shown");
    // Reporting also empties the queue, so the same expectation is not reported again when the
    // fake goes away.
    EXPECT_TRUE(local.AllMet());
}

TEST(Prompt, SilentPromptCancelsWhenNoneInstalled)
{
    IPrompt* before = SetPrompt(nullptr);
    // Without a cancel button the most cautious answer left is No.
    EXPECT_EQ(Prompt().MessageBox("x", "y", wxYES_NO), wxNO);
    EXPECT_EQ(Prompt().MessageBox("x", "y", wxYES_NO | wxCANCEL), wxCANCEL);
    EXPECT_EQ(Prompt().FileSelector("t", "", "", "", 0), "");
    SetPrompt(before);
}

namespace {

// Notes the event-loop depth that each call sees.
class DepthRecordingPrompt : public FakePrompt
{
public:
    int MessageBox(const wxString&, const wxString&, long) override
    {
        // Read during the call, since the depth is back at its earlier value once the prompt
        // returns.
        depths.push_back(PromptLoopDepth());
        return wxOK;
    }
    void Yield() override { depths.push_back(PromptLoopDepth()); }
    void SetStatusText(const wxString&, int) override { depths.push_back(PromptLoopDepth()); }
    std::vector<int> depths;
};

} // namespace

TEST(Prompt, YieldsAndModalPromptsCountAsEventLoopRuns)
{
    DepthRecordingPrompt local;
    IPrompt* before = SetPrompt(&local);
    EXPECT_EQ(PromptLoopDepth(), 0);
    Prompt().Yield();
    Prompt().MessageBox("x", "y", wxOK);
    Prompt().SetStatusText("z", 0);
    {
        PromptLoopScope loop;
        Prompt().Yield();
    }
    // Yield and the message box each run at depth 1, and the status text at 0 because it runs no
    // loop. The last Yield adds one to the open scope, giving 2.
    EXPECT_EQ(local.depths, (std::vector<int>{1, 1, 0, 2}));
    EXPECT_EQ(PromptLoopDepth(), 0);
    SetPrompt(before);
}

namespace {

// Marks every message that passes through it.
class MarkingPrompt final : public WrappingPrompt
{
public:
    explicit MarkingPrompt(const wxString& mark) : m_mark(mark) {}
    int MessageBox(const wxString& text, const wxString& title, long style) override
    {
        return WrappingPrompt::MessageBox(text + m_mark, title, style);
    }

private:
    wxString m_mark;
};

} // namespace

TEST(WrappingPrompt, PassesCallsToThePromptItReplacedAndPutsItBack)
{
    FakePrompt local;
    IPrompt* before = SetPrompt(&local);
    {
        // Constructing a wrapper installs it over the current prompt, so calls go from inner to
        // outer to local. Inner adds its mark first, which gives "Save? [inner] [outer]".
        MarkingPrompt outer(" [outer]");
        {
            MarkingPrompt inner(" [inner]");
            local.ExpectMessage("Save? [inner] [outer]", "Close", wxYES);
            EXPECT_EQ(Prompt().MessageBox("Save?", "Close", wxYES_NO), wxYES);
            local.ExpectText("Name:", "New", "Order");
            // Only MessageBox is overridden, so text questions and status texts reach the fake
            // without marks.
            EXPECT_EQ(AskText("Name:", "New", ""), "Order");
            Prompt().SetStatusText("Saved", 0);
        }
        local.ExpectMessage("Save? [outer]", "Close", wxNO);
        EXPECT_EQ(Prompt().MessageBox("Save?", "Close", wxYES_NO), wxNO);
    }
    // The wrappers have gone in reverse order of their construction, each putting back the prompt
    // it covered, so no mark is added now.
    local.ExpectMessage("Save?", "Close", wxOK);
    EXPECT_EQ(Prompt().MessageBox("Save?", "Close", wxOK), wxOK);
    EXPECT_EQ(local.StatusText(0), "Saved");
    EXPECT_TRUE(local.AllMet());
    EXPECT_EQ(SetPrompt(before), &local);
}

TEST(WrappingPrompt, OverNoneReachesTheSilentPromptAndLeavesNoneInstalled)
{
    IPrompt* before = SetPrompt(nullptr);
    {
        MarkingPrompt wrapper(" [w]");
        EXPECT_EQ(Prompt().MessageBox("x", "y", wxYES_NO | wxCANCEL), wxCANCEL);
        EXPECT_EQ(Prompt().FileSelector("t", "", "", "", 0), "");
    }
    // The wrapper must put back the null it found, not the silent prompt that answered in its
    // place.
    EXPECT_EQ(SetPrompt(before), nullptr);
}
