#pragma once

#include <QString>

// A tooltip that shows text as written, line breaks kept: titles and credits
// come from archives and are never read as markup. A line wider than the
// screen wraps, so that a long title still reads whole.
inline QString plainToolTip(const QString& text)
{
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped());
}
