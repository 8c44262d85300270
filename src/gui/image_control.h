#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

// `picture` scaled into `box` in its proportions: as wide as the box unless
// that makes it taller, at least one pixel either way.
QSize fittedSize(QSize picture, QSize box);

// Decodes a picture by its content, whatever its member name says, straight
// to the size `shownSize` gives for its own size (in device independent
// pixels), at `devicePixelRatio`. A null image when the bytes are in no format
// that can be decoded, and also when decoding it would take more than a few
// megabytes.
QImage decodeBoundedPicture(const QByteArray& bytes, const std::function<QSize(QSize)>& shownSize,
                            qreal devicePixelRatio);

// The same for the picture fitted into `box`.
QImage decodeFittedPicture(const QByteArray& bytes, QSize box, qreal devicePixelRatio);

// The size, in device independent pixels, that decodeFittedPicture gives the
// picture, read from its header alone; none when its header tells of no
// picture it would decode. Bytes that fail only further on still decode to
// a null image.
std::optional<QSize> fittedPictureSize(const QByteArray& bytes, QSize box, qreal devicePixelRatio);
// Whether the bytes start with a picture's header that tells its size.
bool tellsPictureSize(const QByteArray& bytes);

// A picture stretched to fill the control. It reports presses, the second of
// a double-click too (the banner drags the window by them), clicks and
// double-clicks (an addon tile's picture).
class ImageControl : public QWidget {
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

signals:
    void mouseDown(const QPoint& globalPosition);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    // The picture scaled to the control once, not at every paint: the banner
    // repaints ten times a second while its overlay moves.
    QPixmap m_scaled;
    bool m_releaseEndsDoubleClick = false;
};
