#pragma once
// Boxes in diagram units: what a shape's drawing may touch (its extent), and
// the part of a diagram that a redraw has to paint again (the damaged area),
// so that a redraw draws only the shapes whose extent meets it and a change
// asks for a repaint of only what it changed.

#include "model/MText.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

// A box in diagram units, edges included. An unbounded extent stands for a
// drawing whose reach is not known: it meets every area.
struct ShapeExtent
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    bool unbounded = false;

    // The box of that size centred on (x, y).
    static ShapeExtent Around(double x, double y, double width, double height);
    static ShapeExtent Unbounded();

    // Grows the box to hold the other one (an unbounded one makes it
    // unbounded).
    void Include(const ShapeExtent& other);
    void Include(double x, double y);
    void Inflate(double by);
    bool Meets(const ShapeExtent& other) const;
    bool operator==(const ShapeExtent& other) const;
};

// The damaged part of a diagram: a few boxes, or everything. Made empty it
// holds nothing; Everything() meets every extent.
class ShapeDrawArea
{
public:
    ShapeDrawArea() = default;
    static ShapeDrawArea Everything();

    // Adds the box. Beyond kMostBoxes boxes the area is kept as the box
    // around all of them, so that asking it stays cheap.
    void Add(const ShapeExtent& box);
    void Add(const ShapeDrawArea& other);

    bool IsEverything() const { return m_everything; }
    bool IsEmpty() const { return !m_everything && m_boxes.empty(); }
    bool Meets(const ShapeExtent& extent) const;
    // The boxes (none for everything).
    const std::vector<ShapeExtent>& Boxes() const { return m_boxes; }

    static constexpr std::size_t kMostBoxes = 32;

private:
    std::vector<ShapeExtent> m_boxes;
    bool m_everything = false;
};

// How the diagram that lists a shape last saw it drawn (see
// wxDiagram::TakeChanges): the shape keeps it, so that comparing every shape
// after a command looks nothing up. A copy of a shape starts unseen.
struct ShapeShownState
{
    ShapeShownState() = default;
    ShapeShownState(const ShapeShownState&) {}
    ShapeShownState& operator=(const ShapeShownState&) { return *this; }

    // The serial number of the diagram that saw it; 0 for none.
    std::uint64_t diagram = 0;
    ShapeExtent extent;
    std::uint64_t look = 0;
    // The look is not known of a shape that lay beyond the window since,
    // until the window paints it.
    bool lookKnown = false;
};

// Values folded into one number, equal values giving equal numbers: what
// shapes make of how they look (see wxShape::GetLookDigest).
class ShapeLookDigest
{
public:
    explicit ShapeLookDigest(std::uint64_t start = 0xcbf29ce484222325ull) : m_value(start) {}

    template <typename T> void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(std::uint64_t));
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        Mix(bits);
    }
    // A text goes in as one hash of its characters: the digests of many
    // shapes are taken after every command.
    void AddText(const wxString& text)
    {
        const std::wstring_view chars(text.wx_str(), text.length());
        Mix(std::hash<std::wstring_view>{}(chars));
        Add(chars.size());
    }
    // The same for a text kept compactly, read where it is kept: no copy of
    // it is made. ASCII texts (nearly all) are hashed a word at a time.
    void AddText(const MText& text)
    {
        const size_t length = text.length();
        if (const char* ascii = text.AsciiData())
            Mix(std::hash<std::string_view>{}(std::string_view(ascii, length)));
        else
            Mix(text.HashCode());
        Add(length);
    }
    std::uint64_t Value() const { return m_value; }

private:
    void Mix(std::uint64_t value)
    {
        m_value ^= value + 0x9e3779b97f4a7c15ull + (m_value << 6) + (m_value >> 2);
        m_value *= 0x100000001b3ull;
    }

    std::uint64_t m_value;
};
