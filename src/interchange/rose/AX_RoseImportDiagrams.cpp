// The diagram side of the Rose import: every view of a diagram becomes a node
// or line record carrying the layout texts that the diagram's shapes store.
// Nothing here needs a window; where a line's ends need the shapes' sizes the
// record is marked for the opening diagram to finish.

#include "interchange/rose/AX_RoseImport.h"
#include "interchange/rose/RoseRecordPoints.h"

#include "model/AX_TagPacker.h"
#include "model/MAssociation.h"
#include "model/MDiagram.h"
#include "model/MDiagramElement.h"
#include "model/MDiagramLine.h"
#include "model/MModel.h"
#include "persistence/XmiVocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Tested in order; the first row whose class matches makes the record.
struct ViewRow
{
    const char* classWord;
    const char* viewCode;
    bool line;
    int lineKind;
};
constexpr ViewRow kViews[] = {
    {"ClassView", "VClass", false, 0},
    {"UseCaseView", "VUseCase", false, 0},
    {"CategoryView", "VPackage", false, 0},
    {"NoteView", "VNote", false, 0},
    {"Label", "VText", false, 0},
    {"InterObjView", "VObject", false, 0},
    {"StateView", "VState", false, 0},
    {"DecisionView", "VChoice", false, 0},
    {"ModView", "VComponent", false, 0},
    {"DependencyView", "VRelationship", true, 2},
    {"UsesView", "VRelationship", true, 2},
    {"ModVisView", "VRelationship", true, 2},
    {"ImportView", "VRelationship", true, 2},
    {"InheritView", "VRelationship", true, 6},
    // The shared part of several generalization lines that end in one
    // triangle: it is joined to each of them and not drawn by itself.
    {"InheritTreeView", "VRelationship", true, 6},
    {"RealizeView", "VRelationship", true, 7},
    {"AssociationViewNew", "VRelationship", true, 3},
    {"InterMessView", "VMessage", true, 8},
    {"SelfMessView", "VMessage", true, 9},
    {"TransView", "VTransition", true, 13},
    {"SelfTransView", "VTransition", true, 13},
};

constexpr int kMessageToSelf = 9;
constexpr int kReturnMessage = 10;

AX_TagPacker Unpack(const wxString& text)
{
    AX_TagPacker packer;
    packer.Parse(text);
    return packer;
}

// A packed text of names and whole numbers, as the tag packer writes it: the
// layouts and points of the records are made this way for every view, so
// they are written straight into one text. No name or number holds a
// separator that would need an escape.
class WholeNumberText
{
public:
    WholeNumberText& Int(std::string_view name, int value)
    {
        Name(name);
        Number(value);
        return *this;
    }
    // A number with two decimals, as "%.2f" writes a whole one.
    WholeNumberText& Real(std::string_view name, int value)
    {
        Name(name);
        Number(value);
        m_text += ".00";
        return *this;
    }
    // "(x.00,y.00)"
    WholeNumberText& RealPair(std::string_view name, int x, int y)
    {
        Name(name);
        m_text += '(';
        Number(x);
        m_text += ".00,";
        Number(y);
        m_text += ".00)";
        return *this;
    }
    // A point named "p" and its index.
    WholeNumberText& Point(int index, int x, int y)
    {
        char name[16] = "p";
        const auto end = std::to_chars(name + 1, name + sizeof name, index).ptr;
        return RealPair(std::string_view(name, static_cast<size_t>(end - name)), x, y);
    }
    bool empty() const { return m_text.empty(); }
    MText ToText() const { return MText::FromUtf8(m_text.data(), m_text.size()); }
    wxString ToString() const { return wxString::FromAscii(m_text.data(), m_text.size()); }

private:
    void Name(std::string_view name)
    {
        if (!m_text.empty())
            m_text += ';';
        m_text += name;
        m_text += '=';
    }
    void Number(int value)
    {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_text.append(digits, end);
    }

    std::string m_text;
};

// The number of a record's layout entry, cut to a whole number; `fallback`
// when there is none. The first entry of that name counts, as for the tag
// packer; the layouts read here are written by this import.
int LayoutInt(const MDiagramItem& record, std::string_view name, int fallback = 0)
{
    if (record.m_geometry.empty())
        return fallback;
    const char* text = record.m_geometry.AsciiData();
    if (!text) {
        double value = fallback;
        Unpack(record.m_geometry).GetReal(wxString::FromAscii(name.data(), name.size()), value);
        return static_cast<int>(value);
    }
    const std::string_view layout(text, record.m_geometry.length());
    size_t at = 0;
    while (at < layout.size()) {
        size_t end = layout.find(';', at);
        if (end == std::string_view::npos)
            end = layout.size();
        const std::string_view entry = layout.substr(at, end - at);
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=') {
            double value = 0.0;
            const std::string_view number = entry.substr(name.size() + 1);
            std::from_chars(number.data(), number.data() + number.size(), value);
            return static_cast<int>(value);
        }
        at = end + 1;
    }
    return fallback;
}

wxString Tag(const MElement& element, const wxString& name)
{
    wxString value;
    element.GetTag(name, value);
    return value;
}

