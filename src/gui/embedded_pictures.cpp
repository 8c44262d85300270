#include "gui/embedded_pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <future>
#include <map>
#include <vector>

namespace {

// On a screen of more than one pixel per point (200 %, or 150 %), the banner
// and its overlay come from pictures of twice their size, so that they are
// scaled down there rather than up.
bool highDensityScreen()
{
    return qApp && qApp->devicePixelRatio() > 1.0;
}

QString resourceName(EmbeddedPicture picture, bool doubled)
{
    switch (picture) {
    case EmbeddedPicture::launcherImage:
        return doubled ? QStringLiteral(":/LAUNCHERIMAGE_2X") : QStringLiteral(":/LAUNCHERIMAGE");
    case EmbeddedPicture::simpleAnimation:
        return doubled ? QStringLiteral(":/SIMPLEANIMATION_2X")
                       : QStringLiteral(":/SIMPLEANIMATION");
    case EmbeddedPicture::icon:
        return QStringLiteral(":/ICON");
    }
    return {};
}

QImage decodeEmbedded(EmbeddedPicture picture, bool doubled)
{
    QImage image(resourceName(picture, doubled));
    // Twice as many pixels for the same size on screen.
    if (doubled && picture != EmbeddedPicture::icon)
        image.setDevicePixelRatio(2.0);
    return image;
}

// One worker decodes the pictures in the order a start without errors needs
// them (an error dialog, which needs the icon, waits for all three): a second
// worker would only take the processor from the thread that builds the window.
struct Decoding {
    std::map<EmbeddedPicture, std::future<QImage>> pictures;
    std::future<void> worker;
};

// Only the thread that starts and takes the pictures touches this.
Decoding& decoding()
{
    static Decoding decoding;
    return decoding;
}

} // namespace

void startDecodingEmbeddedPictures()
{
    if (decoding().worker.valid())
        return;
    const bool doubled = highDensityScreen();
    std::vector<std::pair<EmbeddedPicture, std::promise<QImage>>> promises;
    for (const EmbeddedPicture picture :
         {EmbeddedPicture::launcherImage, EmbeddedPicture::simpleAnimation,
          EmbeddedPicture::icon}) {
        promises.emplace_back(picture, std::promise<QImage>());
        decoding().pictures[picture] = promises.back().second.get_future();
    }
    decoding().worker =
        std::async(std::launch::async, [promises = std::move(promises), doubled]() mutable {
            for (auto& [picture, promise] : promises)
                promise.set_value(decodeEmbedded(picture, doubled));
        });
}

QImage embeddedPicture(EmbeddedPicture picture)
{
    const auto pending = decoding().pictures.find(picture);
    if (pending == decoding().pictures.end())
        return decodeEmbedded(picture, highDensityScreen());
    QImage decoded = pending->second.get();
    decoding().pictures.erase(pending);
    return decoded;
}

void applyApplicationIcon()
{
    static bool applied = false;
    if (applied)
        return;
    applied = true;
    QGuiApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(embeddedPicture(EmbeddedPicture::icon))));
}
