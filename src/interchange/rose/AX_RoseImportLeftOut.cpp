// What a Rose file holds that the import does not read: diagrams of the kinds
// it does not make, model objects it has no element for, and the views of
// read diagrams that it does not draw. They are counted by kind for the
// summary that ends the import, so the user learns what the model lacks.

#include "interchange/rose/AX_RoseImport.h"

#include "model/MDiagram.h"
#include "model/MDiagramItem.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// The user's words for the petal objects met most often that the import does
// not read; any other is named by its class word.
struct LeftOutRow
{
    const char* classWord;
    const char* singular;
    const char* plural;
};
constexpr LeftOutRow kLeftOut[] = {
    {"ObjectDiagram", "collaboration diagram", "collaboration diagrams"},
    {"ActivityDiagram", "activity diagram", "activity diagrams"},
    {"Process_Diagram", "deployment diagram", "deployment diagrams"},
    {"ActivityState", "activity state", "activity states"},
    {"SynchronizationState", "synchronization bar", "synchronization bars"},
    {"Partition", "swimlane", "swimlanes"},
    {"Swimlane", "swimlane", "swimlanes"},
    {"Processor", "processor", "processors"},
    {"Device", "device", "devices"},
    {"Connection", "connection", "connections"},
    {"SubSystem", "subsystem", "subsystems"},
    {"action", "state action", "state actions"},
    {"AttachView", "note link", "note links"},
    {"Destruction_Marker", "destruction mark", "destruction marks"},
    {"Focus_Of_Control", "activation", "activations"},
};

// Objects that hold nothing of the model beyond what is read around them:
// the file's frame, settings, fonts and the labels and parts of views.
const std::unordered_set<wxString>& PresentationParts()
{
    static const std::unordered_set<wxString> s_parts = {
        "Petal", "Design", "defaults", "Font", "Properties", "Attribute", "Processes", "ItemLabel", "SegLabel",
        "Compartment", "RoleView", "State_Machine", "sendEvent", "Event", "ActionTime", "Label",
    };
    return s_parts;
}

bool EndsWith(const wxString& text, const char* end)
{
    return text.EndsWith(wxString::FromAscii(end));
}

} // namespace

bool AX_RoseImport::ObjectHoldsObjects()
{
    // Looks ahead over the object to its closing parenthesis, without moving
    // or counting lines: does any object stand inside it?
    AX_PetalTokenizer& tokens = m_reader.Tokens();
    const AX_PetalTokenizer::Mark mark = tokens.GetMark();
    int depth = 0;
    bool holds = false;
    for (PetalToken token = tokens.Next(); !token.Is(PetalToken::Kind::End); token = tokens.Next()) {
        if (token.Is(PetalToken::Kind::Open)) {
            ++depth;
            if (tokens.PeekKind() == PetalToken::Kind::Text && tokens.PeekToken() == wxS("object")) {
                holds = true;
                break;
            }
        } else if (token.Is(PetalToken::Kind::Close) && --depth < 0) {
            break;
        }
    }
    tokens.SetMark(mark);
    return holds;
}

void AX_RoseImport::CountLeftOut(const wxString& singular, const wxString& plural)
{
    m_notImported.Count(singular, plural);
}

void AX_RoseImport::CountPassedOver(const wxString& classWord, const MElement* parent)
{
    static const std::unordered_map<wxString, const LeftOutRow*> s_rows = [] {
        std::unordered_map<wxString, const LeftOutRow*> rows;
        for (const LeftOutRow& row : kLeftOut)
            rows.emplace(wxString::FromAscii(row.classWord), &row);
        return rows;
    }();
    const auto named = s_rows.find(classWord);
    const auto count = [&] {
        if (named != s_rows.end()) {
            CountLeftOut(named->second->singular, named->second->plural);
            return;
        }
        // Any other is named by its class word in the user's words
        // ("Class_Utility" a class utility), as the XMI readers name the
        // metaclasses they pass over.
        wxString singular;
        wxString plural;
        ImportSummary::MetaclassWords(classWord, singular, plural);
        CountLeftOut(singular, plural);
    };
    if (classWord.empty())
        return;
    if (parent && parent->m_kind == MKind::Diagram) {
        // On a diagram that is read, the views of elements the import does
        // not make go with those elements, which are counted; note links and
        // destruction marks are things of their own.
        if (named != s_rows.end())
            count();
        return;
    }
    if (dynamic_cast<const MDiagramItem*>(parent)) {
        // A part of a view: only activations are drawn things of their own.
        if (classWord == wxS("Focus_Of_Control"))
            count();
        return;
    }
    // The transition's trigger and effect are read; a state's own actions
    // are not.
    if (classWord == wxS("action") && parent && parent->m_kind != MKind::State &&
        parent->m_kind != MKind::PseudoState)
        return;
    if (PresentationParts().count(classWord) && classWord != wxS("action"))
        return;
    // The views inside a diagram that is not read belong to that diagram.
    if (EndsWith(classWord, "View") || classWord == wxS("Destruction_Marker") ||
        classWord == wxS("Focus_Of_Control"))
        return;
    if (EndsWith(classWord, "Diagram") && !ObjectHoldsObjects())
        return;  // an empty diagram, as every file has for its deployment view
    count();
}