// The names of the records' tags, made once: every record sets and reads
// some of them.
struct RecordTagNames
{
    const wxString flags = "flags";
    const wxString parentView = "____k_owneruuid";
    const wxString contents = "contents";
    const wxString sourceId = "sourceId";
    const wxString targetId = "targetId";
    const wxString straight = "straight";
    const wxString controlPoints = "controlpoints";
    // The role quids of an association line whose association was not
    // read yet.
    const wxString firstRole = "____k_role1";
    const wxString secondRole = "____k_role2";
    // Set while an association line is read when its first role, whose
    // points come first, is the association's second end.
    const wxString pointsFromTarget = "____k_pointsfromtarget";
    // A generalization line drawn into a shared inheritance tree names the
    // tree's view; the tree view itself is marked while it is read.
    const wxString drawSupplier = "____k_drawsupplier";
    const wxString inheritTree = "____k_inherittree";
    // A class view's compartments the file hides, whatever else it says of
    // them, and a view that sizes itself to its texts.
    const wxString attributesSuppressed = "____k_noattributes";
    const wxString operationsSuppressed = "____k_nooperations";
    const wxString autoResize = "____k_autoresize";
    const wxString sized = "____k_sized";
    const wxString originAttachment = "____k_origin";
    const wxString terminalAttachment = "____k_terminal";
    const wxString synchType = "synchtype";
    const wxString lifelinePositions = "lfpos";
    const wxString needAdjust = "___K_need_adjust";
    // Where the file draws the role and multiplicity labels of an
    // association line, by the line's label region ("p3" to "p6"): the
    // opening diagram puts them there.
    const wxString labelPlaces = "___K_label_places";
    // The value of the tags that are set or not.
    const wxString set = "X";
    const wxString messageShape = "AX_MessageShape";
};

const RecordTagNames& Tags()
{
    static const RecordTagNames s_names;
    return s_names;
}

// Turns a line record's stored points round, for a line whose ends swap.
void ReverseControlPoints(MDiagramItem& record)
{
    wxString text;
    if (!record.GetTag(Tags().controlPoints, text) || text.empty())
        return;
    AX_TagPacker read;
    read.Parse(text);
    std::vector<wxString> values;
    for (const AX_TagPacker::Entry* entry = read.First(); entry; entry = read.Next())
        values.push_back(entry->GetValue());
    AX_TagPacker reversed;
    int index = 0;
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        reversed.Add(wxString::Format("p%d", index++), *it);
    record.SetTag(Tags().controlPoints, reversed.Serialize());
}

// A line record's stored points, start to end, as whole numbers.
std::vector<PetalPoint> ControlPointsOf(const MDiagramItem& record)
{
    std::vector<PetalPoint> points;
    for (const MPoint& point : RecordControlPoints(record))
        points.push_back({static_cast<int>(point.x), static_cast<int>(point.y)});
    return points;
}

// True when `point` lies on the segment from `from` to `to`, within the one
// unit that rounding to whole coordinates in both directions may cost.
bool LiesOnSegment(const PetalPoint& point, const PetalPoint& from, const PetalPoint& to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length < 1.0)
        return std::hypot(point.x - from.x, point.y - from.y) <= 1.5;
    const double along = ((point.x - from.x) * dx + (point.y - from.y) * dy) / length;
    const double across = std::fabs((point.x - from.x) * dy - (point.y - from.y) * dx) / length;
    return across <= 1.5 && along >= -1.5 && along <= length + 1.5;
}

// True when the point lies on the border of the node record's box (its
// layout's centre and size), within the unit that scaling and cutting to
// whole coordinates may cost on each side.
bool LiesOnBoxEdge(const PetalPoint& point, const MDiagramItem& node)
{
    const double x = LayoutInt(node, "x");
    const double y = LayoutInt(node, "y");
    const double halfWidth = LayoutInt(node, "width") / 2.0;
    const double halfHeight = LayoutInt(node, "height") / 2.0;
    constexpr double kSlack = 1.5;
    if (halfWidth < kSlack || halfHeight < kSlack)
        return false;
    const double dx = std::fabs(point.x - x);
    const double dy = std::fabs(point.y - y);
    const bool onSide = std::fabs(dx - halfWidth) <= kSlack && dy <= halfHeight + kSlack;
    const bool onTopOrBottom = std::fabs(dy - halfHeight) <= kSlack && dx <= halfWidth + kSlack;
    return onSide || onTopOrBottom;
}

// Whether the node record's shape keeps the size its layout gives: its
// flags turn sizing to its texts off.
bool KeepsItsSize(const MDiagramItem& node)
{
    wxString flags;
    if (!node.GetTag(wxS("flags"), flags))
        return false;
    bool autosize = true;
    AX_TagPacker packer;
    packer.Parse(flags);
    packer.GetBool("autosize", autosize);
    return !autosize;
}

// The class words of the views and labels that the import tells apart,
// made once: they are compared for every property of a view.
struct ViewClassNames
{
    const wxString stateView = "StateView";
    const wxString noteView = "NoteView";
    const wxString interObjView = "InterObjView";
    const wxString categoryView = "CategoryView";
    const wxString label = "Label";
    const wxString itemLabel = "ItemLabel";
    const wxString classView = "ClassView";
    const wxString useCaseView = "UseCaseView";
    const wxString inheritTreeView = "InheritTreeView";
    const wxString associationViewNew = "AssociationViewNew";
    const wxString roleView = "RoleView";
    const wxString interMessView = "InterMessView";
    const wxString selfMessView = "SelfMessView";
    const wxString segLabel = "SegLabel";
};

