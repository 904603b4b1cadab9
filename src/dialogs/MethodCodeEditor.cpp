/*
 * Keeps one replaceable editor function and passes calls on to it.
 */
#include "dialogs/MethodCodeEditor.h"

#include "platform/Prompt.h"

#include <utility>

namespace {

MethodCodeEditor& Installed()
{
    // Built on first use, so installing works even during static initialisation.
    static MethodCodeEditor editor;
    return editor;
}

} // namespace

MethodCodeEditor SetMethodCodeEditor(MethodCodeEditor editor)
{
    return std::exchange(Installed(), std::move(editor));
}

bool EditMethodCode(wxString& code, MOperation* operation)
{
    // An empty std::function would throw if called.
    if (!Installed()) {
        SayNotAvailableYet();
        return false;
    }
    return Installed()(code, operation);
}
