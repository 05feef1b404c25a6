// Widget tests need one QApplication for the whole run; the platform plugin comes from CTest's
// environment (offscreen), never from the test code.
#include "qt_test_run.h"

int main(int argc, char** argv)
{
    return RunQtTests(argc, argv);
}
