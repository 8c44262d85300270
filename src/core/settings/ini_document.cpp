#include "core/settings/ini_document.h"

#include "core/text/byte_preserving_text.h"
#include "core/text/text_rules.h"

#include <algorithm>

namespace {

QString withoutOuterQuotes(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniDocument IniDocument::parse(const QByteArray& content)
{
    IniDocument document;
    for (const QString& rawLine : splitTextLines(decodeKeepingBytes(content))) {
        const QString line = trimControlAndBlank(rawLine);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            document.m_sections.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        if (document.m_sections.isEmpty()) {
            document.m_preamble.append(line);
            continue;
        }
        QList<Line>& lines = document.m_sections.back().lines;
        const qsizetype equals = line.indexOf(u'=');
        const QString key = trimControlAndBlank(line.left(equals));
        if (line.startsWith(u';') || equals < 0 || key.isEmpty())
            lines.append({{}, line});
        else
            lines.append({key, trimControlAndBlank(line.mid(equals + 1))});
    }
    return document;
}

IniDocument::Section* IniDocument::findSection(const QString& name)
{
    for (Section& section : m_sections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const
{
    return const_cast<IniDocument*>(this)->findSection(name);
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    if (const Section* found = findSection(section)) {
        for (const Line& line : found->lines) {
            if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0)
                return withoutOuterQuotes(line.text);
        }
    }
    return std::nullopt;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    Section* found = findSection(section);
    if (!found) {
        m_sections.append({section, {}});
        found = &m_sections.back();
    }
    for (Line& line : found->lines) {
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0) {
            line.text = value;
            return;
        }
    }
    found->lines.append({key, value});
}

qsizetype IniDocument::sectionCount(const QString& section) const
{
    return std::count_if(m_sections.begin(), m_sections.end(), [&](const Section& found) {
        return found.name.compare(section, Qt::CaseInsensitive) == 0;
    });
}

QList<IniDocument::Entry> IniDocument::entries(const QString& section) const
{
    QList<Entry> result;
    if (const Section* found = findSection(section)) {
        for (const Line& line : found->lines)
            result.append(
                {line.key, line.key.isEmpty() ? line.text : withoutOuterQuotes(line.text)});
    }
    return result;
}

void IniDocument::replaceSection(const QString& section, const QList<Entry>& entries)
{
    QList<Line> lines;
    for (const Entry& entry : entries)
        lines.append({entry.key, entry.value});
    Section* found = findSection(section);
    if (lines.isEmpty()) {
        if (found)
            m_sections.removeAt(found - m_sections.data());
    } else if (found) {
        found->lines = lines;
    } else {
        m_sections.append({section, lines});
    }
}

QByteArray IniDocument::toBytes() const
{
    QString text;
    for (const QString& line : m_preamble)
        text += line + QStringLiteral("\r\n");
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (i > 0 || !m_preamble.isEmpty())
            text += QStringLiteral("\r\n");
        text += u'[' + m_sections[i].name + QStringLiteral("]\r\n");
        for (const Line& line : m_sections[i].lines)
            text += (line.key.isEmpty() ? line.text : line.key + u'=' + line.text) +
                    QStringLiteral("\r\n");
    }
    return encodeKeepingBytes(text);
}
