#pragma once
// A component that writes every hook it receives into a shared journal, so a test can
// assert the order in which the world calls them.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace EngineTest {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    Recorder(Journal* j, std::string label) : mJournal(j), mLabel(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { mJournal->push_back(mLabel + "." + what); }

private:
    Journal* mJournal;
    std::string mLabel;
};

// Records only Awake/OnEnable/Start/OnDisable/OnDestroy: no per-frame hooks.
class QuietRecorder : public Engine::Component {
public:
    QuietRecorder(Journal* j, std::string label) : mJournal(j), mLabel(std::move(label)) {}
    void Awake() override { mJournal->push_back(mLabel + ".Awake"); }
    void OnEnable() override { mJournal->push_back(mLabel + ".OnEnable"); }
    void Start() override { mJournal->push_back(mLabel + ".Start"); }
    void OnDisable() override { mJournal->push_back(mLabel + ".OnDisable"); }
    void OnDestroy() override { mJournal->push_back(mLabel + ".OnDestroy"); }

private:
    Journal* mJournal;
    std::string mLabel;
};

}  // namespace EngineTest
