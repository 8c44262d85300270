#include "core/i18n/po_catalogue.h"

#include <QFile>

namespace {

class MalformedCatalogue {};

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
    if (text.size() < 2 || text.front() != '"')
        throw MalformedCatalogue{};
    QByteArray result;
    qsizetype i = 1;
    for (;;) {
        if (i >= text.size())
            throw MalformedCatalogue{};
        const char c = text[i++];
        if (c == '"')
            break;
        if (c != '\\') {
            result.append(c);
            continue;
        }
        if (i >= text.size())
            throw MalformedCatalogue{};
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
                throw MalformedCatalogue{};
            result.append(char(value));
            break;
        }
        default:
            if (e < '0' || e > '7')
                throw MalformedCatalogue{};
            int value = e - '0';
            for (int digits = 1; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7';
                 ++digits)
                value = value * 8 + (text[i++] - '0');
            result.append(char(value & 0xFF));
        }
    }
    if (i != text.size())
        throw MalformedCatalogue{};
    return result;
}

struct PendingEntry {
    QByteArray identifier;
    bool fuzzy = false;
    bool badformat = false;
    std::optional<QByteArray> msgid;
    std::optional<QByteArray> msgstr;
    QByteArray* continued = nullptr; // the string that a following "..." line extends
    bool hasContent() const
    {
        return msgid || msgstr || !identifier.isEmpty() || fuzzy || badformat;
    }
};

} // namespace

std::optional<PoCatalogue> PoCatalogue::parse(const QByteArray& content)
{
    PoCatalogue catalogue;
    PendingEntry entry;
    QByteArray msgctxt; // read for well-formedness; the launcher's texts have no context
    QByteArray plural;

    const auto flush = [&] {
        if (entry.msgid.has_value() != entry.msgstr.has_value())
            throw MalformedCatalogue{};
        if (entry.msgid) {
            const Entry value{QString::fromUtf8(*entry.msgstr), !entry.fuzzy && !entry.badformat};
            if (!entry.identifier.isEmpty()) {
                QString identifier = QString::fromUtf8(entry.identifier).toLower();
                identifier.replace(u':', u'.');
                catalogue.m_byIdentifier.insert(identifier, value);
            }
            catalogue.m_byMsgid.insert(QString::fromUtf8(*entry.msgid), value);
        }
        entry = PendingEntry{};
    };

    try {
        for (QByteArray line : content.split('\n')) {
            line = line.trimmed();
            if (line.isEmpty()) {
                flush();
                continue;
            }
            if (line.startsWith('#')) {
                if (entry.msgstr)
                    flush();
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
                    throw MalformedCatalogue{};
                entry.continued->append(unquote(line));
                continue;
            }
            const qsizetype space = line.indexOf(' ') < 0 ? line.indexOf('"') : line.indexOf(' ');
            if (space <= 0)
                throw MalformedCatalogue{};
            const QByteArray keyword = line.left(space);
            const QByteArray text = unquote(line.mid(space));
            if (keyword == "msgctxt" || keyword == "msgid") {
                if (entry.msgstr)
                    flush();
                if (keyword == "msgid") {
                    if (entry.msgid)
                        throw MalformedCatalogue{};
                    entry.msgid = text;
                    entry.continued = &*entry.msgid;
                } else {
                    msgctxt = text;
                    entry.continued = &msgctxt;
                }
            } else if (keyword == "msgid_plural") {
                plural = text;
                entry.continued = &plural;
            } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
                if (!entry.msgid || entry.msgstr)
                    throw MalformedCatalogue{};
                entry.msgstr = text;
                entry.continued = &*entry.msgstr;
            } else if (keyword.startsWith("msgstr[")) {
                if (!entry.msgstr)
                    throw MalformedCatalogue{};
                plural = text;
                entry.continued = &plural;
            } else {
                throw MalformedCatalogue{};
            }
        }
        flush();
    } catch (const MalformedCatalogue&) {
        return std::nullopt;
    }
    return catalogue;
}

std::optional<PoCatalogue> PoCatalogue::load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

std::optional<QString> PoCatalogue::translate(const QString& key, const QString& english) const
{
    auto found = m_byIdentifier.constFind(key.toLower());
    if (found == m_byIdentifier.cend()) {
        found = m_byMsgid.constFind(english);
        if (found == m_byMsgid.cend())
            return std::nullopt;
    }
    if (!found->usable || found->msgstr.isEmpty())
        return std::nullopt;
    return found->msgstr;
}
