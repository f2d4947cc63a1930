#pragma once
// Runs an AutomationScript against a target, command by command. The first failed
// assertion or bad command stops the run with "<script>:<line>: <command>: <why>".
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/AutomationScript.h"
#include "platform/automation/AutomationTarget.h"
#include "platform/engine/LogCapture.h"

namespace Engine {

class AutomationRunner {
public:
    // `out` receives the script's prints. The runner listens to the log from now on, so
    // "assert log" sees every line written while it exists.
    AutomationRunner(AutomationTarget& target, std::ostream& out);

    // True when every command ran and held; else false with `failure` set. A "quit"
    // command ends the run early with success.
    bool Run(const AutomationScript& script, std::string& failure);

private:
    bool Execute(const ScriptCommand& cmd, std::string& why, bool& quit);
    // A condition (the words after "assert" or "wait-until"); nothing when malformed.
    std::optional<bool> Evaluate(const std::vector<std::string>& words, std::string& detail, std::string& why);
    void Frames(long n);

    AutomationTarget& mTarget;
    bool mStopped = false;  // the target asked to stop: no frame runs any more
    std::ostream& mOut;
    LogCapture mLog;
};

}  // namespace Engine
