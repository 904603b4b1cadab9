#pragma once
// The byte conversion of the strings of a petal file. The file's header names a
// Windows character set ("charSet" 0 for the ANSI code page, 134 for simplified
// Chinese, ...); names and texts are turned into Unicode with the matching code
// page so that they arrive in the model as the right letters. A byte that the
// code page leaves undefined keeps its own value as a Latin-1 letter, so no
// text is ever lost to a failed conversion.

#include <wx/strconv.h>
#include <wx/string.h>

#include <memory>
#include <string_view>

class AX_PetalCharSet
{
public:
    // The Windows ANSI code page (charSet 0).
    AX_PetalCharSet();
    // The code page of a Windows character set number; an unknown number gives
    // the ANSI code page.
    explicit AX_PetalCharSet(int charSet);

    int Code() const { return m_code; }
    // The code page used, such as "CP1252" or "CP936".
    const wxString& EncodingName() const { return m_name; }

    wxString Decode(std::string_view bytes) const;

private:
    wxString DecodePiecewise(std::string_view bytes) const;

    int m_code = 0;
    wxString m_name;
    std::shared_ptr<const wxCSConv> m_conv;
};
