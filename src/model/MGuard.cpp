#include "model/MGuard.h"

#include "platform/Clock.h"
#include "platform/Prompt.h"

bool MGuard::s_busy = false;
bool MGuard::s_exclusive = false;
int MGuard::s_exclusiveDepth = 0;

MGuard::MGuard(bool exclusive)
{
    const int depth = PromptLoopDepth();
    if (!s_busy) {
        Take(exclusive, depth);
        return;
    }
    if (!s_exclusive) {
        // Runs nested inside the holder. An exclusive request is honoured for
        // its own lifetime, so nothing the event loop starts meanwhile (while
        // a file is read or written) can change or free the model under it.
        if (exclusive) {
            m_raised = true;
            s_exclusive = true;
            s_exclusiveDepth = depth;
        }
        return;
    }
    if (depth <= s_exclusiveDepth)
        return;  // called by the exclusive holder itself: runs nested
    for (int wait = 0; wait < 2; ++wait) {
        Clock::SleepMilliseconds(1000);
        if (!s_busy) {
            Take(exclusive, depth);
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
    } else if (m_raised) {
        s_exclusive = false;
    }
}

void MGuard::Take(bool exclusive, int loopDepth)
{
    m_taken = true;
    s_busy = true;
    if (exclusive) {
        s_exclusive = true;
        s_exclusiveDepth = loopDepth;
    }
}
