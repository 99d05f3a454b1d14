// The help commands: the manual's table of contents, its page on using the help, the page of the
// part of the window that has the focus (F1, in the main window and in every dialog), the About
// dialog and the makers' web page. Pages open in the desktop's web browser.
#pragma once

#include <QObject>
#include <QPointer>
#include <string>

#include "app/commandtarget.h"

class QWidget;

// The topic F1 answers for a widget: its own "zumHelpTopic" property or that of the nearest
// parent that has one.
void SetHelpTopic(QWidget* widget, const char* topic);
std::string GetHelpTopicOf(const QWidget* widget);

class CHelpCommands : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    // manualFolder: where the manual is, empty when it was not found; webPage: the setting.
    CHelpCommands(QWidget* mainWindow, std::string manualFolder, std::string webPage);
    ~CHelpCommands() override;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override;

    // Opens the manual's page of a topic; false (with a message) when it cannot.
    bool ShowTopic(const std::string& topic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Open(const std::string& target);
    void ShowAbout();

    QPointer<QWidget> m_pMainWindow;
    std::string m_strManualFolder;
    std::string m_strWebPage;
};
