#include "core/addons/overlap_summary.h"

#include "core/text/text_rules.h"

namespace {

// The details show in a tooltip, which must fit on a screen and be laid out
// at once: at most this many findings, each with at most this many paths.
constexpr qsizetype listedFindings = 4;
constexpr qsizetype listedPaths = 8;

} // namespace

OverlapSummary summarizeOverlaps(const OverlapReport& report, const QStringList& titles,
                                 const TranslatableTexts& texts)
{
    const auto andMore = [&](qsizetype count) {
        return substituted(texts[TextId::overlapMore], u"%d", QString::number(count));
    };
    QStringList findings;
    QStringList details;
    for (const ArchiveOverlap& overlap : report.overlaps) {
        findings.append(
            substitutedInTurn(texts.counted(TextId::overlapReplaces, overlap.paths.size()),
                              {titles[overlap.later], QString::number(overlap.paths.size()),
                               titles[overlap.earlier]}));
        if (findings.size() > listedFindings)
            continue;
        details.append(findings.last());
        for (const QString& path : overlap.paths.mid(0, listedPaths))
            details.append(QStringLiteral("    ") + path);
        if (overlap.paths.size() > listedPaths)
            details.append(QStringLiteral("    ") +
                           andMore(overlap.paths.size() - listedPaths).trimmed());
    }
    for (int archive : report.unreadable) {
        findings.append(substituted(texts[TextId::overlapUnreadable], u"%s", titles[archive]));
        if (findings.size() <= listedFindings)
            details.append(findings.last());
    }
    if (findings.isEmpty())
        return {};
    if (findings.size() > listedFindings)
        details.append(andMore(findings.size() - listedFindings).trimmed());
    QString line = findings.first();
    if (findings.size() > 1)
        line += andMore(findings.size() - 1);
    return {line, details.join(u'\n')};
}
