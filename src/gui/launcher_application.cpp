#include "gui/launcher_application.h"

#include "gui/error_dialog.h"
#include "gui/launcher_style.h"
#include "gui/tool_tip_placement.h"

#include <QFont>
#include <QPalette>

namespace {

QPalette nightPalette()
{
    QPalette palette;
    const QColor window(36, 32, 42);
    const QColor base(24, 21, 29);
    const QColor text(226, 220, 210);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, QColor(48, 42, 54));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(54, 46, 60));
    // Bevels in the night colours rather than white.
    palette.setColor(QPalette::Light, QColor(88, 76, 96));
    palette.setColor(QPalette::Midlight, QColor(66, 58, 74));
    palette.setColor(QPalette::Mid, QColor(40, 36, 46));
    palette.setColor(QPalette::Dark, QColor(20, 18, 24));
    palette.setColor(QPalette::Shadow, QColor(8, 7, 10));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 220, 150));
    palette.setColor(QPalette::Highlight, QColor(150, 96, 40));
    palette.setColor(QPalette::HighlightedText, QColor(255, 246, 230));
    palette.setColor(QPalette::Link, QColor(230, 170, 80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 114, 126));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 114, 126));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 114, 126));
    return palette;
}

} // namespace

LauncherApplication::LauncherApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vorthane Launcher"));
    // The desktop entry that docks group the window under: on Wayland the
    // window's app id; on X its class is the application's name.
    setDesktopFileName(QStringLiteral("vorthane-launcher"));
    setStyle(new LauncherStyle);
    setPalette(nightPalette());
    // The window designs are measured in this font; DejaVu ships with every setup.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    setFont(font);
    installEventFilter(new ToolTipPlacement(this));
}

bool LauncherApplication::notify(QObject* receiver, QEvent* event)
{
    // The last net: handlers report their own errors.
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnding&) {
        // The event loop ends the program.
    } catch (const std::exception& error) {
        runHandler([&] { reportError(QString::fromStdString(error.what())); });
    }
    return true;
}
