/*
 * Brings up analytics, push messages and remote configuration, moves the player from the opening
 * scene into the game, and sends the game's analytics events. Start checks the dependencies: if
 * they are available, InitializeFirebase opens the gate for events, subscribes to push and begins
 * the remote configuration; if not, only the hand-off begins. Both paths call StartHandOff, so a
 * failing service does not keep the player in the opening scene. Remote values come through a
 * chain of callbacks and overwrite Config's variables, and the hand-off does not wait for them.
 * The event methods share firebaseInitialized: before it is set, analytics events are dropped, not
 * queued.
 */
#include "services/FirebaseManager.h"

#include <cstdint>
#include <vector>

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"

using Engine::Log;

namespace {

constexpr const char* kSplashScene = "Splash";
constexpr const char* kHomeScene = "Main";
constexpr const char* kFirstLevel = "Level 1";
// Tried in turn when the hand-off's scene cannot be loaded.
constexpr const char* kFallbackScenes[] = {kHomeScene, kFirstLevel};

}  // namespace

// The switch has no default, so a compiler can warn when a new enumerator lacks a name. The text
// is used both as the placement given to the ad service and as a parameter of the analytics event,
// so changing one changes both.
const char* FirebaseManager::RewardForName(RewardFor rewardFor) {
    switch (rewardFor) {
        case RewardFor::LiveItem: return "LiveItem";
        case RewardFor::MagnetItem: return "MagnetItem";
        case RewardFor::SkinItem: return "SkinItem";
        case RewardFor::Revive: return "Revive";
        case RewardFor::AddCoin: return "AddCoin";
        case RewardFor::AddLive: return "AddLive";
        case RewardFor::GetSkin: return "GetSkin";
        case RewardFor::TrySkin: return "TrySkin";
        case RewardFor::Spin: return "Spin";
        case RewardFor::SpinMore: return "SpinMore";
        case RewardFor::Gifts: return "Gifts";
        case RewardFor::AddLastWinCoin: return "AddLastWinCoin";
        case RewardFor::DailyReward: return "DailyReward";
        case RewardFor::ShowMe: return "ShowMe";
    }
    return "Unknown";
}

void FirebaseManager::Awake() { Singleton::Claim(this); }

void FirebaseManager::OnDestroy() {
    // The handler ids belong to the service they were added to, so they are removed only while
    // that same service is installed. Otherwise the old pointer is compared but not used.
    if (mPush && Engine::Services::Push() == mPush) {
        mPush->messageReceived.Remove(mMessageHandler);
        mPush->tokenReceived.Remove(mTokenHandler);
    }
    mPush = nullptr;
}

void FirebaseManager::Start() {
    if (!IsTheInstance()) return;  // a duplicate on its way out
    Engine::AnalyticsService* analytics = Engine::Services::Analytics();
    if (!analytics) {
        Log::Error("FirebaseManager: no analytics service is installed; the game starts without services");
        // Push and remote configuration are not started on this path either, since
        // InitializeFirebase is what starts them.
        StartHandOff();
        return;
    }
    Engine::Ref<FirebaseManager> self(this);
    // The answer may come after this object is destroyed, so the callback holds a Ref and tests it
    // before touching any member.
    analytics->CheckAndFixDependencies([self](Engine::DependencyStatus status) {
        if (!self) return;
        if (status == Engine::DependencyStatus::Available) {
            self->InitializeFirebase();
        } else {
            Log::Error(std::string("Error Could not resolve all Firebase dependencies: ") +
                       Engine::DependencyStatusName(status));
            // Nothing else starts, but the player still goes on into the game.
            self->StartHandOff();
        }
    });
}

