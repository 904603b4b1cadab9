/*
 * Holds one unowned, process-wide store pointer, swapped without locking and read afresh on each
 * call.
 */
#include "model/IDiagramStore.h"

namespace {
IDiagramStore s_nothing;
IDiagramStore* s_store = nullptr;
} // namespace

IDiagramStore& DiagramStore()
{
    return s_store ? *s_store : s_nothing;
}

IDiagramStore* SetDiagramStore(IDiagramStore* store)
{
    IDiagramStore* old = s_store;
    s_store = store;
    return old;
}
