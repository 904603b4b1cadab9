#include "app/AX_DiagramPictureSource.h"

#include "diagrams/AX_Diagram.h"
#include "diagrams/AX_DiagramFactory.h"
#include "diagrams/AX_DiagramView.h"
#include "model/MDiagram.h"
#include "platform/FileIo.h"
#include "platform/Prompt.h"
#include "shapes/AX_Canvas.h"

#include <wx/filename.h>
#include <wx/frame.h>

namespace {

// An export copy with everything it is made of: the view (which owns the
// document and the canvas) and the hidden frame the canvas lives in; a
// document the factory could give no view is deleted on its own.
class ExportCopy
{
public:
    ExportCopy(int kind, const wxString& uuid)
        : m_document(AX_DiagramFactory::CreateDiagramForExport(kind, uuid))
    {
    }
    ~ExportCopy()
    {
        if (!m_document)
            return;
        AX_DiagramView* view = m_document->GetDiagramView();
        if (!view) {
            delete m_document;
            return;
        }
        wxFrame* frame = view->GetFrame();
        delete view;
        delete frame;
    }
    ExportCopy(const ExportCopy&) = delete;
    ExportCopy& operator=(const ExportCopy&) = delete;

    AX_Diagram* Document() const { return m_document; }

private:
    AX_Diagram* m_document;
};

// A temporary file that is removed with the object, whatever happened.
class PictureFile
{
public:
    PictureFile() : m_path(wxFileName::CreateTempFileName("kvreport")) {}
    ~PictureFile()
    {
        if (!m_path.empty() && wxFileExists(m_path))
            wxRemoveFile(m_path);
    }
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

// The user is writing a report, not opening diagrams: what an export copy
// says about itself while it loads and zooms stays out of the status bar.
// Everything else reaches the prompt that was installed before.
class QuietStatusPrompt final : public WrappingPrompt
{
public:
    void SetStatusText(const wxString&, int) override {}
};

} // namespace

bool AX_DiagramPictureSource::MakePicture(const MDiagram& diagram, double scale,
                                          DiagramPicture& picture)
{
    picture = DiagramPicture();
    QuietStatusPrompt quiet;
    ExportCopy copy(diagram.m_diagramKind, diagram.GetUuid());
    AX_Diagram* document = copy.Document();
    AX_DiagramView* view = document ? document->GetDiagramView() : nullptr;
    if (!view || !view->GetCanvas())
        return false;
    if (!document->LoadFromModel())
        return false;
    document->Refresh(true);
    if (scale <= 0.0)
        scale = 1.0;
    view->GetCanvas()->SetScale(scale, scale);

    PictureFile file;
    if (file.Path().empty())
        return false;
    view->SetExportMode(true);
    const bool drawn = document->ExportBitmap(file.Path(), wxBITMAP_TYPE_PNG, scale);
    view->SetExportMode(false);
    if (!drawn || !FileIo::ReadFile(file.Path(), picture.png) || picture.png.empty()) {
        picture = DiagramPicture();
        return false;
    }
    picture.width = document->GetExportWidth();
    picture.height = document->GetExportHeight();
    return true;
}
