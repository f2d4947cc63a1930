#pragma once
// Starts analytics, the remote configuration and push messaging when the game launches,
// hands the start-up scene "Splash" over to the first real scene, overwrites Config's
// remote constants with the fetched values, and logs level progress, rewarded videos and
// the rate prompt. Best effort throughout: a service that fails is logged and the game
// carries on with Config's built-in values.
//
// One instance for the whole run, placed in the "Splash" scene and kept across scene
// loads; a second one (another scene holding one) destroys its own object at once.
//
// Start-up: the analytics service checks its dependencies. Available: collection is
// enabled (firebaseInitialized), push handlers subscribe, the remote configuration
// starts, push permission is asked, and from "Splash" the hand-off starts. Unavailable:
// an error line, nothing of that starts, but the hand-off still does (the player must
// reach the game): the same one second later, the same scene.
//
// Hand-off: one second of game time after start-up, Config::currentScene() when no
// level has been played yet (Config::lastScene() empty), else "Main". A name that the
// build list refuses (a stored scene removed from the game) does not strand the player:
// the next of "Main" and "Level 1" that loads is taken, else the scene after "Splash".
//
// Remote values, once a fetch succeeded and was activated: every Config tunable that has
// a remote key, in the order of CONFIG_TUNABLES (core/Config.h), each the remote 64-bit
// integer under its key narrowed to 32 bits. A key that is missing or not a whole number
// stops there: the ones before keep their new values, it and the rest their old.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"
#include "platform/services/PushService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServiceTask.h"

class FirebaseManager : public Engine::Component {
public:
    // Where a rewarded video was asked for; reported to analytics and attribution only.
    enum class RewardFor {
        LiveItem = 0,
        MagnetItem = 1,
        SkinItem = 2,
        Revive = 3,
        AddCoin = 4,
        AddLive = 5,
        GetSkin = 6,
        TrySkin = 7,
        Spin = 8,
        SpinMore = 9,
        Gifts = 10,
        AddLastWinCoin = 11,
        DailyReward = 12,
        ShowMe = 13,
    };
    // The enumerator's name ("Revive", "SpinMore").
    static const char* RewardForName(RewardFor rewardFor);

    // Seconds of game time between start-up and the hand-off from "Splash".
    static constexpr float kHandOffDelay = 1.0f;

    // Instance(): the single instance (placed by the first scene), or nullptr; never made
    // on demand. Lifetime: a PersistentSingleton (Singleton.h).
    using Singleton = Engine::PersistentSingleton<FirebaseManager, Engine::SingletonMake::Never>;
    static FirebaseManager* Instance() { return Singleton::Instance(); }

    // The analytics service is ready; events are sent only while true.
    bool firebaseInitialized = false;

    // Level progress (called with the level number). Skipped entirely while Config::maxLevel().
    void LogLevelStart(int level);
    void LogLevelLose(int level);
    // Also sends the attribution event "af_level_achieved" ("Level" = level).
    void LogLevelWin(int level);
    // The rate prompt's stars; sent also while Config::maxLevel().
    void LogRateStar(int star);
    // A rewarded video is being shown. Skipped while Config::maxLevel().
    void LogShowReward(int level, RewardFor rewardFor);
    // A rewarded video earned its reward. Skipped while Config::maxLevel().
    void LogRewarded();

    // Push events: debug lines only.
    virtual void OnMessageReceived(Engine::PushService& sender, const Engine::PushMessage& message);
    virtual void OnTokenReceived(Engine::PushService& sender, const std::string& token);

    // Writes how an asynchronous operation ended; true only when it completed.
    bool LogTaskCompletion(const Engine::ServiceTask& task, const std::string& operation);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsTheInstance() const { return Singleton::IsTheInstance(this); }
    void InitializeFirebase();
    void InitRemoteConfig();
    void FetchComplete(const Engine::ServiceTask& task);
    void ApplyRemoteValues(const Engine::RemoteConfigInfo& info);
    void StartHandOff();
    Engine::Routine HandOff();
    void LogEvent(const std::string& name);

    Engine::PushService* mPush = nullptr;  // what the handlers below are subscribed to
    int mMessageHandler = 0;
    int mTokenHandler = 0;
    bool mHandOffStarted = false;
};
