#include "model/MGuard.h"

#include "platform/Clock.h"

bool MGuard::s_busy = false;
bool MGuard::s_exclusive = false;

MGuard::MGuard(bool exclusive)
{
    if (!s_busy) {
        Take(exclusive);
        return;
    }
    if (!s_exclusive)
        return;  // runs nested inside the holder
    for (int wait = 0; wait < 2; ++wait) {
        Clock::SleepMilliseconds(1000);
        if (!s_busy) {
            Take(exclusive);
            return;
        }
    }
    m_mayProceed = false;
}

MGuard::~MGuard()
{
    if (m_taken) {
        s_busy = false;
        s_exclusive = false;
    }
}

void MGuard::Take(bool exclusive)
{
    m_taken = true;
    s_busy = true;
    if (exclusive)
        s_exclusive = true;
}
