/*
 * Translates between the model's integer codes or flags and the words of model files and XMI
 * documents. Larger vocabularies are tables searched from the top by CodeOf and TextOf, while
 * small ones are chains of comparisons in templates that the wxString and the UTF-8 readers share.
 * Unknown input gives a fallback rather than an error, and several formatters return an empty text
 * that the matching reader turns back into the default. The version text selects the spelling
 * where documents differ, so a value should be read with the version it was written for.
 */
#include "persistence/XmiVocabulary.h"

#include <cstddef>
#include <iterator>
#include <string_view>

// Among the functions here only LineKindToRsType looks at this flag, so the same line kind can
// give a different text before and after it changes.
bool NativeXmiMode = true;

namespace {

// One row of a table. A code may stand in several rows: the first of them gives the text that is
// written, and the later ones are still understood when read.
struct CodeText
{
    int code;
    const char* text;
};

// Whether the text is the ASCII text `ascii`, compared character by
// character: comparing a wxString with a char text would first convert that
// text through the C library's multibyte conversion.
bool IsAscii(const wxString& text, const char* ascii)
{
    // The loop ends at the first difference or at the end of the shorter text. The final test then
    // demands that both ended together, so "in" does not match "inout".
    const wchar_t* at = text.wc_str();
    const std::size_t length = text.length();
    std::size_t i = 0;
    for (; i < length && ascii[i] != '\0'; ++i)
        if (at[i] != static_cast<wchar_t>(static_cast<unsigned char>(ascii[i])))
            return false;
    return i == length && ascii[i] == '\0';
}

// The code of the first row whose text equals `text`, or `fallback`.
template <std::size_t N>
int CodeOf(const CodeText (&table)[N], const wxString& text, int fallback)
{
    // Comparison is exact and case-sensitive, so "CPP" finds no row for "cpp" and gives the
    // fallback.
    for (const CodeText& row : table)
        if (IsAscii(text, row.text))
            return row.code;
    return fallback;
}

// The same test on a word's UTF-8 bytes: a byte above 127 never matches an
// ASCII text, as the character it stands for would not either.
bool IsAscii(std::string_view word, const char* ascii)
{
    return word == ascii;
}

// The readers of the enumerated codes, shared by the text and the byte forms
// so both give the same code for the same word.
template <typename Word>
int VisibilityOf(const Word& text, bool oldVersion)
{
    // Version "1.0" gives public whatever the word is, in line with FormatXmiVisibility, which
    // writes "public" there for every code.
    if (oldVersion)
        return 1;
    if (IsAscii(text, "public"))
        return 1;
    if (IsAscii(text, "protected"))
        return 2;
    if (IsAscii(text, "private"))
        return 3;
    // A missing word means package, while an unknown one gives 0. FormatXmiVisibility writes
    // nothing for either code, so outside "1.0" a 0 that is written comes back as 4.
    if (IsAscii(text, "package") || text.empty())
        return 4;
    return 0;
}

// The word for code 1 depends on the version, and the other version's word is not accepted:
// "shared" in a "1.0" document gives 0.
template <typename Word>
int AggregationOf(const Word& text, bool oldVersion)
{
    if (IsAscii(text, oldVersion ? "aggregate" : "shared"))
        return 1;
    if (IsAscii(text, "composite"))
        return 2;
    return 0;
}

// In "2.1" the text is a truth value, so "classifier" gives false there; in other versions "true"
// gives false and the two scope words give true.
template <typename Word>
bool OwnerScopeOf(const Word& text, bool version21)
{
    if (version21)
        return IsAscii(text, "true");
    return IsAscii(text, "classifier") || IsAscii(text, "static");
}

// "sequential", an empty text and unknown words all end at 0.
template <typename Word>
int ConcurrencyOf(const Word& text)
{
    if (IsAscii(text, "guarded"))
        return 1;
    if (IsAscii(text, "concurrent"))
        return 2;
    return 0;
}

// A "2.1" text is only true or not, so codes 2 and 3 cannot come from it and even "frozen" gives
// 0.
template <typename Word>
int ChangeabilityOf(const Word& text, bool version21)
{
    if (version21)
        return IsAscii(text, "true") ? 1 : 0;
    if (IsAscii(text, "frozen"))
        return 1;
    if (IsAscii(text, "addOnly"))
        return 2;
    if (IsAscii(text, "removeOnly"))
        return 3;
    return 0;
}

// "in" needs no test of its own, since it shares 0 with empty and unknown words.
template <typename Word>
int DirectionOf(const Word& text)
{
    if (IsAscii(text, "inout"))
        return 1;
    if (IsAscii(text, "out"))
        return 2;
    if (IsAscii(text, "return"))
        return 3;
    return 0;
}

// The text of the first row of that code, or `fallback` (all ASCII).
template <std::size_t N>
wxString TextOf(const CodeText (&table)[N], int code, const char* fallback)
{
    for (const CodeText& row : table)
        if (row.code == code)
            return wxString::FromAscii(row.text);
    return wxString::FromAscii(fallback);
}

// Code 7 has four rows. "junction" comes first and is the one written; "join", "fork" and "branch"
// are read as 7 and go out again as "junction". Moving the rows would change what is written.
constexpr CodeText kPseudoStateKinds[] = {
    {0, "initial"}, {1, "shallowHistory"}, {2, "deepHistory"}, {5, "choice"},
    {6, "final"},   {7, "junction"},       {8, "terminate"},   {9, "entryPoint"},
    {10, "exitPoint"}, {7, "join"},        {7, "fork"},        {7, "branch"},
};

// The spellings for version "2.1"; other versions use kControlNodeNames, which has no row for code
// 5, so that code gets the fallback "initial" there.
constexpr CodeText kControlNodeTypes[] = {
    {0, "uml:DecisionNode"},      {1, "uml:ForkNode"},     {2, "uml:InitialNode"},
    {3, "uml:ActivityFinalNode"}, {4, "uml:FlowFinalNode"}, {5, "uml:ObjectNode"},
};

constexpr CodeText kControlNodeNames[] = {
    {0, "decision"}, {1, "fork"}, {2, "initial"}, {3, "actifinal"}, {4, "flowfinal"},
};

constexpr CodeText kActionKinds[] = {
    {0, "undefined"},   {1, "acceptEvent"},  {2, "acceptTimeEvent"}, {3, "sendSignal"},
    {4, "broadcastSignal"}, {5, "callBehavior"}, {6, "callOperation"}, {7, "raiseException"},
};

constexpr CodeText kCodeLanguages[] = {
    {1, "cpp"}, {2, "java"}, {3, "csharp"}, {4, "c"}, {5, "vb"},
};

// Searched only from text to code, by ViewCodeToSymbolKind. It covers fewer kinds than
// kSymbolKindNames, and a view code without a row gives 0.
constexpr CodeText kSymbolKinds[] = {
    {1, "VActor"},     {2, "VUseCase"},  {3, "VSysBound"},     {4, "VClass"},
    {5, "VInterface"}, {6, "VObject"},   {7, "VPackage"},      {11, "VState"},
    {12, "VAction"},   {14, "VComponent"}, {15, "VChoice"},    {18, "VNode"},
    {24, "VActivity"}, {33, "VControlNode"}, {40, "VArtifact"},
};

// Code 16 stands twice: "RSCommPath" is the text TextOf finds, and "RSConnector" lets the text
// used outside native mode be read back to the same code.
constexpr CodeText kLineKinds[] = {
    {1, "RSNotelink"},        {2, "RSDependency"},      {3, "RSAssociation"},
    {6, "RSGeneralization"},  {7, "RSRealization"},     {8, "RSMessage"},
    {9, "RSSelfMessage"},     {10, "RSReturnMessage"},  {11, "RSCreateMessage"},
    {12, "RSDestroyMessage"}, {13, "RSTransition"},     {14, "RSLink"},
    {15, "RSNestingLink"},    {16, "RSCommPath"},       {17, "RSControlFlow"},
    {18, "RSObjectFlow"},     {16, "RSConnector"},
};

} // namespace

