/*
 * Keeps a most-recent-first list of paths in step with the registered menus: list entry i is the
 * menu item with id kFirstId + i. Adding and removing relabel the items instead of moving them, so
 * the ids stay without gaps. UseMenu has to come before Load if the loaded entries are to appear
 * in the menu.
 */
#include "app/AX_FileHistory.h"

#include <wx/confbase.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_FileHistory, wxObject);

AX_FileHistory::AX_FileHistory(int maxFiles) : m_maxFiles(maxFiles) {}

wxString AX_FileHistory::Key(int index)
{
    return wxString::Format("file%d", index + 1);
}

wxString AX_FileHistory::Label(int index, const wxString& path)
{
    return wxString::Format("&%d %s", index + 1, path);
}

void AX_FileHistory::AddFileToHistory(const wxString& path)
{
    // A known path is removed first, menu item included, so adding it again to a full list of five
    // leaves four and takes the append branch below.
    const auto found = std::find(m_files.begin(), m_files.end(), path);
    if (found != m_files.end())
        RemoveFileFromHistory(static_cast<int>(found - m_files.begin()));
    if (GetCount() >= m_maxFiles) {
        m_files.pop_back();
    } else {
        for (wxMenu* menu : m_menus)
            menu->Append(kFirstId + GetCount(), _("[EMPTY]"));
    }
    m_files.insert(m_files.begin(), path);
    // The insert shifted the older entries by one, so all labels are rewritten, the placeholder of
    // a new item included.
    for (int i = 0; i < GetCount(); ++i) {
        for (wxMenu* menu : m_menus) {
            if (menu->FindItem(kFirstId + i))
                menu->SetLabel(kFirstId + i, Label(i, m_files[i]));
        }
    }
}

void AX_FileHistory::RemoveFileFromHistory(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    const int countBefore = GetCount();
    m_files.erase(m_files.begin() + index);
    for (wxMenu* menu : m_menus) {
        // With four files and index 1, items 1 and 2 take the texts of the old entries 2 and 3,
        // and then item 3 is destroyed.
        for (int i = index; i < countBefore - 1; ++i) {
            if (menu->FindItem(kFirstId + i))
                menu->SetLabel(kFirstId + i, Label(i, m_files[i]));
        }
        if (menu->FindItem(kFirstId + countBefore - 1))
            menu->Destroy(kFirstId + countBefore - 1);
        if (countBefore == 1 && menu->GetMenuItemCount() > 0) {
            wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
            if (last->IsSeparator())
                menu->Destroy(last);
        }
    }
}

void AX_FileHistory::UseMenu(wxMenu* menu)
{
    m_menus.clear();
    if (menu)
        m_menus.push_back(menu);
}

void AX_FileHistory::RemoveMenu(wxMenu* menu)
{
    m_menus.erase(std::remove(m_menus.begin(), m_menus.end(), menu), m_menus.end());
}

void AX_FileHistory::Load(wxConfigBase& config)
{
    m_files.clear();
    while (GetCount() < m_maxFiles) {
        wxString path;
        if (!config.Read(Key(GetCount()), &path) || path.empty())
            break;
        m_files.push_back(path);
    }
    AddFilesToMenus();
}

void AX_FileHistory::Save(wxConfigBase& config) const
{
    for (int i = 0; i < GetCount(); ++i)
        config.Write(Key(i), m_files[i]);
    for (int i = GetCount(); i < m_maxFiles; ++i) {
        // False keeps the configuration group even when its last key goes.
        if (config.HasEntry(Key(i)))
            config.DeleteEntry(Key(i), false);
    }
}

void AX_FileHistory::ClearMenu(wxMenu* menu)
{
    if (!menu)
        return;
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
}

void AX_FileHistory::AddFilesToMenus()
{
    // An empty list leaves the items already in the menus alone, whereas AddFilesToMenu would
    // clear them.
    if (GetCount() == 0)
        return;
    for (wxMenu* menu : m_menus)
        AddFilesToMenu(menu);
}

void AX_FileHistory::AddFilesToMenu(wxMenu* menu)
{
    if (!menu)
        return;
    ClearMenu(menu);
    for (int i = 0; i < GetCount(); ++i)
        menu->Append(kFirstId + i, Label(i, m_files[i]));
}

wxString AX_FileHistory::GetHistoryFile(int index) const
{
    return index >= 0 && index < GetCount() ? m_files[index] : wxString();
}
