#include "interchange/AX_PetalCharSet.h"

#include <map>
#include <string>
#include <utility>

namespace {

struct CodePage
{
    int charSet;
    const char* names[3];  // the first one this machine knows is used
};

// Windows character set numbers as petal headers carry them.
constexpr CodePage kCodePages[] = {
    {0, {"CP1252", "WINDOWS-1252", "ISO-8859-1"}},
    {1, {"CP1252", "WINDOWS-1252", "ISO-8859-1"}},    // the system default
    {2, {"CP1252", "WINDOWS-1252", "ISO-8859-1"}},    // symbol fonts
    {77, {"MACINTOSH", "MAC", "CP1252"}},
    {128, {"CP932", "SHIFT_JIS", "SJIS"}},
    {129, {"CP949", "UHC", "EUC-KR"}},
    {130, {"CP1361", "JOHAB", "CP949"}},
    {134, {"CP936", "GBK", "GB2312"}},
    {136, {"CP950", "BIG5", "BIG5-HKSCS"}},
    {161, {"CP1253", "WINDOWS-1253", "ISO-8859-7"}},
    {162, {"CP1254", "WINDOWS-1254", "ISO-8859-9"}},
    {163, {"CP1258", "WINDOWS-1258", "CP1252"}},
    {177, {"CP1255", "WINDOWS-1255", "ISO-8859-8"}},
    {178, {"CP1256", "WINDOWS-1256", "ISO-8859-6"}},
    {186, {"CP1257", "WINDOWS-1257", "ISO-8859-13"}},
    {204, {"CP1251", "WINDOWS-1251", "KOI8-R"}},
    {222, {"CP874", "TIS-620", "CP1252"}},
    {238, {"CP1250", "WINDOWS-1250", "ISO-8859-2"}},
    {255, {"CP437", "IBM437", "CP1252"}},
};

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

void AppendLatin1(wxString& out, std::string_view bytes)
{
    for (const char c : bytes)
        out += static_cast<wchar_t>(static_cast<unsigned char>(c));
}

} // namespace

AX_PetalCharSet::AX_PetalCharSet() : AX_PetalCharSet(0)
{
}

AX_PetalCharSet::AX_PetalCharSet(int charSet)
{
    const CodePage* page = &kCodePages[0];
    for (const CodePage& candidate : kCodePages) {
        if (candidate.charSet == charSet) {
            page = &candidate;
            m_code = charSet;
            break;
        }
    }
    // Opening a conversion is costly and every unit file of an import starts
    // with one: the conversions made are kept for the rest of the run.
    static std::map<int, std::pair<wxString, std::shared_ptr<wxCSConv>>> s_opened;
    auto& opened = s_opened[page->charSet];
    if (!opened.second) {
        for (const char* name : page->names) {
            auto conv = std::make_shared<wxCSConv>(wxString::FromAscii(name));
            if (conv->IsOk()) {
                opened = {wxString::FromAscii(name), std::move(conv)};
                break;
            }
        }
    }
    m_name = opened.first;
    m_conv = opened.second;
}

wxString AX_PetalCharSet::Decode(std::string_view bytes) const
{
    if (IsAscii(bytes)) {
        // Each byte is its letter: widened directly, without a converter.
        std::wstring wide(bytes.size(), L'\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            wide[i] = static_cast<wchar_t>(bytes[i]);
        return wxString(wide);
    }
    if (!m_conv)
        return DecodePiecewise(bytes);
    const wxString whole(bytes.data(), *m_conv, bytes.size());
    if (!whole.empty())
        return whole;
    return DecodePiecewise(bytes);
}

// Converts character by character: ASCII as it is, other bytes as one- or
// two-byte characters of the code page, and a byte that starts no character of
// the code page as the Latin-1 letter of the same value.
wxString AX_PetalCharSet::DecodePiecewise(std::string_view bytes) const
{
    wxString out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        bool done = false;
        for (size_t width = 1; m_conv && width <= 2 && i + width <= bytes.size(); ++width) {
            const wxString piece(bytes.data() + i, *m_conv, width);
            if (!piece.empty()) {
                out += piece;
                i += width;
                done = true;
                break;
            }
        }
        if (!done) {
            AppendLatin1(out, bytes.substr(i, 1));
            ++i;
        }
    }
    return out;
}