wxString FormatXmiBool(bool flag)
{
    return flag ? "true" : "false";
}

// Pairs with ParseXmiBoolDefaultTrue: the empty text written for true is read back as true.
wxString FormatXmiFalse(bool flag)
{
    return flag ? wxString() : wxString("false");
}

// Pairs with ParseXmiBool, which reads the empty text written here for false as false.
wxString FormatXmiTrue(bool flag)
{
    return flag ? wxString("true") : wxString();
}

bool ParseXmiBool(const wxString& text)
{
    return IsAscii(text, "true");
}

bool ParseXmiBoolUtf8(std::string_view word)
{
    return word == "true";
}

// Only a missing text falls back to true; a word other than "true", such as "1" or "True", gives
// false.
bool ParseXmiBoolDefaultTrue(const wxString& text)
{
    return text.empty() || IsAscii(text, "true");
}

wxString FormatXmiVisibility(int code, const wxString& version)
{
    if (version == wxS("1.0"))
        return "public";
    switch (code) {
    case 1:
        return "public";
    case 2:
        return "protected";
    case 3:
        return "private";
    // Codes 4 and 0 both end here, as does a code outside the range.
    default:
        return wxString();
    }
}

int ParseXmiVisibility(const wxString& text, const wxString& version)
{
    return VisibilityOf(text, version == wxS("1.0"));
}

int ParseXmiVisibilityUtf8(std::string_view word, std::string_view version)
{
    return VisibilityOf(word, version == "1.0");
}

