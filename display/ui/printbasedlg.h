// The printer part both print dialogs share: the printer's name (or "print to file"), its paper,
// the orientation radios that change the printer at once, and the button to the platform's
// printer dialog (choice of printer or PDF file, paper and more), after which it shows again.
#pragma once

#include <QDialog>
#include <QPrinter>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

class CPrintBaseDlg : public QDialog {
    Q_OBJECT
public:
    // printer is not owned and must outlive the dialog.
    CPrintBaseDlg(QPrinter& printer, QWidget* parent);

    QPrinter& GetPrinter() const { return m_printer; }
    // Shows the printer's settings again (after the printer dialog, or a change from outside).
    void RefreshPrinter();
    // The printer name as shown: the queue name, or the print-to-file text for a PDF file.
    QString GetPrinterText() const;

protected:
    // The group with the printer part, for the derived dialog's layout.
    QGroupBox* CreatePrinterGroup();
    // Opens the platform's printer dialog on the printer; true on OK.
    virtual bool RunPrinterDialog();

private:
    QPrinter& m_printer;
    QLabel* m_pName = nullptr;
    QLabel* m_pPaper = nullptr;
    QRadioButton* m_pPortrait = nullptr;
    QRadioButton* m_pLandscape = nullptr;
};

// The paper's code for the settings: the row of the paper table its size matches, else -1.
int GetPrinterPaperCode(const QPrinter& printer);
// Makes the queue name the printer's, with the stored paper code (when above 0 and known) and
// orientation (1 portrait, 2 landscape, 0 as it is). False when no queue has that name: the
// printer is then left as it was.
bool SelectPrinter(QPrinter& printer, const QString& name, int paper, int orientation);
// The printer's orientation: 1 portrait, 2 landscape; anything else leaves it.
void SetDefaultOrientation(QPrinter& printer, int orientation);
