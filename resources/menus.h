// The menus as data: the main menu (resource 128) with its submenus and the popup menu resources
// of every window, each item with its text exactly as the menu resource has it.
#pragma once

#include <span>

enum class EMenuItem { Command, Separator, Submenu };

struct tabMENUITEM {
    EMenuItem kind;
    int id;            // the command of a Command item; 0 otherwise
    const char* text;  // "名前の変更(&R)...\tCtrl+R": the key after a tab is text only; "" for a separator
    int submenu;       // a Submenu item's menu: an index into GetMenus(); -1 otherwise
};

struct tabMENU {
    int resource;       // 128 for the main menu and its submenus, else the popup resource
    const char* title;  // "ファイル(&F)"; a popup's own title is never shown
    std::span<const tabMENUITEM> items;
};

// The drawing search dialog's "開く(&O)" and "図面表示(&V)" buttons, which its result menu (186)
// posts to the dialog rather than to the main frame.
constexpr int kIdFindResultOpen = 1079;
constexpr int kIdFindResultShow = 1080;

// Every menu: the five top-level menus of the main menu, their submenus, then the popups 161, 163,
// 183, 134, 185, 186, 189, 192, 193 and 195, one menu each (their submenus are the main menu's).
std::span<const tabMENU> GetMenus();
// The indices into GetMenus() of the main menu's five top-level menus, left to right.
std::span<const int> GetMainMenu();
// The menu a popup resource shows (the first submenu of the resource); nullptr when unknown.
const tabMENU* FindPopupMenu(int resource);
