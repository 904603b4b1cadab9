// What a user sees of the notebook dialogs once they are on the screen: every
// tab of the notebook in view (none scrolled away behind arrows), and the
// backup interval of the options with its unit beside it.

#include "DialogTestModel.h"
#include "dialogs/AX_ActionDialog.h"
#include "dialogs/AX_ModelDialog.h"
#include "dialogs/AX_OptionsDialog.h"
#include "dialogs/AX_PackageDialog.h"
#include "dialogs/AX_TextCtrl.h"
#include "model/AX_ConfigRec.h"
#include "model/MActivity.h"
#include "model/ModelRec.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>

namespace {

void LetTheToolkitLayOut()
{
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
}

// The pages whose tab the user can see, found as a click would find them:
// along the tab row at the notebook's top.
std::set<int> TabsInView(wxNotebook& notebook)
{
    std::set<int> seen;
    const int width = notebook.GetSize().x;
    for (int y = 2; y < 40; y += 3)
        for (int x = 0; x < width; x += 2)
            if (const int page = notebook.HitTest(wxPoint(x, y)); page != wxNOT_FOUND)
                seen.insert(page);
    return seen;
}

std::set<int> AllPages(wxNotebook& notebook)
{
    std::set<int> all;
    for (int page = 0; page < static_cast<int>(notebook.GetPageCount()); ++page)
        all.insert(page);
    return all;
}

struct NotebookDialogCase
{
    const char* name;
    // Builds the dialog; gives it and its notebook.
    std::function<std::unique_ptr<wxDialog>(wxNotebook*&)> make;
};

void PrintTo(const NotebookDialogCase& c, std::ostream* out)
{
    *out << c.name;
}

class NotebookDialogTabs : public ::testing::TestWithParam<NotebookDialogCase>
{
protected:
    dialogtest::CurrentModel m_model;
};

TEST_P(NotebookDialogTabs, EveryTabIsInView)
{
    wxNotebook* notebook = nullptr;
    std::unique_ptr<wxDialog> dialog = GetParam().make(notebook);
    ASSERT_NE(notebook, nullptr);
    dialog->Show();
    LetTheToolkitLayOut();
    EXPECT_EQ(TabsInView(*notebook), AllPages(*notebook))
        << "notebook " << notebook->GetSize().x << " px wide";
    dialog->Hide();
}

ModelRec s_modelRecord;
AX_ConfigRec s_optionsRecord;

INSTANTIATE_TEST_SUITE_P(
    Dialogs, NotebookDialogTabs,
    ::testing::Values(
        NotebookDialogCase{"ModelPropertiesOfThePackage",
                           [](wxNotebook*& notebook) {
                               AX_ModelDialog::SetRememberedPage(0);
                               auto dialog = std::make_unique<AX_ModelDialog>(
                                   nullptr, "Korvanta Model", &s_modelRecord,
                                   MModel::Current()->GetRoot());
                               notebook = dialog->GetNotebook();
                               return std::unique_ptr<wxDialog>(std::move(dialog));
                           }},
        NotebookDialogCase{"PackageOfTheModelRoot",
                           [](wxNotebook*& notebook) {
                               AX_PackageDialog::SetRememberedPage(0);
                               auto dialog = std::make_unique<AX_PackageDialog>(
                                   nullptr, "Package", nullptr, MModel::Current()->GetRoot());
                               notebook = dialog->GetNotebook();
                               return std::unique_ptr<wxDialog>(std::move(dialog));
                           }},
        NotebookDialogCase{"Options", [](wxNotebook*& notebook) {
                               AX_OptionsDialog::SetRememberedPage(0);
                               auto dialog =
                                   std::make_unique<AX_OptionsDialog>(nullptr, s_optionsRecord);
                               notebook = dialog->GetNotebook();
                               return std::unique_ptr<wxDialog>(std::move(dialog));
                           }},
        NotebookDialogCase{"Activity", [](wxNotebook*& notebook) {
                               static MActivity activity("Ship");
                               AX_ActionDialog::SetRememberedPage(0);
                               auto dialog = std::make_unique<AX_ActionDialog>(
                                   nullptr, "Activity", nullptr, &activity);
                               notebook = dialog->GetNotebook();
                               return std::unique_ptr<wxDialog>(std::move(dialog));
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// The interval is a number of minutes; the field says so, on its own row and
// out of the way of the check box and the field.
TEST(OptionsBackupInterval, ShowsItsUnitRightOfTheField)
{
    AX_ConfigRec record;
    record.backInter = 15;
    AX_OptionsDialog::SetRememberedPage(0);
    AX_OptionsDialog dialog(nullptr, record);
    dialog.Show();
    LetTheToolkitLayOut();
    AX_OptionsGeneralPanel* general = dialog.GetGeneralPage();
    ASSERT_NE(general->backupUnit, nullptr);
    EXPECT_EQ(general->backupUnit->GetLabel(), "minutes");
    EXPECT_TRUE(general->backupUnit->IsShown());
    const wxRect field = general->backupInterval->GetRect();
    const wxRect unit = general->backupUnit->GetRect();
    EXPECT_GE(unit.x, field.GetRight() + 1);
    EXPECT_LT(unit.y, field.GetBottom());
    EXPECT_GT(unit.GetBottom(), field.y);
    EXPECT_LE(unit.GetRight(), general->GetClientSize().x);
    EXPECT_TRUE(general->backupUnit->IsEnabled());
    dialog.Hide();
}

} // namespace