const ViewClassNames& Views()
{
    static const ViewClassNames s_names;
    return s_names;
}

// The properties of views and their labels that the import reads, by their
// own names.
enum class ViewProperty
{
    Other,
    quidu,
    icon,
    IncludeAttribute,
    IncludeOperation,
    SuppressAttribute,
    SuppressOperation,
    autoResize,
    drawSupplier,
    Parent_View,
    width,
    height,
    supplier,
    client,
    line_style,
    label,
    anchor,
    nlines,
};

ViewProperty ViewPropertyOf(const wxString& name)
{
    static const std::unordered_map<wxString, ViewProperty> s_properties = {
        {"quidu", ViewProperty::quidu},
        {"icon", ViewProperty::icon},
        {"IncludeAttribute", ViewProperty::IncludeAttribute},
        {"IncludeOperation", ViewProperty::IncludeOperation},
        {"SuppressAttribute", ViewProperty::SuppressAttribute},
        {"SuppressOperation", ViewProperty::SuppressOperation},
        {"autoResize", ViewProperty::autoResize},
        {"drawSupplier", ViewProperty::drawSupplier},
        {"Parent_View", ViewProperty::Parent_View},
        {"width", ViewProperty::width},
        {"height", ViewProperty::height},
        {"supplier", ViewProperty::supplier},
        {"client", ViewProperty::client},
        {"line_style", ViewProperty::line_style},
        {"label", ViewProperty::label},
        {"anchor", ViewProperty::anchor},
        {"nlines", ViewProperty::nlines},
    };
    const auto found = s_properties.find(name);
    return found == s_properties.end() ? ViewProperty::Other : found->second;
}

// The label region of an association line for a role label of the file:
// the role's name (anchor 1) or multiplicity (anchor 2) at the line's start
// or end; -1 for any other label.
int RoleLabelRegion(int anchor, bool atTarget)
{
    if (anchor == 1)
        return atTarget ? 6 : 4;
    if (anchor == 2)
        return atTarget ? 5 : 3;
    return -1;
}

// The label places text with the places of the line's two ends exchanged.
wxString SwapLabelPlaceEnds(const wxString& text)
{
    AX_TagPacker read;
    read.Parse(text);
    static const wxString kSwapped[][2] = {{"p3", "p5"}, {"p4", "p6"}, {"p5", "p3"}, {"p6", "p4"}};
    AX_TagPacker swapped;
    for (const AX_TagPacker::Entry* entry = read.First(); entry; entry = read.Next()) {
        wxString name = entry->GetName();
        for (const auto& pair : kSwapped)
            if (name == pair[0]) {
                name = pair[1];
                break;
            }
        swapped.Add(name, entry->GetValue());
    }
    return swapped.Serialize();
}

} // namespace

