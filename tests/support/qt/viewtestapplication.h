#pragma once

// The application object of a test that shows the question view, made as the
// program's main() makes it: the engine is readied before the application
// exists, and the application gets the engine's switches. QTest is still given
// the test's own arguments, which it would not know the switches among.

#include "program.h"

#include <QApplication>
#include <QTest>

class PreparedArguments
{
protected:
    PreparedArguments(int argc, char **argv)
        : m_argc(argc)
        , m_argv(argv)
    {
        Program::prepare(m_argc, m_argv);
    }

    int m_argc;
    char **m_argv;
};

class ViewTestApplication : private PreparedArguments, public QApplication
{
public:
    ViewTestApplication(int argc, char **argv)
        : PreparedArguments(argc, argv)
        , QApplication(m_argc, m_argv)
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
