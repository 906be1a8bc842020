#pragma once

// The figures told in words: the descriptions the exam window gives the
// pictures on its figure tabs (content/figuredescriptions.json), which the
// paper gives screen readers too, in a paragraph right after each figure.
// Read back and held against content/paper/figures.json, every fact worked
// out again here: the roads of figure 1, the pairs of roads each column joins
// and the columns each pair is joined in, where P and the east ends lie; the
// points of figure 2, where they lie, the lines leaving G with their
// directions, A and E against G and C, the angles of the solid triangles, the
// segments of each line style and the circle's points in their order round it.

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The description the paper gives figure ("figure1", "figure2"): the text of
// its paragraph <p class="sr" id="figureN-description"> right after the
// figure, character references read. Empty when no such paragraph follows
// the figure or the paper has two of that id.
QString paperFigureDescription(const QString &paper, const QString &figure);

// Everything the description says that the data does not, or leaves out;
// empty when they agree. Each entry says what is wrong.
QStringList figure1DescriptionDisagreements(const QJsonObject &figure1, const QString &description);
QStringList figure2DescriptionDisagreements(const QJsonObject &figure2, const QString &description);

// What in a description breaks the paper's house style for words read aloud:
// a word said twice in a row, a sign before a digit ("−3", "-3"), a
// full-width digit, "，" or "．". Empty when there is nothing.
QStringList descriptionStyleFaults(const QString &description);