// The two roles of an association view each run from the point where they
// meet to their class; read in a row (the first one reversed) they give the
// line with the meeting point twice. That point is kept once, and not at all
// where it only splits a straight segment, so a line exported and imported
// again keeps its bends, no more.
std::vector<PetalPoint> AX_RoseImport::JoinRolePoints(const std::deque<PetalPoint>& read)
{
    std::vector<PetalPoint> joined;
    std::vector<size_t> meetings;
    for (const PetalPoint& point : read) {
        if (!joined.empty() && joined.back() == point) {
            meetings.push_back(joined.size() - 1);
            continue;
        }
        joined.push_back(point);
    }
    for (size_t i = meetings.size(); i-- > 0;) {
        const size_t at = meetings[i];
        if (at > 0 && at + 1 < joined.size() && LiesOnSegment(joined[at], joined[at - 1], joined[at + 1]))
            joined.erase(joined.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return joined;
}

wxString AX_RoseImport::ContentsText(const wxString& value)
{
    // The line break that ends the last line of a "|" block belongs to the
    // notation: a note's text read back from a file written here would
    // otherwise gain an empty last line.
    wxString text = LineFeedText(value);
    if (text.EndsWith(wxS("\n")))
        text.RemoveLast();
    return text;
}

wxString AX_RoseImport::WrapText(const wxString& text, int width)
{
    // A line break of the text starts a new line as one of the wrap's own
    // does, and none is added where the text breaks already: a note wrapped
    // once (and written out and read back) is not broken again, and gains no
    // empty lines.
    const auto isBreak = [](wxUniChar c) { return c == '\r' || c == '\n'; };
    wxString wrapped;
    int counter = 1;
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar first = text[i];
        wrapped += first;
        if (isBreak(first)) {
            counter = 1;
            continue;
        }
        if (counter >= width) {
            // Up to and including the next blank, then a new line.
            wxUniChar last = first;
            while (++i < length) {
                last = text[i];
                wrapped += last;
                if (last == ' ' || last == '\t' || isBreak(last))
                    break;
            }
            // Nothing follows at the text's end: a line as long as the width
            // gains no break (and no empty last line).
            const bool breaksAlready =
                i + 1 >= length || isBreak(last) || isBreak(text[i + 1]);
            if (!breaksAlready)
                wrapped += '\n';
            counter = 1;
            continue;
        }
        ++counter;
    }
    return wrapped;
}

MElement* AX_RoseImport::MakeRecord(const wxString& classWord, PetalMade& kind)
{
    // Every view class of the table by its name, with the shape class and
    // symbol kind of its view code, made once.
    struct View
    {
        const ViewRow* row;
        wxString shapeClass;
        int symbolKind;
    };
    static const std::unordered_map<wxString, View> s_views = [] {
        std::unordered_map<wxString, View> views;
        for (const ViewRow& row : kViews) {
            const wxString code = wxString::FromAscii(row.viewCode);
            views.emplace(wxString::FromAscii(row.classWord),
                          View{&row, ViewCodeToShapeClass(code), ViewCodeToSymbolKind(code)});
        }
        return views;
    }();
    const auto found = s_views.find(classWord);
    if (found == s_views.end())
        return nullptr;
    const View& view = found->second;
    std::unique_ptr<MDiagramItem> record;
    if (view.row->line) {
        auto line = std::make_unique<MDiagramLine>(wxString());
        line->m_lineKind = static_cast<unsigned char>(view.row->lineKind);
        kind = PetalMade::LineRecord;
        record = std::move(line);
    } else {
        auto node = std::make_unique<MDiagramElement>(wxString());
        node->m_symbolKind = view.symbolKind;
        kind = PetalMade::NodeRecord;
        record = std::move(node);
    }
    record->m_shapeClass = view.shapeClass;
    record->m_order = m_sequence++;
    if (classWord == Views().inheritTreeView)
        record->SetTag(Tags().inheritTree, Tags().set);
    // A new record may take the place of one freed before it.
    m_flagsRecord = nullptr;
    return Adopt(std::move(record));
}

void AX_RoseImport::StartDiagram(MElement* diagram)
{
    for (auto& record : m_records)
        Destroy(std::move(record));
    m_records.clear();
    m_sequence = 1;
}

AX_RoseImport::ShapeFlags AX_RoseImport::ShapeFlags::Parse(const wxString& text)
{
    ShapeFlags flags;
    if (text.empty())
        return flags;
    const AX_TagPacker packer = Unpack(text);
    packer.GetBool("autosize", flags.autosize);
    packer.GetBool("iconmode", flags.iconmode);
    packer.GetBool("attrvisi", flags.attrvisi);
    packer.GetBool("opervisi", flags.opervisi);
    return flags;
}

const wxString& AX_RoseImport::ShapeFlags::Text() const
{
    // Every combination is packed once: records set their flags several
    // times each while they are read.
    static const std::array<wxString, 16> s_texts = [] {
        std::array<wxString, 16> texts;
        for (unsigned bits = 0; bits < texts.size(); ++bits) {
            AX_TagPacker packer;
            if (!(bits & 1))
                packer.AddBool("autosize", false);
            if (bits & 2)
                packer.AddBool("iconmode", true);
            packer.AddBool("attrvisi", (bits & 4) != 0);
            packer.AddBool("opervisi", (bits & 8) != 0);
            texts[bits] = packer.Serialize();
        }
        return texts;
    }();
    const unsigned bits = (autosize ? 1u : 0u) | (iconmode ? 2u : 0u) | (attrvisi ? 4u : 0u) | (opervisi ? 8u : 0u);
    return s_texts[bits];
}

void AX_RoseImport::SetShapeFlag(MDiagramItem* record, ShapeFlag flag, bool value)
{
    // The flags of the record being read are kept unpacked; those of any
    // other record are read back from its tag.
    if (m_flagsRecord != record) {
        m_flagsRecord = record;
        m_flags = ShapeFlags::Parse(Tag(*record, Tags().flags));
    }
    ShapeFlags& flags = m_flags;
    switch (flag) {
    case ShapeFlag::AutoSize:
        flags.autosize = value;
        break;
    case ShapeFlag::IconMode:
        flags.iconmode = value;
        break;
    case ShapeFlag::AttributesShown:
        flags.attrvisi = value;
        break;
    case ShapeFlag::OperationsShown:
        flags.opervisi = value;
        break;
    case ShapeFlag::CheckSymbol: {
        flags.autosize = value;
        wxString stereotype;
        if (const MElement* element = m_model ? m_model->FindElement(record->m_elementUuid) : nullptr)
            stereotype = element->m_stereotype;
        if (auto* node = dynamic_cast<MDiagramElement*>(record)) {
            const int kindBefore = node->m_symbolKind;
            if (kindBefore == 4 && (stereotype == wxS("actor") || stereotype == wxS("interface"))) {
                const wxString code = stereotype == wxS("actor") ? "VActor" : "VClass";
                node->m_shapeClass = ViewCodeToShapeClass(code);
                node->m_symbolKind = ViewCodeToSymbolKind(code);
            }
            if (flags.iconmode && !CanDrawAsIcon(SymbolKindName(kindBefore), stereotype))
                flags.iconmode = false;
        }
        break;
    }
    }
    static const wxString s_packageShape = "AX_PackageShape";
    static const wxString s_stateShape = "AX_StateShape";
    if (record->m_shapeClass == s_packageShape || record->m_shapeClass == s_stateShape)
        flags.autosize = false;
    record->SetTag(Tags().flags, flags.Text());
}

void AX_RoseImport::SetBoxSize(MDiagramItem* record, const wxString& name, int size)
{
    // The layout keeps its entries and their order; "width" and "height" are
    // written only when not zero, as the shapes write them.
    AX_TagPacker layout = Unpack(record->m_geometry);
    AX_TagPacker rebuilt;
    bool placed = false;
    const int count = layout.GetCount();
    for (int i = 0; i < count; ++i) {
        const AX_TagPacker::Entry* entry = i == 0 ? layout.First() : layout.Next();
        if (entry->GetName() != name) {
            rebuilt.Add(entry->GetName(), entry->GetValue());
        } else if (!placed) {
            placed = true;
            if (size != 0)
                rebuilt.AddInt(name, size);
        }
    }
    if (!placed && size != 0)
        rebuilt.AddInt(name, size);
    record->m_geometry = rebuilt.Serialize();
}

bool AX_RoseImport::SetRecordProperty(MDiagramItem* record, const wxString& name, const wxString& value)
{
    const wxString& view = m_reader.CurrentClass();
    const bool node = record->m_kind == MKind::DiagramElement;
    const ViewProperty property = ViewPropertyOf(name);
    if (property == ViewProperty::quidu) {
        record->m_elementUuid = MapQuid(value);
    } else if (node && property == ViewProperty::icon) {
        if (value != wxS("FALSE") && !value.empty())
            SetShapeFlag(record, ShapeFlag::IconMode, true);
    } else if (node && property == ViewProperty::IncludeAttribute) {
        if (!record->FindTaggedValue(Tags().attributesSuppressed))
            SetShapeFlag(record, ShapeFlag::AttributesShown, IsTrueText(value));
    } else if (node && property == ViewProperty::IncludeOperation) {
        if (!record->FindTaggedValue(Tags().operationsSuppressed))
            SetShapeFlag(record, ShapeFlag::OperationsShown, IsTrueText(value));
    } else if (node && (property == ViewProperty::SuppressAttribute || property == ViewProperty::SuppressOperation)) {
        // A compartment the other tool suppressed stays hidden, also when
        // the view asks for all its members before or after.
        if (IsTrueText(value)) {
            const bool attributes = property == ViewProperty::SuppressAttribute;
            record->SetTag(attributes ? Tags().attributesSuppressed : Tags().operationsSuppressed, Tags().set);
            SetShapeFlag(record, attributes ? ShapeFlag::AttributesShown : ShapeFlag::OperationsShown, false);
        }
    } else if (node && property == ViewProperty::autoResize) {
        if (IsTrueText(value))
            record->SetTag(Tags().autoResize, Tags().set);
    } else if (node && property == ViewProperty::Parent_View) {
        if (view == Views().stateView)
            record->SetTag(Tags().parentView, value);
    } else if (node && (property == ViewProperty::width || property == ViewProperty::height) &&
               view != Views().label) {
        // Every box the file sizes keeps that size around its centre; the
        // shape then fits itself to its texts where it sizes itself. A free
        // text always fits itself to its text.
        const int size = AX_PetalReader::ScaleCoordinate(value);
        SetBoxSize(record, name, size);
        record->SetTag(Tags().sized, Tags().set);
        wxString contents;
        if (property == ViewProperty::width && view == Views().noteView && record->GetTag(Tags().contents, contents))
            record->SetTag(Tags().contents, WrapText(contents, size / 8));
    } else if (!node && property == ViewProperty::drawSupplier) {
        record->SetTag(Tags().drawSupplier, value);
    } else if (!node && property == ViewProperty::supplier) {
        record->SetTag(Tags().targetId, value);
    } else if (!node && property == ViewProperty::client) {
        record->SetTag(Tags().sourceId, value);
    } else if (!node && property == ViewProperty::line_style) {
        if (record->m_shapeClass != Tags().messageShape) {
            if (value == wxS("3"))
                record->SetTag(Tags().straight, Tags().set);
            else
                record->RemoveTaggedValue(Tags().straight);
        }
    } else if (node && property == ViewProperty::label) {
        if (view == Views().label)
            record->SetTag(Tags().contents, ContentsText(value));
    }
    return true;
}

bool AX_RoseImport::SetLabelProperty(const wxString& name, const wxString& value)
{
    auto* record = dynamic_cast<MDiagramItem*>(m_reader.PeekOwner(0));
    if (!record)
        return true;
    const wxString& view = m_reader.CurrentClass();
    const wxString& label = m_reader.InnermostClass();
    const ViewProperty property = ViewPropertyOf(name);
    if (view == Views().noteView && label == Views().itemLabel) {
        if (property == ViewProperty::label)
            record->SetTag(Tags().contents, ContentsText(value));
    } else if (view == Views().associationViewNew && label == Views().segLabel) {
        // A label of one of the roles (not the association's own name): its
        // place is read with its location.
        if (property == ViewProperty::Parent_View)
            m_readingRoleLabel = m_reader.FindReference(value) != record;
        else if (property == ViewProperty::anchor && m_readingRoleLabel && !m_roleLabels.empty())
            m_roleLabels.back().anchor = wxAtoi(value);
        else if (property == ViewProperty::nlines && m_readingRoleLabel && !m_roleLabels.empty())
            m_roleLabels.back().lines = wxAtoi(value);
    } else if (view == Views().associationViewNew && label == Views().roleView) {
        if (property == ViewProperty::Parent_View) {
            m_roleLabelEnd = -1;
        } else if (property == ViewProperty::quidu) {
            m_roleQuidu = value;
            m_roleLabelEnd = -1;
        } else if (property == ViewProperty::supplier) {
            // The role that is the association's second end is the line's
            // target end.
            bool second = false;
            const auto* association =
                dynamic_cast<const MAssociation*>(m_model ? m_model->FindElement(record->m_elementUuid) : nullptr);
            if (!association && record->m_kind == MKind::DiagramLine) {
                // The association is read further on (it belongs to a later
                // package): the first role stands for the source until the
                // import ends, when the ends are known.
                const bool first = !record->FindTaggedValue(Tags().firstRole);
                record->SetTag(first ? Tags().firstRole : Tags().secondRole, m_roleQuidu);
                record->SetTag(first ? Tags().sourceId : Tags().targetId, value);
                SetRoleLabelEnd(first ? 0 : 1);
                return true;
            }
            const auto end = m_endMap.find(TextKey(m_roleQuidu));
            if (association && end != m_endMap.end())
                second = end->second->GetUuid() == association->m_end2.GetUuid();
            const bool firstRole =
                !record->FindTaggedValue(Tags().sourceId) && !record->FindTaggedValue(Tags().targetId);
            if (firstRole && second)
                record->SetTag(Tags().pointsFromTarget, Tags().set);
            record->SetTag(second ? Tags().targetId : Tags().sourceId, value);
            SetRoleLabelEnd(second ? 1 : 0);
        } else if (property == ViewProperty::line_style) {
            if (value == wxS("3"))
                record->SetTag(Tags().straight, Tags().set);
            else
                record->RemoveTaggedValue(Tags().straight);
        }
    } else if ((view == Views().interMessView || view == Views().selfMessView) && label == Views().segLabel) {
        if (property == ViewProperty::quidu)
            record->m_elementUuid = MapQuid(value);
    }
    return true;
}

bool AX_RoseImport::SetPointProperty(const wxString& name, int x, int y)
{
    MElement* element = m_reader.PeekOwner(0);
    if (!element) {
        m_reader.AddLogLine("PropertyNum '" + name + "', meta element points to NULL!", true);
        return false;
    }
    if (m_reader.InLabelMode()) {
        if (name == wxS("location") && m_readingRoleLabel && m_reader.CurrentClass() == Views().associationViewNew &&
            m_reader.InnermostClass() == Views().segLabel)
            m_roleLabels.push_back(RoleLabel{x, y, 0, 1, m_roleLabelEnd});
        return true;
    }
    auto* record = dynamic_cast<MDiagramItem*>(element);
    if (!record)
        return true;
    if (name != wxS("location")) {
        // Where a line leaves and reaches its shapes, for a line view that
        // lists no points of its own.
        if (record->m_kind == MKind::DiagramLine)
            record->SetTag(name == wxS("origin_attachment") ? Tags().originAttachment : Tags().terminalAttachment,
                           WholeNumberText().RealPair("p", x, y).ToString());
        return true;
    }
    const wxString& view = m_reader.CurrentClass();
    WholeNumberText layout;
    if (record->m_kind == MKind::DiagramElement) {
        if (view == Views().label || view == Views().noteView)
            y += 24;
        // A size read before the location stays.
        const bool sized = record->FindTaggedValue(Tags().sized);
        layout.Int("x", x)
            .Int("y", y)
            .Int("width", sized ? LayoutInt(*record, "width", 10) : 10)
            .Int("height", sized ? LayoutInt(*record, "height", 10) : 10);
        record->m_geometry = layout.ToText();
        if (view == Views().categoryView || view == Views().stateView)
            SetShapeFlag(record, ShapeFlag::AutoSize, false);
    } else {
        layout.Int("x", x).Int("y", y);
        record->m_geometry = layout.ToText();
    }
    return true;
}

void AX_RoseImport::FinishNodeRecord(MDiagramItem* record)
{
    // A class or use case view that the file sizes keeps the size it was
    // drawn at, also when the other tool sized it to its texts: the lines of
    // the file end on its borders there, and our texts measure otherwise.
    const wxString& view = m_reader.CurrentClass();
    const bool sizedByUser = (view == Views().classView || view == Views().useCaseView) &&
                             !record->TakeTaggedValue(Tags().sized).empty();
    for (const wxString* temporary : {&Tags().sized, &Tags().autoResize, &Tags().attributesSuppressed,
                                      &Tags().operationsSuppressed})
        record->RemoveTaggedValue(*temporary);
    SetShapeFlag(record, ShapeFlag::CheckSymbol, !sizedByUser);
}

void AX_RoseImport::FinishLineRecord(MDiagramItem* record)
{
    const std::deque<PetalPoint>& read = m_reader.Points();
    std::vector<PetalPoint> kept(read.begin(), read.end());
    const wxString origin = record->TakeTaggedValue(Tags().originAttachment);
    const wxString terminal = record->TakeTaggedValue(Tags().terminalAttachment);
    if (kept.empty() && !origin.empty() && !terminal.empty()) {
        for (const wxString* attachment : {&origin, &terminal}) {
            AX_TagPacker point;
            point.Parse(*attachment);
            double x = 0;
            double y = 0;
            if (point.GetRealPair("p", x, y))
                kept.push_back({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    if (m_reader.CurrentClass() == Views().associationViewNew) {
        kept = JoinRolePoints(read);
        // A line's points run from its source to its target.
        if (!record->TakeTaggedValue(Tags().pointsFromTarget).empty())
            std::reverse(kept.begin(), kept.end());
    }
    WholeNumberText points;
    int index = 0;
    for (const PetalPoint& point : kept)
        points.Point(index++, point.x, point.y);
    m_reader.ClearPoints();

    const wxString source = Tag(*record, Tags().sourceId);
    if (!source.empty() && source == Tag(*record, Tags().targetId)) {
        if (const auto* node = dynamic_cast<const MDiagramElement*>(m_reader.FindReference(source))) {
            // A line from a node to itself: a loop over its upper right corner.
            const int x0 = LayoutInt(*node, "x");
            const int y0 = LayoutInt(*node, "y");
            const int hw = LayoutInt(*node, "width") / 2 + 48;
            const int hh = LayoutInt(*node, "height") / 2 + 48;
            points = WholeNumberText();
            points.RealPair("p0", x0, y0)
                .RealPair("p1", x0, y0 - hh)
                .RealPair("p2", x0 + hw, y0 - hh)
                .RealPair("p3", x0 + hw, y0)
                .RealPair("p5", x0, y0);
        }
    }
    if (!points.empty())
        record->SetTag(Tags().controlPoints, points.ToString());

    // The role labels of one line of text go where the file draws them.
    WholeNumberText places;
    for (const RoleLabel& label : m_roleLabels) {
        const int region = label.end < 0 || label.lines != 1 ? -1 : RoleLabelRegion(label.anchor, label.end == 1);
        if (region >= 0)
            places.Point(region, label.x, label.y);
    }
    m_roleLabels.clear();
    m_roleLabelEnd = -1;
    m_readingRoleLabel = false;
    if (!places.empty())
        record->SetTag(Tags().labelPlaces, places.ToString());
}

void AX_RoseImport::SetRoleLabelEnd(int end)
{
    m_roleLabelEnd = end;
    for (RoleLabel& label : m_roleLabels)
        if (label.end < 0)
            label.end = end;
}

void AX_RoseImport::JoinInheritanceTrees()
{
    for (auto& owned : m_records) {
        MDiagramItem* line = owned.get();
        wxString treeReference;
        if (!line || !line->GetTag(Tags().drawSupplier, treeReference))
            continue;
        line->RemoveTaggedValue(Tags().drawSupplier);
        const auto* tree = dynamic_cast<const MDiagramItem*>(m_reader.FindReference(treeReference));
        if (!tree || !tree->FindTaggedValue(Tags().inheritTree))
            continue;
        // A line whose supplier is the tree ends where the tree ends.
        if (Tag(*line, Tags().targetId) == treeReference)
            line->SetTag(Tags().targetId, Tag(*tree, Tags().targetId));
        std::vector<PetalPoint> points = ControlPointsOf(*line);
        std::vector<PetalPoint> shared = ControlPointsOf(*tree);
        if (shared.empty())
            continue;
        // The shared part runs from the end of this line on to the class
        // they all specialize, whichever way the file lists its points.
        if (!points.empty()) {
            const PetalPoint& end = points.back();
            const auto distance = [&](const PetalPoint& p) { return std::hypot(p.x - end.x, p.y - end.y); };
            if (distance(shared.back()) < distance(shared.front()))
                std::reverse(shared.begin(), shared.end());
            if (shared.front() == end)
                shared.erase(shared.begin());
        }
        points.insert(points.end(), shared.begin(), shared.end());
        WholeNumberText text;
        int index = 0;
        for (const PetalPoint& point : points)
            text.Point(index++, point.x, point.y);
        line->SetTag(Tags().controlPoints, text.ToString());
    }
    // The trees themselves are drawn by the lines that share them.
    for (auto& owned : m_records) {
        if (owned && owned->FindTaggedValue(Tags().inheritTree))
            Destroy(std::move(owned));
    }
    std::erase_if(m_records, [](const auto& owned) { return !owned; });
}

void AX_RoseImport::CompleteDiagram(MDiagram* diagram)
{
    JoinInheritanceTrees();
    for (auto& owned : m_records) {
        MDiagramItem* record = owned.get();
        if (record->m_kind == MKind::DiagramLine) {
            // An end that names no record keeps the line's own layout point.
            const int ownX = LayoutInt(*record, "x");
            const int ownY = LayoutInt(*record, "y");
            int ends[2][2] = {{ownX, ownY}, {ownX, ownY}};
            const wxString* const tags[2] = {&Tags().sourceId, &Tags().targetId};
            const MDiagramItem* endRecords[2] = {nullptr, nullptr};
            for (int i = 0; i < 2; ++i) {
                const auto* end = dynamic_cast<const MDiagramItem*>(m_reader.FindReference(Tag(*record, *tags[i])));
                endRecords[i] = end;
                if (!end)
                    continue;
                record->SetTag(*tags[i], end->GetUuid());
                ends[i][0] = LayoutInt(*end, "x");
                ends[i][1] = LayoutInt(*end, "y");
            }
            auto* line = static_cast<MDiagramLine*>(record);
            if (record->m_shapeClass == Tags().messageShape) {
                // A reply read before its diagram is drawn as one.
                const MElement* message = m_model ? m_model->FindElement(record->m_elementUuid) : nullptr;
                if (message && message->m_kind == MKind::ReturnMessage && line->m_lineKind != kMessageToSelf)
                    line->m_lineKind = kReturnMessage;
                const int yFrom = ownY;
                const int yTo = line->m_lineKind == kMessageToSelf ? ownY + 12 : ownY;
                record->SetTagLong(Tags().synchType, 2);
                record->SetTag(Tags().lifelinePositions,
                               WholeNumberText().Real("yposfm", yFrom).Real("yposto", yTo).ToString());
                if (line->m_lineKind == kMessageToSelf) {
                    const int sx = ends[0][0];
                    WholeNumberText points;
                    points.RealPair("p0", sx, yFrom)
                        .RealPair("p1", sx + 34, yFrom)
                        .RealPair("p2", sx + 34, yTo)
                        .RealPair("p3", sx, yTo);
                    record->SetTag(Tags().controlPoints, points.ToString());
                }
            } else if (!record->FindTaggedValue(Tags().controlPoints)) {
                WholeNumberText points;
                points.RealPair("p0", ends[0][0], ends[0][1]).RealPair("p1", ends[1][0], ends[1][1]);
                record->SetTag(Tags().controlPoints, points.ToString());
                record->SetTagBool(Tags().needAdjust, true);
            } else if (Tag(*record, Tags().sourceId) != Tag(*record, Tags().targetId)) {
                // Where the file's points end on the borders of the boxes
                // (which keep the file's sizes), the line stays as it was
                // drawn: the lines of one inheritance tree then meet in one
                // point and one triangle. Otherwise the bends stay and the
                // ends move onto the shapes as they are drawn here.
                const std::vector<PetalPoint> points = ControlPointsOf(*record);
                const bool onEdges = points.size() >= 2 && endRecords[0] && endRecords[1] &&
                                     endRecords[0]->m_kind == MKind::DiagramElement &&
                                     endRecords[1]->m_kind == MKind::DiagramElement &&
                                     KeepsItsSize(*endRecords[0]) && KeepsItsSize(*endRecords[1]) &&
                                     LiesOnBoxEdge(points.front(), *endRecords[0]) &&
                                     LiesOnBoxEdge(points.back(), *endRecords[1]);
                if (!onEdges)
                    record->SetTagBool(Tags().needAdjust, true);
            }
        } else {
            wxString parentView;
            if (record->GetTag(Tags().parentView, parentView)) {
                if (const auto* parent = dynamic_cast<const MDiagramElement*>(m_reader.FindReference(parentView)))
                    record->m_parentId = parent->GetUuid();
            }
        }
        if (record->FindTaggedValue(Tags().firstRole))
            m_unsettledLines.emplace_back(diagram->GetUuid(), record->GetUuid());
        diagram->AddDiagramElement(owned.release());
    }
    m_records.clear();
    diagram->RemoveTaggedValue(Tags().parentView);
}

void AX_RoseImport::SettleAssociationLines()
{
    for (const auto& [diagramUuid, recordUuid] : m_unsettledLines) {
        auto* diagram = dynamic_cast<MDiagram*>(m_model->FindElement(diagramUuid));
        if (!diagram)
            continue;
        for (const auto& record : diagram->m_items) {
            if (record->GetUuid() != recordUuid)
                continue;
            const wxString firstRole = record->TakeTaggedValue(Tags().firstRole);
            record->TakeTaggedValue(Tags().secondRole);
            const auto* association = dynamic_cast<const MAssociation*>(m_model->FindElement(record->m_elementUuid));
            const auto end = m_endMap.find(TextKey(firstRole));
            // The first role is the association's second end: the line runs
            // the other way.
            if (association && end != m_endMap.end() && end->second->GetUuid() == association->m_end2.GetUuid()) {
                const wxString source = Tag(*record, Tags().sourceId);
                const wxString target = Tag(*record, Tags().targetId);
                if (!source.empty() && !target.empty()) {
                    // In place, so the record's tags keep their order.
                    record->SetTag(Tags().sourceId, target);
                    record->SetTag(Tags().targetId, source);
                } else {
                    record->RemoveTaggedValue(Tags().sourceId);
                    record->RemoveTaggedValue(Tags().targetId);
                    if (!target.empty())
                        record->SetTag(Tags().sourceId, target);
                    if (!source.empty())
                        record->SetTag(Tags().targetId, source);
                }
                ReverseControlPoints(*record);
                if (wxString places; record->GetTag(Tags().labelPlaces, places))
                    record->SetTag(Tags().labelPlaces, SwapLabelPlaceEnds(places));
            }
        }
    }
    m_unsettledLines.clear();
}
