// The print preview: the job's pages one at a time on white paper, each painted on a worker at
// the resolution of the zoom, so that a job of thousands of sheets opens at once and holds the
// memory of one page. The job is made ready for the printer's paper first, also on a worker.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <atomic>
#include <memory>
#include <optional>

#include "display/previewzoom.h"
#include "display/ui/printpages.h"

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class CPreviewPaper;

class CPrintPreviewDlg final : public QDialog {
    Q_OBJECT
public:
    CPrintPreviewDlg(const QPrinter& printer, std::shared_ptr<CPrintPages> pages, QWidget* parent = nullptr);
    ~CPrintPreviewDlg() override;

    // A view that the "テキスト" button shows in place of the pages (the list's text); owned here.
    void SetTextView(QWidget* view);

    // True when the dialog was closed by its print button.
    bool IsPrintChosen() const { return m_bPrintChosen; }
    // -1 while the job is made ready.
    int GetPageCount() const { return m_nPages; }
    int GetPage() const { return m_nPage; }
    void ShowPage(int page);
    // The page shown has been painted at the resolution of the zoom shown.
    bool IsPagePainted() const;
    void SetZoom(const tagPREVIEWZOOM& zoom);

signals:
    void prepared(int pages);
    void pagePainted(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct tagPAINTKEY {
        int page = 0;
        double dpi = 0;
        bool operator==(const tagPAINTKEY& other) const = default;
    };

    void BuildControls();
    void OnPrepared(int pages);
    void RequestPaint();
    void StartPaint(const tagPAINTKEY& key);
    void OnPainted(const tagPAINTKEY& key, const QImage& image);
    double ShownScale() const;
    void UpdateControls();

    std::shared_ptr<CPrintPages> m_pPages;
    std::shared_ptr<std::atomic<bool>> m_pCancel = std::make_shared<std::atomic<bool>>(false);
    const tagPAGEDEVICE m_printer;
    const QPageLayout m_layout;
    tagPREVIEWZOOM m_zoom;
    int m_nPages = -1;
    int m_nPage = 0;
    bool m_bPainting = false;
    std::optional<tagPAINTKEY> m_waiting;
    std::optional<tagPAINTKEY> m_shownKey;
    bool m_bPrintChosen = false;

    QStackedWidget* m_pStack = nullptr;
    QScrollArea* m_pScroll = nullptr;
    CPreviewPaper* m_pPaper = nullptr;
    QSpinBox* m_pPageBox = nullptr;
    QLabel* m_pPageCount = nullptr;
    QAction* m_pFirst = nullptr;
    QAction* m_pPrevious = nullptr;
    QAction* m_pNext = nullptr;
    QAction* m_pLast = nullptr;
    QAction* m_pText = nullptr;
};
