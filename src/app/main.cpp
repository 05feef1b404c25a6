/*
 * Passes the command line to RunProgram, whose result becomes the process exit code.
 */
#include "app/startup.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv);
}
