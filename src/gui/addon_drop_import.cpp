#include "gui/addon_drop_import.h"

#include "core/addons/addon_import.h"
#include "core/launcher_error.h"
#include "core/text/text_rules.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

AddonDropImport::AddonDropImport(const TranslatableTexts& texts, QWidget* window)
    : QObject(window)
    , m_texts(texts)
    , m_window(window)
{
    setObjectName(QStringLiteral("addonDropImport"));
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool AddonDropImport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // Not while a dialog of the launcher or another drop is being handled.
        if (m_adding || QApplication::activeModalWidget() ||
            localFiles(enter->mimeData()).isEmpty())
            return true;
        // Always a copy: a file manager asked to move would delete the download
        // before the copy, which comes after the drop.
        enter->setDropAction(Qt::CopyAction);
        enter->accept();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = localFiles(drop->mimeData());
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        m_adding = true;
        // The file manager waits for the drop to end: questions come after it.
        QTimer::singleShot(0, this, [this, paths] { add(paths); });
        return true;
    }
    return false;
}

void AddonDropImport::add(const QStringList& paths)
{
    m_adding = true;
    const auto done = qScopeGuard([this] { m_adding = false; });
    bool added = false;
    for (const QString& path : paths)
        added = addOne(path) || added;
    if (added)
        emit addonsAdded();
}

bool AddonDropImport::addOne(const QString& path)
{
    const QFileInfo source(path);
    const QString name = source.fileName();
    if (!isAddonArchive(path)) {
        showMessage(substituted(m_texts[TextId::notAnAddon], u"%s", name));
        return false;
    }
    const QFileInfo target(QDir::current().filePath(name));
    if (target == source)
        return true;
    if (target.exists()) {
        QMessageBox question(QMessageBox::Question, QApplication::applicationName(),
                             substituted(m_texts[TextId::replaceAddon], u"%s", name),
                             QMessageBox::Yes | QMessageBox::No, m_window);
        question.setObjectName(QStringLiteral("replaceQuestion"));
        question.setTextFormat(Qt::PlainText);
        question.setDefaultButton(QMessageBox::No);
        if (ask(question) != QMessageBox::Yes)
            return false;
    }

    std::unique_ptr<QProgressDialog> progress;
    if (source.size() > largeAddonBytes) {
        progress = std::make_unique<QProgressDialog>(
            substituted(m_texts[TextId::copyingAddon], u"%s", name), m_texts[TextId::cancel], 0,
            1000, m_window);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    try {
        return copyAddonInto(path, QDir::currentPath(), [&](qint64 copied, qint64 total) {
            if (!progress)
                return true;
            progress->setValue(int(copied * 1000 / std::max<qint64>(total, 1)));
            QCoreApplication::processEvents();
            return !progress->wasCanceled();
        });
    } catch (const LauncherError& error) {
        showMessage(substituted(m_texts[TextId::addonNotCopied], u"%s", name) + u'\n' +
                    error.message());
        return false;
    }
}

int AddonDropImport::ask(QDialog& dialog)
{
    emit dialogOpen(true);
    const auto closed = qScopeGuard([this] { emit dialogOpen(false); });
    return dialog.exec();
}

void AddonDropImport::showMessage(const QString& text)
{
    QMessageBox message(QMessageBox::Warning, QApplication::applicationName(), text,
                        QMessageBox::Ok, m_window);
    message.setObjectName(QStringLiteral("addonMessage"));
    message.setTextFormat(Qt::PlainText);
    ask(message);
}
