#pragma once
// The recent-models list: the model files opened or saved last, most recent
// first, shown as numbered entries (one id each from the first recent-model
// command upward) of one registered menu and
// kept in the configuration under "file1" ... "fileN".

#include "app/CommandIds.h"

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class wxConfigBase;
class wxMenu;

class AX_FileHistory : public wxObject
{
public:
    static constexpr int kFirstId = CommandId::kFirstRecentModel;

    explicit AX_FileHistory(int maxFiles = 5);
    ~AX_FileHistory() override = default;

    // Puts the path first; a path is held once; a full list loses its oldest.
    virtual void AddFileToHistory(const wxString& path);
    // Removes entry i; an index not below the count is ignored.
    virtual void RemoveFileFromHistory(int index);
    virtual int GetMaxFiles() const { return m_maxFiles; }
    // Replaces the registered menu (null: none).
    virtual void UseMenu(wxMenu* menu);
    virtual void RemoveMenu(wxMenu* menu);
    // Reads "file1" ... up to the first missing or empty key.
    virtual void Load(wxConfigBase& config);
    // Writes every entry and deletes the keys beyond the count, so a removed
    // entry does not come back at the next start.
    virtual void Save(wxConfigBase& config) const;
    virtual void ClearMenu(wxMenu* menu);
    virtual void AddFilesToMenus();
    virtual void AddFilesToMenu(wxMenu* menu);
    virtual wxString GetHistoryFile(int index) const;
    virtual int GetCount() const { return static_cast<int>(m_files.size()); }

    const std::vector<wxMenu*>& GetMenus() const { return m_menus; }

private:
    static wxString Key(int index);
    static wxString Label(int index, const wxString& path);

    std::vector<wxString> m_files;
    std::vector<wxMenu*> m_menus;
    int m_maxFiles;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(AX_FileHistory);
};
