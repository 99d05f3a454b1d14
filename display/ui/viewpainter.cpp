// A cell's view painted on a worker, one paint at a time, the newest request next.
#include "display/ui/viewpainter.h"

#include <QPainter>
#include <cmath>
#include <utility>

#include "display/ui/cellimage.h"
#include "display/workerpool.h"

// Runs at most one paint on the worker pool and hands each finished image back on the
// user-interface thread. Request starts a paint or parks it in the single waiting slot; Start
// paints under the document lock, and OnFinished delivers the image and starts the parked request.
// Apart from the shared lock, the painter's members carry no locking, so Request and Cancel belong
// on the user-interface thread, where OnFinished runs.
bool tagVIEWPAINT::operator==(const tagVIEWPAINT& other) const
{
    return view.x1 == other.view.x1 && view.y1 == other.view.y1 && view.x2 == other.view.x2
        && view.y2 == other.view.y2 && width == other.width && height == other.height && ratio == other.ratio
        && background == other.background && antialias == other.antialias;
}

QImage PaintViewImage(const CDrawDoc& doc, const tagVIEWPAINT& paint)
{
    if (paint.width < 1 || paint.height < 1 || !(paint.ratio > 0))
        return {};
    // Sizes round to whole device pixels: 101 x 51 at ratio 1.5 gives 152 x 77.
    QImage image(static_cast<int>(std::lround(paint.width * paint.ratio)),
                 static_cast<int>(std::lround(paint.height * paint.ratio)), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // From here the painter counts in undivided pixels, so the target below is width x height, not
    // the device size.
    image.setDevicePixelRatio(paint.ratio);
    QPainter painter(&image);
    PaintViewOn(painter, doc, paint.view, {0, 0, paint.width, paint.height}, paint.background, paint.antialias);
    painter.end();
    return image;
}

CViewPainter::CViewPainter(QObject* receiver, FPainted painted) : m_pReceiver(receiver), m_painted(std::move(painted))
{
}

void CViewPainter::Request(std::shared_ptr<const CDrawDoc> doc, const tagVIEWPAINT& paint)
{
    m_requested = paint;
    tagWAITING request{std::move(doc), paint};
    if (m_bRunning)
        m_waiting = std::move(request);
    else
        Start(std::move(request));
}

void CViewPainter::Cancel()
{
    // The running paint goes on, but its generation no longer matches and OnFinished drops its
    // image.
    ++m_nGeneration;
    m_waiting.reset();
    m_requested.reset();
}

void CViewPainter::ChangeDocument(CDrawDoc& doc, const std::function<void(CDrawDoc&)>& change)
{
    // Blocks the caller until a paint in progress lets go of the document.
    const std::lock_guard lock(*m_pDocumentLock);
    change(doc);
}

void CViewPainter::Start(tagWAITING request)
{
    m_bRunning = true;
    const uint64_t generation = m_nGeneration;
    QPointer<QObject> receiver = m_pReceiver;
    // The worker holds its own share of the lock, so the mutex survives a painter destroyed
    // meanwhile; this is used only in the posted call.
    StartOnWorkers([this, receiver, generation, lock = m_pDocumentLock, request = std::move(request)] {
        QImage image;
        {
            const std::lock_guard guard(*lock);
            image = PaintViewImage(*request.doc, request.paint);
        }
        // Runs only while the receiver, which owns this painter, still exists.
        PostToUiThread(receiver, [this, generation, paint = request.paint, image = std::move(image)] {
            OnFinished(generation, paint, image);
        });
    });
}

void CViewPainter::OnFinished(uint64_t generation, const tagVIEWPAINT& paint, const QImage& image)
{
    m_bRunning = false;
    if (generation == m_nGeneration && !image.isNull() && m_painted)
        m_painted(paint, image);
    if (m_waiting) {
        tagWAITING next = std::move(*m_waiting);
        // A moved-from optional still counts as filled; without the reset the next finish would
        // start an empty request.
        m_waiting.reset();
        Start(std::move(next));
    }
}
