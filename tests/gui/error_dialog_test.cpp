#include "core/i18n/translatable_texts.h"
#include "gui/error_dialog.h"
#include "support/qt_printing.h"
#include "support/shipped_texts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct ShownDialog {
    QString text;
    QStringList buttons; // in the order they were added
    QString defaultButton;
};

// Reports an error and answers the dialog with its default button, which goes on.
ShownDialog reportAndGoOn(const QString& message)
{
    ShownDialog shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!dialog)
            return; // the empty record fails the test
        shown.text = dialog->text();
        for (const QAbstractButton* button : dialog->buttons())
            shown.buttons.append(button->text());
        shown.defaultButton = dialog->defaultButton()->text();
        dialog->defaultButton()->click();
    });
    reportError(message);
    return shown;
}

using ErrorDialogTest = testing::Test;

TEST_F(ErrorDialogTest, ButtonsSpeakTheCataloguesLanguage)
{
    const ShownDialog english = reportAndGoOn("vor.exe: the game could not be started");
    EXPECT_EQ(english.text, "vor.exe: the game could not be started");
    EXPECT_EQ(english.buttons.size(), 2);
    EXPECT_TRUE(english.buttons.contains("Continue") && english.buttons.contains("End program"))
        << english.buttons.join(", ").toStdString();
    EXPECT_EQ(english.defaultButton, "Continue");

    const ProcessLanguage germanTexts("de");
    const ShownDialog german = reportAndGoOn("vor.exe: the game could not be started");
    EXPECT_EQ(german.buttons.size(), 2);
    EXPECT_TRUE(german.buttons.contains("Fortfahren") &&
                german.buttons.contains("Programm beenden"))
        << german.buttons.join(", ").toStdString();
    EXPECT_EQ(german.defaultButton, "Fortfahren");
}

// Inside the event loop, a handler reports an error and the player chooses
// "End program"; what happened is printed for the test, and the event loop's
// result is returned.
int endProgramInsideTheEventLoop()
{
    bool destroyed = false;
    bool wentOn = false;
    bool askedAgain = false;
    bool laterDialogWaited = false;
    QTimer::singleShot(0, [&] {
        runHandler([&] {
            const auto guard = qScopeGuard([&] { destroyed = true; });
            QTimer::singleShot(0, [] {
                auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                for (QAbstractButton* button :
                     dialog ? dialog->buttons() : QList<QAbstractButton*>())
                    if (button->text() == "End program")
                        button->click();
            });
            reportError("vor-launcher.ini: the settings file cannot be written");
            wentOn = true;
        });
        // Another handler that reports is stopped at once, and a dialog waits for no one.
        runHandler([&] {
            QTimer::singleShot(0,
                               [&] { askedAgain = QApplication::activeModalWidget() != nullptr; });
            reportError("vor.exe: the game could not be started");
        });
        QMessageBox later(QMessageBox::Information, "", "later");
        QTimer::singleShot(0, [&] {
            laterDialogWaited = true;
            later.reject();
        });
        later.exec();
    });
    const int result = QApplication::exec();
    std::fprintf(stderr, "destroyed=%d wentOn=%d askedAgain=%d laterDialogWaited=%d\n", destroyed,
                 wentOn, askedAgain, laterDialogWaited);
    return result;
}

// "End program" leaves through the event loop, with a failure: the handler
// goes no further, what it holds is destroyed, nothing waits for the player.
TEST_F(ErrorDialogTest, EndProgramLeavesThroughTheEventLoop)
{
    // A child process of its own: the end of the program cannot be taken back.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(endProgramInsideTheEventLoop()), testing::ExitedWithCode(EXIT_FAILURE),
                "destroyed=1 wentOn=0 askedAgain=0 laterDialogWaited=0");
}

} // namespace
