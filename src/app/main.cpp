#include "app/program_arguments.h"
#include "app/system_setup.h"
#include "core/i18n/language_detection.h"
#include "core/i18n/po_catalogue.h"
#include "core/i18n/toolkit_translation.h"
#include "core/i18n/translatable_texts.h"
#include "core/startup/command_line.h"
#include "gui/controller/controller_source.h"
#include "gui/controller_navigation.h"
#include "gui/embedded_pictures.h"
#include "gui/error_dialog.h"
#include "gui/launcher_application.h"
#include "gui/launcher_window.h"

#include <QDir>
#include <QTranslator>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    // Every argument but the program's name belongs to the launcher or the
    // engine; the toolkit must not take any for itself.
    const QStringList arguments = programArguments(argc, argv);
    CommandLine commandLine = parseCommandLine(arguments);
    if (commandLine.launcherLanguage.isEmpty())
        commandLine.launcherLanguage = detectLauncherLanguage();
    if (reportMissingDisplay(commandLine.launcherLanguage))
        return EXIT_FAILURE;
    prepareToolkitForThisSystem();
    int toolkitArgc = 1;
    const auto application = [&] {
        const UnreachableDisplayReport report(commandLine.launcherLanguage);
        return std::make_unique<LauncherApplication>(toolkitArgc, argv);
    }();
    startDecodingEmbeddedPictures();

    // Every relative name of the launcher refers to its own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    TranslatableTexts texts;
    if (const auto catalogue = PoCatalogue::load(catalogueFileName(commandLine.launcherLanguage)))
        texts.applyCatalogue(*catalogue);
    setLauncherTexts(texts);
    QTranslator toolkitTranslation;
    if (loadToolkitTranslation(toolkitTranslation,
                               toolkitTranslationFileName(commandLine.launcherLanguage)))
        QCoreApplication::installTranslator(&toolkitTranslation);

    // "End program" before the event loop runs leaves from here, through
    // finishProgram() as every end does.
    // Controllers connected later are seen too; the source reads them while
    // the event loop runs, and while an error raised in making the window is shown.
    ControllerSource controllers;
    ControllerNavigation navigation(controllers, texts);
    try {
        LauncherWindow window(commandLine, texts);
        navigation.setLauncherWindow(&window);
        applyApplicationIcon();
        window.show();
        const int exitCode = programEnding() ? EXIT_FAILURE : application->exec();
        // Taken down, the window hands on the focus as it hides: the
        // navigation must not follow it into a window half destroyed.
        navigation.setLauncherWindow(nullptr);
        return finishProgram(exitCode);
    } catch (const ProgramEnding&) {
        return finishProgram(EXIT_FAILURE);
    }
}
