/*
 * Runs the game from the parsed command line; Run's result becomes the exit code.
 */
#include "app/GameApp.h"

int main(int argc, char** argv) {
    GameApp app(CommandLine::Parse(argc, argv));
    return app.Run();
}
