// The About dialog: the program's icon and name, the version and commit of this build, the legal
// notice and the licence, a link to the manual's page of licences, and the makers' web page when
// the settings name one.
#pragma once

#include <QDialog>
#include <string>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // webPage: an http or https address, or empty. licencePage: a URL of the manual's licence
    // page, or empty when the manual is not installed.
    CAboutDlg(const std::string& webPage, const std::string& licencePage, QWidget* parent = nullptr);

signals:
    // A link was chosen; the caller hands it to the desktop.
    void linkChosen(const QString& url);
};

// True for the addresses the dialog and the web page command offer: http and https only, so that a
// setting cannot make them run a local program or open a file.
bool IsWebAddress(const std::string& text);
