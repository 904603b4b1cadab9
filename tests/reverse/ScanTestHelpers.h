#pragma once
// Shared by the scanner tests: the scanner of a language code and the tokens
// of a text joined by " | ".

#include "reverse/AX_CScan.h"
#include "reverse/AX_CSharpScan.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AX_JavaScan.h"
#include "reverse/AX_VBScan.h"

#include <memory>

namespace revtest {

inline std::unique_ptr<AX_LexScan> MakeScanner(int language)
{
    switch (language) {
    case 2: return std::make_unique<AX_JavaScan>();
    case 3: return std::make_unique<AX_CSharpScan>();
    case 4: return std::make_unique<AX_CScan>();
    case 5: return std::make_unique<AX_VBScan>();
    default: return std::make_unique<AX_CppScan>();
    }
}

// Every token up to the end of the text; stops after a generous number of
// tokens so a scanner that never reaches the end fails instead of hanging.
inline wxString AllTokens(AX_LexScan& scan, size_t limit = 1000000)
{
    wxString joined;
    for (size_t i = 0; i < limit; ++i) {
        const wxString t = scan.NextToken();
        if (t == LEX_EOF_TOKEN)
            return joined;
        if (!joined.empty())
            joined += " | ";
        joined += t;
    }
    return joined + " | <no end>";
}

inline wxString Tokens(int language, const wxString& source)
{
    auto scan = MakeScanner(language);
    scan->SetText(source);
    return AllTokens(*scan);
}

} // namespace revtest
