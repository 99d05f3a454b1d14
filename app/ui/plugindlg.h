// The dialog "プラグインの設定": the plug-in folder with the plug-ins it loaded, and how DWG and
// DWF files are shown. It reloads the plug-ins itself (the folder's button and OK) and hands back
// its values; the command target stores them. The plug-ins are listed on a worker: a plug-in
// that hangs holds up its listing up to the helper's time limit, never the window.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

class CExternalDecoders;
struct tagPLUGINSET;

struct tagPLUGINVALUES {
    std::string spiPath;  // "SpiPath"
    int dwgView = 0;      // "DWG_View" 0 to 2
    int dwgCom = 0;       // "DWG_Com" 0 to 4
    int dwfCom = 0;       // "DWF_Com" 0 to 2
};

// OK asks whether to go on without plug-ins: a folder was named and it gave none.
bool AsksForNoPlugins(const std::string& folder, int pluginsLoaded);

class CPluginDlg : public QDialog {
    Q_OBJECT
public:
    // dwgLibrary: the DWG library (viewer 1) is available; the viewer controls never are here.
    CPluginDlg(CExternalDecoders& decoders, const tagPLUGINVALUES& values, bool dwgLibrary, QWidget* parent = nullptr);

    tagPLUGINVALUES GetValues() const;
    // Replaces the question of OK (yes: close), for the tests.
    void SetQuestion(std::function<bool()> ask) { m_ask = std::move(ask); }
    // What "ヘルプ(&H)" does; the button is enabled once it is given.
    void SetHelp(std::function<void()> help);
    // The folder button's work once a folder is chosen.
    void ChooseFolder(const QString& folder);
    // Loads the plug-ins of the folder typed, then closes unless the question holds it open.
    void accept() override;
    // A listing of plug-ins runs; the folder and OK wait for it.
    bool IsListing() const { return m_bListing; }

signals:
    // A listing ended and the list shows its plug-ins.
    void pluginsListed();

private:
    void Browse();
    // Lists the plug-ins of the folder typed on a worker; then, for OK, asks and closes.
    void ReloadPlugins(bool thenAccept);
    void OnListed(std::shared_ptr<const tagPLUGINSET> set, int added, bool thenAccept);
    void FillList();

    CExternalDecoders& m_decoders;
    QComboBox* m_pDwgView = nullptr;
    QButtonGroup m_dwgGroup;
    QButtonGroup m_dwfGroup;
    QLineEdit* m_pFolder = nullptr;
    QListWidget* m_pList = nullptr;
    QPushButton* m_pHelp = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QPushButton* m_pOk = nullptr;
    bool m_bListing = false;
    std::function<bool()> m_ask;
    std::function<void()> m_help;
};
