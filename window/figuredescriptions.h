#pragma once

// The figures told in words, as the question paper tells them after each
// figure: made by the content tools from the data the pictures are drawn
// from (content/figuredescriptions.json, built into the program), so the
// window takes nothing from the paper's own text.

#include <QString>

enum class Figure { One, Two };

// Empty if the program was built without them.
QString figureDescription(Figure figure);
