#pragma once

#include "core/addons/addon_import.h"
#include "core/i18n/translatable_texts.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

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
    // Cancels a running copy and waits a little for it, so that no temporary
    // file stays; a read that does not return is left to end with the program.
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
    // Leaves a cancelled copy's thread to end by itself.
    void copyCancelled();
    void updateProgress();
    int ask(QDialog& dialog);
    // Notes a refusal, told with the drop's others once its last file is done.
    void showMessage(const QString& text);

    const TranslatableTexts m_texts;
    QWidget* m_window;
    bool m_adding = false;
    QStringList m_pending;
    QStringList m_added;
    QStringList m_refusals;

    // The copy in progress, shared with its thread: a read from a pipe or from
    // stalled media may never return, and the drop does not wait for it once
    // cancelled.
    struct Copy;
    std::shared_ptr<Copy> m_copy;
    QPointer<QThread> m_copyThread;
    QElapsedTimer m_copyClock;
    QTimer* m_progressTimer;
    QPointer<QProgressDialog> m_progress;
};
