#include "diagrams/AX_Diagram.h"

#include "diagrams/AX_DiagramView.h"
#include "diagrams/AX_PrintPreview.h"
#include "diagrams/AX_Printout.h"
#include "model/AX_ConfigRec.h"
#include "model/AX_ModelManager.h"
#include "model/PathVariables.h"
#include "model/AX_TagPacker.h"
#include "model/MDiagram.h"
#include "model/MDiagramItem.h"
#include "model/MDiagramKind.h"
#include "model/MModel.h"
#include "model/MTextSieve.h"
#include "model/MUuidMap.h"
#include "model/OwnedTree.h"
#include "model/MPackage.h"
#include "shapes/AX_CommandProcessor.h"
#include "shapes/AX_ElementShape.h"
#include "shapes/AX_MLineShape.h"
#include "shapes/AX_MShape.h"
#include "shapes/AX_SwimlaneShape.h"
#include "shapes/AX_PartShape.h"
#include "shapes/AX_PortShape.h"
#include "shapes/AX_SymbolTable.h"
#include "shapes/AX_Settings.h"
#include "shapes_framework/OglFigures.h"
#include "shapes_framework/ShapeCanvasDC.h"
#include "shapes_framework/ShapeKindCast.h"
#include "shapes_framework/ShapeTextMeasurer.h"
#include "shapes_framework/wxControlPoint.h"
#include "shapes_framework/wxLineCrossing.h"
#include "shapes_framework/wxLineShape.h"
#include "shapes_framework/wxShape.h"
#include "shapes_framework/wxShapeCanvas.h"

#include <wx/dcclient.h>
#include <wx/filename.h>

#include <algorithm>
#include <bitset>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <cmath>

wxIMPLEMENT_CLASS(AX_Diagram, wxDiagram);

bool AX_Diagram::s_whiteBackground = false;

