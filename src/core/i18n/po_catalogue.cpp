#include "core/i18n/po_catalogue.h"

#include <QFile>

#include <cstdio>

namespace {

// A fault in the entry being read, with a short reason for the translator.
struct MalformedEntry {
    const char* reason;
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads one C-quoted string that must make up the rest of `text`.
QByteArray unquote(QByteArray text)
{
    text = text.trimmed();
    if (text.isEmpty() || text.front() != '"')
        throw MalformedEntry{"string expected"};
    QByteArray result;
    qsizetype i = 1;
    for (;;) {
        if (i >= text.size())
            throw MalformedEntry{"unterminated string"};
        const char c = text[i++];
        if (c == '"')
            break;
        if (c != '\\') {
            result.append(c);
            continue;
        }
        if (i >= text.size())
            throw MalformedEntry{"unterminated string"};
        const char e = text[i++];
        switch (e) {
        case 'n':
            result.append('\n');
            break;
        case 't':
            result.append('\t');
            break;
        case 'r':
            result.append('\r');
            break;
        case 'a':
            result.append('\a');
            break;
        case 'b':
            result.append('\b');
            break;
        case 'f':
            result.append('\f');
            break;
        case 'v':
            result.append('\v');
            break;
        case '\\':
        case '"':
        case '\'':
        case '?':
            result.append(e);
            break;
        case 'x': {
            int value = 0;
            int digits = 0;
            while (i < text.size() && hexValue(text[i]) >= 0) {
                value = (value * 16 + hexValue(text[i++])) & 0xFF;
                ++digits;
            }
            if (digits == 0)
                throw MalformedEntry{"bad escape sequence"};
            result.append(char(value));
            break;
        }
        default:
            if (e < '0' || e > '7')
                throw MalformedEntry{"bad escape sequence"};
            int value = e - '0';
            for (int digits = 1; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7';
                 ++digits)
                value = value * 8 + (text[i++] - '0');
            result.append(char(value & 0xFF));
        }
    }
    if (i != text.size())
        throw MalformedEntry{"text after the closing quote"};
    return result;
}

// The word a keyword line starts with ("msgid", "msgstr[0]", ...).
QByteArray keywordOf(const QByteArray& line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '"')
        ++end;
    return line.left(end);
}

bool isMsgstr(const QByteArray& keyword)
{
    return keyword == "msgstr" || keyword.startsWith("msgstr[");
}

// The number in "msgstr[N]"; -1 when there is none.
int formIndexOf(const QByteArray& keyword)
{
    if (!keyword.startsWith("msgstr[") || !keyword.endsWith(']'))
        return -1;
    bool ok = false;
    const int index = keyword.mid(7, keyword.size() - 8).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

struct PendingEntry {
    bool begun = false; // a comment, msgctxt or msgid has been read
    qsizetype msgidLine = 0;
    QByteArray identifier;
    bool fuzzy = false;
    bool badformat = false;
    std::optional<QByteArray> msgid;
    std::optional<QByteArray> msgstr;
    QList<QByteArray> forms;         // msgstr[0], msgstr[1], ... of an entry with plural forms
    QByteArray* continued = nullptr; // the string that a following "..." line extends
};

} // namespace

PoCatalogue PoCatalogue::parse(const QByteArray& content, QList<DroppedEntry>& dropped)
{
    PoCatalogue catalogue;
    PendingEntry entry;
    // Context and msgid_plural are read for well-formedness only: the launcher's
    // texts have no context, and their plural forms are found by the msgid.
    QByteArray unused;
    enum class Skipping { no, toMsgstr, pastMsgstr } skipping = Skipping::no;

    const auto drop = [&](qsizetype line, const char* reason) {
        dropped.append({line, QString::fromLatin1(reason)});
        entry = PendingEntry{};
    };
    const auto finish = [&] {
        if (entry.msgid && !entry.msgstr)
            return drop(entry.msgidLine, "msgid without msgstr");
        if (entry.msgid) {
            QStringList forms;
            for (const QByteArray& form : entry.forms)
                forms.append(QString::fromUtf8(form));
            // msgstr[0]'s continuation lines went into its form.
            const Entry value{forms.isEmpty() ? QString::fromUtf8(*entry.msgstr) : forms.first(),
                              forms, !entry.fuzzy && !entry.badformat};
            if (!entry.identifier.isEmpty()) {
                QString identifier = QString::fromUtf8(entry.identifier).toLower();
                identifier.replace(u':', u'.');
                catalogue.m_byIdentifier.insert(identifier, value);
            }
            catalogue.m_byMsgid.insert(QString::fromUtf8(*entry.msgid), value);
        }
        entry = PendingEntry{};
    };

    // Editors that save UTF-8 with a byte order mark put it before the first line.
    const QByteArray text = content.startsWith("\xEF\xBB\xBF") ? content.mid(3) : content;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const qsizetype lineNumber = index + 1;
        const QByteArray line = lines[index].trimmed();
        const QByteArray keyword = keywordOf(line);
        // After a fault the rest of the broken entry is skipped with it. Reading
        // resumes at a blank line or a comment, or at a msgctxt or msgid once the
        // broken entry's msgstr is behind: before that, they are still its own.
        if (skipping != Skipping::no) {
            if (isMsgstr(keyword))
                skipping = Skipping::pastMsgstr;
            const bool beginsEntry = keyword == "msgctxt" || keyword == "msgid";
            if (!line.isEmpty() && !line.startsWith('#') &&
                !(beginsEntry && skipping == Skipping::pastMsgstr))
                continue;
            skipping = Skipping::no;
        }
        try {
            if (line.isEmpty()) {
                finish();
                continue;
            }
            if (line.startsWith('#')) {
                // Comments begin an entry, so a msgid without msgstr before them
                // is dropped alone and their flags stay with the entry they precede.
                if (entry.msgstr)
                    finish();
                else if (entry.msgid)
                    drop(entry.msgidLine, "msgid without msgstr");
                entry.begun = true;
                entry.continued = nullptr;
                if (line.startsWith("#:")) {
                    if (entry.identifier.isEmpty())
                        entry.identifier = line.mid(line.size() > 2 && line[2] == ' ' ? 3 : 2);
                } else if (line.startsWith("#,")) {
                    for (QByteArray flag : line.mid(2).split(',')) {
                        flag = flag.trimmed();
                        entry.fuzzy |= flag == "fuzzy";
                        entry.badformat |= flag == "badformat";
                    }
                }
                continue;
            }
            if (line.startsWith('"')) {
                if (!entry.continued)
                    throw MalformedEntry{"string without a keyword"};
                entry.continued->append(unquote(line));
                continue;
            }
            if (keyword == "msgctxt" || keyword == "msgid") {
                if (entry.msgstr)
                    finish();
                // A new msgid begins a new entry, so a missing msgstr costs only
                // the entry that lacks it.
                if (entry.msgid)
                    drop(entry.msgidLine, "msgid without msgstr");
                entry.begun = true;
                const QByteArray string = unquote(line.mid(keyword.size()));
                if (keyword == "msgid") {
                    entry.msgidLine = lineNumber;
                    entry.msgid = string;
                    entry.continued = &*entry.msgid;
                } else {
                    unused = string;
                    entry.continued = &unused;
                }
            } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
                if (!entry.msgid)
                    throw MalformedEntry{"msgstr without msgid"};
                if (entry.msgstr)
                    throw MalformedEntry{"msgstr repeated"};
                entry.msgstr = unquote(line.mid(keyword.size()));
                if (keyword == "msgstr") {
                    entry.continued = &*entry.msgstr;
                } else {
                    entry.forms.append(*entry.msgstr);
                    entry.continued = &entry.forms.last();
                }
            } else if (keyword.startsWith("msgstr[")) {
                if (!entry.msgstr)
                    throw MalformedEntry{"plural msgstr without msgstr[0]"};
                if (formIndexOf(keyword) != entry.forms.size())
                    throw MalformedEntry{"plural msgstr out of order"};
                entry.forms.append(unquote(line.mid(keyword.size())));
                entry.continued = &entry.forms.last();
            } else if (keyword == "msgid_plural") {
                unused = unquote(line.mid(keyword.size()));
                entry.continued = &unused;
            } else {
                // A line that belongs to no entry: a complete entry before it stays.
                if (entry.msgstr)
                    finish();
                throw MalformedEntry{"unknown keyword"};
            }
        } catch (const MalformedEntry& fault) {
            const bool msgstrAhead = entry.begun && !entry.msgstr && !isMsgstr(keyword);
            drop(lineNumber, fault.reason);
            skipping = msgstrAhead ? Skipping::toMsgstr : Skipping::pastMsgstr;
        }
    }
    finish();
    if (const auto header = catalogue.m_byMsgid.constFind(QString());
        header != catalogue.m_byMsgid.cend())
        catalogue.m_pluralRule = PluralRule::fromHeader(header->msgstr.toUtf8());
    return catalogue;
}

