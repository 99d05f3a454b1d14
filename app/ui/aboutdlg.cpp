/*
 * Builds the About dialog as an icon beside a column of texts, and decides which addresses may
 * appear there as a web link. The whole content is made in the constructor, where optional parts
 * are left out when their text is empty or their address is refused. Choosing a link opens nothing
 * here: it is passed on through the dialog's signal, and the owner has to connect to it.
 */
#include "app/ui/aboutdlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/buildinfo.h"
#include "resources/messages.h"

namespace {

constexpr int kIconSize = 64;
constexpr int kTextWidthInCharacters = 40;

QLabel* AddLabel(QWidget* parent, QVBoxLayout* layout, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    return label;
}

QLabel* AddLink(CAboutDlg* dialog, QVBoxLayout* layout, const QString& url, const QString& text)
{
    // Both values go in with one arg call: with chained calls, a %2F inside the URL would be taken
    // as the place marker for the text.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()), dialog);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // A label that opens links itself does not emit linkActivated, so this has to stay off for the
    // signal below.
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, dialog, &CAboutDlg::linkChosen);
    layout->addWidget(label);
    return label;
}

}  // namespace

bool IsWebAddress(const std::string& text)
{
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

CAboutDlg::CAboutDlg(const std::string& webPage, const std::string& licencePage, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setProperty("zumHelpTopic", QStringLiteral("about"));
    setWindowTitle(QString::fromUtf8(kTextAboutTitle));
    auto* columns = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
    icon->setAlignment(Qt::AlignTop);
    columns->addWidget(icon);

    auto* texts = new QVBoxLayout;
    columns->addLayout(texts);
    QLabel* name = AddLabel(this, texts, QStringLiteral("Zumira6"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    // The temporary string lives until the whole expression ends, so its c_str pointer stays valid
    // while asprintf reads it.
    AddLabel(this, texts, QString::asprintf(kTextAboutVersion, std::string(GetBuildVersion()).c_str()));
    if (!GetBuildCommit().empty())
        AddLabel(this, texts, QString::asprintf(kTextAboutCommit, std::string(GetBuildCommit()).c_str()));
    AddLabel(this, texts, QString::fromUtf8(kTextLegalNotice));
    QLabel* licence = AddLabel(this, texts, QString::fromUtf8(kTextLicence));
    // Wrapped labels can shrink to a narrow column; this minimum of 80 average characters keeps
    // the text column wide.
    licence->setMinimumWidth(licence->fontMetrics().averageCharWidth() * kTextWidthInCharacters * 2);
    if (!licencePage.empty())
        AddLink(this, texts, QString::fromStdString(licencePage), QString::fromUtf8(kTextLicenceLink));
    if (IsWebAddress(webPage))
        AddLink(this, texts, QString::fromStdString(webPage), QString::fromStdString(webPage));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    texts->addStretch();
    texts->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The link labels accept keyboard focus as well, so OK is given it explicitly.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}
