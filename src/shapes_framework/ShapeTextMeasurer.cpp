#include "shapes_framework/ShapeTextMeasurer.h"

#include "shapes_framework/OglGeometry.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

namespace {

// The extents measured so far, in a table of fixed size: a text's place is
// found from a 64-bit hash of its font and its characters, among the eight
// entries of one set (two lines of the processor's cache). A full set makes room in one entry chosen at random, so
// the table never grows and is never emptied as a whole, and texts asked for
// in turn over and over (a diagram's texts, rebuilt) mostly stay even when
// there are more of them than it holds.
class ExtentTable
{
public:
    // The extent kept under the key, or false.
    bool Find(std::uint64_t key, wxCoord& width, wxCoord& height) const
    {
        if (!m_entries)
            return false;
        const Entry* set = SetOf(key);
        for (size_t way = 0; way < kWays; ++way)
            if (set[way].key == key) {
                width = set[way].width;
                height = set[way].height;
                return true;
            }
        return false;
    }
    void Insert(std::uint64_t key, wxCoord width, wxCoord height)
    {
        if (!m_entries) {
            // Zeroed pages come from the system as they are first touched;
            // each set starts a line of the processor's cache.
            m_memory.reset(static_cast<char*>(std::calloc(kSets * kWays * sizeof(Entry) + kLine, 1)));
            if (!m_memory)
                return;
            const auto address = reinterpret_cast<std::uintptr_t>(m_memory.get());
            m_entries = reinterpret_cast<Entry*>((address + kLine - 1) / kLine * kLine);
        }
        Entry* set = SetOf(key);
        size_t way = 0;
        while (way < kWays && set[way].key != 0)
            ++way;
        if (way == kWays) {
            m_random = m_random * 6364136223846793005ull + 1442695040888963407ull;
            way = static_cast<size_t>(m_random >> 61) % kWays;
        }
        set[way] = Entry{key, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
    }
    void Clear()
    {
        m_entries = nullptr;
        m_memory.reset();
    }

private:
    struct Entry
    {
        std::uint64_t key; // 0: empty
        std::int32_t width;
        std::int32_t height;
    };
    struct Free
    {
        void operator()(char* memory) const { std::free(memory); }
    };
    static constexpr size_t kLine = 64;
    // 2^15 sets of eight: 262,144 texts in 4 MB at most.
    static constexpr size_t kSets = size_t{1} << 15;
    static constexpr size_t kWays = 8;

    Entry* SetOf(std::uint64_t key) const { return &m_entries[(key >> 20) % kSets * kWays]; }

    std::unique_ptr<char[], Free> m_memory;
    Entry* m_entries = nullptr;
    std::uint64_t m_random = 0x853c49e6748fea9bull;
};

// The table's key of a text in the font with the given number: a 64-bit hash
// (never 0, which marks an empty entry). Two texts share a key with a chance
// of about one in 2^64 per look-up.
std::uint64_t TextKey(std::uint32_t fontNumber, const wxString& text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull ^ (std::uint64_t{fontNumber} << 32);
    const wxChar* chars = text.wx_str();
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        hash ^= std::uint64_t{static_cast<std::uint32_t>(chars[i])};
        hash *= 0x100000001b3ull;
    }
    hash ^= length;
    // Spreads every bit over the whole word, so that any part of it can choose
    // the set.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    return hash == 0 ? 1 : hash;
}

// Measures with the toolkit on a private memory dc and keeps what it measured:
// rebuilding a diagram's texts asks for the same strings in the same few
// fonts over and over, and asking the toolkit is by far the dearest part of it.
// The private dc never changes, so a text's extent depends on the font and the
// string alone.
class ToolkitTextMeasurer : public ShapeTextMeasurer
{
public:
    void GetTextExtent(const wxString& text, const wxFont& font, wxCoord* width,
                       wxCoord* height) override
    {
        const std::uint64_t key = TextKey(FontNumber(font), text);
        wxCoord w = 0;
        wxCoord h = 0;
        if (!m_extents.Find(key, w, h)) {
            Measure(text, font, &w, &h);
            m_extents.Insert(key, w, h);
        }
        if (width)
            *width = w;
        if (height)
            *height = h;
    }
    // The number the font's texts are kept under. Copies of one font share
    // its data and are found by its address; an equal font made separately is
    // found by its description. A font forgotten to make room gets a new
    // number when it comes back; its old texts leave the table in time.
    // Numbers are never given twice, so one always stands for one description.
    std::uint32_t FontNumber(const wxFont& font) override
    {
        const wxRefCounter* data = font.GetRefData();
        for (const KnownFont& known : m_known)
            if (known.font.GetRefData() == data)
                return known.number;
        const wxString description = font.IsOk() ? font.GetNativeFontInfoDesc() : wxString();
        std::uint32_t number = 0;
        bool found = false;
        for (const DescribedFont& entry : m_fonts)
            if (entry.description == description) {
                number = entry.number;
                found = true;
            }
        if (!found) {
            if (m_fonts.size() >= kMaxFonts)
                m_fonts.pop_front();
            number = ++m_lastNumber;
            m_fonts.push_back(DescribedFont{description, number});
        }
        // Fonts made afresh for every text would pile up: the oldest copy
        // is forgotten first.
        if (m_known.size() >= kMaxKnownFonts)
            m_known.erase(m_known.begin());
        m_known.push_back(KnownFont{font, number});
        return number;
    }
    void Release()
    {
        m_known.clear();
        m_fonts.clear();
        m_extents.Clear();
        m_dc.reset();
        m_bitmap.reset();
    }

private:
    // A font told by its description, and the number its texts are kept
    // under.
    struct DescribedFont
    {
        wxString description;
        std::uint32_t number;
    };
    // A font met before and its number. The copy keeps the font's data, whose
    // address identifies the font, alive, so that the address is never reused
    // for another font.
    struct KnownFont
    {
        wxFont font;
        std::uint32_t number;
    };
    static constexpr size_t kMaxFonts = 32;
    static constexpr size_t kMaxKnownFonts = 128;

