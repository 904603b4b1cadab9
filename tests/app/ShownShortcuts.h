#pragma once
// The shortcuts a menu shows, read from the toolkit's own menu widgets: the
// shortcut of an entry's label and also the one the toolkit adds by itself to
// an entry with a stock command id (Close shows Ctrl+W there). The toolkit's
// functions are looked up in the running program, so the tests need no
// development headers of it.

#include <wx/menu.h>
#include <wx/string.h>

#include <dlfcn.h>

#include <map>
#include <set>
#include <vector>

namespace shelltest {

namespace gtkshown {

struct AccelKey
{
    unsigned key;
    int mods;
    unsigned flags : 16;
};
struct List
{
    void* data;
    List* next;
    List* prev;
};
using FindFunc = int (*)(AccelKey*, void*, void*);
constexpr unsigned kVisible = 1;

template <typename Function>
Function Lookup(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace gtkshown

// The shortcuts the entry's widget shows, as the toolkit writes them
// ("Ctrl+W"); empty when it shows none.
inline std::vector<wxString> ShownShortcuts(const wxMenuItem& item)
{
    using namespace gtkshown;
    static const auto listClosures = Lookup<List* (*)(void*)>("gtk_widget_list_accel_closures");
    static const auto groupOf = Lookup<void* (*)(void*)>("gtk_accel_group_from_accel_closure");
    static const auto find = Lookup<AccelKey* (*)(void*, FindFunc, void*)>("gtk_accel_group_find");
    static const auto label = Lookup<char* (*)(unsigned, int)>("gtk_accelerator_get_label");
    static const auto freeList = Lookup<void (*)(List*)>("g_list_free");
    static const auto freeText = Lookup<void (*)(void*)>("g_free");
    std::vector<wxString> shown;
    void* widget = item.GetMenuItem();
    if (!widget || !listClosures || !groupOf || !find || !label || !freeList || !freeText)
        return shown;
    List* closures = listClosures(widget);
    for (List* node = closures; node; node = node->next) {
        void* group = groupOf(node->data);
        AccelKey* key = group ? find(
                                    group,
                                    [](AccelKey*, void* closure, void* wanted) -> int {
                                        return closure == wanted;
                                    },
                                    node->data)
                              : nullptr;
        if (!key || !(key->flags & kVisible))
            continue;
        char* text = label(key->key, key->mods);
        shown.push_back(wxString::FromUTF8(text));
        freeText(text);
    }
    freeList(closures);
    return shown;
}

// Every shown shortcut of the menu and its submenus, with the commands that
// show it.
inline void CollectShownShortcuts(const wxMenu& menu, std::map<wxString, std::set<int>>& out)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu()) {
            CollectShownShortcuts(*item->GetSubMenu(), out);
            continue;
        }
        for (const wxString& shortcut : ShownShortcuts(*item))
            out[shortcut].insert(item->GetId());
    }
}

inline void CollectShownShortcuts(const wxMenuBar& bar, std::map<wxString, std::set<int>>& out)
{
    for (size_t index = 0; index < bar.GetMenuCount(); ++index)
        CollectShownShortcuts(*bar.GetMenu(index), out);
}

} // namespace shelltest
