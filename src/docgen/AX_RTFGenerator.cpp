/*
 * Produces the RTF pieces of a report as strings; the caller joins them into a document. Header,
 * footer, title and author are set first and read later by DocumentHead and TitlePage. Heading
 * numbers the chapters and records each one, and TableOfContents turns these records into entries,
 * so it comes after the headings. A table is a sequence of pieces in which each row closes the one
 * before it and TableEnd closes the last. Escape makes plain text fit for insertion; most other
 * methods take their text as finished RTF.
 */
#include "docgen/AX_RTFGenerator.h"

#include "platform/CharacterRule.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

// The title page's logo, 79 x 62 pixels: the program's mark, three linked
// class boxes in the colours of the start-up picture, as PNG bytes in hex.
const char kLogoHex[] =
    "89504e470d0a1a0a0000000d494844520000004f0000003e0802000000e528d1"
    "b5000000cd4944415478daeddad10dc3200c84e11ba79374b08e9885e80a11b6"
    "f121ff11cff8be0a6c45a9d6a44713b59fefaf626d042a4d3258bbd693b582da"
    "a22468d1a2457b919679cbbc7d7d7e02e12ebcb7b3b4f464b46899b7cc5bde6f"
    "b9b768e9c9f4e4abb55b87adf3d9cba093c57aa9a12f235de0485d75156ea988"
    "d6151caf258710c7aac827ca81fde516a8746779c62ada53cee1d27f3eb41e11"
    "2bee45c97f6ae2418b7a5e724ff67973449b3f6f9fdc85162d5aba145a4e325a"
    "b46899404c2026105ab4dc5bb4739e59da3f0cf3942d81c672ac000000004945"
    "4e44ae426082";

wxString Decimal(long value)
{
    return wxString::Format("%ld", value);
}

// Line breaks after every 64 hex digits, as pictures are stored.
wxString WrapHex(const wxString& hex)
{
    // Mid gives the shorter rest at the end, so the last line may hold fewer than 64 digits; it
    // gets its line break too.
    wxString out;
    for (size_t i = 0; i < hex.length(); i += 64)
        out << hex.Mid(i, 64) << "\n";
    return out;
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The date as "%d-%b-%Y" with English month abbreviations whatever the locale.
wxString FormatDate(const wxDateTime& date)
{
    // An invalid date gives an empty text, so its parts are not asked for.
    if (!date.IsValid())
        return wxString();
    // wxDateTime counts months from 0, so January picks the first entry without a correction.
    return wxString::Format("%02d-%s-%04d", date.GetDay(), kMonths[date.GetMonth()],
                            date.GetYear());
}

const char kBorder[] = "\\brdrs\\brdrw10";

// The bookmark of the n-th heading (from 1).
wxString TocBookmark(size_t n)
{
    // Heading and TableOfContents both take the bookmark name from here; the page references work
    // only while both count the headings alike.
    return wxString::Format("_Toc%zu", n);
}

} // namespace

// The texts go into DocumentHead unchanged, so they must be escaped already and be set before that
// call.
void AX_RTFGenerator::SetHeaderFooter(const wxString& header, const wxString& footer)
{
    m_headerText = header;
    m_footerText = footer;
}

// The title appears in the document info, in the page header and on the title page; the subtitle
// stands on the title page alone.
void AX_RTFGenerator::SetDocumentInfo(const wxString& subtitle, const wxString& author,
                                      const wxString& title)
{
    m_subtitle = subtitle;
    m_author = author;
    m_title = title;
}

// Translates line feeds and nothing else. Backslashes and braces keep their RTF meaning, so text
// that may hold them belongs in Escape instead.
wxString AX_RTFGenerator::ToParagraphs(const wxString& text)
{
    wxString out = text;
    out.Replace("\n", "\\par\n");
    return out;
}

