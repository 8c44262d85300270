#pragma once

#include "controls.h"
#include "support/game_folder_test.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// A launcher window created in an empty temporary game folder, which is the
// current folder while the test runs.
class LauncherWindowTest : public GameFolderTest {
protected:
    void TearDown() override
    {
        m_window.reset();
        GameFolderTest::TearDown();
    }

    LauncherWindow& createWindow(const TranslatableTexts& texts = {})
    {
        m_window = std::make_unique<LauncherWindow>(CommandLine{}, texts);
        return *m_window;
    }

    // Shows the window and lets the one-shot sizing pass run.
    LauncherWindow& showWindow(const TranslatableTexts& texts = {})
    {
        LauncherWindow& window = createWindow(texts);
        window.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui(window).fitTimer->isActive(); }));
        return window;
    }

    // "Scan for addons", as a player clicks it, until its tiles stand with
    // their pictures.
    static LauncherWindow& scan(LauncherWindow& window)
    {
        QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !window.addonTilesBuilding() && !ui(window).tilesPanel->loadsPictures();
        }));
        QCoreApplication::processEvents();
        return window;
    }

    // a.vor to e.vor, titled "Addon A" to "Addon E", written from the last.
    static void writeFiveAddons()
    {
        for (char c : QByteArray("edcba"))
            writeZip(QString("%1.vor").arg(c),
                     {{"addoninfo.txt", "title=Addon " + QByteArray(1, char(c - 32))}});
    }

    static void writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::unique_ptr<LauncherWindow> m_window;
};
