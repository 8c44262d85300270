#pragma once

#include <QApplication>

// The application object: its look, and the one place where errors raised by
// event handlers are shown instead of crossing the event loop.
class LauncherApplication : public QApplication {
public:
    LauncherApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
