/*
 * Helpers for checking RTF: two convert it with unrtf, started through RunCapturing, and two
 * examine the raw bytes directly.
 */
#include "RtfCheck.h"

#include "HtmlCheck.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

namespace doctest {

std::string UnrtfConvert(const wxString& path, const char* format)
{
    std::string output;
    const int status =
        RunCapturing({"unrtf", "--nopict", std::string("--") + format, path.utf8_string()}, output);
    // A non-fatal expectation: the test is marked failed, but the caller still gets the captured
    // text.
    EXPECT_EQ(status, 0) << "unrtf could not read " << path << " (is it installed?)\n" << output;
    return output;
}

std::string UnrtfConvertText(const wxString& directory, const wxString& rtf, const char* format)
{
    const wxString path = directory + "/fragment.rtf";
    EXPECT_TRUE(TextFile::WriteBytes(path, std::string(rtf.utf8_str())));
    return UnrtfConvert(path, format);
}

bool IsSevenBit(const std::string& bytes)
{
    // As unsigned char, bytes above 127 cannot turn negative and slip past the comparison.
    for (unsigned char c : bytes)
        if (c > 127)
            return false;
    return true;
}

bool BracesBalance(const std::string& rtf)
{
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            // Skips the escaped character, so "\{" does not count and "\\{" still opens a group.
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

} // namespace doctest