namespace {

// Actions of every kind (plain, accept event, time event, send signal).
bool IsActionKind(const wxShape* shape)
{
    const auto* element = dynamic_cast<const AX_ElementShape*>(shape);
    if (!element)
        return false;
    const int kind = element->GetSymbolKind();
    return kind == SymbolKind::Action || kind == SymbolKind::AcceptEventAction ||
           kind == SymbolKind::TimeEventAction || kind == SymbolKind::SendSignalAction;
}

// Guards against drawing and resizing calling themselves through a refresh.
bool g_redrawing = false;
bool g_resizing = false;

class ReentryGuard
{
public:
    explicit ReentryGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ReentryGuard() { m_flag = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    bool& m_flag;
};

const AX_ConfigRec& Config()
{
    static const AX_ConfigRec defaults;
    const AX_ConfigRec* current = AX_ConfigRec::Current();
    return current ? *current : defaults;
}

// Answers of lookups that find nothing, alive for the whole run and never
// filed in a model.
MDiagram& FallbackDiagram()
{
    static MDiagram diagram(1, wxString());
    return diagram;
}

MPackage& FallbackPackage()
{
    static MPackage package("err");
    return package;
}

wxString ExportExtension()
{
    wxString extension = Config().exportExt;
    if (extension.empty())
        return ".svg";
    if (!extension.StartsWith("."))
        extension.Prepend(".");
    return extension;
}

wxString WithoutTrailingSeparator(wxString path)
{
    while (!path.empty() && wxFileName::IsPathSeparator(path.Last()))
        path.RemoveLast();
    return path;
}

} // namespace

AX_Diagram::AX_Diagram(AX_DiagramView* view, int kind) : m_kind(kind), m_view(view)
{
    m_exportFile = WithoutTrailingSeparator(Config().exportDir) +
                   wxFileName::GetPathSeparator() + "Unknown";
    m_lockInners = Config().lockInners;
}

AX_Diagram::~AX_Diagram()
{
    DeleteOwnedShapes();
}

void AX_Diagram::DeleteOwnedShapes()
{
    const wxShapeList& shapes = *GetShapeList();
    for (;;) {
        auto owner = std::find_if(shapes.begin(), shapes.end(), [](const wxShape* shape) {
            return shape && IsStorableShape(shape) && !shape->GetParent();
        });
        if (owner == shapes.end())
            break;
        wxShape* shape = *owner;
        RemoveShape(shape);
        delete shape;
    }
    while (!shapes.empty()) {
        wxShape* shape = shapes.front();
        RemoveShape(shape);
        delete shape;
    }
}

bool AX_Diagram::IsStorableShape(const wxShape* shape)
{
    // The shapes a user selects are exactly those stored; labels, handles,
    // lifelines, stop marks and message arrows are rebuilt by their owners.
    return IsPrimaryShape(shape);
}

// --- drawing ---

void AX_Diagram::Redraw(wxDC& dc)
{
    if (g_redrawing)
        return;
    ReentryGuard guard(g_redrawing);
    if (!m_fitToPage && Config().showPHints && !IsDrawingForOutput())
        DrawPageBreaks(dc);
    // The lines whose jumps may fall into the area drawn, found on the way:
    // a line this pass found beyond the area has none there.
    std::vector<wxLineShape*> jumpLines;
    VisitShapes(
        [&](wxShape* shape) {
            if (!shape)
                return;
            auto* line = KindCast<wxLineShape>(shape);
            if (line && !line->GetLineControlPoints())
                line = nullptr;
            if (shape->GetParent() || !shape->IsShown() || !shape->GetCanvas()) {
                if (line)
                    jumpLines.push_back(line);
                return;
            }
            if (auto* node = KindCast<AX_MShape>(shape); node && !node->GetContainerId().empty())
                return;
            // Swimlanes lie under everything: the kinds that have them draw
            // them before this pass.
            if (!shape->GetDrawnWithDiagram() && KindCast<AX_SwimlaneShape>(shape)) {
                if (line)
                    jumpLines.push_back(line);
                return;
            }
            if (NeedsDrawing(shape)) {
                if (line)
                    jumpLines.push_back(line);
                shape->Draw(dc);
                NoteDrawn(shape);
            }
        },
        NeedsExtents());
    DrawControlPoints(dc);
    wxLineCrossings crossings;
    FindLineJumps(crossings, jumpLines, m_jumpExclusion ? &*m_jumpExclusion : nullptr,
                  GetDrawArea());
    DrawLineJumps(crossings, *this, dc, true);

    if (Config().showU2Rect && GetCanvas()) {
        const wxString label = DiagramKindAbbreviation(m_kind) + " " + m_name;
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        AX_Settings* settings = AX_Settings::Current();
        if (settings && settings->GetFont(AX_Settings::kNormalFont))
            dc.SetFont(*settings->GetFont(AX_Settings::kNormalFont));
        else
            dc.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)));
        dc.SetTextForeground(*wxBLACK);
        dc.SetTextBackground(IsDrawingForOutput() || !settings
                                 ? *wxWHITE
                                 : settings->GetColour(AX_Settings::kBackgroundColour));
        wxCoord w = 0;
        wxCoord h = 0;
        oglGetTextExtent(dc, label, &w, &h);
        const wxPoint frame[] = {{0, 0}, {0, h + 8}, {w + 10, h + 8}, {w + 18, h}, {w + 18, 0}};
        oglDrawPolygon(dc, 5, frame);
        // The label's text stands on the background as it is, whichever
        // shape drew last before it (a repaint of part of the window draws
        // only some); what is drawn after it finds the mode it found.
        const int mode = dc.GetBackgroundMode();
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.DrawText(label, 6, 4);
        dc.SetBackgroundMode(mode);
    }
}

void AX_Diagram::Clear(wxDC& dc)
{
    dc.Clear();
}

void AX_Diagram::DrawPageBreaks(wxDC& dc)
{
    // Dashed lines where the printed pages end, at the diagram's print
    // zoom, over the whole diagram and one page beyond its edges.
    if (!m_view)
        return;
    int pageWidth = 0;
    int pageHeight = 0;
    AX_Printout::GetPageSize(pageWidth, pageHeight);
    if (pageWidth <= 50 || pageHeight <= 50)
        return;
    double scale = m_printZoom / 100.0;
    AX_Printout::QuantizeZoom(scale);
    const int pw = static_cast<int>(pageWidth / scale);
    const int ph = static_cast<int>(pageHeight / scale);
    dc.SetPen(*wxThePenList->FindOrCreatePen(*wxLIGHT_GREY, 1, wxPENSTYLE_SHORT_DASH));
    const int lastY = (m_height / ph + 1) * ph;
    const int lastX = (m_width / pw + 1) * pw;
    for (int x = pw; x <= lastX; x += pw)
        dc.DrawLine(x, 0, x, lastY + 10);
    for (int y = ph; y <= lastY; y += ph)
        dc.DrawLine(0, y, lastX + 10, y);
}

void AX_Diagram::SetJumpExclusionPoint(const wxRealPoint* point)
{
    if (point)
        m_jumpExclusion = *point;
    else
        m_jumpExclusion.reset();
}

void AX_Diagram::RedrawForExport(wxDC& dc)
{
    for (wxShape* shape : *GetShapeList())
        if (shape && !shape->GetParent() && shape->IsShown())
            shape->Draw(dc);
    wxLineCrossings crossings;
    FindLineJumps(crossings, *this, nullptr);
    DrawLineJumps(crossings, *this, dc, true);
}

