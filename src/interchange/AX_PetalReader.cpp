/*
 * Reads a petal text by recursive descent and passes what it finds straight to the builder.
 * ReadDocument gives every top-level group to ParseItem, which chooses the object, list or value
 * reader by keyword; properties and list entries lead back to ParseItem for nested groups. Those
 * readers stop before the closing parenthesis of their group and ParseItem takes it, whereas
 * coordinate pairs are read whole. The owner stack, current element and class words describe the
 * object being read, so ParseObject sets them before the properties and puts them back afterwards.
 * A false result passes up through the callers and ends the read of the text.
 */
#include "interchange/AX_PetalReader.h"

#include "interchange/AX_TextKey.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

using Kind = PetalToken::Kind;

// Objects whose properties belong to the view that encloses them: (class of
// the enclosing object, class of the label object).
struct LabelPair
{
    const wxChar* owner;
    const wxChar* label;
};
const LabelPair kLabelPairs[] = {
    {wxS("NoteView"), wxS("ItemLabel")},       {wxS("InterMessView"), wxS("SegLabel")},
    {wxS("SelfMessView"), wxS("SegLabel")},    {wxS("AssociationViewNew"), wxS("RoleView")},
    {wxS("AssociationViewNew"), wxS("SegLabel")}, {wxS("State"), wxS("State_Machine")},
};

bool IsLabelPair(const wxString& owner, const wxString& label)
{
    return std::any_of(std::begin(kLabelPairs), std::end(kLabelPairs), [&](const LabelPair& pair) {
        return owner == pair.owner && label == pair.label;
    });
}

// Text that is no whole number, or one outside 0 to 255, falls back to 0: "134" gives 134, "300"
// gives 0.
int ToCharSet(const wxString& text)
{
    long value = 0;
    return text.ToCLong(&value) && value >= 0 && value <= 255 ? static_cast<int>(value) : 0;
}

// Counts the nesting of items for as long as one item is being read.
class NestingScope
{
public:
    // The destructor takes the level back on whichever return path ParseItem leaves by, so a
    // failed read leaves the depth balanced.
    explicit NestingScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~NestingScope() { --m_depth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    int& m_depth;
};

} // namespace

// Both class pointers refer to this text while no object is being read, so they can be
// dereferenced without a null test.
const wxString AX_PetalReader::s_noClass;

AX_PetalReader::AX_PetalReader(IPetalBuilder& builder) : m_builder(builder)
{
}

bool AX_PetalReader::ReadDocument(std::string text, MElement* owner)
{
    // The text, the view references and the owners are set aside here; the nesting depth, the
    // points and the log are not. A unit file read from within an object therefore counts on from
    // the depth of that object.
    AX_PetalTokenizer::Source enclosing = m_tokens.SetText(std::move(text));
    std::unordered_map<std::string, MElement*> enclosingReferences;
    enclosingReferences.swap(m_references);
    const size_t ownersBefore = m_owners.size();
    if (owner)
        m_owners.push_back(owner);

    bool ok = true;
    // Tokens between top-level groups that are not "(" are passed over without an error.
    while (ok && !m_tokens.AtEnd()) {
        if (m_tokens.Next().Is(Kind::Open))
            ok = ParseItem();
    }

    // This also runs after a failure, so the enclosing read finds its owners, references and text
    // position as it left them.
    m_owners.resize(ownersBefore);
    m_references.swap(enclosingReferences);
    m_tokens.Restore(std::move(enclosing));
    return ok;
}

bool AX_PetalReader::NextIsCloseOrEnd()
{
    const Kind next = m_tokens.PeekKind();
    return next == Kind::Close || next == Kind::End;
}

