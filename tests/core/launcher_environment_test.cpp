#include "core/launch/launcher_environment.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

namespace {

TEST(LauncherEnvironment, TheGameGetsWhatTheLauncherReceived)
{
    qputenv("VORTHANE_TEST_RECEIVED", "1");
    qunsetenv("VORTHANE_TEST_ABSENT");
    setLauncherOwnVariable("VORTHANE_TEST_RECEIVED", "0");
    setLauncherOwnVariable("VORTHANE_TEST_ABSENT", "0");
    setLauncherOwnVariable("VORTHANE_TEST_RECEIVED", "2"); // set twice, received once
    EXPECT_EQ(qgetenv("VORTHANE_TEST_RECEIVED"), "2");
    EXPECT_EQ(qgetenv("VORTHANE_TEST_ABSENT"), "0");

    const QStringList current{
        "=C:=C:\\Games",          "PATH=/bin", "VORTHANE_TEST_RECEIVED=2", "VORTHANE_TEST_ABSENT=0",
        "vorthane_test_absent=x", "EMPTY="};
    EXPECT_EQ(receivedEnvironment(current, Qt::CaseSensitive),
              (QStringList{"=C:=C:\\Games", "PATH=/bin", "VORTHANE_TEST_RECEIVED=1",
                           "vorthane_test_absent=x", "EMPTY="}));
    EXPECT_EQ(receivedEnvironment(current, Qt::CaseInsensitive),
              (QStringList{"=C:=C:\\Games", "PATH=/bin", "VORTHANE_TEST_RECEIVED=1", "EMPTY="}));
}

} // namespace