void AX_Diagram::RebuildTexts()
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    ShapeCanvasDC dc(canvas);
    m_portShapes.clear();
    std::vector<AX_ElementShape*> elements;
    for (wxShape* shape : *GetShapeList()) {
        if (!shape || !shape->GetCanvas())
            continue;
        shape->RebuildText();
        if (auto* element = KindCast<AX_ElementShape>(shape))
            elements.push_back(element);
    }
    AX_ElementShape::RebuildTexts(dc, elements);
}

bool AX_Diagram::RebuildTextsShowing(const std::function<bool(const wxString&)>& shows)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return false;
    std::vector<wxShape*> chosen;
    for (wxShape* shape : *GetShapeList()) {
        if (!shape || !shape->GetCanvas())
            continue;
        if (auto* node = KindCast<AX_MShape>(shape); node && shows(node->GetElementUuid()))
            chosen.push_back(shape);
        else if (auto* line = KindCast<AX_MLineShape>(shape);
                 line && shows(line->GetElementUuid()))
            chosen.push_back(shape);
    }
    if (chosen.empty())
        return false;
    RebuildTextsOf(chosen);
    return true;
}

void AX_Diagram::RebuildTextsOf(const std::vector<wxShape*>& shapes)
{
    ShapeCanvasDC dc(GetCanvas());
    std::vector<AX_ElementShape*> elements;
    for (wxShape* shape : shapes) {
        shape->RebuildText();
        if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
            elements.push_back(element);
    }
    AX_ElementShape::RebuildTexts(dc, elements);
}

namespace {

// The uuid of the element a shape shows, where it keeps it; null for shapes
// that show none (handles, labels).
const wxString* ElementUuidOf(const wxShape* shape)
{
    if (auto* node = KindCast<const AX_MShape>(shape))
        return &node->GetElementUuid();
    if (auto* line = KindCast<const AX_MLineShape>(shape))
        return &line->GetElementUuid();
    return nullptr;
}

// The number of the element uuid a shape shows, where it keeps one
// (AX_MShape::GetElementUuidKey); whether it does.
bool ElementUuidKeyOf(const wxShape* shape, std::size_t& key)
{
    if (auto* node = KindCast<const AX_MShape>(shape)) {
        key = node->GetElementUuidKey();
        return true;
    }
    if (auto* line = KindCast<const AX_MLineShape>(shape)) {
        key = line->GetElementUuidKey();
        return true;
    }
    return false;
}

} // namespace

bool AX_Diagram::TellsWhatItTouches(const AX_DiagramCommand& command)
{
    // Any other record may change what shapes anywhere on the diagram show;
    // one that puts shapes at other places (a layout) lays out the lines of
    // shapes it does not name.
    return std::all_of(command.GetStates().begin(), command.GetStates().end(), [](const auto& state) {
        return !dynamic_cast<const AX_PlacesState*>(state.get()) &&
               (state->GetLiveShape() || state->GetSavedShape() ||
                dynamic_cast<const AX_OwnerChangeState*>(state.get()) ||
                dynamic_cast<const AX_ElementRemovalState*>(state.get()));
    });
}

