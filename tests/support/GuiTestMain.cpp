// Main of the GUI test binaries: the toolkit is started in-process (under Xvfb
// in the test run) so tests can build windows, send events and draw into
// bitmaps. The fake prompt keeps every modal dialog away.

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

// A failed toolkit assertion fails the running test: the toolkit's own
// handler would show a modal box and hang the run.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion in " << function.utf8_str().data() << ": "
        << condition.utf8_str().data() << " " << message.utf8_str().data();
}

class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 2;
    }
    // The toolkit's own log messages go to standard error: its default target
    // shows them in a modal box at the next idle time, which would hang a test.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(&FailOnAssert);
    kvtest::InstallTestEnvironment();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result != 0 || kvtest::AnyExpectationUnmet() ? 1 : 0;
}
