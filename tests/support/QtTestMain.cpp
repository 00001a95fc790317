/*
 * Keeps the QApplication as a local, so that it outlives everything run does.
 */
#include "QtTestMain.h"

#include <QApplication>

int AfxRunQtTests(int argc, char** argv, const std::function<int(int, char**)>& run) {
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    QApplication::setQuitOnLastWindowClosed(false);
    return run(argc, argv);
}
