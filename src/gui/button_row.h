#pragma once

#include <initializer_list>

class QPoint;
class QPushButton;

// The window's buttons stand in a row, 20 px apart, each 25 px high and as
// wide as its caption with five underscores either side.
inline constexpr int rowButtonHeight = 25;

// Names the button, gives it the width it has before its caption is fitted,
// and keeps presses on it from starting a window move.
QPushButton* setUpRowButton(QPushButton* button, const char* objectName, int width);

// The buttons take the width of the widest padded caption among them.
void fitToCaptions(std::initializer_list<QPushButton*> buttons);

// Left to right from `topLeft`, keeping their widths.
void placeInRow(std::initializer_list<QPushButton*> buttons, QPoint topLeft);
