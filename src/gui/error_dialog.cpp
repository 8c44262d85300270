#include "gui/error_dialog.h"

#include "core/i18n/translatable_texts.h"
#include "core/launcher_error.h"
#include "gui/embedded_pictures.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace {

bool& endChosen()
{
    static bool chosen = false;
    return chosen;
}

} // namespace

bool programEnding()
{
    return endChosen();
}

void reportError(const QString& message)
{
    if (endChosen())
        throw ProgramEnding();
    const TranslatableTexts& texts = launcherTexts();
    applyApplicationIcon();
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message);
    box.setObjectName(QStringLiteral("errorDialog"));
    // Messages quote file names and texts from files, never markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* goOn = box.addButton(texts[TextId::errorContinue], QMessageBox::AcceptRole);
    box.addButton(texts[TextId::errorEndProgram], QMessageBox::DestructiveRole);
    box.setDefaultButton(goOn);
    box.exec();
    if (box.clickedButton() == goOn)
        return;
    endChosen() = true;
    // Ends every event loop that runs and keeps new ones from running; the
    // program then leaves through main(), where it ends as after Exit.
    QCoreApplication::exit(EXIT_FAILURE);
    throw ProgramEnding();
}

void reportErrors(const QStringList& messages)
{
    if (!messages.isEmpty())
        reportError(messages.join(u'\n'));
}

void runReportingErrors(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(QString::fromStdString(error.what()));
    }
}

void runHandler(const std::function<void()>& handler)
{
    try {
        runReportingErrors(handler);
    } catch (const ProgramEnding&) {
        // The event loop ends the program once this handler has returned.
    }
}
