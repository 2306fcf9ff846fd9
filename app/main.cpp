#include "platform/loop/Engine.h"

int main() {
    engine::Engine engine;
    engine.RunFrames(1);
    return 0;
}
