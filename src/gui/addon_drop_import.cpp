#include "gui/addon_drop_import.h"

#include "core/addons/addon_import.h"
#include "core/addons/addon_selection.h"
#include "core/launcher_error.h"
#include "core/text/text_rules.h"
#include "gui/notice_box.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <utility>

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

// The sentence before the reader's own line.
TextId refusalOf(ArchiveFault::Kind kind)
{
    switch (kind) {
    case ArchiveFault::Kind::notAFile:
        return TextId::notAnAddon;
    case ArchiveFault::Kind::unreadable:
        return TextId::addonNotCopied;
    case ArchiveFault::Kind::damaged:
        break;
    }
    return TextId::addonDamaged;
}

} // namespace

struct AddonDropImport::Copy {
    QString name;
    QString source;
    qint64 total = 0;
    // Written by the copy's thread; the outcome and error are read once it ended.
    std::atomic<qint64> copied = 0;
    std::atomic<bool> cancelled = false;
    CopyOutcome outcome = CopyOutcome::cancelled;
    QString error;
};

AddonDropImport::AddonDropImport(const TranslatableTexts& texts, QWidget* window)
    : QObject(window)
    , m_texts(texts)
    , m_window(window)
    , m_progressTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("addonDropImport"));
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    m_progressTimer->setInterval(100);
    connect(m_progressTimer, &QTimer::timeout, this, &AddonDropImport::updateProgress);
}

AddonDropImport::~AddonDropImport()
{
    if (m_copy)
        m_copy->cancelled = true;
    // A cancelled copy ends within a chunk, unless its read does not return.
    if (m_copyThread)
        m_copyThread->wait(QDeadlineTimer(2000));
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
    m_pending = paths;
    m_added.clear();
    m_refusals.clear();
    addNext();
}

void AddonDropImport::addNext()
{
    while (!m_pending.isEmpty()) {
        if (startCopy(m_pending.takeFirst()))
            return;
    }
    if (!m_refusals.isEmpty()) {
        QMessageBox notice(m_window);
        makeListNotice(notice, std::exchange(m_refusals, {}), m_texts[TextId::overlapMore],
                       QStringLiteral("addonMessage"));
        ask(notice);
    }
    m_adding = false;
    if (!m_added.isEmpty())
        emit addonsAdded(m_added);
}

bool AddonDropImport::startCopy(const QString& path)
{
    const QFileInfo source(path);
    const QString name = source.fileName();
    if (!hasAddonExtension(name)) {
        showMessage(substituted(m_texts[TextId::notAnAddon], u"%s", shownPath(path)));
        return false;
    }
    // A pipe or a device can be read once only: its bytes are checked once copied.
    const bool readOnce = source.exists() && !source.isFile() && !source.isDir();
    if (const auto fault = readOnce ? std::nullopt : archiveFault(path)) {
        showMessage(substituted(m_texts[refusalOf(fault->kind)], u"%s", shownPath(path)) + u'\n' +
                    fault->message);
        return false;
    }
    if (!fitsTheSelection(name)) {
        showMessage(substituted(m_texts[TextId::addonNameUnusable], u"%s", shownPath(path)));
        return false;
    }
    const QFileInfo target(QDir::current().filePath(name));
    const bool link = target.isSymLink();
    if (!link && target == source) {
        m_added.append(name);
        return false;
    }
    if (link || target.exists()) {
        QMessageBox question(
            QMessageBox::Question, QApplication::applicationName(),
            substituted(m_texts[link ? TextId::replaceAddonLink : TextId::replaceAddon], u"%s",
                        name),
            QMessageBox::Yes | QMessageBox::No, m_window);
        question.setObjectName(QStringLiteral("replaceQuestion"));
        question.setTextFormat(Qt::PlainText);
        question.setDefaultButton(QMessageBox::No);
        if (ask(question) != QMessageBox::Yes)
            return false;
    }

    const auto copy = std::make_shared<Copy>();
    copy->name = name;
    copy->source = path;
    copy->total = source.size();
    m_copy = copy;
    // Owned by itself: it goes once it ended, which the drop need not wait for.
    m_copyThread = QThread::create([copy, path, folder = QDir::currentPath()] {
        try {
            copy->outcome = copyAddonInto(path, folder, [&copy = *copy](qint64 copied, qint64) {
                copy.copied = copied;
                return !copy.cancelled;
            });
        } catch (const LauncherError& error) {
            copy->error = error.message();
        }
    });
    connect(m_copyThread, &QThread::finished, m_copyThread, &QObject::deleteLater);
    connect(m_copyThread, &QThread::finished, this, [this, copy] {
        if (copy == m_copy)
            copyFinished();
    });
    m_copyClock.start();
    m_progressTimer->start();
    m_copyThread->start();
    return true;
}

void AddonDropImport::updateProgress()
{
    // Only a copy that lasts shows its progress.
    if (!m_progress && m_copyClock.elapsed() >= 500) {
        m_progress =
            new QProgressDialog(substituted(m_texts[TextId::copyingAddon], u"%s", m_copy->name),
                                m_texts[TextId::cancel], 0, m_copy->total > 0 ? 1000 : 0, m_window);
        m_progress->setObjectName(QStringLiteral("copyProgress"));
        // Set on its bar: the dialog's own setValue() would run the event loop.
        m_progress->setBar(new QProgressBar(m_progress));
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        m_progress->setWindowModality(Qt::WindowModal);
        connect(m_progress, &QProgressDialog::canceled, this, &AddonDropImport::copyCancelled);
        m_progress->show();
    }
    if (m_progress && m_copy->total > 0)
        m_progress->findChild<QProgressBar*>()->setValue(
            int(m_copy->copied * 1000 / m_copy->total));
}

void AddonDropImport::copyFinished()
{
    const std::shared_ptr<const Copy> copy = std::exchange(m_copy, nullptr);
    m_progressTimer->stop();
    delete m_progress;
    if (!copy->error.isEmpty())
        showMessage(substituted(m_texts[TextId::addonNotCopied], u"%s", shownPath(copy->source)) +
                    u'\n' + copy->error);
    // The reader's own message would name the temporary copy.
    else if (copy->outcome == CopyOutcome::damaged)
        showMessage(substituted(m_texts[TextId::addonDamaged], u"%s", shownPath(copy->source)));
    else if (copy->outcome == CopyOutcome::copied)
        m_added.append(copy->name);
    addNext();
}

void AddonDropImport::copyCancelled()
{
    m_copy->cancelled = true;
    m_copy.reset();
    m_progressTimer->stop();
    // Called by the dialog's own signal: it goes once that returned.
    m_progress->disconnect(this);
    m_progress->deleteLater();
    m_progress.clear();
    addNext();
}

int AddonDropImport::ask(QDialog& dialog)
{
    emit dialogOpen(true);
    const auto closed = qScopeGuard([this] { emit dialogOpen(false); });
    return dialog.exec();
}

void AddonDropImport::showMessage(const QString& text)
{
    m_refusals.append(text);
}
