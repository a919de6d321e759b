/*
 * Hands the command line to RunTagmill and returns its exit code.
 */
#include "app/startup.h"

int main(int argc, char** argv) { return RunTagmill(argc, argv); }
