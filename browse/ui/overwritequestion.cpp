// The overwrite question of the copies and moves that run on the workers.
#include "browse/ui/overwritequestion.h"

#include <QApplication>
#include <QMessageBox>

#include "browse/ui/folderitem.h"
#include "resources/messages.h"

// The parent comes as a QPointer, so its deletion while the call waits in the queue shows as null.
EOverwrite AskOverwriteFromWorker(QPointer<QWidget> parent, const std::string& target)
{
    // This answer stands when the lambda returns early or is not run at all.
    EOverwrite answer = EOverwrite::Cancel;
    // The worker's stack frame stays alive while the call blocks, so the lambda may capture target
    // and answer by reference.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            if (!parent)
                return;
            const QString text = QString::fromUtf8(kTextOverwriteQuestion).replace(QStringLiteral("%s"), FromBytes(target));
            // No is the default button, so a hasty Enter does not overwrite the file.
            const auto button = QMessageBox::question(
                parent, QString::fromUtf8(kTextOverwriteTitle), text,
                QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel,
                QMessageBox::No);
            // Escape or closing the box gives its Cancel button, which ends in the last branch.
            answer = button == QMessageBox::Yes        ? EOverwrite::Yes
                     : button == QMessageBox::YesToAll ? EOverwrite::YesAll
                     : button == QMessageBox::No       ? EOverwrite::No
                     : button == QMessageBox::NoToAll  ? EOverwrite::NoAll
                                                       : EOverwrite::Cancel;
        },
        Qt::BlockingQueuedConnection);
    return answer;
}
