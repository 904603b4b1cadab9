// Main of the GUI-free test binaries: the toolkit's base library is
// initialised (strings, files, configuration) but no display is needed.

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 2;
    kvtest::InstallTestEnvironment();
    const int result = RUN_ALL_TESTS();
    return result != 0 || kvtest::AnyExpectationUnmet() ? 1 : 0;
}
