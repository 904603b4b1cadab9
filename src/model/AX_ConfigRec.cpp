/*
 * Loads, stores and compares a settings record by walking one table that pairs each stored name
 * with a pointer to the member that holds it. Reading, writing and comparing therefore cover the
 * same fields in the same order, and std::visit picks the handling by the type of the member. Only
 * reading checks or changes texts: directories are converted, and colours that can't be parsed
 * fall back to the defaults. Apart from that, a file-level pointer remembers which record is
 * current, without owning it.
 */
#include "model/AX_ConfigRec.h"

#include "platform/CNumber.h"
#include "platform/PlatformPath.h"

#include <wx/config.h>

#include <cstdlib>
#include <string>
#include <variant>

namespace {

using IntField = int AX_ConfigRec::*;
using FlagField = bool AX_ConfigRec::*;
using TextField = wxString AX_ConfigRec::*;

// How a text is checked when it is read.
enum class TextKind { Plain, Directory, Colour };

// The kind matters only in ReadValues; writing and comparing treat the three kinds alike.
struct TextSlot
{
    TextField field;
    TextKind kind;
};

// A new stored value needs its member and one row in the table, and the three walks then include
// it. The name is the key in the configuration, so changing it cuts the field off from values
// stored before.
struct Key
{
    const char* name;
    std::variant<IntField, FlagField, TextSlot> field;
};

using R = AX_ConfigRec;
constexpr TextKind kPlain = TextKind::Plain;
constexpr TextKind kDir = TextKind::Directory;
constexpr TextKind kColour = TextKind::Colour;

// Every stored value in the order of the options and the configuration.
const Key kKeys[] = {
    {"frameX", &R::frameX},
    {"frameY", &R::frameY},
    {"frameWidth", &R::frameWidth},
    {"frameHeight", &R::frameHeight},
    {"ptreeWidth", &R::ptreeWidth},
    {"ptreeHeight", &R::ptreeHeight},
    {"ptreeVisi", &R::ptreeVisi},
    {"gridStyle", &R::gridStyle},
    {"gridSpacing", &R::gridSpacing},
    {"userName", TextSlot{&R::userName, kPlain}},
    {"company", TextSlot{&R::company, kPlain}},
    {"backInter", &R::backInter},
    {"backupDir", TextSlot{&R::backupDir, kDir}},
    {"systemDir", TextSlot{&R::systemDir, kDir}},
    {"instDir", TextSlot{&R::instDir, kDir}},
    {"baseDir", TextSlot{&R::baseDir, kDir}},
    {"modelsDir", TextSlot{&R::modelsDir, kDir}},
    {"mpacksDir", TextSlot{&R::mpacksDir, kDir}},
    {"importDir", TextSlot{&R::importDir, kDir}},
    {"sourceDir", TextSlot{&R::sourceDir, kDir}},
    {"documsDir", TextSlot{&R::documsDir, kDir}},
    {"scriptDir", TextSlot{&R::scriptDir, kDir}},
    {"docHtml", &R::docHtml},
    {"exportExt", TextSlot{&R::exportExt, kPlain}},
    {"exportDir", TextSlot{&R::exportDir, kDir}},
    {"showPHints", &R::showPHints},
    {"maximSubW", &R::maximSubW},
    {"lockInners", &R::lockInners},
    {"maintStraight", &R::maintStraight},
    {"askNewDGName", &R::askNewDGName},
    {"showU2Rect", &R::showU2Rect},
    {"sortMembers", &R::sortMembers},
    {"maxSigWid", &R::maxSigWid},
    {"layMaxWid", &R::layMaxWid},
    {"laySpacing", &R::laySpacing},
    {"switchMouse", &R::switchMouse},
    {"loadMPacks", &R::loadMPacks},
    {"editor", TextSlot{&R::editor, kPlain}},
    {"codeLang", &R::codeLang},
    {"backgroundCol", TextSlot{&R::backgroundCol, kColour}},
    {"elemFillCol", TextSlot{&R::elemFillCol, kColour}},
    {"elemFrameCol", TextSlot{&R::elemFrameCol, kColour}},
    {"noteFillCol", TextSlot{&R::noteFillCol, kColour}},
    {"packFillCol", TextSlot{&R::packFillCol, kColour}},
    {"statFillCol", TextSlot{&R::statFillCol, kColour}},
    {"compFillCol", TextSlot{&R::compFillCol, kColour}},
    {"artiFillCol", TextSlot{&R::artiFillCol, kColour}},
    {"nodeFillCol", TextSlot{&R::nodeFillCol, kColour}},
    {"actiFillCol", TextSlot{&R::actiFillCol, kColour}},
    {"messageCol", TextSlot{&R::messageCol, kColour}},
    {"prnSettings", TextSlot{&R::prnSettings, kPlain}},
};

// Joins several lambdas into one object with all their call operators, so std::visit can choose by
// the held type. If a type is added to the variant in Key, each visit without a matching lambda
// stops compiling.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang 14).
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// A directory stored by a Windows installation: "\" alone meant "not set".
wxString DirectoryFromStored(const wxString& text)
{
    if (text == "\\")
        return wxString();
    return PlatformPath::FromStored(text);
}

// One integer as a scanf "%d" reads it: blanks, sign, digits.
bool ReadComponent(const char*& p, long& value)
{
    // When strtol finds no digits it leaves end at the start, and p then stays where it was.
    // Otherwise p moves to the first character after the number, which is where ParseColourText
    // looks for the comma.
    char* end = nullptr;
    value = std::strtol(p, &end, 10);
    if (end == p)
        return false;
    p = end;
    return true;
}

const AX_ConfigRec* s_current = nullptr;

} // namespace

