#include "gui/launcher_application.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The offscreen platform's screens, of WIDGET_TEST_SCREEN's sizes in pixels
// and the scale the system sets for each ("1280x800@1.5", a resolution of
// 144 dots per inch for a design of 96; several side by side, the first the
// primary one: "1920x1080@1,1280x800@1") or, by default, one large enough
// for every window at its design size.
QByteArray offscreenPlatform(const QTemporaryDir& folder)
{
    const QByteArray asked = qgetenv("WIDGET_TEST_SCREEN");
    QByteArrayList screens;
    int left = 0;
    for (const QByteArray& screen :
         (asked.isEmpty() ? QByteArray("1920x1080@1") : asked).split(',')) {
        const QList<QByteArray> sizeAndScale = screen.split('@');
        const QList<QByteArray> size = sizeAndScale[0].split('x');
        if (size.size() != 2 || sizeAndScale.size() != 2)
            qFatal("WIDGET_TEST_SCREEN must read like 1280x800@1.5 or 1920x1080@1,1280x800@1");
        screens.append(R"({"name": "test)" + QByteArray::number(screens.size()) + R"(", "x": )" +
                       QByteArray::number(left) + R"(, "y": 0, "width": )" + size[0] +
                       R"(, "height": )" + size[1] + R"(, "logicalBaseDpi": 96, "logicalDpi": )" +
                       QByteArray::number(96 * sizeAndScale[1].toDouble()) + "}");
        left += size[0].toInt();
    }
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile configuration(path);
    if (!configuration.open(QIODevice::WriteOnly))
        qFatal("cannot write the offscreen platform's configuration");
    configuration.write(R"({"screens": [)" + screens.join(", ") + "]}");
    return "offscreen:configfile=" + path.toLocal8Bit();
}

} // namespace

// Widget tests share one application object with the launcher's look, on the
// offscreen platform unless a display is asked for.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const QTemporaryDir configurationFolder;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", offscreenPlatform(configurationFolder));
    int applicationArgc = 1;
    LauncherApplication application(applicationArgc, argv);
    return RUN_ALL_TESTS();
}
