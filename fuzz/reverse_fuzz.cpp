// Feeds arbitrary bytes through the preprocessor and the scanner of each
// language. The first byte picks the language; the bytes up to the first zero
// byte after it are the model's macro settings, the rest is the source.
// Besides crashes it checks what callers rely on: preprocessing keeps every
// line feed, and tokenising ends within one token per character. Short
// sources are also read as the one-line texts of members.

#include "reverse/AX_CPreProcessor.h"
#include "reverse/AX_CScan.h"
#include "reverse/AX_CSharpScan.h"
#include "reverse/AX_CppScan.h"
#include "reverse/AX_JavaScan.h"
#include "reverse/AX_VBScan.h"
#include "reverse/MemberTextParser.h"

#include "model/MAttribute.h"
#include "model/MConstraint.h"
#include "model/MOperation.h"
#include "model/MParameter.h"
#include "model/MTaggedValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<AX_LexScan> ScannerFor(int language)
{
    switch (language) {
    case 2: return std::make_unique<AX_JavaScan>();
    case 3: return std::make_unique<AX_CSharpScan>();
    case 4: return std::make_unique<AX_CScan>();
    case 5: return std::make_unique<AX_VBScan>();
    default: return std::make_unique<AX_CppScan>();
    }
}

size_t LineFeeds(const wxString& s)
{
    return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int language = 1 + data[0] % 5;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t rest = size - 1;
    const char* zero = static_cast<const char*>(memchr(bytes, 0, rest));
    const size_t settingsLength = zero ? static_cast<size_t>(zero - bytes) : 0;
    const wxString settings(bytes, wxConvISO8859_1, settingsLength);
    const size_t sourceStart = zero ? settingsLength + 1 : 0;
    const wxString source(bytes + sourceStart, wxConvISO8859_1, rest - sourceStart);

    wxString text = source;
    {
        AX_CPreProcessor preprocessor(text, language);
        if (preprocessor.ImportMacros(settings) && preprocessor.Preprocess()) {
            preprocessor.ApplyMacros();
            if (LineFeeds(text) != LineFeeds(source))
                __builtin_trap();
        }
    }

    auto scan = ScannerFor(language);
    scan->SetText(text);
    const size_t limit = text.length() + 2;
    size_t tokens = 0;
    while (scan->NextToken() != LEX_EOF_TOKEN) {
        if (++tokens > limit)
            __builtin_trap();
        scan->CurrentToken();
        scan->PeekToken();
    }

    // The readers that work from a position, at a few places of the text.
    for (int start : {0, scan->length / 3, scan->length / 2, scan->length - 1}) {
        if (start < 0)
            continue;
        wxString comment, second;
        scan->GetBlockComment(start, comment, true);
        scan->GetCommentWithAnnotations(start, comment, second);
        scan->GetLineComment(start, comment, second);
        scan->GetVBComment(start, comment, second);
        scan->pos = start;
        scan->ReadBalanced('}', '{', '}');
        scan->pos = start;
        scan->ReadNested(';', ',', 0, '{', '}', '<', '>', '(', ')');
        scan->pos = start;
        scan->ReadUntilEnd("sub");
        scan->pos = start;
        scan->ReadElementKey(true);
        scan->ReadElementKey(false);
        scan->pos = start;
        scan->SeekTokens("a::b");
        scan->StepBack();
    }

    if (source.length() <= 512) {
        MAttribute attribute("a");
        ParseAttributeText(source, &attribute);
        MOperation operation("o");
        ParseOperationText(source, &operation);
        MParameter parameter("p");
        ParseParameterText(source, &parameter);
        MTaggedValue tag("t", "v");
        ParseTaggedValueText(source, &tag);
        MConstraint constraint("c");
        ParseConstraintText(source, &constraint);
    }
    return 0;
}
