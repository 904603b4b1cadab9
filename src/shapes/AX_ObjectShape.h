#pragma once
// An object: an instance box on object and communication diagrams, and the
// head of a lifeline on sequence diagrams. It shows the object's name with
// ":" and its class, its state and its attribute values, as a stacked pair
// for a multi-object and with side bars for an active one. On sequence
// diagrams it owns its lifeline, the stop mark ending it and its root
// activations, keeps them on the canvas with itself, answers where messages
// may go on its lifeline, and tidies all lifelines of the diagram together.

#include "shapes/AX_Activation.h"
#include "shapes/AX_ElementShape.h"

#include <vector>

class AX_LifeLineShape;
class AX_MessageShape;
class AX_StopShape;
class MObject;

class AX_ObjectShape : public AX_ElementShape
{
public:
    static constexpr double kDefaultWidth = 46.0;
    static constexpr double kDefaultHeight = 28.0;
    static constexpr double kBottomStart = 220.0;
    static constexpr int kMaxRootActivations = 5000;
    static constexpr int kSortPassLimit = 101;

    AX_ObjectShape();
    ~AX_ObjectShape() override;

    // --- element shape ---
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // The lifeline and stop mark the object shows, made as its first
    // drawing makes them.
    void SettleDrawing() override;
    void OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY,
                    bool display = true) override;
    void GetBoundingBoxMin(double* width, double* height) override;
    void OnRemoved(int reason) override;
    void OnRestored(int reason) override;
    void OnBeginMoveTo(double x, double y) override;
    void OnEndMoveFrom(double x, double y) override;
    using AX_ElementShape::RebuildText;
    void RebuildText(wxDC& dc) override;
    void Copy(wxShape& copy) override;
    bool IsEqual(const AX_MShape& other) const override;
    MElement* CreateMetaElement() override;
    void WriteLayout(MDiagramElement& record) override;
    void ReadLayout(const MDiagramElement& record) override;
    bool IsRegionVisible(int region) const override;
    void LayoutCompartments() override;
    void AdjustNameText(wxString& name) override;
    void GetMinSize(double* width, double* height) const override;
    void ApplyStyle(const AX_Style& style) override;
    void GetFromText(wxString& text, bool compact) override;
    void GetAttributesText(wxString& text, bool compact) override;
    // Fills the copy's root list with independent copies of the records.
    virtual void CopyRootActivations(AX_ObjectShape& copy) const;

    // --- the object ---
    // The model's object; the placeholder (found flag cleared) otherwise.
    MObject& GetObjectElement();
    bool IsMultiObject();
    bool HasValues() const { return !m_values.empty(); }

    // --- lifeline and stop mark ---
    void ShowLifeline(bool on);
    void ShowStop(bool on);
    AX_LifeLineShape* GetLifeline() const { return m_lifeline; }
    AX_StopShape* GetStopMark() const { return m_stopMark; }
    // Snaps the shape's x to the one object whose x lies within 5 of its span.
    static void AlignToLifeline(wxShape* shape);

    // --- positions and limits ---
    void ClampVerticalPosition();
    double GetTopmostMessageY() const;
    double GetLowestMessageY() const;
    void SetLifelineBottom(double bottom);
    double GetMessageExtent(bool top, bool include, bool all) const;
    double GetTopMessageLimit(bool include) const;
    double GetBottomMessageLimit(bool include, bool all) const;
    bool HasIncomingMessage(int lineKind) const;
    // The messages attached to the object that are on a canvas.
    std::vector<AX_MessageShape*> GetMessages() const;

    // --- root activations ---
    ActivationPtr CreateRootActivation(double y);
    void AddRootActivation(const ActivationPtr& activation);
    void RemoveRootActivation(const AX_Activation* activation);
    void ClearRootActivations() { m_rootActivations.clear(); }
    void RemoveEmptyRootActivations();
    bool HasRootActivation(const AX_Activation* activation) const;
    const std::vector<ActivationPtr>& GetRootActivations() const { return m_rootActivations; }
    ActivationPtr FindActivation(const wxString& uuid) const;
    // Mode 2: shortest first; any other mode: longest first.
    void GetSortedActivations(std::vector<ActivationPtr>& out, int mode) const;
    // The shortest activation outside the message's call chain that holds
    // y; failing that, the shortest that holds it with 10 to spare.
    ActivationPtr FindActivationAt(double y, AX_MessageShape* message) const;
    void IndentActivations();
    void TuneActivations(bool adjustStart);
    // Whether the activation lies in the call chain that starts at the message.
    static bool IsInCallChain(const AX_Activation* activation, AX_MessageShape* message,
                              std::vector<AX_MessageShape*>& visited);
    // Tidies every lifeline of a sequence diagram: one common bottom, no
    // two heads overlapping.
    void ArrangeLifelines(bool force);

    bool m_showClass = true;
    wxString m_state;
    wxString m_values;
    double m_creationY = 0.0;
    double m_destructionY = 0.0;
    double m_stopY = 0.0;
    bool m_lifelineOn = true;
    bool m_stopOn = false;
    int m_lifelineLength = 20;

private:
    void InsertRootActivation(const ActivationPtr& activation);
    void MakeCompanions();
    // Takes the lifeline and stop mark off the canvas without deleting them.
    void TakeCompanionsOff();
    void PutCompanionsOn();

    AX_LifeLineShape* m_lifeline = nullptr;
    AX_StopShape* m_stopMark = nullptr;
    std::vector<ActivationPtr> m_rootActivations;
    std::vector<wxShape*> m_attachedStates;

    wxDECLARE_DYNAMIC_CLASS(AX_ObjectShape);
};