bool AX_Diagram::RebuildTextsTouchedBy(const AX_DiagramCommand& command)
{
    if (!TellsWhatItTouches(command))
        return false;
    if (!GetCanvas())
        return true;
    // What the records name: the shapes they add, remove or change (a line
    // with its two ends), the elements of those shapes, and the elements
    // they move to another owner or delete; the owners they move between.
    using UuidSet = std::unordered_set<wxString, UuidTextHash>;
    UuidSet touched;
    UuidSet owners;
    std::unordered_set<const wxShape*> recorded;
    for (const auto& state : command.GetStates()) {
        const wxShape* shape = state->GetLiveShape() ? state->GetLiveShape() : state->GetSavedShape();
        if (shape) {
            recorded.insert(shape);
            if (const wxString* uuid = ElementUuidOf(shape))
                touched.insert(*uuid);
            if (auto* line = dynamic_cast<const wxLineShape*>(shape))
                for (const wxShape* end : {line->GetFrom(), line->GetTo()})
                    if (end)
                        recorded.insert(end);
        } else if (auto* move = dynamic_cast<const AX_OwnerChangeState*>(state.get())) {
            touched.insert(move->GetElementUuid());
            owners.insert(move->GetOldOwnerUuid());
            owners.insert(move->GetNewOwnerUuid());
        } else if (auto* removal = dynamic_cast<const AX_ElementRemovalState*>(state.get())) {
            touched.insert(removal->GetElementUuid());
        }
    }
    // The elements shown: the touched ones with all they hold, and their
    // owners, whose compartments list them.
    UuidSet shown = owners;
    const MModel* model = MModel::Current();
    for (const wxString& uuid : touched) {
        if (uuid.empty())
            continue;
        shown.insert(uuid);
        const MElement* element = model ? model->FindElement(uuid) : nullptr;
        if (!element)
            continue;
        shown.insert(element->GetOwnerUuid());
        VisitOwnedTree(*element, [&shown](const MElement& below) { shown.insert(below.GetUuid()); });
    }
    shown.erase(wxString());
    // Most shapes of a large diagram show none of them: the numbers of
    // their uuids turn those away without reading the uuids' text (equal
    // uuids have equal numbers; the text is still compared when a number
    // is among those shown).
    std::bitset<1024> shownKeys;
    for (const wxString& uuid : shown)
        shownKeys.set(wxShape::IdKeyOf(uuid) % shownKeys.size());
    const auto showsOne = [&shown, &shownKeys](const wxShape* shape) {
        std::size_t key = 0;
        if (!ElementUuidKeyOf(shape, key) || !shownKeys.test(key % shownKeys.size()))
            return false;
        const wxString* uuid = ElementUuidOf(shape);
        return uuid && !uuid->empty() && shown.count(*uuid) != 0;
    };

    std::vector<wxShape*> chosen;
    std::unordered_set<const wxShape*> picked;
    const auto pick = [&chosen, &picked](wxShape* shape) {
        if (shape && picked.insert(shape).second)
            chosen.push_back(shape);
    };
    VisitShapes([&](wxShape* shape) {
        if (shape && shape->GetCanvas() && (recorded.count(shape) != 0 || showsOne(shape)))
            pick(shape);
    });
    // Their neighbours: the shapes that hold them and that they hold, the
    // lines attached to them and the other ends of those lines.
    UuidSet containers;
    const size_t direct = chosen.size();
    for (size_t index = 0; index < direct; ++index) {
        wxShape* shape = chosen[index];
        for (wxShape* line : shape->GetLines()) {
            pick(line);
            if (auto* attached = dynamic_cast<wxLineShape*>(line)) {
                pick(attached->GetFrom());
                pick(attached->GetTo());
            }
        }
        if (auto* line = dynamic_cast<wxLineShape*>(shape)) {
            pick(line->GetFrom());
            pick(line->GetTo());
        }
        if (auto* node = dynamic_cast<AX_MShape*>(shape)) {
            for (wxShape* inner : node->GetInnerShapes())
                pick(inner);
            if (!node->GetContainerId().empty())
                containers.insert(node->GetContainerId());
        }
    }
    if (!containers.empty())
        VisitShapes([&](wxShape* shape) {
            if (shape && containers.count(shape->GetId()) != 0)
                pick(shape);
        });
    RebuildTextsOf(chosen);
    return true;
}

void AX_Diagram::Refresh(bool rebuildTexts)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    if (rebuildTexts)
        RebuildTexts();
    // The window paints again all it shows, of the diagram as it now is: a
    // paint draws just the shapes it shows.
    NoteShown();
    canvas->Refresh(false);
}

void AX_Diagram::RefreshChanges(bool rebuildTexts)
{
    wxShapeCanvas* canvas = GetCanvas();
    if (!canvas)
        return;
    if (rebuildTexts)
        RebuildTexts();
    canvas->RefreshChanges();
}

void AX_Diagram::TuneSizes()
{
    if (!m_view || !GetCanvas())
        return;
    std::vector<wxShape*> containers;
    VisitShapes([&containers](wxShape* shape) {
        auto* node = KindCast<AX_MShape>(shape);
        if (node && node->GetContainerId().empty() && !node->GetInnerShapes().empty() &&
            IsStorableShape(node))
            containers.push_back(node);
    });
    for (wxShape* container : containers)
        m_view->TuneContainerSize(container);
    GetCanvas()->RefreshChanges();
}

