/*
 * Checks the key table of a list panel and the placement of a dialog over a frame, on real
 * wxWidgets windows. Each key case installs the table on a frame, asks it for the command of a
 * hand-made key event, removes the table and asks again. A separate test follows the flag read by
 * ListPanelAcceleratorsRemoved(), which belongs to no single frame, so the order of installing and
 * removing matters there. Placement is checked first as arithmetic on rectangles and then by
 * moving a dialog over the application's top window.
 */
#include "dialogs/DialogPlacement.h"
#include "dialogs/ListPanelAccelerators.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <ostream>

namespace {

struct KeyCase
{
    const char* name;
    int keyCode;
    bool alt;
    int command; // -1: the key is not in the table
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

// A frame whose list keys are looked up as a key press would be.
class ListKeys : public ::testing::TestWithParam<KeyCase>
{
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "List"); }
    void TearDown() override { m_frame->Destroy(); }

    // Gives -1 both for a key the table lacks and for a frame whose table is not valid, so the
    // same check serves before and after removal. The event is only handed to the lookup and never
    // sent.
    int CommandOf(int keyCode, bool alt) const
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.SetAltDown(alt);
        const wxAcceleratorTable* table = m_frame->GetAcceleratorTable();
        return table && table->IsOk() ? table->GetCommand(event) : -1;
    }

    wxFrame* m_frame = nullptr;
};

TEST_P(ListKeys, InstalledKeysSendTheirCommandsAndRemovedKeysNone)
{
    const KeyCase& c = GetParam();
    SetListPanelAccelerators(m_frame, true);
    EXPECT_EQ(CommandOf(c.keyCode, c.alt), c.command);
    SetListPanelAccelerators(m_frame, false);
    EXPECT_EQ(CommandOf(c.keyCode, c.alt), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListKeys,
    ::testing::Values(KeyCase{"Delete", WXK_DELETE, false, 270},
                      KeyCase{"Insert", WXK_INSERT, false, 268},
                      KeyCase{"Enter", WXK_RETURN, false, 269},
                      KeyCase{"AltEnter", WXK_RETURN, true, 269},
                      KeyCase{"Escape", WXK_ESCAPE, false, 5100},
                      KeyCase{"AltN", 'N', true, 268},
                      KeyCase{"AltE", 'E', true, 269},
                      KeyCase{"AltD", 'D', true, 270},
                      KeyCase{"AltS", 'S', true, 271},
                      KeyCase{"PlainNIsFree", 'N', false, -1},
                      KeyCase{"AltDeleteIsFree", WXK_DELETE, true, -1},
                      KeyCase{"AltCIsFree", 'C', true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListKeysFlag, IsSetByRemovingAndClearedByInstalling)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "List");
    SetListPanelAccelerators(frame, false);
    EXPECT_TRUE(ListPanelAcceleratorsRemoved());
    EXPECT_FALSE(frame->GetAcceleratorTable()->IsOk());
    // No window: neither the flag nor anything else changes.
    SetListPanelAccelerators(nullptr, true);
    EXPECT_TRUE(ListPanelAcceleratorsRemoved());
    SetListPanelAccelerators(frame, true);
    EXPECT_FALSE(ListPanelAcceleratorsRemoved());
    // The null window is tried with the flag set and again with it cleared, each time asking for
    // the opposite state, so a call that did touch the flag would show.
    SetListPanelAccelerators(nullptr, false);
    EXPECT_FALSE(ListPanelAcceleratorsRemoved());
    frame->Destroy();
}

struct PlacementCase
{
    const char* name;
    wxRect frame;
    wxPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

class DialogPosition : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DialogPosition, IsAThirdIntoTheFrame)
{
    EXPECT_EQ(DialogPositionOverFrame(GetParam().frame), GetParam().expected);
}

// The expected point is the frame's corner plus a third of its size in whole pixels: 10 + 901 / 3
// = 310 and 20 + 602 / 3 = 220. Off screen, -30 + 89 / 3 = -1, so negative results are not clamped
// to zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogPosition,
    ::testing::Values(PlacementCase{"AtTheOrigin", {0, 0, 900, 600}, {300, 200}},
                      PlacementCase{"ThirdsAreTruncated", {10, 20, 901, 602}, {310, 220}},
                      PlacementCase{"PartlyOffScreen", {-300, -30, 600, 89}, {-100, -1}},
                      PlacementCase{"TinyFrame", {100, 50, 2, 2}, {100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// A main window at (0, 0) of 900 by 600 pixels set as the application's top
// window, as the application does with its main frame.
class PlaceOverFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(0, 0), wxSize(900, 600));
        wxTheApp->SetTopWindow(m_frame);
        m_dialog = new wxDialog(nullptr, wxID_ANY, "Dialog", wxPoint(500, 400), wxSize(200, 120));
    }
    void TearDown() override
    {
        // Taken back first, so that the application does not name a frame that is about to be
        // destroyed.
        wxTheApp->SetTopWindow(nullptr);
        m_dialog->Destroy();
        m_frame->Destroy();
    }

    wxFrame* m_frame = nullptr;
    wxDialog* m_dialog = nullptr;
};

TEST_F(PlaceOverFrame, MovesTheDialogAndKeepsItsSize)
{
    const wxSize size = m_dialog->GetSize();
    PlaceDialogOverFrame(m_dialog);
    EXPECT_EQ(m_dialog->GetPosition(), wxPoint(300, 200));
    EXPECT_EQ(m_dialog->GetSize(), size);
}

TEST_F(PlaceOverFrame, TheMainWindowItselfAndNoWindowStayPut)
{
    // Moving the frame over itself would put it at (300, 200), a third of its own 900 by 600.
    PlaceDialogOverFrame(m_frame);
    EXPECT_EQ(m_frame->GetPosition(), wxPoint(0, 0));
    PlaceDialogOverFrame(nullptr);
    EXPECT_EQ(m_dialog->GetPosition(), wxPoint(500, 400));
}

} // namespace
