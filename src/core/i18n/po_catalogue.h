#pragma once

#include "core/i18n/plural_rule.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The forms of a text that counts, and the rule that picks one for a number.
struct PluralTranslation {
    QStringList forms;
    PluralRule rule;
};

// A GNU gettext PO catalogue as the launcher reads it: entries are found by the
// identifier in their reference comment or by their msgid.
class PoCatalogue {
public:
    // An entry left out because it is malformed: the line (counting from 1)
    // where the fault shows, and why.
    struct DroppedEntry {
        qsizetype line = 0;
        QString reason;
        friend bool operator==(const DroppedEntry&, const DroppedEntry&) = default;
    };

    // Every well-formed entry of the text; each malformed entry is left out on
    // its own and listed in `dropped`, so that one typo costs one text.
    static PoCatalogue parse(const QByteArray& content, QList<DroppedEntry>& dropped);
    // The catalogue only when no entry had to be left out.
    static std::optional<PoCatalogue> parse(const QByteArray& content);
    // Empty when the name is empty or the file is missing or unreadable. Each
    // dropped entry is named on standard error as "file:line: entry dropped: reason".
    static std::optional<PoCatalogue> load(const QString& fileName);

    // The translation of the text with this key and English value, or empty
    // when the English value stays.
    std::optional<QString> translate(const QString& key, const QString& english) const;
    // The plural forms of the text with this key and English singular: only
    // when the header's Plural-Forms is readable and the entry fills every
    // form it names.
    std::optional<PluralTranslation> translatePlural(const QString& key,
                                                     const QString& english) const;

    struct Entry {
        QString msgstr;
        QStringList forms;  // msgstr[0], msgstr[1], ...; empty without plural forms
        bool usable = true; // neither "fuzzy" nor "badformat"
    };

private:
    const Entry* find(const QString& key, const QString& english) const;

    std::optional<PluralRule> m_pluralRule;
    QHash<QString, Entry> m_byIdentifier; // lower-case identifier, ":" read as "."
    QHash<QString, Entry> m_byMsgid;
};
