#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// An INI file as the launcher reads and rewrites it: names compare without
// regard to case, values lose one outer pair of matching quotes when read, and
// everything the launcher does not touch (comments, other sections and keys)
// is written back, with every byte it holds, UTF-8 or not.
class IniDocument {
public:
    // A line of a section: a key and its value, or, with an empty key, a line
    // kept as written (a comment, a line without "=").
    struct Entry {
        QString key;
        QString value;
        bool operator==(const Entry&) const = default;
    };

    static IniDocument parse(const QByteArray& content);

    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the key's value in place, or adds the key at the end of its
    // section, or the section at the end of the document.
    void setValue(const QString& section, const QString& key, const QString& value);
    // How many sections have that name; the others read and write the first.
    qsizetype sectionCount(const QString& section) const;
    // The section's lines in order, values as value() reads them; none for a
    // missing section.
    QList<Entry> entries(const QString& section) const;
    // The section's lines become `entries`, where it stands, or the section is
    // added at the end; without entries it is removed.
    void replaceSection(const QString& section, const QList<Entry>& entries);

    // Headers, "key=value" lines and comments, CR LF line ends, one empty line
    // between two sections.
    QByteArray toBytes() const;

private:
    struct Line {
        QString key;  // empty for a comment or another line kept as written
        QString text; // the raw value of a key, else the whole line
    };
    struct Section {
        QString name;
        QList<Line> lines;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    QList<QString> m_preamble; // lines before the first section
    QList<Section> m_sections;
};