// Expects the "(" to be consumed already and, on success, has consumed the matching ")".
bool AX_PetalReader::ParseItem()
{
    if (m_depth >= kMaxNesting) {
        AddLogLine(wxString::Format("Items nested deeper than %d levels", kMaxNesting), true);
        return false;
    }
    NestingScope nesting(m_depth);

    const PetalToken keyword = m_tokens.Next();
    bool ok = true;
    if (keyword.Is(Kind::Close)) {
        return true;  // an empty group
    } else if (keyword.Is(Kind::Text) && keyword.bytes == "object") {
        ok = ParseObject();
    } else if (keyword.Is(Kind::Text) && keyword.bytes == "list") {
        ok = ParseList();
    } else if (keyword.Is(Kind::Text) && keyword.bytes == "value") {
        ok = ParseValue();
    } else {
        // For "((a) b)" the first skip stops before the ")" after "a", the next token consumes it,
        // and the second skip stops before the outer ")". An unknown keyword needs only that last
        // skip.
        if (keyword.Is(Kind::Open)) {
            // A group that opens with a group: pass over the inner one first.
            m_tokens.SkipToClose();
            m_tokens.Next();
        }
        m_tokens.SkipToClose();
    }
    if (!ok)
        return false;

    const PetalToken close = m_tokens.Next();
    if (!close.Is(Kind::Close)) {
        AddLogLine("Expected token ')' instead of '" + TokenText(close) + "'", true);
        return false;
    }
    return true;
}

// A missing type or value stays empty. Without a current element both are still read, so that the
// closing parenthesis comes next, and then dropped.
bool AX_PetalReader::ParseValue()
{
    wxString type;
    wxString value;
    if (!NextIsCloseOrEnd())
        type = TokenText(m_tokens.Next());
    if (!NextIsCloseOrEnd())
        value = TokenText(m_tokens.Next());
    if (!m_currentElement)
        return true;
    return m_builder.SetProperty(type, value);
}

bool AX_PetalReader::ParseList()
{
    wxString name;
    // The list name is optional. A quoted text or an "@" reference is not taken for it.
    if (m_tokens.PeekKind() == Kind::Text && !m_tokens.NextCharIs('X'))
        name = TokenText(m_tokens.Next());

    if (name == wxS("Points"))
        return ParsePoints();

    // The entries are passed over, texts and groups alike; the shared loop below would reject a
    // bare text.
    if (name == wxS("Compartment")) {
        while (!NextIsCloseOrEnd()) {
            if (m_tokens.Next().Is(Kind::Open)) {
                m_tokens.SkipToClose();
                m_tokens.Next();
            }
        }
        return true;
    }

    while (!NextIsCloseOrEnd()) {
        const PetalToken token = m_tokens.Next();
        if (!token.Is(Kind::Open)) {
            AddLogLine("Cannot parse list: " + name + ", expect '(' or ')' instead of '" +
                           TokenText(token) + "'",
                       true);
            return false;
        }
        if (!ParseItem())
            return false;
    }
    return true;
}

bool AX_PetalReader::ParsePoints()
{
    // The first Points list of a role or association view runs from the other
    // end of the line: it is stored in reverse.
    const bool reverse =
        (InnermostClass() == wxS("AssociationViewNew") || InnermostClass() == wxS("RoleView")) && m_points.empty();
    // The direction was fixed before the first point went in, so the whole list is reversed:
    // points A, B, C are stored as C, B, A. A later list finds points present and is appended in
    // file order.
    while (m_tokens.PeekKind() == Kind::Open) {
        m_tokens.Next();
        const PetalToken x = m_tokens.Next();
        m_tokens.Next();  // the separator
        const PetalToken y = m_tokens.Next();
        const PetalToken close = m_tokens.Next();
        if (!close.Is(Kind::Close)) {
            AddLogLine("Cannot parse vertices: Point, expect '(' or ')' instead of '" + TokenText(close) + "'",
                       true);
            return false;
        }
        // The pair is checked even when nothing will receive it, which keeps the token position
        // right.
        if (!m_currentElement)
            continue;
        const PetalPoint point{ScaleCoordinate(TokenText(x)), ScaleCoordinate(TokenText(y))};
        if (reverse)
            m_points.push_front(point);
        else
            m_points.push_back(point);
    }
    return true;
}

