// Answers the modal windows that a command opens while a widget test waits: each new modal
// window goes to the next step in order; message boxes have their texts recorded, and a window
// beyond the steps is closed (a message box by its default button, a dialog rejected).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

class CModalAnswers : public QObject {
public:
    using FStep = std::function<void(QWidget*)>;

    explicit CModalAnswers(std::vector<FStep> steps = {}) : m_vecSteps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &CModalAnswers::Poll);
        m_timer.start(20);
    }

    // A step that presses a button of a message box.
    static FStep Press(QMessageBox::StandardButton button)
    {
        return [button](QWidget* window) {
            if (auto* box = qobject_cast<QMessageBox*>(window))
                if (QAbstractButton* pressed = box->button(button))
                    pressed->click();
        };
    }

    const QStringList& GetTexts() const { return m_texts; }
    size_t GetAnswered() const { return m_nNext; }

private:
    void Poll()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || std::find(m_vecSeen.begin(), m_vecSeen.end(), window) != m_vecSeen.end())
            return;
        m_vecSeen.emplace_back(window);
        if (auto* box = qobject_cast<QMessageBox*>(window))
            m_texts << box->text();
        // Asynchronously, so that a step may open a nested modal window of its own.
        QTimer::singleShot(0, window, [this, window] {
            if (m_nNext < m_vecSteps.size()) {
                m_vecSteps[m_nNext++](window);
                // A step that failed half-way leaves its window open: it is closed, so that the
                // test fails rather than waits.
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                    dialog->reject();
            } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
                box->defaultButton() ? box->defaultButton()->click() : box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(window)) {
                dialog->reject();
            }
        });
    }

    std::vector<FStep> m_vecSteps;
    size_t m_nNext = 0;
    QStringList m_texts;
    std::vector<QPointer<QWidget>> m_vecSeen;  // a window comes back once a message over it closed
    QTimer m_timer;
};
