#include "shapes_framework/OglText.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/ShapeTextMeasurer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

const wxString kUnderlineMarker = "artik$";
const wxString kItalicMarker = "artikA";
// What an empty line is measured as, so that it still takes a line's height.
const wxString kEmptyLineSample = "m";

// Where a line of a text ends: the text is read up to the next forced line
// break ("%n", LF, or CR with the character after it, the line feed of a CR LF
// pair); "%" before any other character keeps both in the line. The spaces a
// line starts with are not part of it, every other space is.
struct LineSpan
{
    size_t start = 0;  // first character of the line, after its leading spaces
    size_t words = 0;  // first character after the line break before it
    size_t end = 0;    // one past its last character
    size_t next = 0;   // where the next line starts to be read
    bool forcedBreak = false;
};

LineSpan ReadLineSpan(const wxChar* chars, size_t length, size_t from)
{
    LineSpan span;
    span.words = from;
    bool started = false;
    size_t i = from;
    while (i < length) {
        const wxChar c = chars[i];
        if (c == 10 || c == 13) {
            span.end = i;
            span.next = i + (c == 13 ? 2 : 1);
            span.forcedBreak = true;
            break;
        }
        if (!started && c != ' ') {
            span.start = i;
            started = true;
        }
        if (c == '%' && i + 1 < length) {
            if (chars[i + 1] == 'n') {
                span.end = i;
                span.next = i + 2;
                span.forcedBreak = true;
                break;
            }
            i += 2;
            continue;
        }
        ++i;
    }
    if (!span.forcedBreak)
        span.end = span.next = length;
    if (!started)
        span.start = span.end;
    return span;
}

// The end of the word that starts at `from` in a line ending at `end`: the
// next space outside a "%" pair, or the line's end.
size_t WordEnd(const wxChar* chars, size_t from, size_t end)
{
    size_t i = from;
    while (i < end && chars[i] != ' ')
        i += (chars[i] == '%' && i + 1 < end) ? 2 : 1;
    return std::min(i, end);
}

// The next line of the lines being filled, its offsets 0, part of no broken
// line yet.
wxShapeTextLine& NextLine(wxShapeTextLines& lines)
{
    wxShapeTextLine& line = lines.Grow();
    line.SetX(0.0);
    line.SetY(0.0);
    line.SetBreakKey(0);
    return line;
}

std::uint64_t Mix(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdull;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ull;
    value ^= value >> 33;
    return value;
}

// What breaking the characters from `from` to `end` into lines no wider than
// `width`, measured under `stamp`, depends on, as a 64-bit hash: the same key
// gives the same lines (two breaks share a key with a chance of about one in
// 2^64). Never 0.
std::uint64_t BreakKey(const wxChar* chars, size_t from, size_t end, double width,
                       std::uint64_t stamp)
{
    std::uint64_t widthBits = 0;
    static_assert(sizeof widthBits == sizeof width);
    std::memcpy(&widthBits, &width, sizeof width);
    std::uint64_t hash = Mix(stamp ^ 0x9e3779b97f4a7c15ull) ^ Mix(widthBits + end - from);
    for (size_t i = from; i < end; ++i)
        hash = (hash ^ static_cast<std::uint32_t>(chars[i])) * 0x100000001b3ull;
    hash = Mix(hash);
    return hash == 0 ? 1 : hash;
}

// The key of the `index`th line a break with that key gave: each line of a
// broken line knows its place among them.
std::uint64_t LineKey(std::uint64_t key, size_t index)
{
    const std::uint64_t line = index == 0 ? key : Mix(key + index);
    return line == 0 ? 1 : line;
}

// How many of the spare lines are, in order, the lines a break with the key
// gave, as it gave them; 0 when the first is not. Lines are filled from the
// first on, so a spare line that still holds the first line of that break
// still has all the others after it: a formatting that changed any of them
// changed it too.
size_t KeptBreak(const wxShapeTextLines& lines, std::uint64_t key)
{
    const size_t spare = lines.SpareCount();
    size_t count = 0;
    while (count < spare && lines.Spare(count).GetBreakKey() == LineKey(key, count))
        ++count;
    return count;
}

} // namespace

