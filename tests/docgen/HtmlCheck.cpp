#include "HtmlCheck.h"

#include <wx/dir.h>
#include <wx/filefn.h>

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <cctype>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace doctest {

namespace {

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

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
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
    wxDir::GetAllFiles(directory, &found, "*" + suffix, wxDIR_FILES);
    std::vector<wxString> files(found.begin(), found.end());
    std::sort(files.begin(), files.end());
    return files;
}

int RunCapturing(const std::vector<std::string>& arguments, std::string& output)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        output = "cannot start " + arguments[0];
        return -1;
    }
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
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
    if (status != 0 && output.empty())
        output = "xmllint failed with status " + std::to_string(status);
    return output;
}

ParsedPage ParsePage(const wxString& path)
{
    ParsedPage page;
    htmlDocPtr document = htmlReadFile(path.utf8_str(), nullptr,
                                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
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
    std::map<std::string, ParsedPage> pages;
    for (const wxString& file : FilesEndingWith(directory, ".html"))
        pages[std::string(file.AfterLast('/').utf8_str())] = ParsePage(file);
    for (const auto& [name, page] : pages) {
        for (const std::string& link : page.links) {
            const size_t hash = link.find('#');
            const std::string file = hash == std::string::npos ? link : link.substr(0, hash);
            const std::string target = file.empty() ? name : file;
            if (!wxFileExists(directory + "/" + wxString::FromUTF8(target))) {
                broken.push_back(name + ": " + link);
                continue;
            }
            if (hash == std::string::npos)
                continue;
            const std::string fragment = link.substr(hash + 1);
            const auto found = pages.find(target);
            if (found == pages.end() ||
                (!found->second.anchors.count(fragment) &&
                 !found->second.anchors.count(PercentDecoded(fragment))))
                broken.push_back(name + ": " + link);
        }
    }
    return broken;
}

} // namespace doctest
