#include "core/addons/addon_archive_names.h"

#include "core/addons/addon_selection.h"
#include "core/addons/folder_entry_names.h"
#include "core/launcher_error.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// The names first asked for are found apart from the others: a screenful
// of tiles, with room to spare.
constexpr qsizetype firstNames = 16;

// The folder listing matches "*.vor" itself, so that it sees names that are no UTF-8.
bool isAddonArchiveName(std::string_view name)
{
    constexpr std::string_view extension = ".vor";
    return name.size() >= extension.size() &&
           std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char e, char n) { return e == char(std::tolower((unsigned char)n)); });
}

} // namespace

AddonArchiveNames::AddonArchiveNames()
{
    const std::optional<QString> failure = forEachFolderEntryName([this](std::string_view bytes) {
        if (!isAddonArchiveName(bytes))
            return;
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString name = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        if (utf8.hasError())
            m_errors.append(LauncherError(TextId::addonNameNotUtf8, {shownPath(name)}).message());
        else if (fitsTheSelection(name))
            m_names.append(name);
    });
    if (failure)
        m_errors.append(LauncherError(TextId::gameFolderUnreadable,
                                      {shownPath(QDir::currentPath()), systemReason(*failure)})
                            .message());
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

const QString& AddonArchiveNames::operator[](qsizetype index)
{
    if (index >= m_sorted) {
        // The first few cost a pass over the names; the rest a full sort.
        const auto from = m_names.begin() + m_sorted;
        if (index < firstNames && firstNames < size()) {
            std::partial_sort(from, m_names.begin() + firstNames, m_names.end(), m_collator);
            m_sorted = firstNames;
        } else {
            std::sort(from, m_names.end(), m_collator);
            m_sorted = size();
        }
    }
    return m_names[index];
}

const QStringList& AddonArchiveNames::all()
{
    if (!m_names.isEmpty())
        (*this)[size() - 1];
    return m_names;
}
