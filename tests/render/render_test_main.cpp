// The render tests draw with OpenGL on the xcb platform (under xvfb-run, Mesa's software GL).
// Without a display they still start, on the offscreen platform, and every test skips with the
// reason; listing the tests needs no application at all.
#include "support/qt_test_run.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunQtTests(argc, argv);
}
