// The XDG user directories through QStandardPaths, which reads user-dirs.dirs.
#include "platform/userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Asks Qt for the chosen folder and gives back its cleaned path with one trailing slash, or an
// empty string when the path is empty or is no directory.
std::string GetUserFolder(EUserFolder folder)
{
    QString path;
    switch (folder) {
    case EUserFolder::Documents:
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case EUserFolder::Desktop:
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    case EUserFolder::Home:
        path = QDir::homePath();
        break;
    }
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return {};
    std::string result = QDir::cleanPath(path).toStdString();
    // cleanPath leaves a trailing slash only on "/", which must not become "//".
    if (result.back() != '/')
        result.push_back('/');
    return result;
}
