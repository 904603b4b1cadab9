#pragma once
// The package dialog's tests: the dialog remembers the page it was left on
// from one run to the next, so every test starts and ends on its first page.

#include "OpenerFixture.h"

#include "dialogs/AX_PackageDialog.h"

namespace openertest {

class PackageDialogFixture : public OpenerFixture
{
protected:
    void SetUp() override
    {
        OpenerFixture::SetUp();
        AX_PackageDialog::SetRememberedPage(0);
    }
    void TearDown() override
    {
        AX_PackageDialog::SetRememberedPage(0);
        OpenerFixture::TearDown();
    }
};

} // namespace openertest
