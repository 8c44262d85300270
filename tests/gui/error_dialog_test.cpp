#include "core/i18n/po_catalogue.h"
#include "core/i18n/translatable_texts.h"
#include "gui/error_dialog.h"
#include "support/qt_printing.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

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

class ErrorDialogTest : public testing::Test {
protected:
    void TearDown() override { translateErrorDialog(TranslatableTexts()); }
};

TEST_F(ErrorDialogTest, ButtonsSpeakTheCataloguesLanguage)
{
    const ShownDialog english = reportAndGoOn("vor.exe: the game could not be started");
    EXPECT_EQ(english.text, "vor.exe: the game could not be started");
    EXPECT_EQ(english.buttons.size(), 2);
    EXPECT_TRUE(english.buttons.contains("Continue") && english.buttons.contains("End program"))
        << english.buttons.join(", ").toStdString();
    EXPECT_EQ(english.defaultButton, "Continue");

    const auto catalogue = PoCatalogue::load(QStringLiteral(LANGUAGE_DIR) +
                                             QStringLiteral("/Vorthane - Launcher.de.po"));
    ASSERT_TRUE(catalogue);
    TranslatableTexts texts;
    texts.applyCatalogue(*catalogue);
    translateErrorDialog(texts);
    const ShownDialog german = reportAndGoOn("vor.exe: the game could not be started");
    EXPECT_EQ(german.buttons.size(), 2);
    EXPECT_TRUE(german.buttons.contains("Fortfahren") &&
                german.buttons.contains("Programm beenden"))
        << german.buttons.join(", ").toStdString();
    EXPECT_EQ(german.defaultButton, "Fortfahren");
}

} // namespace
