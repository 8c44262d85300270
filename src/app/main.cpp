#include "app/command_line.h"
#include "app/language_detection.h"
#include "app/launcher_application.h"
#include "app/po_catalogue.h"
#include "app/translatable_texts.h"
#include "window/embedded_pictures.h"
#include "window/tform1.h"

#include <QDir>

int main(int argc, char** argv)
{
    // Every argument but the program's name belongs to the launcher or the
    // engine; the toolkit must not take any for itself.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    int toolkitArgc = 1;
    LauncherApplication application(toolkitArgc, argv);
    startDecodingEmbeddedPictures();

    // Every relative name of the launcher refers to its own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    CommandLine commandLine = parseCommandLine(arguments);
    if (commandLine.launcherLanguage.isEmpty())
        commandLine.launcherLanguage = detectLauncherLanguage();

    TranslatableTexts texts;
    if (const auto catalogue = PoCatalogue::load(catalogueFileName(commandLine.launcherLanguage)))
        texts.applyCatalogue(*catalogue);

    TForm1 form(commandLine, texts);
    applyApplicationIcon();
    form.show();
    return application.exec();
}
