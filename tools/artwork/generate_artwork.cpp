// Draws the launcher's artwork: the banner (progressive JPEG), the overlay
// with the floating figure alone on transparency (PNG), both also at twice
// their size for high-density screens, the icon (PNG, and as
// a Windows icon file of several sizes) and the four arrows of the selection
// dialog; and, for
// the demo game folder, landscape pictures of imaginary addons.
// Usage: generate_artwork <output folder>
//        generate_artwork --scene <seed> <width> <height> <caption> <file>

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int bannerWidth = 1280;
constexpr int bannerHeight = 200;
const QPointF moonCentre(1105, 78);

QPainterPath mountainRidge(QSize size, double baseY, double amplitude, quint32 seed, int step)
{
    QRandomGenerator random(seed);
    QPainterPath ridge;
    ridge.moveTo(0, size.height());
    double y = baseY;
    for (int x = 0; x <= size.width() + step; x += step) {
        y += (random.bounded(2.0) - 1.0) * amplitude;
        y = qBound(baseY - 3 * amplitude, y, baseY + amplitude);
        ridge.lineTo(x, y);
    }
    ridge.lineTo(size.width() + step, size.height());
    ridge.closeSubpath();
    return ridge;
}

void drawSky(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, bannerHeight);
    sky.setColorAt(0.0, QColor(8, 7, 22));
    sky.setColorAt(0.55, QColor(30, 16, 44));
    sky.setColorAt(0.85, QColor(84, 28, 36));
    sky.setColorAt(1.0, QColor(120, 44, 30));
    p.fillRect(0, 0, bannerWidth, bannerHeight, sky);

    QRandomGenerator random(7);
    for (int i = 0; i < 260; ++i) {
        const QPointF star(random.bounded(double(bannerWidth)), random.bounded(120.0));
        const int alpha = 60 + random.bounded(180);
        p.setPen(QPen(QColor(230, 225, 255, alpha), random.bounded(100) < 8 ? 2.0 : 1.0));
        p.drawPoint(star);
    }

    QRadialGradient glow(moonCentre, 150);
    glow.setColorAt(0.0, QColor(255, 236, 200, 130));
    glow.setColorAt(0.35, QColor(220, 150, 120, 50));
    glow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(moonCentre, 150, 150);
    QRadialGradient moon(moonCentre + QPointF(-12, -12), 70);
    moon.setColorAt(0.0, QColor(255, 248, 228));
    moon.setColorAt(1.0, QColor(222, 196, 160));
    p.setBrush(moon);
    p.drawEllipse(moonCentre, 58, 58);
    p.setBrush(QColor(190, 160, 130, 90));
    p.drawEllipse(moonCentre + QPointF(18, -14), 11, 9);
    p.drawEllipse(moonCentre + QPointF(-20, 16), 15, 12);
    p.drawEllipse(moonCentre + QPointF(8, 26), 7, 6);
}

void drawCastle(QPainter& p, double left, double ground)
{
    QPainterPath castle;
    castle.setFillRule(Qt::WindingFill);
    const auto tower = [&](double x, double width, double height) {
        castle.addRect(x, ground - height, width, height);
        QPainterPath roof;
        roof.moveTo(x - 3, ground - height);
        roof.lineTo(x + width / 2, ground - height - width * 1.6);
        roof.lineTo(x + width + 3, ground - height);
        roof.closeSubpath();
        castle.addPath(roof);
    };
    castle.addRect(left, ground - 38, 120, 38);
    for (int i = 0; i < 12; ++i)
        castle.addRect(left + i * 10, ground - 44, 6, 6);
    tower(left - 14, 20, 70);
    tower(left + 30, 16, 92);
    tower(left + 62, 24, 118);
    tower(left + 104, 18, 80);
    p.setBrush(QColor(12, 9, 18));
    p.drawPath(castle);
    p.setBrush(QColor(255, 170, 70));
    for (const QPointF& window : {QPointF(left + 71, ground - 96), QPointF(left + 36, ground - 70),
                                  QPointF(left + 8, ground - 24), QPointF(left + 92, ground - 22)})
        p.drawRect(QRectF(window, QSizeF(3, 6)));
}

