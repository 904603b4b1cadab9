#include "engineering/AX_CodeManager.h"

#include "codegen/SourceLanguages.h"
#include "model/AX_ModelManager.h"

wxString AX_CodeManager::GetLanguageName(int language)
{
    return ::GetLanguageName(language);
}

wxString AX_CodeManager::GetSourceExtension(int language, bool implementation) const
{
    if (m_models)
        return ::GetSourceExtension(*m_models, language, implementation);
    const AX_ModelManager none;
    return ::GetSourceExtension(none, language, implementation);
}