    void Measure(const wxString& text, const wxFont& font, wxCoord* width, wxCoord* height)
    {
        if (!m_dc) {
            m_bitmap = std::make_unique<wxBitmap>(4, 4);
            m_dc = std::make_unique<wxMemoryDC>(*m_bitmap);
        }
        m_dc->SetFont(font);
        m_dc->GetTextExtent(text, width, height);
    }

    std::unique_ptr<wxBitmap> m_bitmap;
    std::unique_ptr<wxMemoryDC> m_dc;
    ExtentTable m_extents;
    std::deque<DescribedFont> m_fonts;
    std::vector<KnownFont> m_known;
    std::uint32_t m_lastNumber = 0;
};

ToolkitTextMeasurer s_toolkitMeasurer;
ShapeTextMeasurer* s_installed = nullptr;
// Counts the measurers installed, so that the stamps of one never match the
// stamps of another, even one made at the same address.
std::uint32_t s_generation = 1;

// The font oglGetTextExtent measures in.
const wxFont& MeasuredFont(const wxDC& dc)
{
    const wxFont& font = dc.GetFont();
    if (font.IsOk())
        return font;
    return g_oglNormalFont ? *g_oglNormalFont : *wxNORMAL_FONT;
}

} // namespace

ShapeTextMeasurer& ShapeTextMeasurer::Current()
{
    return s_installed ? *s_installed : s_toolkitMeasurer;
}

ShapeTextMeasurer* ShapeTextMeasurer::Install(ShapeTextMeasurer* measurer)
{
    ShapeTextMeasurer* previous = s_installed;
    s_installed = measurer;
    ++s_generation;
    return previous;
}

void ShapeTextMeasurer::ReleaseDefault()
{
    s_toolkitMeasurer.Release();
    ++s_generation;
}

std::uint32_t ShapeTextMeasurer::FontNumber(const wxFont&)
{
    return 0;
}

std::uint64_t ShapeTextMeasurer::ExtentStamp(const wxFont& font)
{
    const std::uint32_t number = Current().FontNumber(font);
    if (number == 0)
        return 0;
    return (std::uint64_t{s_generation} << 32) | number;
}

void FixedTextMeasurer::GetTextExtent(const wxString& text, const wxFont&, wxCoord* width,
                                      wxCoord* height)
{
    if (width)
        *width = static_cast<wxCoord>(text.length()) * m_charWidth;
    if (height)
        *height = m_lineHeight;
}

void oglGetTextExtent(const wxDC& dc, const wxString& text, wxCoord* width, wxCoord* height)
{
    wxCoord w = 0;
    wxCoord h = 0;
    ShapeTextMeasurer::Current().GetTextExtent(text, MeasuredFont(dc), &w, &h);
    if (width)
        *width = w;
    if (height)
        *height = h;
}

std::uint64_t oglTextExtentStamp(const wxDC& dc)
{
    return ShapeTextMeasurer::ExtentStamp(MeasuredFont(dc));
}
