/*
 * Maps language codes to display names and file extensions, with fixed values except for C++,
 * whose extensions come from the model manager.
 */
#include "codegen/SourceLanguages.h"

#include "model/AX_ModelManager.h"

wxString GetLanguageName(int language)
{
    switch (language) {
    case kLanguageCpp: return "C++";
    case kLanguageJava: return "Java";
    case kLanguageCSharp: return "C#";
    case kLanguageC: return "C";
    case kLanguageVBNet: return "VB.Net";
    default: return "NONE";
    }
}

wxString GetSourceExtension(const AX_ModelManager& models, int language, bool implementation)
{
    // The replacement comes before the switch; if the model's language is not set either, the
    // result is an empty extension.
    if (language == kLanguageNone)
        language = models.GetCodeLanguage();
    switch (language) {
    case kLanguageCpp:
        return implementation ? models.GetImplementationExtension() : models.GetHeaderExtension();
    case kLanguageJava: return ".java";
    case kLanguageCSharp: return ".cs";
    case kLanguageC: return implementation ? ".c" : ".h";
    case kLanguageVBNet: return ".vb";
    default: return wxString();
    }
}
