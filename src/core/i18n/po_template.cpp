#include "core/i18n/po_template.h"

#include "core/i18n/translatable_texts.h"

#include <QList>

namespace {

QByteArray quoted(const char* text)
{
    QByteArray escaped(text);
    escaped.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return '"' + escaped + '"';
}

} // namespace

QByteArray poTemplate()
{
    QByteArray po = "# Translation template of the Vorthane Launcher.\n"
                    "# Generated from the launcher's texts; do not edit by hand.\n"
                    "msgid \"\"\n"
                    "msgstr \"\"\n"
                    "\"Project-Id-Version: Vorthane Launcher\\n\"\n"
                    "\"MIME-Version: 1.0\\n\"\n"
                    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                    "\"Content-Transfer-Encoding: 8bit\\n\"\n"
                    "\"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n\"\n";
    for (const TextDefinition& definition : textDefinitions()) {
        const QByteArray english(definition.english);
        po += '\n';
        if (definition.translatorNote) {
            for (const QByteArray& line : QByteArray(definition.translatorNote).split('\n'))
                po += "#. " + line + '\n';
        }
        po += "#: " + QByteArray(definition.key) + '\n';
        if (english.contains("%d") || english.contains("%s"))
            po += "#, c-format\n";
        po += "msgid " + quoted(definition.english) + '\n';
        if (definition.englishPlural)
            po += "msgid_plural " + quoted(definition.englishPlural) +
                  "\nmsgstr[0] \"\"\nmsgstr[1] \"\"\n";
        else
            po += "msgstr \"\"\n";
    }
    return po;
}
