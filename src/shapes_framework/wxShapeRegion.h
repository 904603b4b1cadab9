#pragma once
// One text area of a shape: its text, the lines the text was broken into, the
// font, the area's size and place inside the shape, how the text is centred,
// and the colours of the text and of the divider line a shape may draw.

#include "model/MBlockPool.h"
#include "model/MText.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// Asks the processor to start loading the memory at `address` and the
// `bytes` after it into its cache, without waiting for it: rebuilding a
// diagram's texts visits many small objects of each shape, and asking for
// them together lets their loads overlap instead of waiting for one after the
// other.
inline void oglPrefetch(const void* address, size_t bytes = 1)
{
#if defined(__GNUC__)
    const char* start = static_cast<const char*>(address);
    for (size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(start + offset);
#else
    (void)address;
    (void)bytes;
#endif
}

// One formatted line of a region: its text and the offset of its left end and
// top (from the shape centre for centred text, else from the region's edge).
// The text is kept as the model keeps its texts, a byte a character when it
// is ASCII: a big diagram holds tens of thousands of lines, and rebuilding its
// texts reads every one of them, so a line is a plain value without the
// toolkit's object header.
class wxShapeTextLine
{
public:
    wxShapeTextLine(double x = 0.0, double y = 0.0, const wxString& text = wxEmptyString)
        : m_line(text), m_x(x), m_y(y)
    {
    }

    // The text, as a string of its own.
    wxString GetText() const { return m_line.ToString(); }
    // The text as the line keeps it.
    const MText& GetStoredText() const { return m_line; }
    void SetText(const wxString& text)
    {
        m_line = text;
        m_textDigest = 0;
        m_extentStamp = 0;
        m_breakKey = 0;
    }
    // Sets the text to `length` characters of `text` from `start`. A line
    // whose text stays as it was keeps its extent: formatting a text again
    // then measures only the lines that changed.
    void SetTextPart(const wxString& text, size_t start, size_t length)
    {
        const wchar_t* part = text.wc_str() + start;
        if (m_line.Equals(part, length))
            return;
        m_line = MText(part, length);
        m_textDigest = 0;
        m_extentStamp = 0;
    }
    // A number made of the text's characters and length, equal texts giving
    // equal numbers. It is worked out once per text the line is given: the
    // look of every shape is compared after each command, and reading each
    // text's characters again would cost a walk through memory the drawing
    // does not need.
    std::uint64_t GetTextDigest() const
    {
        if (m_textDigest == 0)
            m_textDigest = DigestOf(m_line);
        return m_textDigest;
    }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }

    // The extent of the line's text as measured under the stamp (see
    // ShapeTextMeasurer::ExtentStamp), or false when it was not: placing and
    // sizing a shape's lines again then needs no measuring.
    bool FindExtent(std::uint64_t stamp, wxCoord* width, wxCoord* height) const
    {
        if (stamp == 0 || stamp != m_extentStamp)
            return false;
        *width = m_width;
        *height = m_height;
        return true;
    }
    void KeepExtent(std::uint64_t stamp, wxCoord width, wxCoord height) const
    {
        m_extentStamp = stamp;
        m_width = width;
        m_height = height;
    }
    // The line's place among the lines one line of a text was broken into
    // (see oglFormatTextLines): 0 when it is none, or not known.
    std::uint64_t GetBreakKey() const { return m_breakKey; }
    void SetBreakKey(std::uint64_t key) { m_breakKey = key; }

    // The extent last kept, under whatever stamp; false when none was.
    bool GetKeptExtent(wxCoord* width, wxCoord* height) const
    {
        if (m_extentStamp == 0)
            return false;
        *width = m_width;
        *height = m_height;
        return true;
    }

private:
    // Never 0, which stands for not worked out yet.
    static std::uint64_t DigestOf(const MText& text);

    MText m_line;
    double m_x;
    double m_y;
    mutable std::uint64_t m_textDigest = 0;
    mutable std::uint64_t m_extentStamp = 0;
    mutable wxCoord m_width = 0;
    mutable wxCoord m_height = 0;
    std::uint64_t m_breakKey = 0;
};

// The formatted lines of a region, used like a vector of them. Formatting
// anew keeps the line objects it no longer needs, with their texts and
// extents, where they are, and fills them again first: a region whose texts
// take turns (a long one, a short or empty one) then allocates nothing, moves
// no line, and measures no line that comes back to its place unchanged.
// Copies and clearing keep no spare lines.
class wxShapeTextLines
{
    using Storage = std::vector<wxShapeTextLine, MSharedPoolAllocator<wxShapeTextLine>>;

public:
    using value_type = wxShapeTextLine;
    using iterator = Storage::iterator;
    using const_iterator = Storage::const_iterator;

