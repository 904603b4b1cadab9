#pragma once
// The box of a class or an interface: name compartment, attributes,
// operations and the extra compartment, or in icon mode the icon of its kind
// and stereotype with the name below. Template classes carry the dotted
// template-parameter box at their upper right corner, active classes a thick
// border, abstract classes an italic name. An interface icon that only
// receives required-interface dependencies draws nothing of its own. The
// shape follows its element when it changes between class and interface.

#include "shapes/AX_ElementShape.h"

class MClass;
class wxLineShape;

class AX_ClassShape : public AX_ElementShape
{
public:
    // A class shape with a new class as its saved element.
    AX_ClassShape();
    // The same for symbol kind 4 (class) or 5 (interface), not in icon mode.
    explicit AX_ClassShape(int symbolKind);

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void SettleDrawing() override;
    void GetBoundingBoxMin(double* width, double* height) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3,
                           double* y3) override;
    // The symbol kind follows the element's kind; never in instance form.
    using AX_ElementShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    void PrefetchTextSources(int step) const override;
    void Copy(wxShape& copy) override;
    MElement* CreateMetaElement() override;
    // The stored record names one view for classes and interfaces: the kind
    // and with it the icon form come from the element.
    void ReadLayout(const MDiagramElement& record) override;
    void GetMinSize(double* width, double* height) const override;
    void GetAttributesText(wxString& text, bool compact) override;
    void GetOperationsText(wxString& text, bool compact) override;

    // The shape's class or interface; the placeholder class when the element
    // is missing or of another kind. Never null.
    virtual MClass* GetClassElement() const;

protected:
    // The line kind of a relationship line (2 for the dependency family);
    // -1 for any other line.
    virtual int GetRelationshipLineKind(const wxLineShape& line) const;
    // An interface icon whose every line is a dependency (not "delegate")
    // ending at it stays undrawn: it shows as the socket of the line's end.
    bool IsHiddenInterfaceIcon() const;

private:
    void MakeIconLabel(wxDC& dc);
    void BuildMemberText(bool operations, bool compartmentVisible, bool compact,
                         wxString& text) const;

    wxDECLARE_DYNAMIC_CLASS(AX_ClassShape);
};
