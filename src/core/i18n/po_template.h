#pragma once

#include <QByteArray>

// The translation template: one entry per translatable text, its key as the
// reference and its English text as msgid. Translators start from it.
QByteArray poTemplate();
