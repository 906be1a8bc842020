#pragma once

// The figures' geometry as content/paper/figures.json holds it: the one file
// the figure scripts in content/tools draw from. Problems 3 and 4 are worked
// out from it, and each figure is checked against it twice over: the data
// must draw what the problem's text talks about, and the committed picture
// must have ink wherever the data says a line is (so a picture not drawn
// again after the data changed is caught).

#include "rational.h"

#include <QImage>
#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QStringList>

// One figure's object ("figure1", "figure2") of the data file; throws
// std::runtime_error when the file cannot be read or lacks the figure.
QJsonObject figureData(const QString &figure);

// The picture a figure's object names ("file"), from the content folder;
// a null image when it cannot be read.
QImage figurePicture(const QJsonObject &figure);

// An exact number as the data file writes it: "8", "-7/2". Throws
// std::invalid_argument on anything else.
Rational exactNumber(const QJsonValue &value);

// Is there ink (a pixel clearly darker than the white paper) within one
// pixel of `at`? False outside the picture.
bool inkAt(const QImage &picture, QPointF at);

// Everything that does not agree between a figure's data, what its problem
// needs, and its picture; empty when all agree. Each entry says what is wrong.
QStringList figure1Disagreements(const QJsonObject &figure1, const QImage &picture);
QStringList figure2Disagreements(const QJsonObject &figure2, const QImage &picture);
