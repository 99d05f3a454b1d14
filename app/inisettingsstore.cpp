// Settings in the user's INI file through QSettings' INI reader and writer.
#include "app/inisettingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <cstdio>

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FullKey(const std::string& section, const std::string& key)
{
    // Keys outside any section live in QSettings' "General" group, which has no prefix.
    return section.empty() ? ToQString(key) : ToQString(section + "/" + key);
}

QVariant ToVariant(const CMemorySettingsStore::TValue& value)
{
    if (const int* number = std::get_if<int>(&value))
        return *number;
    if (const std::string* text = std::get_if<std::string>(&value))
        return ToQString(*text);
    const auto& bytes = std::get<std::vector<unsigned char>>(value);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Writes every value into a new INI file at path; false when it could not be written whole.
bool WriteIniFile(const QString& path, const CMemorySettingsStore::TSectionMap& sections)
{
    QSettings ini(path, QSettings::IniFormat);
    for (const auto& [section, keys] : sections) {
        for (const auto& [key, value] : keys)
            ini.setValue(FullKey(section, key), ToVariant(value));
    }
    ini.sync();
    return ini.status() == QSettings::NoError && QFileInfo::exists(path);
}

}  // namespace

CIniSettingsStore::CIniSettingsStore(std::string path) : m_strPath(std::move(path))
{
    ReadFile();
}

void CIniSettingsStore::ReadFile()
{
    const QSettings ini(QString::fromStdString(m_strPath), QSettings::IniFormat);
    for (const QString& fullKey : ini.allKeys()) {
        const qsizetype slash = fullKey.lastIndexOf(u'/');
        const std::string section = slash < 0 ? std::string() : fullKey.left(slash).toStdString();
        const std::string key = fullKey.mid(slash + 1).toStdString();
        const QVariant value = ini.value(fullKey);
        if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            SetBinary(section, key, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        } else if (value.typeId() == QMetaType::QStringList) {
            // An unquoted value with commas ("10,20,300,400" typed by hand) parses as a list.
            SetString(section, key, value.toStringList().join(u',').toStdString());
        } else if (value.canConvert<QString>()) {
            SetString(section, key, value.toString().toStdString());
        }
    }
}

bool CIniSettingsStore::Flush()
{
    const QFileInfo target(QString::fromStdString(m_strPath));
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // The new file is made beside the old one, so that the rename stays on one file system.
    QTemporaryFile temp(folder + "/." + target.fileName() + ".XXXXXX");
    if (!temp.open())
        return false;
    const QString tempPath = temp.fileName();
    temp.setAutoRemove(false);
    temp.close();
    const bool written = WriteIniFile(tempPath, GetSections());
    if (!written || std::rename(QFile::encodeName(tempPath).constData(),
                                QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(tempPath);
        return false;
    }
    return true;
}

const std::string& CIniSettingsStore::GetPath() const
{
    return m_strPath;
}

std::string GetUserSettingsPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules say.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + "/.config";
    return (base + "/QX/Zumira6.conf").toStdString();
}
