// Toolkit-logged errors and warnings reach the user through the prompt seam,
// collected into one box when the log is flushed.

#include "app/AX_PromptLog.h"

#include "support/FakePrompt.h"

#include <gtest/gtest.h>

namespace {

class PromptLogTest : public ::testing::Test
{
protected:
    void SetUp() override { m_previous = wxLog::SetActiveTarget(&m_log); }
    void TearDown() override { wxLog::SetActiveTarget(m_previous); }

    AX_PromptLog m_log;
    wxLog* m_previous = nullptr;
};

TEST_F(PromptLogTest, ErrorsAndWarningsShowTogetherWhenFlushed)
{
    wxLogWarning("Image is damaged.");
    wxLogError("Cannot open file '%s'.", "a.png");
    // Nothing is shown while the logging code runs.
    kvtest::ThePrompt().ExpectMessage("Image is damaged.\nCannot open file 'a.png'.", "Error",
                                      wxOK);
    m_log.Flush();
    // Flushed messages are shown once.
    m_log.Flush();
}

TEST_F(PromptLogTest, WarningsAloneShowAsWarning)
{
    wxLogWarning("Font not found.");
    kvtest::ThePrompt().ExpectMessage("Font not found.", "Warning", wxOK);
    m_log.Flush();
}

TEST_F(PromptLogTest, InformationDoesNotAsk)
{
    wxLogMessage("Loaded.");
    wxLogVerbose("details");
    m_log.Flush();
}

}  // namespace
