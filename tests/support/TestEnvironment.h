#pragma once
// What every test binary shares: the fake prompt installed for each test, the
// determinism seams put back after each test, temporary folders and the path
// of the fixtures folder.

#include <wx/datetime.h>
#include <wx/string.h>

namespace kvtest {

// Installs the fake prompt and a listener that, after each test, fails it for
// unmet prompt expectations and puts back the prompt, uuids, clock and sleep.
void InstallTestEnvironment();
// True when a test ended with prompt expectations unmet; the test mains then
// exit with a failure status.
bool AnyExpectationUnmet();

// Uuids "00000000-0000-0000-0000-000000000001", "...0002", ... from now on
// (until the end of the test).
void UseCountingUuids(unsigned long first = 1);

// A fixed clock (until the end of the test); sleeping returns at once and adds
// to the fixed time.
void UseFixedClock(const wxDateTime& now);

// Sleeping returns at once (until the end of the test); the total asked for is
// counted.
void UseInstantSleep();
unsigned long SleptMilliseconds();

// A fresh empty folder, removed with everything in it when the object dies.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const wxString& Path() const { return m_path; }
    // Path of a name inside the folder.
    wxString File(const wxString& name) const { return m_path + "/" + name; }

private:
    wxString m_path;
};

// Path of a file under tests/data.
wxString DataFile(const wxString& relative);

} // namespace kvtest
