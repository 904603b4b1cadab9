#include "persistence/XmiCodeTexts.h"

#include "persistence/XmiVocabulary.h"

#include <map>

namespace {

const wxString kVersion = "2.1";

// The text of a code, made by `format` the first time the code is asked for.
// Entries of a map stay where they are, so the texts can be handed out.
template <wxString (*Format)(int)>
const wxString& KeptText(int code)
{
    static std::map<int, wxString> texts;
    auto found = texts.find(code);
    if (found == texts.end())
        found = texts.emplace(code, Format(code)).first;
    return found->second;
}

wxString Visibility(int code)
{
    return FormatXmiVisibility(code, kVersion);
}

wxString Aggregation(int code)
{
    return FormatXmiAggregation(code, kVersion);
}

} // namespace

const wxString& XmiTrueText(bool flag)
{
    static const wxString on = FormatXmiTrue(true);
    static const wxString off = FormatXmiTrue(false);
    return flag ? on : off;
}

const wxString& XmiFalseText(bool flag)
{
    static const wxString on = FormatXmiFalse(true);
    static const wxString off = FormatXmiFalse(false);
    return flag ? on : off;
}

const wxString& XmiVisibilityText(int code)
{
    return KeptText<Visibility>(code);
}

const wxString& XmiAggregationText(int code)
{
    return KeptText<Aggregation>(code);
}

const wxString& XmiConcurrencyText(int code)
{
    return KeptText<FormatXmiConcurrency>(code);
}

const wxString& XmiDirectionText(int code)
{
    return KeptText<FormatXmiDirection>(code);
}

const wxString& XmiCodeLanguageText(int code)
{
    return KeptText<FormatXmiCodeLanguage>(code);
}
