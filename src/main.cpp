/*
 * Parses the command line, runs the game and returns its result.
 */
#include "app/GameApp.h"
#include "samples/SampleTable.h"

int main(int argc, char** argv) {
    GameApp app(CommandLine::Parse(argc, argv), &Engine::Samples());
    return app.Run();
}
