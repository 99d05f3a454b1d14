// The list print's document and its read, shared by the window and the command line.
#include "tools/fileeditdoc.h"

#include <ctime>

#include "base/textcodec.h"
#include "browse/kindpatterns.h"
#include "display/printlayout.h"
#include "resources/messages.h"
#include "tools/listrows.h"

namespace {

// The section of list in order; false when cancelled.
bool ReadSection(const CDrawingList& list, const std::vector<int>& order, const tagLISTREAD& read,
                 const std::atomic<bool>& cancel, CFileEditDoc& doc)
{
    std::vector<tagLISTROW> rows;
    // The rows are complete before the section is added, so a cancelled folder leaves no partial
    // section in doc.
    if (!ReadListRows(list, order, read.textExtensions, cancel, rows))
        return false;
    doc.AddSection({RepairUtf8(GetPrintFolderTitle(list.GetFolder())), read.date, FillListText(rows, read.items)});
    return true;
}

}  // namespace

tagLISTREAD MakeListRead(const tagVIEWERSETTINGS& values, const CKindTable& kinds)
{
    // list and order stay unset here; with an empty order ReadListSections skips the shown folder.
    tagLISTREAD read;
    read.bSubFolders = values.printListSubFolders != 0;
    // The time is taken once, so all sections of one print carry the same date.
    read.date = values.printDate != 0 ? FormatPrintDate(std::time(nullptr)) : std::string();
    read.patterns = BuildKindPatterns(kinds, values);
    read.bHidden = values.viewHide != 0;
    read.sort = values.sort;
    read.textExtensions = values.activeTextExtensions;
    read.items = values.printListItems;
    return read;
}

const char* CFileEditDoc::GetTitle() const
{
    return kTextPrintDocList;
}

std::string CFileEditDoc::GetPlainText() const
{
    std::string text;
    for (const tagLISTSECTION& section : m_vecSections) {
        // Text is empty only before the first section, since each section adds at least its line
        // breaks. The section's last line already ends in "\n", so this one makes the blank line.
        if (!text.empty())
            text += "\n";
        text += section.title;
        if (!section.date.empty())
            text += "  " + section.date;
        text += "\n\n" + section.text;
    }
    return text;
}

bool ReadListSections(const tagLISTREAD& read, CFileEditDoc& doc, const std::atomic<bool>& cancel)
{
    if (!read.order.empty() && !ReadSection(read.list, read.order, read, cancel, doc))
        return false;
    if (!read.bSubFolders)
        return true;
    const std::vector<std::string> folders = ListPrintFolders(read.list.GetFolder());
    const auto isCancelled = [&cancel] { return cancel.load(); };
    // Starts at 1 because the shown folder comes first and was handled above from read.list, in
    // the order the window shows.
    for (size_t i = 1; i < folders.size(); ++i) {
        if (cancel.load())
            return false;
        CDrawingList list;
        // A false result ends the whole read, not just this folder; the sections already added
        // stay in doc.
        if (!list.Build(folders[i], read.patterns, read.bHidden, read.sort, isCancelled))
            return false;
        // A sub-folder has no order from a window, so its entries are taken as Build left them: a
        // count of 3 gives 0, 1, 2.
        std::vector<int> order(static_cast<size_t>(list.GetCount()));
        for (int k = 0; k < list.GetCount(); ++k)
            order[static_cast<size_t>(k)] = k;
        // A folder with no entries gets no section, so no title is printed without lines.
        if (!order.empty() && !ReadSection(list, order, read, cancel, doc))
            return false;
    }
    return true;
}
