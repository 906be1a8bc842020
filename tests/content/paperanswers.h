#pragma once

// Every answer of the paper recomputed from its problem's own data, one
// function per problem, each in its own file. Item number -> answer: a typed
// answer in its half-width form ("-258", "DG"), a ticked item as the number
// of its box ("3").

#include <QMap>
#include <QString>

QMap<int, QString> problem1Answers();
QMap<int, QString> problem2Answers();
QMap<int, QString> problem3Answers();
QMap<int, QString> problem4Answers();
QMap<int, QString> problem5Answers();
