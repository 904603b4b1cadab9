#pragma once
// Reading a one-line operation text ("+ name(p : int) : bool") into an
// operation, as the diagram commands need it. The reader belongs to the
// source-code analysis, which sits above the diagrams (it places what it reads
// on diagrams), so the diagrams only know this interface and the application
// installs the reader at start-up. Until then no text parses.

#include "platform/ScopedService.h"

#include <wx/string.h>

class MOperation;

class IOperationTextParser
{
public:
    virtual ~IOperationTextParser() = default;
    // Visibility, "$", stereotype, name, parameter list and return type go
    // into the operation; false when the text does not parse.
    virtual bool ParseOperationText(const wxString& text, MOperation* operation) = 0;
};

// The installed reader; null when none is installed.
IOperationTextParser* OperationTextParser();
// Installs a reader (not owned); null removes it. Returns the one before.
IOperationTextParser* SetOperationTextParser(IOperationTextParser* parser);
using ScopedOperationTextParser = ScopedService<&SetOperationTextParser>;

// Through the installed reader; false without one or without an operation.
bool ParseOperationTextInDiagrams(const wxString& text, MOperation* operation);
