// The folder properties dialog.
#include "tools/ui/folderpropdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

#include "browse/ui/folderitem.h"
#include "display/workerpool.h"
#include "resources/messages.h"
#include "tools/selectionpaths.h"

namespace {

constexpr int kValueWidth = 320;

// The same count given twice for one text: scaled with two decimals, then exact with digit
// grouping. The traditional format steps by 1024, so 1536 bytes give 1.50 in the first place and
// 1,536 in the second.
QString SizeText(uint64_t bytes)
{
    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    return QString::fromUtf8(kTextFolderBytes)
        .arg(locale.formattedDataSize(static_cast<qint64>(bytes), 2, QLocale::DataSizeTraditionalFormat), locale.toString(static_cast<qulonglong>(bytes)));
}

// The text can be selected with the mouse, so that a path can be copied out of the dialog. Word
// wrap lets a long text grow downwards instead of widening the form.
QLabel* ValueLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(kValueWidth);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The four value labels hold the counting text until the worker's results arrive through
// ShowVolume and ShowCounts.
CFolderPropertiesDlg::CFolderPropertiesDlg(const std::string& folder, QWidget* parent)
    : QDialog(parent), m_pVolume(ValueLabel(QString::fromUtf8(kTextFolderCounting), this)),
      m_pFree(ValueLabel(QString::fromUtf8(kTextFolderCounting), this)),
      m_pContents(ValueLabel(QString::fromUtf8(kTextFolderCounting), this)),
      m_pSize(ValueLabel(QString::fromUtf8(kTextFolderCounting), this))
{
    // "/home/user/" becomes "/home/user" before the name is taken from it. The size test keeps the
    // root "/" whole and also keeps back() away from an empty string.
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const std::string name = FileNameOf(trimmed);
    // Without a last part to show, the title takes the whole trimmed path. The title text carries
    // a %s, which arg() would not fill, hence the replace.
    setWindowTitle(QString::fromUtf8(kTextFolderPropertiesTitle).replace(QStringLiteral("%s"), FromBytes(name.empty() ? trimmed : name)));
    auto* form = new QFormLayout(this);
    form->addRow(QString::fromUtf8(kTextFolderLocation), ValueLabel(FromBytes(trimmed), this));
    form->addRow(QString::fromUtf8(kTextFolderVolume), m_pVolume);
    form->addRow(QString::fromUtf8(kTextFolderFree), m_pFree);
    form->addRow(QString::fromUtf8(kTextFolderContents), m_pContents);
    form->addRow(QString::fromUtf8(kTextFolderSize), m_pSize);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QString::fromUtf8(kTextCommandClose));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);

    QPointer<QObject> self(this);
    // The worker gets its own copies of the folder and of the shared pointer to the flag, so
    // neither depends on the dialog's lifetime. It touches no widget itself: results go to the UI
    // thread, where the labels may be changed.
    StartOnWorkers([self, folder, cancel = m_pCancel] {
        const tagVOLUMEINFO volume = GetVolumeInfo(folder);
        // Posted before the count begins, so that the volume and its free space show while a large
        // tree is still being walked.
        PostToUiThread(self, [self, volume] { static_cast<CFolderPropertiesDlg*>(self.data())->ShowVolume(volume); });
        const tagFOLDERSTATS stats = CountFolder(folder, *cancel);
        PostToUiThread(self, [self, stats] { static_cast<CFolderPropertiesDlg*>(self.data())->ShowCounts(stats); });
    });
}

CFolderPropertiesDlg::~CFolderPropertiesDlg()
{
    // This does not wait for the worker. The flag stays valid after the dialog is gone, because
    // the worker's lambda shares its ownership.
    m_pCancel->store(true);
}

void CFolderPropertiesDlg::ShowVolume(const tagVOLUMEINFO& volume)
{
    // Both labels are blanked, or they would go on showing the counting text.
    if (!volume.valid) {
        m_pVolume->clear();
        m_pFree->clear();
        return;
    }
    // A root "/home" on "/dev/sda2" with ext4 reads "/home  (/dev/sda2, ext4)".
    m_pVolume->setText(FromBytes(volume.root) + QStringLiteral("  (") + FromBytes(volume.device) + QStringLiteral(", ")
                       + FromBytes(volume.fileSystem) + QStringLiteral(")"));
    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    m_pFree->setText(QString::fromUtf8(kTextFolderFreeOf)
                         .arg(locale.formattedDataSize(static_cast<qint64>(volume.bytesFree), 2, QLocale::DataSizeTraditionalFormat),
                              locale.formattedDataSize(static_cast<qint64>(volume.bytesTotal), 2, QLocale::DataSizeTraditionalFormat)));
}

void CFolderPropertiesDlg::ShowCounts(const tagFOLDERSTATS& stats)
{
    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    QString contents = QString::fromUtf8(kTextFolderCounts)
                           .arg(locale.toString(static_cast<qulonglong>(stats.files)),
                                locale.toString(static_cast<qulonglong>(stats.folders)));
    // The unreadable part is added only when something could not be read, so an ordinary folder
    // shows just its files and folders.
    if (stats.unreadable > 0)
        contents += QString::fromUtf8(kTextFolderUnreadable).arg(locale.toString(static_cast<qulonglong>(stats.unreadable)));
    m_pContents->setText(contents);
    m_pSize->setText(SizeText(stats.bytes));
    // Emitted last, so that a listener finds both the contents and the size label already filled.
    emit counted();
}
