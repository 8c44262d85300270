#include "gui/launcher_application.h"

#include <gtest/gtest.h>

// Widget tests share one application object with the launcher's look, on the
// offscreen platform unless a display is asked for.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int applicationArgc = 1;
    LauncherApplication application(applicationArgc, argv);
    return RUN_ALL_TESTS();
}
