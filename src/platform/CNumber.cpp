/*
 * Formats numbers and reads them back in the C locale, whatever locale the program runs under,
 * using one locale object made on first use and kept for the life of the process. Formatting has
 * to switch the calling thread to it, since vsnprintf takes no locale argument; parsing hands it
 * straight to strtod_l and leaves the thread's setting alone.
 */
#include "platform/CNumber.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {

// One C locale for the process; uselocale switches only the calling thread.
locale_t CLocale()
{
    static locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return s_locale;
}

class CLocaleScope
{
public:
    // Keeps the thread's previous locale, which the destructor puts back on every way out of the
    // scope.
    CLocaleScope() : m_old(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_old); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_old;
};

} // namespace

namespace CNumber {

wxString Format(const char* format, ...)
{
    CLocaleScope scope;
    char small[128];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so a second pass over long output needs its own copy.
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    wxString result;
    if (length < 0) {
        va_end(copy);
        return result;
    }
    // The length leaves out the closing zero: 127 characters fit the 128 bytes, 128 take the
    // second pass with 129.
    if (static_cast<size_t>(length) < sizeof small) {
        result = wxString::FromAscii(small);
    } else {
        std::vector<char> big(static_cast<size_t>(length) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        result = wxString::FromAscii(big.data());
    }
    va_end(copy);
    return result;
}

bool ParseDouble(const wxString& text, double& value)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    const char* start = bytes.data();
    char* end = nullptr;
    const double parsed = strtod_l(start, &end, CLocale());
    // "12x" and a text without a number both fail here, before value is touched.
    if (end == start || *end != '\0')
        return false;
    value = parsed;
    return true;
}

double ParseDoublePrefix(const wxString& text, size_t& consumed)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    const char* start = bytes.data();
    char* end = nullptr;
    const double parsed = strtod_l(start, &end, CLocale());
    // The number itself is ASCII, so bytes read equal characters read, except
    // for leading non-ASCII white space, which strtod does not skip anyway.
    consumed = static_cast<size_t>(end - start);
    return consumed ? parsed : 0.0;
}

wxString Counted(long long count, const wxString& singular, const wxString& plural)
{
    return wxString::Format("%lld ", count) + (count == 1 ? singular : plural);
}

} // namespace CNumber
