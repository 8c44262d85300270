#include "gui/embedded_pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <future>
#include <map>
#include <vector>

namespace {

QString resourceName(EmbeddedPicture picture)
{
    switch (picture) {
    case EmbeddedPicture::launcherImage:
        return QStringLiteral(":/LAUNCHERIMAGE");
    case EmbeddedPicture::simpleAnimation:
        return QStringLiteral(":/SIMPLEANIMATION");
    case EmbeddedPicture::icon:
        return QStringLiteral(":/ICON");
    }
    return {};
}

// One worker decodes the pictures in the order they are needed: a second
// would only take the processor from the thread that builds the window.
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
    std::vector<std::pair<QString, std::promise<QImage>>> promises;
    for (const EmbeddedPicture picture : {EmbeddedPicture::icon, EmbeddedPicture::launcherImage,
                                          EmbeddedPicture::simpleAnimation}) {
        promises.emplace_back(resourceName(picture), std::promise<QImage>());
        decoding().pictures[picture] = promises.back().second.get_future();
    }
    decoding().worker = std::async(std::launch::async, [promises = std::move(promises)]() mutable {
        for (auto& [name, promise] : promises)
            promise.set_value(QImage(name));
    });
}

QImage embeddedPicture(EmbeddedPicture picture)
{
    const auto pending = decoding().pictures.find(picture);
    if (pending == decoding().pictures.end())
        return QImage(resourceName(picture));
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
