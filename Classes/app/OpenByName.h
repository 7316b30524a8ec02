#pragma once
// Opening a form by its name alone, for the forms that need setting up once open (the lucky wheels, which no flow
// of the game opens): the form's set-up is registered beside its class, and every opener by name (the console's
// `open` among them) runs it right after the pop-up is up.

#include <functional>
#include <string>

namespace zq {
class UIBase;
}

namespace zorm {

using OpenedByName = std::function<void(zq::UIBase* form)>;

void registerOpenedByName(const std::string& form, OpenedByName setUp);
// Pops the form up and sets it up; null when there is no such form.
zq::UIBase* openFormByName(const std::string& form, bool blur);

} // namespace zorm