// Makes plain text safe to embed, one character at a time, and yields pure ASCII: "a{b}" becomes
// "a\{b\}". Apply it once only, for a second pass would escape the backslashes of the first.
wxString AX_RTFGenerator::Escape(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar ch = *it;
        const wxUint32 code = ch.GetValue();
        // The characters with an RTF form of their own leave the loop here, so tab and line feed
        // do not reach the test for unwritable characters below.
        switch (code) {
        case '\\': out << "\\\\"; continue;
        case '\n': out << "\\par\n"; continue;
        // The blank ends the control word; without it a following letter would be read as part of
        // its name.
        case '\t': out << "\\tab "; continue;
        case '{': out << "\\{"; continue;
        case '}': out << "\\}"; continue;
        default: break;
        }
        // The line feed after a carriage return makes the paragraph.
        if (code == '\r')
            continue;
        // A character no document should hold (a control character, a lone
        // surrogate, a non-character) stands as U+FFFD.
        if (CharacterRule::IsUnwritable(code)) {
            // U+FFFD is 65533, and as a signed 16-bit number that is 65533 - 65536 = -3.
            out << "{\\u-3?}";
            continue;
        }
        if (code < 128) {
            out << ch;
            continue;
        }
        // \uN takes a signed 16-bit number; a character beyond the basic
        // plane is written as its surrogate pair.
        auto unicode = [&out](wxUint32 unit) {
            out << "\\u" << Decimal(unit > 32767 ? long(unit) - 65536 : long(unit)) << "?";
        };
        // The group ends the control word for every reader, also for those
        // that would take letters after the "?" as part of it.
        out << "{";
        if (code > 0xFFFF) {
            const wxUint32 v = code - 0x10000;
            unicode(0xD800 + (v >> 10));
            unicode(0xDC00 + (v & 0x3FF));
        }
        else {
            unicode(code);
        }
        out << "}";
    }
    return out;
}

// Reads codes such as "UL:B:FS24" by searching for the parts, so their order does not matter. The
// text must be escaped already.
wxString AX_RTFGenerator::FormatText(const wxString& codes, const wxString& text)
{
    const bool underline = codes.Contains("UL");
    const bool bold = codes.Contains("B");
    const int sizeAt = codes.Find("FS");
    const bool size = sizeAt != wxNOT_FOUND;
    wxString out;
    if (underline)
        out << "\\ul";
    if (bold)
        out << "\\b";
    // Exactly two characters after "FS" are taken as the size. RTF counts in half points, so FS24
    // is 12 point.
    if (size)
        out << "\\fs" << codes.Mid(sizeAt + 2, 2);
    // One blank ends the last control word and is not printed. Without any code no blank is
    // written, since it would then show up in the text.
    if (underline || bold || size)
        out << " ";
    out << text;
    if (underline)
        out << "\\ulnone";
    if (bold)
        out << "\\b0";
    // The size returns to 12 point, the size of body text in this document, and not to whatever
    // was set before.
    if (size)
        out << "\\fs24";
    return out;
}

// A centred tab stop at half the text width and a right-aligned one at its end: text after one tab
// is centred, text after two ends at the margin.
wxString AX_RTFGenerator::HeaderTabs()
{
    return wxString::Format("\\tqc\\tx%ld\\tqr\\tx%ld", kTextWidth / 2, kTextWidth);
}

namespace {

// The deepest level of the heading styles and of the outline list; deeper
// headings take that level's look and write their number themselves.
constexpr int kListLevels = 9;

// Hanging indent of heading level k (1 to 9), as the style sheet and the
// outline list give it.
int HeadingIndent(int level)
{
    // In twips: level 1 gives 432, level 3 gives 720, and level 9 and deeper give 1584. The level
    // must be at least 1.
    return 288 + 144 * std::min(level, kListLevels);
}

// Character formatting of the heading levels 1 to 9, as their styles.
const char* HeadingFormat(int level)
{
    static const char* const formats[kListLevels] = {
        "\\b\\f1\\fs32\\kerning32", "\\b\\f1\\fs28", "\\b\\f1\\fs26",
        "\\b\\f1\\fs24",            "\\b\\i\\f1\\fs26", "\\b\\f1\\fs22",
        "\\b\\f1\\fs24",            "\\b\\i\\f1\\fs24", "\\b\\f1\\fs22"};
    // Levels past the ninth share the last format; a level below 1 would read before the array,
    // which Heading rules out with its lower limit.
    return formats[std::min(level, kListLevels) - 1];
}

} // namespace

