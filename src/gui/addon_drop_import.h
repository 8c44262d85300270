#pragma once

#include "core/addons/addon_import.h"
#include "core/i18n/translatable_texts.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <memory>

class QDialog;
class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

// Addon archives dropped on the window from a file manager are copied into
// the game folder: a file that is no addon or whose name a selection cannot
// hold is refused with a message, an existing addon or a link at its name is
// replaced only when the player says so. The copy runs off the window's
// thread; one that lasts shows its progress and can be cancelled.
class AddonDropImport : public QObject {
    Q_OBJECT

public:
    // Takes the drops of `window`, which parents the questions and messages.
    AddonDropImport(const TranslatableTexts& texts, QWidget* window);
    // Cancels a running copy and waits for it, so that no temporary file stays.
    ~AddonDropImport() override;

    // From a drop until its files are copied and its questions answered.
    bool isAdding() const { return m_adding; }
    void add(const QStringList& paths);

signals:
    // These files (names in the game folder) now stand there.
    void addonsAdded(const QStringList& fileNames);
    // A question or message opens (true) or closes (false).
    void dialogOpen(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Starts copying the next file of the drop, or ends the drop.
    void addNext();
    // Whether a copy of this file started; false when it is refused or kept.
    bool startCopy(const QString& path);
    void copyFinished();
    void updateProgress();
    int ask(QDialog& dialog);
    void showMessage(const QString& text);

    const TranslatableTexts m_texts;
    QWidget* m_window;
    bool m_adding = false;
    QStringList m_pending;
    QStringList m_added;

    // The copy in progress: written by its thread, read once it ended.
    QString m_copyName;
    std::unique_ptr<QThread> m_copyThread;
    CopyOutcome m_copyOutcome = CopyOutcome::cancelled;
    QString m_copyError;
    std::atomic<qint64> m_copiedBytes = 0;
    qint64 m_copyTotal = 0;
    std::atomic<bool> m_cancelCopy = false;
    QElapsedTimer m_copyClock;
    QTimer* m_progressTimer;
    QPointer<QProgressDialog> m_progress;
};