    wxShapeTextLines() = default;
    wxShapeTextLines(std::initializer_list<wxShapeTextLine> lines)
        : m_count(lines.size()), m_lines(lines)
    {
    }
    wxShapeTextLines(const wxShapeTextLines& other)
        : m_count(other.m_count), m_lines(other.begin(), other.end())
    {
    }
    wxShapeTextLines& operator=(const wxShapeTextLines& other)
    {
        if (this != &other) {
            m_lines.assign(other.begin(), other.end());
            m_count = other.m_count;
        }
        return *this;
    }

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    iterator begin() { return m_lines.begin(); }
    iterator end() { return m_lines.begin() + static_cast<std::ptrdiff_t>(m_count); }
    const_iterator begin() const { return m_lines.begin(); }
    const_iterator end() const { return m_lines.begin() + static_cast<std::ptrdiff_t>(m_count); }
    wxShapeTextLine& operator[](size_t index) { return m_lines[index]; }
    const wxShapeTextLine& operator[](size_t index) const { return m_lines[index]; }
    wxShapeTextLine& front() { return m_lines.front(); }
    const wxShapeTextLine& front() const { return m_lines.front(); }
    wxShapeTextLine& back() { return m_lines[m_count - 1]; }
    const wxShapeTextLine& back() const { return m_lines[m_count - 1]; }
    void reserve(size_t count) { m_lines.reserve(count); }
    // Adds a line as given (the spare lines go).
    template <typename... Args> wxShapeTextLine& emplace_back(Args&&... args)
    {
        DropSpare();
        m_lines.emplace_back(std::forward<Args>(args)...);
        ++m_count;
        return m_lines.back();
    }
    void push_back(const wxShapeTextLine& line) { emplace_back(line); }
    // Forgets every line, the spare ones too.
    void clear()
    {
        m_lines.clear();
        m_count = 0;
    }

    // Formatting anew: the lines from `count` on stop being lines, but stay
    // spare, as they are, to be filled again by Grow.
    void Truncate(size_t count) { m_count = std::min(count, m_count); }
    // One line more: the spare one in that place (its text and extent as it
    // had them), else a new empty one.
    wxShapeTextLine& Grow()
    {
        if (m_count == m_lines.size())
            m_lines.emplace_back();
        return m_lines[m_count++];
    }
    // The spare lines kept after the lines.
    size_t SpareCount() const { return m_lines.size() - m_count; }
    // The spare line at `index` after the lines (index < SpareCount()).
    const wxShapeTextLine& Spare(size_t index) const { return m_lines[m_count + index]; }
    // Starts loading the line objects, spare ones too, and, with `texts`,
    // their texts (see oglPrefetch).
    void Prefetch(bool texts) const
    {
        if (m_lines.empty())
            return;
        oglPrefetch(m_lines.data(), m_lines.size() * sizeof(wxShapeTextLine));
        if (texts)
            for (const wxShapeTextLine& line : m_lines)
                line.GetStoredText().Prefetch();
    }

private:
    void DropSpare()
    {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(m_count), m_lines.end());
    }

    // The count first: a region's first cache line ends with it, so an
    // empty region is known to be empty from that line alone.
    size_t m_count = 0;
    Storage m_lines;
};

class wxShapeRegion : public wxObject
{
public:
    // Regions come from the pool the model's texts come from: the regions a
    // shape makes one after another lie together, with their texts and lines
    // near, and rebuilding a diagram's texts reads them in that order.
    static void* operator new(size_t bytes) { return MBlockPool::AllocateShared(bytes); }
    static void operator delete(void* region, size_t bytes) noexcept
    {
        MBlockPool::FreeShared(region, bytes);
    }

    wxShapeRegion();
    // Copies the texts, font, sizes, place, proportions, format mode and pen
    // colour and style, and the formatted lines; the copy looks its text colour
    // up by name on first use.
    wxShapeRegion(const wxShapeRegion& other);
    wxShapeRegion& operator=(const wxShapeRegion&) = delete;
    ~wxShapeRegion() override;

    // Forgets the lines, the spare ones too.
    void ClearText()
    {
        m_formattedText.clear();
        m_formattedStamp = 0;
    }

