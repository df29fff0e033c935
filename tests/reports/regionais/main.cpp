// The regional reports' tests lay out pages and drive windows, so they need a GUI application with its fonts.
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
