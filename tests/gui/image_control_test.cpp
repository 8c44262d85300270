#include "gui/image_control.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void send(QWidget* target, QEvent::Type type)
{
    const QPointF at(5, 5);
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(ImageControl, ADoubleClickIsOneClickAndOneDoubleClick)
{
    ImageControl picture;
    picture.resize(20, 20);
    picture.show();
    QSignalSpy clicks(&picture, &ImageControl::clicked);
    QSignalSpy doubleClicks(&picture, &ImageControl::doubleClicked);

    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
          QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        send(&picture, type);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubleClicks.count(), 1);

    // The double-click opened a modal window, which took its release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonPress, QEvent::MouseButtonDblClick})
        send(&picture, type);
    EXPECT_EQ(clicks.count(), 2);
    QTest::mouseClick(&picture, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 3) << "the next click counts";
}

} // namespace
