/*
 * Answers the help commands, the about box and the F1 key by opening pages of the manual or the
 * web page with the desktop. Widgets carry a help topic as a property; a lookup from the focused
 * widget upwards finds the nearest one, and the topic gives the page. Menu commands come through
 * OnCommand, F1 through an event filter on the whole application, and both meet in ShowTopic.
 * Opening goes through Open, which reports a failure to the user.
 */
#include "app/ui/helpcommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QVariant>
#include <QWidget>

#include "app/helppages.h"
#include "app/ui/aboutdlg.h"
#include "platform/desktopopen.h"
#include "resources/commandids.h"
#include "resources/messages.h"

namespace {

constexpr const char* kTopicProperty = "zumHelpTopic";

}  // namespace

void SetHelpTopic(QWidget* widget, const char* topic)
{
    widget->setProperty(kTopicProperty, QString::fromLatin1(topic));
}

// The nearest topic wins: a field inside a dialog marked "find" answers "find". A null widget, or
// a chain without a topic, gives the contents page.
std::string GetHelpTopicOf(const QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant topic = widget->property(kTopicProperty);
        if (topic.isValid())
            return topic.toString().toStdString();
    }
    return kHelpContents;
}

CHelpCommands::CHelpCommands(QWidget* mainWindow, std::string manualFolder, std::string webPage)
    : m_pMainWindow(mainWindow), m_strManualFolder(std::move(manualFolder)), m_strWebPage(std::move(webPage))
{
    // Installed on the application rather than the main window, so that keys pressed in dialogs
    // pass here too.
    qApp->installEventFilter(this);
}

CHelpCommands::~CHelpCommands()
{
    qApp->removeEventFilter(this);
}

bool CHelpCommands::OnUpdateCommand(int id, tagCOMMANDSTATE& state)
{
    switch (id) {
    case kCmdHelpContents:
    case kCmdHelpUsage:
    case kCmdContextHelp:
        state.bEnabled = !m_strManualFolder.empty();
        return true;
    case kCmdAbout:
        state.bEnabled = true;
        return true;
    case kCmdMakerSite:
        state.bEnabled = IsWebAddress(m_strWebPage);
        return true;
    default:
        return false;
    }
}

bool CHelpCommands::OnCommand(int id)
{
    switch (id) {
    case kCmdHelpContents:
        return ShowTopic(kHelpContents);
    case kCmdHelpUsage:
        return ShowTopic(kHelpUsage);
    case kCmdContextHelp:
        // Without a focused widget this is null, which leads to the contents page.
        return ShowTopic(GetHelpTopicOf(QApplication::focusWidget()));
    case kCmdAbout:
        ShowAbout();
        return true;
    case kCmdMakerSite:
        return Open(m_strWebPage);
    default:
        return false;
    }
}

bool CHelpCommands::ShowTopic(const std::string& topic)
{
    // The menu commands are disabled without a manual, but F1 does not go through OnUpdateCommand
    // and can still arrive here.
    if (m_strManualFolder.empty()) {
        QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Zumira6"), QString::fromUtf8(kTextHelpNotFound));
        return false;
    }
    return Open(GetManualPageUrl(m_strManualFolder, GetHelpPage(topic)));
}

bool CHelpCommands::Open(const std::string& target)
{
    if (OpenWithDesktop(target))
        return true;
    QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Zumira6"),
                         QString::fromUtf8(GetMessageText(kMsgOpenFailed)).trimmed());
    return false;
}

void CHelpCommands::ShowAbout()
{
    // Without a manual the dialog gets an empty address for the licences.
    const std::string licences = m_strManualFolder.empty() ? std::string() : GetManualPageUrl(m_strManualFolder, GetHelpPage("about"));
    CAboutDlg dialog(m_strWebPage, licences, m_pMainWindow);
    connect(&dialog, &CAboutDlg::linkChosen, this, [this](const QString& url) { Open(url.toStdString()); });
    dialog.exec();
}

bool CHelpCommands::eventFilter(QObject* watched, QEvent* event)
{
    // F1 is answered where it is pressed, in the main window and in every dialog alike: taking
    // the shortcut request keeps the main window's key from firing for another window, and the
    // key press then names the widget that has the focus.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key events also pass through objects that are not widgets; the type test makes the cast
    // below valid. F1 with Shift or another modifier goes on untouched.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    ShowTopic(GetHelpTopicOf(static_cast<QWidget*>(watched)));
    // The key ends here; otherwise it would travel on to the widget and its parents.
    return true;
}
