#pragma once
// The document of one open diagram: the shapes drawn on its canvas, the
// identity of its diagram record in the model (uuid and kind), its settings
// (name, export file, display flags, layout limits, zoom, size,
// documentation) and the view that shows it. It draws the diagram with its
// frame label and line jumps, makes its size follow its contents, finds the
// containers new and moved shapes fall into, and writes its shapes into the
// model's diagram record and builds them back from it.

#include "shapes/ShapeServices.h"
#include "shapes_framework/wxDiagram.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AX_DiagramCommand;
class AX_DiagramView;
class MDiagram;
class MDiagramItem;
class MElement;

// The diagram's settings as the properties dialog edits them, in the
// document's field order.
struct AX_DiagramRec
{
    wxString name;
    bool defaultExportFile = true;
    wxString exportFile;
    bool hideDetails = false;
    bool dynamicSize = true;
    bool fitToPage = false;
    bool showRectangle = true;
    bool lockInners = false;
    int layoutMaxWidth = 0;
    int layoutSpacing = 0;
    int printZoom = 100;
    int inZoom = 100;
    int outZoom = 40;
    int currentZoom = 100;
    int width = 800;
    int height = 1100;
    wxString documentation;

    bool operator==(const AX_DiagramRec&) const = default;
};

// Whether the settings tell something else: the export file counts only
// where it is the diagram's own, since a default one is computed from the
// name.
bool SettingsDiffer(const AX_DiagramRec& one, const AX_DiagramRec& other);

class AX_Diagram : public wxDiagram, public IDiagramDocument
{
public:
    AX_Diagram(AX_DiagramView* view = nullptr, int kind = 1);
    // Deletes every shape the document holds.
    ~AX_Diagram() override;
    AX_Diagram(const AX_Diagram&) = delete;
    AX_Diagram& operator=(const AX_Diagram&) = delete;

    // --- drawing ---
    void Redraw(wxDC& dc) override;
    void Clear(wxDC& dc) override;
    // Shapes stay with the document until it is destroyed: loading adds to
    // what is there and never clears it.
    void DeleteAllShapes() override {}
    virtual void DrawPageBreaks(wxDC& dc);
    // The point near which line jumps are left out (null clears it).
    void SetJumpExclusionPoint(const wxRealPoint* point);
    virtual void RedrawForExport(wxDC& dc);
    virtual void TuneSizes();
    virtual void UpdateDynamicSize();
    // Every shape's texts built again from the model (element shapes twice,
    // the second time with their ports found).
    void RebuildTexts();
    // The texts of the shapes and lines whose element `shows` names built
    // again, as RebuildTexts builds them; false when the diagram has none.
    bool RebuildTextsShowing(const std::function<bool(const wxString&)>& shows);
    // After an undo or redo of the step: the texts built again, as
    // RebuildTexts builds them, of the shapes its records add, remove or
    // change and of the shapes of the elements they name, of those
    // elements' owners and of all they hold; with them the shapes that
    // hold those or that they hold, the lines attached to them and the ends
    // of those lines. False, and nothing built, when a record cannot say
    // what it touched: then every text has to be built again.
    bool RebuildTextsTouchedBy(const AX_DiagramCommand& command);
    // Whether every record of the command says what it touched: it adds,
    // removes or changes shapes, moves elements to another owner or deletes
    // elements.
    static bool TellsWhatItTouches(const AX_DiagramCommand& command);

    // --- picture export ---
    // Writes the diagram as a picture beside `path`: its folder, its name
    // without extension and the extension in lower case. "svg", and "emf" and
    // "wmf" (whose metafiles this platform has not) are written as SVG under
    // the name asked for; "bmp", "png", "jpg" and "tiff" as bitmaps at the
    // view's zoom. A failure is always reported, success only when asked.
    virtual bool Export(const wxString& path, const wxString& extension, bool showMessage);
    // The drawing as a bitmap file of the type at the scale (0: the view's
    // zoom in force, 1 without a view), on white with a 10-pixel margin;
    // its size is kept as the export size.
    virtual bool ExportBitmap(const wxString& file, wxBitmapType type, double scale);
    // The drawing as an SVG file at its own size with its pad.
    virtual bool ExportMetafile(const wxString& file);
    // The bounds of the drawing with the pad the picture file gets.
    virtual bool MeasureMetafile(int& minX, int& minY, int& maxX, int& maxY);
    // A PNG picture at the scale, drawn for output through the temporary
    // file (left for the caller to remove), as hexadecimal text with its
    // pixel size.
    virtual bool ExportToHex(wxString& hex, int& width, int& height, const wxString& temporaryFile,
                             double scale);
    int GetExportWidth() const { return m_exportWidth; }
    int GetExportHeight() const { return m_exportHeight; }

    // --- automatic layout ---
    // Arranges the highlighted shapes in generalization trees and rows
    // below the shapes that stay. What it moves is undone with `joined`, the
    // step that placed the shapes (an import, a drop), when given; else it is
    // an undo step of its own, "Layout".
    virtual bool AutoLayout(AX_DiagramCommand* joined = nullptr);
    int GetLayoutMaxWidth() const { return m_layoutMaxWidth; }
    int GetLayoutSpacing() const { return m_layoutSpacing; }

