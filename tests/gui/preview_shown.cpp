/*
 * Opens an addon preview, hands it to a callback while it is modal and closes it again. A
 * repeating timer looks for the preview, since open may not return until the dialog is closed.
 */
#include "preview_shown.h"

#include "controls.h"
#include "gui/addons/addon_preview.h"
#include "gui/addons/preview_image_loader.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

bool previewShown(LauncherWindow& window, const std::function<void()>& open,
                  const std::function<void(AddonPreview&)>& inspect)
{
    bool shown = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<AddonPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        // Stopped before inspect, which may run the event loop and would otherwise be entered
        // again for the same preview.
        watcher.stop();
        shown = true;
        if (inspect)
            inspect(*preview);
        // The callback may have closed the preview itself.
        if (preview->isVisible())
            preview->reject();
    });
    watcher.start(0);
    open();
    const TilesScrollArea* area = ui(window).tilesScrollArea;
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->findChildren<PreviewImageLoader*>().isEmpty(); },
                                60000));
    return shown;
}

bool previewShown(LauncherWindow& window, const QString& fileName,
                  const std::function<void(AddonPreview&)>& inspect)
{
    return previewShown(
        window, [&] { ui(window).tilesScrollArea->showPreview(fileName); }, inspect);
}