    void SetText(const wxString& text)
    {
        m_regionText = text;
        m_formattedStamp = 0;
    }
    // The text, as a string of its own.
    wxString GetText() const { return m_regionText.ToString(); }
    // The text as the region keeps it (a byte a character when ASCII).
    const MText& GetStoredText() const { return m_regionText; }
    void SetFont(wxFont* font) { m_font = font; }
    wxFont* GetFont() const { return m_font; }
    void SetMinSize(double w, double h)
    {
        m_minWidth = w;
        m_minHeight = h;
    }
    void GetMinSize(double* w, double* h) const
    {
        *w = m_minWidth;
        *h = m_minHeight;
    }
    // A new width breaks the text anew on its next formatting.
    void SetSize(double w, double h)
    {
        if (w != m_width)
            m_formattedStamp = 0;
        m_width = w;
        m_height = h;
    }
    void GetSize(double* w, double* h) const
    {
        *w = m_width;
        *h = m_height;
    }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    void SetPosition(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    void GetPosition(double* x, double* y) const
    {
        *x = m_x;
        *y = m_y;
    }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    void SetProportions(double x, double y)
    {
        m_regionProportionX = x;
        m_regionProportionY = y;
    }
    void GetProportion(double* x, double* y) const
    {
        *x = m_regionProportionX;
        *y = m_regionProportionY;
    }
    // A new mode breaks the text anew on its next formatting.
    void SetFormatMode(int mode)
    {
        if (mode != m_formatMode)
            m_formattedStamp = 0;
        m_formatMode = mode;
    }
    int GetFormatMode() const { return m_formatMode; }
    void SetName(const wxString& name) { m_regionName = name; }
    wxString GetName() const { return m_regionName.ToString(); }
    bool HasName(const wxString& name) const { return m_regionName == name; }
    // A new text colour name; the colour is looked up again on next use.
    void SetColour(const wxString& name)
    {
        m_textColour = name;
        m_colourDigest = 0;
        m_actualColourObject = nullptr;
    }
    wxString GetColour() const { return m_textColour.ToString(); }
    // Copies the colour into the region and draws with it from now on; the
    // text colour name stays.
    void SetColour(const wxColour& colour);
    // The colour the text is drawn with: looked up by name on first use (black
    // when the name is unknown), then kept.
    const wxColour* GetActualColourObject();
    void SetPenColour(const wxString& name)
    {
        m_penColour = name;
        m_colourDigest = 0;
    }
    // A number made of the text and pen colour names, worked out once per
    // name given (see wxShapeTextLine::GetTextDigest).
    std::uint64_t GetColourDigest() const;
    wxString GetPenColour() const { return m_penColour.ToString(); }
    void SetPenStyle(int style) { m_penStyle = style; }
    int GetPenStyle() const { return m_penStyle; }
    void SetActualPen(const wxPen* pen) { m_actualPenObject = pen; }
    // The divider pen: the one set, else a pen of the pen colour name from the
    // toolkit's pen list (kept); none for an empty or "Invisible" name.
    const wxPen* GetActualPen();

    // Starts loading what formatting the region reads: the region itself
    // first, with `more` its text and lines too (see oglPrefetch).
    void Prefetch(bool more) const
    {
        if (!more) {
            oglPrefetch(this, kHotBytes);
            return;
        }
        m_regionText.Prefetch();
        if (!m_formattedText.empty())
            m_formattedText.Prefetch(false);
    }

    wxShapeTextLines& GetFormattedText() { return m_formattedText; }
    const wxShapeTextLines& GetFormattedText() const { return m_formattedText; }

    // Whether the formatted lines are what breaking `text` into lines no wider
    // than the region, in its format mode, gives, with extents under the
    // stamp: formatting the same text again can keep them. Setting the text,
    // another width or mode, or clearing the lines forgets it.
    bool HasLinesOf(const wxString& text, std::uint64_t stamp) const
    {
        return stamp != 0 && stamp == m_formattedStamp &&
               m_formattedText.size() == m_formattedCount && m_regionText == text;
    }
    // Notes that the lines were just broken from the region's text so.
    void KeepLinesOf(std::uint64_t stamp)
    {
        m_formattedStamp = stamp;
        m_formattedCount = static_cast<std::uint32_t>(m_formattedText.size());
    }

private:
    // What every formatting of the region reads comes first, in the first
    // line of the processor's cache the region takes (up to the lines'
    // count): rebuilding a diagram's texts visits every region of every
    // shape, and most regions of a shape are empty. First how the formatted
    // lines were broken from the text (stamp 0: not known).
    std::uint64_t m_formattedStamp = 0;
    MText m_regionText;
    wxFont* m_font;
    double m_width = 0.0;
    int m_formatMode = 3;
    std::uint32_t m_formattedCount = 0;
    wxShapeTextLines m_formattedText;
    double m_height = 0.0;
    // The bytes from the region's start to the end of the members above.
    static constexpr size_t kHotBytes = 96;
    double m_minHeight = 5.0;
    double m_minWidth = 5.0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_regionProportionX = -1.0;
    double m_regionProportionY = -1.0;
    // Names are kept as texts are, so a region takes as little room as it can:
    // every shape has several.
    MText m_regionName;
    MText m_textColour{wxString("BLACK")};
    wxColour m_ownColour;
    const wxColour* m_actualColourObject = nullptr;
    MText m_penColour{wxString("BLACK")};
    mutable std::uint64_t m_colourDigest = 0;
    int m_penStyle = wxPENSTYLE_SOLID;
    const wxPen* m_actualPenObject = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxShapeRegion);
};