// Every line up to a forced break is first measured whole: a line grows with
// each word added, so when the whole fits, every shorter part fits and no
// word breaks it; only a line too wide is measured word by word to find its
// breaks. Size-to-contents text never breaks, and is not measured at all.
// Every line is a run of the text's own characters, so lines are filled from
// the text in place and no word is copied. A line broken into several is
// broken so again only when what it depends on changed: a region whose texts
// take turns finds the lines it broke it into the last time among its spare
// lines, in their place, and takes them as they are, unmeasured.
void oglFormatTextLines(wxDC& dc, const wxString& text, double width, int formatMode,
                        std::uint64_t stamp, wxShapeTextLines& lines)
{
    const bool wraps = !(formatMode & TextFormat::kSizeToContents);
    const wxChar* chars = text.wx_str();
    const size_t length = text.length();
    // Every line is compared with what its place held before.
    lines.Prefetch(true);
    lines.Truncate(0);
    wxString part;
    size_t from = 0;
    bool atEnd = false;
    while (!atEnd) {
        const LineSpan span = ReadLineSpan(chars, length, from);
        from = span.next;
        atEnd = !span.forcedBreak;
        const size_t lineLength = span.end - span.start;
        // The end of the text after its last line break makes no line.
        if (!span.forcedBreak && lineLength == 0)
            break;
        std::uint64_t breakKey = 0;
        if (wraps && stamp != 0 && lineLength > 0) {
            breakKey = BreakKey(chars, span.words, span.end, width, stamp);
            if (const size_t kept = KeptBreak(lines, breakKey)) {
                for (size_t i = 0; i < kept; ++i) {
                    wxShapeTextLine& line = lines.Grow();
                    line.SetX(0.0);
                    line.SetY(0.0);
                }
                continue;
            }
        }
        wxShapeTextLine& whole = NextLine(lines);
        whole.SetTextPart(text, span.start, lineLength);
        if (!wraps)
            continue;
        wxCoord w = 0;
        wxCoord h = 0;
        const bool kept = lineLength > 0 && whole.FindExtent(stamp, &w, &h);
        if (!kept) {
            oglGetTextExtent(dc, whole.GetText(), &w, &h);
            // An empty line is placed by the extent of a sample text instead.
            if (lineLength > 0)
                whole.KeepExtent(stamp, w, h);
        }
        if (w <= width)
            continue;

        // Too wide: word by word, each line as long as still fits, a word
        // wider than the whole on a line of its own.
        lines.Truncate(lines.size() - 1);
        const size_t first = lines.size();
        size_t bufferStart = span.words;
        size_t bufferLength = 0;
        size_t wordStart = span.words;
        for (;;) {
            const size_t wordEnd = WordEnd(chars, wordStart, span.end);
            const size_t fitting = bufferLength;
            if (bufferLength == 0)
                bufferStart = wordStart;
            bufferLength = wordEnd - bufferStart;
            part.assign(text, bufferStart, bufferLength);
            oglGetTextExtent(dc, part, &w, &h);
            if (w > width) {
                if (fitting > 0)
                    NextLine(lines).SetTextPart(text, bufferStart, fitting);
                bufferStart = wordStart;
                bufferLength = wordEnd - wordStart;
            }
            if (wordEnd >= span.end)
                break;
            wordStart = wordEnd + 1;
        }
        if (span.forcedBreak || bufferLength > 0)
            NextLine(lines).SetTextPart(text, bufferStart, bufferLength);
        if (breakKey != 0)
            for (size_t i = first; i < lines.size(); ++i)
                lines[i].SetBreakKey(LineKey(breakKey, i - first));
    }
}

wxArrayString oglFormatText(wxDC& dc, const wxString& text, double width, double,
                            int formatMode)
{
    wxShapeTextLines lines;
    oglFormatTextLines(dc, text, width, formatMode, 0, lines);
    wxArrayString texts;
    texts.reserve(lines.size());
    for (const wxShapeTextLine& line : lines)
        texts.Add(line.GetText());
    return texts;
}

void oglUseFont(wxDC& dc, const wxFont& font)
{
    if (dc.GetFont().GetRefData() != font.GetRefData() || !font.IsOk())
        dc.SetFont(font);
}

namespace {

// The extent of a line in the dc's font: the one kept in the line under the
// stamp, else measured and kept.
void MeasureLine(wxDC& dc, std::uint64_t stamp, const wxShapeTextLine& line, wxCoord* w,
                 wxCoord* h)
{
    if (line.FindExtent(stamp, w, h))
        return;
    const wxString& text = line.GetText();
    oglGetTextExtent(dc, text.empty() ? kEmptyLineSample : text, w, h);
    line.KeepExtent(stamp, *w, *h);
}

} // namespace

void oglCentreText(wxDC& dc, wxShapeTextLines& lines, double x, double y, double width,
                   double height, int formatMode)
{
    if (lines.empty())
        return;
    const std::uint64_t stamp = oglTextExtentStamp(dc);
    double totalHeight = 0.0;
    double lineHeight = 0.0;
    for (const wxShapeTextLine& line : lines) {
        wxCoord w = 0;
        wxCoord h = 0;
        MeasureLine(dc, stamp, line, &w, &h);
        totalHeight += h + 2;
        lineHeight = h;
    }
    double top;
    double referenceY;
    if (formatMode & TextFormat::kCentreVertical) {
        top = totalHeight < height ? y - height / 2.0 + (height - totalHeight) / 2.0
                                   : y - height / 2.0;
        referenceY = y;
    } else {
        top = 0.0;
        referenceY = 0.0;
    }
    double left;
    double referenceX;
    if (formatMode & TextFormat::kCentreHorizontal) {
        left = x - width / 2.0;
        referenceX = x;
    } else {
        left = 0.0;
        referenceX = 0.0;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        wxCoord lineWidth = 0;
        wxCoord h = 0;
        MeasureLine(dc, stamp, lines[i], &lineWidth, &h);
        double lineLeft = left;
        if ((formatMode & TextFormat::kCentreHorizontal) && lineWidth < width)
            lineLeft = left + (width - lineWidth) / 2.0;
        const double lineTop = top + static_cast<double>(i) * lineHeight;
        lines[i].SetX(lineLeft - referenceX);
        lines[i].SetY(lineTop - referenceY);
    }
}