// A value missing from the configuration leaves its field as it was, except for the frame's width
// and height, which become 0.
void AX_ConfigRec::ReadValues(wxConfigBase& config)
{
    // Stored paths may hold "$" (path variables); they are taken as written.
    const bool expanding = config.IsExpandingEnvVars();
    // The switch belongs to the caller's configuration object, so the old setting is put back at
    // the end; an early return added between the two would leave it off.
    config.SetExpandEnvVars(false);
    const AX_ConfigRec defaults;
    int width = 0;
    int height = 0;
    for (const Key& key : kKeys) {
        std::visit(Overloaded{
                       [&](IntField field) {
                           // Width and height are read into locals that start at 0, so a missing
                           // size can't leave an older one in the record.
                           int* target = &(this->*field);
                           if (field == &R::frameWidth)
                               target = &width;
                           else if (field == &R::frameHeight)
                               target = &height;
                           config.Read(key.name, target);
                       },
                       [&](FlagField field) { config.Read(key.name, &(this->*field)); },
                       [&](const TextSlot& slot) {
                           wxString text;
                           if (!config.Read(key.name, &text))
                               return;
                           unsigned char r, g, b;
                           // The colour bytes are only a test and are thrown away. "255,0" fails
                           // for want of a third number and is replaced by the default text, while
                           // "255, 0,0" passes and is kept with its blank.
                           if (slot.kind == kDir)
                               text = DirectoryFromStored(text);
                           else if (slot.kind == kColour && !ParseColourText(text, r, g, b))
                               text = defaults.*slot.field;
                           this->*slot.field = text;
                       },
                   },
                   key.field);
    }
    frameWidth = width;
    frameHeight = height;
    config.SetExpandEnvVars(expanding);
}

void AX_ConfigRec::WriteValues(wxConfigBase& config) const
{
    // Texts are written as held, and the conversion of directories is not undone: one that was
    // read as "\" is empty now and is written empty. Flags are written as 1 or 0.
    for (const Key& key : kKeys) {
        std::visit(Overloaded{
                       [&](IntField field) { config.Write(key.name, this->*field); },
                       [&](FlagField field) { config.Write(key.name, (this->*field) ? 1 : 0); },
                       [&](const TextSlot& slot) { config.Write(key.name, this->*slot.field); },
                   },
                   key.field);
    }
}

// Colours are compared as texts, so "255,0,0" and "255, 0,0" count as different although they
// parse to the same bytes.
bool AX_ConfigRec::IsEqual(const AX_ConfigRec& a, const AX_ConfigRec& b)
{
    for (const Key& key : kKeys) {
        const bool same = std::visit(
            Overloaded{
                [&](IntField field) { return a.*field == b.*field; },
                [&](FlagField field) { return a.*field == b.*field; },
                [&](const TextSlot& slot) { return a.*slot.field == b.*slot.field; },
            },
            key.field);
        if (!same)
            return false;
    }
    return true;
}

// The three outputs are set only when all three numbers were read; on false they are untouched, so
// a caller must not use them. Blanks before a number are accepted, blanks before a comma are not,
// and text after the third number is ignored.
bool AX_ConfigRec::ParseColourText(const wxString& text, unsigned char& red, unsigned char& green,
                                   unsigned char& blue)
{
    const std::string bytes(text.utf8_str().data());
    const char* p = bytes.c_str();
    long values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (*p != ',')
                return false;
            ++p;
        }
        if (!ReadComponent(p, values[i]))
            return false;
    }
    // Only the low eight bits are kept, with no range check: 256 becomes 0, 300 becomes 44 and -1
    // becomes 255.
    red = static_cast<unsigned char>(values[0] & 0xFF);
    green = static_cast<unsigned char>(values[1] & 0xFF);
    blue = static_cast<unsigned char>(values[2] & 0xFF);
    return true;
}

// Gives the form ParseColourText reads, so 255, 128 and 0 become "255,128,0" and parse back to the
// same bytes.
wxString AX_ConfigRec::FormatColourText(unsigned char red, unsigned char green, unsigned char blue)
{
    return CNumber::Format("%d,%d,%d", red, green, blue);
}

// Null until SetCurrent has been given a record, so callers must allow for that.
const AX_ConfigRec* AX_ConfigRec::Current()
{
    return s_current;
}

// Returns the former record so that a caller can put it back later. Nothing is copied or freed:
// the record must live for as long as it is current, and null leaves no current record.
const AX_ConfigRec* AX_ConfigRec::SetCurrent(const AX_ConfigRec* settings)
{
    const AX_ConfigRec* previous = s_current;
    s_current = settings;
    return previous;
}