void AX_Diagram::UpdateDynamicSize()
{
    if (!m_dynamicSize || g_resizing)
        return;
    ReentryGuard guard(g_resizing);
    int maxRight = 0;
    int maxBottom = 0;
    VisitShapes([&maxRight, &maxBottom](wxShape* shape) {
        // Sizing handles come and go with the selection: the stored size
        // would otherwise depend on what happened to be selected.
        if (!shape || !shape->GetCanvas() || KindCast<wxLineShape>(shape) ||
            KindCast<wxControlPoint>(shape) || KindCast<AX_SwimlaneShape>(shape))
            return;
        double width = 0;
        double height = 0;
        shape->GetBoundingBoxMin(&width, &height);
        maxRight = std::max(maxRight, static_cast<int>(shape->GetX() + width / 2 + 50));
        maxBottom = std::max(maxBottom, static_cast<int>(shape->GetY() + height / 2 + 50));
    });
    const int width = std::max(maxRight, 800);
    const int height = std::max(maxBottom, 1100);
    if (width == m_width && height == m_height)
        return;
    AX_DiagramRec settings;
    GetSettings(settings);
    settings.width = width;
    settings.height = height;
    SetSettings(settings);
    if (m_view)
        m_view->ReapplyZoom();
    SetModified(true);
}

// --- the model record ---

MDiagram* AX_Diagram::GetModelDiagram() const
{
    AX_ModelManager* manager = ShapeModelManager();
    if (manager && !m_uuid.empty())
        if (auto* diagram = dynamic_cast<MDiagram*>(manager->FindElement(m_uuid)))
            return diagram;
    return &FallbackDiagram();
}

MDiagram* AX_Diagram::GetDiagramElement() const
{
    MDiagram* diagram = GetModelDiagram();
    return diagram == &FallbackDiagram() ? nullptr : diagram;
}

MElement* AX_Diagram::GetOwnerElement() const
{
    AX_ModelManager* manager = ShapeModelManager();
    const MDiagram* diagram = GetDiagramElement();
    if (manager && diagram)
        if (MElement* owner = manager->FindElement(diagram->GetOwnerUuid()))
            return owner;
    return &FallbackPackage();
}

IDiagramView* AX_Diagram::GetView() const
{
    return m_view;
}

bool AX_Diagram::WriteSettings(MDiagram& diagram)
{
    CopyZoomFromView();
    const wxString exportText = m_defaultExportFile ? wxString("?") : m_exportFile;
    diagram.SetName(m_name, true);
    diagram.m_diagramKind = m_kind;

    AX_TagPacker geometry;
    geometry.AddInt("width", m_width);
    geometry.AddInt("height", m_height);
    diagram.m_geometry = geometry.Serialize();

    AX_TagPacker zoom;
    zoom.AddInt("inZoom", m_inZoom);
    zoom.AddInt("outZoom", m_outZoom);
    zoom.AddInt("currZoom", m_currentZoom);
    diagram.m_zoom = zoom.Serialize();

    if (exportText == "?")
        diagram.RemoveTaggedValue("exportFile");
    else
        diagram.SetTagOrRemove("exportFile", exportText);

    // Only what differs from the usual values, so that a later change of
    // those settings reaches diagrams that never changed them.
    AX_TagPacker flags;
    if (m_hideDetails)
        flags.AddBool("hidedetails", true);
    if (!m_dynamicSize)
        flags.AddBool("dynasize", false);
    if (m_fitToPage)
        flags.AddBool("fittopage", true);
    if (!m_showRectangle)
        flags.AddBool("showrectangle", false);
    if (m_lockInners)
        flags.AddBool("lockinners", true);
    if (m_layoutMaxWidth > 0)
        flags.AddInt("laymaxwid", m_layoutMaxWidth);
    if (m_layoutSpacing > 0)
        flags.AddInt("layspacing", m_layoutSpacing);
    if (m_printZoom < 100)
        flags.AddInt("printzoom", m_printZoom);
    diagram.SetTagOrRemove("flags", flags.GetCount() ? flags.Serialize() : wxString());
    diagram.SetTagOrRemove("documentation", m_documentation);
    return true;
}

bool AX_Diagram::ReadSettings(const MDiagram& diagram)
{
    m_exportFile = "?";
    m_kind = diagram.m_diagramKind;
    m_name = diagram.GetName();

    AX_TagPacker geometry;
    geometry.Parse(diagram.m_geometry);
    geometry.GetInt("width", m_width);
    geometry.GetInt("height", m_height);
    AX_TagPacker zoom;
    zoom.Parse(diagram.m_zoom);
    zoom.GetInt("inZoom", m_inZoom);
    zoom.GetInt("outZoom", m_outZoom);
    zoom.GetInt("currZoom", m_currentZoom);

    wxString text;
    if (diagram.GetTag("exportFile", text))
        m_exportFile = text;

    m_layoutMaxWidth = 0;
    m_layoutSpacing = 0;
    if (diagram.GetTag("flags", text)) {
        AX_TagPacker flags;
        flags.Parse(text);
        auto readFlag = [&](const char* key, bool& field) {
            wxString value;
            if (flags.GetString(key, value))
                field = value == "true";
        };
        readFlag("hidedetails", m_hideDetails);
        readFlag("dynasize", m_dynamicSize);
        readFlag("fittopage", m_fitToPage);
        readFlag("showrectangle", m_showRectangle);
        readFlag("lockinners", m_lockInners);
        flags.GetInt("laymaxwid", m_layoutMaxWidth);
        flags.GetInt("layspacing", m_layoutSpacing);
        flags.GetInt("printzoom", m_printZoom);
    }
    if (m_layoutMaxWidth < 100)
        m_layoutMaxWidth = 0;
    if (m_layoutSpacing < 1)
        m_layoutSpacing = 0;

    if (diagram.GetTag("documentation", text))
        m_documentation = text;
    m_defaultExportFile = m_exportFile == "?";
    if (m_defaultExportFile)
        ComputeExportFile(m_exportFile);
    ApplyZoomToView();
    return true;
}

