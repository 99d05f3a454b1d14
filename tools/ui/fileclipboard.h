// The selected files on the clipboard: their full paths as text, one a line, and the files
// themselves in the forms the desktops' file managers paste (text/uri-list, GNOME's
// x-special/gnome-copied-files, KDE's cut-selection mark set to a copy).
#pragma once

#include <QMimeData>
#include <memory>
#include <string>
#include <vector>

std::unique_ptr<QMimeData> MakeCopiedFilesData(const std::vector<std::string>& paths);
