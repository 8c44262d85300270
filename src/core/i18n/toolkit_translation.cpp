#include "core/i18n/toolkit_translation.h"

#include <QFileInfo>
#include <QTranslator>

QString toolkitTranslationFileName(const QString& launcherLanguage)
{
    if (launcherLanguage.isEmpty())
        return {};
    return QStringLiteral("language/qtbase_") + launcherLanguage + QStringLiteral(".qm");
}

bool loadToolkitTranslation(QTranslator& translator, const QString& fileName)
{
    // Given an existing file's own name, QTranslator takes that file before
    // trying any shortened name.
    const QFileInfo file(fileName);
    return file.isFile() && translator.load(file.filePath());
}
