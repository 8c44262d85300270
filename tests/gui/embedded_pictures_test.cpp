#include "gui/embedded_pictures.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Run at 100 % and again with QT_SCALE_FACTOR=2 ("scale200." tests); a font
// DPI of 144 scales by 1.5.
TEST(EmbeddedPictures, BannerAndOverlayHaveAsManyPixelsAsTheScreenShows)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    const int pixelsPerPoint = qApp->devicePixelRatio() > 1.0 ? 2 : 1;
    for (const EmbeddedPicture picture :
         {EmbeddedPicture::launcherImage, EmbeddedPicture::simpleAnimation}) {
        const QImage image = embeddedPicture(picture);
        EXPECT_EQ(image.size(), QSize(1280, 200) * pixelsPerPoint);
        EXPECT_EQ(image.devicePixelRatio(), pixelsPerPoint);
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(1280, 200));
    }
    EXPECT_FALSE(embeddedPicture(EmbeddedPicture::launcherImage).hasAlphaChannel());
    EXPECT_TRUE(embeddedPicture(EmbeddedPicture::simpleAnimation).hasAlphaChannel());
}

} // namespace