// --- settings ---

bool SettingsDiffer(const AX_DiagramRec& one, const AX_DiagramRec& other)
{
    AX_DiagramRec left = one;
    AX_DiagramRec right = other;
    if (left.defaultExportFile)
        left.exportFile.clear();
    if (right.defaultExportFile)
        right.exportFile.clear();
    return !(left == right);
}

void AX_Diagram::GetSettings(AX_DiagramRec& settings)
{
    ComputeExportFile(m_exportFile);
    settings.name = m_name;
    settings.defaultExportFile = m_defaultExportFile;
    settings.exportFile = m_exportFile;
    settings.hideDetails = m_hideDetails;
    settings.dynamicSize = m_dynamicSize;
    settings.fitToPage = m_fitToPage;
    settings.showRectangle = m_showRectangle;
    settings.lockInners = m_lockInners;
    settings.layoutMaxWidth = m_layoutMaxWidth;
    settings.layoutSpacing = m_layoutSpacing;
    settings.printZoom = m_printZoom;
    settings.inZoom = m_inZoom;
    settings.outZoom = m_outZoom;
    settings.currentZoom = m_currentZoom;
    settings.width = m_width;
    settings.height = m_height;
    settings.documentation = m_documentation;
}

void AX_Diagram::SetSettings(const AX_DiagramRec& settings)
{
    m_name = settings.name;
    m_defaultExportFile = settings.defaultExportFile;
    m_exportFile = settings.exportFile;
    m_hideDetails = settings.hideDetails;
    m_dynamicSize = settings.dynamicSize;
    m_fitToPage = settings.fitToPage;
    m_showRectangle = settings.showRectangle;
    m_lockInners = settings.lockInners;
    m_layoutMaxWidth = settings.layoutMaxWidth;
    m_layoutSpacing = settings.layoutSpacing;
    m_printZoom = settings.printZoom;
    m_inZoom = settings.inZoom;
    m_outZoom = settings.outZoom;
    m_currentZoom = settings.currentZoom;
    m_width = settings.width;
    m_height = settings.height;
    m_documentation = settings.documentation;
    ComputeExportFile(m_exportFile);
}

wxString AX_Diagram::GetExportFile()
{
    if (m_defaultExportFile)
        ComputeExportFile(m_exportFile);
    return m_exportFile;
}

void AX_Diagram::ComputeExportFile(const wxString& path)
{
    if (m_defaultExportFile) {
        wxString folder = Config().exportDir;
        if (AX_ModelManager* manager = ShapeModelManager(); manager && manager->GetModel())
            folder = manager->GetExportDirectory();
        // Without an export folder the picture goes beside the model's
        // file, never into the file system's root.
        if (WithoutTrailingSeparator(folder).empty())
            folder = ModelFolderOrHome();
        m_exportFile = WithoutTrailingSeparator(folder) + wxFileName::GetPathSeparator() +
                       m_name + ExportExtension();
        return;
    }
    m_exportFile = path;
    if (wxFileName(m_exportFile).GetExt().empty())
        m_exportFile += ExportExtension();
}

wxString AX_Diagram::GetKindName() const
{
    return DiagramKindName(m_kind);
}

void AX_Diagram::CopyZoomFromView()
{
    if (!m_view)
        return;
    m_inZoom = m_view->GetInZoom();
    m_outZoom = m_view->GetOutZoom();
    m_currentZoom = m_view->IsInZoomActive() ? m_inZoom : m_outZoom;
}

void AX_Diagram::ApplyZoomToView()
{
    if (!m_view)
        return;
    m_view->SetZooms(m_inZoom, m_outZoom, m_currentZoom == m_inZoom);
    m_view->ApplyZoomMode();
}

// --- containers ---

