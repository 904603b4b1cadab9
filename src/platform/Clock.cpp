/*
 * Serves the time and sleeping through two process-wide functions, using the real ones while these
 * are empty. No lock guards them, so replace them only while no other thread uses the clock.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace {
Clock::NowFunction s_now;
Clock::SleepFunction s_sleep;
} // namespace

namespace Clock {

wxDateTime Now()
{
    // Millisecond resolution: time-based uuids count readings per millisecond.
    return s_now ? s_now() : wxDateTime::UNow();
}

void SleepMilliseconds(unsigned long milliseconds)
{
    if (s_sleep)
        s_sleep(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

NowFunction SetNow(NowFunction now)
{
    // Moved out first, so the caller can reinstall it later.
    NowFunction old = std::move(s_now);
    s_now = std::move(now);
    return old;
}

SleepFunction SetSleep(SleepFunction sleep)
{
    SleepFunction old = std::move(s_sleep);
    s_sleep = std::move(sleep);
    return old;
}

} // namespace Clock