wxString AX_RTFGenerator::Heading(int level, const wxString& text)
{
    // Every level is numbered below its parent, however deep the model
    // nests: counting stops at no level, so the chapters of a deep package
    // never read as siblings of their owner.
    level = std::max(level, 1);
    // The counters only grow, so there is one for each level up to this one and the fill below
    // starts within the vector or at its end.
    if (static_cast<int>(m_headingCounters.size()) < level)
        m_headingCounters.resize(level, 0);
    // Counters 2, 1, 3 and a heading of level 2 give 2, 2, 0 and the number "2.2". Clearing the
    // deeper counters lets the next level 3 start at "2.2.1".
    ++m_headingCounters[level - 1];
    std::fill(m_headingCounters.begin() + level, m_headingCounters.end(), 0);
    wxString number;
    // A level that was jumped over still counts 0: level 3 straight after chapter 1 reads "1.0.1",
    // so callers should go down one level at a time.
    for (int i = 0; i < level; ++i) {
        if (i > 0)
            number << ".";
        number << Decimal(m_headingCounters[i]);
    }
    const wxString indent = Decimal(HeadingIndent(level));
    const wxString format = HeadingFormat(level);
    // The entry is stored before the bookmark is named, so the size is already this heading's
    // number, counted from 1.
    m_headings.push_back({level, number, text});
    const wxString bookmark = TocBookmark(m_headings.size());
    // The bookmark encloses just the heading text, and the \par inside the outer group ends the
    // heading paragraph.
    const wxString headingText = "{{\\*\\bkmkstart " + bookmark + "}" + text +
                                 "{\\*\\bkmkend " + bookmark + "}\n\\par }";
    // Clears the paragraph and character formatting, so that the text after the heading does not
    // inherit its indent, font or outline level.
    const wxString reset = "\\pard\\plain \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0"
                           "\\itap0 \\fs24\\lang2057\\langfe1033\\langnp2057 \n";
    wxString out;
    if (level <= kListLevels) {
        // A level of the outline list: readers number it from the list, the
        // list text serves those that do not.
        const wxString lvl = Decimal(level - 1);
        // The literal number serves as the list text; it agrees with the reader's own numbering as
        // long as the counters here and the list in DocumentHead count alike.
        out << "{\\listtext\\pard\\plain\\s" << level << " " << format << " " << number
            << "\\tab}";
        // Style \s1 to \s9 and list \ls1 are defined in DocumentHead. RTF counts list and outline
        // levels from 0, so heading level 1 is \ilvl0.
        out << "\\pard\\plain \\s" << level << "\\ql \\fi-" << indent << "\\li" << indent
            << "\\ri0\\sb240\\sa60\\keepn\\nowidctlpar\\tx" << indent << "\\ls1\\ilvl" << lvl
            << "\\outlinelevel" << lvl << "\\faauto\\rin0\\lin" << indent << "\\itap0 " << format
            << " " << headingText;
    } else {
        // Below the list's last level the number is part of the paragraph,
        // which stands in the outline at the deepest level it has.
        const wxString lvl = Decimal(kListLevels - 1);
        // No style and no \ls1 here: with the list attached a reader would add a number of its own
        // to the written one. The negative first indent and the tab give the same hanging look as
        // above.
        out << "\\pard\\plain \\ql \\fi-" << indent << "\\li" << indent
            << "\\ri0\\sb240\\sa60\\keepn\\nowidctlpar\\tx" << indent << "\\outlinelevel" << lvl
            << "\\faauto\\rin0\\lin" << indent << "\\itap0 " << format << " " << number
            << "\\tab " << headingText;
    }
    out << reset;
    return out;
}

