#pragma once

#include <QObject>

#include <functional>

// Runs `task` once, as soon as the event loop is free after the next paint
// of any widget: work that the first screen does not need waits until that
// screen stands. Nothing runs if `context` is destroyed first.
void afterNextPaint(QObject* context, std::function<void()> task);
