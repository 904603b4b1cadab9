#pragma once
// The operation guard: a process-wide busy mark that commands take while they
// work on the model. A command started inside another runs nested; while an
// operation holds the guard exclusively (the automatic backup), others wait at
// most twice for one second and are then not carried out.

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
    void Take(bool exclusive);

    bool m_taken = false;
    bool m_mayProceed = true;
    static bool s_busy;
    static bool s_exclusive;
};
