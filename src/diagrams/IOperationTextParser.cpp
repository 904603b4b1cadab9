/*
 * Keeps one program-wide pointer to the operation text reader, which the installer must keep alive
 * while it is set, and forwards parse requests to it only when reader and operation both exist.
 */
#include "diagrams/IOperationTextParser.h"

namespace {

IOperationTextParser*& Installed()
{
    static IOperationTextParser* parser = nullptr;
    return parser;
}

} // namespace

IOperationTextParser* OperationTextParser()
{
    return Installed();
}

IOperationTextParser* SetOperationTextParser(IOperationTextParser* parser)
{
    IOperationTextParser* before = Installed();
    Installed() = parser;
    return before;
}

bool ParseOperationTextInDiagrams(const wxString& text, MOperation* operation)
{
    IOperationTextParser* parser = Installed();
    return parser && operation && parser->ParseOperationText(text, operation);
}