wxShape* AX_Diagram::FindContainerAt(wxShape* shape, double x, double y, double margin)
{
    if (!shape)
        return nullptr;
    // What does not depend on the candidate is worked out once: a move of
    // many shapes asks this for each of them.
    const wxString& shapeId = shape->GetId();
    const double cx = x > 0 ? x : shape->GetX();
    const double cy = y > 0 ? y : shape->GetY();
    double width = 0;
    double height = 0;
    shape->GetBoundingBoxMin(&width, &height);
    const double halfW = static_cast<int>(width * 0.5);
    const double halfH = static_cast<int>(height * 0.5);
    const double left = static_cast<int>(cx - halfW);
    const double right = static_cast<int>(cx + halfW);
    const double top = static_cast<int>(cy - halfH);
    const double bottom = static_cast<int>(cy + halfH);

    const wxShapeList& shapes = *GetShapeList();
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        wxShape* candidate = *it;
        // Only nodes hold shapes: lines, labels and handles, most of a large
        // diagram's list, are passed over before their extents are measured.
        if (!candidate || candidate->Selected() || !candidate->GetCanvas() ||
            candidate->GetParent() || !KindCast<AX_MShape>(candidate))
            continue;
        double candW = 0;
        double candH = 0;
        candidate->GetBoundingBoxMin(&candW, &candH);
        candW += margin;
        candH += margin;
        const double cLeft = static_cast<int>(candidate->GetX() - static_cast<int>(candW * 0.5));
        const double cRight = static_cast<int>(candidate->GetX() + static_cast<int>(candW * 0.5));
        const double cTop = static_cast<int>(candidate->GetY() - static_cast<int>(candH * 0.5));
        const double cBottom = static_cast<int>(candidate->GetY() + static_cast<int>(candH * 0.5));
        auto inside = [&](double px, double py) {
            return px > cLeft && px < cRight && py > cTop && py < cBottom;
        };
        if (!inside(cx, cy))
            continue;
        if (!inside(left, top) && !inside(left, bottom) && !inside(right, top) &&
            !inside(right, bottom))
            continue;
        if (candidate->GetId() == shapeId)
            continue;
        if (KindCast<AX_PortShape>(candidate) || KindCast<AX_PartShape>(candidate) ||
            IsActionKind(candidate))
            continue;
        if (auto* element = KindCast<AX_ElementShape>(candidate))
            if (element->m_lockInner || element->GetIconMode())
                continue;
        if (IsNestedIn(shape, candidate))
            continue;
        return candidate;
    }
    return nullptr;
}

bool AX_Diagram::IsInsideContainer(wxShape* container, wxShape* shape, double margin)
{
    if (!container || !shape || container == shape || !container->GetCanvas() ||
        container->GetParent() || !IsPrimaryShape(container) ||
        dynamic_cast<wxLineShape*>(container) || dynamic_cast<wxLineShape*>(shape))
        return false;
    if (auto* element = dynamic_cast<AX_ElementShape*>(container); element && element->GetIconMode())
        return false;
    double w = 0;
    double h = 0;
    shape->GetBoundingBoxMin(&w, &h);
    double cw = 0;
    double ch = 0;
    container->GetBoundingBoxMin(&cw, &ch);
    cw += margin;
    ch += margin;
    const double cLeft = container->GetX() - cw / 2;
    const double cRight = container->GetX() + cw / 2;
    const double cTop = container->GetY() - ch / 2;
    const double cBottom = container->GetY() + ch / 2;
    auto inside = [&](double px, double py) {
        return px > cLeft && px < cRight && py > cTop && py < cBottom;
    };
    const double x = shape->GetX();
    const double y = shape->GetY();
    if (!inside(x, y))
        return false;
    return inside(x - w / 2, y - h / 2) || inside(x - w / 2, y + h / 2) ||
           inside(x + w / 2, y - h / 2) || inside(x + w / 2, y + h / 2);
}

wxShape* AX_Diagram::GetTopContainer(wxShape* shape)
{
    auto* node = dynamic_cast<AX_MShape*>(shape);
    // A chain longer than the diagram loops.
    for (int rounds = GetCount() + 1; node && rounds > 0; --rounds) {
        if (node->GetContainerId().empty())
            return node;
        node = dynamic_cast<AX_MShape*>(FindShape(node->GetContainerId()));
    }
    return nullptr;
}

bool AX_Diagram::IsNestedIn(wxShape* shape, wxShape* candidate)
{
    auto* node = dynamic_cast<AX_MShape*>(candidate);
    for (int rounds = GetCount() + 1; node && shape && rounds > 0; --rounds) {
        const wxString& parentId = node->GetContainerId();
        if (parentId.empty())
            return false;
        if (parentId == shape->GetId())
            return true;
        node = dynamic_cast<AX_MShape*>(FindShape(parentId));
    }
    return false;
}

