// The per-type icon cache: the theme is asked once per MIME type, however many cells show it.
#include "display/ui/iconcache.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <future>

#include "display/ui/qtpicturesource.h"

namespace {

// The longest a worker waits for the application's thread to render an icon.
constexpr std::chrono::seconds kIconWait{2};

}  // namespace

const tagPICTURE& CIconCache::GetIcon(const std::string& mimeType)
{
    // The MIME database knows a bounded set of types, so the cache needs no eviction.
    auto found = m_mapIcons.find(mimeType);
    if (found == m_mapIcons.end())
        found = m_mapIcons.emplace(mimeType, RenderTypeIcon(mimeType)).first;
    return found->second;
}

void SupplyIcon(CDrawDoc& doc, CIconCache& cache)
{
    if (doc.GetIconType().empty() || !doc.GetIcon().IsEmpty())
        return;
    doc.SupplyIcon(cache.GetIcon(doc.GetIconType()));
}

tagPICTURE CSharedIcons::GetIcon(const std::string& mimeType)
{
    {
        // Held for the lookup only: a worker that kept it while waiting below would block the
        // other threads that ask for icons.
        const std::lock_guard hold(m_lock);
        if (const auto found = m_mapIcons.find(mimeType); found != m_mapIcons.end())
            return found->second;
    }
    QCoreApplication* app = QCoreApplication::instance();
    tagPICTURE icon;
    // On the application's own thread a queued call could not run while this function waits for
    // it, so the icon is rendered directly.
    if (!app || QThread::currentThread() == app->thread()) {
        icon = RenderTypeIcon(mimeType);
    } else {
        // Shared with the queued call, which may run after the wait has timed out and still needs
        // a promise to fill.
        auto rendered = std::make_shared<std::promise<tagPICTURE>>();
        std::future<tagPICTURE> answer = rendered->get_future();
        QMetaObject::invokeMethod(app, [rendered, mimeType] { rendered->set_value(RenderTypeIcon(mimeType)); },
                                  Qt::QueuedConnection);
        // The empty picture is not stored, so a later request tries again.
        if (answer.wait_for(kIconWait) != std::future_status::ready)
            return {};
        icon = answer.get();
    }
    const std::lock_guard hold(m_lock);
    // If another thread stored the type meanwhile, emplace keeps that entry and it is returned
    // instead.
    return m_mapIcons.emplace(mimeType, std::move(icon)).first->second;
}

void CSharedIcons::Supply(CDrawDoc& doc)
{
    if (doc.GetIconType().empty() || !doc.GetIcon().IsEmpty())
        return;
    doc.SupplyIcon(GetIcon(doc.GetIconType()));
}
