#pragma once
// The five code-engineering languages by their one-byte code (0 not set, 1
// C++, 2 Java, 3 C#, 4 C, 5 VB.Net): display names and source extensions.
// The code manager's operations of the same names forward here, so that the
// generators and the analysis below it can ask without it.

#include <wx/string.h>

class AX_ModelManager;

enum SourceLanguage : int {
    kLanguageNone = 0,
    kLanguageCpp = 1,
    kLanguageJava = 2,
    kLanguageCSharp = 3,
    kLanguageC = 4,
    kLanguageVBNet = 5,
};

// "C++", "Java", "C#", "C", "VB.Net"; "NONE" for any other code.
wxString GetLanguageName(int language);
// The extension of the language's header (or only) file, or with
// `implementation` of its implementation file; code 0 means the model's
// language. C++ extensions are the model's, exactly as stored.
wxString GetSourceExtension(const AX_ModelManager& models, int language, bool implementation);
