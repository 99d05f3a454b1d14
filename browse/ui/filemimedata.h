// Files handed to other programs by drag and drop or the clipboard: text/uri-list with file:
// URIs made from the paths' bytes (a name that is not UTF-8 still names its file), and the paths
// as plain text, one a line.
#pragma once

#include <QByteArray>
#include <QMimeData>
#include <memory>
#include <string>
#include <vector>

// "file:///a/b%20c.jww\r\n" for each path: every byte but the unreserved ones and "/" is
// percent-encoded, so the URI gives back the exact bytes of the path.
QByteArray BuildUriList(const std::vector<std::string>& paths);
std::unique_ptr<QMimeData> MakeFileMimeData(const std::vector<std::string>& paths);
