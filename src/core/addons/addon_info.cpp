#include "core/addons/addon_info.h"

#include "core/launcher_error.h"
#include "core/text/key_value_lines.h"

std::optional<std::int32_t> parseInteger(const QString& text)
{
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';

    int base = 10;
    const QString rest = text.mid(at);
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X')) {
        base = 16;
        at += 1;
    } else if (rest.startsWith(QStringLiteral("0x")) || rest.startsWith(QStringLiteral("0X"))) {
        base = 16;
        at += 2;
    } else if (rest.startsWith(u'&')) {
        base = 8;
        at += 1;
    } else if (rest.startsWith(u'%')) {
        base = 2;
        at += 1;
    }
    if (at >= text.size())
        return std::nullopt;

    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const int digit = text[at].isDigit() && text[at].unicode() < 128 ? text[at].unicode() - '0'
                          : text[at] >= u'a' && text[at] <= u'f' ? text[at].unicode() - 'a' + 10
                          : text[at] >= u'A' && text[at] <= u'F' ? text[at].unicode() - 'A' + 10
                                                                 : -1;
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > std::int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return std::int32_t(value);
}

AddonInfo parseAddonInfo(const QStringList& lines, const QString& launcherLanguage)
{
    const QString suffix =
        launcherLanguage == QStringLiteral("en") ? QString() : u'_' + launcherLanguage.toLower();
    const TranslatableTexts& texts = launcherTexts();
    AddonInfo info{texts[TextId::noTitleGiven],       texts[TextId::noCreditsGiven],      {},
                   texts[TextId::noDescriptionGiven], texts[TextId::noRequirementsGiven], 0};
    for (const QString& line : lines) {
        const auto pair = parseKeyValueLine(line);
        if (!pair)
            continue;
        const QString& key = pair->key;
        const QString& value = pair->value;
        if (key == QStringLiteral("title") || key == QStringLiteral("title") + suffix)
            info.title = value;
        if (key == QStringLiteral("credits"))
            info.credits = value;
        if (key == QStringLiteral("creditsfull") || key == QStringLiteral("creditsfull") + suffix)
            info.creditsFull = value;
        if (key == QStringLiteral("description") || key == QStringLiteral("description") + suffix)
            info.description = value;
        if (key == QStringLiteral("requirements") || key == QStringLiteral("requirements") + suffix)
            info.requirements = value;
        if (key == QStringLiteral("previewimages")) {
            const auto count = parseInteger(value);
            if (!count)
                throw LauncherError(TextId::previewImagesNotANumber, {value});
            info.previewImageCount = *count;
        }
    }
    return info;
}
