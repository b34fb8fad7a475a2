/*
 * Hands the arguments and standard streams to RunCommandLine, whose result becomes the exit code.
 */
#include <iostream>

#include "app/CommandLine.h"

int main(int argc, char** argv) { return ek::RunCommandLine(argc, argv, std::cout, std::cerr); }
