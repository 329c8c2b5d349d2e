// main.cpp — the entry point: the game takes no command-line options.
#include "app/startup.h"

int main() { return runGame(); }
