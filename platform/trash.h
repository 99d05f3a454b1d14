// Deleting files into the desktop's trash (the freedesktop trash, with its info files), and
// the permanent delete that only an explicit answer of the user may lead to.
#pragma once

#include <string>

enum class ETrashResult { Trashed, NoTrash, Vanished, Failed };

// Moves the file or folder to the trash of its volume. NoTrash: the volume has no trash the
// file could go to (nothing was changed); Vanished: the path no longer exists.
ETrashResult MoveToTrash(const std::string& path);

// Deletes the file, link or folder (with its contents) for good; false, with what could not be
// deleted left, on failure.
bool DeletePermanently(const std::string& path);
