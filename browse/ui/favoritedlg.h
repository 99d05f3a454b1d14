// "お気に入りの整理": the favorites in a list with remove, move up, move down and sort by name;
// a double click chooses one. The dialog works on its own copy, which the caller takes back.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "browse/folderlists.h"

class QListWidget;
class QPushButton;

class CFavoriteDlg : public QDialog {
    Q_OBJECT
public:
    CFavoriteDlg(std::vector<std::string> favorites, tagDISPLAYPAIRS pairs, QWidget* parent = nullptr);

    const std::vector<std::string>& GetFavorites() const { return m_vecFavorites; }
    // The entry chosen by double click; -1 when none was.
    int GetChosen() const { return m_nChosen; }
    QListWidget* GetList() const { return m_pList; }

private:
    void Refill(int select);
    void UpdateButtons();
    void OnRemove();
    void OnMove(int step);
    void OnSort();
    void OnChosen();

    std::vector<std::string> m_vecFavorites;
    tagDISPLAYPAIRS m_pairs;
    int m_nChosen = -1;
    QListWidget* m_pList = nullptr;
    QPushButton* m_pRemove = nullptr;
    QPushButton* m_pUp = nullptr;
    QPushButton* m_pDown = nullptr;
    QPushButton* m_pSort = nullptr;
};
