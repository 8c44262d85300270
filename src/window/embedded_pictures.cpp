#include "embedded_pictures.h"

#include <QString>

#include <future>
#include <map>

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

// Only the thread that starts and takes the pictures touches this map.
std::map<EmbeddedPicture, std::future<QImage>>& pendingPictures()
{
    static std::map<EmbeddedPicture, std::future<QImage>> pending;
    return pending;
}

} // namespace

void startDecodingEmbeddedPictures()
{
    for (const EmbeddedPicture picture :
         {EmbeddedPicture::launcherImage, EmbeddedPicture::simpleAnimation, EmbeddedPicture::icon})
        pendingPictures().try_emplace(
            picture, std::async(std::launch::async,
                                [name = resourceName(picture)] { return QImage(name); }));
}

QImage embeddedPicture(EmbeddedPicture picture)
{
    const auto pending = pendingPictures().find(picture);
    if (pending == pendingPictures().end())
        return QImage(resourceName(picture));
    QImage decoded = pending->second.get();
    pendingPictures().erase(pending);
    return decoded;
}
