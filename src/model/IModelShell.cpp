/*
 * One global pointer selects the shell; a reference fetched earlier keeps naming the previous one.
 */
#include "model/IModelShell.h"

namespace {
IModelShell s_nothing;
IModelShell* s_shell = nullptr;
} // namespace

IModelShell& ModelShell()
{
    return s_shell ? *s_shell : s_nothing;
}

IModelShell* SetModelShell(IModelShell* shell)
{
    IModelShell* old = s_shell;
    s_shell = shell;
    return old;
}
