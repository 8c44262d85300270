#pragma once

#include <QPoint>
#include <QWidget>

class ImageControl;
class QTimer;

// The picture across the top of the window, with an overlay that rises a few
// pixels, rests, sinks and rests again as long as the launcher runs. The
// window is dragged by it.
class Banner : public QWidget {
    Q_OBJECT

public:
    explicit Banner(QWidget* parent = nullptr);

    // Takes the pictures from the worker that decodes them, waiting for them
    // if need be. Called once the rest of the window is built, so that the
    // decoding overlaps the building.
    void showPictures();

    // How far the overlay stands above its rest position.
    int overlayOffset() const { return m_overlayOffset; }

public slots:
    // One tick of the overlay's timer.
    void stepOverlay();

signals:
    void pressed(const QPoint& globalPosition);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    ImageControl* m_picture;
    ImageControl* m_overlay;
    QTimer* m_overlayTimer;
    bool m_overlayDescending = false;
    int m_overlayOffset = 0;
};
