/*
 * Keeps the record behind one activation bar: an identity, a vertical span and an ordered list of
 * messages stored as pairs of shape id and plain pointer. Adding, removing and asking go by the
 * shape id, while ForgetMessage goes by the object itself. The record does not own its messages,
 * so one that is about to be destroyed has to pass through ForgetMessage, or GetMessages would
 * hand out a dangling pointer.
 */
#include "shapes/AX_Activation.h"

#include "model/MUuid.h"
#include "platform/Prompt.h"
#include "shapes/AX_MessageShape.h"

#include <algorithm>

AX_Activation::AX_Activation(int kind, double y, AX_MessageShape* owner)
    : m_uuid(::NewUuid()), m_kind(kind), m_y(y),
      m_length(kind == kRoot ? kRootLength : kMessageLength), m_ownerMessage(owner)
{
}

AX_Activation::~AX_Activation() = default;

void AX_Activation::NewUuid()
{
    m_uuid = ::NewUuid();
}

void AX_Activation::Assign(const AX_Activation& other)
{
    if (&other == this)
        return;
    m_uuid = other.m_uuid;
    m_kind = other.m_kind;
    m_y = other.m_y;
    m_length = other.m_length;
    m_ownerMessage = other.m_ownerMessage;
    m_closingMessage = other.m_closingMessage;
    m_indent = other.m_indent;
    m_messages = other.m_messages;
}

void AX_Activation::AddMessage(AX_MessageShape* message)
{
    if (message)
        m_messages.emplace_back(message->GetId(), message);
}

void AX_Activation::RemoveMessage(const AX_MessageShape* message)
{
    if (!message)
        return;
    const wxString id = message->GetId();
    // Takes out the first match and no more; as AddMessage accepts duplicates, HasMessage can
    // still be true afterwards.
    auto found = std::find_if(m_messages.begin(), m_messages.end(),
                              [&](const auto& entry) { return entry.first == id; });
    if (found != m_messages.end())
        m_messages.erase(found);
}

void AX_Activation::ForgetMessage(const AX_MessageShape* message)
{
    m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                                    [&](const auto& entry) { return entry.second == message; }),
                     m_messages.end());
    // The closing and owning messages are held apart from the list, so they are cleared here too.
    if (m_closingMessage == message)
        m_closingMessage = nullptr;
    if (m_ownerMessage == message)
        m_ownerMessage = nullptr;
}

bool AX_Activation::HasMessage(const AX_MessageShape* message) const
{
    if (!message)
        return false;
    const wxString id = message->GetId();
    return std::any_of(m_messages.begin(), m_messages.end(),
                       [&](const auto& entry) { return entry.first == id; });
}

std::vector<AX_MessageShape*> AX_Activation::GetMessages() const
{
    std::vector<AX_MessageShape*> messages;
    messages.reserve(m_messages.size());
    for (const auto& entry : m_messages)
        messages.push_back(entry.second);
    return messages;
}

bool AX_Activation::ContainsY(double y, double tolerance) const
{
    // With y 100 and tolerance 5, a root of length 36 covers 95 to 141, a message activation of
    // length 18 covers 100 to 123.
    const double low = m_kind == kRoot ? m_y - tolerance : m_y;
    return y >= low && y <= m_y + m_length + tolerance;
}

bool AX_Activation::Overlaps(const AX_Activation& other) const
{
    const double top = other.m_y;
    const double bottom = other.m_y + other.m_length;
    return (top >= m_y && top <= m_y + m_length) || (bottom >= m_y && bottom <= m_y + m_length);
}

void ReportActivationProblem(const wxString& text)
{
    Prompt().SetStatusText(text, 0);
}
