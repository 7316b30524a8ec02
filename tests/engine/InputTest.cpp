// Keys go to the top-most listener first and stop where a listener stops them; a listener may remove itself.
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

TEST(KeyboardInput, BackKeyGoesTopFirstAndStops) {
    auto& director = Director::getInstance();
    director.reset();
    Ptr<Scene> scene = Scene::create();
    director.runWithScene(scene);
    auto& events = director.getEventDispatcher();
    std::vector<std::string> log;
    auto listen = [&](Node* node, const std::string& name, bool stops) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [&log, name, stops, l, &events](KeyCode code, Event* e) {
            log.push_back(name + (code == KeyCode::Back ? ":back" : ":other"));
            if (stops) {
                e->stopPropagation();
                events.removeEventListener(l); // a pop-up that closes on back
            }
        };
        events.addEventListenerWithSceneGraphPriority(l, node);
    };
    Node* page = Node::create();
    Node* popup = Node::create();
    scene->addChild(page);
    scene->addChild(popup, 1);
    listen(page, "page", false);
    listen(popup, "popup", true);
    director.tick();

    EventKeyboard up(KeyCode::Back, false);
    events.dispatchEvent(&up);
    EventKeyboard again(KeyCode::Back, false);
    events.dispatchEvent(&again);
    EventKeyboard down(KeyCode::Back, true); // presses go to onKeyPressed, which nobody set
    events.dispatchEvent(&down);
    EXPECT_EQ(log, (std::vector<std::string>{"popup:back", "page:back"}));
    director.reset();
}
