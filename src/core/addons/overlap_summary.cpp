#include "core/addons/overlap_summary.h"

#include "core/text/text_rules.h"

OverlapSummary summarizeOverlaps(const OverlapReport& report, const QStringList& titles,
                                 const TranslatableTexts& texts)
{
    QStringList findings;
    QStringList details;
    for (const ArchiveOverlap& overlap : report.overlaps) {
        findings.append(substitutedInTurn(texts[TextId::overlapReplaces],
                                          {titles[overlap.later], titles[overlap.earlier],
                                           QString::number(overlap.paths.size())}));
        details.append(findings.last());
        for (const QString& path : overlap.paths)
            details.append(QStringLiteral("    ") + path);
    }
    for (int archive : report.unreadable) {
        findings.append(substituted(texts[TextId::overlapUnreadable], u"%s", titles[archive]));
        details.append(findings.last());
    }
    if (findings.isEmpty())
        return {};
    QString line = findings.first();
    if (findings.size() > 1)
        line +=
            substituted(texts[TextId::overlapMore], u"%d", QString::number(findings.size() - 1));
    return {line, details.join(u'\n')};
}
