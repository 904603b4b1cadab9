#pragma once
// Layout constraints: a constraint places a list of shapes relative to one
// constraining shape (left of it, centred in it, aligned to its top, ...) and
// moves them when evaluated. The fifteen constraint types are kept in a table
// built at framework start-up.

#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxShape;

namespace ConstraintType {
constexpr int kCentredVertically = 1;
constexpr int kCentredHorizontally = 2;
constexpr int kCentredBoth = 3;
constexpr int kLeftOf = 4;
constexpr int kRightOf = 5;
constexpr int kAbove = 6;
constexpr int kBelow = 7;
constexpr int kAlignedTop = 8;
constexpr int kAlignedBottom = 9;
constexpr int kAlignedLeft = 10;
constexpr int kAlignedRight = 11;
constexpr int kMidalignedTop = 12;
constexpr int kMidalignedBottom = 13;
constexpr int kMidalignedLeft = 14;
constexpr int kMidalignedRight = 15;
} // namespace ConstraintType

class wxOGLConstraintType : public wxObject
{
public:
    wxOGLConstraintType(int type = 0, const wxString& name = wxEmptyString,
                        const wxString& phrase = wxEmptyString)
        : m_type(type), m_name(name), m_phrase(phrase)
    {
    }

    int m_type;
    wxString m_name;
    wxString m_phrase;

private:
    wxDECLARE_DYNAMIC_CLASS(wxOGLConstraintType);
};

// The table of constraint types, in id order; null outside the span from
// framework start-up to clean-up.
const std::vector<std::unique_ptr<wxOGLConstraintType>>* wxOGLConstraintTypes();
// The type with that id; null when there is none or no table.
const wxOGLConstraintType* FindConstraintType(int type);
void OGLInitializeConstraintTypes();
void OGLCleanUpConstraintTypes();

class wxOGLConstraint : public wxObject
{
public:
    wxOGLConstraint() = default;
    // The shapes of the list are appended to the constraint's own list.
    wxOGLConstraint(int type, wxShape* constraining, const std::vector<wxShape*>& constrained);

    // Moves the constrained shapes (without drawing); true when one moved.
    bool Evaluate();
    // True when b lies within 0.5 of a.
    bool Equals(double a, double b) const;

    void SetSpacing(double x, double y)
    {
        m_xSpacing = x;
        m_ySpacing = y;
    }

    double m_xSpacing = 0.0;
    double m_ySpacing = 0.0;
    int m_constraintType = 0;
    wxString m_constraintName;
    long m_constraintId = 0;
    wxShape* m_constrainingObject = nullptr;
    std::vector<wxShape*> m_constrainedObjects;

private:
    wxDECLARE_DYNAMIC_CLASS(wxOGLConstraint);
};