wxString FormatXmiAggregation(int code, const wxString& version)
{
    if (code == 1)
        return version == wxS("1.0") ? "aggregate" : "shared";
    if (code == 2)
        return "composite";
    // The empty text for code 0 is read back as 0.
    return wxString();
}

int ParseXmiAggregation(const wxString& text, const wxString& version)
{
    return AggregationOf(text, version == wxS("1.0"));
}

int ParseXmiAggregationUtf8(std::string_view word, std::string_view version)
{
    return AggregationOf(word, version == "1.0");
}

bool ParseXmiOwnerScope(const wxString& text, const wxString& version)
{
    return OwnerScopeOf(text, version == wxS("2.1"));
}

bool ParseXmiOwnerScopeUtf8(std::string_view word, std::string_view version)
{
    return OwnerScopeOf(word, version == "2.1");
}

wxString FormatXmiOwnerScope(bool isStatic)
{
    return isStatic ? "classifier" : "instance";
}

int ParseXmiConcurrency(const wxString& text)
{
    return ConcurrencyOf(text);
}

int ParseXmiConcurrencyUtf8(std::string_view word)
{
    return ConcurrencyOf(word);
}

wxString FormatXmiConcurrency(int code)
{
    if (code == 1)
        return "guarded";
    if (code == 2)
        return "concurrent";
    return "sequential";
}

// "1.0" has no word of its own for code 3: it is written as "frozen" and so returns as 1. The
// default words "changeable" and "none" match no test in ChangeabilityOf and therefore read as 0.
wxString FormatXmiChangeability(int code, const wxString& version)
{
    const bool old = version == wxS("1.0");
    switch (code) {
    case 1:
        return "frozen";
    case 2:
        return "addOnly";
    case 3:
        return old ? "frozen" : "removeOnly";
    default:
        return old ? "changeable" : "none";
    }
}

int ParseXmiChangeability(const wxString& text, const wxString& version)
{
    return ChangeabilityOf(text, version == wxS("2.1"));
}

int ParseXmiChangeabilityUtf8(std::string_view word, std::string_view version)
{
    return ChangeabilityOf(word, version == "2.1");
}

int ParseXmiDirection(const wxString& text)
{
    return DirectionOf(text);
}

int ParseXmiDirectionUtf8(std::string_view word)
{
    return DirectionOf(word);
}

wxString FormatXmiDirection(int code)
{
    switch (code) {
    case 1:
        return "inout";
    case 2:
        return "out";
    case 3:
        return "return";
    default:
        return "in";
    }
}

bool ParseXmiOrdering(const wxString& text)
{
    return text == wxS("ordered") || text == wxS("sorted");
}

wxString FormatXmiPseudoStateKind(int code)
{
    return TextOf(kPseudoStateKinds, code, "initial");
}

int ParseXmiPseudoStateKind(const wxString& text)
{
    return CodeOf(kPseudoStateKinds, text, 0);
}

wxString FormatXmiControlNodeKind(int code, const wxString& version)
{
    if (version == wxS("2.1"))
        return TextOf(kControlNodeTypes, code, "uml:InitialNode");
    return TextOf(kControlNodeNames, code, "initial");
}

// An unknown or empty text gives 2, the initial node, which is also the kind the formatter falls
// back to for an unknown code.
int ParseXmiControlNodeKind(const wxString& text, const wxString& version)
{
    if (version == wxS("2.1"))
        return CodeOf(kControlNodeTypes, text, 2);
    return CodeOf(kControlNodeNames, text, 2);
}

wxString FormatXmiActionKind(int code)
{
    return TextOf(kActionKinds, code, "undefined");
}

int ParseXmiActionKind(const wxString& text)
{
    return CodeOf(kActionKinds, text, 0);
}

wxString FormatXmiCodeLanguage(int code)
{
    // A code without a row, such as 0, gives the empty text, and ParseXmiCodeLanguage turns that
    // into 0 again.
    return TextOf(kCodeLanguages, code, "");
}

int ParseXmiCodeLanguage(const wxString& text)
{
    return CodeOf(kCodeLanguages, text, 0);
}

wxString StripUmlPrefix(const wxString& text)
{
    return text.StartsWith("UML:") ? text.Mid(4) : text;
}

// Cuts three characters in front and five behind, the lengths of "AX_" and "Shape":
// "AX_ClassShape" has 13 characters, so 13 - 8 = 5 are taken from position 3, giving "VClass". The
// minimum of 9 leaves at least one character for the name. The ending itself is not compared, only
// counted off.
wxString ShapeClassToViewCode(const wxString& className)
{
    if (className.length() >= 9 && className.StartsWith("AX_"))
        return "V" + className.Mid(3, className.length() - 8);
    return "VUnknown";
}

