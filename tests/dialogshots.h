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
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <map>
#include <vector>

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

// The access key of a text: the character after a single "&", upper-cased; 0 without one.
inline QChar AccessKeyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        ++i;
    }
    return QChar();
}

// Shows the dialog at its own size, saves its picture, checks that every visible text fits and
// that no two visible controls share an access key.
inline void ShootDialog(QWidget& dialog, const QString& name)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(ShotPath(name))) << name.toStdString();
    std::map<QChar, QString> keys;
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            text = box->title();
        if (const QChar key = AccessKeyOf(text); !key.isNull()) {
            const auto [it, fresh] = keys.emplace(key, text);
            EXPECT_TRUE(fresh) << name.toStdString() << ": " << text.toStdString() << " and "
                               << it->second.toStdString() << " share an access key";
        }
        const bool texted = qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)
                            || qobject_cast<const QComboBox*>(widget);
        if (texted) {
            EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
                << name.toStdString() << ": " << widget->metaObject()->className() << " cut";
        }
        // A list of choices shows them whole: no sideways scrolling.
        if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << name.toStdString() << ": a list scrolls sideways";
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            EXPECT_GE(group->width(), group->fontMetrics().horizontalAdvance(group->title()))
                << name.toStdString() << ": group " << group->title().toStdString();
        }
    }
}

// The widgets Tab visits from the first one, in order, until the chain comes round.
inline std::vector<QWidget*> FocusOrder(QWidget& dialog)
{
    std::vector<QWidget*> order;
    QWidget* first = nullptr;
    for (QWidget* w = dialog.nextInFocusChain(); w && w != &dialog && w != first; w = w->nextInFocusChain()) {
        if (!first)
            first = w;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            order.push_back(w);
    }
    return order;
}