// Lists the headings recorded so far, so an earlier call gives a shorter table. The entries are a
// ready result inside a TOC field, which a word processor can rebuild later.
wxString AX_RTFGenerator::TableOfContents() const
{
    wxString out;
    out << "{\\field\\flddirty{\\*\\fldinst { TOC \\\\o \"1-9\" \\\\h \\\\z \\\\u }}{\\fldrslt ";
    for (size_t i = 0; i < m_headings.size(); ++i) {
        const HeadingEntry& entry = m_headings[i];
        // Deep chapters stand at the indent of the ninth level, so their
        // lines keep room before the page numbers.
        const wxString indent = Decimal(240L * (std::min(entry.level, kListLevels) - 1));
        // Drops the single blank with which a heading text may start, as the entry puts its own
        // between number and text.
        const wxString text = entry.text.StartsWith(" ") ? entry.text.Mid(1) : entry.text;
        // The page numbers stand right at the right margin.
        out << "\\pard\\plain \\ql \\li" << indent << "\\ri0\\sa60\\nowidctlpar\\tqr\\tldot\\tx"
            << kTextWidth
            << "\\faauto\\rin0\\lin" << indent << "\\itap0 \\fs24 " << entry.number << " " << text
            << "\\tab {\\field{\\*\\fldinst { PAGEREF " << TocBookmark(i + 1)
            << " \\\\h }}{\\fldrslt 1}}\\par\n";
    }
    // The two braces close the field result and the field; the reset keeps the tab stop with its
    // dotted leader out of the following paragraph.
    out << "}}\\pard\\plain \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 \\fs24\n";
    return out;
}

// A MACROBUTTON field that shows the prompt in square brackets. The prompt is inserted as it is,
// so it must be escaped already.
wxString AX_RTFGenerator::Placeholder(const wxString& prompt)
{
    return "{\\field\\flddirty{\\*\\fldinst { MACROBUTTON NoMacro [" + prompt +
           "]}}{\\fldrslt }}";
}

// Values above 0 are right cell edges in twips from the left, not widths; 0 or less selects the
// default edge. They hold for the rows up to TableEnd, which clears them, so set them anew before
// each table.
void AX_RTFGenerator::SetNextTableColumns(int first, int second)
{
    m_tableColumn1 = first;
    m_tableColumn2 = second;
}

// RTF has no table object: every row carries its own full definition. The rows of one table line
// up because the edges stay the same until TableEnd.
wxString AX_RTFGenerator::RowDefinition(bool shaded) const
{
    // After SetNextTableColumns(90, -1) the first cell ends at 90 and the second at the default
    // edge.
    const wxString first = m_tableColumn1 > 0 ? Decimal(m_tableColumn1) : m_column1Right;
    const wxString second = m_tableColumn2 > 0 ? Decimal(m_tableColumn2) : m_column2Right;
    const wxString cellBorders = "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs"
                                 "\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs";
    wxString out;
    out << "\\trowd\\trgaph108\\trbrdrl" << kBorder << " \\trbrdrt" << kBorder << " \\trbrdrr"
        << kBorder << " \\trbrdrb" << kBorder << " \\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3";
    if (shaded) {
        // Background 17 is the last entry of the colour table in DocumentHead, the grey 174, 174,
        // 174; a colour inserted before it would change the shading.
        out << "\\clcbpat17" << cellBorders << " \n\\cellx" << first;
        out << "\\clcbpat17" << cellBorders << " \n\\cellx" << second;
    }
    else {
        out << cellBorders << " \n\\cellx" << first;
        out << cellBorders << " \\cellx" << second;
    }
    return out;
}

// Leaves the second cell and the row open. The caller must follow with TableRow or TableEnd, and
// text appended before that continues the second cell.
wxString AX_RTFGenerator::TableHeaderRow(const wxString& cell1, const wxString& cell2) const
{
    return RowDefinition(true) + "\\pard\\intbl\\nowidctlpar " + cell1 + "\\cell " + cell2 + "\n";
}

