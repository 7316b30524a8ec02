#include "engine/scene/Director.h"

int main() {
    eng::Director::getInstance().tick();
    return 0;
}
