#pragma once

#include <QString>

class QTranslator;

// "language/qtbase_<code>.qm", relative to the launcher's folder: Qt's own
// translation of its standard wordings (dialog buttons, a text field's menu),
// shipped beside the catalogues under the same language code; empty for an
// empty code.
QString toolkitTranslationFileName(const QString& launcherLanguage);

// Loads exactly the file named, never a neighbour that Qt would fall back to
// ("qtbase_de.qm" for "qtbase_de_AT.qm"), so Qt speaks the language of the
// catalogue or none; false, leaving the translator empty, when there is none.
bool loadToolkitTranslation(QTranslator& translator, const QString& fileName);
