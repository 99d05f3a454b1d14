// The in-place label edit.
#include "tools/ui/labeledit.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kMinWidth = 200;  // a narrow name column still shows a long name while it is typed
constexpr int kIconGap = 4;

}  // namespace

CLabelEdit::CLabelEdit(QAbstractItemView* view, const QModelIndex& index, const QString& text)
    : QLineEdit(text, view->viewport())
{
    setObjectName(QStringLiteral("LabelEdit"));
    // The edit starts after the row's icon, which stays visible, as the name's own box does.
    QRect cell = view->visualRect(index);
    if (index.data(Qt::DecorationRole).isValid()) {
        const QSize icon = view->iconSize().isValid() ? view->iconSize()
                                                      : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize), 0);
        cell.setLeft(cell.left() + icon.width() + kIconGap);
    }
    setGeometry(cell.left(), cell.top() - 2, std::max(cell.width(), kMinWidth), cell.height() + 4);
    setFrame(true);
    show();
    setFocus();
    selectAll();
}

void CLabelEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Finish(true);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Finish(false);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CLabelEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A message box that a rename shows takes the focus after the edit has finished.
    if (!m_bFinished && event->reason() != Qt::PopupFocusReason)
        Finish(true);
}

void CLabelEdit::Finish(bool accepted)
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    hide();
    emit finished(text(), accepted);
    deleteLater();
}
