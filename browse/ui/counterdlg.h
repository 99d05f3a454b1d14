// The progress counter: a small modeless window that a long listing or page load shows after a
// delay, with a label, a running count and a cancel button the work polls between two files.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QTimer>

class QLabel;
class QPushButton;

class CCounterDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCounterDlg(QWidget* parent = nullptr);

    // Clears the cancel and shown flags and starts the delay. The window appears only when the
    // delay ends while the work still runs; only then is toDisable (the main window) disabled,
    // so that work finished within the delay never makes the window flicker to disabled.
    void Start(int delaySeconds, QWidget* toDisable = nullptr);
    void SetTitle(const QString& title);
    // The label and the value counted (null: no count), after Start. The value is read while the
    // window is shown, so it must outlive the run; Stop forgets it.
    void SetCounter(const QString& label, const int* counted);
    // Lets waiting events through, at most every few milliseconds so that a poll per file stays
    // cheap, and answers whether the user cancelled.
    bool IsCancelled();
    // Stops the delay and the refresh, hides the window and enables what Start disabled.
    void Stop();
    // What the cancel button, Esc and closing the window do.
    void Cancel();

    bool IsRunning() const { return m_bRunning; }
    bool WasShown() const { return m_bShown; }

    // Esc and the close button cancel the work; the window stays until the work stops it.
    void reject() override;

signals:
    void cancelled();

private:
    void OnDelayEnded();
    void OnRefresh();
    void ShowCentred();
    void UpdateCount();

    QLabel* m_pIcon = nullptr;
    QLabel* m_pLabel = nullptr;
    QLabel* m_pCount = nullptr;
    QPushButton* m_pCancel = nullptr;
    QTimer m_timerDelay;
    QTimer m_timerRefresh;
    QElapsedTimer m_timerPump;
    QIcon m_icon;
    QPointer<QWidget> m_pDisabled;
    const int* m_pCounted = nullptr;
    int m_nTicks = 0;
    bool m_bRunning = false;
    bool m_bShown = false;
    bool m_bCancelled = false;
};