wxShape* AX_Diagram::FindShapeByElementUuid(const wxString& uuid) const
{
    for (wxShape* shape : *GetShapeList()) {
        if (auto* node = KindCast<AX_MShape>(shape)) {
            if (node->GetElementUuid() == uuid)
                return shape;
        } else if (auto* line = KindCast<AX_MLineShape>(shape);
                   line && line->GetElementUuid() == uuid) {
            return shape;
        }
    }
    return nullptr;
}

namespace {

// A node that stands on the canvas by itself (no parent shape): the shapes
// that hold inner shapes, and, ports excepted, the ones that may be held.
AX_MShape* FreeNode(wxShape* shape)
{
    auto* node = KindCast<AX_MShape>(shape);
    return node && node->GetCanvas() && !node->GetParent() ? node : nullptr;
}

} // namespace

void AX_Diagram::CollectInnerShapes(wxShape* container)
{
    auto* node = dynamic_cast<AX_MShape*>(container);
    if (!node)
        return;
    std::vector<wxShape*>& inner = node->GetInnerShapes();
    inner.clear();
    for (wxShape* shape : *GetShapeList()) {
        AX_MShape* candidate = FreeNode(shape);
        if (!candidate || candidate == node || dynamic_cast<AX_PortShape*>(candidate))
            continue;
        if (candidate->GetContainerId() == node->GetId())
            inner.push_back(candidate);
    }
}

void AX_Diagram::RebuildInnerShapes()
{
    // What CollectInnerShapes and CollectPorts give every container, found in
    // one walk over the list instead of one walk per container: shapes that
    // may be inner shapes and the ports, by the container id they name, each
    // in the list's order. The nodes that name no container, most of a
    // diagram's, are kept apart; the sieves hold the container ids named, so
    // that the many nodes that hold nothing are told so without a look-up.
    std::unordered_map<wxString, std::vector<AX_MShape*>> innerOf;
    std::vector<AX_MShape*> unheld;
    std::unordered_map<wxString, std::vector<AX_PortShape*>> portsOf;
    MTextSieve innerSieve;
    MTextSieve portSieve;
    std::vector<AX_MShape*> containers;
    VisitShapes([&](wxShape* shape) {
        auto* port = KindCast<AX_PortShape>(shape);
        if (port) {
            portsOf[port->GetContainerId()].push_back(port);
            portSieve.Mark(port->GetContainerId());
        }
        AX_MShape* node = FreeNode(shape);
        if (!node)
            return;
        // A port is never an inner shape, but may hold some like every node.
        containers.push_back(node);
        if (!port && node->GetContainerId().empty()) {
            unheld.push_back(node);
        } else if (!port) {
            innerOf[node->GetContainerId()].push_back(node);
            innerSieve.Mark(node->GetContainerId());
        }
    });
    static const std::vector<AX_MShape*> noInner;
    static const std::vector<AX_PortShape*> noPorts;
    // Whether this diagram is a document (every canvas that reaches the
    // question shows this diagram): asked once, not for each shape, as it
    // is a cast across the class tree.
    std::optional<bool> isDocument;
    for (AX_MShape* node : containers) {
        const wxString& id = node->GetId();
        const std::vector<AX_MShape*>* candidates = &noInner;
        if (id.empty()) {
            candidates = &unheld;
        } else if (!innerOf.empty() && innerSieve.MayHold(id)) {
            if (const auto inner = innerOf.find(id); inner != innerOf.end())
                candidates = &inner->second;
        }
        std::vector<wxShape*>& own = node->GetInnerShapes();
        own.clear();
        for (AX_MShape* candidate : *candidates)
            if (candidate != node)
                own.push_back(candidate);
        auto* element = KindCast<AX_ElementShape>(node);
        if (!element)
            continue;
        wxShapeCanvas* canvas = element->GetCanvas();
        if (canvas->GetDiagram() != this) {
            element->CollectPorts();
            continue;
        }
        if (!isDocument)
            isDocument = DiagramDocumentOf(canvas) != nullptr;
        if (!*isDocument)
            continue;
        const auto ports = !portsOf.empty() && portSieve.MayHold(element->GetId())
                               ? portsOf.find(element->GetId())
                               : portsOf.end();
        // A shape without ports, before and after, that holds nothing has
        // nothing to take or to place on its border.
        if (ports == portsOf.end() && element->GetPorts().empty() && own.empty())
            continue;
        element->TakePorts(ports == portsOf.end() ? noPorts : ports->second);
    }
}
