/*
 * Turns the command line into options and runs the game; without options it exits with the
 * parser's code.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = rr::parseAppOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    return rr::GameApp(*options).run();
}
