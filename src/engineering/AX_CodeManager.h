#pragma once
// The code engineering facade: generation and analysis of source code for the
// model's elements and diagrams. So far it answers the language questions of
// the generators and dialogs.

#include <wx/string.h>

class AX_ModelManager;

class AX_CodeManager
{
public:
    // Settings come from the model manager's current model; without one the
    // answers are those for no open model.
    explicit AX_CodeManager(const AX_ModelManager* models = nullptr) : m_models(models) {}
    ~AX_CodeManager() = default;
    AX_CodeManager(const AX_CodeManager&) = delete;
    AX_CodeManager& operator=(const AX_CodeManager&) = delete;

    void SetModelManager(const AX_ModelManager* models) { m_models = models; }

    static wxString GetLanguageName(int language);
    wxString GetSourceExtension(int language, bool implementation) const;

private:
    const AX_ModelManager* m_models;
};
