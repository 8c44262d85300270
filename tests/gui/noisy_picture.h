#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

// A PNG of noise around `colour`: slow to decode and barely compressed, as
// a photograph is.
QByteArray noisyPng(QSize size, QColor colour);