void oglGetCentredTextExtent(wxDC& dc, const wxShapeTextLines& lines, double, double, double,
                             double, double* actualWidth, double* actualHeight)
{
    if (lines.empty()) {
        *actualWidth = 0.0;
        *actualHeight = 0.0;
        return;
    }
    const std::uint64_t stamp = oglTextExtentStamp(dc);
    double maxWidth = 0.0;
    double sumHeight = 0.0;
    for (const wxShapeTextLine& line : lines) {
        wxCoord w = 0;
        wxCoord h = 0;
        MeasureLine(dc, stamp, line, &w, &h);
        if (w > maxWidth)
            maxWidth = w;
        sumHeight += h;
    }
    *actualWidth = maxWidth + 4;
    *actualHeight = sumHeight + 2.0;
}

MarkupParts oglSplitMarkupLine(const wxString& line)
{
    MarkupParts parts;
    size_t i = 0;
    const size_t length = line.length();
    for (; i < length; ++i) {
        const wxUniChar c = line[i];
        if (i == 0 || (i == 1 && c == '$') || c == ' ') {
            parts.prefix += c;
            continue;
        }
        if (c == '(' || c == ':')
            break;
        if (c == '=' && (i < 8 || line.Mid(3, 8) != "operator"))
            break;
        parts.name += c;
    }
    parts.tail = line.Mid(i);
    parts.name.Trim(true);
    parts.tail.Trim(true);
    return parts;
}

namespace {

void DrawMarkupLine(wxDC& dc, const wxString& marked, int px, int py, bool italic)
{
    const wxString line = marked.Mid(6);
    const MarkupParts parts = oglSplitMarkupLine(line);
    wxCoord lineWidth = 0;
    wxCoord lineHeight = 0;
    oglGetTextExtent(dc, line, &lineWidth, &lineHeight);
    wxCoord prefixWidth = 0;
    wxCoord dummy = 0;
    oglGetTextExtent(dc, line.Left(3), &prefixWidth, &dummy);
    wxCoord nameWidth = 0;
    oglGetTextExtent(dc, parts.name, &nameWidth, &dummy);
    if (italic) {
        dc.DrawText(parts.prefix, px, py);
        if (g_oglItalicFont)
            dc.SetFont(*g_oglItalicFont);
        dc.DrawText(parts.name, px + prefixWidth, py);
        if (g_oglNormalFont)
            dc.SetFont(*g_oglNormalFont);
        dc.DrawText(parts.tail, px + prefixWidth + nameWidth + 2, py);
    } else {
        dc.DrawText(line, px, py);
        dc.DrawLine(px + prefixWidth, py + lineHeight - 2, px + prefixWidth + nameWidth,
                    py + lineHeight - 2);
    }
}

} // namespace

void oglDrawFormattedText(wxDC& dc, const wxShapeTextLines& lines, double x, double y,
                          double width, double height, int formatMode)
{
    const double originX = (formatMode & TextFormat::kCentreHorizontal) ? x : x - width / 2.0;
    const double originY = (formatMode & TextFormat::kCentreVertical) ? y : y - height / 2.0;
    for (const wxShapeTextLine& line : lines) {
        const int px = oglRound(line.GetX() + originX);
        const int py = oglRound(line.GetY() + originY);
        const wxString& text = line.GetText();
        if (text.StartsWith(kUnderlineMarker))
            DrawMarkupLine(dc, text, px, py, false);
        else if (text.StartsWith(kItalicMarker))
            DrawMarkupLine(dc, text, px, py, true);
        else
            dc.DrawText(text, px, py);
    }
}

void oglIncludeFormattedText(ShapeExtent& extent, const wxShapeTextLines& lines,
                             const wxFont* font, double x, double y, double width, double height,
                             int formatMode)
{
    const double originX = (formatMode & TextFormat::kCentreHorizontal) ? x : x - width / 2.0;
    const double originY = (formatMode & TextFormat::kCentreVertical) ? y : y - height / 2.0;
    for (const wxShapeTextLine& line : lines) {
        wxCoord w = 0;
        wxCoord h = 0;
        if (!line.GetKeptExtent(&w, &h)) {
            const wxString& text = line.GetText();
            ShapeTextMeasurer::Current().GetTextExtent(text.empty() ? kEmptyLineSample : text,
                                                       font && font->IsOk() ? *font : *wxNORMAL_FONT,
                                                       &w, &h);
        }
        const double left = oglRound(line.GetX() + originX);
        const double top = oglRound(line.GetY() + originY);
        extent.Include(left, top);
        extent.Include(left + w, top + h);
    }
}