    // --- the model record ---
    // The diagram record of the uuid; a fallback record (kind 1, no name)
    // when the model has none.
    virtual MDiagram* GetModelDiagram() const;
    // The element owning the diagram record; a fallback package "err" when
    // there is none.
    virtual MElement* GetOwnerElement() const;
    virtual bool StoreToModel();
    virtual bool LoadFromModel();
    virtual bool WriteSettings(MDiagram& diagram);
    virtual bool ReadSettings(const MDiagram& diagram);

    // --- settings ---
    void GetSettings(AX_DiagramRec& settings);
    void SetSettings(const AX_DiagramRec& settings);
    wxString GetExportFile();
    void ComputeExportFile(const wxString& path);
    wxString GetKindName() const;
    void CopyZoomFromView();
    void ApplyZoomToView();

    const wxString& GetUuid() const { return m_uuid; }
    void SetUuid(const wxString& uuid) { m_uuid = uuid; }
    int GetKind() const { return m_kind; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    bool GetHideDetails() const { return m_hideDetails; }
    void SetHideDetails(bool hide) { m_hideDetails = hide; }
    bool IsModified() const { return m_modified; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool GetStoreOnClose() const { return m_storeOnClose; }
    void SetStoreOnClose(bool store) { m_storeOnClose = store; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    AX_DiagramView* GetDiagramView() const { return m_view; }
    void SetDiagramView(AX_DiagramView* view) { m_view = view; }
    // Records of shapes and lines this program cannot show, kept as read and
    // written back unchanged on every store.
    int GetKeptAsideCount() const { return static_cast<int>(m_keptAside.size()); }

    // --- containers ---
    bool IsInsideContainer(wxShape* container, wxShape* shape, double margin);
    bool IsNestedIn(wxShape* shape, wxShape* candidate);
    // The first shape in drawing order that shows the element: a model
    // shape, or a line of a relationship.
    wxShape* FindShapeByElementUuid(const wxString& uuid) const;

    // --- the document as the shapes see it ---
    bool IsReadOnly() const override { return m_readOnly; }
    int GetDiagramKind() const override { return m_kind; }
    bool IsCompact() const override { return m_hideDetails; }
    bool LocksInnerElements() const override { return m_lockInners; }
    void SetLockInners(bool lock) { m_lockInners = lock; }
    MDiagram* GetDiagramElement() const override;
    IDiagramView* GetView() const override;
    void SetModified(bool modified) override { m_modified = modified; }
    void Refresh(bool rebuildTexts) override;
    void RefreshChanges(bool rebuildTexts) override;
    wxShape* FindContainerAt(wxShape* shape, double x, double y, double margin) override;
    wxShape* GetTopContainer(wxShape* shape) override;
    void CollectInnerShapes(wxShape* container) override;
    void RebuildInnerShapes() override;

    // Whether a shape is written into the diagram record: not the labels,
    // handles and other parts rebuilt by the shapes they belong to.
    // Binds every sequence message read to the activation its record names
    // (the table maps message element uuids to those activation ids) and
    // gives create and destroy messages' targets their lifeline ends; false
    // when a message does not start at an object.
    bool BindMessages(const std::map<wxString, wxString>& focusTable);
    static bool IsStorableShape(const wxShape* shape);

    static void SetWhiteBackground(bool white) { s_whiteBackground = white; }
    static bool IsWhiteBackground() { return s_whiteBackground; }

protected:
    // The texts of the shapes built again as RebuildTexts builds them.
    void RebuildTextsOf(const std::vector<wxShape*>& shapes);
    // Deletes the shapes: owners first, so that each takes its labels and
    // handles with it, then whatever is left over.
    void DeleteOwnedShapes();

    wxString m_uuid;
    int m_kind;
    wxString m_name;
    bool m_defaultExportFile = true;
    wxString m_exportFile;
    bool m_hideDetails = false;
    bool m_dynamicSize = true;
    bool m_fitToPage = false;
    bool m_showRectangle = true;
    bool m_lockInners = false;
    int m_layoutMaxWidth = 0;
    int m_layoutSpacing = 0;
    int m_printZoom = 100;
    int m_inZoom = 100;
    int m_outZoom = 40;
    int m_currentZoom = 100;
    int m_width = 800;
    int m_height = 1100;
    wxString m_documentation;
    int m_exportWidth = 0;
    int m_exportHeight = 0;
    AX_DiagramView* m_view;
    bool m_modified = false;
    bool m_readOnly = false;
    bool m_storeOnClose = true;
    // Set while a load has not run to its end: storing what was half read
    // would lose the rest of the record.
    bool m_loadIncomplete = false;
    std::optional<wxRealPoint> m_jumpExclusion;
    std::vector<wxShape*> m_portShapes;
    std::vector<std::unique_ptr<MDiagramItem>> m_keptAside;

    static bool s_whiteBackground;

    wxDECLARE_CLASS(AX_Diagram);
};
