/*
 * Reads generated report pages and pictures back for the tests, in three groups that share no
 * state. Both external checkers go through RunCapturing, which starts a program without a shell
 * and gathers what it prints. The link check parses every page of a directory into a ParsedPage
 * first and compares links with anchors afterwards, since a link may point to a page that sorts
 * later. The picture part unpacks PNG bytes into rows of samples, measures shares of colour in
 * them, and can write an RGB picture of its own.
 */
#include "HtmlCheck.h"

#include "platform/TextFile.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include <zlib.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawnp in RunCapturing, so the child gets the same environment as the test.
extern char** environ;

namespace doctest {

namespace {

// An absent attribute and an empty one both give an empty string, so Walk asks HasAttribute first;
// href="" is still recorded as a link. xmlGetProp returns a copy that the caller must release,
// hence the xmlFree once the text is taken over.
std::string Attribute(xmlNodePtr node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return std::string();
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool HasAttribute(xmlNodePtr node, const char* name)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// The loop handles siblings and the recursion handles children. inBody turns true below the body
// element and stays true for everything under it, so a title in the head is left out of page.text,
// while anchors and links are collected everywhere.
void Walk(xmlNodePtr node, ParsedPage& page, bool inBody)
{
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE && inBody) {
            page.text += reinterpret_cast<const char*>(node->content);
            continue;
        }
        if (node->type != XML_ELEMENT_NODE)
            continue;
        const std::string name = reinterpret_cast<const char*>(node->name);
        if (name == "a" && HasAttribute(node, "name"))
            page.anchors.insert(Attribute(node, "name"));
        if (HasAttribute(node, "id"))
            page.anchors.insert(Attribute(node, "id"));
        if (name == "a" && HasAttribute(node, "href"))
            page.links.push_back(Attribute(node, "href"));
        if (name == "img" && HasAttribute(node, "src"))
            page.links.push_back(Attribute(node, "src"));
        Walk(node->children, page, inBody || name == "body");
    }
}

// Turns %XX into the byte it names and leaves anything malformed as it stands. "%C3%A9" becomes
// the two UTF-8 bytes of one letter; "50%" and "%4" keep their percent sign, because two
// hexadecimal digits must follow it.
std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // std::isxdigit is undefined for negative values, which bytes above 127 are where char is
        // signed, hence the casts. The digit checks also keep std::stoi from throwing.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::vector<wxString> FilesEndingWith(const wxString& directory, const wxString& suffix)
{
    wxArrayString found;
    // Without wxDIR_DIRS the search stays in this directory and does not enter subfolders.
    wxDir::GetAllFiles(directory, &found, "*" + suffix, wxDIR_FILES);
    std::vector<wxString> files(found.begin(), found.end());
    // A directory lists its files in no fixed order, so sorting keeps the results repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The list must hold at least the program name. Captured text is appended to output, while a
// failed start replaces what was there.
int RunCapturing(const std::vector<std::string>& arguments, std::string& output)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error share the one pipe, so messages are caught whichever
    // stream the program uses.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // The pointers borrow the strings of arguments, which outlive the call; posix_spawnp finds the
    // end of the list by the null pointer.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading: read reports the end only when no writer
    // is left, so the loop below would otherwise wait forever.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        output = "cannot start " + arguments[0];
        return -1;
    }
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    // Reading comes before waitpid, because a child that fills the pipe blocks on writing and
    // would never exit.
    while ((got = read(fds[0], buffer.data(), buffer.size())) > 0)
        output.append(buffer.data(), static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string XmlLintMessages(const wxString& path)
{
    std::string output;
    const int status =
        RunCapturing({"xmllint", "--html", "--noout", std::string(path.utf8_str())}, output);
    // An empty text means no message, so a silent failure needs a text of its own.
    if (status != 0 && output.empty())
        output = "xmllint failed with status " + std::to_string(status);
    return output;
}

std::string NuCheckerErrors(const wxString& directory)
{
    wxString jar;
    // A path given in KV_VNU_JAR is final: the cache folders are tried only when the variable is
    // absent.
    if (!wxGetEnv("KV_VNU_JAR", &jar)) {
        wxString cache;
        if (!wxGetEnv("XDG_CACHE_HOME", &cache) || cache.empty())
            cache = wxGetHomeDir() + "/.cache";
        const wxString inCache = "/korvanta-tools/node_modules/vnu-jar/build/dist/vnu.jar";
        jar = cache + inCache;
        // Tests of the whole program run with a home folder of their own;
        // the account's own home still holds what setup installed.
        if (!wxFileExists(jar))
            jar = wxGetUserHome(wxGetUserId()) + "/.cache" + inCache;
    }
    if (!wxFileExists(jar))
        return "the Nu HTML checker is not installed at " + std::string(jar.utf8_str()) +
               " (run tools/setup.sh)";
    std::vector<std::string> arguments = {"java", "-jar", std::string(jar.utf8_str()),
                                          "--errors-only", "--format", "text"};
    // One run checks all pages, and each path is an argument of its own, so spaces need no
    // quoting.
    for (const wxString& page : FilesEndingWith(directory, ".html"))
        arguments.push_back(std::string(page.utf8_str()));
    std::string output;
    const int status = RunCapturing(arguments, output);
    // Whatever was printed is dropped on success, so remarks that are not errors do not fail a
    // test. On failure the text is passed on whole, including "cannot start java".
    if (status == 0)
        return std::string();
    return output.empty() ? "the Nu HTML checker failed with status " + std::to_string(status)
                          : output;
}

ParsedPage ParsePage(const wxString& path)
{
    ParsedPage page;
    htmlDocPtr document = htmlReadFile(path.utf8_str(), nullptr,
                                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    // The page keeps ok at false and has no anchors, so BrokenLinks reports any fragment that
    // points into it.
    if (!document)
        return page;
    page.ok = true;
    Walk(xmlDocGetRootElement(document), page, false);
    xmlFreeDoc(document);
    return page;
}

std::vector<std::string> BrokenLinks(const wxString& directory)
{
    std::vector<std::string> broken;
    // Keyed by bare file name, the form in which pages of one directory link to each other.
    std::map<std::string, ParsedPage> pages;
    for (const wxString& file : FilesEndingWith(directory, ".html"))
        pages[std::string(file.AfterLast('/').utf8_str())] = ParsePage(file);
    for (const auto& [name, page] : pages) {
        for (const std::string& link : page.links) {
            const size_t hash = link.find('#');
            const std::string file = hash == std::string::npos ? link : link.substr(0, hash);
            // "#top" has an empty file part and means the page itself; "b.html#x" gives the target
            // "b.html" and the fragment "x".
            const std::string target = file.empty() ? name : file;
            if (!wxFileExists(directory + "/" + wxString::FromUTF8(target))) {
                broken.push_back(name + ": " + link);
                continue;
            }
            if (hash == std::string::npos)
                continue;
            const std::string fragment = link.substr(hash + 1);
            const auto found = pages.find(target);
            // A fragment on a file that is not one of the parsed pages, such as "a.png#x", has no
            // anchors to match and counts as broken.
            if (found == pages.end() ||
                (!found->second.anchors.count(fragment) &&
                 !found->second.anchors.count(PercentDecoded(fragment))))
                broken.push_back(name + ": " + link);
        }
    }
    return broken;
}

// Collects the chunks, unpacks their joined data and then undoes the row filters. png is written
// only at the very end, so a failed call leaves it as it was. Chunk checksums are not compared.
bool DecodePng(const std::string& bytes, PngPixels& png)
{
    if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return false;
    auto number = [&bytes](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    uint32_t width = 0, height = 0;
    int channels = 0;
    std::string packed;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so the next one
    // starts 12 + length bytes further on.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const uint32_t length = number(at);
        const std::string type = bytes.substr(at + 4, 4);
        if (at + 12 + length > bytes.size())
            return false;
        const std::string data = bytes.substr(at + 8, length);
        if (type == "IHDR") {
            width = number(at + 8);
            height = number(at + 12);
            const int depth = static_cast<unsigned char>(data[8]);
            const int colour = static_cast<unsigned char>(data[9]);
            // Colour type 2 is RGB and 6 is RGBA; a non-zero last header byte means interlacing.
            if (depth != 8 || data[12] != 0 || (colour != 2 && colour != 6))
                return false;
            channels = colour == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream and can only be unpacked once joined.
            packed += data;
        }
        at += 12 + length;
    }
    if (!width || !height || !channels)
        return false;
    const size_t stride = static_cast<size_t>(width) * channels;
    // Each row has a filter byte in front of its samples: an RGB picture 2 pixels wide and 3 high
    // has a stride of 6 and (6 + 1) * 3 = 21 raw bytes.
    std::string raw((stride + 1) * height, '\0');
    uLongf rawLength = raw.size();
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawLength,
                   reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
        rawLength != raw.size())
        return false;
    std::vector<unsigned char> pixels(stride * height);
    for (size_t y = 0; y < height; ++y) {
        const int filter = static_cast<unsigned char>(raw[y * (stride + 1)]);
        for (size_t x = 0; x < stride; ++x) {
            const int value = static_cast<unsigned char>(raw[y * (stride + 1) + 1 + x]);
            // The neighbours are the same sample of the pixel to the left (a), above (b) and above
            // left (c), or 0 outside the picture. They are read from pixels, not raw, so rows and
            // samples must be restored in order.
            const int a = x >= static_cast<size_t>(channels) ? pixels[y * stride + x - channels] : 0;
            const int b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const int c = (x >= static_cast<size_t>(channels) && y > 0)
                              ? pixels[(y - 1) * stride + x - channels] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: predicted = 0; break;
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: {
                // Takes the neighbour closest to a + b - c, with ties going to a, then b. For a =
                // 10, b = 20, c = 15, p is 15 and the distances are 5, 5 and 0, so c is chosen.
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                break;
            }
            default: return false;
            }
            // The sum wraps at 256: a stored 250 with a prediction of 10 gives 4.
            pixels[y * stride + x] = static_cast<unsigned char>((value + predicted) & 0xff);
        }
    }
    png.width = width;
    png.height = height;
    png.channels = channels;
    png.pixels = std::move(pixels);
    return true;
}

double PngInkShare(const wxString& path)
{
    std::string bytes;
    PngPixels png;
    if (!TextFile::ReadBytes(path, bytes) || !DecodePng(bytes, png))
        return -1;
    const std::vector<unsigned char>& pixels = png.pixels;
    size_t ink = 0;
    // Only the first three samples are compared, so a difference in alpha alone is not ink. A
    // picture of one colour gives 0.
    for (size_t i = 0; i < pixels.size(); i += png.channels)
        if (!std::equal(pixels.begin() + i, pixels.begin() + i + 3, pixels.begin()))
            ++ink;
    return static_cast<double>(ink) / (static_cast<double>(png.width) * png.height);
}

double PngColourShare(const PngPixels& png, unsigned char red, unsigned char green,
                      unsigned char blue)
{
    // A default PngPixels has no area, and the division below needs one.
    if (png.width == 0 || png.height == 0)
        return 0;
    size_t count = 0;
    for (size_t i = 0; i + 2 < png.pixels.size(); i += png.channels)
        if (png.pixels[i] == red && png.pixels[i + 1] == green && png.pixels[i + 2] == blue)
            ++count;
    return static_cast<double>(count) / (static_cast<double>(png.width) * png.height);
}

std::string EncodePng(uint32_t width, uint32_t height,
                      const std::function<std::array<unsigned char, 3>(uint32_t, uint32_t)>& colour)
{
    std::string raw;
    raw.reserve((3 * static_cast<size_t>(width) + 1) * height);
    for (uint32_t y = 0; y < height; ++y) {
        // Filter 0 for every row: the samples are stored as they are.
        raw += '\0';
        for (uint32_t x = 0; x < width; ++x)
            for (const unsigned char sample : colour(x, y))
                raw += static_cast<char>(sample);
    }
    uLongf packedLength = compressBound(raw.size());
    std::string packed(packedLength, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedLength,
             reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    // compressBound gave only an upper limit; the unused tail must not get into the chunk.
    packed.resize(packedLength);
    auto number = [](uint32_t value) {
        // Most significant byte first: 258 becomes the bytes 0, 0, 1, 2.
        std::string out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
        return out;
    };
    // The checksum covers the type and the data but not the length.
    auto chunk = [&number](const char* type, const std::string& data) {
        std::string body = std::string(type, 4) + data;
        return number(static_cast<uint32_t>(data.size())) + body +
               number(static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
    };
    // 8 bits a sample, colour type 2, then zeros up to the interlace byte. The explicit length
    // keeps the zero bytes, at which a plain literal would be cut off.
    const std::string header = number(width) + number(height) + std::string("\x08\x02\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
           chunk("IEND", "");
}

} // namespace doctest