wxString AX_RTFGenerator::TableRow(const wxString& cell1, const wxString& cell2) const
{
    // Starts by closing the cell and row of the piece before it, so it can be used only after
    // TableHeaderRow or another TableRow. Its own second cell stays open in turn.
    wxString out = "\\cell\\row" + RowDefinition(false) + "\\pard\\intbl\\nowidctlpar " + cell1 +
                   "\\cell ";
    if (!cell2.empty())
        out << cell2 << "\n";
    return out;
}

wxString AX_RTFGenerator::TableEnd()
{
    // Back to the default edges, so that the widths of this table do not pass to the next one.
    m_tableColumn1 = 0;
    m_tableColumn2 = 0;
    // Closes the last open row, then leaves table mode with a paragraph of its own.
    return "\\cell\\row\\pard\\nowidctlpar\\par\n";
}

int AX_RTFGenerator::PictureScalePercent(int width, int height)
{
    // At 90 % of 15 twips a pixel, a picture wider than 616 pixels would run
    // over the right margin and the reader would cut it there; it is shown
    // smaller instead, as a whole. A tall one likewise keeps to one page.
    int percent = kPictureScalePercent;
    const auto fit = [&percent](long pixels, long room) {
        // The natural size in twips, before the percentage is applied.
        const long goal = kTwipsPerPixel * pixels;
        // Each call can only lower the percentage, so after both the picture fits in both
        // directions. With a room of 8000 twips, a goal of 20000 would take 18000 at 90 percent,
        // so the result is 8000 * 100 / 20000 = 40. The division rounds down to stay within the
        // room, with 1 as the lower limit; a goal of 0 changes nothing.
        if (goal > 0 && goal * percent / 100 > room)
            percent = std::max(1L, room * 100 / goal);
    };
    fit(width, kPictureRoomWidth);
    fit(height, kPictureRoomHeight);
    return percent;
}

// Takes PNG bytes as hex digits, line breaks allowed, and the size in pixels. The goal size stays
// unscaled, 100 pixels being 1500 twips, and the shrinking is left to the scale controls.
wxString AX_RTFGenerator::Picture(const wxString& hex, int width, int height)
{
    // One percentage for both directions keeps the proportions of the picture.
    const wxString scale = Decimal(PictureScalePercent(width, height));
    wxString out;
    out << "{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}"
           "{\\sp{\\sn fFlipH}{\\sv 0}}\n"
           "{\\sp{\\sn fFlipV}{\\sv 0}}{\\sp{\\sn pibFlags}{\\sv 2}}{\\sp{\\sn fLine}{\\sv 0}}"
           "{\\sp{\\sn fLayoutInCell}{\\sv 1}}}\n"
           "\\picscalex"
        << scale << "\\picscaley" << scale
        << "\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picw" << Decimal(width) << "\\pich"
        << Decimal(height) << "\\picwgoal" << Decimal(kTwipsPerPixel * width) << "\\pichgoal"
        << Decimal(kTwipsPerPixel * height) << "\\pngblip\n"
        << hex << "}}\n\\par\n";
    return out;
}

