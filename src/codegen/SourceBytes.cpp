/*
 * Carries source text between raw file bytes and wxString so that each byte survives the round
 * trip. DecodeSourceBytes turns valid UTF-8 into characters and keeps stray bytes as code points
 * from U+DC00 up, and EncodeSourceText reverses both. HoldBareLineFeeds borrows the same range to
 * shield kept line feeds from the CR that encoding adds, so it has to run on kept text before
 * EncodeSourceText does.
 */
#include "codegen/SourceBytes.h"

#include <cstdio>
#include <memory>

namespace {

// The range lies among the UTF-16 surrogates, which Utf8Sequence rejects, so a held byte cannot be
// confused with a decoded character.
constexpr wxUniChar::value_type kHeldByteBase = 0xDC00;
constexpr wxUniChar::value_type kHeldLineFeed = kHeldByteBase + '\n';

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Length of the valid UTF-8 sequence at `at` and its code point; 0 when the
// bytes there are no valid sequence (overlong forms, surrogates and values
// above U+10FFFF included), so that re-encoding gives the same bytes.
size_t Utf8Sequence(const std::string& bytes, size_t at, unsigned long& code)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned long minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the data is invalid; the loop below can then index without
    // a check of its own.
    if (at + length > bytes.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: for C3 A9 the lead gives 3, and (3 << 6) | 0x29 is
        // 0xE9.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // C0 80 decodes to 0, below the two-byte minimum 0x80; accepted, it would be written back as
    // the single byte 00.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void AppendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

bool ReadSourceBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.utf8_str(), "rb"));
    if (!file)
        return false;
    char chunk[4096];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.append(chunk, got);
        // A short count means either the end of the file or an error, which ferror tells apart
        // below. On an error the bytes read so far stay in the output.
        if (got < sizeof chunk)
            break;
    }
    return !std::ferror(file.get());
}

wxString DecodeSourceBytes(const std::string& bytes)
{
    wxString text;
    text.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        unsigned long code = 0;
        const size_t length = Utf8Sequence(bytes, at, code);
        if (length == 0) {
            // Only one byte is held and decoding tries again at the next, so a lone E9 becomes
            // U+DCE9 and the text after it is still read.
            text += wxUniChar(kHeldByteBase + static_cast<unsigned char>(bytes[at]));
            ++at;
        } else {
            text += wxUniChar(code);
            at += length;
        }
    }
    return text;
}

std::string EncodeSourceText(const wxString& text, bool crLf)
{
    std::string out;
    out.reserve(text.length() + text.length() / 8);
    wxUniChar::value_type previous = 0;
    for (const wxUniChar c : text) {
        const wxUniChar::value_type code = c.GetValue();
        // Held characters are tested first, so U+DC0A leaves as a bare line feed even when crLf is
        // set.
        if (code >= kHeldByteBase && code <= kHeldByteBase + 0xFF)
            out += static_cast<char>(code - kHeldByteBase);
        else if (code == '\n' && crLf && previous != '\r')
            out += "\r\n";
        else
            AppendUtf8(out, code);
        previous = code;
    }
    return out;
}

bool TextUsesCrLf(const wxString& text)
{
    // The first line feed alone decides; a text without one, or starting with one, counts as not
    // CR LF.
    const size_t lineFeed = text.find('\n');
    return lineFeed != wxString::npos && lineFeed > 0 && text[lineFeed - 1] == '\r';
}

wxString HoldBareLineFeeds(const wxString& text)
{
    wxString held;
    held.reserve(text.length());
    wxUniChar previous = 0;
    for (const wxUniChar c : text) {
        held += (c == '\n' && previous != '\r') ? wxUniChar(kHeldLineFeed) : c;
        previous = c;
    }
    return held;
}

wxString ReleaseHeldLineFeeds(const wxString& text)
{
    wxString released = text;
    released.Replace(wxString(wxUniChar(kHeldLineFeed)), "\n");
    return released;
}

bool FileUsesCrLf(const wxString& path)
{
    std::string bytes;
    if (!ReadSourceBytes(path, bytes))
        return false;
    const size_t lineFeed = bytes.find('\n');
    return lineFeed != std::string::npos && lineFeed > 0 && bytes[lineFeed - 1] == '\r';
}
