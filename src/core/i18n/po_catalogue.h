#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// A GNU gettext PO catalogue as the launcher reads it: entries are found by the
// identifier in their reference comment or by their msgid.
class PoCatalogue {
public:
    // Empty when the text is not a well-formed catalogue.
    static std::optional<PoCatalogue> parse(const QByteArray& content);
    // Empty when the file is missing, unreadable or malformed.
    static std::optional<PoCatalogue> load(const QString& fileName);

    // The translation of the text with this key and English value, or empty
    // when the English value stays.
    std::optional<QString> translate(const QString& key, const QString& english) const;

    struct Entry {
        QString msgstr;
        bool usable = true; // neither "fuzzy" nor "badformat"
    };

private:
    QHash<QString, Entry> m_byIdentifier; // lower-case identifier, ":" read as "."
    QHash<QString, Entry> m_byMsgid;
};