// The reverse of ShapeClassToViewCode: "VClass" becomes "AX_ClassShape". The fallback also fits
// the other direction, as "AX_UnknownShape" is turned into "VUnknown".
wxString ViewCodeToShapeClass(const wxString& code)
{
    if (!code.empty() && code[0] == 'V')
        return "AX_" + code.Mid(1) + "Shape";
    return "AX_UnknownShape";
}

int ViewCodeToSymbolKind(const wxString& code)
{
    return CodeOf(kSymbolKinds, code, 0);
}

namespace {

// Codes 13, 21 and 28 name no kind.
constexpr CodeText kSymbolKindNames[] = {
    {1, "Actor"},           {2, "Use case"},          {3, "System boundary"},
    {4, "Class"},           {5, "Interface"},         {6, "Object"},
    {7, "Package"},         {8, "Initial state"},     {9, "Final state"},
    {10, "Shallow history"}, {11, "State"},           {12, "Action"},
    {14, "Component"},      {15, "Choice"},           {16, "Horizontal fork node"},
    {17, "Vertical fork node"}, {18, "Node"},         {19, "Collaboration"},
    {20, "Deep history"},   {22, "Junction"},         {23, "Part"},
    {24, "Activity"},       {25, "Accept event action"}, {26, "Time event action"},
    {27, "Send signal action"}, {29, "Terminate"},    {30, "Entry point"},
    {31, "Exit point"},     {32, "Decision node"},    {33, "Initial node"},
    {34, "Activity final"}, {35, "Flow final"},       {36, "Combined fragment"},
    {37, "Stop"},           {38, "Interaction use"},  {39, "Object node"},
    {40, "Artifact"},
};

// Kinds drawn as an icon whatever their stereotype.
constexpr const char* kAlwaysIconKinds[] = {
    "Interface", "Actor", "Use case", "System boundary", "Object", "Initial state",
    "Final state", "Shallow history", "Deep history", "Junction", "Terminate", "Entry point",
    "Exit point", "Initial node", "Activity final", "Flow final", "Decision node",
    "Combined fragment", "Stop", "State lifeline", "Value lifeline",
};

// Stereotypes that give a class or an object an icon of their own.
constexpr const char* kIconStereotypes[] = {"boundary", "control", "entity", "interface", "actor"};

} // namespace

wxString SymbolKindName(int kind)
{
    return TextOf(kSymbolKindNames, kind, "Unknown");
}

// The stereotype decides only for "Class", because "Object" is also in kAlwaysIconKinds and is
// accepted by the second loop in any case. The names must be spelled as SymbolKindName gives them;
// the two lifeline names in the list have no symbol kind there.
bool CanDrawAsIcon(const wxString& kindName, const wxString& stereotype)
{
    if (kindName == "Class" || kindName == "Object") {
        for (const char* icon : kIconStereotypes)
            if (stereotype == icon)
                return true;
    }
    for (const char* kind : kAlwaysIconKinds)
        if (kindName == kind)
            return true;
    return false;
}

wxString LineKindToRsType(int kind)
{
    // Tested before the table, because the table's first row for 16 would give "RSCommPath" in
    // both modes.
    if (kind == 16 && !NativeXmiMode)
        return "RSConnector";
    return TextOf(kLineKinds, kind, "RSUnknown");
}

int RsTypeToLineKind(const wxString& text)
{
    return CodeOf(kLineKinds, text, 0);
}

bool ParseXmiMultiplicity(const wxString& text, wxString& lower, wxString& upper)
{
    // Working on a copy leaves the caller's text alone, and lower and upper are assigned only once
    // a result is certain, so a false return leaves them as they were.
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty() || trimmed.length() > 128)
        return false;
    // Changes only "n" and "N"; other bounds pass through unchecked, so "a..b" is split into "a"
    // and "b".
    auto unlimited = [](wxString bound) { return bound.Lower() == wxS("n") ? wxString("*") : bound; };
    // The first ".." splits the text. For " 0 .. n " the trimmed text is "0 .. n" with the dots at
    // 2, the sides trim to "0" and "n", and the result is "0" and "*".
    const int dots = trimmed.Find("..");
    if (dots != wxNOT_FOUND) {
        wxString before = trimmed.Left(dots);
        wxString after = trimmed.Mid(dots + 2);
        before.Trim(true).Trim(false);
        after.Trim(true).Trim(false);
        if (before.empty() || after.empty())
            return false;
        lower = unlimited(before);
        upper = unlimited(after);
        return true;
    }
    upper = unlimited(trimmed);
    // Has to follow the line above, since it compares the translated bound: "n" has become "*" by
    // then and gets the lower bound "0", while "5" gives "5" and "5".
    lower = upper == wxS("*") ? wxString("0") : upper;
    return true;
}
