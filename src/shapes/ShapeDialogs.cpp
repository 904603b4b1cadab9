/*
 * Hands shapes one replaceable dialogs object. Until another is installed, a default answers that
 * nothing was chosen.
 */
#include "shapes/ShapeDialogs.h"

#include "platform/Prompt.h"

#include <wx/defs.h>

namespace {

IShapeDialogs& DefaultDialogs()
{
    static IShapeDialogs dialogs;
    return dialogs;
}

IShapeDialogs* g_dialogs = nullptr;

void SayNotAvailable()
{
    SayNotAvailableYet();
}

} // namespace

IShapeDialogs& ShapeDialogs()
{
    return g_dialogs ? *g_dialogs : DefaultDialogs();
}

IShapeDialogs* SetShapeDialogs(IShapeDialogs* dialogs)
{
    // The earlier pointer may be null, meaning the default; passing it back restores that state.
    // Nothing is deleted here, so an installed object must outlive its use.
    IShapeDialogs* before = g_dialogs;
    g_dialogs = dialogs;
    return before;
}

bool IShapeDialogs::EditShapeElementProperties(wxShape*, wxDiagram*)
{
    SayNotAvailable();
    return false;
}

bool IShapeDialogs::SelectElementFromModel(wxShape*, wxString& uuid)
{
    SayNotAvailable();
    // Cleared so that no earlier choice passes for a new one.
    uuid.clear();
    return false;
}

wxString IShapeDialogs::SelectAttribute(const wxString&, bool)
{
    return wxString();
}

bool IShapeDialogs::BrowseDiagram(const wxString&, const wxString&, int, bool, wxString& uuid,
                                  wxString& name)
{
    SayNotAvailable();
    uuid.clear();
    name.clear();
    return false;
}
