#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test that runs in an empty temporary folder made the current folder, as
// the launcher makes its own folder current.
class GameFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    }

    void TearDown() override { QDir::setCurrent(m_previous); }

    QTemporaryDir m_folder;

private:
    QString m_previous;
};
