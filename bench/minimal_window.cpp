// The peers of the launcher's cold start: a minimal Qt Widgets program that
// shows one window, centred like the launcher's; empty, or with one line of
// text (--with-text), which makes it read the font configuration and load a
// font as every window with text must.
//
// Usage: minimal_window [--with-text]

#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool withText = argc == 2 && qstrcmp(argv[1], "--with-text") == 0;
    QLabel window(withText ? QStringLiteral("Hello, world") : QString());
    window.setAlignment(Qt::AlignCenter);
    window.resize(900, 300);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return application.exec();
}
