/*
 * Falls back to a static base-class object, so callers get a valid reference without null checks.
 */
#include "model/IModelDialogs.h"

namespace {
IModelDialogs s_nothing;
IModelDialogs* s_dialogs = nullptr;
} // namespace

IModelDialogs& ModelDialogs()
{
    return s_dialogs ? *s_dialogs : s_nothing;
}

IModelDialogs* SetModelDialogs(IModelDialogs* dialogs)
{
    IModelDialogs* old = s_dialogs;
    s_dialogs = dialogs;
    return old;
}
