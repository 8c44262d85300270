#pragma once

#include <QString>

// A tooltip that shows text as written, line breaks kept: titles and credits
// come from archives and are never read as markup. A line too long for the
// tooltip wraps, so that the whole text reads on a small screen too.
inline QString plainToolTip(const QString& text)
{
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped());
}
