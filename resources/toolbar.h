// The toolbar resource 128: its buttons in order, which of them only lend images to the menus,
// which open menus or become combo boxes, and the one right-click command.
#pragma once

#include <span>

// The button commands left to right, 0 for a separator, image-only buttons included.
std::span<const int> GetToolbarButtons();
// The buttons removed from the bar after it is loaded: they only give the menus their images.
bool IsImageOnlyButton(int id);
// 32820, 32837 and 32864: the button shows a popup menu below itself.
bool IsMenuButton(int id);
// 32799 (file kind) and 32786 (file): the button is replaced by a drop-down list.
bool IsComboButton(int id);
// The command a right-click on a button posts, 0 for none. buttonIndex counts the positions of
// GetToolbarButtons(), separators included: index 10 is the kind box, whose right-click opens the
// file kind dialog (32880).
int GetRightClickCommand(int buttonIndex);
