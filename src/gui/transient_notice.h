#pragma once

#include <QLabel>

class QTimer;

// A short text that shows for a moment at the bottom of its parent and goes,
// answering an action that changes nothing else on screen. Screen readers
// hear it as an alert when it shows. It takes no clicks: they reach what
// lies below.
class TransientNotice : public QLabel {
    Q_OBJECT

public:
    static constexpr int shownMs = 2500;

    explicit TransientNotice(QWidget* parent);

    // Shows the text for shownMs from now, also when a notice still shows.
    void showText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QTimer* m_hideTimer;
};
