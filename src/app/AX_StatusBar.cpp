#include "app/AX_StatusBar.h"

#include "platform/Clock.h"

#include <wx/utils.h>

#include <algorithm>

namespace {

// The mouse position as the main window writes it, at its widest.
const char kWidestMousePosition[] = "0000, 0000";
// Room around a field's text: the field's frame and the text margin on both
// sides.
constexpr int kFieldTextPadding = 12;

} // namespace

AX_StatusBar::AX_StatusBar(wxWindow* parent, wxWindowID id)
    : wxStatusBar(parent, id, wxSTB_SIZEGRIP, wxEmptyString)
{
    const int widths[] = {-1, std::max(62, MousePositionWidth()), 196, 60};
    SetFieldsCount(4, widths);
}

int AX_StatusBar::MousePositionWidth() const
{
    return GetTextExtent(kWidestMousePosition).x + 2 * GetBorderX() + kFieldTextPadding;
}

wxString AX_StatusBar::MousePositionText(int x, int y)
{
    return wxString::Format("%d, %d", x, y);
}

void AX_StatusBar::DoUpdateStatusText(int number)
{
    wxRect field;
    if (!GetFieldRect(number, field))
        return;
    RefreshRect(field);
    // Only a lengthy step (the busy cursor is up) keeps the event loop from
    // painting the text soon. Painting at once at any other time could draw
    // windows made or resized since the toolkit's last layout pass (a new
    // diagram tab and its canvas) before they have their size.
    if (!wxIsBusy())
        return;
    const wxDateTime now = Clock::Now();
    // A clock set back counts as time passed.
    const bool recent = m_paintedAtOnce.IsValid() && now >= m_paintedAtOnce &&
                        (now - m_paintedAtOnce).GetMilliseconds() < kPaintAtOnceMilliseconds;
    if (recent)
        return;
    m_paintedAtOnce = now;
    Update();
}
