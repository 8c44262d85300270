#pragma once

#include "core/i18n/translatable_texts.h"

#include <QObject>
#include <QStringList>

class QDialog;
class QWidget;

// Addon archives dropped on the window from a file manager are copied into
// the game folder: a file that is no addon is refused with a message, an
// existing addon is replaced only when the player says so, and a large copy
// shows its progress and can be cancelled.
class AddonDropImport : public QObject {
    Q_OBJECT

public:
    // Takes the drops of `window`, which parents the questions and messages.
    AddonDropImport(const TranslatableTexts& texts, QWidget* window);

    // From a drop until its files are copied and its questions answered.
    bool isAdding() const { return m_adding; }
    void add(const QStringList& paths);

signals:
    // At least one of the files now stands in the game folder.
    void addonsAdded();
    // A question or message opens (true) or closes (false).
    void dialogOpen(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Copies one file; whether it now stands in the game folder.
    bool addOne(const QString& path);
    int ask(QDialog& dialog);
    void showMessage(const QString& text);

    const TranslatableTexts m_texts;
    QWidget* m_window;
    bool m_adding = false;
};
