/*
 * Holds the remembered state in memory and converts it to and from a line-based UTF-8 text file.
 * The file has a fixed start, read by position: header, "M" line with the model path, "W" line
 * with packed pane values, separator. After that each line stands for itself, its first letter
 * telling whether it is an expanded item or a diagram. Write takes the pane values from the
 * settings and Read puts the tree's values back there, so the letters and tags used by the two
 * must agree.
 */
#include "app/AX_Workspace.h"

#include "model/AX_ConfigRec.h"
#include "model/AX_TagPacker.h"
#include "platform/CharacterRule.h"
#include "platform/Prompt.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const char kHeader[] = "---- Korvanta workspace version 6.1 ----";
// The index is the set number, and the switch in Read maps the letters back by hand: a changed or
// added letter needs both places.
const char kSetLetters[AX_Workspace::kSetCount] = {'C', 'E', 'R', 'A'};
const char kLineEnd[] = "\r\n";

// Reads one line of any length without its line end ("\n" or "\r\n"); false
// at the end of the file.
bool ReadLine(FILE* file, std::string& line)
{
    line.clear();
    int c = 0;
    // Tells an empty line, which gives true, from the end of the file. A last line without a line
    // end is still delivered.
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

wxString FromFile(const std::string& text)
{
    // Bytes that are not valid UTF-8 give an empty string, which SetExpanded then ignores.
    return wxString::FromUTF8(text.data(), text.size());
}

void ReplaceFirstPlaceholder(wxString& path, const AX_ConfigRec& settings)
{
    // The order decides when a path holds several names: the first one found in this list is
    // replaced, once, and the rest stay as they are.
    const std::pair<const char*, const wxString*> placeholders[] = {
        {"(*INST*)", &settings.instDir},
        {"(*BASE*)", &settings.baseDir},
        {"(*MODELS*)", &settings.modelsDir},
    };
    for (const auto& [name, value] : placeholders) {
        if (path.Contains(name)) {
            path.Replace(name, *value, false);
            // Joining can mix and double the separators: "(*MODELS*)/a.xkvd" with the folder
            // "C:\w\" becomes "C:\w\/a.xkvd", then "C:/w//a.xkvd" and finally "C:/w/a.xkvd". A
            // path without a placeholder is not touched.
            path.Replace("\\", "/");
            path.Replace("//", "/");
            return;
        }
    }
}

} // namespace

wxString AX_Workspace::FilePath(const AX_ConfigRec& settings)
{
    wxString directory = settings.systemDir;
    // "C:/sys//" ends as "C:/sys". The length test also keeps Last from being asked of an empty
    // string.
    while (directory.length() > 1 && directory.Last() == '/')
        directory.RemoveLast();
    return directory + "/wspace.dat";
}

void AX_Workspace::SetModelPath(const wxString& path)
{
    // Searches from the end, so "a.b.xkvd" has the extension "xkvd". The comparison below is
    // exact, including upper and lower case.
    const int dot = path.Find('.', true);
    const wxString extension = dot == wxNOT_FOUND ? wxString() : path.Mid(dot + 1);
    if (extension != "xkvd") {
        Clear();
        return;
    }
    if (path != m_modelPath) {
        // Clear also empties the path, so it has to run before the new one is stored.
        Clear();
        m_modelPath = path;
    }
}

void AX_Workspace::Clear()
{
    m_modelPath.clear();
    m_diagrams.clear();
    for (auto& set : m_expanded)
        set.clear();
}

bool AX_Workspace::IsExpanded(const wxString& uuid, int set) const
{
    if (uuid.empty() || set < 0 || set >= kSetCount)
        return false;
    const auto& entries = m_expanded[set];
    return std::find(entries.begin(), entries.end(), uuid) != entries.end();
}

void AX_Workspace::SetExpanded(const wxString& uuid, int set, bool on)
{
    if (uuid.empty() || set < 0 || set >= kSetCount)
        return;
    auto& entries = m_expanded[set];
    // Removing first keeps an item from standing twice in a set; one that is set again moves to
    // the end.
    entries.erase(std::remove(entries.begin(), entries.end(), uuid), entries.end());
    if (on)
        entries.push_back(uuid);
}

