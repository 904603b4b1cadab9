/*
 * Draws the program's pictures into memory bitmaps when they are asked for, by name or by tree
 * image code. GetBitmap answers four fixed names itself and passes the rest to GetToolBitmap,
 * which searches two tables and then tries two more names; GetIcon wraps the same lookup. Tree
 * codes go through TreeIconLook, and their pictures share DrawGlyph with the drawn tool pictures.
 * No finished picture is kept here, so a repeated request draws again. The file-level tables hold
 * names, colours and letters but no bitmaps, because bitmaps need the toolkit to be running.
 */
#include "app/AX_Images.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>

namespace {

// The coordinates are worked out for this one 380 x 240 area; nothing scales, so another size
// means reworking them.
wxBitmap DrawSplash()
{
    wxBitmap bitmap(380, 240);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(236, 242, 250)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(40, 70, 130), 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(1, 1, 378, 238);
    // Three linked class boxes: the program is about diagrams.
    dc.SetBrush(wxBrush(wxColour(255, 255, 210)));
    dc.DrawRectangle(30, 40, 90, 56);
    dc.DrawRectangle(260, 40, 90, 56);
    dc.DrawRectangle(145, 120, 90, 40);
    // Sets off a title band in each upper box, 18 pixels below its top: 40 + 18 = 58.
    dc.DrawLine(30, 58, 120, 58);
    dc.DrawLine(260, 58, 350, 58);
    // The links end on the boxes' edges, so they must move with the boxes. The left box ends at x
    // = 30 + 90 = 120 and the right one starts at 260. The slanted links leave from the middle of
    // an upper box's lower edge, for the left one (30 + 45, 40 + 56) = (75, 96), and reach the
    // lower box's top at y = 120.
    dc.DrawLine(120, 68, 260, 68);
    dc.DrawLine(75, 96, 165, 120);
    dc.DrawLine(305, 96, 215, 120);
    dc.SetFont(wxFontInfo(22).Family(wxFONTFAMILY_SWISS).Bold());
    dc.SetTextForeground(wxColour(40, 70, 130));
    dc.DrawText("Korvanta", 30, 180);
    // Releases the bitmap from the drawing context before it is handed out; a bitmap should not be
    // used elsewhere while a context still holds it. The other drawing functions end the same way.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// A box in three bands that scales with the size: at 32 the frame is 28 pixels wide and the lines
// lie at y = 10 and y = 21.
wxBitmap DrawMark(int size, const wxColour& colour)
{
    wxBitmap bitmap(size, size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(colour, 2));
    dc.SetBrush(wxBrush(wxColour(255, 255, 210)));
    dc.DrawRectangle(2, 2, size - 4, size - 4);
    dc.DrawLine(2, size / 3, size - 2, size / 3);
    // Multiplying before dividing keeps the rounding small: 32 * 2 / 3 is 21, while 32 / 3 * 2
    // would give 20.
    dc.DrawLine(2, size * 2 / 3, size - 2, size * 2 / 3);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

namespace AX_Images {

// Declared here because GetBitmap calls it before its definition further down, and the header does
// not offer it.
wxBitmap GetToolBitmap(const wxString& name);

// The fixed names are tested first, so a table entry with one of them would not be reached from
// here.
wxBitmap GetBitmap(const wxString& name)
{
    if (name == "startbox")
        return DrawSplash();
    if (name == "swlogo")
        return DrawMark(64, wxColour(40, 70, 130));
    if (name == "emblem")
        return DrawMark(32, wxColour(130, 40, 40));
    if (name == "wxSTD_MDIPARENTFRAME")
        return DrawMark(32, wxColour(40, 70, 130));
    return GetToolBitmap(name);
}

wxIcon GetIcon(const wxString& name)
{
    wxIcon icon;
    const wxBitmap bitmap = GetBitmap(name);
    // An unknown name gives an invalid bitmap; the icon is then left empty, and its IsOk tells the
    // caller so.
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

} // namespace AX_Images

namespace {

// Adding a shape also needs a case in DrawGlyph, which otherwise draws the letter alone.
enum class Glyph { Box, Folder, Sheet, Circle, Arrow, Diamond };

struct IconLook
{
    Glyph glyph;
    wxColour fill;
    // 0 stands for no letter; DrawGlyph then skips its text step.
    char letter;
};

// These must stay above the tables that copy them: file-level objects are constructed from top to
// bottom, so a table placed earlier would copy colours that do not exist yet.
const wxColour kYellow(255, 236, 150);
const wxColour kBlue(170, 200, 245);
const wxColour kGreen(180, 230, 180);
const wxColour kRose(245, 190, 190);
const wxColour kGrey(215, 215, 215);
const wxColour kWhite(255, 255, 255);
const wxColour kViolet(215, 195, 240);

// What each tree image code looks like: packages are folders, diagrams sheets
// with the letter of their kind, members circles, relationships arrows.
IconLook TreeIconLook(int code)
{
    // The letters of the diagram sheets 8..21, in image-code order: class,
    // composite, component, deployment, object, package, profile, activity,
    // sequence, communication, overview, timing, use case, state machine.
    static const char kDiagramLetters[] = "crkdopfasbitue";
    // The codes are grouped by look, not sorted. Some looks differ in the fill alone, such as 0
    // and 3 or 1 and 4, and codes 24 and 58 share one look.
    switch (code) {
    case 0: return {Glyph::Box, kBlue, 'M'};
    case 3: return {Glyph::Box, kGrey, 'M'};
    case 1: return {Glyph::Folder, kYellow, 0};
    case 2: return {Glyph::Folder, kYellow, 'm'};
    case 4: return {Glyph::Folder, kGrey, 0};
    case 5: return {Glyph::Folder, kGrey, 'm'};
    case 6: return {Glyph::Folder, kWhite, 'm'};
    case 7: return {Glyph::Folder, kGrey, 'u'};
    case 22: return {Glyph::Folder, kGreen, 'E'};
    case 23: return {Glyph::Folder, kRose, 'A'};
    case 55: return {Glyph::Folder, kBlue, 'M'};
    case 24: return {Glyph::Box, kViolet, 'S'};
    case 25: return {Glyph::Circle, kYellow, 'C'};
    case 26: return {Glyph::Box, kYellow, 'C'};
    case 27: return {Glyph::Circle, kWhite, 'I'};
    case 28: return {Glyph::Box, kWhite, 'A'};
    case 29: return {Glyph::Circle, kYellow, 'U'};
    case 30: return {Glyph::Arrow, kWhite, 'G'};
    case 31: return {Glyph::Arrow, kWhite, 'R'};
    case 32: return {Glyph::Arrow, kWhite, 'D'};
    case 33: return {Glyph::Arrow, kWhite, 0};
    case 34: return {Glyph::Box, kWhite, 'O'};
    case 35: return {Glyph::Arrow, kBlue, 'S'};
    case 36: return {Glyph::Arrow, kBlue, 'R'};
    case 37: return {Glyph::Arrow, kBlue, 'M'};
    case 38: return {Glyph::Box, kGreen, 's'};
    case 39: return {Glyph::Circle, wxColour(40, 40, 40), 0};
    case 40: return {Glyph::Circle, kWhite, 'F'};
    case 41: return {Glyph::Circle, kWhite, 'H'};
    case 42: return {Glyph::Diamond, kWhite, 0};
    case 43: return {Glyph::Diamond, kGreen, 0};
    case 44: return {Glyph::Box, kRose, 'K'};
    case 45: return {Glyph::Box, kBlue, 'N'};
    case 46: return {Glyph::Box, kGrey, 'p'};
    case 47: return {Glyph::Box, kGreen, 'A'};
    case 48: return {Glyph::Circle, kGreen, 'a'};
    case 49: return {Glyph::Arrow, kGreen, 'd'};
    case 50: return {Glyph::Arrow, kGreen, 'm'};
    case 51: return {Glyph::Arrow, kYellow, 'e'};
    case 52: return {Glyph::Arrow, kYellow, 'i'};
    case 53: return {Glyph::Box, kViolet, 'R'};
    case 54: return {Glyph::Box, kGrey, 'o'};
    case 56: return {Glyph::Circle, kBlue, 0};
    case 57: return {Glyph::Circle, kRose, 0};
    case 58: return {Glyph::Box, kViolet, 'S'};
    case 59: return {Glyph::Box, kViolet, 'M'};
    case 60: return {Glyph::Arrow, kViolet, 'x'};
    case 61: return {Glyph::Sheet, kBlue, 'a'};
    default:
        // The range check keeps the index inside the 14 letters: code 8 takes index 0, 'c', code
        // 16 takes index 8, 's', and code 21 takes index 13, 'e'. Any other code without a case,
        // negative ones included, gets the white box with a question mark.
        if (code >= 8 && code <= 21)
            return {Glyph::Sheet, kWhite, kDiagramLetters[code - 8]};
        return {Glyph::Box, kWhite, '?'};
    }
}

// Draws the shape first and the letter over it, on a white square of the given size.
wxBitmap DrawGlyph(int size, const IconLook& look)
{
    wxBitmap bitmap(size, size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxColour ink(30, 40, 80);
    dc.SetPen(wxPen(ink, 1));
    dc.SetBrush(wxBrush(look.fill));
    // The last pixel's index, from which the shapes are measured to stay inside the bitmap. At
    // size 16 it is 15, and the box covers x from 1 to 14 and y from 2 to 13.
    const int s = size - 1;
    switch (look.glyph) {
    case Glyph::Box: dc.DrawRectangle(1, 2, s - 1, s - 3); break;
    case Glyph::Folder:
        // The tab takes half the width, and its bottom row is the body's top row, y = 4, so the
        // two outlines join without a gap.
        dc.DrawRectangle(1, 2, s / 2, 3);
        dc.DrawRectangle(1, 4, s - 1, s - 5);
        break;
    case Glyph::Sheet:
        dc.DrawRectangle(2, 1, s - 3, s - 1);
        // A line's end point is not drawn, so ending at s - 1 stops on the sheet's right edge: at
        // size 16 the sheet spans x from 2 to 13 and the line ends at 14.
        dc.DrawLine(2, 4, s - 1, 4);
        break;
    case Glyph::Circle: dc.DrawEllipse(1, 1, s - 1, s - 1); break;
    case Glyph::Diamond: {
        // The middles of the four sides, one pixel in: at size 16 these are (7, 1), (14, 7), (7,
        // 14) and (1, 7).
        const wxPoint points[] = {{s / 2, 1}, {s - 1, s / 2}, {s / 2, s - 1}, {1, s / 2}};
        dc.DrawPolygon(4, points);
        break;
    }
    case Glyph::Arrow:
        // Lines use the pen alone, so the fill plays no part in this shape. The shaft grows with
        // the size, from (1, 13) to (13, 2) at 16 pixels, while the two strokes of the head keep
        // fixed lengths.
        dc.SetPen(wxPen(ink, 2));
        dc.DrawLine(1, s - 2, s - 2, 2);
        dc.DrawLine(s - 2, 2, s - 7, 3);
        dc.DrawLine(s - 2, 2, s - 3, 7);
        break;
    }
    if (look.letter) {
        // The tree's 16-pixel icons need the smaller letter; the 22-pixel tool pictures have room
        // for 10 points.
        dc.SetFont(wxFontInfo(size <= 16 ? 7 : 10).Family(wxFONTFAMILY_SWISS).Bold());
        dc.SetTextForeground(look.glyph == Glyph::Circle && look.fill == wxColour(40, 40, 40)
                                 ? *wxWHITE
                                 : ink);
        const wxString text(look.letter);
        const wxSize extent = dc.GetTextExtent(text);
        // An arrow's letter sits in the lower left corner, the others in the middle and one pixel
        // lower. For a letter 6 wide and 11 high at size 16, the middle gives x = 5 and y = 2 + 1
        // = 3, and an arrow gives x = 1 and y = 15 - 11 = 4.
        const int y = look.glyph == Glyph::Arrow ? s - extent.y : (size - extent.y) / 2 + 1;
        dc.DrawText(text, look.glyph == Glyph::Arrow ? 1 : (size - extent.x) / 2, y);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

struct ToolLook
{
    const char* name;
    // The toolkit's picture to try first; when the id is empty, the drawn look is used straight
    // away.
    wxArtID art;
    IconLook drawn;
};

// The main tool bar's pictures: the toolkit's own where one fits, otherwise
// drawn (also when the toolkit has none to give).
const ToolLook kToolLooks[] = {
    {"new", wxART_NEW, {Glyph::Sheet, kWhite, '+'}},
    {"open", wxART_FILE_OPEN, {Glyph::Folder, kYellow, 0}},
    {"save", wxART_FILE_SAVE, {Glyph::Box, kBlue, 'S'}},
    {"newdia", "", {Glyph::Sheet, kYellow, 'D'}},
    {"print", wxART_PRINT, {Glyph::Box, kGrey, 'P'}},
    {"generate", "", {Glyph::Arrow, kGreen, 'G'}},
    {"analyze", "", {Glyph::Arrow, kRose, 'A'}},
    {"cut", wxART_CUT, {Glyph::Diamond, kWhite, 'X'}},
    {"copy", wxART_COPY, {Glyph::Sheet, kWhite, 'C'}},
    {"paste", wxART_PASTE, {Glyph::Sheet, kYellow, 'V'}},
    {"browse", "", {Glyph::Folder, kGreen, 'B'}},
    {"genedoc", "", {Glyph::Sheet, kGreen, 'H'}},
    {"find", wxART_FIND, {Glyph::Circle, kWhite, 'F'}},
    {"undo", wxART_UNDO, {Glyph::Arrow, kWhite, 'U'}},
    {"redo", wxART_REDO, {Glyph::Arrow, kWhite, 'R'}},
    {"goback", wxART_GO_BACK, {Glyph::Arrow, kBlue, 'B'}},
    {"prevdiag", "", {Glyph::Sheet, kBlue, '<'}},
    {"nextdiag", "", {Glyph::Sheet, kBlue, '>'}},
    {"zoomsw", "", {Glyph::Circle, kBlue, 'Z'}},
    {"zoomin", "", {Glyph::Circle, kBlue, '+'}},
    {"zoomout", "", {Glyph::Circle, kBlue, '-'}},
    {"help", wxART_HELP, {Glyph::Circle, kYellow, '?'}},
    {"toolarrow", "", {Glyph::Arrow, kWhite, 0}},
    {"symtextbox", "", {Glyph::Box, kWhite, 'T'}},
    {"symnote", "", {Glyph::Sheet, kYellow, 'N'}},
    {"symanchor", "", {Glyph::Arrow, kYellow, 0}},
};

// The palette's tool pictures, 22 x 22, by the names the palettes ask for:
// element tools are boxes, folders, circles and diamonds with a letter,
// relationship tools arrows with a letter.
struct SymbolLook
{
    const char* name;
    IconLook drawn;
};

// A new palette picture needs just a row here. The name must not also stand in kToolLooks, which
// is searched first and would win.
const SymbolLook kSymbolLooks[] = {
    {"sympackage", {Glyph::Folder, kYellow, 0}},
    {"symprofile", {Glyph::Folder, kViolet, 'P'}},
    {"symclass", {Glyph::Box, kYellow, 'C'}},
    {"syminterface", {Glyph::Circle, kWhite, 'I'}},
    {"symcollabor", {Glyph::Circle, kGreen, 'C'}},
    {"symcomponent", {Glyph::Box, kGreen, 'K'}},
    {"symartifact", {Glyph::Sheet, kWhite, 'A'}},
    {"symnode", {Glyph::Box, kBlue, 'N'}},
    {"symport", {Glyph::Box, kGrey, 'p'}},
    {"sympart", {Glyph::Box, kWhite, 'P'}},
    {"symobject", {Glyph::Box, kWhite, 'O'}},
    {"symobjectlf", {Glyph::Box, kBlue, 'O'}},
    {"symactor", {Glyph::Circle, kYellow, 'A'}},
    {"symusecase", {Glyph::Circle, kYellow, 'U'}},
    {"symsysbound", {Glyph::Box, kWhite, 'S'}},
    {"symactivity", {Glyph::Box, kRose, 'A'}},
    {"symaction", {Glyph::Box, kRose, 'a'}},
    {"symactrecv", {Glyph::Box, kRose, 'R'}},
    {"symactsend", {Glyph::Box, kRose, 'S'}},
    {"syministate", {Glyph::Circle, wxColour(40, 40, 40), 0}},
    {"symfinstate", {Glyph::Circle, kWhite, 'F'}},
    {"symflowfinal", {Glyph::Circle, kWhite, 'X'}},
    {"symchoice", {Glyph::Diamond, kWhite, 0}},
    {"symhfork", {Glyph::Box, kGrey, '-'}},
    {"symvfork", {Glyph::Box, kGrey, '|'}},
    {"symobjenode", {Glyph::Box, kBlue, 'o'}},
    {"symregion", {Glyph::Box, kWhite, 'R'}},
    {"symswimlane", {Glyph::Sheet, kGrey, 'L'}},
    {"syminteruse", {Glyph::Box, kViolet, 'U'}},
    {"symsinvar", {Glyph::Box, kViolet, 'I'}},
    {"symterminate", {Glyph::Circle, kGrey, 'X'}},
    {"symcfragment", {Glyph::Box, kViolet, 'F'}},
    {"symslifeline", {Glyph::Sheet, kBlue, 'S'}},
    {"symvlifeline", {Glyph::Sheet, kBlue, 'V'}},
    {"symstate", {Glyph::Box, kGreen, 'S'}},
    {"symhisstate", {Glyph::Circle, kWhite, 'H'}},
    {"symhidstate", {Glyph::Circle, kWhite, '*'}},
    {"symjunction", {Glyph::Circle, kGrey, 0}},
    {"symentrypnt", {Glyph::Circle, kGreen, 'E'}},
    {"symexitpnt", {Glyph::Circle, kRose, 'X'}},
    {"symmetastereo", {Glyph::Box, kViolet, 'S'}},
    {"symmetaclass", {Glyph::Box, kViolet, 'M'}},
    {"symdepend", {Glyph::Arrow, kWhite, 'D'}},
    {"symassoc", {Glyph::Arrow, kWhite, 0}},
    {"symaggregate", {Glyph::Arrow, kWhite, 'A'}},
    {"symcomposite", {Glyph::Arrow, kWhite, 'C'}},
    {"symgeneral", {Glyph::Arrow, kWhite, 'G'}},
    {"symrealisat", {Glyph::Arrow, kWhite, 'R'}},
    {"symnesting", {Glyph::Arrow, kWhite, 'N'}},
    {"symlink", {Glyph::Arrow, kWhite, 'L'}},
    {"symdeploy", {Glyph::Arrow, kGreen, 'd'}},
    {"symmanifest", {Glyph::Arrow, kGreen, 'm'}},
    {"symextend", {Glyph::Arrow, kYellow, 'e'}},
    {"syminclude", {Glyph::Arrow, kYellow, 'i'}},
    {"symextension", {Glyph::Arrow, kViolet, 'x'}},
    {"symtransit", {Glyph::Arrow, kGreen, 'T'}},
    {"symobjflow", {Glyph::Arrow, kBlue, 'O'}},
    {"symintrflow", {Glyph::Arrow, kRose, 'Z'}},
    {"symmessage", {Glyph::Arrow, kBlue, 'M'}},
    {"symmessageasy", {Glyph::Arrow, kBlue, 'a'}},
    {"symmsgself", {Glyph::Arrow, kBlue, 'S'}},
    {"symmsgselfasy", {Glyph::Arrow, kBlue, 's'}},
    {"symmsgreturn", {Glyph::Arrow, kBlue, 'R'}},
    {"symmsgcrea", {Glyph::Arrow, kBlue, 'C'}},
    {"symmsgdest", {Glyph::Arrow, kBlue, 'X'}},
};

// The layout strip makes its picture control 10 pixels narrower than the strip, so this one width
// of 3200 serves strips up to 3210 pixels wide.
wxBitmap DrawLongLine()
{
    wxBitmap bitmap(3200, 4);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(40, 70, 130)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(170, 200, 245), 1));
    dc.DrawLine(0, 1, 3200, 1);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

namespace AX_Images {

// Every code gives a valid picture, since TreeIconLook has an answer for unknown ones too.
wxBitmap GetTreeIcon(int code)
{
    return DrawGlyph(16, TreeIconLook(code));
}

// Reads the same look that GetTreeIcon draws, so letter and picture cannot disagree.
char GetTreeIconLetter(int code)
{
    return TreeIconLook(code).letter;
}

wxBitmap GetToolBitmap(const wxString& name)
{
    for (const ToolLook& look : kToolLooks) {
        // Compares the text, with case: "New" does not find "new".
        if (name != look.name)
            continue;
        if (!look.art.empty()) {
            const wxBitmap art = wxArtProvider::GetBitmap(look.art, wxART_TOOLBAR, wxSize(22, 22));
            // The art provider may have no picture for the id; falling through to the drawn look
            // keeps the tool from going without one.
            if (art.IsOk())
                return art;
        }
        return DrawGlyph(22, look.drawn);
    }
    for (const SymbolLook& look : kSymbolLooks)
        if (name == look.name)
            return DrawGlyph(22, look.drawn);
    if (name == "longline")
        return DrawLongLine();
    // At 12 pixels it fits inside the corner button, which is as large as the rulers are thick,
    // 15.
    if (name == "corner")
        return DrawGlyph(12, {Glyph::Box, kGrey, 0});
    // Callers must test IsOk before drawing the result, as GetIcon does.
    return wxBitmap();
}

} // namespace AX_Images
