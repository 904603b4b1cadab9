#include "shapes_framework/OglText.h"

#include "shapes_framework/OglGeometry.h"
#include "shapes_framework/ShapeConstants.h"
#include "shapes_framework/ShapeTextMeasurer.h"

#include <vector>

namespace {

const wxString kUnderlineMarker = "artik$";
const wxString kItalicMarker = "artikA";

// A word of the text, or a forced line break.
struct Word
{
    wxString text;
    bool lineBreak = false;
};

std::vector<Word> SplitWords(const wxString& text)
{
    std::vector<Word> words;
    wxString word;
    auto endWord = [&](bool forceBreak) {
        words.push_back(Word{word, false});
        word.clear();
        if (forceBreak)
            words.push_back(Word{wxString(), true});
    };
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar c = text[i];
        if (c == ' ') {
            endWord(false);
        } else if (c == 10) {
            endWord(true);
        } else if (c == 13) {
            endWord(true);
            ++i; // the line feed of a CR LF pair
        } else if (c == '%') {
            if (i + 1 < length && text[i + 1] == 'n') {
                endWord(true);
                ++i;
            } else if (i + 1 < length) {
                word += c;
                word += text[i + 1];
                ++i;
            } else {
                word += c;
            }
        } else {
            word += c;
        }
    }
    endWord(false);
    return words;
}

} // namespace

wxArrayString oglFormatText(wxDC& dc, const wxString& text, double width, double,
                            int formatMode)
{
    wxArrayString lines;
    wxString buffer;
    for (const Word& word : SplitWords(text)) {
        if (word.lineBreak) {
            lines.Add(buffer);
            buffer.clear();
            continue;
        }
        const wxString before = buffer;
        if (!buffer.empty())
            buffer += ' ';
        buffer += word.text;
        wxCoord w = 0;
        wxCoord h = 0;
        oglGetTextExtent(dc, buffer, &w, &h);
        if (w > width && !(formatMode & TextFormat::kSizeToContents)) {
            if (!before.empty())
                lines.Add(before);
            buffer = word.text;
        }
    }
    if (!buffer.empty())
        lines.Add(buffer);
    return lines;
}

namespace {

void MeasureLine(wxDC& dc, const wxString& text, wxCoord* w, wxCoord* h)
{
    oglGetTextExtent(dc, text.empty() ? wxString("m") : text, w, h);
}

} // namespace

void oglCentreText(wxDC& dc, wxShapeTextLines& lines, double x, double y, double width,
                   double height, int formatMode)
{
    if (lines.empty())
        return;
    std::vector<double> widths;
    double totalHeight = 0.0;
    double lineHeight = 0.0;
    for (const wxShapeTextLine& line : lines) {
        wxCoord w = 0;
        wxCoord h = 0;
        MeasureLine(dc, line.GetText(), &w, &h);
        widths.push_back(w);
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
        double lineLeft = left;
        if ((formatMode & TextFormat::kCentreHorizontal) && widths[i] < width)
            lineLeft = left + (width - widths[i]) / 2.0;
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
    double maxWidth = 0.0;
    double sumHeight = 0.0;
    for (const wxShapeTextLine& line : lines) {
        wxCoord w = 0;
        wxCoord h = 0;
        MeasureLine(dc, line.GetText(), &w, &h);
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
