// The toolbar "標準": its buttons in the order of the toolbar resource, the file kind box and
// the file box in place of their buttons, and the right-click command of the kind box.
#pragma once

#include <QComboBox>
#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

#include "app/kindtable.h"

class CZuToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CZuToolBar(QWidget* parent = nullptr);

    // Places the buttons; actionFor gives the action of a command.
    void Build(const std::function<QAction*(int)>& actionFor);
    void SetLargeIcons(bool large);
    bool HasLargeIcons() const;

    // Kind box: every row's display name; the row of index selected.
    void FillKinds(const CKindTable& kinds);
    void SelectKindEntry(int row);
    int GetKindEntry() const;
    // File box: the names of the drawing list.
    void ClearFiles();
    void SetFiles(const std::vector<std::string>& names);
    // Selects the name; its index, or -1 when it is not in the box.
    int SelectFile(const std::string& name);
    QComboBox* GetKindBox() const { return m_pKindBox; }
    QComboBox* GetFileBox() const { return m_pFileBox; }
    // The widget of a button, for placing its menu; null when the button is not on the bar.
    QWidget* GetButtonWidget(int id) const;

signals:
    void kindChosen(int row);
    void fileChosen(int index);
    void commandRequested(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* MakeKindBox();
    QComboBox* MakeFileBox();
    void SizeKindBox();

    QComboBox* m_pKindBox = nullptr;
    QComboBox* m_pFileBox = nullptr;
    int m_nKindButtonIndex = -1;
    std::function<QAction*(int)> m_actionFor;
};