// Writes the tables to which the other methods refer by number, then the page setup, header and
// footer. The setters must have run before, and the result has to be the first piece of the
// document.
wxString AX_RTFGenerator::DocumentHead() const
{
    wxString out;
    out << "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff233\\stshfdbch233\\stshfloch233\\stshfhich233"
           "\\stshfbi233\\deflang1033\\deflangfe1033 ";
    // Fonts.
    out << "{\\fonttbl"
           "{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}\n"
           "{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}\n"
           "{\\f233\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}\n";
    // The three arrays run in parallel: entry i joins a charset, its name suffix and a font
    // number, so 238 belongs to "CE" and font 234.
    static const int charsets[] = {238, 204, 161, 162, 177, 178, 186, 163};
    static const char* const suffixes[] = {"CE", "Cyr", "Greek", "Tur", "(Hebrew)", "(Arabic)",
                                           "Baltic", "(Vietnamese)"};
    static const int romanNumbers[] = {234, 235, 237, 238, 239, 240, 241, 242};
    for (int i = 0; i < 8; ++i)
        out << "{\\f" << romanNumbers[i] << "\\froman\\fcharset" << charsets[i]
            << "\\fprq2 Times New Roman " << suffixes[i] << ";}\n";
    // The Arial variants take the Times numbers plus 10, 244 to 252, which meet none of the
    // numbers used above.
    for (int i = 0; i < 8; ++i)
        out << "{\\f" << romanNumbers[i] + 10 << "\\fswiss\\fcharset" << charsets[i]
            << "\\fprq2 Arial " << suffixes[i] << ";}\n";
    out << "}";
    // Colours.
    static const int colours[][3] = {{0, 0, 0},       {0, 0, 255},     {0, 255, 255},
                                     {0, 255, 0},     {255, 0, 255},   {255, 0, 0},
                                     {255, 255, 0},   {255, 255, 255}, {0, 0, 128},
                                     {0, 128, 128},   {0, 128, 0},     {128, 0, 128},
                                     {128, 0, 0},     {128, 128, 0},   {128, 128, 128},
                                     {192, 192, 192}, {174, 174, 174}};
    // The semicolon right after \colortbl leaves colour 0 as the automatic one, so the array's
    // entries count from 1. TitlePage uses number 9, the dark blue, and the table headers number
    // 17.
    out << "{\\colortbl;";
    for (const auto& c : colours)
        out << "\\red" << c[0] << "\\green" << c[1] << "\\blue" << c[2] << ";";
    out << "}\n";
    // Styles.
    out << "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\faauto\\rin0\\lin0\\itap0 "
           "\\fs24\\lang2057\\langfe1033\\f1 \\snext0 Normal;}\n";
    static const char* const headingFormats[] = {
        "\\b\\fs32\\kerning32", "\\b\\fs28", "\\b\\fs26", "\\b\\fs24", "\\b\\i\\fs26",
        "\\b\\fs22",            "\\fs24",    "\\i\\fs24", "\\fs22"};
    // Defines the styles \s1 to \s9 that Heading names, tied to list \ls1. A list level is one
    // less than its style number.
    for (int k = 1; k <= 9; ++k) {
        // The same formula as in HeadingIndent; the two have to change together, or styled
        // headings and their style would disagree.
        const int indent = 288 + 144 * k;
        out << "{\\s" << k << "\\ql \\fi-" << indent << "\\li" << indent << "\\ri0\\sb240\\sa60"
            << (k <= 4 ? "\\keepn" : "") << "\\widctlpar\\tx" << indent << "\\ls1\\ilvl" << k - 1
            << "\\outlinelevel" << k - 1 << "\\faauto\\rin0\\lin" << indent << "\\itap0 "
            << headingFormats[k - 1] << "\\f1\\lang2057 \\sbasedon0 \\snext0 heading " << k
            << ";}\n";
    }
    out << "{\\*\\cs10 \\additive Default Paragraph Font;}\n"
           "{\\*\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3"
           "\\trpaddfb3\\trpaddfr3\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr"
           "\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh\\tsbrdrv \\ql \\li0\\ri0\\widctlpar\\faauto\\rin0\\lin0"
           "\\itap0 \\fs20\\f233 \\snext11 \\ssemihidden Normal Table;}\n"
           "{\\*\\ts15\\tsrowd\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 "
           "\\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 "
           "\\trbrdrv\\brdrs\\brdrw10 \\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3"
           "\\trpaddft3\\trpaddfb3\\trpaddfr3\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl"
           "\\tsbrdrb\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh\\tsbrdrv \\ql \\li0\\ri0\\widctlpar"
           "\\faauto\\rin0\\lin0\\itap0 \\fs20\\f233 \\sbasedon11 \\snext15 Table Grid;}\n"
           "{\\s16\\ql \\li0\\ri0\\widctlpar" << HeaderTabs() << "\\faauto\\rin0\\lin0\\itap0 "
           "\\fs24\\lang1033 \\sbasedon0 \\snext16 header;}\n"
           "{\\s17\\ql \\li0\\ri0\\widctlpar" << HeaderTabs() << "\\faauto\\rin0\\lin0\\itap0 "
           "\\fs24\\lang1033 \\sbasedon0 \\snext17 footer;}\n"
           "{\\s18\\qc \\li0\\ri0\\widctlpar\\faauto\\rin0\\lin0\\itap0 \\b\\fs36 \\sbasedon0 "
           "\\snext0 Title;}\n"
           "{\\s19\\ql \\li0\\ri0\\keep\\widctlpar\\faauto\\rin0\\lin0\\itap0 \\fs20 \\sbasedon0 "
           "\\snext19 Tabletext;}\n"
           "{\\*\\cs20 \\additive \\sbasedon10 page number;}}\n";
    // Lists: two outline lists of nine levels.
    out << "{\\*\\listtable";
    // The same numbers appear in the override table below, which makes the first list \ls1 and the
    // second \ls2.
    const char* const listIds[] = {"671638506", "1409425342"};
    for (int list = 0; list < 2; ++list) {
        out << "{\\list\\listtemplateid134807589\\listhybrid";
        for (int k = 1; k <= 9; ++k) {
            const int indent = 288 + 144 * k;
            // The level text: its length, then the numbers of levels 1..k
            // joined by points, and the tab after it.
            wxString text;
            wxString numbers;
            for (int j = 0; j < k; ++j) {
                if (j > 0)
                    text << "\\'2e";
                text << "\\'" << wxString::Format("%02x", j);
                // Gives the position of each number within the level text, counted from 1. For k =
                // 3 the text is \'00\'2e\'01\'2e\'02 with length 5, and the numbers stand at
                // positions 1, 3 and 5.
                numbers << "\\'" << wxString::Format("%02x", 1 + 2 * j);
            }
            out << "{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0"
                   "\\levelstartat1\\levelspace0\\levelindent0{\\leveltext\\'"
                << wxString::Format("%02x", 2 * k - 1) << text << ";}{\\levelnumbers" << numbers
                << ";}";
            // The first list alone is linked to the heading styles, since a style can follow one
            // list only.
            if (list == 0)
                out << "\\s" << k;
            out << "\\fi-" << indent << "\\li" << indent << "\\jclisttab\\tx" << indent
                << "\\lin" << indent << " }";
        }
        out << "{\\listname ;}\\listid" << listIds[list] << "}\n";
    }
    out << "}{\\*\\listoverridetable{\\listoverride\\listid671638506\\listoverridecount0\\ls1}"
           "{\\listoverride\\listid1409425342\\listoverridecount0\\ls2}}\n";
    out << "{\\*\\rsidtbl \\rsid1401}{\\*\\generator Korvanta 6.1 (build 1401);}\n";
    out << "{\\info{\\title " << m_title << "}{\\author " << m_author << "}}\n";
    // With \titlepg the first page has a header and footer of its own. None is defined for it, so
    // the title page stays without them.
    out << "\\margl" << kSideMargin << "\\margr" << kSideMargin
        << "\\widowctrl\\ftnbj\\aenddoc\\viewkind1\\viewscale85"
           "\\fet0\\sectd \\linex0\\titlepg\\sectdefaultcl\n";
    // Header.
    const wxString headerPara = "\\pard\\plain \\s16\\ql \\li0\\ri0\\widctlpar"
                                "\\brdrb\\brdrs\\brdrw10\\brsp100 " + HeaderTabs() +
                                "\\faauto\\rin0\\lin0\\itap0 \\fs24\\lang1033 ";
    // Three paragraphs: an empty one, the header text with its tabs, and the title. Each starts
    // with the full paragraph setup, because \pard\plain wipes what the one before it had set.
    out << "{\\header " << headerPara << "\\par\n"
        << headerPara << "\\sa120 " << m_headerText << "\\par\n"
        << headerPara << "\\sa360 " << m_title << "\\par }\n";
    // Footer.
    out << "{\\footer \\pard\\plain \\s17\\ql \\li0\\ri0\\widctlpar\\brdrt\\brdrs\\brdrw10"
           "\\brsp20 " << HeaderTabs() << "\\faauto\\rin0\\lin0\\itap0 \\fs24\\lang1033 "
        << m_footerText
        << " \\tab \\tab Page {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {4}}} of "
           "{\\field{\\*\\fldinst { NUMPAGES }}{\\fldrslt {4}}}\\par }\n";
    // Old-style paragraph numbering of the section levels.
    out << "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
           "{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
           "{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"
           "{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang {\\pntxta )}}\n"
           "{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
           "{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
           "{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
           "{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"
           "{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}\n";
    return out;
}

