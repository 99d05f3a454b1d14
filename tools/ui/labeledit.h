// Editing a row's label in place, as the file list's rename does: an edit over the name cell
// that ends with Enter or when it loses the focus, and is cancelled by Escape. The row itself
// never takes the typed text; whoever listens renames the file and fills the list again.
#pragma once

#include <QLineEdit>
#include <QPersistentModelIndex>

class QAbstractItemView;

class CLabelEdit : public QLineEdit {
    Q_OBJECT
public:
    // Opens over index's cell in view, holding text, all of it selected, with the focus.
    CLabelEdit(QAbstractItemView* view, const QModelIndex& index, const QString& text);

signals:
    // Once: the typed text, or nothing when cancelled.
    void finished(const QString& text, bool accepted);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Finish(bool accepted);

    bool m_bFinished = false;
};
