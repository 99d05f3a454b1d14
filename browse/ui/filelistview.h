// The file list window of list mode: the rows of the drawing list in CZuListCtrl, their
// information columns read on the workers, the column sort, the selection kept in the drawing
// list's bytes, and the keys, menus and drag that go to the window's commands.
#pragma once

#include <QIcon>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/lookcolours.h"
#include "browse/drawinglist.h"
#include "browse/drawingselection.h"
#include "browse/filelistmodel.h"
#include "browse/infoprober.h"
#include "browse/listsort.h"
#include "browse/ui/zulistctrl.h"

class QItemSelection;
class QMimeData;
class QThreadPool;

// What a fill takes from the settings and the application.
struct tagLISTSETTINGS {
    int listStyle = 1;  // "ListView": 0 list, 1 details
    int sort = 1;       // "Sort", read at the first fill only; clicks change it afterwards
    std::array<int32_t, kFileListColumns> listWidth{140, 80, 140, 54, 54, -1, -1};
    std::vector<std::string> textExtensions;  // active, lower case, without the dot
    int lastDivide = 32778;    // the command Tab sends ("Last_Divide")
    std::string currentFile;   // selected and focused when it is listed
};

class CFileListView : public QWidget {
    Q_OBJECT
public:
    // list and selection belong to the application and outlive the view. pool: the workers
    // for the information columns (the program's pool unless a test gives its own).
    CFileListView(CDrawingList& list, CDrawingSelection& selection, QWidget* parent = nullptr,
                  QThreadPool* pool = nullptr);
    ~CFileListView() override;

    // Rows again from the drawing list (already built): every selection byte cleared, the
    // current file selected and focused, the information columns asked of the workers.
    void Fill(const tagLISTSETTINGS& settings);
    void SetListStyle(int style);
    int GetListStyle() const;
    // The bands of the look; officeLook: looks 5 to 8 give the list style the alternate colour.
    void SetRowColours(const tabLOOKCOLOURS& colours, bool officeLook = false);
    void SelectAll();
    // The rows' selection shown again from the drawing list's bytes, after the window changed
    // them (a refresh that keeps the selection of the files still there).
    void MirrorSelection();
    // The "List_Width" values: those of the first fill, each changed by a resize of its column
    // (so the information columns stay -1, sharing the width, until the user sizes them).
    std::array<int32_t, kFileListColumns> GetColumnWidths() const;
    int GetSortedColumn() const { return m_sort.GetSortedColumn(); }
    bool IsSortAscending() const { return m_sort.IsAscending(); }
    // text/uri-list and text of the selected paths, as a drag out carries them.
    std::unique_ptr<QMimeData> MakeDragData() const;

    CZuListCtrl* GetListCtrl() const { return m_pCtrl; }
    CFileListModel& GetModel() { return m_model; }
    CInfoProber& GetProber() { return m_prober; }

signals:
    // After the selection bytes and the counts changed (CDrawingSelection holds them).
    void selectionChanged();
    void commandRequested(int id);
    // hasSelection: menu 163; otherwise 183.
    void contextMenuRequested(bool hasSelection, const QPoint& global);
    // A header click that stores a new "Sort" value.
    void sortChanged(int sort);
    // A header end-track: the width to store for the column at once.
    void columnWidthChanged(int column, int width);
    // Rows dragged out were moved by the drop target: the folder should be read again.
    void filesMoved();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnHeaderClicked(int column);
    void OnKeyCommand(int key, Qt::KeyboardModifiers modifiers);
    void OnInfoReady(uint64_t generation, const std::vector<tagPROBERESULT>& results);
    // Sorts by the sort state, then mirrors the bytes again and keeps the current entry in view.
    void Resort();
    void FocusEntry(int entry);
    void BuildColumns();
    QVariant IconFor(int entry);

    CDrawingList& m_list;
    CDrawingSelection& m_selection;
    CFileListModel m_model;
    CInfoProber m_prober;
    CZuListCtrl* m_pCtrl;
    CListSortState m_sort;
    bool m_bFilled = false;
    bool m_bColumnsBuilt = false;
    bool m_bMirroring = false;  // selection model changes that come from the bytes
    int m_nLastDivide = 32778;
    int m_nPendingInfo = 0;  // rows whose information has not come yet
    std::array<int32_t, kFileListColumns> m_arrStoredWidths{140, 80, 140, 54, 54, -1, -1};
    tabLOOKCOLOURS m_colours{};
    bool m_bOfficeLook = false;
    std::map<std::string, QIcon> m_mapIcons;  // by lower-case extension
};