// Puts the header text or the logo on top, then title and subtitle, the report title lower down,
// and the author and date table. The texts must be escaped already, and the piece ends with a page
// break.
wxString AX_RTFGenerator::TitlePage(const wxString& reportTitle, const wxString& headerText) const
{
    const wxString line = "\\par\n";
    wxString out;
    out << "\\pard\\plain \\ql \\li0\\ri0\\sb100\\sa100\\sbauto1\\saauto1\\sl360\\slmult1"
           "\\nowidctlpar\\brdrb\\brdrs\\brdrw60\\brsp20 \\faauto\\rin0\\lin0\\itap0 "
           "\\fs24\\lang2057 {\\b\\fs40 "
        << line;
    // A header text takes the place of the logo; the two are not shown together.
    if (!headerText.empty()) {
        out << "\\fs40 " << line << line << "\\fs44 " << headerText << line;
    }
    else {
        out << line
            << "{\\*\\shppict{\\pict\\picscalex79\\picscaley79\\piccropl0\\piccropr0\\piccropt0"
               "\\piccropb0\\picw2822\\pich2214\\picwgoal1600\\pichgoal1255\\pngblip\n"
            << WrapHex(kLogoHex) << "}}" << line;
    }
    out << "\\fs40 " << line << line << "\\fs44 " << m_title << line << "}";
    // A new paragraph setup without the thick bottom border, which would otherwise carry over from
    // the block above. Colour 9 is the dark blue of the colour table.
    out << "\\pard \\ql \\li0\\ri0\\sb100\\sa100\\sbauto1\\saauto1\\nowidctlpar\\faauto\\rin0"
           "\\lin0\\itap0 {\\b\\fs48\\cf9 "
        << m_subtitle << line << "}";
    out << "\\pard \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 ";
    // Fourteen empty paragraphs move the report title towards the lower part of the page.
    for (int i = 0; i < 14; ++i)
        out << line;
    out << "{\\b " << reportTitle << line << "}" << line
        << "{\\b Generated by Korvanta  6.1 (build 1401)" << line << "}"
        << "{\\b\\fs32 " << line << line << "}"
        << "\\pard \\ql \\li4253\\ri0\\nowidctlpar\\faauto\\rin0\\lin4253\\itap0 {\\b\\f233\\fs32 "
        << line << "}";
    // The author and date table.
    const wxString row =
        "\\trowd \\ts15\\trgaph108\\trleft3261\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 "
        "\\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 "
        "\\trbrdrv\\brdrs\\brdrw10 \\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3 "
        "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
        "\\clbrdrr\\brdrs\\brdrw10 \\cellx4536"
        "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
        "\\clbrdrr\\brdrs\\brdrw10 \\cellx" +
        Decimal(kTextWidth) + "\n";
    const wxString cell = "\\pard \\ql \\li0\\ri0\\sb60\\sa60\\widctlpar\\intbl\\faauto\\rin0"
                          "\\lin0 \\fs20 ";
    // The row definition stands before the cells and again in the group that ends the row. Both
    // come from the one string, so they cannot differ.
    auto tableRow = [&](const wxString& label, const wxString& value) {
        out << row << cell << "{\\b " << label << "}\\cell " << cell << "{\\b " << value
            << "}\\cell \\pard\\intbl {" << row << "\\row }\n";
    };
    tableRow("Author:", m_author);
    // An invalid clock value would leave the cell empty, since FormatDate then returns no text.
    tableRow("Date:", FormatDate(Clock::Now()));
    // The page break lets whatever is appended next, such as the table of contents, start on a new
    // page.
    out << "\\pard \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 {\\page\n}\\par\n";
    return out;
}
