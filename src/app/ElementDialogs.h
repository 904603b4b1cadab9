#pragma once
// The property dialog of a model element opened from the model tree. The
// dialogs of the element kinds come later; until the application installs
// them (and in tests that install none) the dialog says through the prompt
// that it is not available yet and answers "no change".

#include "platform/ScopedService.h"

class MElement;

class IElementDialogs
{
public:
    virtual ~IElementDialogs() = default;

    // Runs the dialog that fits the element; true when the user changed it.
    virtual bool EditElementProperties(MElement* element);
};

// The installed dialogs (the "not available yet" one when none is installed).
IElementDialogs& ElementDialogs();
// Installs dialogs (not owned); null restores the default. Returns the ones
// installed before.
IElementDialogs* SetElementDialogs(IElementDialogs* dialogs);
using ScopedElementDialogs = ScopedService<&SetElementDialogs>;
