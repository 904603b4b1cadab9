#pragma once
// What the program remembers between runs about the work in progress: the
// model file in use, its open diagrams (the last one was current), the expanded
// items of the model tree and the tree pane's size and visibility. Kept in the
// text file "wspace.dat" in the system directory.

#include <wx/string.h>

#include <vector>

class AX_ConfigRec;

class AX_Workspace
{
public:
    static constexpr int kSetCount = 4;

    AX_Workspace() = default;
    ~AX_Workspace() { Clear(); }
    AX_Workspace(const AX_Workspace&) = delete;
    AX_Workspace& operator=(const AX_Workspace&) = delete;

    // The file of the workspace for these settings.
    static wxString FilePath(const AX_ConfigRec& settings);

    // Only a model file ("xkvd") owns a workspace: any other path clears it;
    // another model path clears it and is stored; the same path changes nothing.
    void SetModelPath(const wxString& path);
    const wxString& GetModelPath() const { return m_modelPath; }
    // Forgets the model path, the open diagrams and the expanded items.
    void Clear();

    void ClearDiagrams() { m_diagrams.clear(); }
    void AddDiagram(const wxString& uuid) { m_diagrams.push_back(uuid); }
    const std::vector<wxString>& GetDiagrams() const { return m_diagrams; }

    // Set 0: expanded element items; 1, 2, 3: owners whose "elements",
    // "associations" or "members" folder is expanded.
    bool IsExpanded(const wxString& uuid, int set) const;
    void SetExpanded(const wxString& uuid, int set, bool on);

    int GetFrameWidth() const { return m_frameWidth; }
    int GetFrameHeight() const { return m_frameHeight; }
    int GetTreeWidth() const { return m_treeWidth; }
    int GetTreeHeight() const { return m_treeHeight; }
    bool IsTreeVisible() const { return m_treeVisible; }

    // Writes the file; takes the pane values from the settings. A file that
    // cannot be written completely is reported and gives false.
    bool Write(const AX_ConfigRec& settings);
    // Reads the file; the tree pane values go into the settings. Missing or
    // corrupt files are reported and give false.
    bool Read(AX_ConfigRec& settings);

private:
    wxString m_modelPath;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_treeWidth = 0;
    int m_treeHeight = 0;
    bool m_treeVisible = true;
    std::vector<wxString> m_diagrams;
    std::vector<wxString> m_expanded[kSetCount];
};
