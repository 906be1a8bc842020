#pragma once

// The application object of a test that shows the question view, made as the
// program's main() makes it: the engine is readied before the application
// exists.

#include "program.h"

#include <QApplication>
#include <QTest>

class Prepared
{
protected:
    Prepared() { Program::prepare(); }
};

class ViewTestApplication : private Prepared, public QApplication
{
public:
    ViewTestApplication(int &argc, char **argv)
        : QApplication(argc, argv)
    {
    }
};

// QTEST_MAIN for a test that shows the question view.
#define MAVO_VIEW_TEST_MAIN(TestObject)                                                                                \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        ViewTestApplication app(argc, argv);                                                                           \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
