#pragma once

class QColor;

// WCAG 2's relative luminance of a colour (0 for black, 1 for white) and the
// contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& first, const QColor& second);
