#pragma once
// One key of a feature's own saved state: its name, the default it reads as when absent or unreadable, and its text
// form (storedform). A feature lists its keys once as a table of these, and reads and writes only through them.
//
//     inline const StoredKey<storedform::Int> kEnergy{"NewEventEnergy", 3};
//     energy_ = kEnergy.read();
//     kEnergy.write(energy_);

#include "Classes/data/StoredForm.h"

template <class Form>
struct StoredKey {
    using Value = typename Form::Value;
    const char* key;
    Value def;

    Value read() const { return Form::read(eng::KeyValueStore::getInstance(), key, def); }
    void write(const Value& value) const { Form::write(eng::KeyValueStore::getInstance(), key, value); }
    void erase() const { eng::KeyValueStore::getInstance().deleteValueForKey(key); }
};
