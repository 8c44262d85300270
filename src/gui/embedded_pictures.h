#pragma once

#include <QImage>

// The pictures of the main window, embedded in the launcher.
enum class EmbeddedPicture {
    launcherImage,   // LAUNCHERIMAGE: the banner
    simpleAnimation, // SIMPLEANIMATION: the overlay drawn above it
    icon,            // ICON: the windows' icon
};

// Decoding the pictures takes about as long as building the window, so the
// two can overlap: this starts decoding every picture on a worker thread.
void startDecodingEmbeddedPictures();

// The decoded picture: the worker's result when its decoding was started,
// otherwise decoded now.
QImage embeddedPicture(EmbeddedPicture picture);

// Gives the application its icon, ICON, once. Called before the first window
// shows, which may be an error dialog raised while the main window is built.
void applyApplicationIcon();