std::optional<PoCatalogue> PoCatalogue::parse(const QByteArray& content)
{
    QList<DroppedEntry> dropped;
    PoCatalogue catalogue = parse(content, dropped);
    if (!dropped.isEmpty())
        return std::nullopt;
    return catalogue;
}

std::optional<PoCatalogue> PoCatalogue::load(const QString& fileName)
{
    // An empty name means "no language", not a file to look for.
    if (fileName.isEmpty())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<DroppedEntry> dropped;
    PoCatalogue catalogue = parse(file.readAll(), dropped);
    // The launcher has no other channel to tell a translator why a text stays English.
    for (const DroppedEntry& entry : dropped)
        std::fprintf(stderr, "%s:%lld: entry dropped: %s\n", qPrintable(fileName),
                     static_cast<long long>(entry.line), qPrintable(entry.reason));
    return catalogue;
}

const PoCatalogue::Entry* PoCatalogue::find(const QString& key, const QString& english) const
{
    auto found = m_byIdentifier.constFind(key.toLower());
    if (found == m_byIdentifier.cend()) {
        found = m_byMsgid.constFind(english);
        if (found == m_byMsgid.cend())
            return nullptr;
    }
    return found->usable ? &*found : nullptr;
}

std::optional<QString> PoCatalogue::translate(const QString& key, const QString& english) const
{
    const Entry* found = find(key, english);
    if (!found || found->msgstr.isEmpty())
        return std::nullopt;
    return found->msgstr;
}

std::optional<PluralTranslation> PoCatalogue::translatePlural(const QString& key,
                                                              const QString& english) const
{
    const Entry* found = find(key, english);
    // All forms or none: a number must never read in two languages.
    if (!found || !m_pluralRule || found->forms.size() != m_pluralRule->formCount() ||
        found->forms.contains(QString()))
        return std::nullopt;
    return PluralTranslation{found->forms, *m_pluralRule};
}