bool AX_PetalReader::ParseObject()
{
    if (!m_builder.HasModel())
        return false;

    // Each text is made in its place, without a copy.
    const wxString classWord = m_tokens.PeekKind() == Kind::Text ? TokenText(m_tokens.Next()) : wxString();
    // The quote is tested before the token is read, because a token's bytes no longer show whether
    // it was quoted. Further quoted texts after the name are passed over.
    const bool named = m_tokens.NextCharIs('"');
    const wxString name = named ? TokenText(m_tokens.Next()) : wxString();
    while (named && m_tokens.NextCharIs('"'))
        m_tokens.Next();
    const wxString reference = m_tokens.NextCharIs('@') ? TokenText(m_tokens.Next()) : wxString();

    // The builder is asked while the current element, class words and owner stack still describe
    // the enclosing object; the new element becomes an owner only afterwards.
    const PetalStart start = m_builder.StartObject(classWord, name);
    MElement* made = start.element;
    const size_t ownersBefore = m_owners.size();
    if (made)
        m_owners.push_back(made);

    MElement* const savedElement = m_currentElement;
    const wxString* const savedClass = m_currentClass;
    const wxString* const savedInnermost = m_innermostClass;
    const bool savedLabelMode = m_labelMode;
    m_labelMode = false;
    // In label mode the current element and class stay those of the enclosing view, so the
    // properties of a SegLabel inside an InterMessView are set on that view. In other cases an
    // object for which nothing was made leaves no current element, and its properties are dropped.
    if (!made && IsLabelPair(*m_currentClass, classWord)) {
        m_labelMode = true;
    } else {
        m_currentElement = made;
        m_currentClass = &classWord;
    }
    // This follows every object, labels included, which lets ParsePoints recognize a RoleView
    // while the current class is still that of the association view.
    m_innermostClass = &classWord;

    if (made) {
        const bool referable = start.kind == PetalMade::NodeRecord || start.kind == PetalMade::LineRecord ||
                               start.kind == PetalMade::Collaboration;
        // A reference that occurs twice keeps the element registered first, since emplace does not
        // overwrite.
        if (!reference.empty() && referable) {
            m_references.emplace(TextKey(reference), made);
        } else if (start.kind == PetalMade::Diagram) {
            ClearPoints();
            m_builder.StartDiagram(made);
        } else if (start.kind == PetalMade::LineRecord) {
            ClearPoints();
        }
    }

    const bool propertiesRead = ParsePropertyList();
    bool ok = propertiesRead;
    // The element is finished while it is still the top owner and the current element. After a
    // failed property list it is discarded instead, once it has left the owner stack.
    if (made && propertiesRead)
        ok = m_builder.FinishObject(made);
    m_owners.resize(ownersBefore);
    if (made && !propertiesRead)
        m_builder.DiscardObject(made);

    m_currentElement = savedElement;
    // The class pointers refer to local texts of this call, so they must be put back before it
    // returns or they would dangle.
    m_currentClass = savedClass;
    m_innermostClass = savedInnermost;
    m_labelMode = savedLabelMode;
    return ok;
}

bool AX_PetalReader::ParsePropertyList()
{
    const bool inHeader = InnermostClass() == wxS("Petal");
    while (!NextIsCloseOrEnd()) {
        const PetalToken nameToken = m_tokens.Next();
        if (!nameToken.Is(Kind::Text)) {
            AddLogLine("Expected property name instead of '" + TokenText(nameToken) + "'", true);
            return false;
        }
        const wxString name = TokenText(nameToken);
        if (NextIsCloseOrEnd())
            break;  // a name without a value
        const PetalToken value = m_tokens.Next();
        if (value.Is(Kind::Open)) {
            // A coordinate pair goes to ParseLocation only when an element can take it. Otherwise
            // ParseItem reads its first number as an unknown keyword and skips the group.
            const bool ok = m_currentElement && IsPointProperty(name) ? ParseLocation(name) : ParseItem();
            if (!ok)
                return false;
            continue;
        }
        const wxString text = TokenText(value);
        // Tokens are decoded when their text is asked for, so the new character set applies from
        // the next token on.
        if (inHeader && name == wxS("charSet"))
            m_tokens.SetCharSet(ToCharSet(text));
        if (m_currentElement && !m_builder.SetProperty(name, text))
            return false;
    }
    return true;
}

