#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

// The logic tests run on a QGuiApplication: they prove that the rules need
// no widgets. Pictures, fonts and PDF painting still work offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
