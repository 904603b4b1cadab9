/*
 * Holds one process-wide pointer; setting it hands back the earlier source, which the caller can
 * put back.
 */
#include "docgen/IDiagramPictureSource.h"

namespace {
IDiagramPictureSource* s_source = nullptr;
} // namespace

IDiagramPictureSource* DiagramPictureSource()
{
    return s_source;
}

IDiagramPictureSource* SetDiagramPictureSource(IDiagramPictureSource* source)
{
    IDiagramPictureSource* old = s_source;
    s_source = source;
    return old;
}
