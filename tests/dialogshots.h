// For the dialogs' widget tests: the application font the window uses, a screenshot of a dialog
// under /tmp/zumira6-dialogs named with the scale factor (run again with QT_SCALE_FACTOR=2), and
// the check that no label, button or box cuts its text.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QWidget>

inline void UseApplicationFont()
{
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
}

inline QString ShotPath(const QString& name)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/zumira6-dialogs");
    QDir().mkpath(folder);
    const QString scale = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? QStringLiteral("1")
                                                                           : qEnvironmentVariable("QT_SCALE_FACTOR");
    return folder + QLatin1Char('/') + name + QStringLiteral("-x") + scale + QStringLiteral(".png");
}

// Shows the dialog at its own size, saves its picture and checks that every visible text fits.
inline void ShootDialog(QWidget& dialog, const QString& name)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(ShotPath(name))) << name.toStdString();
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const bool texted = qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)
                            || qobject_cast<const QComboBox*>(widget);
        if (texted) {
            EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
                << name.toStdString() << ": " << widget->metaObject()->className() << " cut";
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            EXPECT_GE(group->width(), group->fontMetrics().horizontalAdvance(group->title()))
                << name.toStdString() << ": group " << group->title().toStdString();
        }
    }
}
