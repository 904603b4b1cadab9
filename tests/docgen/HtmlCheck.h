#pragma once
// Readers of the generated HTML in the report tests: libxml2's own HTML
// parser as a link checker, the command-line checker and a text dump of a
// page's tree.

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace doctest {

// Every file of a directory whose name ends with the suffix, sorted.
std::vector<wxString> FilesEndingWith(const wxString& directory, const wxString& suffix);

// Runs a program (searched on PATH) with its output and errors captured;
// its exit status, or -1 when it could not be started or did not exit.
int RunCapturing(const std::vector<std::string>& arguments, std::string& output);

// What "xmllint --html --noout" prints for the page (empty: no message).
std::string XmlLintMessages(const wxString& path);

// The Nu HTML checker's errors for every ".html" file of the directory
// (empty: none). The checker is the vnu.jar that tools/setup.sh installs,
// or the one KV_VNU_JAR names; without it, or without Java, the text says
// so, so a test fails instead of passing unchecked.
std::string NuCheckerErrors(const wxString& directory);

// One page as libxml2's HTML parser reads it.
struct ParsedPage
{
    bool ok = false;
    std::set<std::string> anchors;   // values of "name" on "a" and of "id"
    std::vector<std::string> links;  // "href" of "a" and "src" of "img"
    std::string text;                // the text content of the body
};
ParsedPage ParsePage(const wxString& path);

// Every link of every page of the directory whose file or anchor is missing,
// as "page: link" lines. A fragment matches an anchor as it is, or after
// percent-decoding, as browsers do.
std::vector<std::string> BrokenLinks(const wxString& directory);

// The pixels of a PNG picture with 8 bits a sample, RGB or RGBA, not
// interlaced: rows top to bottom, `channels` samples a pixel.
struct PngPixels
{
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;
    std::vector<unsigned char> pixels;
};
// False when the bytes are no such picture.
bool DecodePng(const std::string& bytes, PngPixels& png);

// The share of the pixels of a PNG picture (8 bits a sample, RGB or RGBA,
// not interlaced) whose colour differs from the top-left pixel; -1 when the
// file is no such picture.
double PngInkShare(const wxString& path);
// The share of the picture's pixels of exactly this colour.
double PngColourShare(const PngPixels& png, unsigned char red, unsigned char green,
                      unsigned char blue);
// An RGB picture whose pixel (x, y) has the colour the function gives.
std::string EncodePng(uint32_t width, uint32_t height,
                      const std::function<std::array<unsigned char, 3>(uint32_t, uint32_t)>& colour);

} // namespace doctest
