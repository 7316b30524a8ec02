#pragma once
// The sandbox host's console commands:
//   calls              the calls to the host since the last `calls`: [["trackEvent","enter","action,start_show"],...]
//   native NAME ARGS   a result from the host, its arguments a JSON array (`native pr [7,0]`); `done`. It takes
//                      its turn among the host's own results, one per tick, and waits as they do until the game
//                      is ready for the host.

namespace eng {
class Console;
}

namespace desktop::host {

class SandboxHost;

// The commands use `host` until they are registered again; it must outlive its registration.
void registerHostCommands(eng::Console& console, SandboxHost& host);

} // namespace desktop::host