bool AX_Workspace::Write(const AX_ConfigRec& settings)
{
    // Copied into the members first, so that the getters answer with the same values the file
    // receives.
    m_frameWidth = settings.frameWidth;
    m_frameHeight = settings.frameHeight;
    m_treeWidth = settings.ptreeWidth;
    m_treeHeight = settings.ptreeHeight;
    m_treeVisible = settings.ptreeVisi;
    AX_TagPacker packer;
    packer.AddInt("mw", m_frameWidth);
    packer.AddInt("mh", m_frameHeight);
    packer.AddInt("pw", m_treeWidth);
    packer.AddInt("ph", m_treeHeight);
    packer.AddBool("pvi", m_treeVisible);

    // A text file of the system's own kind: every line ends with CR LF (the
    // reader takes either).
    wxString text;
    text << kHeader << kLineEnd;
    // Written even when the path is empty, because Read expects this line in second place; it
    // takes the bare "M " as no path.
    text << "M " << m_modelPath << kLineEnd;
    text << "W " << packer.Serialize() << kLineEnd;
    text << "#" << kLineEnd;
    for (int set = 0; set < kSetCount; ++set) {
        for (const wxString& uuid : m_expanded[set])
            text << kSetLetters[set] << ' ' << uuid << kLineEnd;
    }
    text << "#" << kLineEnd;
    for (const wxString& uuid : m_diagrams)
        text << "D " << uuid << kLineEnd;
    text << "#" << kLineEnd;

    const wxString path = FilePath(settings);
    wxLogNull quiet;  // the failure is reported below, once
    // The system folder is made on the first save rather than losing the work.
    const wxString directory = wxFileName(path).GetPath();
    if (!wxDirExists(directory))
        wxFileName::Mkdir(directory, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file;
    // Binary mode keeps the CR LF written above from being translated again.
    bool ok = file.Open(path, "wb");
    if (ok) {
        const wxScopedCharBuffer bytes = text.utf8_str();
        ok = file.Write(bytes.data(), bytes.length()) == bytes.length();
        // Close stands first so that it runs even after a failed write; it also brings out errors
        // that show only when buffered data is flushed.
        ok = file.Close() && ok;
    }
    if (!ok)
        Prompt().MessageBox("Failed to save workspace data!\nFile: " + CharacterRule::VisibleName(path),
                            "Warning", wxOK | wxICON_EXCLAMATION);
    return ok;
}

bool AX_Workspace::Read(AX_ConfigRec& settings)
{
    // A read that fails early thus leaves no entries of the previous workspace behind.
    Clear();
    const wxString path = FilePath(settings);
    FILE* file = std::fopen(path.fn_str(), "rb");
    if (!file) {
        Prompt().MessageBox("Failed to load workspace data!\nFile: " + CharacterRule::VisibleName(path),
                            "Warning", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // Closes the file on each way out, including the returns for corrupt lines.
    struct Closer
    {
        FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{file};

    std::string line;
    ReadLine(file, line);  // the header is not checked

    // An empty or absent line is passed over; only a line starting with another letter counts as
    // corrupt.
    if (ReadLine(file, line) && !line.empty()) {
        if (line[0] != 'M') {
            Prompt().MessageBox("Workspace file corrupted at M ", "Error", wxOK | wxICON_EXCLAMATION);
            return false;
        }
        if (line.size() > 2) {
            wxString modelPath = FromFile(line.substr(2)).Strip(wxString::both);
            ReplaceFirstPlaceholder(modelPath, settings);
            m_modelPath = modelPath;
        }
    }

    if (ReadLine(file, line) && !line.empty()) {
        if (line[0] != 'W') {
            Prompt().MessageBox("Workspace file corrupted at W ", "Error", wxOK | wxICON_EXCLAMATION);
            return false;
        }
        AX_TagPacker packer;
        packer.Parse(FromFile(line.size() > 2 ? line.substr(2) : std::string()));
        packer.GetInt("pw", m_treeWidth);
        packer.GetInt("ph", m_treeHeight);
        packer.GetBool("pvi", m_treeVisible);
    }

    // Skipped by position, without a look at its content.
    ReadLine(file, line);  // separator

    while (ReadLine(file, line)) {
        // This passes over the remaining "#" lines as well as entries without a value. Since the
        // letter alone decides, the order of the entries matters only within one set or among the
        // diagrams.
        if (line.size() <= 2)
            continue;
        const wxString value = FromFile(line.substr(2));
        switch (line[0]) {
        case 'C': SetExpanded(value, 0, true); break;
        case 'E': SetExpanded(value, 1, true); break;
        case 'R': SetExpanded(value, 2, true); break;
        case 'A': SetExpanded(value, 3, true); break;
        case 'D': m_diagrams.push_back(value); break;
        default: break;
        }
    }
    // The settings are changed only here, so a missing or corrupt file leaves the caller's values
    // as they were.
    settings.ptreeVisi = m_treeVisible;
    settings.ptreeWidth = m_treeWidth;
    settings.ptreeHeight = m_treeHeight;
    return true;
}