void FirebaseManager::InitializeFirebase() {
    Log::Debug("Enabling data collection.");
    if (Engine::AnalyticsService* analytics = Engine::Services::Analytics()) analytics->SetCollectionEnabled(true);
    // From here on LogEvent and the other event methods reach the service.
    firebaseInitialized = true;

    Engine::Ref<FirebaseManager> self(this);
    // Kept in a member so that OnDestroy can tell whether the handlers are still on the installed
    // service. Null is allowed: push is then left out and the rest goes on.
    mPush = Engine::Services::Push();
    if (mPush) {
        mMessageHandler = mPush->messageReceived.Add([self](Engine::PushService& sender, const Engine::PushMessage& m) {
            if (self) self->OnMessageReceived(sender, m);
        });
        mTokenHandler = mPush->tokenReceived.Add([self](Engine::PushService& sender, const std::string& token) {
            if (self) self->OnTokenReceived(sender, token);
        });
    }
    Log::Debug("Firebase Messaging Initialized");

    // Begins the chain SetDefaults, Fetch, Activate, ApplyRemoteValues. The later steps run from
    // callbacks, and StartHandOff below does not depend on how they end.
    InitRemoteConfig();
    Log::Debug("Firebase RemoteConfig Initialized");

    if (mPush) {
        // Asked after the handlers are in place. The result is only logged, so a refusal changes
        // nothing in the start-up.
        mPush->RequestPermission([self](const Engine::ServiceTask& task) {
            if (self) self->LogTaskCompletion(task, "RequestPermissionAsync");
        });
    }
    StartHandOff();
}

// Lets the hand-off begin once, and only from the opening scene: when this object first starts in
// another scene, the player is not pulled out of it.
void FirebaseManager::StartHandOff() {
    if (mHandOffStarted || Engine::SceneManager::GetActiveSceneName() != kSplashScene) return;
    mHandOffStarted = true;
    StartCoroutine(HandOff());
}

Engine::Routine FirebaseManager::HandOff() {
    co_await Engine::WaitForSeconds(kHandOffDelay);
    // With no last scene recorded, the target is Config's current scene; with one recorded, it is
    // the home scene, not the recorded scene itself.
    const std::string target = Config::lastScene().empty() ? Config::currentScene() : kHomeScene;
    std::vector<std::string> candidates = {target};
    // Skips the target so that no scene is tried twice: "Main" gives "Main", "Level 1", while
    // "Level 7" gives "Level 7", "Main", "Level 1".
    for (const char* fallback : kFallbackScenes)
        if (target != fallback) candidates.push_back(fallback);
    for (const std::string& name : candidates) {
        // A false result moves on to the next candidate; the first scene that loads ends the
        // routine.
        if (Engine::SceneManager::LoadScene(name)) {
            if (name != target) Log::Warning("FirebaseManager: \"" + target + "\" cannot be loaded; going to \"" + name + "\" instead");
            co_return;
        }
    }
    // The last resort goes by build order, not by name. With the opening scene at index 0, next is
    // 1, which is tried only if the build has at least two scenes.
    const int next = Engine::SceneManager::GetBuildIndex(kSplashScene) + 1;
    if (next < Engine::SceneManager::sceneCountInBuildSettings() && Engine::SceneManager::LoadScene(next)) {
        Log::Warning("FirebaseManager: \"" + target + "\" cannot be loaded; going to build scene " + std::to_string(next) + " instead");
        co_return;
    }
    Log::Error("FirebaseManager: no scene to hand off to; the game stays in \"" + std::string(kSplashScene) + "\"");
}

void FirebaseManager::InitRemoteConfig() {
    Log::Debug("start Init RemoteConfig");
    Engine::RemoteConfigService* rc = Engine::Services::RemoteConfig();
    if (!rc) {
        Log::Warning("FirebaseManager: no remote configuration service; the built-in values stay");
        return;
    }
    // Each step starts in the callback of the one before, so the service is looked up again there:
    // it may have been removed in the meantime.
    Engine::Ref<FirebaseManager> self(this);
    // No in-app defaults: Config's initial values are the defaults.
    rc->SetDefaults({}, [self](const Engine::ServiceTask&) {
        if (!self) return;
        Log::Debug("Set Default finish");
        Engine::RemoteConfigService* service = Engine::Services::RemoteConfig();
        if (!service) return;
        service->Fetch([self](const Engine::ServiceTask& task) {
            if (self) self->FetchComplete(task);
        });
        service->FetchAndActivate([](const Engine::ServiceTask&, bool) {});
    });
}

