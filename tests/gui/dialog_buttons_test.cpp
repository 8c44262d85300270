/*
 * Checks that the buttons of message boxes, button boxes and the launcher's own dialogs show text
 * without icons. Dialogs the test can build are shown without blocking and inspected directly. The
 * error dialog is created inside reportError(), so a timer inspects it from within its own modal
 * event loop and then closes it.
 */
#include "core/i18n/translatable_texts.h"
#include "gui/addon_set_name_dialog.h"
#include "gui/error_dialog.h"
#include "support/qt_printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The buttons' icons, one entry per button that has one.
QStringList iconsOn(const QWidget& dialog)
{
    // Collecting the texts rather than a count lets a failure name the buttons that have an icon.
    QStringList found;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (!button->icon().isNull())
            found.append(button->text());
    return found;
}

TEST(DialogButtons, CarryTheirWordsAlone)
{
    QMessageBox question(QMessageBox::Question, "Vorthane Launcher", "Replace the set?",
                         QMessageBox::Yes | QMessageBox::No);
    QMessageBox notice(QMessageBox::Warning, "Vorthane Launcher", "Some addons are missing.",
                       QMessageBox::Ok | QMessageBox::Cancel);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Apply | QDialogButtonBox::Close);
    const TranslatableTexts texts;
    AddonSetNameDialog name(texts, "Winter", nullptr);
    for (auto [what, dialog] : {std::pair<const char*, QWidget*>{"a question", &question},
                                {"a notice", &notice},
                                {"a button box", &buttons},
                                {"the set's name", &name}}) {
        dialog->show();
        EXPECT_EQ(iconsOn(*dialog), QStringList()) << what;
        dialog->hide();
    }

    // Starts non-empty, so that the comparison at the end fails if the timer never finds the
    // dialog.
    QStringList onErrorDialog{"not looked at"};
    // Must be queued before reportError(), which blocks until the dialog is answered; the timer
    // then fires inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return; // the note above fails the test
        onErrorDialog = iconsOn(*box);
        // Closes the dialog; without it reportError() would not return.
        box->defaultButton()->click();
    });
    reportError("vor.exe: the game could not be started");
    EXPECT_EQ(onErrorDialog, QStringList()) << "the error dialog";
}

} // namespace
