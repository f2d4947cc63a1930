#pragma once
// The automation script's "service ..." commands: what the local services do next. The
// host routes AutomationTarget::Service here. The words (docs/automation.md, "Services"):
//   service ads next watched|closed-early|display-failed|interactive [COUNT]   next shows
//   service ads next loaded|no-fill|network-error [COUNT]                      next loads
//   service ads close | click                        the player's close button / a tap
//   service ads load-failure-rate R | display-failure-rate R | load-latency S
//   service remote next success|throttled|failure|pending [COUNT]              next fetches
//   service analytics dependencies available|missing|disabled|out-of-date|updating|permission-denied|other
//   service push message KEY VALUE [KEY VALUE ...]
//   service push notification TITLE BODY [KEY VALUE ...]
//   service push token TEXT
//   service push permission granted|denied|canceled [COUNT]
//   service review next success|request-error|launch-error [COUNT]
#include <string>
#include <vector>

namespace Engine {

class LocalServices;

class ServiceCommands {
public:
    // Runs one command (the words after "service"). False with `error` set when the words
    // are not a command, or the command cannot be done now (closing with no close button).
    static bool Run(LocalServices& services, const std::vector<std::string>& args, std::string& error);
};

}  // namespace Engine
