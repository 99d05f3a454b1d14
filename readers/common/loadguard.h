// The common frame of every reader's entry point: build into a local store, so that a half-filled
// store is never seen, turn running out of memory into a status, and hand over only records of
// a load that succeeded.
#pragma once

#include <new>
#include <utility>

#include "base/filea.h"
#include "base/loadstatus.h"
#include "model/drawstore.h"

// read(CDrawStore&) fills a store that has the options of store. On failure the store keeps the
// header values read so far but no records, and file.m_bLoadFailed is set.
template <typename FRead>
ELoadStatus LoadGuarded(CFileA& file, CDrawStore& store, FRead&& read)
{
    CDrawStore local;
    local.m_options = store.m_options;
    ELoadStatus status;
    try {
        status = std::forward<FRead>(read)(local);
    } catch (const std::bad_alloc&) {
        status = ELoadStatus::NoMemory;
    }
    if (status != ELoadStatus::Ok) {
        file.m_bLoadFailed = true;
        local.ClearDrawing();
    }
    store = std::move(local);
    return status;
}
