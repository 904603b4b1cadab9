// Writing an open diagram as a picture file or as hexadecimal PNG text: the
// document's own drawing, measured and rendered through the picture helpers.

#include "diagrams/AX_Diagram.h"

#include "diagrams/AX_DiagramView.h"
#include "diagrams/DiagramPicture.h"
#include "platform/CharacterRule.h"
#include "platform/FileIo.h"
#include "platform/Prompt.h"
#include "shapes/ShapeServices.h"
#include "shapes_framework/wxControlPoint.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>

#include <vector>

namespace {

constexpr const char* kPictureTitle = "Korvanta Software";

// Tested in order; the row of the lower-case extension says how it is written.
struct ExportType
{
    const char* extension;
    // True sends the type to ExportMetafile, and bitmapType is then not read.
    bool svg;
    wxBitmapType bitmapType;
};
const ExportType kExportTypes[] = {
    {"svg", true, wxBITMAP_TYPE_INVALID},  {"emf", true, wxBITMAP_TYPE_INVALID},
    {"wmf", true, wxBITMAP_TYPE_INVALID},  {"bmp", false, wxBITMAP_TYPE_BMP},
    {"png", false, wxBITMAP_TYPE_PNG},     {"jpg", false, wxBITMAP_TYPE_JPEG},
    {"tiff", false, wxBITMAP_TYPE_TIFF},
};

// The comparison is case-sensitive and exact, so the caller lowers the extension first. A spelling
// without its own row, such as "jpeg" or "tif", gives null and counts as unsupported.
const ExportType* FindExportType(const wxString& extension)
{
    for (const ExportType& row : kExportTypes)
        if (extension == row.extension)
            return &row;
    return nullptr;
}

// The drawing of a document as its export sees it: the selection's sizing
// handles belong to the screen, not to the picture.
PictureDrawing DocumentDrawing(AX_Diagram& diagram)
{
    // The drawing holds the diagram by reference, so it must not outlive it. It may run more than
    // once for one picture, and each run puts the handles back.
    return [&diagram](wxDC& dc) {
        std::vector<wxShape*> hidden;
        for (wxControlPoint* handle : diagram.ControlPoints())
            if (handle->IsShown()) {
                // Only handles that were visible are remembered, so one that was already hidden is
                // not shown by the loop after the drawing.
                handle->Show(false);
                hidden.push_back(handle);
            }
        diagram.Redraw(dc);
        for (wxShape* shape : hidden)
            shape->Show(true);
    };
}

// The bitmap in the file format of the type, through the file layer.
bool SaveBitmap(const wxBitmap& bitmap, const wxString& file, wxBitmapType type)
{
    wxImage image = bitmap.ConvertToImage();
    // Without a registered image handler for the type the bitmap cannot be encoded; giving up here
    // leaves a file already at that path untouched.
    if (!image.IsOk() || !wxImage::FindHandler(type))
        return false;
    // The picture is encoded in memory first, so the file is replaced only once the complete bytes
    // exist.
    wxMemoryOutputStream stream;
    if (!image.SaveFile(stream, type))
        return false;
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return !bytes.empty() && FileIo::ReplaceFile(file, bytes, FileIo::kExportRoad);
}

// Switches a view to drawing for output for the lifetime of the object (no
// page breaks, white background); an enclosing scope keeps its mode.
class ExportModeScope
{
public:
    // Remembers whether output mode was already on. When ExportToHex calls ExportBitmap, the inner
    // scope finds it on and leaves it alone, so the mode lasts until the outer scope ends. A null
    // view makes the scope do nothing.
    explicit ExportModeScope(AX_DiagramView* view) : m_view(view), m_was(IsExportMode())
    {
        if (m_view && !m_was)
            m_view->SetExportMode(true);
    }
    ~ExportModeScope()
    {
        if (m_view && !m_was)
            m_view->SetExportMode(false);
    }
    // A copy would switch the mode off at its own end, while the first scope still needs it.
    ExportModeScope(const ExportModeScope&) = delete;
    ExportModeScope& operator=(const ExportModeScope&) = delete;

private:
    AX_DiagramView* m_view;
    bool m_was;
};

} // namespace

