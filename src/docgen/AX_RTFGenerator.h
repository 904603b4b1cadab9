#pragma once
// The writer of the RTF report: the RTF vocabulary and the fixed look of the
// document (fonts, colours, styles, numbered headings, header and footer,
// title page, two-column tables, pictures). Every operation returns a part of the
// RTF text; the report concatenates them and writes the file itself. Texts
// handed in are RTF already; model texts must pass through Escape first.

#include <wx/string.h>

#include <algorithm>
#include <vector>

class AX_RTFGenerator
{
public:
    AX_RTFGenerator() = default;
    virtual ~AX_RTFGenerator() = default;

    void SetHeaderFooter(const wxString& header, const wxString& footer);
    void SetDocumentInfo(const wxString& subtitle, const wxString& author, const wxString& title);

    // Line breaks become "\par" and a line break; nothing else changes.
    static wxString ToParagraphs(const wxString& text);
    // Backslashes, line breaks, tabs and braces become RTF (an apostrophe
    // stays an apostrophe, so code in documentation reads as written);
    // characters above 127 become "{\uN?}" so the file stays 7-bit; a
    // carriage return is dropped (its line feed makes the paragraph), and
    // the characters no document should hold (the other control characters,
    // lone surrogates, non-characters) become U+FFFD.
    static wxString Escape(const wxString& text);

    wxString DocumentHead() const;
    static wxString DocumentEnd() { return "\\par\n}"; }
    static wxString Paragraph() { return "\\par\n"; }
    static wxString PageBreak() { return "\\page\n"; }
    // Codes such as "UL", "UL:B", "UL:B:FS24": underline, bold, size.
    static wxString FormatText(const wxString& codes, const wxString& text);
    // A numbered heading of any level from 1 (a lower one counts as 1), with
    // a bookmark that the table of contents refers to. Levels 1 to 9 are the
    // document's outline list; deeper ones carry their number as text.
    wxString Heading(int level, const wxString& text);
    // The table of contents as a TOC field over the outline levels 1 to 9.
    // Its shown result already lists every heading written so far with its
    // number and a page reference to its bookmark, so a reader that does not
    // refresh fields shows it too; a word processor rebuilds it.
    wxString TableOfContents() const;
    static wxString Placeholder(const wxString& prompt);

    // Boundaries of the next table in twips; 0 or less takes the default.
    void SetNextTableColumns(int first, int second);
    wxString TableHeaderRow(const wxString& cell1, const wxString& cell2) const;
    wxString TableRow(const wxString& cell1, const wxString& cell2) const;
    wxString TableEnd();

    // A PNG given as lower-case hex text, sized in pixels, shown at 90 % of
    // 15 twips a pixel, or smaller where that would not fit the page.
    static wxString Picture(const wxString& hex, int width, int height);
    // The percentage Picture shows a picture of the size at.
    static int PictureScalePercent(int width, int height);

    static constexpr long kSideMargin = 1797;
    static constexpr long kTwipsPerPixel = 15;
    static constexpr int kPictureScalePercent = 90;
    // The document names no paper, so a reader lays it out on its own
    // default: A4 or Letter.
    static constexpr long kA4Width = 11906;
    static constexpr long kLetterWidth = 12240;
    // The width between the margins on the narrower of them: what a table,
    // the table of contents and a picture may fill on either.
    static constexpr long kTextWidth = std::min(kA4Width, kLetterWidth) - 2 * kSideMargin;
    // The room a picture has: the text width, and the height below the
    // header and above the footer on the shorter of the two papers.
    static constexpr long kPictureRoomWidth = kTextWidth;
    // The header's and footer's tab stops: centred in the text width, and
    // flush right at its end.
    static wxString HeaderTabs();
    static constexpr long kPictureRoomHeight = 11500;
    wxString TitlePage(const wxString& reportTitle, const wxString& headerText) const;

    const wxString& GetHeaderText() const { return m_headerText; }
    const wxString& GetFooterText() const { return m_footerText; }
    const wxString& GetTitle() const { return m_title; }

private:
    wxString RowDefinition(bool shaded) const;

    wxString m_column1Right = "740";
    // A table ends at the right margin.
    wxString m_column2Right = wxString::Format("%ld", kTextWidth);
    wxString m_headerText = "Korvanta";
    wxString m_footerText;
    wxString m_subtitle = "UML Model";
    wxString m_author;
    wxString m_title;
    // The current number of each heading level, from level 1.
    std::vector<int> m_headingCounters;
    struct HeadingEntry
    {
        int level;
        wxString number;
        wxString text;
    };
    std::vector<HeadingEntry> m_headings;
    // The table being written; each writer has its own.
    int m_tableColumn1 = 0;
    int m_tableColumn2 = 0;
};
