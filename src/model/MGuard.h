#pragma once
// The operation guard: a process-wide busy mark that commands take while they
// work on the model. A command started inside another runs nested. While an
// operation holds the guard exclusively (saving, opening, importing and
// exporting a model, the automatic backup), what the event loop starts
// meanwhile (a command, a timer) waits at most twice for one second and is
// then not carried out; the holder's own nested calls still run.

class MGuard
{
public:
    explicit MGuard(bool exclusive = false);
    ~MGuard();
    MGuard(const MGuard&) = delete;
    MGuard& operator=(const MGuard&) = delete;

    // Whether the guarded operation may run.
    bool MayProceed() const { return m_mayProceed; }
    // Whether this guard set the busy mark (and clears it when it ends).
    bool Taken() const { return m_taken; }

    static bool IsBusy() { return s_busy; }
    static bool IsExclusive() { return s_exclusive; }

private:
    void Take(bool exclusive, int loopDepth);

    bool m_taken = false;
    bool m_mayProceed = true;
    // An exclusive request nested in a plain holder makes the hold exclusive
    // until it ends.
    bool m_raised = false;
    static bool s_busy;
    static bool s_exclusive;
    // The event-loop depth at which the hold became exclusive: guards made at
    // that depth are the holder's own nested calls.
    static int s_exclusiveDepth;
};
