// The list text as pages: on every page the folder and the print date above a rule, then the
// lines in a fixed-width face, long lines broken at the right edge. Each folder starts a new page.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "display/ui/printpages.h"
#include "tools/fileeditdoc.h"

struct tagLISTFONT {
    bool bGothic = true;  // "ＭＳ ゴシック", else "ＭＳ 明朝"
    int size = 12;        // character height in screen pixels, scaled to the device
};

// The face of the list font.
const char* GetListFace(const tagLISTFONT& font);

// Where a page starts: a section, a line of its text and a row of that line (a line wider than
// the page is broken into rows).
struct tagLISTMARK {
    int section = 0;
    int line = 0;
    int row = 0;
    size_t offset = 0;  // the byte of the section's text where the line starts

    bool operator==(const tagLISTMARK&) const = default;
};

struct tagLISTPAGE;

// The pages of a list print. A page keeps only where it starts, so that a list of any length
// costs its text and a mark per page; a page is laid out again when it is painted.
class CListPages final : public CPrintPages {
public:
    // The sections are read in the first Prepare that is not cancelled.
    CListPages(tagLISTREAD read, const tagLISTFONT& font);
    CListPages(CFileEditDoc doc, const tagLISTFONT& font);
    ~CListPages() override;

    int Prepare(const tagPAGEDEVICE& device, const std::atomic<bool>& cancel) override;
    // Lays page out in the dots of the last Prepare's device and scales it to target, so that
    // a preview shows the very breaks and glyph positions of the print.
    void PaintPage(QPainter& painter, const tagPAGEDEVICE& target, int page) override;

    // The sections read; null before the read finished.
    std::shared_ptr<const CFileEditDoc> GetDocument() const;
    // Where page of the last Prepare starts; a mark of section -1 outside its pages.
    tagLISTMARK GetPageStart(int page) const;

private:
    std::shared_ptr<const CFileEditDoc> ReadDocument(const std::atomic<bool>& cancel);

    const tagLISTFONT m_font;
    std::mutex m_mutexRead;             // one read at a time
    std::optional<tagLISTREAD> m_read;  // until it was read
    mutable std::mutex m_mutex;         // guards what Prepare writes and PaintPage reads below
    std::shared_ptr<const CFileEditDoc> m_pDoc;
    std::shared_ptr<const tagLISTPAGE> m_pPage;
    std::vector<tagLISTMARK> m_vecMarks;
};
