#include "shapes_framework/OglText.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/ShapeTextMeasurer.h"

#include <cstdint>

namespace {

const wxString kUnderlineMarker = "artik$";
const wxString kItalicMarker = "artikA";
// What an empty line is measured as, so that it still takes a line's height.
const wxString kEmptyLineSample = "m";

// Reads a text word by word: a word ends at a space or at a forced line break
// ("%n", LF, or CR with the character after it, the line feed of a CR LF
// pair); "%" before any other character keeps both in the word. The last word
// of the text ends at its end. A copy remembers the place, so that a line can
// be read twice.
class WordReader
{
public:
    explicit WordReader(const wxString& text) : m_text(&text), m_length(text.length()) {}

    bool AtEnd() const { return m_done; }

    // The next word into `word`, and whether a forced break follows it; false
    // after the last word.
    bool Next(wxString& word, bool& breakAfter)
    {
        if (m_done)
            return false;
        word.clear();
        breakAfter = false;
        const wxString& text = *m_text;
        while (m_pos < m_length) {
            const wxUniChar c = text[m_pos++];
            if (c == ' ')
                return true;
            if (c == 10 || c == 13) {
                if (c == 13)
                    ++m_pos;
                breakAfter = true;
                return true;
            }
            if (c == '%' && m_pos < m_length) {
                if (text[m_pos] == 'n') {
                    ++m_pos;
                    breakAfter = true;
                    return true;
                }
                word += c;
                word += text[m_pos++];
                continue;
            }
            word += c;
        }
        m_done = true;
        return true;
    }

private:
    const wxString* m_text;
    size_t m_length;
    size_t m_pos = 0;
    bool m_done = false;
};

// Adds a word to a line as formatting does: after a space unless the line is
// still empty.
void AppendWord(wxString& line, const wxString& word)
{
    if (!line.empty())
        line += ' ';
    line += word;
}

// Reads the words up to the next forced break (or the end) into one line;
// true when a forced break ended it.
bool ReadWholeLine(WordReader& reader, wxString& word, wxString& line)
{
    line.clear();
    bool breakAfter = false;
    while (reader.Next(word, breakAfter)) {
        AppendWord(line, word);
        if (breakAfter)
            return true;
    }
    return false;
}

} // namespace

// Every line up to a forced break is first measured whole: a line grows with
// each word added, so when the whole fits, every shorter part fits and no
// word breaks it; only a line too wide is measured word by word to find its
// breaks. Size-to-contents text never breaks, and is not measured at all.
wxArrayString oglFormatText(wxDC& dc, const wxString& text, double width, double,
                            int formatMode)
{
    const bool wraps = !(formatMode & TextFormat::kSizeToContents);
    wxArrayString lines;
    WordReader reader(text);
    wxString word;
    wxString buffer;
    while (!reader.AtEnd()) {
        const WordReader lineStart = reader;
        bool forcedBreak = ReadWholeLine(reader, word, buffer);
        wxCoord w = 0;
        wxCoord h = 0;
        if (wraps)
            oglGetTextExtent(dc, buffer, &w, &h);
        if (wraps && w > width) {
            reader = lineStart;
            buffer.clear();
            bool breakAfter = false;
            while (reader.Next(word, breakAfter)) {
                const size_t fitting = buffer.length();
                AppendWord(buffer, word);
                oglGetTextExtent(dc, buffer, &w, &h);
                if (w > width) {
                    if (fitting > 0)
                        lines.Add(buffer.Left(fitting));
                    buffer = word;
                }
                if (breakAfter)
                    break;
            }
            forcedBreak = breakAfter;
        }
        if (forcedBreak || !buffer.empty())
            lines.Add(buffer);
    }
    return lines;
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
