/*
 * Stops the export at the content step, so no extensions follow.
 */
#include "interchange/xmi1/AX_XmiGeneratorUML10.h"

bool AX_XmiGeneratorUML10::WriteTopElement(xmlNodePtr&)
{
    SetError("XMI 1.0 export is not supported");
    return false;
}