bool AX_Diagram::Export(const wxString& path, const wxString& extension, bool showMessage)
{
    const wxString lower = extension.Lower();
    const wxFileName asked(path);
    // The extension asked for replaces the one in the path: "plans/house.old" exported as "PNG"
    // goes to "plans/house.png".
    const wxString target =
        asked.GetPath() + wxFileName::GetPathSeparator() + asked.GetName() + "." + lower;
    // Cleared so that a failed export does not leave the size of an earlier picture.
    // ExportMetafile does not set them, so they stay 0 after a vector export.
    m_exportWidth = 0;
    m_exportHeight = 0;

    bool done = false;
    if (const ExportType* type = FindExportType(lower)) {
        // The scale 0.0 tells ExportBitmap to use the view's current zoom.
        done = type->svg ? ExportMetafile(target) : ExportBitmap(target, type->bitmapType, 0.0);
    } else {
        Prompt().MessageBox("Cannot export to unsupported file type.", "Problem",
                            wxOK | wxICON_EXCLAMATION);
    }
    const wxString message = "File: " + CharacterRule::VisibleName(target);
    // A failure is reported even when showMessage is false; the flag silences only the success
    // message.
    if (!done)
        Prompt().MessageBox(message, "Diagram Export Failed", wxOK | wxICON_EXCLAMATION);
    else if (showMessage)
        Prompt().MessageBox(message, "Diagram Exported", wxOK | wxCENTRE);
    return done;
}

bool AX_Diagram::ExportBitmap(const wxString& file, wxBitmapType type, double scale)
{
    if (!GetCanvas())
        return false;
    // Zero stands for "as zoomed in the view": a zoom of 50 percent gives 0.5, and without a view
    // the scale is 1.0. Other values are used as given.
    if (scale == 0.0) {
        scale = 1.0;
        if (m_view)
            scale = (m_view->IsInZoomActive() ? m_view->GetInZoom() : m_view->GetOutZoom()) / 100.0;
    }
    ExportModeScope output(m_view);
    wxBitmap bitmap;
    wxSize size;
    if (!RenderPicture(DocumentDrawing(*this), scale, bitmap, size)) {
        Prompt().MessageBox(
            wxString::Format("Cannot allocate export bitmap (%dx%d)", size.x, size.y), "Problem",
            wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // Set before the file is written, because ExportToHex takes its width and height from here.
    m_exportWidth = size.x;
    m_exportHeight = size.y;
    return SaveBitmap(bitmap, file, type);
}

// Measures under the same conditions as ExportMetafile writes: output mode on and a white
// background, with the former background setting put back afterwards. Without a canvas the four
// results are left unchanged.
bool AX_Diagram::MeasureMetafile(int& minX, int& minY, int& maxX, int& maxY)
{
    if (!GetCanvas())
        return false;
    ExportModeScope output(m_view);
    const bool white = IsWhiteBackground();
    SetWhiteBackground(true);
    const wxPoint extent = MeasureDrawing(DocumentDrawing(*this));
    SetWhiteBackground(white);
    const int pad = SvgPad(extent);
    // The area starts at the origin and the padding is added only right and below: an extent of
    // 200 by 100 with a pad of 10 gives 210 by 110.
    minX = 0;
    minY = 0;
    maxX = extent.x + pad;
    maxY = extent.y + pad;
    return true;
}

bool AX_Diagram::ExportMetafile(const wxString& file)
{
    if (!GetCanvas())
        return false;
    ExportModeScope output(m_view);
    const bool white = IsWhiteBackground();
    SetWhiteBackground(true);
    const bool written = WritePictureSvg(DocumentDrawing(*this), file, kPictureTitle);
    SetWhiteBackground(white);
    return written;
}

bool AX_Diagram::ExportToHex(wxString& hex, int& width, int& height,
                             const wxString& temporaryFile, double scale)
{
    // Emptied first and filled only by the last step, so hex is empty after each failure. Width
    // and height are set as soon as the bitmap is written, so they can hold values although
    // reading the file back failed.
    hex.clear();
    if (!m_view)
        return false;
    BusyScope busy;
    ExportModeScope output(m_view);
    m_exportWidth = 0;
    m_exportHeight = 0;
    if (!ExportBitmap(temporaryFile, wxBITMAP_TYPE_PNG, scale)) {
        Prompt().MessageBox("Exporting to temporary bitmap failed!\nFile: " +
                                CharacterRule::VisibleName(temporaryFile),
                            "Bitmap Export Failed", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    width = m_exportWidth;
    height = m_exportHeight;
    if (!wxFileExists(temporaryFile))
        return false;
    // The size is taken before reading so that it can be checked against the bytes read; a short
    // read fails that check too. The temporary file is not removed here.
    const wxULongLong length = wxFileName::GetSize(temporaryFile);
    std::string bytes;
    if (length == wxInvalidSize || !FileIo::ReadFile(temporaryFile, bytes))
        return false;
    // A file that grew while it was read is not the picture just made.
    if (bytes.size() != length.GetValue()) {
        Prompt().MessageBox(wxString::Format("Reading file failed at byte %d",
                                             static_cast<int>(bytes.size())),
                            "ExportToHex failed", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    hex = HexLines(bytes);
    return true;
}
