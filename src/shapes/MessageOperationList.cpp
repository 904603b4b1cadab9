/*
 * Keeps the shared list in a function's static, made at first use.
 */
#include "shapes/MessageOperationList.h"

MessageOperationList& MessageOperations()
{
    static MessageOperationList list;
    return list;
}
