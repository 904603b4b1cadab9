/*
 * Keeps at most one pending fault in file-wide state; the first matching query sets errno and
 * clears it.
 */
#include "persistence/XmiFaults.h"

#include <cerrno>

namespace {

XmiFault s_step = XmiFault::None;
int s_error = 0;

} // namespace

void InjectXmiFault(XmiFault step, int errorNumber)
{
    s_step = step;
    s_error = errorNumber;
}

bool XmiFaultAt(XmiFault step)
{
    if (s_step == XmiFault::None || s_step != step)
        return false;
    errno = s_error;
    s_step = XmiFault::None;
    return true;
}
