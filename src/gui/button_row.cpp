#include "gui/button_row.h"

#include <QPoint>
#include <QPushButton>

#include <algorithm>

QPushButton* setUpRowButton(QPushButton* button, const char* objectName, int width)
{
    button->setObjectName(QString::fromLatin1(objectName));
    button->resize(width, rowButtonHeight);
    button->setAttribute(Qt::WA_NoMousePropagation);
    return button;
}

void fitToCaptions(std::initializer_list<QPushButton*> buttons)
{
    const QString padding(5, u'_');
    int width = 0;
    // Measured in the window's font, as the settings lists are.
    for (const QPushButton* button : buttons)
        width = std::max(width, button->window()->fontMetrics().horizontalAdvance(
                                    padding + button->text() + padding));
    for (QPushButton* button : buttons)
        button->resize(width, rowButtonHeight);
}

void placeInRow(std::initializer_list<QPushButton*> buttons, QPoint topLeft)
{
    int left = topLeft.x();
    for (QPushButton* button : buttons) {
        button->setGeometry(left, topLeft.y(), button->width(), rowButtonHeight);
        left += button->width() + 20;
    }
}
