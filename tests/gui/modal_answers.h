#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Answers the modal windows that open, one after the other, as a player
// would, and notes which opened and what each said.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget&)>;

    explicit ModalAnswers(QList<Answer> answers)
        : m_answers(std::move(answers))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_answered || m_answers.isEmpty())
                return;
            m_answered = modal;
            opened.append(modal->objectName());
            if (const auto* box = qobject_cast<QMessageBox*>(modal))
                said.append(box->text());
            m_answers.takeFirst()(*modal);
        });
        m_poll.start(10);
    }

    QStringList opened;
    QStringList said;

private:
    QList<Answer> m_answers;
    QPointer<QWidget> m_answered;
    QTimer m_poll;
};

// Types the name into the name dialog and presses Return.
inline ModalAnswers::Answer typeName(const QString& name)
{
    return [name](QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("edtAddonSetName");
        ASSERT_NE(edit, nullptr) << dialog.objectName().toStdString();
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

inline ModalAnswers::Answer press(QMessageBox::StandardButton button)
{
    return [button](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr) << dialog.objectName().toStdString();
        box->button(button)->click();
    };
}

// The error dialog's "Continue", or the one button of a message.
inline void goOn(QWidget& dialog)
{
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_NE(box, nullptr);
    box->defaultButton() ? box->defaultButton()->click() : box->accept();
}
