#pragma once
// What the level controller needs of a piece that counts steps down (the step bomb): how many are left, and a
// revive's reset. The piece family implements it; the controller finds it on a piece by a cast, so it needs nothing
// else of that family.

class StepCounter {
public:
    virtual ~StepCounter() = default;
    virtual int stepsLeft() const = 0;
    virtual void recover(int steps) = 0;
};
