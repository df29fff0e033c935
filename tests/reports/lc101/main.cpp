// The LC 101 tests lay out and print pages and drive the menu window, so they need a GUI application.
// Everything runs offscreen.
#include "support/TravasFirebird.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
