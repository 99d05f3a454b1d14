// Paints a navigable cell's view on the workers, so that zooming into a big drawing never stalls
// the user-interface thread: one paint runs at a time, a newer request replaces the one waiting,
// and each finished paint comes back to the cell on its own thread.
#pragma once

#include <QImage>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "display/drawdoc.h"
#include "model/geometry.h"

// What one paint is of: the view rectangle at width x height pixels of the drawing area.
struct tagVIEWPAINT {
    tagDRECT view;
    int width = 0;
    int height = 0;
    double ratio = 1;  // device pixels per pixel
    uint32_t background = 0;
    bool antialias = true;

    bool operator==(const tagVIEWPAINT& other) const;
};

class CViewPainter {
public:
    using FPainted = std::function<void(const tagVIEWPAINT&, const QImage&)>;

    // Finished paints are handed to painted on receiver's thread while receiver lives.
    CViewPainter(QObject* receiver, FPainted painted);

    // Paints view of doc after the paint that runs now, if any; replaces a request still waiting.
    void Request(std::shared_ptr<const CDrawDoc> doc, const tagVIEWPAINT& paint);
    // Forgets the waiting request; the running paint's result is dropped.
    void Cancel();
    // The paint requested last (running or waiting) and not cancelled since.
    const std::optional<tagVIEWPAINT>& GetRequested() const { return m_requested; }
    // Runs change on the document while no paint reads it.
    void ChangeDocument(CDrawDoc& doc, const std::function<void(CDrawDoc&)>& change);

private:
    struct tagWAITING {
        std::shared_ptr<const CDrawDoc> doc;
        tagVIEWPAINT paint;
    };

    void Start(tagWAITING request);
    void OnFinished(uint64_t generation, const tagVIEWPAINT& paint, const QImage& image);

    QPointer<QObject> m_pReceiver;
    FPainted m_painted;
    std::shared_ptr<std::mutex> m_pDocumentLock = std::make_shared<std::mutex>();
    std::optional<tagWAITING> m_waiting;
    std::optional<tagVIEWPAINT> m_requested;
    bool m_bRunning = false;
    uint64_t m_nGeneration = 0;
};

// The view painted into an image of width x height pixels at ratio; null for an empty size.
QImage PaintViewImage(const CDrawDoc& doc, const tagVIEWPAINT& paint);
