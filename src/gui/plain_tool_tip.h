#pragma once

#include <QString>

// A tooltip that shows text as written, line breaks kept: titles and credits
// come from archives and are never read as markup.
inline QString plainToolTip(const QString& text)
{
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}
