#pragma once
// Paints the icons of stereotypes on element shapes. It holds no icons until
// the element shapes exist.

class AX_ExtensionHandler
{
public:
    AX_ExtensionHandler() = default;
    ~AX_ExtensionHandler() = default;
    AX_ExtensionHandler(const AX_ExtensionHandler&) = delete;
    AX_ExtensionHandler& operator=(const AX_ExtensionHandler&) = delete;
};
