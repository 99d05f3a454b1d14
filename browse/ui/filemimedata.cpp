// The URI list and the plain text of a list of paths.
#include "browse/ui/filemimedata.h"

#include <QString>

namespace {

// Packs paths held as byte strings into one QMimeData in two forms, the URI list made by
// BuildUriList and a text with each path on its own line.
constexpr const char* kUriListType = "text/uri-list";

}  // namespace

QByteArray BuildUriList(const std::vector<std::string>& paths)
{
    QByteArray list;
    for (const std::string& path : paths) {
        const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
        list += "file://";
        list += bytes.toPercentEncoding("/");
        list += "\r\n";
    }
    return list;
}

std::unique_ptr<QMimeData> MakeFileMimeData(const std::vector<std::string>& paths)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kUriListType), BuildUriList(paths));
    QString text;
    for (const std::string& path : paths) {
        text += QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
        text += QLatin1Char('\n');
    }
    data->setText(text);
    return data;
}
