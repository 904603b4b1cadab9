// A long read or save reports a status text per class and asks the event loop
// to run every few hundred elements; the main window's status bar and prompt
// keep every text but paint and yield only a few times a second.
#include "app/AX_StatusBar.h"
#include "app/AX_WxPrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/datetime.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>

namespace {

struct BarWindow
{
    BarWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Status");
        bar = new AX_StatusBar(frame, wxID_ANY);
        frame->SetStatusBar(bar);
        frame->Show();
        bar->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        // The window is mapped and first painted when the display server
        // gets to it, which on a busy machine takes more than a few yields; a
        // bar not yet on screen paints nothing when asked to.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (paints == 0 && std::chrono::steady_clock::now() < giveUp) {
            wxYield();
            wxMilliSleep(5);
        }
        for (int i = 0; i < 5; ++i)
            wxYield();
    }
    ~BarWindow() { frame->Destroy(); }

    wxFrame* frame = nullptr;
    AX_StatusBar* bar = nullptr;
    int paints = 0;
};

} // namespace

TEST(StatusPacing, TextsComingFastAreKeptButPaintedAtOnceOnlyAfterTheInterval)
{
    wxDateTime now(17, wxDateTime::Dec, 2026, 10, 0, 0);
    kvtest::UseFixedClock(now);
    BarWindow window;

    // Outside a lengthy step the text is stored and left to the event loop.
    window.paints = 0;
    window.bar->SetStatusText("Ready", 0);
    EXPECT_EQ(window.paints, 0);
    EXPECT_EQ(window.bar->GetStatusText(0), "Ready");

    wxBusyCursor busy;
    // The first text after a quiet spell is painted before the call returns.
    window.paints = 0;
    window.bar->SetStatusText("Saving model", 0);
    const int first = window.paints;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(window.bar->GetStatusText(0), "Saving model");

    // Thousands more within the same tenth of a second: each is stored, none
    // is painted before the event loop runs.
    for (int i = 0; i < 3000; ++i)
        window.bar->SetStatusText(wxString::Format("Saving class C%d", i), 0);
    EXPECT_EQ(window.paints, first);
    EXPECT_EQ(window.bar->GetStatusText(0), "Saving class C2999");

    // Once the interval has passed, the next text is painted at once again.
    now += wxTimeSpan::Milliseconds(AX_StatusBar::kPaintAtOnceMilliseconds);
    kvtest::UseFixedClock(now);
    window.bar->SetStatusText("Model saved.", 0);
    EXPECT_EQ(window.paints, first + 1);

    // A clock set back does not stop the painting for good.
    now -= wxTimeSpan::Hours(1);
    kvtest::UseFixedClock(now);
    window.bar->SetStatusText("Again", 0);
    EXPECT_EQ(window.paints, first + 2);
}

namespace {

class CountingPrompt : public AX_WxPrompt
{
public:
    int runs = 0;

protected:
    void RunWaitingEvents() override
    {
        ++runs;
        AX_WxPrompt::RunWaitingEvents();
    }
};

} // namespace

TEST(PromptPacing, YieldsCloserThanTheIntervalDoNotRunTheEventLoop)
{
    CountingPrompt prompt;
    prompt.Yield();
    EXPECT_EQ(prompt.runs, 1);

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i)
        prompt.Yield();
    // Skipped, unless this machine took half the interval for the loop.
    if (std::chrono::steady_clock::now() - start < AX_WxPrompt::kYieldInterval / 2) {
        EXPECT_EQ(prompt.runs, 1);
    }

    std::this_thread::sleep_for(AX_WxPrompt::kYieldInterval);
    const int before = prompt.runs;
    prompt.Yield();
    EXPECT_EQ(prompt.runs, before + 1);
}