bool AX_PetalReader::IsPointProperty(const wxString& name)
{
    // A view's place, and where a line view leaves and reaches its shapes
    // when it has no points of its own (a line into an inheritance tree).
    return name == wxS("location") || name == wxS("origin_attachment") || name == wxS("terminal_attachment");
}

// Called after the "(" and consumes the ")" itself. For example, "(100, 200)" reaches the builder
// as 38 and 76.
bool AX_PetalReader::ParseLocation(const wxString& name)
{
    const PetalToken x = m_tokens.Next();
    m_tokens.Next();  // the separator
    const PetalToken y = m_tokens.Next();
    const PetalToken close = m_tokens.Next();
    if (!close.Is(Kind::Close)) {
        AddLogLine("Cannot parse location, expect ')' instead of '" + TokenText(close) + "'", true);
        return false;
    }
    return m_builder.SetPointProperty(name, ScaleCoordinate(TokenText(x)), ScaleCoordinate(TokenText(y)));
}

// Reads an optional sign and the leading digits and ignores the rest, so "-250" gives -95 and a
// text without digits gives 0. Halves move away from zero: 25 scales to 9.5 and becomes 10, -25
// becomes -10.
int AX_PetalReader::ScaleCoordinate(const wxString& text)
{
    auto it = text.begin();
    const auto end = text.end();
    while (it != end && (*it == ' ' || *it == '\t' || *it == '\n' || *it == '\v' || *it == '\f' || *it == '\r'))
        ++it;
    bool negative = false;
    if (it != end && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    // Digits beyond any coordinate a diagram can hold saturate.
    constexpr long long kSaturation = 1LL << 40;
    // Capping at each digit keeps the product by ten far inside the range of long long, however
    // many digits follow. The capped value still scales beyond int, and the clamp below brings it
    // to the int limits.
    long long value = 0;
    for (; it != end && *it >= '0' && *it <= '9'; ++it)
        value = std::min(value * 10 + static_cast<long long>((*it).GetValue() - '0'), kSaturation);
    // Rounded to the nearest, half away from zero: the export scales back the
    // same way, so a shape keeps its place over any number of round trips.
    const double scaled = std::round(static_cast<double>(negative ? -value : value) * 0.38);
    return static_cast<int>(std::clamp(scaled, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void AX_PetalReader::AddLogLine(const wxString& message, bool error, int line)
{
    // The length is tested before an entry is added, so the last entry may run past the limit. It
    // is then followed by "...", and later calls add nothing.
    if (m_log.length() > kLogLimit)
        return;
    if (!m_log.empty())
        m_log += '\n';
    m_log += error ? "(E)" : "(W)";
    m_log += wxString::Format(" Line: %d -- ", (line >= 0 ? line : m_tokens.Line()) + 1);
    m_log += message;
    m_log += ", last uuid: ";
    m_log += m_lastQuid;
    if (m_log.length() > kLogLimit)
        m_log += "\n...";
}

MElement* AX_PetalReader::PeekOwner(size_t depth) const
{
    // The bound is tested first because the unsigned subtraction would wrap for a depth beyond the
    // stack. With three owners, depth 0 reads index 2.
    return depth < m_owners.size() ? m_owners[m_owners.size() - 1 - depth] : nullptr;
}

MElement* AX_PetalReader::FindReference(const wxString& reference) const
{
    // Uses the same key as the registration in ParseObject and finds only references of the text
    // being read, since ReadDocument swaps the map for each text.
    const auto found = m_references.find(TextKey(reference));
    return found == m_references.end() ? nullptr : found->second;
}
