#pragma once
// The property dialog of a model element opened from the model tree: the
// dialogs library's opener, which edits a copy and assigns it back on OK.
// Tests install their own.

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