// The task's state is only logged. What happens next depends on the service's own record of the
// last fetch, read through Info() below.
void FirebaseManager::FetchComplete(const Engine::ServiceTask& task) {
    if (task.IsCanceled()) {
        Log::Debug("Fetch canceled.");
    } else if (task.IsFaulted()) {
        Log::Debug("Fetch encountered an error.");
    } else if (task.IsCompleted()) {
        Log::Debug("Fetch completed successfully!");
    }
    Engine::RemoteConfigService* rc = Engine::Services::RemoteConfig();
    if (!rc) return;
    const Engine::RemoteConfigInfo info = rc->Info();
    switch (info.lastFetchStatus) {
        case Engine::LastFetchStatus::Success: {
            Engine::Ref<FirebaseManager> self(this);
            // Fetched values take effect only once activated, so they are read in this callback
            // and not before it. The captured copy of info keeps the fetch time that belongs to
            // this fetch.
            rc->Activate([self, info](const Engine::ServiceTask&, bool) {
                if (self) self->ApplyRemoteValues(info);
            });
            break;
        }
        case Engine::LastFetchStatus::Failure:
            // Only these two failure reasons are logged; for another one the method ends silently.
            // In each failure case Config keeps its values.
            if (info.lastFetchFailureReason == Engine::FetchFailureReason::Throttled) {
                Log::Debug("Fetch throttled until " + Config::FormatLocalDateTime(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == Engine::FetchFailureReason::Error) {
                Log::Debug("Fetch failed for unknown reason");
            }
            break;
        case Engine::LastFetchStatus::Pending:
            Log::Debug("Latest Fetch call still pending.");
            break;
    }
}

void FirebaseManager::ApplyRemoteValues(const Engine::RemoteConfigInfo& info) {
    Log::Debug("Remote data loaded and ready (last fetch time " + Config::FormatLocalDateTime(info.fetchTime) + ").");
    Engine::RemoteConfigService* rc = Engine::Services::RemoteConfig();
    if (!rc) return;
    const auto values = rc->AllValues();
    // Goes through the table in order, and the kind of problem decides what follows. With A, B and
    // C in the table, a missing or unreadable B leaves B and C old while A is already new; a B
    // outside the range leaves only B old. Reordering the table therefore changes which values
    // survive an error.
    for (const Config::Tunable& tunable : Config::Tunables()) {
        // An entry without a remote key is set only in the game, so it is no error that the
        // service lacks it.
        if (!tunable.remoteKey) continue;
        const std::string key = tunable.remoteKey;
        auto it = values.find(key);
        if (it == values.end()) {
            Log::Error("Remote value \"" + key + "\" is missing; it and the values after it keep their old values");
            return;
        }
        try {
            // Read as 64 bits and checked before the cast to int. Cast first, 4294967301 would
            // become 5 with a 32-bit int and could pass as a valid setting.
            const int64_t remote = it->second.LongValue();
            if (remote < Config::kTunableMin || remote > Config::kTunableMax) {
                Log::Warning("Remote value \"" + key + "\" = " + std::to_string(remote) + " is outside " +
                             std::to_string(Config::kTunableMin) + " to " + std::to_string(Config::kTunableMax) +
                             "; it keeps " + std::to_string(*tunable.value));
                continue;
            }
            *tunable.value = static_cast<int>(remote);
        } catch (const Engine::RemoteConfigValueError& e) {
            Log::Error("Remote value \"" + key + "\": " + e.what() + "; it and the values after it keep their old values");
            return;
        }
    }
    Log::Debug("SKIN_COIN_ADS_COUNT: " + std::to_string(Config::SKIN_COIN_ADS_COUNT));
    Log::Debug("SKIN_PREMIUM_ADS_COUNT: " + std::to_string(Config::SKIN_PREMIUM_ADS_COUNT));
    Log::Debug("SHOW_RATE_LEVEL_UNIT: " + std::to_string(Config::SHOW_RATE_LEVEL_UNIT));
}

// The common way out for events without parameters. It does nothing before initialisation or when
// the analytics service is gone.
void FirebaseManager::LogEvent(const std::string& name) {
    if (!firebaseInitialized) return;
    if (Engine::AnalyticsService* analytics = Engine::Services::Analytics()) analytics->LogEvent(name);
}

// The level number is part of the event name, so level 12 sends "Lv_12_S"; losing it sends
// "Lv_12_F" and winning it "Lv_12_W". When Config::maxLevel() is set, neither the log line nor the
// event is written.
void FirebaseManager::LogLevelStart(int level) {
    if (Config::maxLevel()) return;
    Log::Debug("Firebase LogLevelStart " + std::to_string(level));
    LogEvent("Lv_" + std::to_string(level) + "_S");
}

void FirebaseManager::LogLevelLose(int level) {
    if (Config::maxLevel()) return;
    Log::Debug("Firebase LogLevelLose " + std::to_string(level));
    LogEvent("Lv_" + std::to_string(level) + "_F");
}

void FirebaseManager::LogLevelWin(int level) {
    if (Config::maxLevel()) return;
    Log::Debug("Firebase LogLevelWin " + std::to_string(level));
    LogEvent("Lv_" + std::to_string(level) + "_W");
    // This call does not pass through LogEvent, so it is made even when firebaseInitialized is
    // false; only the maxLevel check above holds it back.
    Config::LogByAppsflyer("af_level_achieved", "Level", std::to_string(level));
}

// Sends a parameter, so it calls the service directly and needs its own firebaseInitialized check.
// Unlike the level events, it is sent whatever Config::maxLevel() says.
void FirebaseManager::LogRateStar(int star) {
    Log::Debug("Firebase LogRate " + std::to_string(star));
    if (!firebaseInitialized) return;
    if (Engine::AnalyticsService* analytics = Engine::Services::Analytics())
        analytics->LogEvent("Rate", {Engine::AnalyticsParameter::Integer("Star", star)});
}

void FirebaseManager::LogShowReward(int level, RewardFor rewardFor) {
    if (Config::maxLevel()) return;
    const std::string placement = RewardForName(rewardFor);
    Log::Debug("Firebase LogShowReward CurentLevel " + std::to_string(level) + " " + placement);
    // Tested after the log line, so the debug log shows the request even when no event goes out.
    if (!firebaseInitialized) return;
    if (Engine::AnalyticsService* analytics = Engine::Services::Analytics())
        analytics->LogEvent("Ads_Reward", {Engine::AnalyticsParameter::Integer("CurentLevel", level),
                                           Engine::AnalyticsParameter::Text("RewardFor", placement)});
}

// The event does not say what the reward was for; that is in the "Ads_Reward" event sent when the
// video was asked for.
void FirebaseManager::LogRewarded() {
    if (Config::maxLevel()) return;
    Log::Debug("Firebase LogRewarded");
    LogEvent("Ads_Rewarded");
}

// Only logs the message. The notification, its android part and the link may each be absent, so
// each is tested before it is read.
void FirebaseManager::OnMessageReceived(Engine::PushService& /*sender*/, const Engine::PushMessage& message) {
    Log::Debug("Received a new message");
    if (message.notification) {
        Log::Debug("title: " + message.notification->title);
        Log::Debug("body: " + message.notification->body);
        if (message.notification->android) Log::Debug("android channel_id: " + message.notification->android->channelId);
    }
    if (!message.from.empty()) Log::Debug("from: " + message.from);
    if (message.link) Log::Debug("link: " + *message.link);
    if (!message.data.empty()) {
        Log::Debug("data:");
        for (const auto& [key, value] : message.data) Log::Debug("  " + key + ": " + value);
    }
}

void FirebaseManager::OnTokenReceived(Engine::PushService& /*sender*/, const std::string& /*token*/) {
    // The token addresses this device: it stays out of the log.
    Log::Debug("Received Registration Token");
}

// Returns true only for a completed task; canceled and faulted ones give false.
bool FirebaseManager::LogTaskCompletion(const Engine::ServiceTask& task, const std::string& operation) {
    switch (task.status()) {
        case Engine::TaskStatus::Canceled:
            Log::Debug(operation + " canceled.");
            return false;
        case Engine::TaskStatus::Faulted:
            Log::Debug(operation + " encounted an error.");
            // One task can carry several errors, so each gets its own line. The push error code is
            // optional, and without it the line has no prefix.
            for (const Engine::ServiceError& e : task.FlattenedErrors()) {
                std::string prefix;
                if (e.pushErrorCode) prefix = std::string("Error.") + Engine::PushErrorCodeName(*e.pushErrorCode) + ": ";
                Log::Debug(prefix + e.FullText());
            }
            return false;
        case Engine::TaskStatus::Completed:
            Log::Debug(operation + " completed");
            return true;
    }
    // Reached only for a status outside the three cases, which counts as not completed.
    return false;
}

STICKDUO_COMPONENT(FirebaseManager) {}