void drawLandscape(QPainter& p)
{
    const QSize size(bannerWidth, bannerHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 24, 48));
    p.drawPath(mountainRidge(size, 120, 9, 11, 24));
    p.setBrush(QColor(22, 15, 30));
    p.drawPath(mountainRidge(size, 150, 7, 23, 16));
    drawCastle(p, 150, 162);
    p.setBrush(QColor(10, 8, 14));
    p.drawPath(mountainRidge(size, 178, 4, 31, 12));

    QLinearGradient mist(0, 140, 0, bannerHeight);
    mist.setColorAt(0.0, QColor(170, 120, 150, 0));
    mist.setColorAt(0.6, QColor(150, 110, 140, 40));
    mist.setColorAt(1.0, QColor(60, 40, 60, 90));
    p.fillRect(0, 140, bannerWidth, 60, mist);
}

void drawTitle(QPainter& p)
{
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(78);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    QPainterPath text;
    text.addText(0, 0, title, QStringLiteral("VORTHANE"));
    const QRectF bounds = text.boundingRect();
    text.translate(bannerWidth / 2.0 - bounds.center().x(),
                   108 - bounds.bottom() + bounds.height() / 2);

    p.setBrush(Qt::NoBrush);
    for (int width = 14; width >= 4; width -= 5) {
        p.setPen(QPen(QColor(255, 120, 40, 22), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(text);
    }
    const QRectF placed = text.boundingRect();
    QLinearGradient gold(0, placed.top(), 0, placed.bottom());
    gold.setColorAt(0.0, QColor(255, 240, 190));
    gold.setColorAt(0.5, QColor(226, 170, 70));
    gold.setColorAt(1.0, QColor(140, 80, 30));
    p.setPen(QPen(QColor(40, 16, 8), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(text);

    QFont subtitle(QStringLiteral("DejaVu Serif"));
    subtitle.setPixelSize(17);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 9);
    p.setFont(subtitle);
    p.setPen(QColor(230, 200, 160, 210));
    p.drawText(QRectF(0, placed.bottom() + 8, bannerWidth, 24), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("CHRONICLES OF THE ASHEN CROWN"));
}

// The hooded wanderer floating before the moon; drawn alike in the banner and
// in the overlay, so that the two line up exactly.
void drawFigure(QPainter& p)
{
    p.setPen(Qt::NoPen);
    QPainterPath cloak;
    cloak.moveTo(1105, 42);
    cloak.cubicTo(1124, 42, 1134, 58, 1132, 76);
    cloak.cubicTo(1150, 96, 1158, 140, 1156, 176);
    cloak.lineTo(1146, 168);
    cloak.lineTo(1138, 182);
    cloak.lineTo(1128, 170);
    cloak.lineTo(1118, 186);
    cloak.lineTo(1108, 172);
    cloak.lineTo(1098, 188);
    cloak.lineTo(1088, 172);
    cloak.lineTo(1078, 184);
    cloak.lineTo(1070, 168);
    cloak.lineTo(1058, 176);
    cloak.cubicTo(1056, 140, 1062, 98, 1078, 76);
    cloak.cubicTo(1076, 58, 1086, 42, 1105, 42);
    QLinearGradient cloth(1060, 40, 1150, 190);
    cloth.setColorAt(0.0, QColor(34, 26, 44));
    cloth.setColorAt(1.0, QColor(12, 8, 18));
    p.setBrush(cloth);
    p.drawPath(cloak);

    QPainterPath hood;
    hood.addEllipse(QPointF(1105, 68), 13, 15);
    p.setBrush(QColor(4, 3, 8));
    p.drawPath(hood);
    QRadialGradient eyes(QPointF(1105, 68), 12);
    eyes.setColorAt(0.0, QColor(120, 240, 255, 200));
    eyes.setColorAt(1.0, QColor(120, 240, 255, 0));
    p.setBrush(eyes);
    p.drawEllipse(QPointF(1105, 68), 12, 12);
    p.setBrush(QColor(200, 255, 255));
    p.drawEllipse(QPointF(1100, 67), 2.2, 1.6);
    p.drawEllipse(QPointF(1110, 67), 2.2, 1.6);

    p.setPen(QPen(QColor(60, 40, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1160, 60), QPointF(1150, 186));
    p.setPen(Qt::NoPen);
    QRadialGradient crystal(QPointF(1160, 56), 20);
    crystal.setColorAt(0.0, QColor(220, 255, 255, 255));
    crystal.setColorAt(0.25, QColor(90, 220, 255, 200));
    crystal.setColorAt(1.0, QColor(40, 120, 255, 0));
    p.setBrush(crystal);
    p.drawEllipse(QPointF(1160, 56), 20, 20);
}

bool save(const QImage& image, const QString& path, const char* format, bool progressive,
          int quality = 92)
{
    QImageWriter writer(path, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

// A Windows icon file: one PNG-compressed picture per size, which Windows
// reads from Vista on; the executable's resources embed it.
bool saveWindowsIcon(const QImage& image, const QString& path)
{
    const int sizes[] = {16, 24, 32, 48, 64, 256};
    QList<QByteArray> pictures;
    for (const int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .save(&buffer, "png");
        pictures.append(png);
    }
    QByteArray file;
    const auto put16 = [&file](quint32 value) {
        file.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    };
    const auto put32 = [&put16](quint32 value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    };
    put16(0); // reserved
    put16(1); // an icon, not a cursor
    put16(quint32(pictures.size()));
    quint32 offset = 6 + 16 * quint32(pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const int size = sizes[i];
        file.append(char(size == 256 ? 0 : size)).append(char(size == 256 ? 0 : size));
        file.append(char(0)).append(char(0)); // no palette, reserved
        put16(1);                             // colour planes
        put16(32);                            // bits per pixel
        put32(quint32(pictures[i].size()));
        put32(offset);
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray& picture : pictures)
        file.append(picture);
    QFile output(path);
    if (output.open(QIODevice::WriteOnly) && output.write(file) == file.size())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(output.errorString()));
    return false;
}

// The banner and its overlay are drawn once at their size and once at twice
// it, for screens of more than one pixel per point.
QImage banner(int scale)
{
    QImage image(bannerWidth * scale, bannerHeight * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    drawSky(p);
    drawLandscape(p);
    drawTitle(p);
    drawFigure(p);
    return image;
}

QImage overlay(int scale)
{
    QImage image(bannerWidth * scale, bannerHeight * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    drawFigure(p);
    return image;
}

QImage icon()
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(8, 8, 240, 240, 40, 40);
    QLinearGradient sky(0, 0, 0, 256);
    sky.setColorAt(0.0, QColor(20, 14, 40));
    sky.setColorAt(1.0, QColor(110, 40, 32));
    p.fillPath(frame, sky);
    p.setClipPath(frame);
    // The banner's figure, centred and enlarged.
    p.translate(128, 128);
    p.scale(1.45, 1.45);
    p.translate(-1108, -112);
    drawFigure(p);
    return image;
}

// A 32 x 32 arrow of the selection dialog, pointing right before rotation.
QImage arrow(int degrees)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(16, 16);
    p.rotate(degrees);
    QPainterPath shape;
    shape.moveTo(-11, -5);
    shape.lineTo(2, -5);
    shape.lineTo(2, -12);
    shape.lineTo(13, 0);
    shape.lineTo(2, 12);
    shape.lineTo(2, 5);
    shape.lineTo(-11, 5);
    shape.closeSubpath();
    QLinearGradient gold(0, -12, 0, 12);
    gold.setColorAt(0.0, QColor(255, 232, 170));
    gold.setColorAt(1.0, QColor(196, 128, 48));
    p.setPen(QPen(QColor(60, 30, 12), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(shape);
    return image;
}

// A moonlit or sunset landscape whose colours and hills follow the seed, with
// a caption; the pictures of the demo addons.
QImage scene(quint32 seed, QSize size, const QString& caption)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(seed);
    const int hue = random.bounded(360);
    const double w = size.width();
    const double h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor::fromHsv(hue, 160, 40));
    sky.setColorAt(0.6, QColor::fromHsv((hue + 20) % 360, 170, 110));
    sky.setColorAt(1.0, QColor::fromHsv((hue + 40) % 360, 150, 200));
    p.fillRect(image.rect(), sky);
    const QPointF light(w * (0.2 + random.bounded(0.6)), h * (0.18 + random.bounded(0.15)));
    QRadialGradient glow(light, h * 0.45);
    glow.setColorAt(0.0, QColor(255, 240, 210, 170));
    glow.setColorAt(1.0, QColor(255, 240, 210, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(light, h * 0.45, h * 0.45);
    p.setBrush(QColor(255, 246, 226));
    p.drawEllipse(light, h * 0.07, h * 0.07);

    for (int layer = 0; layer < 4; ++layer) {
        p.setBrush(QColor::fromHsv((hue + 200) % 360, 90, 90 - 23 * layer));
        p.drawPath(mountainRidge(size, h * (0.5 + 0.13 * layer), h * (0.05 - 0.008 * layer),
                                 seed + quint32(layer), std::max(8, int(w / (20 + 10 * layer)))));
    }

    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(std::max(14, int(h / 9)));
    font.setBold(true);
    p.setFont(font);
    const QRectF box(w * 0.05, h * 0.7, w * 0.9, h * 0.26);
    const int flags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap;
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(box.translated(2, 2), flags, caption);
    p.setPen(QColor(255, 232, 190));
    p.drawText(box, flags, caption);
    return image;
}

// generate_artwork --scene <seed> <width> <height> <caption> <file>
int drawScene(char** argv)
{
    bool seedOk = false, widthOk = false, heightOk = false;
    const quint32 seed = QString::fromLocal8Bit(argv[2]).toUInt(&seedOk);
    const QSize size(QString::fromLocal8Bit(argv[3]).toInt(&widthOk),
                     QString::fromLocal8Bit(argv[4]).toInt(&heightOk));
    if (!seedOk || !widthOk || !heightOk || size.isEmpty()) {
        std::fprintf(stderr, "generate_artwork: bad scene arguments\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[6]);
    const char* format = file.endsWith(QStringLiteral(".jpg")) ? "jpeg" : "png";
    return save(scene(seed, size, QString::fromUtf8(argv[5])), file, format, false) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc == 7 && qstrcmp(argv[1], "--scene") == 0)
        return drawScene(argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_artwork <output folder>\n"
                             "       generate_artwork --scene <seed> <width> <height> <caption> "
                             "<file>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/");
    const bool written =
        save(banner(1), folder + QStringLiteral("launcher-image.jpg"), "jpeg", true) &&
        save(overlay(1), folder + QStringLiteral("simple-animation.png"), "png", false) &&
        save(banner(2), folder + QStringLiteral("launcher-image@2x.jpg"), "jpeg", true) &&
        // Fully compressed (a PNG's quality 0): uncompressed it would take 4 MB.
        save(overlay(2), folder + QStringLiteral("simple-animation@2x.png"), "png", false, 0) &&
        save(icon(), folder + QStringLiteral("icon.png"), "png", false) &&
        saveWindowsIcon(icon(), folder + QStringLiteral("icon.ico")) &&
        save(arrow(0), folder + QStringLiteral("arrow-right.png"), "png", false) &&
        save(arrow(180), folder + QStringLiteral("arrow-left.png"), "png", false) &&
        save(arrow(-90), folder + QStringLiteral("arrow-up.png"), "png", false) &&
        save(arrow(90), folder + QStringLiteral("arrow-down.png"), "png", false);
    return written ? 0 : 1;
}
