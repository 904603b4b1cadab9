#pragma once
// Time as the system sees it: the current date and time, and sleeping. Both can
// be replaced so that tests get fixed dates in golden files and never really
// wait.

#include <wx/datetime.h>

#include <functional>

namespace Clock {

wxDateTime Now();
void SleepMilliseconds(unsigned long milliseconds);

using NowFunction = std::function<wxDateTime()>;
using SleepFunction = std::function<void(unsigned long)>;

// Each returns the function installed before; an empty function restores the
// real clock or the real sleep.
NowFunction SetNow(NowFunction now);
SleepFunction SetSleep(SleepFunction sleep);

} // namespace Clock
