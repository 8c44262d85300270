#pragma once

#include "controls.h"
#include "support/game_folder_test.h"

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
        m_form.reset();
        GameFolderTest::TearDown();
    }

    LauncherWindow& createForm(const TranslatableTexts& texts = {})
    {
        m_form = std::make_unique<LauncherWindow>(CommandLine{}, texts);
        return *m_form;
    }

    // Shows the window and lets the one-shot sizing pass run.
    LauncherWindow& showForm(const TranslatableTexts& texts = {})
    {
        LauncherWindow& form = createForm(texts);
        form.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui(form).fitTimer->isActive(); }));
        return form;
    }

    static void writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::unique_ptr<LauncherWindow> m_form;
};
