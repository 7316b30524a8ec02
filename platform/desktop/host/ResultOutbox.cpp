/*
 * Queues closures and runs at most one per scheduler tick, in the order they were pushed.
 */
#include "platform/desktop/host/ResultOutbox.h"

#include "Classes/bridge/ZormSDK.h"

#include "engine/scene/Director.h"

namespace desktop::host {

namespace {
constexpr auto kTimerKey = "sandboxHost.outbox";
constexpr float kEveryTick = 0;
} // namespace

ResultOutbox::ResultOutbox() {
    eng::Director::getInstance().getScheduler().schedule([this](float) { tick(); }, this, kEveryTick, false, kTimerKey);
}

ResultOutbox::~ResultOutbox() {
    // The scheduled closure holds `this`, so it must be gone before the object is.
    eng::Director::getInstance().getScheduler().unschedule(kTimerKey, this);
}

void ResultOutbox::push(std::function<void()> send) {
    waiting_.push_back(std::move(send));
}

void ResultOutbox::tick() {
    if (waiting_.empty() || !ZormSDK::isInit_)
        return;
    // Taken off the queue before it runs, so a result that pushes another leaves the queue
    // consistent.
    auto send = std::move(waiting_.front());
    waiting_.pop_front();
    if (send)
        send();
}

} // namespace desktop::host
