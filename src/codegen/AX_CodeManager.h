#pragma once
// The code engineering facade: generation and analysis of source code for the
// model's elements and diagrams. It holds no state until the generators exist.

class AX_CodeManager
{
public:
    AX_CodeManager() = default;
    ~AX_CodeManager() = default;
    AX_CodeManager(const AX_CodeManager&) = delete;
    AX_CodeManager& operator=(const AX_CodeManager&) = delete;
};
