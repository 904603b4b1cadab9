#pragma once
// A focus of control on a sequence diagram's lifeline: the span during which
// an object is busy, drawn as a narrow bar. A root activation belongs to an
// object shape; a message activation is the one a synchronous message starts
// on its target lifeline. Each lists the messages sent from inside it (a
// return message that closes it included).
//
// Records are shared: an object's list, a message and the copies of both
// kept by undo steps and the clipboard hold the same record through
// `ActivationPtr`, so a record lives exactly as long as anything still
// refers to it.

#include <wx/string.h>

#include <memory>
#include <utility>
#include <vector>

class AX_MessageShape;

class AX_Activation
{
public:
    static constexpr int kRoot = 1;
    static constexpr int kMessage = 2;
    static constexpr double kRootLength = 36.0;
    static constexpr double kMessageLength = 18.0;
    static constexpr double kIndentStep = 4.0;

    // A new uuid; 36 long for a root activation, 18 for a message's.
    explicit AX_Activation(int kind = kRoot, double y = 0.0, AX_MessageShape* owner = nullptr);
    ~AX_Activation();
    AX_Activation(const AX_Activation&) = delete;
    AX_Activation& operator=(const AX_Activation&) = delete;

    void NewUuid();
    // Uuid, kind, y, length, owning and closing message, indent and the
    // message list.
    void Assign(const AX_Activation& other);

    // Appends under the message's shape id (no duplicate test); null is ignored.
    void AddMessage(AX_MessageShape* message);
    // Removes the entry with the message's shape id, when present.
    void RemoveMessage(const AX_MessageShape* message);
    // Removes the entry only when it is that very message object (a copy of
    // a message shares its shape id with the live one).
    void ForgetMessage(const AX_MessageShape* message);
    bool HasMessage(const AX_MessageShape* message) const;
    std::vector<AX_MessageShape*> GetMessages() const;
    bool HasNoMessages() const { return m_messages.empty(); }

    // y within [low, y + length + tolerance]: low is y - tolerance for a
    // root activation and y for a message activation.
    bool ContainsY(double y, double tolerance) const;
    // The other's top or bottom lies within this one, ends included.
    bool Overlaps(const AX_Activation& other) const;
    void ResetIndent() { m_indent = 0.0; }
    void Indent() { m_indent += kIndentStep; }

    wxString m_uuid;
    int m_kind = kRoot;
    double m_y = 0.0;
    double m_length = kRootLength;
    AX_MessageShape* m_ownerMessage = nullptr;
    AX_MessageShape* m_closingMessage = nullptr;
    double m_indent = 0.0;

private:
    std::vector<std::pair<wxString, AX_MessageShape*>> m_messages;
};

using ActivationPtr = std::shared_ptr<AX_Activation>;

// Problems met while sorting, tuning or checking activations, which run
// while the diagram is drawn: shown in field 0 of the status bar instead of
// a message box, which would run an event loop inside the paint.
void ReportActivationProblem(const wxString& text);
