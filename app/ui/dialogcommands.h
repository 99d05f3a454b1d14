// The commands of the settings dialogs and the file dialogs: the option sheet, the text
// extensions, the custom division, the file kind dialog, a file's properties and the CSV export.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/commandtarget.h"
#include "info/propertyrows.h"

class CViewerApp;
class CMainFrame;
struct tagCSVRESULT;

// Asked for the CSV file of modes 0 and 1: the path chosen, or empty when the user cancelled.
using FSaveFileChooser = std::function<std::string(const std::string& initialPath)>;

class CDialogCommands : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    explicit CDialogCommands(CViewerApp& app);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override;

    // The save dialog of the CSV export; Qt's file dialog unless a test puts another.
    void SetSaveFileChooser(FSaveFileChooser chooser) { m_chooseSaveFile = std::move(chooser); }

signals:
    // The property rows were read and the dialog is about to show.
    void propertiesReady();
    // A CSV export ended, written or not.
    void exportFinished(bool ok);

private:
    CMainFrame& Frame() const;
    void ShowOptionsSheet();
    void EditTextExtensions();
    void EditCustomDivision();
    void ShowKindDialog();
    void ShowProperties();
    void ShowPropertyDialog(const std::string& path, const std::vector<tagPROPERTYROW>& rows);
    bool FindPropertyValues(tagPROPERTYVALUES& values) const;
    void ExportCsv();
    void OnExportFinished(const tagCSVRESULT& result);
    std::string ChooseSaveFileWithDialog(const std::string& initialPath) const;

    CViewerApp& m_app;
    FSaveFileChooser m_chooseSaveFile;
    bool m_bExporting = false;
    bool m_bReadingProperties = false;
};
