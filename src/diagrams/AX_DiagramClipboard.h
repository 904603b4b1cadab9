#pragma once
// The diagram that holds shapes cut or copied from a diagram view, ready to be
// pasted into another. It holds nothing until diagram editing exists.

class AX_DiagramClipboard
{
public:
    AX_DiagramClipboard() = default;
    ~AX_DiagramClipboard() = default;
    AX_DiagramClipboard(const AX_DiagramClipboard&) = delete;
    AX_DiagramClipboard& operator=(const AX_DiagramClipboard&) = delete;

    bool IsEmpty() const { return true; }
};
