/*
 * Gives each test a clean set of replaceable services: a listener installs the fake prompt before
 * the test and takes the uuid, clock and sleep overrides away after it. The Use functions install
 * those overrides from within a test, and their sleeps add up in one counter shared across the
 * file.
 */
#include "support/TestEnvironment.h"

#include "platform/Clock.h"
#include "platform/SystemLeaks.h"
#include "platform/UuidService.h"
#include "support/FakePrompt.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kvtest {

namespace {

unsigned long s_slept = 0;
// Stays true once set, so one test with unmet prompts marks the whole run.
bool s_unmet = false;

class PerTestListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ThePrompt().Reset();
        SetPrompt(&ThePrompt());
        s_slept = 0;
    }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        // A listener cannot fail the test that just ended, so an unmet
        // expectation is reported here and fails the binary's exit status
        // (CTest runs every test in a process of its own).
        if (!ThePrompt().AllMet()) {
            std::fprintf(stderr, "FAILED: %s.%s left expected prompts unshown\n",
                         info.test_suite_name(), info.name());
            s_unmet = true;
        }
        // Must follow the AllMet check, because resetting drops the expectations it looks at.
        ThePrompt().Reset();
        SetPrompt(&ThePrompt());
        UuidService::SetGenerator({});
        Clock::SetNow({});
        Clock::SetSleep({});
    }
};

} // namespace

void InstallTestEnvironment()
{
    SetPrompt(&ThePrompt());
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    // The listener list takes ownership and deletes the listener.
    listeners.Append(new PerTestListener);
}

bool AnyExpectationUnmet()
{
    return s_unmet;
}

void UseCountingUuids(unsigned long first)
{
    // Shared, so that copies of the function go on counting together. The last group is
    // hexadecimal: from 9 the endings are 000000000009, then 00000000000a.
    auto counter = std::make_shared<unsigned long>(first);
    UuidService::SetGenerator([counter](wxString& text) {
        text = wxString::Format("00000000-0000-0000-0000-%012lx", (*counter)++);
        return true;
    });
}

void UseFixedClock(const wxDateTime& now)
{
    // Both functions hold the same time, so after a sleep of 500 the next reading is 500 ms later.
    auto current = std::make_shared<wxDateTime>(now);
    Clock::SetNow([current] { return *current; });
    Clock::SetSleep([current](unsigned long ms) {
        s_slept += ms;
        current->Add(wxTimeSpan::Milliseconds(static_cast<wxLongLong>(ms)));
    });
}

void UseInstantSleep()
{
    // Leaves the clock alone. Called after UseFixedClock, it replaces the sleep that moves the
    // fixed time.
    Clock::SetSleep([](unsigned long ms) { s_slept += ms; });
}

unsigned long SleptMilliseconds()
{
    return s_slept;
}

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp writes the final name over the X's, so it needs a
    // writable buffer of our own.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kvtest-XXXXXX";
    char* made = ::mkdtemp(pattern.data());
    if (!made)
        throw std::runtime_error("cannot make a temporary folder");
    m_path = wxString::FromUTF8(made);
}

TempDir::~TempDir()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(m_path.utf8_string()), ignored);
}

wxString DataFile(const wxString& relative)
{
    const char* env = std::getenv("KV_TEST_DATA");
    // The fallback is relative, so it depends on the working directory.
    wxString base = env ? wxString::FromUTF8(env) : wxString("tests/data");
    return base + "/" + relative;
}

} // namespace kvtest

// LeakSanitizer reads this list at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return SystemLeaks::kSuppressions;
}
