// The print commands: print (57607) and preview (57609) of the cells page by page, or of the file
// list as a text table in list mode, and the printer set-up (57606). A print runs on the worker
// pool with a cancel in the progress counter; the window and its page stay as they are.
#pragma once

#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/commandtarget.h"
#include "display/ui/printjob.h"

class CCounterDlg;
class CViewerApp;
class QDialog;

constexpr int kPrintFailedMessage = -1;

class CPrintTarget final : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    explicit CPrintTarget(CViewerApp& app);
    ~CPrintTarget() override;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override;

    bool IsPrinting() const { return m_bPrinting; }

    // What the tests replace: showing a modal dialog (true on OK; the print, list and set-up
    // dialogs and the preview), a numbered message (kPrintFailedMessage: the job failed), and
    // the folder a print without a printer writes its PDF into (the home folder).
    using FRunDialog = std::function<bool(QDialog&)>;
    void SetDialogRunner(FRunDialog run) { m_fnRunDialog = std::move(run); }
    void SetMessageSink(std::function<void(int id)> show) { m_fnMessage = std::move(show); }
    void SetFileFolder(const QString& folder) { m_strFileFolder = folder; }

signals:
    // A print job ended: done, cancelled or failed.
    void printFinished(EPrintResult result);

private:
    bool IsPrintable() const;
    bool ShowsCells() const;
    // A printer with the stored name, paper and orientation; null when the job must not start.
    std::unique_ptr<QPrinter> PreparePrinter(const QString& docName);
    void StorePrinter(const QPrinter& printer, bool forList);
    void OnPrintCells(bool preview);
    void OnPrintList(bool preview);
    void OnPrintSetup();
    tagPRINTJOB BuildCellJob(int range, bool colour, bool printDate, bool fileDate) const;
    // Prints pages on a worker; a PDF file is written beside its target and renamed into place.
    void StartJob(std::unique_ptr<QPrinter> printer, std::shared_ptr<CPrintPages> pages);
    void OnJobFinished(EPrintResult result, const QString& part, const QString& target);
    void ShowMessage(int id);

    CViewerApp& m_app;
    FRunDialog m_fnRunDialog;
    std::function<void(int)> m_fnMessage;
    QString m_strFileFolder;
    QPointer<CCounterDlg> m_pCounter;
    int m_nSheet = 0;  // what the counter shows
    std::shared_ptr<std::atomic<bool>> m_pCancel;
    bool m_bPrinting = false;
};
