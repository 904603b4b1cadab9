/*
 * Plugs the Java token rules into the shared body walk of the base class.
 */
#pragma once
// Call analysis of Java bodies: member calls through ".".

#include "reverse/AX_SDRevBase.h"

class AX_SDRevJava : public AX_SDRevBase
{
public:
    // Without a path function, bodies are taken from the model alone.
    explicit AX_SDRevJava(const AX_ModelManager* models, SourcePathFn sourcePath = {})
        : AX_SDRevBase(models, std::move(sourcePath))
    {
    }

    wxString Delimiters() const override;
    bool ReadMemberCall(wxString& operationName, wxString& argumentText) override;
    bool ReadLoop(wxString& keyword, wxString& condition, int& endPosition) override;
};
