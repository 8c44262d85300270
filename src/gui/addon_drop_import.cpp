#include "gui/addon_drop_import.h"

#include "core/addons/addon_selection.h"
#include "core/launcher_error.h"
#include "core/text/text_rules.h"

#include <QApplication>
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
    if (m_copyThread) {
        m_cancelCopy = true;
        m_copyThread->wait();
    }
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
    addNext();
}

void AddonDropImport::addNext()
{
    while (!m_pending.isEmpty()) {
        if (startCopy(m_pending.takeFirst()))
            return;
    }
    m_adding = false;
    if (!m_added.isEmpty())
        emit addonsAdded(m_added);
}

bool AddonDropImport::startCopy(const QString& path)
{
    const QFileInfo source(path);
    const QString name = source.fileName();
    // A pipe or a device can be read once only: its bytes are checked once copied.
    const bool readOnce = source.exists() && !source.isFile() && !source.isDir();
    if (readOnce ? !hasAddonExtension(name) : !isAddonArchive(path)) {
        showMessage(substituted(m_texts[TextId::notAnAddon], u"%s", name));
        return false;
    }
    if (!fitsTheSelection(name)) {
        showMessage(substituted(m_texts[TextId::addonNameUnusable], u"%s", name));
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

    m_copyName = name;
    m_copyTotal = source.size();
    m_copiedBytes = 0;
    m_cancelCopy = false;
    m_copyThread.reset(QThread::create([this, path, folder = QDir::currentPath()] {
        try {
            m_copyOutcome = copyAddonInto(path, folder, [this](qint64 copied, qint64) {
                m_copiedBytes = copied;
                return !m_cancelCopy;
            });
        } catch (const LauncherError& error) {
            m_copyError = error.message();
        }
    }));
    m_copyOutcome = CopyOutcome::cancelled;
    m_copyError.clear();
    connect(m_copyThread.get(), &QThread::finished, this, &AddonDropImport::copyFinished);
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
            new QProgressDialog(substituted(m_texts[TextId::copyingAddon], u"%s", m_copyName),
                                m_texts[TextId::cancel], 0, m_copyTotal > 0 ? 1000 : 0, m_window);
        m_progress->setObjectName(QStringLiteral("copyProgress"));
        // Set on its bar: the dialog's own setValue() would run the event loop.
        m_progress->setBar(new QProgressBar(m_progress));
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        m_progress->setWindowModality(Qt::WindowModal);
        connect(m_progress, &QProgressDialog::canceled, this, [this] { m_cancelCopy = true; });
        m_progress->show();
    }
    if (m_progress && m_copyTotal > 0)
        m_progress->findChild<QProgressBar*>()->setValue(int(m_copiedBytes * 1000 / m_copyTotal));
}

void AddonDropImport::copyFinished()
{
    m_copyThread->wait();
    m_copyThread.reset();
    m_progressTimer->stop();
    delete m_progress;
    if (!m_copyError.isEmpty())
        showMessage(substituted(m_texts[TextId::addonNotCopied], u"%s", m_copyName) + u'\n' +
                    m_copyError);
    else if (m_copyOutcome == CopyOutcome::notAnAddon)
        showMessage(substituted(m_texts[TextId::notAnAddon], u"%s", m_copyName));
    else if (m_copyOutcome == CopyOutcome::copied)
        m_added.append(m_copyName);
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
    QMessageBox message(QMessageBox::Warning, QApplication::applicationName(), text,
                        QMessageBox::Ok, m_window);
    message.setObjectName(QStringLiteral("addonMessage"));
    message.setTextFormat(Qt::PlainText);
    ask(message);
}
