/*
 * Keeps one program-wide, non-owning pointer to the installed dialogs, falling back to a shared
 * default object while it is null.
 */
#include "app/ElementDialogs.h"

#include "dialogs/AX_DialogHelper.h"

#include <wx/defs.h>

namespace {

IElementDialogs* g_dialogs = nullptr;

IElementDialogs& DefaultDialogs()
{
    static IElementDialogs dialogs;
    return dialogs;
}

} // namespace

IElementDialogs& ElementDialogs()
{
    return g_dialogs ? *g_dialogs : DefaultDialogs();
}

IElementDialogs* SetElementDialogs(IElementDialogs* dialogs)
{
    IElementDialogs* before = g_dialogs;
    g_dialogs = dialogs;
    // Lets a caller put the earlier dialogs back afterwards.
    return before;
}

bool IElementDialogs::EditElementProperties(MElement* element)
{
    return AX_DialogHelper().EditElementProperties(element);
}
