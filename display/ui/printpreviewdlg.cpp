// The print preview window. The user-interface thread only lays out the paper and draws the
// last painted page image onto it; the pages are made ready and painted on the workers, one
// paint at a time, the newest request next.
#include "display/ui/printpreviewdlg.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "display/workerpool.h"
#include "resources/messages.h"

namespace {

// Shows a job's pages on a drawn sheet of paper while workers prepare and paint them. The
// constructor starts Prepare on a worker, and OnPrepared brings the page count back. From then on
// page turns, zooms and resizes meet in RequestPaint, which sizes the paper and starts a paint or
// leaves it waiting; OnPainted shows the result and starts the waiting one. The dialog's members
// are changed on the user-interface thread, while the workers use captured copies, the shared job
// and the shared cancel flag.
constexpr double kMmPerInch = 25.4;
constexpr int kShadow = 4;  // pixels of the paper's shadow

QString Text(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace

// The paper in the scroll area: white with a shadow, the page image on it, or a word while the
// page is made ready or painted.
class CPreviewPaper final : public QWidget {
public:
    explicit CPreviewPaper(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Takes the paper's size in widget pixels. The widget is at least as large as its parent, so
    // the dark ground fills the view around a small paper.
    void SetPaper(QSize paper)
    {
        m_paper = paper;
        const QSize whole = paper + QSize(2 * kPreviewMargin, 2 * kPreviewMargin);
        setFixedSize(whole.expandedTo(parentWidget() ? parentWidget()->size() : QSize()));
        update();
    }

    void SetImage(const QImage& image)
    {
        m_image = image;
        update();
    }

    void SetWord(const QString& word)
    {
        m_word = word;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // WA_OpaquePaintEvent stops Qt from clearing the background, so this fill must cover the
        // whole widget.
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        // Centred across, at a fixed margin from the top: in a widget 900 wide, a paper 400 wide
        // starts at x 250.
        const QRect paper(QPoint((width() - m_paper.width()) / 2, kPreviewMargin), m_paper);
        painter.fillRect(paper.translated(kShadow, kShadow), QColor(0, 0, 0, 96));
        painter.fillRect(paper, Qt::white);
        if (!m_image.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The image is stretched to the paper, so one painted for an earlier zoom can stand in
            // until the sharper one arrives.
            painter.drawImage(paper, m_image);
        }
        if (!m_word.isEmpty()) {
            painter.setPen(Qt::darkGray);
            painter.drawText(paper, Qt::AlignCenter, m_word);
        }
        painter.setPen(Qt::darkGray);
        // A one-pixel outline reaches one pixel past its rectangle's width and height; taking 1
        // off keeps it on the paper.
        painter.drawRect(paper.adjusted(0, 0, -1, -1));
    }

private:
    QSize m_paper{1, 1};
    QImage m_image;
    QString m_word;
};

// Copies the printer's page device and layout, so later changes to the printer do not reach an
// open preview. BuildControls must come before UpdateControls, which uses the controls it makes.
CPrintPreviewDlg::CPrintPreviewDlg(const QPrinter& printer, std::shared_ptr<CPrintPages> pages, QWidget* parent)
    : QDialog(parent), m_pPages(std::move(pages)), m_printer(GetPageDevice(printer)), m_layout(printer.pageLayout())
{
    setWindowTitle(Text(kTextPreviewTitle));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    BuildControls();
    resize(900, 760);
    UpdateControls();

    QPointer<QObject> self(this);
    // The job and the cancel flag are captured as shared pointers, so both outlive the dialog if
    // it closes during the preparation. The worker does not use the dialog itself; it only passes
    // it on for the call on the user-interface thread.
    StartOnWorkers([self, pages = m_pPages, device = m_printer, cancel = m_pCancel, this] {
        const int count = pages->Prepare(device, *cancel);
        PostToUiThread(self, [this, count] { OnPrepared(count); });
    });
}

CPrintPreviewDlg::~CPrintPreviewDlg()
{
    // Does not wait for the workers. A paint that has not begun sees the flag and skips its page;
    // one already inside PaintPage runs on.
    m_pCancel->store(true);
}

void CPrintPreviewDlg::BuildControls()
{
    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // SP_CustomBase serves here as the mark for an action without an icon, which keeps its words
    // on the button.
    auto addAction = [&](const char* text, QStyle::StandardPixmap icon, const QKeySequence& key, auto slot) {
        QAction* action = tools->addAction(Text(text));
        // The page turns show their arrows alone, their words as tool tips.
        if (icon != QStyle::SP_CustomBase) {
            action->setIcon(style()->standardIcon(icon, nullptr, this));
            if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_pFirst = addAction(kTextPreviewFirst, QStyle::SP_MediaSkipBackward, QKeySequence(Qt::Key_Home), [this] { ShowPage(0); });
    m_pPrevious = addAction(kTextPreviewPrevious, QStyle::SP_ArrowLeft, QKeySequence(Qt::Key_PageUp),
                            [this] { ShowPage(m_nPage - 1); });
    m_pPageBox = new QSpinBox(tools);
    m_pPageBox->setObjectName(QStringLiteral("pageBox"));
    m_pPageBox->setRange(1, 1);
    // Typing 12 then reports one value when the entry is finished, instead of turning to page 1 on
    // the way.
    m_pPageBox->setKeyboardTracking(false);
    // The box counts from 1 and ShowPage from 0: a 3 in the box shows page 2.
    connect(m_pPageBox, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value - 1); });
    tools->addWidget(m_pPageBox);
    m_pPageCount = new QLabel(tools);
    m_pPageCount->setObjectName(QStringLiteral("pageCount"));
    m_pPageCount->setContentsMargins(4, 0, 4, 0);
    tools->addWidget(m_pPageCount);
    m_pNext = addAction(kTextPreviewNext, QStyle::SP_ArrowRight, QKeySequence(Qt::Key_PageDown),
                        [this] { ShowPage(m_nPage + 1); });
    m_pLast = addAction(kTextPreviewLast, QStyle::SP_MediaSkipForward, QKeySequence(Qt::Key_End),
                        [this] { ShowPage(m_nPages - 1); });
    tools->addSeparator();
    addAction(kTextPreviewFitPage, QStyle::SP_CustomBase, QKeySequence(), [this] { SetZoom({EPreviewFit::Page}); });
    addAction(kTextPreviewFitWidth, QStyle::SP_CustomBase, QKeySequence(), [this] { SetZoom({EPreviewFit::Width}); });
    // Steps from the scale on screen rather than from m_zoom, so zooming out of a fit mode carries
    // on from the size seen.
    addAction(kTextPreviewZoomIn, QStyle::SP_CustomBase, QKeySequence::ZoomIn,
              [this] { SetZoom(StepPreviewZoom(ShownScale(), 1)); });
    addAction(kTextPreviewZoomOut, QStyle::SP_CustomBase, QKeySequence::ZoomOut,
              [this] { SetZoom(StepPreviewZoom(ShownScale(), -1)); });
    m_pText = addAction(kTextPreviewText, QStyle::SP_CustomBase, QKeySequence(), [this](bool on) {
        m_pStack->setCurrentIndex(on ? 1 : 0);
        UpdateControls();
    });
    // Only a checkable action passes a changing state to its slot; without this the text view
    // could not be switched on.
    m_pText->setCheckable(true);
    m_pText->setVisible(false);

    m_pScroll = new QScrollArea(this);
    m_pScroll->setObjectName(QStringLiteral("pages"));
    m_pScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pScroll->setBackgroundRole(QPalette::Dark);
    m_pPaper = new CPreviewPaper(m_pScroll->viewport());
    m_pScroll->setWidget(m_pPaper);
    m_pStack = new QStackedWidget(this);
    m_pStack->addWidget(m_pScroll);

    auto* print = new QPushButton(Text(kTextPreviewPrint), this);
    print->setObjectName(QStringLiteral("print"));
    // The flag is set before accept, so that whoever is told of the closing already finds it.
    connect(print, &QPushButton::clicked, this, [this] {
        m_bPrintChosen = true;
        accept();
    });
    auto* close = new QPushButton(Text(kTextPreviewClose), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(tools);
    layout->addWidget(m_pStack, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    m_pScroll->setFocus();
}

// Call at most once: the view takes index 1, the one the text button switches to, after the pages
// at index 0. The button stays hidden until then, as there is nothing to switch to.
void CPrintPreviewDlg::SetTextView(QWidget* view)
{
    m_pStack->addWidget(view);
    m_pText->setVisible(true);
}

void CPrintPreviewDlg::OnPrepared(int pages)
{
    // The preparation was cancelled; m_nPages stays -1 and no page is asked for.
    if (pages < 0)
        return;
    m_nPages = pages;
    // Needs at least one page, which Prepare promises: with 0 the upper bound would lie below the
    // lower.
    m_nPage = std::clamp(m_nPage, 0, m_nPages - 1);
    UpdateControls();
    RequestPaint();
    emit prepared(pages);
}

void CPrintPreviewDlg::ShowPage(int page)
{
    if (m_nPages < 1)
        return;
    // Lets the page turns pass m_nPage - 1 or + 1 unchecked: -1 becomes 0.
    page = std::clamp(page, 0, m_nPages - 1);
    if (page == m_nPage && m_shownKey)
        return;
    m_nPage = page;
    m_pScroll->verticalScrollBar()->setValue(0);
    UpdateControls();
    RequestPaint();
}

void CPrintPreviewDlg::SetZoom(const tagPREVIEWZOOM& zoom)
{
    m_zoom = zoom;
    // When the whole page is fitted, no horizontal bar may take height from the viewport that
    // ShownScale measures.
    m_pScroll->setHorizontalScrollBarPolicy(zoom.fit == EPreviewFit::Page ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    RequestPaint();
}

bool CPrintPreviewDlg::IsPagePainted() const
{
    if (!m_shownKey || m_nPages < 1)
        return false;
    const double dpi = GetPreviewDpi(ShownScale(), devicePixelRatioF(), m_printer.paperMm.width(), m_printer.paperMm.height());
    return *m_shownKey == tagPAINTKEY{m_nPage, dpi};
}

// Pixels per millimetre of paper. It is worked out from the viewport at each call, so a fit zoom
// follows the window.
double CPrintPreviewDlg::ShownScale() const
{
    const QSize view = m_pScroll->viewport()->size();
    return GetPreviewScale(m_zoom, m_printer.paperMm.width(), m_printer.paperMm.height(), view.width(), view.height());
}

void CPrintPreviewDlg::RequestPaint()
{
    const double scale = ShownScale();
    // At a scale of 2.5, paper of 210 x 297 mm becomes 525 x 743 pixels.
    m_pPaper->SetPaper(QSize(static_cast<int>(std::lround(m_printer.paperMm.width() * scale)),
                             static_cast<int>(std::lround(m_printer.paperMm.height() * scale))));
    // The paper's size is known before the page count, so the blank sheet already stands at its
    // size with the word on it.
    if (m_nPages < 1) {
        m_pPaper->SetWord(Text(kTextPreviewPreparing));
        return;
    }
    const tagPAINTKEY key{m_nPage, GetPreviewDpi(scale, devicePixelRatioF(), m_printer.paperMm.width(),
                                                 m_printer.paperMm.height())};
    if (m_shownKey && *m_shownKey == key)
        return;
    if (!m_shownKey || m_shownKey->page != key.page) {
        m_pPaper->SetImage({});
        m_pPaper->SetWord(Text(kTextPreviewPainting));
    }
    // A single waiting place, overwritten by each request: turning to pages 3, 4 and 5 while 2 is
    // being painted leaves only 5 to paint next.
    if (m_bPainting)
        m_waiting = key;
    else
        StartPaint(key);
}

void CPrintPreviewDlg::StartPaint(const tagPAINTKEY& key)
{
    m_bPainting = true;
    const tagPAGEDEVICE target = GetPageDevice(m_layout, key.dpi);
    QPointer<QObject> self(this);
    StartOnWorkers([self, pages = m_pPages, target, key, cancel = m_pCancel, this] {
        QImage image;
        if (!cancel->load()) {
            const double dots = key.dpi / kMmPerInch;
            // The image covers the whole paper, margins included: 210 x 297 mm at 96 dpi gives 793
            // x 1122 dots.
            image = QImage(std::max(1, static_cast<int>(target.paperMm.width() * dots)),
                           std::max(1, static_cast<int>(target.paperMm.height() * dots)), QImage::Format_RGB32);
            if (!image.isNull()) {
                // A new QImage holds undefined pixels, and pages paint only their own marks.
                image.fill(Qt::white);
                // Lives only in this block, so painting has ended before the image is copied into
                // the call below.
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                // Moves the origin to the printable area, as PaintPage expects: a left margin of 5
                // mm at 254 dpi shifts it 50 dots. The clip comes after the move because it is
                // given in the moved coordinates.
                painter.translate(target.paintMm.left() * dots, target.paintMm.top() * dots);
                painter.setClipRect(QRect(QPoint(0, 0), target.size));
                pages->PaintPage(painter, target, key.page);
            }
        }
        // Posted even when the image is null, since OnPainted is what clears m_bPainting and lets
        // the next paint start.
        PostToUiThread(self, [this, key, image] { OnPainted(key, image); });
    });
}

void CPrintPreviewDlg::OnPainted(const tagPAINTKEY& key, const QImage& image)
{
    m_bPainting = false;
    if (key.page == m_nPage) {
        // Set for a null image too, so a failed paint is not tried again for the same page and
        // resolution.
        m_shownKey = key;
        m_pPaper->SetWord(image.isNull() ? Text(kTextPrintFailed) : QString());
        m_pPaper->SetImage(image);
    }
    if (m_waiting) {
        // Copied out before the reset, which destroys the waiting key.
        const tagPAINTKEY next = *m_waiting;
        m_waiting.reset();
        // Zooming from 96 dpi to 120 and back during a paint at 96 leaves 96 waiting; that has
        // just been shown, so it is not painted twice.
        if (!m_shownKey || !(*m_shownKey == next))
            StartPaint(next);
    }
    if (key.page == m_nPage)
        emit pagePainted(key.page);
}

// Brings the tool bar in line with the page, the page count and the view on top. The page controls
// are off while the text view shows or the count is unknown; with a single page both pairs of turn
// buttons are off.
void CPrintPreviewDlg::UpdateControls()
{
    const bool pages = m_pStack->currentIndex() == 0;
    const bool known = m_nPages > 0;
    m_pFirst->setEnabled(pages && known && m_nPage > 0);
    m_pPrevious->setEnabled(pages && known && m_nPage > 0);
    m_pNext->setEnabled(pages && known && m_nPage + 1 < m_nPages);
    m_pLast->setEnabled(pages && known && m_nPage + 1 < m_nPages);
    m_pPageBox->setEnabled(pages && known);
    // Setting the range or value would emit valueChanged and so call ShowPage from within an
    // update.
    const QSignalBlocker quiet(m_pPageBox);
    // The range goes first: while it is still 1 to 1, a value of 5 would be cut to 1.
    m_pPageBox->setRange(1, std::max(1, m_nPages));
    m_pPageBox->setValue(m_nPage + 1);
    m_pPageCount->setText(known ? Text(kTextPreviewPageOf).arg(m_nPages) : Text(kTextPreviewPreparing));
}

void CPrintPreviewDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    RequestPaint();
}

void CPrintPreviewDlg::keyPressEvent(QKeyEvent* event)
{
    // QDialog would press its default button on Enter, so confirming a number in the page box
    // could also print or close. Other keys, Escape among them, keep the dialog's handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();  // Enter does not close the preview
        return;
    }
    QDialog::keyPressEvent(event);
}
