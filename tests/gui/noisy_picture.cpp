/*
 * Adds the same random step of 0 to 39 to all three channels of each pixel and encodes the result
 * as PNG in memory.
 */
#include "noisy_picture.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>

QByteArray noisyPng(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed makes equal arguments give the same picture.
    QRandomGenerator random(1);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(40));
            line[x] =
                qRgb(std::min(255, colour.red() + noise), std::min(255, colour.green() + noise),
                     std::min(255, colour.blue() + noise));
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}
