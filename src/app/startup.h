#pragma once

// The program: single-instance guard, creation of the forms, message loop. Returns the exit code.
int RunProgram(int argc, char** argv);
