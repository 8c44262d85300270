#include "gui/image_control.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <optional>
#include <utility>

namespace {

// 16 MB at four bytes a pixel: a picture of 2048 x 2048 still decodes whole.
constexpr qint64 decodedPixelLimit = 4 * 1024 * 1024;

// Whether the JPEG's frame is progressive: its decoder then keeps every
// coefficient of the whole picture, whatever size it decodes to. Markers are
// found as the decoder finds them, skipping stray bytes; a JPEG without a
// frame counts as progressive, since it decodes at no size.
bool isProgressiveJpeg(const QByteArray& bytes)
{
    for (qsizetype at = 2; at + 1 < bytes.size();) {
        if (uchar(bytes[at]) != 0xFF || uchar(bytes[at + 1]) == 0xFF) {
            ++at;
            continue;
        }
        const uchar marker = uchar(bytes[at + 1]);
        // Start of frame: 0xC0 to 0xCF but for the tables 0xC4, 0xC8 and 0xCC.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return (marker & 0x03) == 0x02;
        const bool standalone = marker == 0x00 || marker == 0x01 || marker == 0xD8 ||
                                (marker >= 0xD0 && marker <= 0xD7);
        if (standalone || at + 3 >= bytes.size()) {
            at += 2;
            continue;
        }
        at += 2 + (uchar(bytes[at + 2]) << 8 | uchar(bytes[at + 3]));
    }
    return true;
}

// A picture's reader that goes by the bytes, whatever a member's name says.
struct ContentReader {
    explicit ContentReader(const QByteArray& bytes)
    {
        buffer.setData(bytes);
        reader.setDevice(&buffer);
        reader.setDecideFormatFromContent(true);
    }

    QBuffer buffer;
    QImageReader reader;
};

// How the reader's picture decodes to `shownSize`, from its header alone.
struct DecodePlan {
    QSize shown;  // device independent pixels
    QSize pixels; // at the device pixel ratio
    bool decodesScaled = false;
};

std::optional<DecodePlan> decodePlan(QImageReader& reader, const QByteArray& bytes,
                                     const std::function<QSize(QSize)>& shownSize,
                                     qreal devicePixelRatio)
{
    // The header tells the size before anything is decoded; a picture that
    // does not is refused rather than decoded to an unknown size.
    const QSize size = reader.size();
    if (size.isEmpty())
        return std::nullopt;
    DecodePlan plan;
    plan.shown = shownSize(size);
    plan.pixels = plan.shown * devicePixelRatio;
    // Baseline JPEG decodes at down to an eighth of the size, never above it,
    // then scales the rest of the way; the other pictures decode whole before
    // they are scaled.
    plan.decodesScaled = reader.format() == "jpeg" && !isProgressiveJpeg(bytes);
    const QSize decoded =
        plan.decodesScaled ? (size / 8).expandedTo(plan.pixels * 2).boundedTo(size) : size;
    const auto tooLarge = [](QSize extent) {
        return qint64(extent.width()) * extent.height() > decodedPixelLimit;
    };
    if (tooLarge(decoded) || tooLarge(plan.pixels))
        return std::nullopt;
    return plan;
}

} // namespace

QSize fittedSize(QSize picture, QSize box)
{
    const double tallness = double(picture.height()) / picture.width();
    if (box.width() * tallness <= box.height())
        return {box.width(), std::max(1, int(box.width() * tallness))};
    return {std::max(1, int(box.height() / tallness)), box.height()};
}

QImage decodeBoundedPicture(const QByteArray& bytes, const std::function<QSize(QSize)>& shownSize,
                            qreal devicePixelRatio)
{
    ContentReader content(bytes);
    QImageReader& reader = content.reader;
    const auto plan = decodePlan(reader, bytes, shownSize, devicePixelRatio);
    if (!plan)
        return {};
    if (plan->decodesScaled)
        reader.setScaledSize(plan->pixels);
    QImage picture = reader.read();
    // Scaled here rather than by the reader: PNG's own scaling takes twice as long.
    if (!picture.isNull() && picture.size() != plan->pixels)
        picture = picture.scaled(plan->pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

std::optional<QSize> fittedPictureSize(const QByteArray& bytes, QSize box, qreal devicePixelRatio)
{
    ContentReader content(bytes);
    QImageReader& reader = content.reader;
    const auto plan = decodePlan(
        reader, bytes, [box](QSize picture) { return fittedSize(picture, box); }, devicePixelRatio);
    if (!plan)
        return std::nullopt;
    return plan->shown;
}

bool tellsPictureSize(const QByteArray& bytes)
{
    return ContentReader(bytes).reader.size().isValid();
}

QImage decodeFittedPicture(const QByteArray& bytes, QSize box, qreal devicePixelRatio)
{
    return decodeBoundedPicture(
        bytes, [box](QSize picture) { return fittedSize(picture, box); }, devicePixelRatio);
}

ImageControl::ImageControl(QWidget* parent)
    : QWidget(parent)
{}

void ImageControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    m_scaled = QPixmap();
    update();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull() || size().isEmpty())
        return;
    const QSize pixels = size() * devicePixelRatioF();
    if (m_scaled.size() != pixels) {
        m_scaled = QPixmap::fromImage(
            m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter(this).drawPixmap(0, 0, m_scaled);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    // A new press starts a new click, also when the release that ended a
    // double-click went to a window it opened.
    if (event->type() == QEvent::MouseButtonPress)
        m_releaseEndsDoubleClick = false;
    emit mouseDown(event->globalPosition().toPoint());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A double-click is one click and one double-click, as elsewhere on the desktop.
    const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
    if (!endsDoubleClick && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The toolkit hands the second press of a double-click over as this
    // event alone, and it is a press all the same: the banner drags by it.
    emit mouseDown(event->globalPosition().toPoint());
    m_releaseEndsDoubleClick = true;
    emit doubleClicked();
}
