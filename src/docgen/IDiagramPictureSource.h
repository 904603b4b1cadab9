#pragma once
// Where the reports take their diagram pictures from. Drawing a diagram needs
// the diagram editor, which lies above the reports; the editor installs its
// picture source at start-up, so the reports stay free of the toolkit's GUI
// and tests install a fake. With none installed no picture can be made and
// the reports leave the pictures out.

#include <string>

class MDiagram;

// A diagram drawn as a PNG picture with its size in pixels.
struct DiagramPicture
{
    std::string png;
    int width = 0;
    int height = 0;
};

class IDiagramPictureSource
{
public:
    virtual ~IDiagramPictureSource() = default;
    // Draws the diagram at the scale (1.0: its own size); false when no
    // picture could be made.
    virtual bool MakePicture(const MDiagram& diagram, double scale, DiagramPicture& picture) = 0;
};

// The installed source, or null when there is none.
IDiagramPictureSource* DiagramPictureSource();
// Installs a source (not owned); null removes it. Returns the one installed
// before.
IDiagramPictureSource* SetDiagramPictureSource(IDiagramPictureSource* source);

// Installs a source for the lifetime of the object and puts the earlier one
// back.
class DiagramPictureSourceScope
{
public:
    explicit DiagramPictureSourceScope(IDiagramPictureSource* source)
        : m_previous(SetDiagramPictureSource(source))
    {
    }
    ~DiagramPictureSourceScope() { SetDiagramPictureSource(m_previous); }
    DiagramPictureSourceScope(const DiagramPictureSourceScope&) = delete;
    DiagramPictureSourceScope& operator=(const DiagramPictureSourceScope&) = delete;

private:
    IDiagramPictureSource* m_previous;
};
