// Clipboard forms of copied files.
#include "tools/ui/fileclipboard.h"

#include "browse/ui/filemimedata.h"
#include "tools/selectionpaths.h"

std::unique_ptr<QMimeData> MakeCopiedFilesData(const std::vector<std::string>& paths)
{
    auto data = std::make_unique<QMimeData>();
    const QByteArray uris = BuildUriList(paths);
    data->setData(QStringLiteral("text/uri-list"), uris);
    // GNOME's form: the action, then one URI a line without the list's CR LF.
    QByteArray gnome = "copy";
    for (const QByteArray& line : uris.split('\n')) {
        const QByteArray uri = line.trimmed();
        if (!uri.isEmpty())
            gnome += "\n" + uri;
    }
    data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    data->setData(QStringLiteral("application/x-kde-cutselection"), "0");
    const std::string text = JoinPathsForClipboard(paths);
    data->setData(QStringLiteral("text/plain;charset=utf-8"), QByteArray::fromStdString(text));
    data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return data;
}
