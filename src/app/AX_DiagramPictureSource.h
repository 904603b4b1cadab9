#pragma once
// The reports' diagram pictures: each diagram is drawn from its record in
// the model on an export copy (a hidden window, view and document made for
// the purpose), never on the diagram's own window, so an open diagram and
// its unsaved changes stay as they are. The shell installs it at start-up.

#include "docgen/IDiagramPictureSource.h"

class AX_DiagramPictureSource : public IDiagramPictureSource
{
public:
    // Builds the export copy, draws it for output at the scale as a PNG
    // through a temporary file and releases the copy and the file on every
    // path.
    bool MakePicture(const MDiagram& diagram, double scale, DiagramPicture& picture) override;
};
